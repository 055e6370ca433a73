#include "wizards/distance/admvrfwzd.h"

#include "core/capturedata.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/memfile.h"
#include "core/wizardplacement.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrfproc.h"
#include "wizards/distance/admvrfresult.h"
#include "wizards/distance/admvrfstablept.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>

namespace {
const char *const kDoneSound = "ZEM_Sound/Connected.wav";
constexpr int kTessolTypeIndex = 1;
} // namespace

AdmVrfWzd::AdmVrfWzd(QWidget *parent)
    : QWizard(parent), textDialog(nullptr), m_mainWindow(MainWindowAccess::of(parent))
{
    textDialog.setWindowIcon(QIcon(QStringLiteral(":/rsc/image/ZEM_logo_thumb.png")));
    setObjectName(QStringLiteral("AdmVrfWzdClass"));
    setWindowTitle(tr("ADM Verification Wizard"));

    MainWindowServices &services = MainWindowAccess::orDetached(m_mainWindow);
    introPage = new admvfrintro(this);
    manualPage = new AdmVrfProc(services, this);
    stablePage = new AdmVrfStablePt(services, this);
    resultPage = new AdmVrfResult(services, this);
    setPage(IntroId, introPage);
    setPage(ManualId, manualPage);
    setPage(StableId, stablePage);
    setPage(ResultId, resultPage);
    setStartId(IntroId);
    setWizardStyle(QWizard::ModernStyle);

    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    setOption(QWizard::NoBackButtonOnLastPage, true);
    setOption(QWizard::NoBackButtonOnStartPage, true);

    setButtonText(QWizard::BackButton, tr("< Back"));
    setButtonText(QWizard::NextButton, tr("Next >"));
    setButtonText(QWizard::FinishButton, tr("Finish/Report"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));

    WizardPlacement::centreOnParentScreen(this, parent);
}

AdmVrfWzd::~AdmVrfWzd() = default;

void AdmVrfWzd::homeTracker()
{
    pointsCollected = 0;
    if (!m_mainWindow)
        return;
    homeSmrIndex = m_mainWindow->currentSmrIndex;
    m_mainWindow->homeDeviceWith(homeSmrIndex);
}

QString AdmVrfWzd::appendToReport(const QString &text)
{
    report.append(text);
    return report;
}

void AdmVrfWzd::accept()
{
    resultPage->appendNotesToReport();
    if (m_mainWindow && m_mainWindow->reportBuffer())
        m_mainWindow->reportBuffer()->append(report);
    report.clear();
    QDialog::accept();
    sound().playSync(QLatin1String(kDoneSound));
}

void AdmVrfWzd::reject()
{
    // Closing the wizard does not hide its current page, so its timer would run on.
    manualPage->stopTimer();
    stablePage->stopTimer();
    if (!textDialog.isHidden())
        textDialog.close();
    if (CZEMDevice *device = g_captureData.device)
        device->AbortTask();
    report.clear();
    QDialog::reject();
    sound().playSync(QLatin1String(kDoneSound));
}

bool AdmVrfWzd::refusesTrackerType(int trackerTypeIndex)
{
    return trackerTypeIndex == kTessolTypeIndex;
}

QString AdmVrfWzd::refusalText()
{
    return QCoreApplication::translate("MainWindow",
                                       "Cannot perform ADM Verification for an Tessol-Tracker.");
}
