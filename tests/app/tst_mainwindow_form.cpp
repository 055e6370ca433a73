/*
 * Exercises the main window as a user meets it: the layout of its menu bar, menus, tool bar and
 * dock, the pictures and bold fonts that follow the hovered entry, its keyboard shortcuts, and
 * whether each entry is reachable, enabled and leads to its slot. Every test builds the window
 * through the rig's start(), after init() has opened the services and before cleanup() closes
 * everything again. Outcomes are read from three places the rig shares: the procedure factory's
 * created list, call counts on the simulator, and the message texts of the scripted prompts. The
 * helpers in the anonymous namespace compare icons pixel by pixel and open menus with real mouse
 * clicks, so a hidden or greyed title stops a path just as it would stop a user.
 */
#include "app/startup.h"
#include "common/progresswait.h"
#include "common/windowwait.h"
#include "fakeprocedures.h"
#include "mainwindowfixture.h"

#include "core/coordinatedisplay.h"
#include "core/rights.h"

#include <QDockWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>

using namespace mwtest;
using P = ProcedureFactory;

namespace {
// The warning the window shows when an entry needs a tracker and none is connected; shortcuts()
// counts it, and the reachability tests require its absence to show that the entry got past that
// check.
const QString kNoTracker = QStringLiteral("No ZEM instrument is connected.");

// Renders at 48x48, the tool bar's icon size, and converts to ARGB32 so that two images with the
// same pixels but different formats still compare equal.
QImage imageOf(const QIcon &icon)
{
    return icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether the icon shows exactly this resource picture.
bool shows(const QIcon &icon, const QString &picture)
{
    // QImage equality compares size as well as pixels, so the file must render to exactly what the
    // icon gives at 48x48; dock() adds a second comparison at its buttons' own size.
    const QImage expected =
        QImage(QStringLiteral(":/rsc/image/") + picture).convertToFormat(QImage::Format_ARGB32);
    // Both a missing resource and an empty icon give null images; the null check keeps a missing
    // file from passing by matching an icon that renders nothing.
    return !expected.isNull() && imageOf(icon) == expected;
}

// One string per action in order: "-" for a separator, the submenu's object name for an entry that
// opens a submenu, otherwise the action's own object name. The Operations menu thus yields
// "menuProbe" where its Probe submenu sits.
QStringList names(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions)
        out << (a->isSeparator() ? QStringLiteral("-")
                : a->menu()      ? a->menu()->objectName()
                                 : a->objectName());
    return out;
}

// Opens a menu of the menu bar as a click on its title does; null when no
// user could.
QMenu *openFromBar(QMainWindow &window, QMenu *menu)
{
    // The title action must be on this bar and be both visible and enabled; a null menu, a hidden
    // title such as Report or a greyed one returns null without clicking.
    QMenuBar *bar = window.menuBar();
    QAction *title = menu ? menu->menuAction() : nullptr;
    if (!title || !bar->actions().contains(title) || !title->isVisible() || !title->isEnabled())
        return nullptr;
    // The click goes to the centre of the title's rectangle on the bar, and the popup is waited
    // for for up to 2000 ms because it appears only after the event is processed.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    return progress::waitFor([menu] { return menu->isVisible(); }, 2000) ? menu : nullptr;
}

// Whether the open menu shows the entry so that it can be clicked.
bool clickable(QMenu *menu, QAction *entry)
{
    // An action listed, visible and enabled can still have an empty rectangle in the open menu;
    // that leaves nowhere to click, so it counts as unreachable.
    return menu && menu->actions().contains(entry) && entry->isVisible() && entry->isEnabled() &&
           !menu->actionGeometry(entry).isEmpty();
}

// Opens the menus along the path (object names, from the menu bar down) as a
// user does; the last one opened, or null where the user is stopped.
QMenu *openPath(QMainWindow &window, const QStringList &path)
{
    // The first name is opened from the bar; every later name must be a clickable entry of the
    // menu opened before it. The first failure returns null, and the loop stops as soon as open
    // becomes null.
    QMenu *open = openFromBar(window, window.findChild<QMenu *>(path.value(0)));
    for (int i = 1; open && i < path.size(); ++i) {
        QMenu *sub = window.findChild<QMenu *>(path.at(i));
        if (!sub || !clickable(open, sub->menuAction()))
            return nullptr;
        QTest::mouseClick(open, Qt::LeftButton, {}, open->actionGeometry(sub->menuAction()).center());
        // As on the bar, the submenu appears asynchronously, so its visibility is polled for up to
        // 2000 ms before the walk goes on.
        open = progress::waitFor([sub] { return sub->isVisible(); }, 2000) ? sub : nullptr;
    }
    return open;
}

// Skips hidden entries and separators, and uses the action's own object name; a submenu's entry
// therefore shows as an empty string, as the Users and Operations rows expect.
QStringList visibleNames(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions)
        if (a->isVisible() && !a->isSeparator())
            out << a->objectName();
    return out;
}
} // namespace

// Data-driven Qt test; the window, services, factory and the start, act, child, sim and calls
// helpers all come from the protected FakeProceduresRig base.
class TestMainWindowForm : public QObject, protected FakeProceduresRig {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuBar();
    void menuEntries_data();
    void menuEntries();
    void toolBar();
    void dock();
    void picturesExist();
    void hoverMovesHighlight();
    void hoverOnLoginHighlightsSubmenu();
    void firstHoverResetsEveryPicture();
    void boldOnlyEntries();
    void shortcuts_data();
    void shortcuts();
    void hiddenEntriesReachTheirSlots_data();
    void hiddenEntriesReachTheirSlots();
    void entriesReachableThroughMenus_data();
    void entriesReachableThroughMenus();
    void entriesFollowAccessoryConnectionAndRights_data();
    void entriesFollowAccessoryConnectionAndRights();
    void hideWithoutTrayMinimises_data();
    void hideWithoutTrayMinimises();

private:
    // Shows and activates the window, then waits for activation; key sequences and menu clicks are
    // sent only after this so that they reach the window.
    void showAndActivate();
    // The window as a row of the reachability tables sets it up.
    void startAs(bool connected, int model, const QString &user);
};

void TestMainWindowForm::initTestCase()
{
    // The pictures live in the program's static library.
    Startup::initResources();
}

void TestMainWindowForm::init()
{
    // Runs before every row; rows that set the identity or registry do so on these services before
    // calling start().
    openServices();
}

void TestMainWindowForm::cleanup()
{
    // Runs after every row, so each row starts a new window from start().
    closeAll();
}

void TestMainWindowForm::showAndActivate()
{
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(progress::waitForActive(window));
}

void TestMainWindowForm::menuBar()
{
    // Titles are collected for every bar action, object names only for the visible ones, so the
    // two comparisons together tell which titles exist but are hidden.
    start();
    QMenuBar *bar = window->menuBar();
    QStringList titles;
    QStringList shown;
    for (QAction *a : bar->actions()) {
        titles << a->text();
        if (a->isVisible())
            shown << a->menu()->objectName();
    }
    QCOMPARE(titles, (QStringList{"Operations", "View", "Calibration", "Data Collection", "Settings", "Users",
                                  "Report", "About", "KRW"}));
    // Report is reached through the dock; KRW only in utility mode.
    QCOMPARE(shown, (QStringList{"menu_Operations", "menu_View", "menu_Calibration", "menu_Measurement",
                                 "menuSettings", "menuUsers", "menu_Help"}));
    // The central widget must be the coordinate display named "coordinates"; the cast lets
    // QCOMPARE compare two QWidget pointers.
    QCOMPARE(window->objectName(), QStringLiteral("woxClass"));
    QCOMPARE(window->centralWidget(),
             static_cast<QWidget *>(child<CoordinateDisplay>(*window, "coordinates")));
}

void TestMainWindowForm::menuEntries_data()
{
    // Each row gives a menu's object name, all its entries in order as names() reports them, and
    // the subset visibleNames() keeps; the gap between the two lists is what the menu hides.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("visible");
    // The Probe submenu appears as "menuProbe" in the full list but as "" in the visible one, and
    // the trailing separator is dropped from the visible list.
    QTest::newRow("Operations") << "menu_Operations"
                                << QStringList{"action_Connect",
                                               "action_Home",
                                               "actionHome_Manager",
                                               "action_Jog",
                                               "action_AccSearch",
                                               "action_Virtual_Level",
                                               "action_Target_Search",
                                               "menuProbe",
                                               "actionH_ide",
                                               "action_Exit",
                                               "-"}
                                << QStringList{"action_Connect",       "action_Home",
                                               "actionHome_Manager",   "action_Jog",
                                               "action_AccSearch",     "action_Virtual_Level",
                                               "action_Target_Search", "",
                                               "actionH_ide",          "action_Exit"};
    QTest::newRow("Probe")
        << "menuProbe"
        << QStringList{"action_Trigger",         "action_Offset_Calibration", "action_Global_Compensation",
                       "action_Attitude_Angles", "action_Start_Measure",      "actionS_top_Measure",
                       "actionProbe_Scanning"}
        << QStringList{"action_Trigger",         "action_Offset_Calibration", "action_Global_Compensation",
                       "action_Attitude_Angles", "action_Start_Measure",      "actionS_top_Measure",
                       "actionProbe_Scanning"};
    QTest::newRow("View") << "menu_View"
                          << QStringList{"action_SwitchCooridinates",  "action_Configuration",
                                         "action_Diagnosis",           "actionWireless_Morvel_Strength",
                                         "action_chkWirelessLoopback", "-",
                                         "actionStart_Simulation",     "actionStop_Simulation"}
                          << QStringList{"action_SwitchCooridinates",  "action_Configuration",
                                         "action_Diagnosis",           "actionWireless_Morvel_Strength",
                                         "action_chkWirelessLoopback", "actionStart_Simulation",
                                         "actionStop_Simulation"};
    // The full list holds three entries the visible one lacks: actionADM_Verify,
    // action_OnePointQVC and actionOnePointFBCheck, which are the hidden twins used by the
    // shortcut and slot tests; the separators are dropped as well.
    QTest::newRow("Calibration") << "menu_Calibration"
                                 << QStringList{"action_ADMLinear",
                                                "action_Qvc",
                                                "actionBirdbath",
                                                "-",
                                                "actionADM_Verify",
                                                "action_OnePointQVC",
                                                "actionOnePointFBCheck",
                                                "actionADM_Verification",
                                                "actionOne_Point_QVC",
                                                "actionFront_Back_Sight_Check",
                                                "actionSMR_Check",
                                                "-",
                                                "actionVirtual_Level",
                                                "actionZirpa_Calibration",
                                                "-",
                                                "actionPID_Auto_Tuning"}
                                 << QStringList{"action_ADMLinear",        "action_Qvc",
                                                "actionBirdbath",          "actionADM_Verification",
                                                "actionOne_Point_QVC",     "actionFront_Back_Sight_Check",
                                                "actionSMR_Check",         "actionVirtual_Level",
                                                "actionZirpa_Calibration", "actionPID_Auto_Tuning"};
    // actionData_Logging exists in this menu but is hidden.
    QTest::newRow("Data Collection")
        << "menu_Measurement"
        << QStringList{"actionStatic_Measurement", "actionDynamic",          "actionTTL_On",
                       "actionDiagnostic_Data",    "actionSigmaMeasurement", "actionData_Logging"}
        << QStringList{"actionStatic_Measurement", "actionDynamic", "actionTTL_On", "actionDiagnostic_Data",
                       "actionSigmaMeasurement"};
    QTest::newRow("Settings") << "menuSettings"
                              << QStringList{"actionLanguageSettings", "actionPrm_Directory"}
                              << QStringList{"actionLanguageSettings", "actionPrm_Directory"};
    // menuAdministrator is a submenu, so it shows as an empty string among the visible names.
    QTest::newRow("Users") << "menuUsers" << QStringList{"menuAdministrator", "action_NormalUser"}
                           << QStringList{"", "action_NormalUser"};
    QTest::newRow("Administrator") << "menuAdministrator"
                                   << QStringList{"actionLogin", "actionCustom_Selection"}
                                   << QStringList{"actionLogin", "actionCustom_Selection"};
    // Report's and KRW's entries are all visible even though menuBar() finds their titles on the
    // bar hidden, so they can only be reached by other means.
    QTest::newRow("Report") << "menuReport" << QStringList{"actionBasic"} << QStringList{"actionBasic"};
    QTest::newRow("About") << "menu_Help"
                           << QStringList{"action_About", "actionAbout_Software", "actionPRM_Recovery"}
                           << QStringList{"action_About", "actionAbout_Software", "actionPRM_Recovery"};
    QTest::newRow("KRW") << "menuKRW" << QStringList{"actionEncoder_Calib",  "actionPID_Calibration",
                                                     "actionRtdata",         "actionLaseralign",
                                                     "actionDynamic_Data",   "actionTemperature_Comp",
                                                     "actionProbe_Scanning", "actionAbort_Task"}
                         << QStringList{"actionEncoder_Calib",  "actionPID_Calibration",
                                        "actionRtdata",         "actionLaseralign",
                                        "actionDynamic_Data",   "actionTemperature_Comp",
                                        "actionProbe_Scanning", "actionAbort_Task"};
}

void TestMainWindowForm::menuEntries()
{
    // Each row runs on a freshly started window.
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, visible);
    start();
    // The menu is looked up anywhere under the window by object name, so submenus such as
    // menuProbe are found without walking the bar.
    QMenu *m = window->findChild<QMenu *>(menu);
    QVERIFY(m);
    QCOMPARE(names(m->actions()), entries);
    QCOMPARE(visibleNames(m->actions()), visible);
}

void TestMainWindowForm::toolBar()
{
    start();
    auto *bar = child<QToolBar>(*window, "operationBar");
    QVERIFY(bar);
    QCOMPARE(bar->windowTitle(), QStringLiteral("Operation Bar"));
    QCOMPARE(bar->iconSize(), QSize(48, 48));
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(window->toolBarArea(bar), Qt::TopToolBarArea);
    // The order of the tool bar's buttons is part of the layout under test.
    QCOMPARE(
        names(bar->actions()),
        (QStringList{"action_Connect", "action_Configuration", "action_Home", "action_SwitchCooridinates",
                     "action_Diagnosis", "actionHome_Manager", "actionOnePointFBCheck", "action_OnePointQVC",
                     "actionADM_Verify", "action_Qvc", "action_Jog", "action_AccSearch",
                     "action_Target_Search", "action_ADMLinear", "action_Exit"}));
    // The same three hidden twins as in the Calibration menu sit on the bar but are not shown.
    QCOMPARE(
        visibleNames(bar->actions()),
        (QStringList{"action_Connect", "action_Configuration", "action_Home", "action_SwitchCooridinates",
                     "action_Diagnosis", "actionHome_Manager", "action_Qvc", "action_Jog", "action_AccSearch",
                     "action_Target_Search", "action_ADMLinear", "action_Exit"}));
    // Shown once connected or simulating.
    QVERIFY(bar->isHidden());
    // Starting the simulator shows the bar; it is stopped again so the row ends in its starting
    // state.
    window->startSimulator();
    QVERIFY(!bar->isHidden());
    window->stopSimulator();
}

void TestMainWindowForm::dock()
{
    start();
    auto *dock = child<QDockWidget>(*window, "dockWidget");
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("System Check"));
    // No features means the dock can be neither moved, floated nor closed, and the equal minimum
    // and maximum sizes pin it to 205x493.
    QCOMPARE(dock->features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(dock->allowedAreas(), Qt::LeftDockWidgetArea);
    QCOMPARE(window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    QCOMPARE(dock->minimumSize(), QSize(205, 493));
    QCOMPARE(dock->maximumSize(), QSize(205, 493));
    QVERIFY(dock->font().bold());

    struct Button {
        const char *name;
        const char *picture;
        const char *tip;
    };
    const Button buttons[] = {{"push_QVC", "Sys_Chk_1_FullQVC.png", "Start QVC"},
                              {"push_ADM", "Sys_Chk_2.png", "Start ADM Calibration Verification"},
                              {"push_report", "Sys_Chk_3.png", "Generate Report"}};
    // The window is shown so that the buttons are laid out and mapTo() gives real positions.
    window->show();
    // Starts at -1 so the first button, even at y 0, passes; each further button must sit strictly
    // lower, which checks the top-to-bottom order of the table.
    int lastY = -1;
    for (const Button &b : buttons) {
        auto *button = child<QPushButton>(*window, b.name);
        QVERIFY2(button, b.name);
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->toolTip(), QString::fromLatin1(b.tip));
        QCOMPARE(button->iconSize(), QSize(139, 130));
        // The picture is accepted either at the 48x48 size shows() uses or at the button's own
        // 139x130 icon size, since QImage equality also requires the sizes to match.
        QVERIFY(shows(button->icon(), QString::fromLatin1(b.picture)) ||
                button->icon().pixmap(QSize(139, 130)).toImage().convertToFormat(QImage::Format_ARGB32) ==
                    QImage(QStringLiteral(":/rsc/image/") + QLatin1String(b.picture))
                        .convertToFormat(QImage::Format_ARGB32));
        QVERIFY(button->mapTo(dock, QPoint(0, 0)).y() > lastY);
        lastY = button->mapTo(dock, QPoint(0, 0)).y();
    }
    auto *qvc = child<QPushButton>(*window, "push_QVC");
    // Neither default nor auto-default, so Return does not press this button.
    QVERIFY(!qvc->isDefault());
    QVERIFY(!qvc->autoDefault());
    // One key, one button: a key on two visible buttons would start neither.
    QCOMPARE(qvc->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QVERIFY(child<QPushButton>(*window, "push_ADM")->shortcut().isEmpty());
}

void TestMainWindowForm::picturesExist()
{
    // Case matters: the resource system compares names exactly.
    for (const char *picture :
         {"ZUQA_icon.png", "Doc_Widget_Background.png", "Sys_Chk_1_FullQVC.png", "Sys_Chk_2.png",
          "Sys_Chk_3.png", "DiagnosticData_HighLighted.png", "PRM_Recovery_icon_highlighted.png", "about.PNG",
          "Admin_Highlighted.png", "Admin_NonHighlighted.png", "Tuning_NonHighlighted.png",
          "Probe_Cal_NonHighlighted.png"})
        QVERIFY2(QFile::exists(QStringLiteral(":/rsc/image/") + QLatin1String(picture)), picture);
    // The same name with different letter case must be absent, pinning the exact spelling used for
    // the picture listed above.
    QVERIFY(!QFile::exists(QStringLiteral(":/rsc/image/DiagnosticData_Highlighted.png")));
}

void TestMainWindowForm::hoverMovesHighlight()
{
    start();
    QAction *exit = act(*window, "action_Exit");
    QAction *connect = act(*window, "action_Connect");
    // hover() raises the action's hovered signal as a mouse over the entry would; the hovered
    // entry gets its highlighted picture and a bold font.
    exit->hover();
    QVERIFY(shows(exit->icon(), QStringLiteral("Exit_Highlighted.png")));
    QVERIFY(exit->font().bold());

    // Only one entry is highlighted at a time: hovering Connect puts Exit back to its plain
    // picture and normal font.
    connect->hover();
    QVERIFY(shows(exit->icon(), QStringLiteral("Exit_toolbar.png")));
    QVERIFY(!exit->font().bold());
    QVERIFY(shows(connect->icon(), QStringLiteral("Connect_Highlighted.png")));
    QVERIFY(connect->font().bold());

    // A picture shared by two entries follows the entry, not the file.
    act(*window, "actionAbout_Software")->hover();
    QVERIFY(shows(act(*window, "actionAbout_Software")->icon(), QStringLiteral("About_Highlighted.png")));
    QVERIFY(shows(act(*window, "action_About")->icon(), QStringLiteral("about.PNG")));
    QVERIFY(shows(connect->icon(), QStringLiteral("connect.png")));
}

void TestMainWindowForm::hoverOnLoginHighlightsSubmenu()
{
    start();
    QMenu *administrator = child<QMenu>(*window, "menuAdministrator");
    QAction *login = act(*window, "actionLogin");
    // Login has no picture of its own; hovering it highlights and bolds the Administrator
    // submenu's title instead, and bolds Login itself.
    login->hover();
    QVERIFY(shows(administrator->icon(), QStringLiteral("Admin_Highlighted.png")));
    QVERIFY(administrator->menuAction()->font().bold());
    QVERIFY(login->font().bold());
    QVERIFY(login->icon().isNull());

    // Moving to another entry returns the Administrator title to its plain picture and font.
    act(*window, "action_NormalUser")->hover();
    QVERIFY(shows(administrator->icon(), QStringLiteral("Admin_NonHighlighted.png")));
    QVERIFY(!administrator->menuAction()->font().bold());
    QVERIFY(!login->font().bold());
    QVERIFY(shows(act(*window, "action_NormalUser")->icon(), QStringLiteral("NormalUser_Highlighted.png")));
}

void TestMainWindowForm::firstHoverResetsEveryPicture()
{
    start();
    // A single hover on one entry sets every entry in the table below to its plain picture, not
    // only the entry hovered before it.
    act(*window, "actionBasic")->hover();
    const std::pair<const char *, const char *> plain[] = {
        {"actionH_ide", "Hide_NonHighlighted.png"},
        {"action_Show", "Show_NonHighlighted.png"},
        {"action_Home", "Home_Check.png"},
        {"actionSigmaMeasurement", "sigma.png"},
        {"actionPRM_Recovery", "PRM_Recovery_icon.png"},
        {"actionZirpa_Calibration", "Probe_Cal_NonHighlighted.png"}};
    for (const auto &p : plain)
        QVERIFY2(shows(act(*window, p.first)->icon(), QLatin1String(p.second)), p.first);
    QVERIFY(shows(act(*window, "actionBasic")->icon(), QStringLiteral("Report_Highlighted.png")));
    // Not in the table: hovering changes nothing.
    act(*window, "actionLanguageSettings")->hover();
    QVERIFY(shows(act(*window, "actionBasic")->icon(), QStringLiteral("Report_Highlighted.png")));
}

void TestMainWindowForm::boldOnlyEntries()
{
    start();
    // An entry without a picture still goes bold when hovered and back to normal when another
    // entry is hovered.
    QAction *abort = act(*window, "actionAbort_Task");
    abort->hover();
    QVERIFY(abort->font().bold());
    QVERIFY(abort->icon().isNull());
    act(*window, "actionData_Logging")->hover();
    QVERIFY(!abort->font().bold());
    QVERIFY(act(*window, "actionData_Logging")->font().bold());
}

void TestMainWindowForm::shortcuts_data()
{
    // key is typed into the active window; administrator runs the row as the built-in
    // administrator; created lists the procedures the factory must have built; connects counts
    // Connect calls on the simulator.
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<int>("warnings"); // "No ZEM instrument is connected."
    QTest::addColumn<QList<P::Procedure>>("created");
    QTest::addColumn<int>("connects");

    const QList<P::Procedure> none;
    // Each shared key starts its visible action once; the hidden twin is silent.
    QTest::newRow("Ctrl+P one-point QVC once") << "Ctrl+P" << false << 1 << none << 0;
    QTest::newRow("Ctrl+V ADM verification once") << "Ctrl+V" << false << 1 << none << 0;
    QTest::newRow("Ctrl+F front/back once") << "Ctrl+F" << false << 1 << none << 0;
    // Connecting needs no tracker, so this row expects no warning and one Connect call.
    QTest::newRow("Ctrl+C connects") << "Ctrl+C" << false << 0 << none << 1;
    // The dock's QVC button and the full QVC entry are expected only with administrator rights.
    QTest::newRow("Ctrl+S dock QVC button") << "Ctrl+S" << true << 1 << none << 0;
    QTest::newRow("Ctrl+Shift+Q full QVC") << "Ctrl+Shift+Q" << true << 1 << none << 0;
    QTest::newRow("Ctrl+Shift+S sigma") << "Ctrl+Shift+S" << false << 1 << none << 0;
    QTest::newRow("Ctrl+R report from the hidden menu") << "Ctrl+R" << false << 1 << none << 0;
    // About the software is built as a procedure without any warning, unlike F1.
    QTest::newRow("F2 about the software")
        << "F2" << false << 0 << QList<P::Procedure>{P::AboutSoftware} << 0;
    QTest::newRow("F1 about the tracker") << "F1" << false << 1 << none << 0;
    QTest::newRow("Ctrl+Shift+G static") << "Ctrl+Shift+G" << false << 1 << none << 0;
}

void TestMainWindowForm::shortcuts()
{
    QFETCH(QString, key);
    QFETCH(bool, administrator);
    QFETCH(int, warnings);
    QFETCH(QList<P::Procedure>, created);
    QFETCH(int, connects);
    // The identity is set before start(), as startAs() does, so the window is built for that user.
    if (administrator)
        services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
    start();
    showAndActivate();
    // The Ctrl+S row presses the dock's QVC button through its key, so the button must be visible.
    QVERIFY(child<QPushButton>(*window, "push_QVC")->isVisible());
    QTest::keySequence(window, QKeySequence(key));
    // A button's key clicks it after a short animation.
    QTRY_COMPARE(services->prompts().messageTexts().count(kNoTracker), warnings);
    // Beyond the expected warnings no other message may appear.
    QCOMPARE(services->prompts().messageTexts().size(), warnings);
    QCOMPARE(factory->created, created);
    // sim() reaches the window's simulator, whose recorded calls count the Connect requests.
    QCOMPARE(calls(sim(*window), "Connect"), connects);
}

void TestMainWindowForm::hiddenEntriesReachTheirSlots_data()
{
    // Each row triggers an action directly, without the menus, so entries hidden from the user can
    // still be checked; call names the expected device call, kind the expected procedure.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("call"); // device call expected, or empty
    QTest::addColumn<int>("kind");     // procedure expected, or -1
    QTest::newRow("Jog") << "action_Jog" << QString() << int(P::Jog);
    QTest::newRow("Target Search") << "action_Target_Search" << QString() << int(P::Jog);
    QTest::newRow("Accessory Search") << "action_AccSearch"
                                      << "AccSearch" << -1;
    QTest::newRow("hidden Virtual Level") << "action_Virtual_Level"
                                          << "VirtualLevel" << -1;
    QTest::newRow("wireless strength") << "actionWireless_Morvel_Strength"
                                       << "openProbeWirelessStrengthDialog" << -1;
    QTest::newRow("Data Logging") << "actionData_Logging" << QString() << int(P::DataLogging);
    QTest::newRow("Encoder") << "actionEncoder_Calib" << QString() << int(P::EncoderCalibration);
    QTest::newRow("PID Calibration") << "actionPID_Calibration" << QString() << int(P::PidCalibration);
    QTest::newRow("Realtime Data") << "actionRtdata" << QString() << int(P::RealtimeData);
    QTest::newRow("Laser Alignment") << "actionLaseralign" << QString() << int(P::LaserAlign);
    QTest::newRow("Dynamic Data") << "actionDynamic_Data" << QString() << int(P::DynamicData);
    QTest::newRow("ATC") << "actionTemperature_Comp" << QString() << int(P::TemperatureCompensation);
    QTest::newRow("Probe Scanning") << "actionProbe_Scanning"
                                    << "AccScan" << -1;
    QTest::newRow("Abort Task") << "actionAbort_Task"
                                << "AbortTask" << -1;
    QTest::newRow("Tuning") << "actionPID_Auto_Tuning" << QString() << int(P::PidTuning);
    QTest::newRow("Trigger") << "action_Trigger"
                             << "TrackerCommandTrigger" << -1;
    QTest::newRow("Offset Calibration") << "action_Offset_Calibration"
                                        << "openAccOffsetDlg" << -1;
    QTest::newRow("Attitude Angles") << "action_Attitude_Angles"
                                     << "displayAttitudes" << -1;
    QTest::newRow("Start Measure") << "action_Start_Measure"
                                   << "AccMeasure" << -1;
    QTest::newRow("Stop Measure") << "actionS_top_Measure"
                                  << "stopMeasure" << -1;
    QTest::newRow("wireless loop-back") << "action_chkWirelessLoopback"
                                        << "GetWirelessLoopBack" << -1;
    QTest::newRow("Sigma") << "actionSigmaMeasurement" << QString() << int(P::SigmaMeasure);
    QTest::newRow("hidden SMR Check") << "actionSMR_Check" << QString() << int(P::SmrCheck);
    QTest::newRow("Report (hidden menu)") << "actionBasic" << QString() << int(P::Report);
    QTest::newRow("hidden one-point twin") << "action_OnePointQVC"
                                           << "Home" << -1;
    QTest::newRow("hidden ADM verification twin") << "actionADM_Verify" << QString() << int(P::AdmVerify);
    QTest::newRow("hidden front/back twin") << "actionOnePointFBCheck" << QString() << int(P::FrontBackCheck);
}

void TestMainWindowForm::hiddenEntriesReachTheirSlots()
{
    QFETCH(QString, action);
    QFETCH(QString, call);
    QFETCH(int, kind);
    // A probe, so that the probe calls are accepted.
    start(true, [](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        info.model = ZEM_MODEL_ZIRPA;
        c.setTracker(info);
    });
    // act() takes a C string, hence the Latin-1 conversion of the object name.
    QAction *entry = act(*window, action.toLatin1().constData());
    QVERIFY(entry);
    // trigger() emits the action's signal directly, which works for hidden or disabled actions
    // too.
    entry->trigger();
    // A row expects either one device call or one created procedure; kind -1 requires that no
    // procedure was built at all.
    if (!call.isEmpty())
        QCOMPARE(calls(sim(*window), call.toStdString()), 1);
    if (kind >= 0)
        QCOMPARE(factory->created, QList<P::Procedure>{P::Procedure(kind)});
    else
        QVERIFY(factory->created.isEmpty());
    // The tracker is connected, so no entry may stop at the not-connected warning.
    QVERIFY(!services->prompts().messageTexts().contains(kNoTracker));
}

namespace {
// Labels for the user column of the reachability tables; startAs() compares against them, and
// kNormal changes nothing.
const QString kAdministrator = QStringLiteral("administrator");
const QString kNormal = QStringLiteral("normal");
const QString kNormalWithTuning = QStringLiteral("normal, tuning chosen");
} // namespace

void TestMainWindowForm::startAs(bool connected, int model, const QString &user)
{
    // Runs the window as the built-in administrator.
    if (user == kAdministrator)
        services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
    // A normal user gets custom PID tuning by storing Rights::CustomPidTuning, as a decimal
    // string, under the Custom Value of the local machine registry store.
    if (user == kNormalWithTuning)
        services->registry().setValue(
            RegistryStore::LocalMachine, QStringLiteral("Software\\Quornell\\Quenvalis-4"),
            QStringLiteral("Custom Value"), QString::number(Rights::CustomPidTuning));
    // The model is copied into the simulated tracker's info before start(); wirelessAccessory is
    // set only for the two MORVEL models, so a ZIRPA counts as a wired accessory.
    start(connected, [model](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        info.model = model;
        // For example, ZEM_MODEL_MORVEL2 sets wirelessAccessory true, while ZEM_MODEL_ZIRPA or
        // ZEM_MODEL_NONE leave it false.
        info.wirelessAccessory = model == ZEM_MODEL_MORVEL || model == ZEM_MODEL_MORVEL2;
        c.setTracker(info);
    });
}

// Each entry is found by opening the menus a user opens, and clicking it
// does what its slot does.
void TestMainWindowForm::entriesReachableThroughMenus_data()
{
    // Each row names an entry, the menus to open from the bar down, the tracker state, model and
    // user, and what clicking must lead to.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("call"); // device call expected, or empty
    QTest::addColumn<int>("kind");     // procedure expected, or -1

    const QStringList operations{"menu_Operations"};
    const QStringList probe{"menu_Operations", "menuProbe"};
    const QStringList view{"menu_View"};
    const QStringList calibration{"menu_Calibration"};
    const int none = ZEM_MODEL_NONE;
    const int zirpa = ZEM_MODEL_ZIRPA;
    const int morvel = ZEM_MODEL_MORVEL;
    // SMR check runs without a tracker and still builds its procedure.
    QTest::newRow("SMR check") << "actionSMR_Check" << calibration << false << none << kNormal << QString()
                               << int(P::SmrCheck);
    QTest::newRow("accessory search")
        << "action_AccSearch" << operations << true << none << kNormal << "AccSearch" << -1;
    QTest::newRow("virtual level") << "action_Virtual_Level" << operations << true << zirpa << kNormal
                                   << "VirtualLevel" << -1;
    QTest::newRow("probe trigger") << "action_Trigger" << probe << true << zirpa << kNormal
                                   << "TrackerCommandTrigger" << -1;
    QTest::newRow("probe offset calibration")
        << "action_Offset_Calibration" << probe << true << zirpa << kNormal << "openAccOffsetDlg" << -1;
    // Global compensation expects neither a device call nor a procedure; the row only proves the
    // entry can be reached and clicked.
    QTest::newRow("probe global compensation")
        << "action_Global_Compensation" << probe << true << zirpa << kNormal << QString() << -1;
    QTest::newRow("probe attitude angles")
        << "action_Attitude_Angles" << probe << true << zirpa << kNormal << "displayAttitudes" << -1;
    QTest::newRow("probe start measure")
        << "action_Start_Measure" << probe << true << zirpa << kNormal << "AccMeasure" << -1;
    QTest::newRow("probe stop measure")
        << "actionS_top_Measure" << probe << true << zirpa << kNormal << "stopMeasure" << -1;
    QTest::newRow("probe scanning") << "actionProbe_Scanning" << probe << true << zirpa << kNormal
                                    << "AccScan" << -1;
    QTest::newRow("wireless signal strength") << "actionWireless_Morvel_Strength" << view << true << morvel
                                              << kNormal << "openProbeWirelessStrengthDialog" << -1;
    QTest::newRow("wireless loop-back")
        << "action_chkWirelessLoopback" << view << true << morvel << kNormal << "GetWirelessLoopBack" << -1;
    // Tuning is reachable for the administrator and, with the registry right, for a normal user.
    QTest::newRow("tuning, administrator") << "actionPID_Auto_Tuning" << calibration << true << none
                                           << kAdministrator << QString() << int(P::PidTuning);
    QTest::newRow("tuning, chosen for normal users") << "actionPID_Auto_Tuning" << calibration << true << none
                                                     << kNormalWithTuning << QString() << int(P::PidTuning);
    QTest::newRow("parameter file directory") << "actionPrm_Directory" << QStringList{"menuSettings"} << false
                                              << none << kNormal << QString() << -1;
    // The demo simulation entries need no tracker; the stop row starts the simulator first.
    QTest::newRow("start demo simulation")
        << "actionStart_Simulation" << view << false << none << kNormal << QString() << -1;
    QTest::newRow("stop demo simulation")
        << "actionStop_Simulation" << view << false << none << kNormal << QString() << -1;
}

void TestMainWindowForm::entriesReachableThroughMenus()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, path);
    QFETCH(bool, connected);
    QFETCH(int, model);
    QFETCH(QString, user);
    QFETCH(QString, call);
    QFETCH(int, kind);
    // The window is built for the row's user, connection and model before anything is shown.
    startAs(connected, model, user);
    // Stop is only worth testing while a simulation runs, so the simulator is started before the
    // menus are opened.
    if (entry == QLatin1String("actionStop_Simulation"))
        window->startSimulator();
    showAndActivate();
    QAction *action = act(*window, entry.toLatin1().constData());
    QVERIFY(action);
    // The spy records the click independently of what the slot does.
    QSignalSpy triggered(action, &QAction::triggered);

    QMenu *menu = openPath(*window, path);
    QVERIFY2(clickable(menu, action), "not reachable through the menus");
    // A real click on the entry's centre, as a user would make it; QTRY waits until the menu has
    // handled it.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_COMPARE(triggered.count(), 1);

    if (!call.isEmpty())
        QCOMPARE(calls(sim(*window), call.toStdString()), 1);
    // With kind -1 no procedure may have been built.
    QCOMPARE(factory->created, kind >= 0 ? QList<P::Procedure>{P::Procedure(kind)} : QList<P::Procedure>{});
    QVERIFY(!services->prompts().messageTexts().contains(kNoTracker));
    if (entry == QLatin1String("actionPrm_Directory"))
        QCOMPARE(services->prompts().shown(ScriptedPrompts::Directory).size(), 1);
    if (entry == QLatin1String("actionStart_Simulation"))
        QVERIFY(window->simulatorRunning);
    if (entry == QLatin1String("actionStop_Simulation"))
        QVERIFY(!window->simulatorRunning);
}

// Entries that need an accessory, no tracker or a right are greyed out
// otherwise.
void TestMainWindowForm::entriesFollowAccessoryConnectionAndRights_data()
{
    // A submenu is tested through its title entry, so its object name is resolved to its
    // menuAction().
    QTest::addColumn<QString>("entry"); // an action, or a submenu's object name
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("enabled");

    const QStringList operations{"menu_Operations"};
    const QStringList view{"menu_View"};
    const QStringList calibration{"menu_Calibration"};
    // The Probe submenu is enabled only with a connected tracker whose model is a probe: no
    // tracker, no accessory and the ORQ model all grey it out.
    QTest::newRow("probe menu, no tracker")
        << "menuProbe" << operations << false << int(ZEM_MODEL_ZIRPA) << kNormal << false;
    QTest::newRow("probe menu, no accessory")
        << "menuProbe" << operations << true << int(ZEM_MODEL_NONE) << kNormal << false;
    QTest::newRow("probe menu, sensor target")
        << "menuProbe" << operations << true << int(ZEM_MODEL_ORQ) << kNormal << false;
    QTest::newRow("probe menu, probe")
        << "menuProbe" << operations << true << int(ZEM_MODEL_FALDER3D) << kNormal << true;
    // Wireless entries need a wireless model; a ZIRPA is wired.
    QTest::newRow("wireless entry, wired probe")
        << "action_chkWirelessLoopback" << view << true << int(ZEM_MODEL_ZIRPA) << kNormal << false;
    QTest::newRow("wireless entry, wireless probe")
        << "actionWireless_Morvel_Strength" << view << true << int(ZEM_MODEL_MORVEL2) << kNormal << true;
    QTest::newRow("tuning, normal user")
        << "actionPID_Auto_Tuning" << calibration << false << int(ZEM_MODEL_NONE) << kNormal << false;
    // The demo entries are greyed out while a tracker is connected.
    QTest::newRow("start demo, tracker connected")
        << "actionStart_Simulation" << view << true << int(ZEM_MODEL_NONE) << kNormal << false;
    QTest::newRow("stop demo, tracker connected")
        << "actionStop_Simulation" << view << true << int(ZEM_MODEL_NONE) << kNormal << false;
    QTest::newRow("start demo, no tracker")
        << "actionStart_Simulation" << view << false << int(ZEM_MODEL_NONE) << kNormal << true;
}

void TestMainWindowForm::entriesFollowAccessoryConnectionAndRights()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, path);
    QFETCH(bool, connected);
    QFETCH(int, model);
    QFETCH(QString, user);
    QFETCH(bool, enabled);
    startAs(connected, model, user);
    if (entry == QLatin1String("actionStop_Simulation"))
        window->startSimulator();
    showAndActivate();
    // A submenu name is looked up first; otherwise the entry is taken as an action.
    QMenu *submenu = window->findChild<QMenu *>(entry);
    QAction *action = submenu ? submenu->menuAction() : act(*window, entry.toLatin1().constData());
    QVERIFY(action);
    QMenu *menu = openPath(*window, path);
    QVERIFY(menu);
    // The entry must be present and visible, so an enabled value of false means greyed out, not
    // hidden.
    QVERIFY(menu->actions().contains(action));
    QVERIFY(action->isVisible());
    // Since presence and visibility are already checked, clickable() differs here only through
    // isEnabled() or an empty rectangle.
    QCOMPARE(clickable(menu, action), enabled);
}

void TestMainWindowForm::hideWithoutTrayMinimises_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("tray") << true;
    QTest::newRow("no tray") << false;
}

void TestMainWindowForm::hideWithoutTrayMinimises()
{
    QFETCH(bool, tray);
    start();
    // The tray check is replaced before the window is shown, so the hide entry sees the row's
    // answer.
    window->trayAvailable = [tray] { return tray; };
    window->show();
    act(*window, "actionH_ide")->trigger();
    // Without a tray a hidden window could not be shown again.
    QCOMPARE(window->isVisible(), !tray);
    QCOMPARE(window->isMinimized(), !tray);
    QCOMPARE(window->windowShown, !tray);
    // The Operations menu then offers action_Show when there is a tray and still offers
    // actionH_ide when there is none.
    QVERIFY(child<QMenu>(*window, "menu_Operations")
                ->actions()
                .contains(act(*window, tray ? "action_Show" : "actionH_ide")));
}

// Creates the QApplication the widgets need and runs every test function and data row.
QTEST_MAIN(TestMainWindowForm)
#include "tst_mainwindow_form.moc"
