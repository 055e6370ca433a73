/*
 * Adds the entries the form leaves out to the window's menus and keeps their enabled state
 * current. build makes the hidden form actions visible, puts a Probe submenu into Operations, adds
 * the loop-back check and two demo simulation actions to View, PID tuning to Calibration and a
 * parameter-directory entry to Settings. refresh sets the entries from the window's connection
 * flags, the simulator flag and the accessory stored by setAccessory. build must run first: until
 * the probe menu exists, refresh returns without doing anything.
 */
#include "app/menureachability.h"

#include "app/mainwindow.h"
#include "core/capturedata.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QMenu>

// The accessory starts as ZEM_MODEL_NONE and changes only through setAccessory.
MenuReachability::MenuReachability(MainWindow &window) : w(window), accessoryModel(ZEM_MODEL_NONE) {}

QAction *MenuReachability::newAction(const char *objectName, const QString &text)
{
    // Parented to the window, so the window deletes it; the object name lets findChild and similar
    // name lookups reach it.
    auto *action = new QAction(text, &w);
    action->setObjectName(QLatin1String(objectName));
    return action;
}

void MenuReachability::build()
{
    Ui::woxClass &ui = *w.ui;
    // Built procedures the form hides.
    ui.actionSMR_Check->setVisible(true);
    ui.action_AccSearch->setVisible(true);
    ui.action_Virtual_Level->setVisible(true);
    ui.action_Jog->setVisible(true);
    ui.action_Target_Search->setVisible(true);

    probeMenu = new QMenu(tr("Probe"), &w);
    probeMenu->setObjectName(QStringLiteral("menuProbe"));
    probeMenu->addActions({ui.action_Trigger, ui.action_Offset_Calibration, ui.action_Global_Compensation,
                           ui.action_Attitude_Angles, ui.action_Start_Measure, ui.actionS_top_Measure,
                           ui.actionProbe_Scanning});
    // Inserted before Exit, so the Probe submenu sits just above Exit in Operations.
    ui.menu_Operations->insertMenu(ui.action_Exit, probeMenu);

    ui.menu_View->addAction(ui.action_chkWirelessLoopback);
    ui.menu_View->addSeparator();
    startSimulation = newAction("actionStart_Simulation", tr("Start Demo Simulation"));
    stopSimulation = newAction("actionStop_Simulation", tr("Stop Demo Simulation"));
    ui.menu_View->addActions({startSimulation, stopSimulation});
    QObject::connect(startSimulation, &QAction::triggered, &w, &MainWindow::startSimulator);
    QObject::connect(stopSimulation, &QAction::triggered, &w, &MainWindow::stopSimulator);

    // Enabled by the rights (RightsController).
    ui.menu_Calibration->addSeparator();
    ui.menu_Calibration->addAction(ui.actionPID_Auto_Tuning);

    QAction *prmDirectory = newAction("actionPrm_Directory", tr("Parameter File Directory..."));
    ui.menuSettings->addAction(prmDirectory);
    QObject::connect(prmDirectory, &QAction::triggered, &w, &MainWindow::setPrmDirectory);

    // Refreshing on aboutToShow keeps each opening current without callers having to call refresh
    // after every state change; with the window as context, Qt drops these connections when the
    // window is destroyed.
    for (QMenu *menu : {ui.menu_Operations, ui.menu_View})
        QObject::connect(menu, &QMenu::aboutToShow, &w, [this] { refresh(); });
    // Sets the initial enabled state, now that every pointer refresh uses is set.
    refresh();
}

void MenuReachability::setAccessory(int model, bool thirdGeneration)
{
    accessoryModel = model;
    thirdGenerationProbe = thirdGeneration;
    refresh();
}

void MenuReachability::refresh()
{
    // Before build, startSimulation and stopSimulation are still null, so refresh must stop here.
    if (!probeMenu)
        return;
    Ui::woxClass &ui = *w.ui;
    // The accessory counts while the tracker that reported it is connected.
    const bool connected = w.connectedReady;
    // The submenu needs a connected tracker and either a probe model or the third-generation flag;
    // for example, a connected tracker reporting ZEM_MODEL_MORVEL enables it.
    probeMenu->menuAction()->setEnabled(connected && (isProbe(accessoryModel) || thirdGenerationProbe));
    const bool wireless = connected && isWireless(accessoryModel);
    ui.actionWireless_Morvel_Strength->setEnabled(wireless);
    ui.action_chkWirelessLoopback->setEnabled(wireless);
    // These use g_deviceConnected rather than connectedReady, and simulatorRunning makes start and
    // stop mutually exclusive: with no device and no simulator running, only start is enabled.
    startSimulation->setEnabled(!g_deviceConnected && !w.simulatorRunning);
    stopSimulation->setEnabled(!g_deviceConnected && w.simulatorRunning);
}

bool MenuReachability::isProbe(int model)
{
    switch (model) {
    case ZEM_MODEL_ZIRPA:
    case ZEM_MODEL_ZIRPA_R:
    case ZEM_MODEL_FALDER_R:
    case ZEM_MODEL_MORVEL:
    case ZEM_MODEL_FALDER3D:
    case ZEM_MODEL_MORVEL2:
        return true;
    default:
        return false;
    }
}

bool MenuReachability::isWireless(int model)
{
    // Both wireless models are also in isProbe, so any wireless accessory also enables the Probe
    // submenu.
    return model == ZEM_MODEL_MORVEL || model == ZEM_MODEL_MORVEL2;
}
