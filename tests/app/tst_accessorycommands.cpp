/*
 * Tests the main window's accessory and library-window commands against the simulated tracker:
 * accessory search, the probe's single measurement, the probe calibration's gating, the library's
 * own windows, the warning each command gives without a tracker, the coordinate switch and the
 * demo simulator. Each test starts the window through the rig, with or without a tracker and a
 * tracker setup, then calls a slot or triggers an action. It then checks the simulator's call
 * journal and displayed codes, the prompts shown and the window's state. init opens the services
 * before each test and cleanup closes everything after it, so no test sees another's window.
 */
#include "common/progresswait.h"
#include "core/coordinatedisplay.h"
#include "fakeprocedures.h"
#include "mainwindowfixture.h"

#include <QToolBar>

using namespace mwtest;

namespace {
const QString kNoTracker = QStringLiteral("No ZEM instrument is connected.");
const QString kNoProbe = QStringLiteral("Probing accessory is not connected.");
const QString kLevelFirst =
    QStringLiteral("You need to perform 'Virtual Level' before using the probing accessory!");

// Copies the simulator's tracker info, sets the accessory model and third-generation flag, and
// writes it back with a fixed probe tip. The tip's coordinates are exact binary fractions, so
// probeMeasureStoresTip can compare the stored doubles exactly.
std::function<void(zemsim::Control &)> withAccessory(int model, bool zirpa3 = false)
{
    return [model, zirpa3](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        info.model = model;
        info.zirpa3 = zirpa3;
        info.tip = {1.5, -2.25, 301.125};
        c.setTracker(info);
    };
}

// Reads currentTask under taskMutex, the lock the test also takes for the window's other shared
// fields.
int currentTask(MainWindow &window)
{
    std::lock_guard<std::mutex> lock(window.taskMutex);
    return window.currentTask;
}
} // namespace

class TestAccessoryCommands : public QObject, protected FakeProceduresRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void accessorySearch();
    void refusedAccessorySearch();
    void probeMeasureStoresTip();
    void refusedProbeMeasureKeepsTip();
    void probeCalibration_data();
    void probeCalibration();
    void libraryWindows();
    void withoutTrackerOnlyWarns_data();
    void withoutTrackerOnlyWarns();
    void switchCoordinates();
    void demoSimulator();

private:
};

void TestAccessoryCommands::init()
{
    openServices();
}

void TestAccessoryCommands::cleanup()
{
    closeAll();
}

// A started search issues one AccSearch, records 0, and holds the user: the task is set, the wait
// box is shown and the tray menu is disabled until the task report comes.
void TestAccessoryCommands::accessorySearch()
{
    start(true, withAccessory(ZEM_MODEL_ORQ));
    window->accSearch();
    QCOMPARE(calls(sim(*window), "AccSearch"), 1);
    QCOMPARE(window->lastRequestResult, 0);
    QCOMPARE(currentTask(*window), int(TaskAccessorySearch));
    QVERIFY(window->waitDlg->isVisible());
    QVERIFY(!window->trayMenu->isEnabled());

    // The task report ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!window->waitDlg->isVisible(), 10000);
    // Once the wait ends, the task is cleared, the tray menu is enabled again and no prompt
    // appeared.
    QCOMPARE(currentTask(*window), 0);
    QVERIFY(window->trayMenu->isEnabled());
    QVERIFY(services->prompts().shown().isEmpty());
}

void TestAccessoryCommands::refusedAccessorySearch()
{
    // failNext makes only the next AccSearch return ZS_BUSY: the code is stored and displayed, and
    // no task or wait box starts.
    start(true, withAccessory(ZEM_MODEL_ORQ));
    sim(*window).failNext("AccSearch", ZS_BUSY);
    window->accSearch();
    QCOMPARE(window->lastRequestResult, int(ZS_BUSY));
    QCOMPARE(sim(*window).displayedCodes(), std::vector<int>{ZS_BUSY});
    QVERIFY(!window->waitDlg->isVisible());
    QCOMPARE(currentTask(*window), 0);
    // Enabled again by the next report or abort.
    QVERIFY(!window->trayMenu->isEnabled());
}

void TestAccessoryCommands::probeMeasureStoresTip()
{
    start(true, withAccessory(ZEM_MODEL_ZIRPA));
    {
        std::lock_guard<std::mutex> lock(window->probeMutex);
        // Set beforehand so the test can see the start of a measurement clear it.
        window->probeTipValid = true;
    }
    window->startZirpaSingle();
    // The measurement goes out with the arguments "750, false".
    QCOMPARE(entries(sim(*window), "AccMeasure").front().args, std::string("750, false"));
    {
        std::lock_guard<std::mutex> lock(window->probeMutex);
        QVERIFY(!window->probeTipValid);
    }
    QVERIFY(!window->waitDlg->isVisible());
    QCOMPARE(currentTask(*window), 0);

    // The lambda runs on every poll, taking the lock each time, until the tip is valid again.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            std::lock_guard<std::mutex> lock(window->probeMutex);
            return window->probeTipValid;
        }(),
        10000);
    // Held to the end, so the tip and the journal checks see one consistent state.
    std::lock_guard<std::mutex> lock(window->probeMutex);
    QCOMPARE(window->probeTip.x, 1.5);
    QCOMPARE(window->probeTip.y, -2.25);
    QCOMPARE(window->probeTip.z, 301.125);
    QVERIFY(inOrder(sim(*window), {"AccMeasure", "getTipPos"}));
    QVERIFY(sim(*window).displayedCodes().empty());
}

void TestAccessoryCommands::refusedProbeMeasureKeepsTip()
{
    // A sensor target, no probe: the library refuses.
    start(true, withAccessory(ZEM_MODEL_ORQ));
    {
        std::lock_guard<std::mutex> lock(window->probeMutex);
        window->probeTipValid = true;
    }
    window->startZirpaSingle();
    QCOMPARE(window->lastRequestResult, int(ZS_NO_ACCESSORY));
    QCOMPARE(sim(*window).displayedCodes(), std::vector<int>{ZS_NO_ACCESSORY});
    std::lock_guard<std::mutex> lock(window->probeMutex);
    QVERIFY(window->probeTipValid);
}

// windowResult is what the simulator returns from openAccOffsetDlg; displayed -1 means no code
// shown. The rows fix the order of the checks. A missing probe is reported even when the level is
// missing. A ZIRPA without zirpa3 and an unreadable model both count as no probe. The offset
// window opens only for a supported, levelled probe: in "library window refuses" it opens once and
// its ZS_NOT_SUPPORTED is displayed.
void TestAccessoryCommands::probeCalibration_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("zirpa3");
    QTest::addColumn<bool>("levelRequired");
    QTest::addColumn<bool>("modelReadFails");
    QTest::addColumn<int>("windowResult");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("opened"); // openAccOffsetDlg calls
    QTest::addColumn<int>("displayed");

    QTest::newRow("third generation, level missing")
        << int(ZEM_MODEL_ZIRPA) << true << true << false << 0 << kLevelFirst << 0 << -1;
    QTest::newRow("Falder3D, level missing")
        << int(ZEM_MODEL_FALDER3D) << false << true << false << 0 << kLevelFirst << 0 << -1;
    QTest::newRow("Morvel2, levelled")
        << int(ZEM_MODEL_MORVEL2) << false << false << false << 0 << QString() << 1 << -1;
    QTest::newRow("library window refuses")
        << int(ZEM_MODEL_FALDER3D) << false << false << false << int(ZS_NOT_SUPPORTED) << QString() << 1
        << int(ZS_NOT_SUPPORTED);
    QTest::newRow("no probe, even with level missing")
        << int(ZEM_MODEL_NONE) << false << true << false << 0 << kNoProbe << 0 << -1;
    QTest::newRow("older probe") << int(ZEM_MODEL_ZIRPA) << false << false << false << 0 << kNoProbe << 0
                                 << -1;
    QTest::newRow("model unreadable")
        << int(ZEM_MODEL_FALDER3D) << false << false << true << 0 << kNoProbe << 0 << -1;
}

void TestAccessoryCommands::probeCalibration()
{
    QFETCH(int, model);
    QFETCH(bool, zirpa3);
    QFETCH(bool, levelRequired);
    QFETCH(bool, modelReadFails);
    QFETCH(int, windowResult);
    QFETCH(QString, message);
    QFETCH(int, opened);
    QFETCH(int, displayed);
    start(true, withAccessory(model, zirpa3));
    window->virtualLevelRequired = levelRequired;
    sim(*window).setWindowResult("openAccOffsetDlg", windowResult);
    // Only the next getModel fails, the read the calibration makes.
    if (modelReadFails)
        sim(*window).failNext("getModel", ZS_QUERY_FAILED);

    act(*window, "actionZirpa_Calibration")->trigger();
    // The whole list is compared, so a second box or a missing one fails the row.
    QCOMPARE(services->prompts().messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(calls(sim(*window), "openAccOffsetDlg"), opened);
    QCOMPARE(sim(*window).displayedCodes(), displayed < 0 ? std::vector<int>{} : std::vector<int>{displayed});
}

void TestAccessoryCommands::libraryWindows()
{
    start(true, withAccessory(ZEM_MODEL_FALDER3D));
    auto control = sim(*window);
    // Distinct results per window let the displayed-code sequence show which call produced each
    // code.
    control.setWindowResult("openAccOffsetDlg", 42);
    control.setWindowResult("displayAttitudes", 43);
    control.setWindowResult("openProbeWirelessStrengthDialog", 44);

    // Offset calibration: stored and shown; the tray menu is back afterwards.
    window->ZirpaOffset();
    QCOMPARE(window->lastRequestResult, 42);
    QCOMPARE(control.displayedCodes(), std::vector<int>{42});
    QVERIFY(window->trayMenu->isEnabled());

    // Attitude angles: stored and shown.
    window->SixDAngles();
    QCOMPARE(window->lastRequestResult, 43);
    QCOMPARE(control.displayedCodes(), (std::vector<int>{42, 43}));

    // Wireless strength: no parent window; shown, not stored.
    window->WirelessMorvel_Strength();
    QCOMPARE(entries(control, "openProbeWirelessStrengthDialog").front().args, std::string("null"));
    // Still 43: the wireless window's 44 was displayed but not stored.
    QCOMPARE(window->lastRequestResult, 43);
    QCOMPARE(control.displayedCodes(), (std::vector<int>{42, 43, 44}));

    // Scanning: shown, not stored.
    control.failNext("AccScan", ZS_BUSY);
    window->startProbeScanning();
    QCOMPARE(entries(control, "AccScan").front().args, std::string("750, false"));
    QCOMPARE(control.displayedCodes(), (std::vector<int>{42, 43, 44, ZS_BUSY}));
    // The scan's ZS_BUSY is likewise displayed only.
    QCOMPARE(window->lastRequestResult, 43);

    window->stopZirpaSingle();
    QCOMPARE(calls(control, "stopMeasure"), 1);
    // Stopping the measurement stores its result, 0 here.
    QCOMPARE(window->lastRequestResult, 0);
    window->triggerCommand();
    QCOMPARE(calls(control, "TrackerCommandTrigger"), 1);
    // Nothing armed: the trigger takes nothing, and says so.
    QCOMPARE(control.displayedCodes(), (std::vector<int>{42, 43, 44, ZS_BUSY, ZS_NO_CAPTURE}));
    window->ZirpaGlobal();
    // With a Falder3D connected, the global command raises no message box.
    QVERIFY(services->prompts().messageTexts().isEmpty());
}

void TestAccessoryCommands::withoutTrackerOnlyWarns_data()
{
    QTest::addColumn<QByteArray>("slot");
    // One row per slot, invoked by name in the test.
    for (const char *slot :
         {"ZirpaGlobal", "ZirpaOffset", "SixDAngles", "openZirpaCalib", "startZirpaSingle", "stopZirpaSingle",
          "startProbeScanning", "accSearch", "triggerCommand", "switchCoordinates"})
        QTest::newRow(slot) << QByteArray(slot);
}

void TestAccessoryCommands::withoutTrackerOnlyWarns()
{
    QFETCH(QByteArray, slot);
    start(false);
    // DirectConnection runs the slot synchronously, so the checks below see its effect.
    QVERIFY(QMetaObject::invokeMethod(window, slot.constData(), Qt::DirectConnection));
    QCOMPARE(services->prompts().messageTexts(), QStringList{kNoTracker});
    // No simulator call, no sound, polarMode left at its start value 1 (the switch included) and
    // the tray menu untouched.
    QVERIFY(sim(*window).journal().empty());
    QVERIFY(services->sound().procedureFiles().isEmpty());
    QCOMPARE(window->polarMode, 1);
    QVERIFY(window->trayMenu->isEnabled());
}

void TestAccessoryCommands::switchCoordinates()
{
    start(true);
    auto *display = child<CoordinateDisplay>(*window, "coordinates");
    // The titles follow the mode from the next sample on.
    QTRY_VERIFY(display->groupTitle(2).contains(QLatin1Char('(')));
    const QString polarTitle = display->groupTitle(2);
    // The connect's sounds (a beam seen broken by a tick under load among
    // them) are not the switch's.
    services->sound().clear();
    act(*window, "action_SwitchCooridinates")->trigger();
    QCOMPARE(window->polarMode, 0);
    // The next new sample shows the other set.
    const auto nextSampleTitle = [&] {
        // Each poll advances the simulated clock so that a new sample arrives.
        sim(*window).advance(0.1);
        return display->groupTitle(2);
    };
    QTRY_VERIFY(nextSampleTitle() != polarTitle);
    act(*window, "action_SwitchCooridinates")->trigger();
    QCOMPARE(window->polarMode, 1);
    QTRY_COMPARE(nextSampleTitle(), polarTitle);
    // One switch sound each; a tick's beam sounds may come between them.
    QCOMPARE(services->sound().procedureFiles().count(QStringLiteral("ZEM_Sound/Connected.wav")), 2);
}

void TestAccessoryCommands::demoSimulator()
{
    // Without a tracker, the operation bar and the coordinate display start hidden.
    start(false);
    auto *bar = child<QToolBar>(*window, "operationBar");
    auto *display = child<CoordinateDisplay>(*window, "coordinates");
    QVERIFY(bar->isHidden());
    QVERIFY(display->isHidden());
    window->startSimulator();
    QVERIFY(window->simulatorRunning);
    QVERIFY(!bar->isHidden());
    QVERIFY(!display->isHidden());
    QVERIFY(window->dataSampler->isRunning());
    // Demo values reach the display without a tracker.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            REALTIME_INFO rec;
            window->dataSampler->getData(rec);
            return rec.distance != 0.0f;
        }(),
        5000);
    // The values come from the simulator, not from the tracker's real-time reads.
    QCOMPARE(calls(sim(*window), "getRTData"), 0);

    // Stopping hides only the bar: the display stays shown and the sampler keeps running.
    window->stopSimulator();
    QVERIFY(!window->simulatorRunning);
    QVERIFY(bar->isHidden());
    QVERIFY(!display->isHidden());
    QVERIFY(window->dataSampler->isRunning());
}

QTEST_MAIN(TestAccessoryCommands)
#include "tst_accessorycommands.moc"
