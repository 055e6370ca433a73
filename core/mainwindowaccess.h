// The one way code below app/ reaches the main window. Constructors the
// project owns take MainWindowServices& and need none of this; where a
// constructor is fixed to a QWidget* parent, the main window is taken here,
// once, behind that parent.
#pragma once

#include "core/mainwindowservices.h"
#include "core/taskreportrelay.h"

#include <QObject>

class QWidget;

class MainWindowAccess {
public:
    MainWindowAccess() = delete;

    // The main window behind parent; null when parent is none.
    static MainWindowServices *of(QWidget *parent);
    // As of(), else the program's main window (dialogs opened from elsewhere).
    static MainWindowServices *ofOrProgram(QWidget *parent);
    // The program's main window; null before it is built and after it goes.
    static MainWindowServices *program();
    // For constructors taking the services by reference: the main window
    // behind parent, else one that does nothing (DetachedMainWindow).
    static MainWindowServices &servicesOf(QWidget *parent);
    // The same for a main window already taken with of().
    static MainWindowServices &orDetached(MainWindowServices *mainWindow);

    // Joins receiver's slot to the main window's task reports, type-checked.
    template <typename Receiver>
    static QMetaObject::Connection onTaskReport(MainWindowServices &services, Receiver *receiver,
                                                void (Receiver::*slot)(TASK_RESULT *))
    {
        return QObject::connect(&services.taskReports, &TaskReportRelay::taskReport, receiver, slot);
    }
};
