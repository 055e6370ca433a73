#include "mainwindowfixture.h"

#include "core/appcaption.h"
#include "core/capturedata.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>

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
    void closeWhileConnectingAsksNothing();
    void confirmedCloseSavesEverything();
    void cancelledCloseKeepsWindow();
    void abortWhileConnectingCloses();
    void failedHomeEndsHoming();
};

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
    // The report may still be on its way; destroying the window must drop it.
    buildWindow([](zemsim::Control &c) { c.setReleaseMode(true); });
    QCOMPARE(window->connectTracker(), 0);
    sim(*window).releaseNextReport();
    closeWindow();
    QTest::qWait(20);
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
    QVERIFY(QTest::qWaitFor(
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

void TestMainWindowConnect::failedHomeEndsHoming()
{
    MainWindow &window = openRig();
    QCOMPARE(window.connectTracker(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(window.connectedReady && !window.homingInProgress, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.currentTask == TaskNone, 10000);

    zemsim::Control control = sim(window);
    control.failTask(TaskHome, ZS_HOME_FAILED, 1);
    QStringList statusTexts;
    connect(window.statusBar(), &QStatusBar::messageChanged, this,
            [&](const QString &text) { statusTexts << text; });
    window.homeDevice();
    QVERIFY(window.homingInProgress);
    QTRY_VERIFY_WITH_TIMEOUT(statusTexts.contains(QStringLiteral("Job failed.")), 10000);
    QVERIFY(!window.homingInProgress);
    QCOMPARE(window.currentTask, int(TaskNone));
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

QTEST_MAIN(TestMainWindowConnect)
#include "tst_mainwindow_connect.moc"
