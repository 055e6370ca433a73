// Connection to the tracker and the handling of every finished task: the
// connect attempt with the last used address and its one retry, disconnect,
// the reaction to each task report, aborting, and the tray menu's states.
#pragma once

#include "app/taskwatch.h"
#include "zem/ZEMDevice.h"

#include <QCoreApplication>
#include <QString>

class MainWindow;

class ConnectionController {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    explicit ConnectionController(MainWindow &window);

    int connectTracker();
    int connectDisconnect();
    void updateTaskStatus(const TASK_RESULT &report);
    QString saveTrackerIp(QString &text);
    void abortOperation();
    void abortOngoingTask();
    // The program's own abort (after a procedure, inside a wizard): the task
    // the tracker ran reports nothing, so the window stops waiting for it.
    // Returns the library's result.
    int abortTask();
    // The tracker accepted task: its report is awaited, and told of when it
    // does not come.
    void awaitReport(int task);
    // A wait for task announced by a procedure that started it itself (or
    // found it running): one report is awaited, not one more than before.
    void announceWait(int task);

    // A stored address shorter than this is not worth trying.
    static constexpr int kMinimumAddressLength = 10;

private:
    void taskSucceeded(const TASK_RESULT &report);
    void taskFailed(const TASK_RESULT &report);
    void connectSucceeded();
    void homeSucceeded();
    void virtualLevelSucceeded();
    void probeMeasured();
    void accessoryFound();
    // The retry without an address was refused: back to Disconnected.
    void retryRefused();
    void enterDisconnected();
    // Shows why the library refused to connect.
    void showRefusal(int result);
    // Opens the log of the connected tracker; 0 when its ID cannot be read.
    int openTrackerLog(bool warn);
    // After the user's abort, which may end a task without a report.
    void taskAborted(int result, int ended);
    // Sends the abort; ended is the task it ended, TaskNone for none.
    // Returns the library's result.
    int sendAbort(int &ended);
    // An abort ended task (none when TaskNone).
    void abortTook(int task);
    void taskCancelled(int task);
    void rebuildTrayMenu(bool accessoryAttached);
    void cutTrayMenu();
    void setCurrentTaskLocked(int code);
    // The window stops waiting for task, and for no other one.
    void endWaitFor(int task);
    bool waitsForOther(int task) const;
    // A report of task will not come.
    void taskOverdue(int task, TaskWatch::Loss loss);
    // The tracker no longer answers whether it runs task.
    void trackerSilent(int task);
    static QString taskName(int task);
    // The window stops waiting for a task given up.
    void endOverdueWait(int task);
    void setConnectTips(const QString &text);

    MainWindow &w;
    TaskWatch watch;
    // Where the head of the current connection attempt starts in the log.
    qint64 connectHeadAt = -1;
};
