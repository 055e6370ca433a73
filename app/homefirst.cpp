/*
 * Starts the procedures that need the tracker homed first, and also homing and the virtual level.
 * On a first press, startQVC, onePointQVC, openADMLinear and birdbathcalib each set their pending
 * flag in the window and request a home through homeBefore. When that home reports success,
 * homeSucceeded queues reenterPending, which calls the window's launchers again; with the flag
 * already set, each one now opens its wizard. The pending flags live in MainWindow and are shared
 * with clearPending, which drops them all when the home ends without a report. Task state shared
 * with report handling is read and written under the window's taskMutex.
 */
#include "app/homefirst.h"

#include "app/appsettings.h"
#include "app/connectioncontroller.h"
#include "app/mainwindow.h"
#include "app/rightscontroller.h"
#include "core/devicefailure.h"
#include "core/logfile.h"
#include "core/trackerloghead.h"
#include "core/wizardplacement.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"

#include <QDialog>
#include <QStatusBar>
#include <QThread>
#include <QWizard>
#include <memory>

namespace {
// The session of the full QVC, opened in the tracker before its wizard runs.
constexpr int kFullQvcSession = 2;
constexpr int kLevelNoteMs = 6000;
constexpr int kAbortNoteMs = 6000;
} // namespace

HomeFirst::HomeFirst(MainWindow &window) : w(window) {}

void HomeFirst::homeDevice(int smrIndex)
{
    if (!w.isConnectedOrWarn())
        return;
    // The tray menu is switched off before the request, so nothing else can be started from it
    // while the home is being asked for.
    w.setTrayMenuEnabled(false);
    w.clearTaskResult();
    const int result = w.device->Home(smrIndex);
    // homeBefore reads this right after the call to learn whether the home was refused.
    w.lastRequestResult = result;
    if (result != 0) {
        // The tray menu stays disabled until a later report enables it.
        w.device->DisplayZEMErrorMessage(result);
        return;
    }
    {
        // Both fields are shared with the task report handling, so they change together under the
        // lock.
        std::lock_guard<std::mutex> lock(w.taskMutex);
        w.homingInProgress = true;
        w.currentTask = TaskHome;
    }
    // Only an accepted home is watched: its report is awaited, and the user is told if it never
    // comes.
    w.connection->awaitReport(TaskHome);
    w.showWait();
}

int HomeFirst::currentTaskNow() const
{
    std::lock_guard<std::mutex> lock(w.taskMutex);
    return w.currentTask;
}

bool HomeFirst::virtualLevelRefuses(const char *text)
{
    bool enabled = false;
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        enabled = w.virtualLevelEnabled;
    }
    // text is an untranslated source string in the MainWindow context, so tr here finds its
    // translation. A true result tells the caller to stop.
    if (enabled)
        prompts().warning(&w, w.caption(), tr(text));
    return enabled;
}

void HomeFirst::logStart(const QString &startText)
{
    REALTIME_INFO rec;
    // Cleared first so that a failed read leaves no stale values in the record.
    rec.clear();
    const int read = w.device->getRTData(rec);
    QTextStream &log = *g_logFile.stream();
    // The start line is written even when the position cannot be read.
    log << startText << LogFile::timeAndDate(appClock().now()) << Qt::endl;
    if (read != 0) {
        log << tr("Home Position : %1\n").arg(TrackerLogHead::notRead()) << Qt::endl;
        DeviceFailure::tell(&w, w.device, tr("Reading the home position for the log"), read,
                            tr("The log shows it as \"%1\".").arg(TrackerLogHead::notRead()));
        return;
    }
    log << tr("Home Position AZ = %1deg,  EL = %2deg and Laser Distance = %3mm\n")
               .arg(double(rec.azimuth))
               .arg(double(rec.elevation))
               .arg(double(rec.distance))
        << Qt::endl;
}

QWidget *HomeFirst::create(ProcedureFactory::Procedure kind)
{
    return w.procedureFactory().create(kind, &w, w.dataSampler);
}

void HomeFirst::runModal(QWidget *dialog)
{
    w.procedureRunning = true;
    // A widget that is not a QDialog is never shown, but the procedure flag is still set and
    // cleared around it.
    if (auto *modal = qobject_cast<QDialog *>(dialog))
        modal->exec();
    w.procedureRunning = false;
}

void HomeFirst::startQVC()
{
    if (!w.isConnectedOrWarn())
        return;
    // Checked here as well as on the action: the dock button and the
    // re-entry after the home do not pass through it.
    if (!w.rights->permitsOrWarn(Rights::CustomFullQvc)) {
        // Dropped so that a re-entry after a later home does not keep offering a procedure the
        // user may not run.
        w.qvcPending = false;
        return;
    }
    if (virtualLevelRefuses(QT_TRANSLATE_NOOP(
            "MainWindow",
            "Virtual Level frame is already enabled. Please restart Quenvalis to do Full QVC!")))
        return;
    // First press: mark the QVC as pending, home, and return; the home's report brings the call
    // back here.
    if (!w.qvcPending) {
        homeBefore(w.qvcPending);
        return;
    }
    w.qvcPending = false;
    // Only the home the program announced opens the QVC.
    const int task = reentryTask >= 0 ? reentryTask : currentTaskNow();
    if (task != TaskHome)
        return;
    QThread::msleep(1);
    logStart(tr("\n\n\n Full QVC started at: "));
    // Nothing reaches the log while the QVC runs.
    g_logFile.closeIfOpen();
    const int result = CDevController(w.device).startQVC(kFullQvcSession);
    if (result != 0) {
        w.device->DisplayZEMErrorMessage(result);
    } else {
        std::unique_ptr<QWidget> wizard(create(ProcedureFactory::FullQvc));
        runModal(wizard.get());
    }
    g_logFile.reopen();
}

void HomeFirst::onePointQVC()
{
    if (!w.isConnectedOrWarn())
        return;
    if (virtualLevelRefuses(QT_TRANSLATE_NOOP(
            "MainWindow",
            "Virtual Level frame is already enabled. Please restart Quenvalis to do One Point QVC!")))
        return;
    if (!w.onePointQvcPending) {
        homeBefore(w.onePointQvcPending);
        return;
    }
    logStart(tr("One Point QVC started at: "));
    w.onePointQvcPending = false;
    // Cleared before the wizard runs; the wizard may set it, and it is checked only after exec
    // returns.
    w.goToFbAfter1PQvc = false;
    std::unique_ptr<QWidget> wizard(create(ProcedureFactory::OnePointQvc));
    runModal(wizard.get());
    if (w.goToFbAfter1PQvc) {
        w.goToFbAfter1PQvc = false;
        w.onePointFB();
    }
}

void HomeFirst::onePointFB()
{
    if (!w.isConnectedOrWarn())
        return;
    std::unique_ptr<QWidget> wizard(create(ProcedureFactory::FrontBackCheck));
    runModal(wizard.get());
}

void HomeFirst::openADMLinear()
{
    if (!w.isConnectedOrWarn())
        return;
    if (!w.rights->permitsOrWarn(Rights::CustomAdmCalibration)) {
        w.admLinearPending = false;
        return;
    }
    if (!w.admLinearPending) {
        homeBefore(w.admLinearPending);
        return;
    }
    w.admLinearPending = false;
    // The pending flag is already cleared, so a model refusal does not leave the procedure waiting
    // for another home.
    if (w.admRefusedForModel(tr("Cannot perform ADM Calibration for an Tessol-Tracker.")))
        return;
    w.setTrayMenuEnabled(false);
    w.procedureRunning = true;
    if (!w.admLinearWizard)
        w.admLinearWizard = create(ProcedureFactory::AdmLinear);
    if (w.admLinearWizard) {
        // A kept wizard is restarted so that each opening begins at its first page.
        if (auto *wizard = qobject_cast<QWizard *>(w.admLinearWizard))
            wizard->restart();
        WizardPlacement::bringUp(w.admLinearWizard);
    }
    // These are restored as soon as bringUp returns, not when the wizard closes.
    w.setTrayMenuEnabled(true);
    w.procedureRunning = false;
}

void HomeFirst::birdbathcalib()
{
    if (!w.isConnectedOrWarn())
        return;
    if (!w.rights->permitsOrWarn(Rights::CustomBirdbathCalibration)) {
        w.birdbathPending = false;
        return;
    }
    if (!w.birdbathPending) {
        homeBefore(w.birdbathPending);
        return;
    }
    w.birdbathPending = false;
    logStart(tr("Birdbath Calibration started at: "));
    std::unique_ptr<QWidget> wizard(create(ProcedureFactory::Birdbath));
    w.procedureRunning = true;
    if (auto *modal = qobject_cast<QDialog *>(wizard.get()))
        modal->exec();
    // Called after the dialog closes but before the procedure flag is cleared.
    w.abortTaskAfterProcedure();
    w.procedureRunning = false;
}

void HomeFirst::virtualLevel()
{
    if (!w.isConnectedOrWarn())
        return;
    const StoredLevelFrame stored = AppSettings::levelFrame();
    int trackerId = 0;
    // Without the ID no stored frame is known to be this tracker's.
    const bool idRead = w.device->getTrackerID(trackerId) == 0;
    if (!idRead)
        w.statusBar()->showMessage(tr("The tracker ID could not be read: no stored level frame is offered, "
                                      "the tracker is levelled anew."),
                                   kLevelNoteMs);
    int result = 0;
    // The stored frame is offered only if the ID was read, matches the stored model number, and
    // both xx and yy are nonzero; zz is not checked. For example, a stored model 1234 on a tracker
    // reading 1234 with xx 0.01 and yy 0.02 leads to the question, while any xx of 0.0 levels the
    // tracker anew.
    if (!idRead || stored.modelNumber != trackerId || stored.xx == 0.0 || stored.yy == 0.0) {
        result = w.device->VirtualLevel(true);
    } else if (prompts().question(
                   &w, w.caption(),
                   tr("Persistent level frame has been identified. Would you like to apply this "
                      "history frame? Choose 'Cancel' if ZEM Laser Tracker has been physically "
                      "moved!"),
                   QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok) {
        const double frame[3] = {stored.xx, stored.yy, stored.zz};
        result = w.device->applyVirtualLevel(true, true, frame);
        // A refused frame is not in force.
        if (result == 0) {
            std::lock_guard<std::mutex> lock(w.taskMutex);
            // Only the applied stored frame sets these flags here; the fresh levelling in the
            // other branches leaves them to the report handling.
            w.virtualLevelRequired = false;
            w.virtualLevelEnabled = true;
        }
    } else {
        result = w.device->VirtualLevel(true);
    }
    // On success, every branch awaits the virtual level report, including the applied stored
    // frame.
    if (result != 0)
        w.device->DisplayZEMErrorMessage(result);
    else
        w.connection->awaitReport(TaskVirtualLevel);
}

void HomeFirst::homeBefore(bool &pending)
{
    // Set before the home is requested, so the flag is in place whenever the home's report is
    // handled.
    pending = true;
    w.homeDevice();
    // A refused home was said; the next press homes again rather than
    // opening the procedure on a tracker that never homed.
    if (w.lastRequestResult != 0)
        pending = false;
}

void HomeFirst::homeSucceeded(int announcedTask)
{
    // With nothing pending, a successful home opens nothing.
    if (!anyPending())
        return;
    // The call is queued with the window as its context, so it runs after the report's delivery
    // returns and is dropped if the window is gone first.
    QMetaObject::invokeMethod(
        &w, [this, announcedTask] { reenterPending(announcedTask); }, Qt::QueuedConnection);
}

void HomeFirst::reenterPending(int announcedTask)
{
    // The pending launchers run one after another in this order; each modal one returns before the
    // next is tried.
    reentryTask = announcedTask;
    if (w.qvcPending)
        w.startQVC();
    if (w.onePointQvcPending)
        w.onePointQVC();
    if (w.admLinearPending && w.isConnectedOrWarn())
        w.openADMLinear();
    if (w.birdbathPending)
        w.birdbathcalib();
    // Reset so that a later direct press reads the current task instead.
    reentryTask = -1;
}

void HomeFirst::clearPending(bool tellAborted)
{
    // The home they waited for was aborted: the user is told that nothing opens.
    if (tellAborted && anyPending())
        w.statusBar()->showMessage(tr("The home was aborted: the procedure waiting for it was not started."),
                                   kAbortNoteMs);
    w.qvcPending = false;
    w.onePointQvcPending = false;
    w.admLinearPending = false;
    w.birdbathPending = false;
}

bool HomeFirst::anyPending() const
{
    return w.qvcPending || w.onePointQvcPending || w.admLinearPending || w.birdbathPending;
}
