// Where a user finds the entries the form leaves out of its menus, and when
// they can be used: the SMR check, accessory search and virtual level, a
// probe submenu and the wireless entries (enabled while such an accessory is
// attached), the parameter-file directory, and the demo simulation (enabled
// while no tracker is connected), jog and target search.
#pragma once

#include <QCoreApplication>

class MainWindow;
class QAction;
class QMenu;

class MenuReachability {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    explicit MenuReachability(MainWindow &window);

    // Places and joins the entries; called once, after the form's actions
    // are joined.
    void build();
    // The accessory the tracker reported (at connect or after a search).
    void setAccessory(int model, bool thirdGenerationProbe);
    // Enables the entries from the window's state; also done whenever one
    // of their menus opens.
    void refresh();

    // Accessories the probe commands work with, and the wireless ones.
    static bool isProbe(int model);
    static bool isWireless(int model);

private:
    QAction *newAction(const char *objectName, const QString &text);

    MainWindow &w;
    QMenu *probeMenu = nullptr;
    QAction *startSimulation = nullptr;
    QAction *stopSimulation = nullptr;
    int accessoryModel;
    bool thirdGenerationProbe = false;
};
