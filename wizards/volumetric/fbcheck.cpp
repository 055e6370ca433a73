/*
 * Runs the front/back sight check wizard: intro, measuring page and result page in that order. The
 * result pages append report sections to m_sightCheckReport. accept moves the pending notes and
 * then the whole text into the main window's report buffer. reject discards the text. Custom
 * button 1 ("Home") homes the tracker to the current SMR's nest.
 */
#include "wizards/volumetric/fbcheck.h"

#include "core/mainwindowaccess.h"
#include "core/memfile.h"
#include "core/wizardplacement.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/volumetric/fbintro.h"
#include "wizards/volumetric/fbmeasure.h"
#include "wizards/volumetric/fbresult.h"

#include <QPixmap>

FbCheck::FbCheck(QWidget *parent)
    : QWizard(parent, Qt::WindowFlags()), m_mainWindow(MainWindowAccess::servicesOf(parent))
{
    setObjectName(QStringLiteral("FbCheck"));
    m_intro = new FbIntro(parent);
    m_measure = new FbMeasure(parent);
    m_result = new FbResult(parent);
    setPage(IntroId, m_intro);
    setPage(MeasureId, m_measure);
    setPage(ResultId, m_result);
    setStartId(IntroId);
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setOption(QWizard::NoBackButtonOnLastPage, true);
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    setTitleFormat(Qt::RichText);
    setWindowTitle(tr("Front-Back Sight Check Wizard"));
    setButtonText(QWizard::CustomButton1, tr("Home"));
    setButtonText(QWizard::BackButton, tr("< Back"));
    setButtonText(QWizard::NextButton, tr("Next >"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));
    setButtonText(QWizard::FinishButton, tr("Finish/Report"));
    connect(this, &QWizard::customButtonClicked, this, &FbCheck::customBtnClicked);
    WizardPlacement::centreOnParentScreen(this, parent);
}

void FbCheck::customBtnClicked(int id)
{
    CZEMDevice *device = m_mainWindow.device;
    // Home is ignored once the result page has built a report for the current result, and when
    // there is no device.
    if (id != QWizard::CustomButton1 || m_result->reportBuilt() || !device)
        return;
    const int code = device->Home(m_mainWindow.currentSmrIndex);
    if (code != 0) {
        device->DisplayZEMErrorMessage(code);
        return;
    }
    // The task and the wait display are set only after Home returns 0. A nonzero code is shown as
    // an error instead.
    m_mainWindow.setCurrentTask(TaskHome);
    m_mainWindow.showWait();
}

void FbCheck::accept()
{
    // Notes go in first, so they land after the last result's section.
    m_result->appendNotesToReport();
    if (memFile *report = m_mainWindow.reportBuffer())
        report->append(m_sightCheckReport);
    // Cleared so a later accept or reject starts from empty.
    m_sightCheckReport.clear();
    // The sound plays before the base accept closes the wizard. In reject it plays after the
    // close.
    sound().playSync(QStringLiteral("ZEM_Sound/Connected.wav"));
    QWizard::accept();
}

void FbCheck::reject()
{
    m_sightCheckReport.clear();
    QWizard::reject();
    sound().playSync(QStringLiteral("ZEM_Sound/Connected.wav"));
}
