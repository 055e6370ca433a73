/*
 * Assembles the three-page diagnostic data wizard and decides how it closes: Save asks the measure
 * page to write its data and keeps the wizard open if writing failed, while Cancel aborts the
 * capture first. The measure page is built last because it keeps references to the intro and
 * select pages.
 */
#include "wizards/diagnostics/diagnosticdatawzd.h"

#include "core/wizardplacement.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/diagnostics/diagnosticdataintro.h"
#include "wizards/diagnostics/diagnosticdatameasure.h"
#include "wizards/diagnostics/diagnosticdataselect.h"

namespace {
const char kClosedSound[] = "ZEM_Sound/Connected.wav";
} // namespace

diagnosticDataWzd::diagnosticDataWzd(QWidget *parent) : QWizard(parent)
{
    setObjectName(QStringLiteral("diagnosticDataWzdClass"));
    m_intro = new diagnosticDataIntro(parent);
    m_select = new diagnosticDataSelect(parent);
    m_measure = new diagnosticDataMeasure(parent, *m_intro, *m_select);
    setPage(0, m_intro);
    setPage(1, m_select);
    setPage(2, m_measure);
    setStartId(0);
    setWizardStyle(QWizard::ModernStyle);
    setWindowTitle(tr("Diagnostic Data Collection Wizard"));
    setPixmap(QWizard::WatermarkPixmap,
              QPixmap(QStringLiteral(":/rsc/image/Diagnostic_Data_Collection.png")));
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    setOption(QWizard::NoBackButtonOnLastPage, true);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setButtonText(QWizard::BackButton, tr("< Back"));
    setButtonText(QWizard::NextButton, tr("Next >"));
    setButtonText(QWizard::FinishButton, tr("Save"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));
    // Custom button clicks are handled by the measure page, not by the wizard.
    connect(this, &QWizard::customButtonClicked, m_measure, &diagnosticDataMeasure::on_CustomBtn_clicked);
    WizardPlacement::centreOnParentScreen(this, parent);
}

void diagnosticDataWzd::accept()
{
    // Only WriteFailed keeps the wizard open with its samples; Closed and Saved both close it.
    if (m_measure->saveDiagnosticData() == diagnosticDataMeasure::WriteFailed)
        return;
    QWizard::accept();
    // The sound plays after the wizard has been accepted.
    sound().playSync(QLatin1String(kClosedSound));
}

void diagnosticDataWzd::reject()
{
    m_measure->abortCapture();
    QWizard::reject();
    sound().playSync(QLatin1String(kClosedSound));
}
