// The program's one top-level window. It owns the tracker device for the
// whole run and turns the library's task reports into GUI-thread signals.
#pragma once

#include "zem/ZEMDevice.h"

#include <QMainWindow>

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

    // Starts a connection attempt; the result of CZEMDevice::Connect (0: accepted).
    int connectTracker();

    CZEMDevice *device = nullptr;
    // The report whose receivers run now; valid while taskReport is emitted.
    TASK_RESULT taskResult{};

signals:
    void taskReport(TASK_RESULT *result);

private:
    // Called on a thread of the library's choosing.
    static void taskCallback(void *result, void *context);
    void deliverTaskResult(const TASK_RESULT &result);
};
