/*
 * Runs the one-point QVC wizard: introduction, measuring page and conclusion, starting at the
 * introduction. The conclusion page drives its own custom button and clicks Finish itself after a
 * successful update. accept and reject here both call finishReport, clear the flag that leads on
 * to the front/back check, close the wizard and play a sound.
 */
#include "wizards/volumetric/onepqvcwzd.h"

#include "core/mainwindowaccess.h"
#include "core/wizardplacement.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/volumetric/conclude1pqvc.h"
#include "wizards/volumetric/intro1pqvc.h"
#include "wizards/volumetric/measure1pqvc.h"

#include <QPixmap>

OnePtQvcWzd::OnePtQvcWzd(QWidget *parent)
    : QWizard(parent, Qt::WindowFlags()), m_mainWindow(MainWindowAccess::servicesOf(parent))
{
    setObjectName(QStringLiteral("OnePtQvcWzdClass"));
    m_intro = new intro1PQVC(parent);
    m_measure = new measure1PQVC(parent);
    m_conclude = new conclude1PQVC(parent);
    setPage(IntroId, m_intro);
    setPage(MeasureId, m_measure);
    setPage(ConcludeId, m_conclude);
    setStartId(IntroId);
    setWizardStyle(QWizard::ModernStyle);
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    setTitleFormat(Qt::RichText);
    setWindowTitle(tr("One Point QVC Wizard"));
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setOption(QWizard::NoBackButtonOnLastPage, true);
    setButtonText(QWizard::NextButton, tr("Next >"));
    setButtonText(QWizard::BackButton, tr("< Back"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));
    connect(this, &QWizard::customButtonClicked, this, &OnePtQvcWzd::customBtnClicked);
    WizardPlacement::centreOnParentScreen(this, parent);
}

// The conclusion page connects its own handler for custom button 1, so this slot does nothing.
void OnePtQvcWzd::customBtnClicked(int id)
{
    (void)id;
}

void OnePtQvcWzd::accept()
{
    // finishReport decides for itself whether a section is due, so calling it on both exits cannot
    // add it twice.
    m_conclude->finishReport();
    // Cleared before closing. The conclusion page sets it again after its Finish click returns, so
    // the flag survives only a successful update.
    m_mainWindow.goToFbAfter1PQvc = false;
    QWizard::accept();
    sound().playSync(QStringLiteral("ZEM_Sound/Connected.wav"));
}

void OnePtQvcWzd::reject()
{
    m_conclude->finishReport();
    m_mainWindow.goToFbAfter1PQvc = false;
    QWizard::reject();
    // The sound plays after the wizard has closed, on both accept and reject.
    sound().playSync(QStringLiteral("ZEM_Sound/Connected.wav"));
}
