// What the main window tells when the tracker refuses: each refusal is
// said, a refusal that repeats on every poll or every opening is said once
// (and again only after the tracker took a request), and nothing is kept
// or claimed that the tracker did not give.
#include "app/appsettings.h"
#include "common/progresswait.h"
#include "fakeprocedures.h"
#include "mainwindowfixture.h"

#include <QStatusBar>

using namespace mwtest;

namespace {
// Prefix of the loop-back check's verdict message; accessoryRefusalSaid counts messages that start
// with it, so the verdict's wording after the colon does not matter.
const QString kVerdict = QStringLiteral("Wireless loopback: ");
// Tail of the message a failed level-frame read gives; levelFrameNotReadNotStored checks that the
// single message both starts with the failing step and ends with this text.
const QString kFrameNotStored =
    QStringLiteral("The virtual level is applied, but its frame is not stored for later use.");
const QString kLiveData = QStringLiteral("Reading the tracker's live data failed");
const QString kSiUnit = QStringLiteral("Switching the tracker");

// Builds the configure callback passed to start(): it reads the simulated tracker's info, sets the
// model and the wireless accessory, and writes it back, so the other tracker fields keep their
// values.
std::function<void(zemsim::Control &)> withWirelessProbe()
{
    return [](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        info.model = ZEM_MODEL_ZIRPA;
        info.wirelessAccessory = true;
        c.setTracker(info);
    };
}

// Counts by prefix, not equality: with texts {"Wireless loopback: done", "Other"} and kVerdict as
// start, the result is 1.
int countOf(const QStringList &texts, const QString &start)
{
    int n = 0;
    for (const QString &t : texts)
        n += t.startsWith(start) ? 1 : 0;
    return n;
}

// The sampler's reads that succeeded (ok) or failed.
int reads(const zemsim::Control &control, bool ok)
{
    int n = 0;
    // A journal entry with result 0 counts as a good read; any other result counts as a failed
    // one.
    for (const zemsim::JournalEntry &e : entries(control, "getRTData"))
        n += (e.result == 0) == ok ? 1 : 0;
    return n;
}
} // namespace

// Each test row gets fresh services from init and has its windows closed by cleanup, so faults
// armed on the simulator do not carry over to the next row.
class TestMainWindowFaults : public QObject, protected FakeProceduresRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { closeAll(); }
    void accessoryRefusalSaid_data();
    void accessoryRefusalSaid();
    void levelFrameNotReadNotStored_data();
    void levelFrameNotReadNotStored();
    void storedFrameNotOfferedWithoutTrackerId();
    void siUnitRefusalSaid_data();
    void siUnitRefusalSaid();
    void siUnitRefusalSaidOnceUntilTaken();
    void liveDataFailureSaidOnceUntilRecovered();

private:
    // Connected; every status text is kept.
    void startRecordingStatuses(std::function<void(zemsim::Control &)> configure = {})
    {
        start(true, std::move(configure));
        // Connected only after start(), so only statuses shown after the connection are kept; an
        // empty text means the bar was cleared and is not recorded.
        connect(window->statusBar(), &QStatusBar::messageChanged, this, [this](const QString &text) {
            if (!text.isEmpty())
                statuses << text;
        });
    }

    // Status texts in the order shown.
    QStringList statuses;
};

void TestMainWindowFaults::init()
{
    openServices();
    services->clock().setScale(50);
    // The list is a member, so it is emptied here to keep one row's statuses out of the next.
    statuses.clear();
}

// Each row invokes one window slot after arming a single failure of the named tracker call, then
// checks whether the loop-back verdict still appears and which warning is shown.
void TestMainWindowFaults::accessoryRefusalSaid_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("verdict");    // the loop-back check still comes to its verdict
    QTest::addColumn<QString>("warning"); // empty: the library's message for the code

    QTest::newRow("trigger") << QByteArray("triggerCommand") << "TrackerCommandTrigger" << false << QString();
    QTest::newRow("probe offset window")
        << QByteArray("ZirpaOffset") << "openAccOffsetDlg" << false << QString();
    QTest::newRow("wireless strength window")
        << QByteArray("WirelessMorvel_Strength") << "openProbeWirelessStrengthDialog" << false << QString();
    QTest::newRow("loop-back not started")
        << QByteArray("chkWirelessLoopback") << "GetWirelessLoopBack" << false << QString();
    // These two calls fail after the loop-back has started, so the check still reaches its verdict
    // as well as reporting the refusal.
    QTest::newRow("loop-back start not aborted")
        << QByteArray("chkWirelessLoopback") << "AbortTask" << true << QString();
    QTest::newRow("loop-back not stopped")
        << QByteArray("chkWirelessLoopback") << "StopWirelessLoopBack" << true << QString();
    // The search found an accessory; which one stays unknown.
    QTest::newRow("accessory search, model not read")
        << QByteArray("accSearch") << "getModel" << false << "The accessory's model could not be read";
}

void TestMainWindowFaults::accessoryRefusalSaid()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, call);
    QFETCH(bool, verdict);
    QFETCH(QString, warning);
    start(true, withWirelessProbe());
    zemsim::Control control = sim(*window);
    control.failNext(call.toStdString(), ZS_INJECTED);

    // Direct connection runs the slot at once, before the wait below begins.
    QVERIFY(QMetaObject::invokeMethod(window, slot.constData(), Qt::DirectConnection));
    // All messages are in only once the loop-back is over and the wait dialog has closed.
    QTRY_VERIFY_WITH_TIMEOUT(!window->polling.loopbackActive && !window->waitDlg->isVisible(), 20000);
    const QStringList texts = services->prompts().messageTexts();
    QCOMPARE(countOf(texts, kVerdict), verdict ? 1 : 0);
    // With no warning given, exactly the injected code must have been shown by the library;
    // otherwise no library code is shown and the window's own warning appears once.
    if (warning.isEmpty()) {
        QCOMPARE(control.displayedCodes(), std::vector<int>{ZS_INJECTED});
    } else {
        QVERIFY(control.displayedCodes().empty());
        QCOMPARE(countOf(texts, warning), 1);
    }
}

void TestMainWindowFaults::levelFrameNotReadNotStored_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("skip"); // calls of that name let through first
    QTest::addColumn<QString>("step");
    QTest::newRow("frame") << "getDLVVirtualLevelFrame" << 0 << "Reading the level frame failed";
    // The first read chooses between a new level and the stored frame.
    QTest::newRow("tracker ID") << "getTrackerID" << 1 << "Reading the tracker ID failed";
}

void TestMainWindowFaults::levelFrameNotReadNotStored()
{
    QFETCH(QString, call);
    QFETCH(int, skip);
    QFETCH(QString, step);
    start(true, withWirelessProbe());
    // A frame of another tracker, kept from before.
    const StoredLevelFrame old{777, 0.25, -0.5, 0.125};
    AppSettings::storeLevelFrame(old);
    zemsim::Control control = sim(*window);
    // Fails one call of that name after skip calls are let through, so the "tracker ID" row fails
    // the second getTrackerID, not the first.
    control.failNext(call.toStdString(), ZS_INJECTED, 1, {skip, "GUI"});

    window->virtualLevel();
    // The level is still enabled despite the failed read.
    QTRY_VERIFY_WITH_TIMEOUT(window->virtualLevelEnabled, 10000);
    QVERIFY(!window->waitDlg->isVisible());
    const StoredLevelFrame kept = AppSettings::levelFrame();
    QCOMPARE(kept.modelNumber, old.modelNumber);
    QCOMPARE(kept.xx, old.xx);
    QCOMPARE(kept.yy, old.yy);
    QCOMPARE(kept.zz, old.zz);
    const QStringList texts = services->prompts().messageTexts();
    // Exactly one message: the failing step followed by the frame-not-stored notice.
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.front().startsWith(step) && texts.front().endsWith(kFrameNotStored),
             qPrintable(texts.front()));
}

void TestMainWindowFaults::storedFrameNotOfferedWithoutTrackerId()
{
    startRecordingStatuses(withWirelessProbe());
    // This tracker's frame: offered when the ID is read.
    AppSettings::storeLevelFrame({123456, 0.25, -0.5, 0.125});
    zemsim::Control control = sim(*window);
    // The very first ID read fails, so the tracker cannot be matched with the stored frame for
    // 123456.
    control.failNext("getTrackerID", ZS_INJECTED, 1, {0, "GUI"});
    window->virtualLevel();
    QTRY_VERIFY_WITH_TIMEOUT(window->virtualLevelEnabled, 10000);
    QVERIFY(services->prompts().messageTexts().isEmpty());
    // The stored frame is not applied; a new level is run once instead, and the unreadable ID is
    // reported in the status bar, not as a message.
    QCOMPARE(calls(control, "applyVirtualLevel"), 0);
    QCOMPARE(calls(control, "VirtualLevel"), 1);
    QCOMPARE(countOf(statuses, QStringLiteral("The tracker ID could not be read")), 1);
}

void TestMainWindowFaults::siUnitRefusalSaid_data()
{
    QTest::addColumn<bool>("siAtStart");
    QTest::addColumn<int>("pressure"); // chosen on the Units page; -1: none
    QTest::newRow("SI units from the settings") << true << -1;
    QTest::newRow("pascal chosen") << false << 1;
    QTest::newRow("mmHg chosen") << false << 0;
}

void TestMainWindowFaults::siUnitRefusalSaid()
{
    QFETCH(bool, siAtStart);
    QFETCH(int, pressure);
    if (siAtStart)
        writeIni(QStringLiteral("Parameters"), QStringLiteral("SIUnit"), true);
    // The window sets the mode while it is built.
    setup = new DeviceSetup([siAtStart](zemsim::Control &c) {
        if (siAtStart)
            c.failNext("setSIUnit", ZS_INJECTED);
    });
    window = new MainWindow;
    // For a chosen pressure unit, nothing is said at start; the refusal is armed and then
    // triggered by the combo-box index change.
    if (pressure >= 0) {
        QCOMPARE(countOf(services->prompts().messageTexts(), kSiUnit), 0);
        sim(*window).failNext("setSIUnit", ZS_INJECTED);
        window->on_comboBox_3_currentIndexChanged(pressure);
    }
    QCOMPARE(countOf(services->prompts().messageTexts(), kSiUnit), 1);
}

void TestMainWindowFaults::siUnitRefusalSaidOnceUntilTaken()
{
    start(true);
    zemsim::Control control = sim(*window);
    // A count of -1 keeps failing every setSIUnit until clearFaults.
    control.failNext("setSIUnit", ZS_INJECTED, -1);
    const auto warnings = [&] { return countOf(services->prompts().messageTexts(), kSiUnit); };
    for (int pressure : {1, 0, 1})
        window->on_comboBox_3_currentIndexChanged(pressure);
    // All three changes reach the tracker, yet the repeated refusal is said only once.
    QCOMPARE(calls(control, "setSIUnit"), 3);
    QCOMPARE(warnings(), 1);

    control.clearFaults();
    // Once the tracker takes a request, nothing new is said, but the next refusal is said again,
    // bringing the count to 2.
    window->on_comboBox_3_currentIndexChanged(0);
    QCOMPARE(warnings(), 1);
    control.failNext("setSIUnit", ZS_INJECTED, -1);
    window->on_comboBox_3_currentIndexChanged(1);
    QCOMPARE(warnings(), 2);
}

void TestMainWindowFaults::liveDataFailureSaidOnceUntilRecovered()
{
    startRecordingStatuses();
    zemsim::Control control = sim(*window);
    const auto said = [&] { return countOf(statuses, kLiveData); };
    const auto shown = [&] { return window->statusBar()->currentMessage().startsWith(kLiveData); };
    // Many reads fail while the ticks go on.
    const auto failedReadsPass = [&](int n) {
        const int from = reads(control, false);
        return progress::waitWhileProgressing([&] { return reads(control, false) >= from + n; },
                                              [&] { return reads(control, false); });
    };

    // The second round shows that after a recovery the same failure is said again; the totals are
    // 1 and then 2.
    for (int round = 1; round <= 2; ++round) {
        control.failNext("getRTData", ZS_INJECTED, -1);
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 20000);
        // After 100 further failed reads, the failure has still been said once in this round and
        // is still on show.
        QVERIFY(failedReadsPass(100));
        QCOMPARE(said(), round);
        QVERIFY(shown());
        control.clearFaults();
        // Once the reads succeed, the status is cleared and no new text is added.
        QTRY_VERIFY_WITH_TIMEOUT(!shown(), 20000);
        QCOMPARE(said(), round);
    }
}

QTEST_MAIN(TestMainWindowFaults)
#include "tst_mainwindow_faults.moc"
