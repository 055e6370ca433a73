/*
 * Runs the ADM linear calibration against the tracker. enterCalibrationMode saves the tracker's
 * ADM terms once, zeroes the two linear ones and switches calibration on. Cancel and
 * refuseNonFinite go through restoreSavedParameters, which puts the saved terms back; Cancel then
 * homes the tracker and closes when homingDone reports the home. Finish applies the fitted
 * coefficients, starts a home and polls it with m_homeWait until finishAfterHome works out the
 * birdbath offset term, writes and uploads the terms and leaves the mode through
 * leaveCalibrationMode. m_calibrationMode decides whether terms are saved again, m_savedValid
 * whether anything can be put back, and m_finishing blocks accept and reject while the home runs.
 */
#include "wizards/distance/alcwizard.h"

#include "core/admcaptureareas.h"
#include "core/appcaption.h"
#include "core/capturedata.h"
#include "core/devicefailure.h"
#include "core/logfile.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "ui_alcprocpage.h"
#include "wizards/distance/alcintropage.h"
#include "wizards/distance/alcprocpage.h"
#include "wizards/distance/alcprocstablept.h"
#include "wizards/distance/alcresultpage.h"

#include <QAbstractButton>
#include <cmath>
#include <cstring>
#include <functional>

namespace {
const char *const kDoneSound = "ZEM_Sound/Connected.wav";
const char *const kMeasureDoneSound = "ZEM_Sound/MeasureDone";
// captureFull compares rt.admIntensity with this once every point is taken; a reading below it,
// e.g. 0.25, sets lowIntensityAtBirdbath for the result page's warning.
constexpr float kLowBirdbathIntensity = 0.3f; // V, back in the birdbath after the last point
// Interval of m_homeWait between checks of the tracker's current task while Finish waits, passed
// through appClock().scaledMs like the limit below.
constexpr int kHomePollMs = 50;
// A home of the tracker takes seconds; this long means it will not end.
constexpr int kHomeLimitMs = 120000;
// The word of the internal record the library expects set to -1.
constexpr size_t kInternalMarkerOffset = 452;

// True only when all four terms are finite; finishAfterHome checks it each time the offset has
// entered p[3], before p is written.
bool finite(const float p[4])
{
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) && std::isfinite(p[3]);
}

// The steps as the user is told them when the tracker refuses one.
const char *const kReadParams = QT_TRANSLATE_NOOP("ALCWizard", "Reading the tracker's ADM parameters");
const char *const kZeroTerms = QT_TRANSLATE_NOOP("ALCWizard", "Setting the ADM linear terms to zero");
const char *const kFlagOn = QT_TRANSLATE_NOOP("ALCWizard", "Switching the ADM calibration flag on");
const char *const kSwitchOn = QT_TRANSLATE_NOOP("ALCWizard", "Switching the ADM calibration on");
const char *const kBirdbathOff = QT_TRANSLATE_NOOP("ALCWizard", "Switching the birdbath ADM calibration off");
const char *const kBirdbathOn = QT_TRANSLATE_NOOP("ALCWizard", "Switching the birdbath ADM calibration on");
const char *const kSwitchOff = QT_TRANSLATE_NOOP("ALCWizard", "Switching the ADM calibration off");
const char *const kFlagOff = QT_TRANSLATE_NOOP("ALCWizard", "Switching the ADM calibration flag off");
const char *const kSkipOff = QT_TRANSLATE_NOOP("ALCWizard", "Switching the A/B calibration skip off");
const char *const kRestoreTerms = QT_TRANSLATE_NOOP("ALCWizard", "Writing back the tracker's own ADM terms");
const char *const kStoreTerms =
    QT_TRANSLATE_NOOP("ALCWizard", "Storing the ADM terms in the parameter image");
const char *const kActivate = QT_TRANSLATE_NOOP("ALCWizard", "Activating the ADM terms");
const char *const kCheckFile = QT_TRANSLATE_NOOP("ALCWizard", "Checking the parameter file");
const char *const kHome = QT_TRANSLATE_NOOP("ALCWizard", "Sending the tracker home");
const char *const kReadOffset = QT_TRANSLATE_NOOP("ALCWizard", "Reading the birdbath offset");
const char *const kWriteTerm = QT_TRANSLATE_NOOP("ALCWizard", "Writing the birdbath offset term");
const char *const kReadInternal =
    QT_TRANSLATE_NOOP("ALCWizard", "Reading the tracker's internal real-time data");

// A step that puts the tracker back is asked twice before it counts as failed.
int twice(const std::function<int()> &call)
{
    // A first success returns at once, and ZS_NOT_CONNECTED is returned as it came, without a
    // second call; any other code leads to one more call whose code counts, so a first 5 and a
    // second 0 give 0.
    const int code = call();
    return code == 0 || code == ZS_NOT_CONNECTED ? code : call();
}
} // namespace

// parentWindow is null when the parent has no main window; the pages then get the services from
// orDetached, and the task report, the wait display and the homes through the main window are
// skipped.
ALCWizard::ALCWizard(QWidget *parent) : AdmWizard(parent), parentWindow(MainWindowAccess::of(parent))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ALCWizardClass"));
    resize(400, 300);
    setWindowTitle(tr("ADM Calibration Wizard"));

    MainWindowServices &services = MainWindowAccess::orDetached(parentWindow);
    introPage = new ALCIntroPage(services, this);
    manualPage = new ALCProcPage(services, this);
    stablePage = new ALCProcStablePt(services, this);
    resultPage = new ALCResultPage(services, this);
    setPages(introPage, manualPage, stablePage, resultPage);
    setTitleFormat(Qt::RichText);

    setButtonText(QWizard::NextButton, tr("Next >"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));
    setButtonText(QWizard::BackButton, tr("< Back"));
    setButtonText(QWizard::FinishButton, tr("Finish/Update"));
    setOptions(QWizard::DisabledBackButtonOnLastPage);

    // homingDone gets the main window's task reports and acts only on a successful home after a
    // cancel.
    if (parentWindow)
        MainWindowAccess::onTaskReport(*parentWindow, this, &ALCWizard::homingDone);

    // The timer is started only by accept; pollHomeTask ignores ticks while no Finish is running.
    m_homeWait.setInterval(appClock().scaledMs(kHomePollMs));
    connect(&m_homeWait, &QTimer::timeout, this, &ALCWizard::pollHomeTask);
    QMetaObject::connectSlotsByName(this);
}

ALCWizard::~ALCWizard() = default;

// The step text is translated here, at use, because the constants above only mark it for
// translation.
QString ALCWizard::stepFailed(const char *step, int code) const
{
    return DeviceFailure::describe(g_captureData.device, tr(step), code);
}

// Logs the text first, then shows it through prompts().warning under the application caption.
void ALCWizard::tell(const QString &text)
{
    *g_logFile.stream() << text << Qt::endl;
    prompts().warning(this, QLatin1String(g_appCaption), text);
}

bool ALCWizard::enterCalibrationMode()
{
    // A new showing starts uncancelled, so a home report from an earlier cancel does not close the
    // wizard.
    cancelled = false;
    // Cancel and Finish home to the SMR that is current now.
    if (parentWindow)
        homeSmrIndex = parentWindow->currentSmrIndex;
    CDevController controller(g_captureData.device);
    AdmCaptureArea &area = g_captureData.admCalibration;
    // The current terms are read into the capture area in any case; they become the working set
    // whose first two entries are zeroed below.
    int code = controller.getAdmUserParam(area.admUserParams);
    // The saved copy is filled only on the first entry into the mode; with the mode already on,
    // the tracker holds the zeros written earlier and the copy taken then is kept.
    if (code == 0 && !m_calibrationMode) {
        float saved[4] = {0, 0, 0, 0};
        code = controller.getAdmUserParam(saved);
        // With m_savedValid false, restoreSavedParameters leaves the terms alone and only switches
        // the mode off.
        m_savedValid = code == 0;
        if (m_savedValid)
            std::memcpy(savedAdmUserParams, saved, sizeof saved);
    }
    if (code != 0) {
        // Nothing has changed on the tracker in this step; a mode entered at
        // an earlier showing is left, so that what is told holds.
        if (m_calibrationMode)
            restoreSavedParameters();
        tell(stepFailed(kReadParams, code) + QLatin1Char(' ') + cannotCalibrate());
        return false;
    }
    // Entries 0 and 1 are the offset and slope of the line (finishAfterHome uses p[1] * distance +
    // p[0]); entries 2 and 3 keep the tracker's values.
    area.admUserParams[1] = 0;
    area.admUserParams[0] = 0;
    // From here on the tracker's terms are the wizard's to restore.
    m_calibrationMode = true;
    // The four steps run in order and stop at the first refusal; failed names that step for the
    // message, and code keeps the library's code.
    const char *failed = nullptr;
    if ((code = controller.updateAdmUserParam(area.admUserParams)) != 0)
        failed = kZeroTerms;
    else if ((code = controller.setADMCalibFlag(true)) != 0)
        failed = kFlagOn;
    else if ((code = controller.setADMCalibrationSwitch(true)) != 0)
        failed = kSwitchOn;
    else if ((code = controller.AdmBirdbathCalibSwitch(false)) != 0)
        failed = kBirdbathOff;
    if (!failed)
        return true;
    // Half in calibration mode the ADM would be measured with the wrong terms.
    restoreSavedParameters();
    tell(stepFailed(failed, code) + QLatin1Char(' ') + cannotCalibrate());
    return false;
}

QString ALCWizard::cannotCalibrate()
{
    return tr("The tracker is not in ADM calibration mode, so no calibration can be made. Click 'Cancel' to "
              "close the wizard.");
}

void ALCWizard::stopPageTimers()
{
    manualPage->stopTimer();
    stablePage->stopTimer();
    resultPage->stopTimer();
}

// Each step goes through twice, and a failure does not stop the later ones, so as much as possible
// is put back.
int ALCWizard::restoreSavedParameters()
{
    CDevController controller(g_captureData.device);
    QStringList failures;
    int firstCode = 0;
    bool connected = true;
    const auto run = [&](const char *step, const std::function<int()> &call) {
        const int code = twice(call);
        if (code == 0)
            return;
        // Any ZS_NOT_CONNECTED suppresses the message. For example, steps giving 0,
        // ZS_NOT_CONNECTED and 5 leave firstCode at ZS_NOT_CONNECTED and tell nothing.
        connected = connected && code != ZS_NOT_CONNECTED;
        firstCode = firstCode ? firstCode : code;
        failures << stepFailed(step, code);
    };
    run(kBirdbathOn, [&] { return controller.AdmBirdbathCalibSwitch(true); });
    run(kSwitchOff, [&] { return controller.setADMCalibrationSwitch(false); });
    run(kFlagOff, [&] { return controller.setADMCalibFlag(false); });
    run(kSkipOff, [&] { return controller.skipABCalibration(false); });
    // Without a saved set there is nothing of the tracker's to put back.
    if (m_savedValid) {
        run(kRestoreTerms, [&] { return controller.updateAdmUserParam(savedAdmUserParams); });
        run(kStoreTerms, [&] { return controller.instanceABCfromPrm(savedAdmUserParams); });
        // The terms written during the run may be in effect; the saved ones take over.
        run(kActivate, [&] { return controller.call_InitADM(); });
    }
    // The mode counts as left even when steps failed, so a later enterCalibrationMode saves the
    // tracker's terms afresh.
    m_calibrationMode = false;
    // A tracker that is not connected loads its stored terms when it connects again.
    if (!failures.isEmpty() && connected)
        tell(notRestored(failures));
    return firstCode;
}

QString ALCWizard::notRestored(const QStringList &failures)
{
    return tr("The tracker could not be fully returned from ADM calibration mode:") + QLatin1Char(' ') +
           failures.join(QLatin1Char(' ')) + QLatin1Char(' ') +
           tr("Disconnect and connect the tracker again before measuring: it then loads its stored ADM "
              "parameters.");
}

void ALCWizard::reject()
{
    // Finish is waiting for the home; its own limit ends the wait.
    if (m_finishing)
        return;
    // The page timers are stopped only when a page past the intro page is current.
    if (currentId() != IntroId)
        stopPageTimers();
    if (textDialog.isVisible())
        textDialog.close();
    // Marks that the next successful home report closes the wizard.
    cancelled = true;
    // What could not be restored is told; the wizard closes all the same.
    const int code = restoreSavedParameters();
    // Without a tracker no home can start; the tracker loads its stored
    // parameters when it connects again, so nothing is left to restore.
    if (code == ZS_NOT_CONNECTED || !g_captureData.device) {
        cancelled = false;
        QDialog::reject();
        return;
    }
    // In this case the dialog closes only in homingDone, once the home asked for here reports
    // success.
    if (parentWindow)
        parentWindow->homeDeviceWith(homeSmrIndex);
}

// Reports of other tasks, failed homes and homes not started by a cancel are ignored; cancelled is
// cleared before closing, so a second report does nothing.
void ALCWizard::homingDone(TASK_RESULT *result)
{
    if (!result || result->taskCode != TaskHome || !result->success || !cancelled)
        return;
    cancelled = false;
    QDialog::reject();
    sound().playSync(QLatin1String(kDoneSound));
}

void ALCWizard::accept()
{
    if (m_finishing)
        return;
    // No line to write: the tracker gets its own terms back, as with Cancel.
    if (g_captureData.admCalibration.collected == 0 || !resultPage->hasValidFit()) {
        reject();
        return;
    }
    CZEMDevice *device = g_captureData.device;
    // An empty string lets Finish go on; any other text is the reason told to the user, and the
    // wizard stays open with the tracker still in calibration mode.
    const QString refused = resultPage->applyCoefficients();
    if (!refused.isEmpty()) {
        abandonFinish(notApplied(refused));
        return;
    }
    // Without a device the home counts as ZS_NOT_CONNECTED and Finish is abandoned.
    const int home = device ? device->Home(homeSmrIndex) : ZS_NOT_CONNECTED;
    // A home already on its way serves as well.
    if (home != 0 && !(home == ZS_BUSY && device->getCurrentTask() == TaskHome)) {
        abandonFinish(notApplied(stepFailed(kHome, home)));
        return;
    }
    if (parentWindow) {
        parentWindow->setCurrentTask(TaskHome);
        parentWindow->showWait();
    }
    // m_finishing blocks accept and reject until the home ends or is abandoned, and the buttons
    // are disabled for as long.
    m_finishing = true;
    setButtonsEnabled(false);
    // The deadline is set once for each Finish; pollHomeTask checks it on every tick.
    m_homeDeadline = QDeadlineTimer(appClock().scaledMs(kHomeLimitMs));
    m_homeWait.start();
    // A first poll right away lets Finish go on at once when the home is already over.
    pollHomeTask();
}

QString ALCWizard::notApplied(const QString &why)
{
    return why + QLatin1Char(' ') +
           tr("The ADM calibration was not applied and the parameter file was not changed. Click 'Finish' "
              "to try again or 'Cancel' to discard the calibration.");
}

void ALCWizard::setButtonsEnabled(bool enabled)
{
    for (QWizard::WizardButton b : {QWizard::BackButton, QWizard::FinishButton, QWizard::CancelButton})
        if (QAbstractButton *button = this->button(b))
            button->setEnabled(enabled);
}

// While the current task is still TaskHome the wait goes on, up to the deadline; any other task,
// or no device, counts as the home having ended.
void ALCWizard::pollHomeTask()
{
    if (!m_finishing)
        return;
    CZEMDevice *device = g_captureData.device;
    if (device && device->getCurrentTask() == TaskHome) {
        if (m_homeDeadline.hasExpired())
            homeDidNotEnd();
        return;
    }
    m_homeWait.stop();
    finishAfterHome();
}

// hideWait is called only when accept had shown the wait, that is when m_finishing was set;
// refusals in accept before the home have nothing to hide.
void ALCWizard::abandonFinish(const QString &why)
{
    m_homeWait.stop();
    if (m_finishing && parentWindow)
        parentWindow->hideWait();
    m_finishing = false;
    setButtonsEnabled(true);
    tell(why);
}

// The hanging home is aborted through the main window when there is one, otherwise on the device
// itself.
void ALCWizard::homeDidNotEnd()
{
    if (parentWindow)
        parentWindow->abortTask();
    else if (CZEMDevice *device = g_captureData.device)
        device->AbortTask();
    // Still in calibration mode with the fit at hand: Finish can be tried again.
    abandonFinish(tr("The tracker did not finish homing, so the ADM calibration was not applied. "
                     "Click 'Finish' to try again or 'Cancel' to discard the calibration."));
}

// Reads the terms, activates them and checks the file, and reads the birdbath offset into p[3]. It
// writes and activates those terms, reads the offset again, then sets p[3] so that p[1] *
// fDistance2De + p[0] + p[3] equals that offset. The Case 1 to 3 log lines trace p[3] and the
// offset at each stage.
void ALCWizard::finishAfterHome()
{
    QTextStream &log = *g_logFile.stream();
    CDevController controller(g_captureData.device);
    // Until the upload a refused step leaves the file as it was; the
    // tracker stays in calibration mode and Finish may be tried again.
    const auto refused = [this](const char *step, int code) {
        abandonFinish(notApplied(stepFailed(step, code)));
    };

    float p[4] = {0, 0, 0, 0};
    int code = controller.getAdmUserParam(p);
    if (code != 0)
        return refused(kReadParams, code);
    log << "Case 1:  new_coef[3]: " << p[3] << Qt::endl;

    float offset = 0;
    if ((code = controller.call_InitADM()) != 0)
        return refused(kActivate, code);
    if ((code = controller.parsePRMFile()) != 0)
        return refused(kCheckFile, code);
    if ((code = controller.getABCOffset(offset)) != 0)
        return refused(kReadOffset, code);
    log << "Case 2:  new_coef[3]: " << p[3] << "   offset: " << offset << Qt::endl;

    // The first offset read replaces the fourth term before anything is written; the other three
    // stay as read.
    p[3] = offset;
    if (!finite(p))
        return refuseNonFinite();
    if ((code = controller.updateAdmUserParam(p)) != 0)
        return refused(kWriteTerm, code);
    if ((code = controller.parsePRMFile()) != 0)
        return refused(kCheckFile, code);
    if ((code = controller.call_InitADM()) != 0)
        return refused(kActivate, code);
    if ((code = controller.getABCOffset(offset)) != 0)
        return refused(kReadOffset, code);
    log << "Case 3:  new_coef[3]: " << p[3] << "   offset: " << offset << Qt::endl;

    // The whole record is cleared first, and the marker is placed with memcpy at a byte offset
    // rather than through a member of the struct.
    REALTIMEINFOINTERNAL internal;
    std::memset(static_cast<void *>(&internal), 0, sizeof internal);
    const int32_t marker = -1;
    std::memcpy(reinterpret_cast<unsigned char *>(&internal) + kInternalMarkerOffset, &marker, sizeof marker);
    if ((code = controller.GetRTDataInternal(internal)) != 0)
        return refused(kReadInternal, code);
    // For example, offset 0.5, p[1] 1e-5, fDistance2De 2000 and p[0] 0.01 give p[3] = 0.5 - (0.02
    // + 0.01) = 0.47.
    p[3] = offset - (p[1] * internal.fDistance2De + p[0]);

    log << p[0] << "   " << p[1] << "   " << p[2] << "   " << p[3] << "   " << Qt::endl;
    log << "rtInfoInternal.fDistance2De = " << internal.fDistance2De << Qt::endl;

    // Values the tracker could not have meant never reach it.
    if (!finite(p))
        return refuseNonFinite();
    if ((code = controller.updateAdmUserParam(p)) != 0)
        return refused(kWriteTerm, code);
    log << "Real time offset 1 : " << offset << Qt::endl;

    // A failed upload does not stop Finish: the device shows the error, the log records it and the
    // report gets the code, and the tracker still leaves calibration mode with the new terms.
    const int upload = controller.uploadPRMFile();
    if (upload != 0) {
        if (CZEMDevice *device = g_captureData.device)
            device->DisplayZEMErrorMessage(upload);
        log << QStringLiteral("ADM Calibration: parameter file upload failed (error %1).").arg(upload)
            << Qt::endl;
    }

    const QStringList notLeft = leaveCalibrationMode(p);

    if (parentWindow)
        parentWindow->hideWait();
    log << "Birdbath Referencing : Init BB Offset ="
        << " " << p[3] << Qt::endl;
    log << "Real time offset 1 : " << offset << Qt::endl;

    // The report is written before the dialog closes; an empty notLeft means normal mode was fully
    // reached.
    resultPage->writeCalibrationReport(upload, notLeft.isEmpty());
    m_finishing = false;
    setButtonsEnabled(true);
    QDialog::accept();
    // The warning comes after the dialog is accepted, so the wizard is already closed when the
    // user reads it.
    if (!notLeft.isEmpty())
        tell(notRestored(notLeft));
    sound().playSync(QLatin1String(kDoneSound));
}

// Unlike restoreSavedParameters, it stores p rather than the saved terms and tells the user
// nothing itself; finishAfterHome does that after closing. Each step is tried twice, and failures
// do not stop the later steps.
QStringList ALCWizard::leaveCalibrationMode(const float p[4])
{
    CDevController controller(g_captureData.device);
    QStringList failures;
    const auto run = [&](const char *step, const std::function<int()> &call) {
        const int code = twice(call);
        if (code != 0)
            failures << stepFailed(step, code);
    };
    run(kStoreTerms, [&] { return controller.instanceABCfromPrm(p); });
    run(kSwitchOff, [&] { return controller.setADMCalibrationSwitch(false); });
    run(kBirdbathOn, [&] { return controller.AdmBirdbathCalibSwitch(true); });
    run(kFlagOff, [&] { return controller.setADMCalibFlag(false); });
    run(kSkipOff, [&] { return controller.skipABCalibration(false); });
    // The new terms take effect now, not at the next connection.
    run(kActivate, [&] { return controller.call_InitADM(); });
    // Cleared whatever failed, as in restoreSavedParameters.
    m_calibrationMode = false;
    return failures;
}

// Unlike the other refusals in finishAfterHome, this one does not leave the tracker in calibration
// mode for another try. The saved terms are restored and the dialog closes without a home.
void ALCWizard::refuseNonFinite()
{
    restoreSavedParameters();
    abandonFinish(tr("The tracker gave no valid birdbath offset, so the ADM calibration was not applied "
                     "and the previous ADM parameters were restored."));
    cancelled = false;
    QDialog::reject();
}

// Both pick pages fill the same capture area. The stable page measures points and warns with its
// own picture. The manual page picks by hand, reports weak points and shows the plain picture
// while tracking.
AdmPickPage::Variant ALCWizard::pickPageVariant(PageId page)
{
    const bool stable = page == StableId;
    AdmPickPage::Variant v{};
    v.capture = {&CaptureData::admCalibration, &startAdmCalCapture, &pollAdmCalFifo};
    v.setupForm = &ALCWizard::setupPickForm;
    v.shownTitle = stable ? QT_TRANSLATE_NOOP("AdmPickPage", "Measured Points %1")
                          : QT_TRANSLATE_NOOP("AdmPickPage", "Picked Points %1");
    // The stable page titles the point column Measure Points; the manual page reuses its shown
    // title.
    v.pointTitle = stable ? QT_TRANSLATE_NOOP("AdmPickPage", "Measure Points %1") : v.shownTitle;
    v.collectedText = QT_TRANSLATE_NOOP("AdmPickPage", "%1 Point out of %2");
    v.collectedOfTotal = true;
    v.intensityHeader = QT_TRANSLATE_NOOP("AdmPickPage", "ADM Intensity (v)");
    v.logoAndBanner = true;
    v.tickMs = 50;
    v.manual = !stable;
    v.homesWhenShown = true; // the user starts at the birdbath
    v.tableDecimals = 3;
    // A weak point taken by hand makes the result page warn.
    v.reportsLowIntensityPoints = !stable;

    PickLoop::Params &loop = v.loop;
    // The take-point picture is held for at most 1 s of 50 ms ticks.
    loop.trigger.holdTicks = 20;
    loop.trigger.takePointPicture = ":/rsc/image/ADMTakePoint.PNG";
    loop.trigger.targetWaitPicture = ":/rsc/image/ADMTargetWait.PNG";
    loop.trigger.nextPositionPicture = ":/rsc/image/ADMNextPos.PNG";
    loop.beamLostPictureWhenHoming = true;
    loop.plainPicture = ":/rsc/image/watermark1.png";
    loop.beamLostPicture = ":/rsc/image/Intensity_Warning.PNG";
    loop.lowIntensityPicture =
        stable ? ":/rsc/image/ADMLin_Intensity_Warning.PNG" : ":/rsc/image/Intensity_Warning.PNG";
    loop.plainWhenTracking = !stable;
    loop.stablePoint = stable;
    loop.triggerNeedsTracking = true;
    return v;
}

// Custom buttons 1 and 3 are hidden and Next is relabelled when a pick page shows; button 2 is
// left as it is.
void ALCWizard::pickPageShown()
{
    setOption(QWizard::HaveCustomButton1, false);
    setOption(QWizard::HaveCustomButton3, false);
    setButtonText(QWizard::NextButton, tr("Next >"));
}

void ALCWizard::pickPageHidden()
{
    setOption(QWizard::HaveCustomButton1, false);
    setOption(QWizard::HaveCustomButton2, false);
    setOption(QWizard::HaveCustomButton3, false);
}

// Keeps the id of the pick page's running timer in pageTimerId.
void ALCWizard::pickTick(int timerId)
{
    pageTimerId = timerId;
}

void ALCWizard::lowIntensityPoint()
{
    introPage->lowIntensityDuringCalibration = true;
}

// Called once the capture area is full. A refused home returns without moving on, so the next tick
// asks again. A ZS_BUSY refusal is retried without telling the user; other codes are told once.
void ALCWizard::captureFull(AdmPickPage &page)
{
    CZEMDevice *device = g_captureData.device;
    // A refused home is asked again on the next tick.
    const int home = device ? device->Home(homeSmrIndex) : ZS_NOT_CONNECTED;
    if (home != 0) {
        if (home != ZS_BUSY)
            page.tellOnce(
                AdmPickPage::Fault::LastHome,
                stepFailed(kHome, home) + QLatin1Char(' ') +
                    tr("It is asked again; bring back the SMR to the birdbath by hand if it stays."));
        return;
    }
    REALTIME_INFO rt;
    // Cleared so that a failed read leaves no old values in rt.
    rt.clear();
    // An intensity that could not be read is not judged; the user learns
    // that the result cannot warn of a weak return at the birdbath.
    const int read = device->getRTData(rt);
    if (read != 0)
        page.tellOnce(
            AdmPickPage::Fault::Read,
            stepFailed(QT_TRANSLATE_NOOP("ALCWizard", "Reading the ADM intensity at the birdbath"), read) +
                QLatin1Char(' ') + tr("The intensity back at the birdbath is not judged."));
    else if (rt.admIntensity < kLowBirdbathIntensity)
        introPage->lowIntensityAtBirdbath = true;
    // The result page is reached only after a home was accepted.
    next();
    // The sound holds the GUI: the result page shows before it, not after.
    repaint();
    sound().playSync(QLatin1String(kMeasureDoneSound));
}

void ALCWizard::pickPageLeft(AdmPickPage &)
{
    setOption(QWizard::HaveCustomButton1, false);
    setOption(QWizard::HaveCustomButton2, false);
}

// Builds the designer form on the page and hands its widgets to the pick page in the order Form
// expects.
void ALCWizard::setupPickForm(QWizardPage &page, AdmPickPage::Form &form)
{
    Ui::ALCProcPageClass ui;
    ui.setupUi(&page);
    form = {ui.ifmLabel, ui.ifmReading, ui.admLabel, ui.admReading, ui.checkBox, ui.table};
}
