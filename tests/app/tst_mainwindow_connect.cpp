#include "common/progresswait.h"
#include "mainwindowfixture.h"
#include "windowwaits.h"

#include "core/appcaption.h"
#include "core/capturedata.h"
#include "core/logfile.h"
#include "tests/common/filesizelimit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QWindow>
#include <memory>

using namespace mwtest;

class TestMainWindowConnect : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }
    void formTitleBeforeConnecting();
    void connectReportArrivesOnGuiThread();
    void destroyWhileConnectPending();
    void connectWithStoredAddress_data();
    void connectWithStoredAddress();
    void trayMenuFollowsAccessory_data();
    void trayMenuFollowsAccessory();
    void utilityModeTitleAndOverride();
    void disconnectWritesHeadToSameLog();
    void disconnectNotLoggedIsSaid();
    void closeWhileConnectingAsksNothing();
    void confirmedCloseSavesEverything();
    void cancelledCloseKeepsWindow();
    void abortWhileConnectingCloses();
    void failedHomeEndsHoming_data();
    void failedHomeEndsHoming();
    void refusedRetryReturnsToDisconnected();
    void refusedConnectIsShown_data();
    void refusedConnectIsShown();
    void trackerLogThatCannotBeOpened_data();
    void trackerLogThatCannotBeOpened();
    void failedAnswersAtConnectAreSaid_data();
    void failedAnswersAtConnectAreSaid();
    void refusedHomeAtConnectEndsWait();
    void abortEndsWaitAndHoming_data();
    void abortEndsWaitAndHoming();
    void unreportedHomeIsGivenUp_data();
    void unreportedHomeIsGivenUp();
    void heldReportIsTaken_data();
    void heldReportIsTaken();
    void reportBehindBoxIsTaken_data();
    void reportBehindBoxIsTaken();
    void failedQueriesSayNothing_data();
    void failedQueriesSayNothing();
    void longHomeIsWaitedFor();
    void silentTrackerLeavesWayOut_data();
    void silentTrackerLeavesWayOut();
    void waitStaysAboveWindow();
    void unwritableSettingsWarnOnce_data();
    void unwritableSettingsWarnOnce();
};

namespace {
const QString kLostSettings = QStringLiteral("The settings could not be saved in");
// How long a report may take once the tracker has ended its task (README,
// "What the program doesn't do").
constexpr qint64 kReportGraceMs = 2000;
// How long the tracker may fail every query before it counts as not
// answering (README, "What the program doesn't do").
constexpr qint64 kSilenceMs = 30000;
const QString kTrackerSilent = QStringLiteral(
    "The tracker does not answer whether it still runs the home. The program no longer "
    "waits for it: check the tracker's cable and power, then disconnect it and connect it again.");
const QString kHomeGivenUp =
    QStringLiteral("The tracker ended the home without reporting whether it succeeded. The "
                   "program no longer waits for it: start it again if it is still needed.");

// Counts the restacking of a window (QWidget::raise).
class RaiseCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

void writeFile(const QString &name, const QByteArray &text)
{
    QFile file(name);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

} // namespace

void TestMainWindowConnect::formTitleBeforeConnecting()
{
    MainWindow &window = openRig();
    QCOMPARE(window.windowTitle(), QStringLiteral("Tracker Calibration"));
    QVERIFY(window.device);
    QVERIFY(!window.parent());
    QVERIFY(!window.isPolling());
}

void TestMainWindowConnect::connectReportArrivesOnGuiThread()
{
    MainWindow &window = openRig();
    int reports = 0;
    QThread *receiverThread = nullptr;
    TASK_RESULT *passed = nullptr;
    TASK_RESULT received{};
    connect(&window, &MainWindow::taskReport, this, [&](TASK_RESULT *result) {
        if (++reports > 1)
            return;
        receiverThread = QThread::currentThread();
        passed = result;
        received = *result;
    });

    QCOMPARE(window.connectTracker(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(reports > 0, 10000);
    QCOMPARE(receiverThread, QThread::currentThread());
    QCOMPARE(passed, &window.taskResult);
    QCOMPARE(received.taskCode, int32_t(TaskConnect));
    QVERIFY(received.success);
}

void TestMainWindowConnect::destroyWhileConnectPending()
{
    openServices();
    // The report taken by the tracker's delivery, so handed over to the
    // window before the tracker goes, and not delivered (no loop turns
    // meanwhile): destroying the window must drop it.
    buildWindow([](zemsim::Control &c) { c.setReleaseMode(true); });
    QCOMPARE(window->connectTracker(), 0);
    QVERIFY(sim(*window).releaseNextReport());
    const auto waiting = [&] { return sim(*window).waitingReports(); };
    QVERIFY(progress::waitWhileProgressingNoEvents([&] { return waiting() == 0; }, waiting));
    closeWindow();
    progress::pass(20);
    QVERIFY(!g_deviceConnected);
    QVERIFY(!g_captureData.mainWindow);
}

// The tracker answers at 192.168.0.10.
void TestMainWindowConnect::connectWithStoredAddress_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("failingConnectTasks");
    QTest::addColumn<QStringList>("addresses"); // of each Connect call, "null" for none
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("retryMessage");

    const QStringList valid{QStringLiteral("\"192.168.0.10\"")};
    const QStringList none{QStringLiteral("null")};
    const QStringList retried{QStringLiteral("\"192.168.0.99\""), QStringLiteral("null")};
    QTest::newRow("stored address valid")
        << QVariant(QStringLiteral("192.168.0.10")) << 0 << valid << true << false;
    QTest::newRow("no stored address") << QVariant() << 0 << none << true << false;
    QTest::newRow("nine characters ignored")
        << QVariant(QStringLiteral("10.0.0.12")) << 0 << none << true << false;
    // Ten are tried; the tracker is not there, so the next attempt goes without.
    QTest::newRow("ten characters tried")
        << QVariant(QStringLiteral("10.0.0.123")) << 0
        << QStringList{QStringLiteral("\"10.0.0.123\""), QStringLiteral("null")} << true << true;
    QTest::newRow("wrong address, one retry")
        << QVariant(QStringLiteral("192.168.0.99")) << 0 << retried << true << true;
    QTest::newRow("both attempts fail")
        << QVariant(QStringLiteral("192.168.0.99")) << 2 << retried << false << true;
}

void TestMainWindowConnect::connectWithStoredAddress()
{
    QFETCH(QVariant, stored);
    QFETCH(int, failingConnectTasks);
    QFETCH(QStringList, addresses);
    QFETCH(bool, connected);
    QFETCH(bool, retryMessage);

    openServices();
    if (stored.isValid())
        writeIni(QStringLiteral("Parameters"), QStringLiteral("DEFAULT_TRACKER_IP"), stored);
    buildWindow([&](zemsim::Control &c) {
        if (failingConnectTasks)
            c.failTask(TaskConnect, ZS_INJECTED, failingConnectTasks);
    });
    MainWindow &window = *WindowRig::window;
    QStringList statusTexts;
    connect(window.statusBar(), &QStatusBar::messageChanged, this,
            [&](const QString &text) { statusTexts << text; });

    QCOMPARE(window.connectTracker(), 0);
    QVERIFY(window.isPolling());
    QVERIFY(progress::waitFor(
        [&] { return window.connectedReady || statusTexts.contains(QStringLiteral("Job failed.")); }, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(!window.waitDlg->isVisible(), 10000);

    const zemsim::Control control = sim(window);
    QStringList seen;
    for (const auto &e : entries(control, "Connect"))
        seen << QString::fromStdString(e.args.substr(e.args.find("address=") + 8));
    QCOMPARE(seen, addresses);
    QCOMPARE(statusTexts.contains(QStringLiteral("Last used IP invalid. Please connect again!")),
             retryMessage);
    QCOMPARE(window.connectedReady, connected);

    const QString log = readFile(QStringLiteral("123456.log"));
    QVERIFY(log.startsWith(QStringLiteral("Device connected at : ")));
    const QString caption = QString::fromLatin1(g_appCaption);
    if (connected) {
        QVERIFY(window.dataSampler->isRunning());
        QVERIFY(calls(control, "Home") == 1);
        QVERIFY(inOrder(control, {"Connect", "EnableCameraMode", "Home"}));
        QCOMPARE(window.windowTitle(), caption + QStringLiteral(" (ID 123456)"));
        QCOMPARE(QSettings(QStringLiteral("Quenvalis-4.ini"), QSettings::IniFormat)
                     .value(QStringLiteral("Parameters/DEFAULT_TRACKER_IP"))
                     .toString(),
                 QStringLiteral("192.168.0.10"));
        QCOMPARE(window.configurationDialog()->lineEdit_defaultTrackerIP()->text(),
                 QStringLiteral("192.168.0.10"));
        QCOMPARE(act(window, "action_Connect")->text(), QStringLiteral("Disconnect"));
        QVERIFY(child<QToolBar>(window, "operationBar")->isVisibleTo(&window));
    } else {
        QVERIFY(statusTexts.contains(QStringLiteral("Job failed.")));
        QCOMPARE(window.trayMenu->actions(),
                 (QList<QAction *>{act(window, "action_Connect"), act(window, "action_Configuration"),
                                   act(window, "action_Exit")}));
        QVERIFY(!window.dataSampler->isRunning());
        QCOMPARE(calls(control, "Home"), 0);
        QCOMPARE(control.displayedCodes().size(), size_t(2));
    }
}

void TestMainWindowConnect::failedHomeEndsHoming_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("with its code") << int(ZS_HOME_FAILED);
    // The library's text for code 0 is a success: no error box may show it.
    QTest::newRow("without a code") << 0;
}

void TestMainWindowConnect::failedHomeEndsHoming()
{
    QFETCH(int, code);
    MainWindow &window = openRig();
    QCOMPARE(window.connectTracker(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(window.connectedReady && !window.homingInProgress, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.currentTask == TaskNone, 10000);

    zemsim::Control control = sim(window);
    control.clearJournal();
    services->prompts().clear();
    QStringList statusTexts;
    connect(window.statusBar(), &QStatusBar::messageChanged, this,
            [&](const QString &text) { statusTexts << text; });
    if (code != 0) {
        control.failTask(TaskHome, code, 1);
        window.homeDevice();
        QVERIFY(window.homingInProgress);
    } else {
        // The simulated tracker names every failure; the library's report
        // of a failure without a code comes by the window's own signal.
        control.setReleaseMode(true);
        window.homeDevice();
        QVERIFY(window.homingInProgress);
        TASK_RESULT report{};
        report.taskCode = TaskHome;
        report.success = false;
        report.errorCode = 0;
        emit window.taskReport(&report);
    }
    QTRY_VERIFY_WITH_TIMEOUT(statusTexts.contains(QStringLiteral("Job failed.")), 10000);
    QVERIFY(!window.homingInProgress);
    QCOMPARE(window.currentTask, int(TaskNone));
    if (code != 0) {
        QCOMPARE(control.displayedCodes(), std::vector<int>{code});
    } else {
        QVERIFY(control.displayedCodes().empty());
        QCOMPARE(services->prompts().messageTexts(),
                 QStringList{
                     QStringLiteral("The tracker reported that the task failed without giving a reason.")});
    }
}

void TestMainWindowConnect::trayMenuFollowsAccessory_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("aboutAndExit");
    QTest::newRow("no accessory") << int(ZEM_MODEL_NONE) << true;
    QTest::newRow("ORQ attached") << int(ZEM_MODEL_ORQ) << false;
}

void TestMainWindowConnect::trayMenuFollowsAccessory()
{
    QFETCH(int, model);
    QFETCH(bool, aboutAndExit);
    MainWindow &window = openRig([&](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        info.model = model;
        c.setTracker(info);
    });
    QVERIFY(connectAndSettle(window));

    QList<QAction *> twelve;
    for (const char *name :
         {"action_Connect", "action_Home", "action_Jog", "action_Show", "action_AccSearch",
          "action_Configuration", "action_Diagnosis", "actionVirtual_Level", "actionHome_Manager",
          "action_SwitchCooridinates", "actionSigmaMeasurement", "actionBirdbath"})
        twelve << act(window, name);
    const QList<QAction *> tray = window.trayMenu->actions();
    QCOMPARE(tray.mid(0, 12), twelve);
    QVERIFY(tray.at(12)->isSeparator());
    if (aboutAndExit)
        QCOMPARE(tray.mid(13), (QList<QAction *>{act(window, "action_About"), act(window, "action_Exit")}));
    else
        QCOMPARE(tray.size(), 13);
    QCOMPARE(window.virtualLevelRequired, !aboutAndExit);
    QVERIFY(!window.virtualLevelEnabled);
}

void TestMainWindowConnect::utilityModeTitleAndOverride()
{
    openServices();
    TestServices &services = *WindowRig::services;
    services.registry().createKey(RegistryStore::LocalMachine,
                                  QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
    buildWindow();
    MainWindow &window = *WindowRig::window;
    QVERIFY(window.utilityMode);
    QVERIFY(child<QMenu>(window, "menuKRW")->menuAction()->isVisible());
    QVERIFY(connectAndSettle(window));
    QCOMPARE(window.windowTitle(),
             QString::fromLatin1(g_appCaption) + QStringLiteral(" Utility (ID 123456)"));
    QVERIFY(sim(window).switches().homingOverride);
}

void TestMainWindowConnect::disconnectWritesHeadToSameLog()
{
    MainWindow &window = openRig();
    TestServices &services = *WindowRig::services;
    QVERIFY(connectAndSettle(window));
    QPointer<DataSampler> sampler = window.dataSampler;

    QCOMPARE(window.connectDisconnect(), 0);
    QVERIFY(services.prompts().messageTexts().contains(
        QStringLiteral("You are about to disconnect ZEM Laser Tracker. Do you wish to continue?")));
    QVERIFY(!window.connectedReady);
    QVERIFY(!g_deviceConnected);
    QVERIFY(!window.isPolling());
    QVERIFY(!window.waitDlg->isVisible());
    QCOMPARE(window.windowTitle(),
             QString::fromLatin1(g_appCaption) + QStringLiteral(" (No Device Connected)"));
    QCOMPARE(act(window, "action_Connect")->text(), QStringLiteral("Connect"));
    QVERIFY(window.statusLabel);
    QTRY_VERIFY(!sampler->isRunning());

    const QString log = readFile(QStringLiteral("123456.log"));
    const int connected = log.indexOf(QStringLiteral("Device connected at : "));
    QVERIFY(connected == 0);
    QVERIFY(log.indexOf(QStringLiteral("Device Disconnected at : ")) > connected);
    QVERIFY(log.endsWith(QStringLiteral("\n\n\n")));

    // Reconnecting runs the sampler again on fresh data.
    QVERIFY(connectAndSettle(window));
    QVERIFY(window.dataSampler->isRunning());
    QVERIFY(!window.statusLabel);

    // After a confirmed disconnect, closing asks and saves nothing.
    QCOMPARE(window.connectDisconnect(), 0);
    services.prompts().clear();
    QVERIFY(window.close());
    QVERIFY(services.prompts().messageTexts().isEmpty());
    QVERIFY(!QSettings(QStringLiteral("Quenvalis-4.ini"), QSettings::IniFormat)
                 .contains(QStringLiteral("Parameters/Unit")));
}

// The disconnection that cannot go into the tracker's log is said.
void TestMainWindowConnect::disconnectNotLoggedIsSaid()
{
    MainWindow &window = openRig();
    QVERIFY(connectAndSettle(window));
    sim(window).failNext("getTrackerID", ZS_QUERY_FAILED, 1);
    QCOMPARE(window.connectDisconnect(), 0);
    QVERIFY(!window.connectedReady);
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("The tracker's ID could not be read: the disconnection is not in its log."));
    QVERIFY(!readFile(QStringLiteral("123456.log")).contains(QStringLiteral("Device Disconnected at : ")));
}

void TestMainWindowConnect::closeWhileConnectingAsksNothing()
{
    MainWindow &window = openRig([](zemsim::Control &c) { c.setReleaseMode(true); });
    TestServices &services = *WindowRig::services;
    window.show();
    QCOMPARE(window.connectTracker(), 0);
    QVERIFY(window.close());
    QVERIFY(services.prompts().messageTexts().isEmpty());
    QVERIFY(!QFile::exists(QStringLiteral("Quenvalis-4.ini")));
    QVERIFY(!services.registry().contains(RegistryStore::CurrentUser,
                                          QStringLiteral("Software\\Quornell\\Quenvalis-4"),
                                          QStringLiteral("Path")));
}

void TestMainWindowConnect::confirmedCloseSavesEverything()
{
    MainWindow &window = openRig();
    TestServices &services = *WindowRig::services;
    window.show();
    QVERIFY(connectAndSettle(window));
    window.lastSavePath = QStringLiteral("data/run.csv");
    QPointer<DataSampler> sampler = window.dataSampler;
    QVERIFY(sampler->isRunning());

    QVERIFY(window.close());
    QVERIFY(services.prompts().messageTexts().contains(
        QStringLiteral("You are about to close Quenvalis-4. Is it Ok?")));
    QVERIFY(!window.isPolling());
    // Stopped, waited for and deleted.
    QVERIFY(sampler.isNull());
    QVERIFY(!window.dataSampler);
    QVERIFY(!window.waitDlg);
    QVERIFY(!window.trayMenu);

    QSettings ini(QStringLiteral("Quenvalis-4.ini"), QSettings::IniFormat);
    for (const char *key :
         {"Unit", "Temperature", "SMR", "Language", "Precision", "Device", "Pressure", "SIUnit"})
        QVERIFY2(ini.contains(QStringLiteral("Parameters/") + QLatin1String(key)), key);
    QCOMPARE(ini.value(QStringLiteral("Parameters/Precision")).toInt(), 3);
    QCOMPARE(services.registry()
                 .value(RegistryStore::CurrentUser, QStringLiteral("Software\\Quornell\\Quenvalis-4"),
                        QStringLiteral("Path"))
                 .toString(),
             QDir::current().absoluteFilePath(QStringLiteral("data/run.csv")));
}

void TestMainWindowConnect::cancelledCloseKeepsWindow()
{
    MainWindow &window = openRig();
    TestServices &services = *WindowRig::services;
    window.show();
    QVERIFY(connectAndSettle(window));
    services.prompts().queueButton(QMessageBox::Cancel);
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QVERIFY(window.isPolling());
    QVERIFY(window.dataSampler->isRunning());
    QVERIFY(!QSettings(QStringLiteral("Quenvalis-4.ini"), QSettings::IniFormat)
                 .contains(QStringLiteral("Parameters/Unit")));
}

void TestMainWindowConnect::abortWhileConnectingCloses()
{
    MainWindow &window = openRig([](zemsim::Control &c) { c.setReleaseMode(true); });
    TestServices &services = *WindowRig::services;
    window.show();
    QCOMPARE(window.connectTracker(), 0);
    QVERIFY(window.waitDlg->isVisible());
    emit window.waitDlg->taskAbort();
    QVERIFY(!window.isVisible());
    QVERIFY(services.prompts().messageTexts().isEmpty());
}

// The stored address fails and the retry without one is refused at once: the
// window is as after a disconnect, and nothing of the attempt stays in the log.
void TestMainWindowConnect::refusedRetryReturnsToDisconnected()
{
    openServices();
    writeIni(QStringLiteral("Parameters"), QStringLiteral("DEFAULT_TRACKER_IP"),
             QStringLiteral("192.168.0.99"));
    writeFile(QStringLiteral("123456.log"), "earlier session\n");
    buildWindow([](zemsim::Control &c) { c.setReleaseMode(true); });
    MainWindow &window = *WindowRig::window;

    QCOMPARE(window.connectTracker(), 0);
    zemsim::Control control = sim(window);
    control.failNext("Connect", ZS_BUSY, 1);
    QTRY_COMPARE(control.waitingReports(), 1);
    QVERIFY(control.releaseNextReport());
    QTRY_VERIFY(window.statusLabel);

    QVERIFY(!window.waitDlg->isVisible());
    QCOMPARE(window.windowTitle(),
             QString::fromLatin1(g_appCaption) + QStringLiteral(" (No Device Connected)"));
    QCOMPARE(window.statusLabel->text(), QStringLiteral("No Device Connected"));
    QCOMPARE(window.trayMenu->actions(),
             (QList<QAction *>{act(window, "action_Connect"), act(window, "action_Configuration"),
                               act(window, "action_Exit")}));
    QVERIFY(window.trayMenu->isEnabled());
    QCOMPARE(readFile(QStringLiteral("123456.log")), QStringLiteral("earlier session\n"));
    QVERIFY(!g_deviceConnected);
    QVERIFY(!window.connectedReady);
    QVERIFY(!window.isPolling());
    QCOMPARE(window.currentTask, int(TaskNone));
    QCOMPARE(act(window, "action_Connect")->text(), QStringLiteral("Connect"));
    QCOMPARE(warnings(*WindowRig::services),
             QStringList{QStringLiteral(
                 "The tracker could not be connected.\nThe tracker is busy with another task.")});

    // The next Connect starts afresh.
    control.setReleaseMode(false);
    QVERIFY(connectAndSettle(window));
    QCOMPARE(window.windowTitle(), QString::fromLatin1(g_appCaption) + QStringLiteral(" (ID 123456)"));
}

// A Connect the library refuses says why, with the library's text (naming the
// file for a bad scenario or parameter file), and changes nothing else.
void TestMainWindowConnect::refusedConnectIsShown_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("malformed scenario")
        << "scenario" << int(ZS_SCENARIO)
        << QStringList{"The simulation scenario is invalid.", "broken.json", "unknown key"};
    QTest::newRow("bad parameter file")
        << "parameter file" << int(ZS_FILE)
        << QStringList{"The parameter file could not be read or written.", "123456.prm"};
    QTest::newRow("connect task refused")
        << "refused" << int(ZS_BUSY) << QStringList{"The tracker is busy with another task."};
}

void TestMainWindowConnect::refusedConnectIsShown()
{
    QFETCH(QString, cause);
    QFETCH(int, code);
    QFETCH(QStringList, said);
    openServices();
    TestServices &services = *WindowRig::services;
    struct ScenarioVariable {
        ~ScenarioVariable() { qunsetenv("ZEMSIM_SCENARIO"); }
    } restore;
    if (cause == QLatin1String("scenario")) {
        writeFile(services.filePath(QStringLiteral("broken.json")), R"({"erors": {}})");
        qputenv("ZEMSIM_SCENARIO", services.filePath(QStringLiteral("broken.json")).toLocal8Bit());
    }
    if (cause == QLatin1String("parameter file"))
        writeFile(QStringLiteral("123456.prm"), "[Birdbath\n");
    buildWindow([&](zemsim::Control &c) {
        if (cause == QLatin1String("refused"))
            c.refuseStart(TaskConnect, ZS_BUSY, 1);
    });
    MainWindow &window = *WindowRig::window;

    QCOMPARE(window.connectTracker(), code);
    const QStringList shown = warnings(services);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("The tracker could not be connected.\n")),
             qPrintable(shown[0]));
    for (const QString &piece : said)
        QVERIFY2(shown[0].contains(piece), qPrintable(shown[0]));
    QCOMPARE(services.prompts().shown(ScriptedPrompts::Message).at(0).title,
             QString::fromLatin1(g_appCaption));
    QVERIFY(!g_deviceConnected);
    QVERIFY(!window.waitDlg->isVisible());
    QVERIFY(!window.isPolling());
    QCOMPARE(window.windowTitle(), QStringLiteral("Tracker Calibration"));
}

// Never "0.log", and never silently without a log.
void TestMainWindowConnect::trackerLogThatCannotBeOpened_data()
{
    QTest::addColumn<bool>("idUnreadable");
    QTest::addColumn<QString>("said");
    QTest::newRow("tracker ID unreadable")
        << true << "The tracker's ID could not be read, so its log could not be opened.";
    QTest::newRow("folder in place of the log") << false << "123456.log";
}

void TestMainWindowConnect::trackerLogThatCannotBeOpened()
{
    QFETCH(bool, idUnreadable);
    QFETCH(QString, said);
    openServices();
    if (!idUnreadable)
        QVERIFY(QDir().mkdir(QStringLiteral("123456.log")));
    buildWindow([&](zemsim::Control &c) {
        if (idUnreadable)
            c.failNext("getTrackerID", ZS_QUERY_FAILED, 1);
    });
    MainWindow &window = *WindowRig::window;
    QVERIFY(connectAndSettle(window));
    const QStringList shown = warnings(*WindowRig::services);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(said), qPrintable(shown[0]));
    QVERIFY(!QFile::exists(QStringLiteral("0.log")));
    QVERIFY(!g_logFile.isOpen());
}

// The connection stands when a query after it fails, but the user is told,
// and a failed address read keeps the address that worked.
void TestMainWindowConnect::failedAnswersAtConnectAreSaid_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("said");
    QTest::newRow("camera mode") << "EnableCameraMode"
                                 << "The camera mode could not be switched off.";
    QTest::newRow("model") << "getModel"
                           << "The tracker's model could not be read";
    QTest::newRow("address") << "getTrackerIP"
                             << "The tracker's IP address could not be read";
}

void TestMainWindowConnect::failedAnswersAtConnectAreSaid()
{
    QFETCH(QString, call);
    QFETCH(QString, said);
    openServices();
    writeIni(QStringLiteral("Parameters"), QStringLiteral("DEFAULT_TRACKER_IP"),
             QStringLiteral("192.168.0.10"));
    buildWindow([&](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        info.model = ZEM_MODEL_ZIRPA;
        c.setTracker(info);
        c.failNext(call.toStdString(), ZS_QUERY_FAILED, 1);
    });
    MainWindow &window = *WindowRig::window;
    QVERIFY(connectAndSettle(window));
    QVERIFY(window.connectedReady);
    const QStringList shown = warnings(*WindowRig::services);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(said), qPrintable(shown[0]));
    QCOMPARE(QSettings(QStringLiteral("Quenvalis-4.ini"), QSettings::IniFormat)
                 .value(QStringLiteral("Parameters/DEFAULT_TRACKER_IP"))
                 .toString(),
             QStringLiteral("192.168.0.10"));
}

// The home that follows a connection is refused: its error is shown and no
// wait dialog is left up with nothing running.
void TestMainWindowConnect::refusedHomeAtConnectEndsWait()
{
    MainWindow &window = openRig([](zemsim::Control &c) { c.refuseStart(TaskHome, ZS_POWER_OFF, 1); });
    QCOMPARE(window.connectTracker(), 0);
    QVERIFY(progress::waitFor([&] { return window.connectedReady; }, 10000));
    QVERIFY(!window.waitDlg->isVisible());
    QVERIFY(!window.homingInProgress);
    QCOMPARE(sim(window).displayedCodes(), std::vector<int>{ZS_POWER_OFF});
}

// Under the default policy an aborted task sends no report: the abort itself
// ends the wait, the homing state and the procedures waiting for the home.
void TestMainWindowConnect::abortEndsWaitAndHoming_data()
{
    QTest::addColumn<bool>("fromWaitDialog");
    QTest::addColumn<bool>("abortReports");
    QTest::newRow("wait dialog") << true << false;
    QTest::newRow("Abort Task") << false << false;
    // The aborted home's failure report was answered by the abort.
    QTest::newRow("wait dialog, the abort reports") << true << true;
    QTest::newRow("Abort Task, the abort reports") << false << true;
}

void TestMainWindowConnect::abortEndsWaitAndHoming()
{
    QFETCH(bool, fromWaitDialog);
    QFETCH(bool, abortReports);
    MainWindow &window = openRig();
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    control.setTaskDuration(TaskHome, 1000.0);
    if (abortReports)
        control.setAbortPolicy(zemsim::AbortPolicy::FailureReport);
    int abortedReports = 0;
    connect(&window, &MainWindow::taskReport, this, [&](TASK_RESULT *r) {
        if (r->taskCode == TaskHome && r->errorCode == ZS_ABORTED)
            ++abortedReports;
    });
    window.homeDevice();
    QVERIFY(window.waitDlg->isVisible());
    QVERIFY(window.homingInProgress);
    window.birdbathPending = true;

    if (fromWaitDialog)
        emit window.waitDlg->taskAbort();
    else
        act(window, "actionAbort_Task")->trigger();
    QCOMPARE(calls(control, "AbortTask"), 1);
    QVERIFY(!window.waitDlg->isVisible());
    QVERIFY(!window.homingInProgress);
    QCOMPARE(window.currentTask, int(TaskNone));
    QVERIFY(!window.birdbathPending);
    QVERIFY(WindowRig::services->prompts().messageTexts().isEmpty());
    // The birdbath waiting for the home is named.
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("The home was aborted: the procedure waiting for it was not started."));
    if (!abortReports)
        return;
    QTRY_COMPARE_WITH_TIMEOUT(abortedReports, 1, 10000);
    QVERIFY(WindowRig::services->prompts().messageTexts().isEmpty());
    QVERIFY(control.displayedCodes().empty());
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("The home was aborted: the procedure waiting for it was not started."));
    // The tray menu is not cut to what follows a failed task.
    QVERIFY(window.trayMenu->actions().size() > 3);
}

void TestMainWindowConnect::unreportedHomeIsGivenUp_data()
{
    QTest::addColumn<bool>("atConnect");
    // The home the connection starts never reports: the wait stays up.
    QTest::newRow("the home at connect") << true;
    // A birdbath waits for the home, which never reports.
    QTest::newRow("a home a procedure waits for") << false;
}

void TestMainWindowConnect::unreportedHomeIsGivenUp()
{
    QFETCH(bool, atConnect);
    // A home runs until the test moves the tracker's time on, so the wait is
    // seen while it runs however slowly the test is scheduled.
    const double homeSeconds = 600.0;
    MainWindow &window = openRig([atConnect, homeSeconds](zemsim::Control &c) {
        if (atConnect) {
            c.setTaskDuration(TaskHome, homeSeconds);
            c.neverReport(TaskHome, 1);
        }
    });
    // The window asks the tracker every few hundredths of a second.
    services->clock().setScale(500);
    zemsim::Control control = sim(window);
    if (atConnect) {
        QCOMPARE(window.connectTracker(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(window.connectedReady, 10000);
    } else {
        QVERIFY(connectAndSettle(window));
        control.setTaskDuration(TaskHome, homeSeconds);
        control.neverReport(TaskHome, 1);
        window.birdbathPending = true;
        window.homeDevice();
    }
    QCOMPARE(calls(control, "Home"), atConnect ? 1 : 2);
    QVERIFY(window.homingInProgress);
    QVERIFY(window.waitDlg->isVisible());
    // The home ends without a report; the window sees it ended, and the
    // program's clock moves on by the time a report may take.
    control.advance(homeSeconds);
    const uint64_t ended = journalMark(control);
    QTRY_VERIFY_WITH_TIMEOUT(callsSince(control, "getCurrentTask", ended) >= 1, 10000);
    services->clock().advanceMs(kReportGraceMs);

    QTRY_VERIFY_WITH_TIMEOUT(!warnings(*services).isEmpty(), 10000);
    QCOMPARE(warnings(*services), QStringList{kHomeGivenUp});
    QVERIFY(!window.homingInProgress);
    QCOMPARE(window.currentTask, int(TaskNone));
    QVERIFY(!window.waitDlg->isVisible());
    // The procedure that waited is not opened on a home that never ended.
    QVERIFY(!window.birdbathPending);
    QCOMPARE(calls(control, "AbortTask"), 0);

    // Said once; the user homes again and the window follows.
    control.setTaskDuration(TaskHome, 0.0);
    window.homeDevice();
    QTRY_VERIFY_WITH_TIMEOUT(!window.homingInProgress && !window.waitDlg->isVisible(), 10000);
    services->clock().advanceMs(kReportGraceMs);
    progress::pass(100);
    QCOMPARE(warnings(*services), QStringList{kHomeGivenUp});
}

// The library hands a report over only after the tracker has ended its
// task. Held for less than the time a report may take, it is taken; held for
// that time, the home is given up, and the report coming late is only handled.
void TestMainWindowConnect::heldReportIsTaken_data()
{
    QTest::addColumn<qint64>("heldMs");
    QTest::addColumn<bool>("givenUp");
    QTest::newRow("a millisecond short of the grace") << kReportGraceMs - 1 << false;
    QTest::newRow("the grace") << kReportGraceMs << true;
}

void TestMainWindowConnect::heldReportIsTaken()
{
    QFETCH(qint64, heldMs);
    QFETCH(bool, givenUp);
    MainWindow &window = openRig();
    services->clock().setScale(500);
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    int homeReports = 0;
    connect(&window, &MainWindow::taskReport, this, [&](TASK_RESULT *r) {
        if (r->taskCode == TaskHome)
            ++homeReports;
    });
    control.setReleaseMode(true);
    control.setTaskDuration(TaskHome, 600.0);
    window.homeDevice();
    control.advance(600.0);
    QCOMPARE(control.currentTask(), 0);
    QCOMPARE(control.waitingReports(), 1);

    // The window sees the home ended; the report is held while the clock
    // moves on, and the window looks twice more.
    const uint64_t ended = journalMark(control);
    QTRY_VERIFY_WITH_TIMEOUT(callsSince(control, "getCurrentTask", ended) >= 1, 10000);
    services->clock().advanceMs(heldMs);
    const uint64_t held = journalMark(control);
    QTRY_VERIFY_WITH_TIMEOUT(
        callsSince(control, "getCurrentTask", held) >= 2 || !warnings(*services).isEmpty(), 10000);
    QCOMPARE(warnings(*services), givenUp ? QStringList{kHomeGivenUp} : QStringList());
    QCOMPARE(waitsForHome(window), !givenUp);
    QCOMPARE(waitOver(window), givenUp);
    QCOMPARE(homeReports, 0);

    QVERIFY(control.releaseNextReport());
    QTRY_COMPARE_WITH_TIMEOUT(homeReports, 1, 10000);
    QVERIFY(waitOver(window));
    QCOMPARE(warnings(*services), givenUp ? QStringList{kHomeGivenUp} : QStringList());
}

// A report that came while a receiver shows a box waits in the window's
// queue: it is taken when the box closes, however long the box stayed open.
void TestMainWindowConnect::reportBehindBoxIsTaken_data()
{
    QTest::addColumn<bool>("atConnect");
    // The connect's own warning, shown once it has started the home.
    QTest::newRow("the connect's warning") << true;
    // A procedure's warning on one report while the window homes again.
    QTest::newRow("a procedure's warning") << false;
}

void TestMainWindowConnect::reportBehindBoxIsTaken()
{
    QFETCH(bool, atConnect);
    const double homeSeconds = 600.0;
    const QString cameraNotOff = QStringLiteral("The camera mode could not be switched off.");
    MainWindow &window = openRig([atConnect, homeSeconds](zemsim::Control &c) {
        if (atConnect) {
            c.setTaskDuration(TaskHome, homeSeconds);
            c.failNext("EnableCameraMode", ZS_INJECTED, 1);
        }
    });
    services->clock().setScale(500);
    zemsim::Control control = sim(window);
    // While the box is open the home ends and reports, and the window looks
    // at it before and after the program's clock has moved on ten times the
    // time a report may take.
    int boxes = 0;
    const auto boxOpen = [&] {
        ++boxes;
        control.advance(homeSeconds);
        QCOMPARE(control.currentTask(), 0);
        QCOMPARE(control.waitingReports(), 0);
        const uint64_t ended = journalMark(control);
        QTRY_VERIFY_WITH_TIMEOUT(callsSince(control, "getCurrentTask", ended) >= 1, 10000);
        services->clock().advanceMs(10 * kReportGraceMs);
        const uint64_t later = journalMark(control);
        QTRY_VERIFY_WITH_TIMEOUT(callsSince(control, "getCurrentTask", later) >= 2 ||
                                     warnings(*services).size() > (atConnect ? 1 : 0),
                                 10000);
        QVERIFY(window.homingInProgress);
    };
    if (atConnect) {
        services->prompts().setOnShown([&](const ScriptedPrompts::Shown &shown) {
            if (shown.text == cameraNotOff && boxes == 0)
                boxOpen();
        });
        QCOMPARE(window.connectTracker(), 0);
    } else {
        QVERIFY(connectAndSettle(window));
        control.setTaskDuration(TaskHome, homeSeconds);
        // The first home's report opens the box; the window homes again as
        // it does when the beam is lost while a procedure runs.
        connect(&window, &MainWindow::taskReport, this, [&](TASK_RESULT *r) {
            if (r->taskCode != TaskHome || boxes > 0)
                return;
            window.homeDevice();
            boxOpen();
        });
        window.homeDevice();
        control.advance(homeSeconds);
    }
    QTRY_COMPARE_WITH_TIMEOUT(boxes, 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(waitOver(window), 10000);
    // The connect's home; or the connect's, then the two the test started.
    QCOMPARE(calls(control, "Home"), atConnect ? 1 : 3);
    QCOMPARE(warnings(*services), atConnect ? QStringList{cameraNotOff} : QStringList());
}

// A query of the running task that fails tells nothing: neither that the
// home still runs nor that it ended. Only answers count toward giving up.
void TestMainWindowConnect::failedQueriesSayNothing_data()
{
    QTest::addColumn<bool>("endsSilently");
    QTest::newRow("the home runs on and reports") << false;
    QTest::newRow("the home ends without a report") << true;
}

void TestMainWindowConnect::failedQueriesSayNothing()
{
    QFETCH(bool, endsSilently);
    MainWindow &window = openRig();
    services->clock().setScale(500);
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    control.setTaskDuration(TaskHome, 600.0);
    if (endsSilently)
        control.neverReport(TaskHome, 1);
    window.homeDevice();
    if (endsSilently)
        control.advance(600.0);

    // Every question the window asks fails, while the program's clock moves
    // on ten times the time a report may take.
    const uint64_t mark = journalMark(control);
    control.failNext("getCurrentTask", ZS_INJECTED, -1);
    QTRY_VERIFY_WITH_TIMEOUT(callsSince(control, "getCurrentTask", mark, int(ZS_INJECTED)) >= 1, 10000);
    services->clock().advanceMs(10 * kReportGraceMs);
    const uint64_t later = journalMark(control);
    QTRY_VERIFY_WITH_TIMEOUT(callsSince(control, "getCurrentTask", later, int(ZS_INJECTED)) >= 2 ||
                                 !warnings(*services).isEmpty(),
                             10000);
    QVERIFY(warnings(*services).isEmpty());
    QVERIFY(waitsForHome(window));

    // The tracker answers again: the time a report may take runs from its
    // first answer.
    control.clearFaults();
    const uint64_t answered = journalMark(control);
    QTRY_VERIFY_WITH_TIMEOUT(
        callsSince(control, "getCurrentTask", answered) >= 2 || !warnings(*services).isEmpty(), 10000);
    QVERIFY(warnings(*services).isEmpty());
    QVERIFY(waitsForHome(window));
    if (endsSilently) {
        services->clock().advanceMs(kReportGraceMs);
        QTRY_VERIFY_WITH_TIMEOUT(!warnings(*services).isEmpty(), 10000);
        QCOMPARE(warnings(*services), QStringList{kHomeGivenUp});
    } else {
        control.advance(600.0);
        QTRY_VERIFY_WITH_TIMEOUT(waitOver(window), 10000);
        QVERIFY(warnings(*services).isEmpty());
    }
    QVERIFY(waitOver(window));
}

// A home that takes many times the interval at which the tracker is asked
// about it, and many minutes of the program's steady clock, is waited for
// as long as the tracker runs it.
void TestMainWindowConnect::longHomeIsWaitedFor()
{
    MainWindow &window = openRig();
    services->clock().setScale(500);
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    control.setTaskDuration(TaskHome, 600.0);
    window.homeDevice();
    QTRY_VERIFY_WITH_TIMEOUT(calls(control, "getCurrentTask") >= 5, 10000);
    QVERIFY(window.homingInProgress);
    QVERIFY(window.waitDlg->isVisible());
    // The program's steady clock moves a minute on between looks, five times.
    for (int minute = 0; minute < 5; ++minute) {
        services->clock().advanceMs(60000);
        const uint64_t mark = journalMark(control);
        QTRY_VERIFY_WITH_TIMEOUT(
            callsSince(control, "getCurrentTask", mark) >= 2 || !warnings(*services).isEmpty(), 10000);
        QVERIFY(warnings(*services).isEmpty());
        QVERIFY(waitsForHome(window));
    }
    control.advance(600.0);
    QTRY_VERIFY_WITH_TIMEOUT(!window.homingInProgress && !window.waitDlg->isVisible(), 10000);
    QVERIFY(warnings(*services).isEmpty());
}

// A tracker that stops answering never keeps the user in the wait: the
// wait's abort, refused, still closes it with the refusal; left alone, the
// wait is given up once the tracker has failed every query for the bound.
// Either way the user disconnects and connects again.
void TestMainWindowConnect::silentTrackerLeavesWayOut_data()
{
    QTest::addColumn<bool>("userAborts");
    QTest::addColumn<qint64>("silentMs");
    QTest::newRow("the wait's abort") << true << qint64(0);
    QTest::newRow("a millisecond short of the bound, then the abort") << true << kSilenceMs - 1;
    QTest::newRow("the bound") << false << kSilenceMs;
}

void TestMainWindowConnect::silentTrackerLeavesWayOut()
{
    QFETCH(bool, userAborts);
    QFETCH(qint64, silentMs);
    MainWindow &window = openRig();
    services->clock().setScale(500);
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    control.setTaskDuration(TaskHome, 600.0);
    window.birdbathPending = true;
    window.homeDevice();
    QVERIFY(waitsForHome(window));

    const uint64_t mark = journalMark(control);
    control.failNext("getCurrentTask", ZS_INJECTED, -1);
    control.failNext("AbortTask", ZS_INJECTED, -1);
    QTRY_VERIFY_WITH_TIMEOUT(callsSince(control, "getCurrentTask", mark, int(ZS_INJECTED)) >= 1, 10000);
    services->clock().advanceMs(silentMs);
    const uint64_t later = journalMark(control);
    QTRY_VERIFY_WITH_TIMEOUT(callsSince(control, "getCurrentTask", later, int(ZS_INJECTED)) >= 3 ||
                                 !warnings(*services).isEmpty(),
                             10000);
    if (userAborts) {
        QVERIFY(warnings(*services).isEmpty());
        QVERIFY(waitsForHome(window));
        emit window.waitDlg->taskAbort();
        QCOMPARE(callsSince(control, "AbortTask", mark, int(ZS_INJECTED)), 1);
        QCOMPARE(callsSince(control, "DisplayZEMErrorMessage", mark), 1);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("The tracker did not take the abort and may still run the task: the program "
                                "no longer waits for it."));
    } else {
        QCOMPARE(warnings(*services), QStringList{kTrackerSilent});
    }
    QVERIFY(waitOver(window));
    QVERIFY(!window.birdbathPending);
    QVERIFY(window.trayMenu->isEnabled());
    // Said once: the failures go on, and the window no longer asks.
    const uint64_t over = journalMark(control);
    services->clock().advanceMs(kSilenceMs);
    progress::pass(100);
    QCOMPARE(callsSince(control, "getCurrentTask", over), 0);
    QCOMPARE(warnings(*services), userAborts ? QStringList() : QStringList{kTrackerSilent});

    // The way out: disconnect and connect again.
    control.clearFaults();
    control.setTaskDuration(TaskHome, 0.0);
    QCOMPARE(window.connectDisconnect(), 0);
    QVERIFY(!window.connectedReady);
    QVERIFY(connectAndSettle(window));
}

// The wait dialog is a window of its own, transient for the main window and
// raised again when the main window comes up after it.
void TestMainWindowConnect::waitStaysAboveWindow()
{
    MainWindow &window = openRig([](zemsim::Control &c) { c.setReleaseMode(true); });
    QCOMPARE(window.connectTracker(), 0);
    QVERIFY(window.waitDlg->isVisible());
    QVERIFY(window.waitDlg->isWindow());
    QVERIFY(window.waitDlg->windowHandle());
    QVERIFY(window.windowHandle());
    QCOMPARE(window.waitDlg->windowHandle()->transientParent(), window.windowHandle());
    QVERIFY(window.waitDlg->windowFlags() & Qt::Dialog);

    RaiseCounter raises;
    window.waitDlg->installEventFilter(&raises);
    window.show();
    QTRY_VERIFY(raises.count > 0);
}

// A settings file that cannot be written is said once, not at every write.
void TestMainWindowConnect::unwritableSettingsWarnOnce_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("folder in place of the file") << false;
    QTest::newRow("disk full") << true;
}

void TestMainWindowConnect::unwritableSettingsWarnOnce()
{
    QFETCH(bool, fullDisk);
    openServices();
    if (fullDisk)
        writeIni(QStringLiteral("Earlier"), QStringLiteral("Notes"), QString(8192, QLatin1Char('n')));
    else
        QVERIFY(QDir().mkdir(QStringLiteral("Quenvalis-4.ini")));
    buildWindow();
    MainWindow &window = *WindowRig::window;
    std::unique_ptr<FileSizeLimit> limit;
    if (fullDisk) {
        limit = std::make_unique<FileSizeLimit>(4096);
        QVERIFY(limit->active());
    }
    // The tracker's address is written at connect, the settings at close.
    QVERIFY(connectAndSettle(window));
    QVERIFY(window.close());
    limit.reset();

    const QStringList shown = warnings(*WindowRig::services);
    QCOMPARE(shown.filter(kLostSettings).size(), 1);
    QVERIFY2(shown.filter(kLostSettings)
                 .at(0)
                 .contains(QDir::current().absoluteFilePath(QStringLiteral("Quenvalis-4.ini"))),
             qPrintable(shown.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestMainWindowConnect)
#include "tst_mainwindow_connect.moc"
