#include "wizards/volumetric/qvcwizard.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "core/wizardplacement.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/volumetric/qvcintro.h"
#include "wizards/volumetric/qvcposa.h"
#include "wizards/volumetric/qvcposb.h"
#include "wizards/volumetric/qvcposc.h"
#include "wizards/volumetric/qvcposd.h"
#include "wizards/volumetric/qvcresult.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QThread>

QvcWizard::QvcWizard(QWidget *parent)
    : QWizard(parent, Qt::WindowFlags()), m_mainWindow(MainWindowAccess::of(parent))
{
    setObjectName(QStringLiteral("QvcWizard"));
    m_intro = new QvcIntro(parent);
    m_posA = new QvcPosA(parent);
    m_posB = new QvcPosB(parent);
    m_posC = new QvcPosC(parent);
    m_posD = new QvcPosD(parent);
    m_result = new QvcResult(parent);
    setPage(IntroId, m_intro);
    setPage(PosAId, m_posA);
    setPage(PosBId, m_posB);
    setPage(PosCId, m_posC);
    setPage(PosDId, m_posD);
    setPage(ResultId, m_result);

    setStartId(IntroId);
    setWizardStyle(QWizard::ModernStyle);
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/Full_QVC_Start.png")));
    setTitleFormat(Qt::RichText);
    setWindowTitle(tr("Full QVC Wizard"));

    setButtonText(QWizard::CustomButton1, tr("Pick"));
    setOption(QWizard::NoBackButtonOnLastPage, true);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setButtonText(QWizard::BackButton, tr("Abort"));
    setButtonText(QWizard::NextButton, tr("Next >"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));

    WizardPlacement::centreOnParentScreen(this, parent);
}

void QvcWizard::abortTask()
{
    if (!m_mainWindow || !m_mainWindow->device)
        return;
    const int aborted = m_mainWindow->abortTask();
    if (aborted != 0 && !m_abortFailureTold)
        m_abortFailureTold = DeviceFailure::tell(
            this, m_mainWindow->device, tr("Ending the QVC on the tracker"), aborted,
            tr("The tracker may still be in QVC mode: connect it again before measuring."));
}

void QvcWizard::playClosingSound()
{
    sound().playSync(QStringLiteral("ZEM_Sound/Connected.wav"));
}

void QvcWizard::accept()
{
    if (m_mainWindow && m_mainWindow->device) {
        CZEMDevice *device = m_mainWindow->device;
        // The abort ends the QVC session and leaves the home just started
        // running. That home ends with the tracker tracking the SMR in its
        // nest, and while it runs the tracker refuses the switch to Track: a
        // refusal then is no failure.
        const int home = device->Home(0);
        abortTask();
        QThread::msleep(1);
        const int track = device->SwitchToTrack();
        const bool homing = home == 0 && track != 0 && device->getCurrentTask() == TaskHome;
        DeviceFailure::tell(this, device, tr("Sending the tracker home"), home,
                            tr("Home the tracker from the main window."));
        if (!homing)
            DeviceFailure::tell(this, device, tr("Switching the tracker to Track mode"), track,
                                tr("Home the tracker from the main window."));
    }
    m_result->appendNotes();
    QWizard::accept();
    playClosingSound();
}

void QvcWizard::reject()
{
    // Left while the tracker was still taking a point or computing: the
    // user is told that the QVC did not come to its end (after the abort,
    // so that no late report moves the wizard on under the box).
    auto *page = qobject_cast<QvcPosPage *>(currentPage());
    const bool unfinished = page && page->picking();
    abortTask();
    if (unfinished)
        prompts().information(this, QLatin1String(g_appCaption),
                              tr("The QVC was aborted before the tracker had finished it: nothing was "
                                 "computed or applied."));
    m_result->appendNotes();
    QWizard::reject();
    playClosingSound();
}

bool QvcWizard::wentBack(QWizard *wizard)
{
    auto *w = qobject_cast<QvcWizard *>(wizard);
    if (!w)
        return false;
    const int current = w->currentId();
    const int last = w->lastPageId();
    w->setLastPageId(current);
    if (current >= last)
        return false;
    w->setOption(QWizard::NoCancelButton, false);
    w->abortTask();
    w->button(QWizard::CancelButton)->click();
    return true;
}
