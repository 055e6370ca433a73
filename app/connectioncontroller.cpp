#include "app/connectioncontroller.h"

#include "app/appsettings.h"
#include "app/homefirst.h"
#include "app/mainwindow.h"
#include "app/menureachability.h"
#include "app/taskreportqueue.h"
#include "core/capturedata.h"
#include "core/datasampler.h"
#include "core/devicefailure.h"
#include "core/logfile.h"
#include "core/waitdlg.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace {
constexpr int kShortMessageMs = 2000;
constexpr int kLongMessageMs = 60000;
constexpr int kAbortNoteMs = 6000;
// Room for what the library writes beside the tip.
constexpr int kTipBufferDoubles = 64;
} // namespace

ConnectionController::ConnectionController(MainWindow &window)
    : w(window), watch([this](int task, TaskWatch::Loss loss) { taskOverdue(task, loss); },
                       [this] { return w.device ? w.device->getCurrentTask() : -1; },
                       [this](int task) { return w.reports ? w.reports->waiting(task) : 0; })
{
}

void ConnectionController::setCurrentTaskLocked(int code)
{
    std::lock_guard<std::mutex> lock(w.taskMutex);
    w.currentTask = code;
}

void ConnectionController::endWaitFor(int task)
{
    std::lock_guard<std::mutex> lock(w.taskMutex);
    if (w.currentTask == task)
        w.currentTask = TaskNone;
}

bool ConnectionController::waitsForOther(int task) const
{
    std::lock_guard<std::mutex> lock(w.taskMutex);
    return w.currentTask != TaskNone && w.currentTask != task;
}

void ConnectionController::awaitReport(int task)
{
    watch.await(task);
}

// The procedure's start may be one the window awaits already, or one its
// tracker refused as busy with that very task: counted twice, the one
// report would leave another owed.
void ConnectionController::announceWait(int task)
{
    if (!watch.awaiting(task))
        watch.await(task);
}

QString ConnectionController::taskName(int task)
{
    switch (task) {
    case TaskHome:
        return tr("the home");
    case TaskAccessorySearch:
        return tr("the accessory search");
    case TaskProbeMeasure:
        return tr("the probe measurement");
    case TaskVirtualLevel:
        return tr("the virtual level");
    default:
        return tr("task %1").arg(task);
    }
}

void ConnectionController::taskOverdue(int task, TaskWatch::Loss loss)
{
    if (loss == TaskWatch::NoAnswer) {
        trackerSilent(task);
        return;
    }
    // A report lost behind a later one ends no wait: the later report is
    // handled as it comes.
    if (loss == TaskWatch::GivenUp)
        endOverdueWait(task);
    prompts().warning(&w, w.caption(),
                      tr("The tracker ended %1 without reporting whether it succeeded. The program no longer "
                         "waits for it: start it again if it is still needed.")
                          .arg(taskName(task)));
}

// One message for every task waited for: the user gets the window back and
// can reconnect.
void ConnectionController::trackerSilent(int task)
{
    watch.forgetAll();
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        w.currentTask = TaskNone;
        w.homingInProgress = false;
    }
    w.hideWait();
    w.setTrayMenuEnabled(true);
    w.homeFirst->clearPending(false);
    prompts().warning(&w, w.caption(),
                      tr("The tracker does not answer whether it still runs %1. The program no longer waits "
                         "for it: check the tracker's cable and power, then disconnect it and connect it "
                         "again.")
                          .arg(taskName(task)));
}

void ConnectionController::endOverdueWait(int task)
{
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        if (w.currentTask == task)
            w.currentTask = TaskNone;
        // A flag left set would stop every later automatic re-home.
        if (task == TaskHome)
            w.homingInProgress = false;
    }
    if (!waitsForOther(task)) {
        w.hideWait();
        w.setTrayMenuEnabled(true);
    }
    if (task == TaskHome)
        w.homeFirst->clearPending(false);
}

void ConnectionController::setConnectTips(const QString &text)
{
    w.ui->action_Connect->setStatusTip(text);
    w.ui->action_Connect->setToolTip(text);
    w.ui->action_Connect->setEnabled(true);
}

int ConnectionController::connectTracker()
{
    w.clearTaskResult();
    const QString prmDir = AppSettings::prmDirectory();
    if (w.dataSampler)
        w.dataSampler->stopSimulation();
    // The demo gives way to the tracker.
    if (w.simulatorRunning)
        w.stopSimulator();

    const QString stored = AppSettings::trackerIp();
    QString address;
    if (w.lastIpTried || stored.isEmpty() || stored.size() < kMinimumAddressLength) {
        w.lastIpTried = false;
    } else {
        w.lastIpTried = true;
        w.statusBar()->showMessage(tr("Trying to connect tracker with last used IP"), kLongMessageMs);
        address = stored;
    }
    const zchar *addressText = address.isNull() ? nullptr : reinterpret_cast<const zchar *>(address.utf16());
    const int result = w.device->Connect(reinterpret_cast<const zchar *>(prmDir.utf16()), w.deviceType,
                                         &MainWindow::taskDone, &w, addressText);
    w.lastRequestResult = result;
    if (result != 0) {
        showRefusal(result);
        return result;
    }

    g_deviceConnected = true;
    setConnectTips(tr("Disconnect connected ZEM tracking device"));
    w.device->isIFMAvailable();
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        w.stabilityThreshold = 0.005f;
        w.smrAdmOffset = 0.0f;
        w.currentTask = TaskConnect;
    }
    w.showWait();
    g_captureData.device = w.device;
    if (w.utilityMode)
        CDevController(w.device).setHomingOverride(true);
    const int trackerId = openTrackerLog(true);
    connectHeadAt = g_logFile.end();
    g_logFile.writeHead(tr("Device connected at : "));
    w.setConnectedTitle(trackerId);
    w.startPolling();
    if (w.statusLabel) {
        w.statusBar()->removeWidget(w.statusLabel);
        delete w.statusLabel;
        w.statusLabel = nullptr;
    }
    return 0;
}

int ConnectionController::connectDisconnect()
{
    if (!w.connectedReady)
        return connectTracker();
    if (prompts().question(&w, w.caption(),
                           tr("You are about to disconnect ZEM Laser Tracker. Do you wish to continue?"),
                           QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return 0;
    w.showWait();
    const int result = w.device->DisConnect();
    if (result == 0) {
        openTrackerLog(false);
        g_logFile.writeHead(tr("Device Disconnected at : "));
        enterDisconnected();
    }
    w.hideWait();
    return result;
}

void ConnectionController::enterDisconnected()
{
    w.pollTimer.stop();
    w.ui->operationBar->hide();
    setConnectTips(tr("Connect to any ZEM tracking device"));
    w.ui->action_Connect->setText(tr("Connect"));
    if (w.dataSampler)
        w.dataSampler->requestStop();
    w.ui->coordinates->setValues(0, 0, 0, 1);
    watch.reset();
    g_deviceConnected = false;
    w.connectedReady = false;
    w.setDisconnectedTitle();
    delete w.statusLabel;
    w.statusLabel = new QLabel(tr("No Device Connected"));
    w.statusBar()->addPermanentWidget(w.statusLabel);
    w.lastIpTried = false;
    w.reachability->refresh();
}

int ConnectionController::openTrackerLog(bool warn)
{
    int trackerId = 0;
    if (w.device->getTrackerID(trackerId) != 0) {
        // Not "0.log", and not the log of a tracker connected before.
        g_logFile.close();
        if (warn)
            prompts().warning(&w, w.caption(),
                              tr("The tracker's ID could not be read, so its log could not be opened. "
                                 "Nothing of this connection is logged."));
        else
            w.statusBar()->showMessage(
                tr("The tracker's ID could not be read: the disconnection is not in its log."),
                kLongMessageMs);
        return 0;
    }
    const QString path =
        QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("%1.log").arg(trackerId)));
    if (!g_logFile.openForTracker(trackerId)) {
        if (warn)
            prompts().warning(
                &w, w.caption(),
                tr("The tracker log \"%1\" could not be opened. Nothing of this connection is logged.")
                    .arg(path));
        else
            w.statusBar()->showMessage(
                tr("The tracker log \"%1\" could not be opened: the disconnection is not in it.").arg(path),
                kLongMessageMs);
    }
    return trackerId;
}

void ConnectionController::showRefusal(int result)
{
    zchar text[ZEM_TEXT_UNITS] = {};
    QString reason = tr("Error code %1.").arg(result);
    if (w.device->getZEMErrorMessage(result, text) == 0) {
        text[ZEM_TEXT_UNITS - 1] = 0;
        reason = QString::fromUtf16(text);
    }
    prompts().warning(&w, w.caption(), tr("The tracker could not be connected.\n%1").arg(reason));
}

void ConnectionController::updateTaskStatus(const TASK_RESULT &report)
{
    // What an abort ended was said at the abort; its report would close the
    // wait of a task started since.
    if (!report.success && report.errorCode == ZS_ABORTED && watch.takeAbortReport(report.taskCode))
        return;
    watch.heard(report.taskCode);
    if (report.success)
        taskSucceeded(report);
    else
        taskFailed(report);
}

void ConnectionController::taskSucceeded(const TASK_RESULT &report)
{
    w.statusBar()->showMessage(tr("Job finished successfully."), kShortMessageMs);
    switch (report.taskCode) {
    case TaskConnect:
        connectSucceeded();
        break;
    case TaskHome:
        homeSucceeded();
        if (watch.awaiting(TaskHome))
            return;
        break;
    case TaskAccessorySearch:
        w.setTrayMenuEnabled(true);
        w.hideWait();
        accessoryFound();
        break;
    case TaskVirtualLevel:
        virtualLevelSucceeded();
        break;
    case TaskProbeMeasure:
        probeMeasured();
        break;
    default:
        if (!waitsForOther(report.taskCode))
            w.hideWait();
        break;
    }
    // The report of one task does not end the wait for another.
    endWaitFor(report.taskCode);
}

void ConnectionController::connectSucceeded()
{
    // What the tracker failed to answer: the connection stands, but the user
    // learns what the program works without.
    QStringList failed;
    if (w.device->EnableCameraMode(false) != 0)
        failed << tr("The camera mode could not be switched off.");
    w.connectedReady = true;
    w.ui->operationBar->show();
    w.ui->coordinates->show();
    if (w.dataSampler)
        w.dataSampler->start(QThread::InheritPriority);
    ZEMDEVICE_MODEL model = ZEM_MODEL_NONE;
    if (w.device->getModel(model) != 0)
        failed << tr("The tracker's model could not be read: the accessory commands stay off.");
    w.reachability->setAccessory(model, w.device->IsZirpa3());
    const bool accessory = model != ZEM_MODEL_NONE;
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        w.virtualLevelRequired = accessory;
        w.virtualLevelEnabled = false;
    }
    rebuildTrayMenu(accessory);
    w.ulvarinWithOpticalSwitch = CDevController(w.device).isUlvarinWithOpticalSwitch();
    // Runs homeDevice at once; the task mutex is not held here.
    w.ui->action_Home->trigger();
    w.ui->action_Connect->setText(tr("Disconnect"));
    QString address;
    if (saveTrackerIp(address).isEmpty())
        failed << tr("The tracker's IP address could not be read: the last used address is kept.");
    if (!failed.isEmpty())
        prompts().warning(&w, w.caption(), failed.join(QLatin1Char('\n')));
    bool homing = false;
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        homing = w.homingInProgress;
    }
    // A refused home has shown its error; nothing is left to wait for.
    if (homing)
        w.showWait();
    else
        w.hideWait();
}

void ConnectionController::accessoryFound()
{
    ZEMDEVICE_MODEL model = ZEM_MODEL_NONE;
    if (w.device->getModel(model) == 0)
        w.reachability->setAccessory(model, w.device->IsZirpa3());
    else
        prompts().warning(
            &w, w.caption(),
            tr("The accessory's model could not be read: the accessory commands stay as they were."));
}

void ConnectionController::homeSucceeded()
{
    // A home the window started is still to report: the one reported ended
    // before it, and the window goes on waiting.
    if (watch.awaiting(TaskHome))
        return;
    w.setTrayMenuEnabled(true);
    int announced = TaskNone;
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        w.homingInProgress = false;
        announced = w.currentTask;
    }
    w.hideWait();
    w.homeFirst->homeSucceeded(announced);
}

void ConnectionController::virtualLevelSucceeded()
{
    double a[6] = {};
    double b[9] = {};
    double frame[3] = {};
    const int frameRead = w.device->getDLVVirtualLevelFrame(a, b, frame);
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        w.virtualLevelRequired = false;
        w.virtualLevelEnabled = true;
    }
    StoredLevelFrame stored;
    const int idRead = frameRead == 0 ? w.device->getTrackerID(stored.modelNumber) : 0;
    stored.xx = frame[0];
    stored.yy = frame[1];
    stored.zz = frame[2];
    // A frame not read, or not tied to its tracker, would be offered for reuse
    // in place of the one stored before.
    if (frameRead == 0 && idRead == 0)
        AppSettings::storeLevelFrame(stored);
    w.setTrayMenuEnabled(true);
    if (!waitsForOther(TaskVirtualLevel))
        w.hideWait();
    if (frameRead != 0 || idRead != 0)
        prompts().warning(&w, w.caption(),
                          (frameRead != 0
                               ? DeviceFailure::describe(w.device, tr("Reading the level frame"), frameRead)
                               : DeviceFailure::describe(w.device, tr("Reading the tracker ID"), idRead)) +
                              QLatin1Char('\n') +
                              tr("The virtual level is applied, but its frame is not stored for later use."));
}

void ConnectionController::probeMeasured()
{
    D_VECTOR3 tip;
    D_VECTOR3 second;
    double buffer[kTipBufferDoubles] = {};
    bool flag = false;
    if (w.device->getTipPos(tip, second, buffer, flag) == 0) {
        std::lock_guard<std::mutex> lock(w.probeMutex);
        w.probeTip = tip;
        w.probeTipValid = true;
    } else {
        w.statusBar()->showMessage(tr("ZP single measure failed."), kShortMessageMs);
    }
}

void ConnectionController::taskFailed(const TASK_RESULT &report)
{
    // The library's text for code 0 is a success, never shown as an error.
    if (!DeviceFailure::show(w.device, report.errorCode))
        prompts().warning(&w, w.caption(),
                          tr("The tracker reported that the task failed without giving a reason."));
    // An earlier start's report: the later start still runs and is waited for.
    if (watch.awaiting(report.taskCode))
        return;
    if (report.taskCode == TaskConnect && w.lastIpTried) {
        w.statusBar()->showMessage(tr("Last used IP invalid. Please connect again!"), kLongMessageMs);
        if (connectTracker() != 0)
            retryRefused();
        return;
    }
    w.statusBar()->showMessage(tr("Job failed."), kShortMessageMs);
    if (report.taskCode == TaskHome) {
        // The home is over even though it failed; a flag left set would stop
        // every later automatic re-home.
        std::lock_guard<std::mutex> lock(w.taskMutex);
        w.homingInProgress = false;
    }
    endWaitFor(report.taskCode);
    w.setTrayMenuEnabled(true);
    w.hideWait();
    cutTrayMenu();
}

// No report will come, so the wait must not stay up; the connection never
// completed, so its head leaves the log.
void ConnectionController::retryRefused()
{
    if (connectHeadAt >= 0)
        g_logFile.cutBackTo(connectHeadAt);
    connectHeadAt = -1;
    g_logFile.close();
    w.hideWait();
    setCurrentTaskLocked(TaskNone);
    enterDisconnected();
    w.setTrayMenuEnabled(true);
    cutTrayMenu();
}

void ConnectionController::rebuildTrayMenu(bool accessoryAttached)
{
    if (!w.trayMenu)
        return;
    w.trayMenu->clear();
    w.fillTrayMenu();
    w.trayMenu->addSeparator();
    if (!accessoryAttached) {
        w.trayMenu->addAction(w.ui->action_About);
        w.trayMenu->addAction(w.ui->action_Exit);
    }
}

void ConnectionController::cutTrayMenu()
{
    if (!w.trayMenu)
        return;
    w.trayMenu->clear();
    w.trayMenu->addAction(w.ui->action_Connect);
    w.trayMenu->addAction(w.ui->action_Configuration);
    w.trayMenu->addAction(w.ui->action_Exit);
}

QString ConnectionController::saveTrackerIp(QString &text)
{
    unsigned char ip[4] = {};
    // A failed read is no address: "0.0.0.0" would replace the one that works.
    if (w.device->getTrackerIP(ip) != 0) {
        text.clear();
        return text;
    }
    text = QString::asprintf("%u.%u.%u.%u", ip[0], ip[1], ip[2], ip[3]);
    if (!AppSettings::setTrackerIp(text))
        w.warnSettingsNotSaved();
    w.trackerIpText = text;
    if (w.configDialog)
        w.configDialog->lineEdit_defaultTrackerIP()->setText(text);
    return text;
}

void ConnectionController::abortOperation()
{
    if (!w.isConnectedOrWarn())
        return;
    if (w.connectedReady) {
        int ended = TaskNone;
        const int result = sendAbort(ended);
        w.setTrayMenuEnabled(true);
        taskAborted(result, ended);
    } else {
        // Still setting up the connection: the user wants out.
        w.ui->action_Exit->trigger();
    }
}

int ConnectionController::abortTask()
{
    int ended = TaskNone;
    const int result = sendAbort(ended);
    abortTook(ended);
    return result;
}

// Asked first: only the task the tracker runs when it takes the abort ends
// without a report; one it had ended before still owes its report. An abort
// may end a QVC session and leave a task running: a task the tracker still
// shows afterwards did not end. A failed query tells nothing: the tracker
// ran the task the window awaits, asked before the abort's own report can
// come and hide it.
int ConnectionController::sendAbort(int &ended)
{
    ended = TaskNone;
    const int running = w.device->getCurrentTask();
    const int awaited = running < 0 ? watch.unreported() : TaskNone;
    const int result = w.device->AbortTask();
    if (result != 0 || running == 0)
        return result;
    const int task = running > 0 ? running : awaited;
    if (task != TaskNone && w.device->getCurrentTask() != task)
        ended = task;
    return result;
}

void ConnectionController::abortTook(int task)
{
    if (task == TaskNone)
        return;
    watch.abortMaySend(task);
    taskCancelled(task);
}

// The window stops waiting for what the abort ended.
void ConnectionController::taskCancelled(int task)
{
    if (!watch.awaiting(task))
        return;
    watch.cancelled(task);
    bool announced = false;
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        announced = w.currentTask == task;
        if (announced)
            w.currentTask = TaskNone;
        if (task == TaskHome)
            w.homingInProgress = false;
    }
    if (announced) {
        w.statusBar()->showMessage(tr("The task was aborted before it finished."), kAbortNoteMs);
        if (!waitsForOther(task)) {
            w.hideWait();
            w.setTrayMenuEnabled(true);
        }
    }
    // A procedure waiting for the home says so in place of the note above.
    if (task == TaskHome)
        w.homeFirst->clearPending();
}

void ConnectionController::abortOngoingTask()
{
    if (!w.isConnectedOrWarn())
        return;
    int ended = TaskNone;
    const int result = sendAbort(ended);
    taskAborted(result, ended);
}

// The library may end an aborted task without a report: the abort itself
// ends the wait, the homing state and the procedures waiting for the home.
// A refused abort ends them too, so that the user is never kept in a wait:
// the tracker may still run the task, and its report is handled if it comes.
// Only the task the abort ended may still send the report of its abort.
void ConnectionController::taskAborted(int result, int ended)
{
    int task = TaskNone;
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        task = w.currentTask;
        w.homingInProgress = false;
        w.currentTask = TaskNone;
    }
    if (ended > 0)
        watch.abortMaySend(ended);
    watch.forgetAll();
    w.hideWait();
    if (result != 0) {
        w.device->DisplayZEMErrorMessage(result);
        w.statusBar()->showMessage(tr("The tracker did not take the abort and may still run the task: the "
                                      "program no longer waits for it."),
                                   kAbortNoteMs);
    } else if (task != TaskNone) {
        // Aborted tasks may end without a report: the user learns here that it did not finish.
        w.statusBar()->showMessage(tr("The task was aborted before it finished."), kAbortNoteMs);
    }
    // A procedure waiting for the home says so in place of the note above;
    // after a refused abort the refusal is what the user needs to read.
    w.homeFirst->clearPending(result == 0);
}
