// Connection to the tracker and the handling of every finished task: the
// connect attempt with the last used address and its one retry, disconnect,
// the reaction to each task report, aborting, and the tray menu's states.
#pragma once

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

    // A stored address shorter than this is not worth trying.
    static constexpr int kMinimumAddressLength = 10;

private:
    void taskSucceeded(const TASK_RESULT &report);
    void taskFailed(const TASK_RESULT &report);
    void connectSucceeded();
    void homeSucceeded();
    void virtualLevelSucceeded();
    void probeMeasured();
    void retryRefused(int result);
    void rebuildTrayMenu(bool accessoryAttached);
    void cutTrayMenu();
    void setCurrentTaskLocked(int code);
    void setConnectTips(const QString &text);

    MainWindow &w;
};
