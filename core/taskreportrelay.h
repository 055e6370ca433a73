// The main window's task reports for the code below app/: MainWindow passes
// every taskReport on to this signal, so a procedure connects to it with a
// type-checked connection without seeing the window's class.
#pragma once

#include "zem/ZEMDevice.h"

#include <QObject>

class TaskReportRelay : public QObject {
    Q_OBJECT

signals:
    // Valid while the receivers run, as MainWindow::taskReport.
    void taskReport(TASK_RESULT *result);
};
