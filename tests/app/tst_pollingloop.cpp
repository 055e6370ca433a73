/*
 * Checks the polling loop's per-tick decisions on their own, then through the main window against
 * the simulated tracker. The unit tests build records from mode, distance-error and time-stamp
 * samples, feed them to PollingLoop::tick, and count the beam-break sounds and home requests in
 * the returned decisions. The loopback tests start a check and mark chosen ticks through admTemp2;
 * the verdict comes on tick 49 and the finish on tick 50. The window tests open services and a
 * window through the WindowRig fixture, and cleanup closes everything after each test.
 */
#include "app/pollingloop.h"
#include "common/progresswait.h"
#include "mainwindowfixture.h"

#include <cstring>

using namespace mwtest;

namespace {
struct Sample {
    int mode;
    bool distanceError;
    int timeStamp;
};

// Clears the record first so every field the sample does not set keeps its cleared value; the
// default admTemp2 differs from markerValue(), so a record carries the marker only when a test
// passes it.
REALTIME_INFO record(const Sample &s, float admTemp2 = 1.03f)
{
    REALTIME_INFO rec;
    rec.clear();
    rec.operationMode = s.mode;
    rec.distanceError = s.distanceError;
    rec.timeStamp = s.timeStamp;
    rec.admTemp2 = admTemp2;
    return rec;
}

float markerValue()
{
    const uint32_t bits = 0x3E480000u;
    float value;
    // Copying the bits with memcpy gives a float with exactly this pattern, without casting
    // pointers between types.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace

class TestPollingLoop : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }
    void colourType_data();
    void colourType();
    void beamSoundAndRehome_data();
    void beamSoundAndRehome();
    void noRehomeWhileHoming();
    void loopbackVerdictOnTick49_data();
    void loopbackVerdictOnTick49();
    void loopbackCheckRunsAgain_data();
    void loopbackCheckRunsAgain();
    void windowTicksWithScriptedBeam();
    void windowLoopbackCheck();
    void idleWindowTickChangesNothing();
};

void TestPollingLoop::colourType_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("distanceError");
    QTest::addColumn<int>("colour");
    // Only Track mode gives a non-zero colour: 2 with a valid distance, 1 when it is lost;
    // TrackIdle and Position give 0 whatever the error flag.
    QTest::newRow("track valid") << int(ModeTrack) << false << 2;
    QTest::newRow("track lost") << int(ModeTrack) << true << 1;
    QTest::newRow("track idle") << int(ModeTrackIdle) << true << 0;
    QTest::newRow("position") << int(ModePosition) << false << 0;
}

void TestPollingLoop::colourType()
{
    QFETCH(int, mode);
    QFETCH(bool, distanceError);
    QFETCH(int, colour);
    QCOMPARE(PollingLoop::colourType(record({mode, distanceError, 1})), colour);
}

// Each sample is one tick; a repeated time stamp is a tick without a new sample.
void TestPollingLoop::beamSoundAndRehome_data()
{
    QTest::addColumn<QVector<int>>("script"); // mode, distanceError, timeStamp triples
    QTest::addColumn<bool>("procedureRunning");
    QTest::addColumn<int>("sounds");
    QTest::addColumn<int>("homes");

    // Traced: valid at stamp 1; lost at stamp 2 sounds; the repeated stamp 2 and the still-lost
    // stamp 3 add nothing; found at stamp 4 sounds; the repeated stamp 4 adds nothing. That makes
    // 2 sounds, and with a procedure running the loss after a valid Track sample asks for one
    // home.
    const QVector<int> breakAndRecover{2, 0, 1, 2, 1, 2, 2, 1, 2, 2, 1, 3, 2, 0, 4, 2, 0, 4};
    QTest::newRow("break and recover, idle") << breakAndRecover << false << 2 << 0;
    QTest::newRow("break and recover, procedure") << breakAndRecover << true << 2 << 1;
    QTest::newRow("position mode is quiet") << QVector<int>{1, 0, 1, 1, 1, 2, 1, 0, 3} << true << 0 << 0;
    QTest::newRow("stays lost: one home")
        << QVector<int>{2, 0, 1, 2, 1, 2, 3, 1, 3, 3, 1, 4} << true << 1 << 1;
    QTest::newRow("track to track idle, valid") << QVector<int>{2, 0, 1, 3, 0, 2} << true << 0 << 1;
    // A loss, a recovery and a second loss sound 3 times, and each loss follows a valid Track
    // sample, so there are 2 homes.
    QTest::newRow("each loss after a valid sample")
        << QVector<int>{2, 0, 1, 2, 1, 2, 2, 0, 3, 2, 1, 4} << true << 3 << 2;
    QTest::newRow("first sample lost") << QVector<int>{2, 1, 1} << true << 1 << 0;
    // Each condition of the re-home alone: the loss must follow a valid Track
    // sample and happen in Track (or be a drop to TrackIdle).
    QTest::newRow("lost after a valid Idle sample") << QVector<int>{0, 0, 1, 2, 1, 2} << true << 1 << 0;
    QTest::newRow("lost after a valid TrackIdle sample") << QVector<int>{3, 0, 1, 2, 1, 2} << true << 1 << 0;
    QTest::newRow("lost in Idle after a valid Track sample")
        << QVector<int>{2, 0, 1, 0, 1, 2} << true << 1 << 0;
    QTest::newRow("lost in Search after a valid Track sample")
        << QVector<int>{2, 0, 1, 7, 1, 2} << true << 1 << 0;
    // A record that changes under the same time stamp sounds once a change.
    QTest::newRow("found again without a new time stamp")
        << QVector<int>{2, 1, 1, 2, 0, 1, 2, 0, 1, 2, 0, 2} << false << 2 << 0;
}

void TestPollingLoop::beamSoundAndRehome()
{
    QFETCH(QVector<int>, script);
    QFETCH(bool, procedureRunning);
    QFETCH(int, sounds);
    QFETCH(int, homes);
    PollingLoop loop;
    int played = 0, homed = 0;
    // The i + 2 bound reads only whole triples, so a short tail in a script would be ignored.
    for (int i = 0; i + 2 < script.size(); i += 3) {
        const auto d =
            loop.tick(record({script[i], script[i + 1] != 0, script[i + 2]}), procedureRunning, false);
        // The bool decisions add as 0 or 1.
        played += d.playBeamBreak;
        homed += d.requestHome;
    }
    QCOMPARE(played, sounds);
    QCOMPARE(homed, homes);
}

void TestPollingLoop::noRehomeWhileHoming()
{
    PollingLoop loop;
    // The first tick supplies the valid Track sample, so the loss on the next tick would qualify
    // for a home if the last argument were not true.
    loop.tick(record({ModeTrack, false, 1}), true, true);
    QVERIFY(!loop.tick(record({ModeTrack, true, 2}), true, true).requestHome);
}

void TestPollingLoop::loopbackVerdictOnTick49_data()
{
    QTest::addColumn<int>("markedTick");
    QTest::addColumn<bool>("present");
    QTest::newRow("marker on tick 49") << 49 << true;
    QTest::newRow("marker on tick 48 only") << 48 << false;
    QTest::newRow("no marker") << 0 << false;
}

void TestPollingLoop::loopbackVerdictOnTick49()
{
    QFETCH(int, markedTick);
    QFETCH(bool, present);
    PollingLoop loop;
    loop.startLoopback();
    // Ticks count from 1 after startLoopback. The tick-48 row shows that a marker counts only when
    // it arrives on tick 49 itself.
    for (int tick = 1; tick <= 50; ++tick) {
        const float temp = tick == markedTick ? markerValue() : 1.03f;
        const auto d = loop.tick(record({ModeTrack, false, 1}, temp), false, false);
        QCOMPARE(d.showLoopbackVerdict, tick == 49);
        QCOMPARE(d.finishLoopback, tick == 50);
        if (tick == 49)
            QCOMPARE(d.loopbackPresent, present);
    }
    // After the finish on tick 50 the check is inactive with its count reset, so tick 51 does not
    // finish again.
    QVERIFY(!loop.loopbackActive);
    QCOMPARE(loop.loopbackTicks, 0);
    QVERIFY(!loop.tick(record({ModeTrack, false, 1}), false, false).finishLoopback);
}

void TestPollingLoop::loopbackCheckRunsAgain_data()
{
    QTest::addColumn<int>("restartAt"); // tick of the first check at which the second starts
    QTest::newRow("after the first ended") << 60;
    QTest::newRow("while the first runs") << 20;
}

// A second check counts its own 50 ticks from its start, whether the first
// has ended or is still running: one verdict on its tick 49, with its marker.
void TestPollingLoop::loopbackCheckRunsAgain()
{
    QFETCH(int, restartAt);
    PollingLoop loop;
    loop.startLoopback();
    QList<int> verdicts, finishes;
    QList<bool> present;
    // Runs 60 ticks past the restart, long enough for the second check's 50 ticks and a margin in
    // which a stray verdict would show up.
    for (int tick = 1; tick <= restartAt + 60; ++tick) {
        if (tick == restartAt)
            loop.startLoopback();
        // The accessory answers only while the second check runs.
        const float temp = tick >= restartAt ? markerValue() : 1.03f;
        const auto d = loop.tick(record({ModeTrack, false, 1}, temp), false, false);
        if (d.showLoopbackVerdict) {
            verdicts << tick;
            present << d.loopbackPresent;
        }
        if (d.finishLoopback)
            finishes << tick;
    }
    // The first check finishes on tick 50, so a restart at 60 comes after it. Tick 60 is then the
    // second check's tick 1, which puts its verdict on 108 and its finish on 109. A restart at 20
    // drops the first check's tick 49, leaving one verdict at 68.
    const bool firstEnded = restartAt > 50;
    QCOMPARE(verdicts, firstEnded ? (QList<int>{49, restartAt + 48}) : QList<int>{restartAt + 48});
    QCOMPARE(present, firstEnded ? (QList<bool>{false, true}) : QList<bool>{true});
    QCOMPARE(finishes, firstEnded ? (QList<int>{50, restartAt + 49}) : QList<int>{restartAt + 49});
    QVERIFY(!loop.loopbackActive);
}

// The main window against the simulated tracker: the beam breaks while a
// procedure runs, then comes back after the home.
void TestPollingLoop::windowTicksWithScriptedBeam()
{
    openServices();
    TestServices &services = *WindowRig::services;
    services.clock().setScale(20);
    buildWindow();
    MainWindow &window = *WindowRig::window;
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    // One new sample, seen by a tick.
    auto advanceAndSettle = [&] {
        // Waits until the loop's last time stamp moves, so each call ends with a tick that has
        // seen the new sample.
        const int before = window.polling.lastTimeStamp;
        control.advance(0.1);
        QTRY_VERIFY_WITH_TIMEOUT(window.polling.lastTimeStamp != before, 10000);
    };
    advanceAndSettle();
    // Clears the recorded sounds and calls so the counts below cover only the beam break.
    services.sound().clear();
    control.clearJournal();
    window.procedureRunning = true;

    control.breakBeam(true);
    for (int i = 0; i < 5; ++i)
        advanceAndSettle();
    // Five broken samples during a procedure give one home and one sound, played synchronously.
    QCOMPARE(calls(control, "Home"), 1);
    QCOMPARE(services.sound().files(), QStringList{QStringLiteral("ZEM_Sound/BeamBreak.wav")});
    QVERIFY(services.sound().plays().first().sync);

    // Simulated time stands still between steps, so the loop pauses while
    // the tracker is homed again: a changed record with an old time stamp
    // is not something a tracker sends.
    window.stopPolling();
    control.breakBeam(false);
    window.procedureRunning = false;
    window.homeDevice();
    QTRY_VERIFY_WITH_TIMEOUT(!window.homingInProgress, 10000);
    REALTIME_INFO before;
    window.dataSampler->getData(before);
    control.advance(0.1);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            REALTIME_INFO now;
            window.dataSampler->getData(now);
            return now.timeStamp != before.timeStamp;
        }(),
        10000);
    // The found beam after the restart adds the second sound.
    window.restartPolling();
    for (int i = 0; i < 3; ++i)
        advanceAndSettle();
    QCOMPARE(services.sound().files().size(), 2);

    // No procedure: a loss sounds but does not home.
    control.clearJournal();
    control.breakBeam(true);
    for (int i = 0; i < 3; ++i)
        advanceAndSettle();
    // With procedureRunning false, the new loss sounds without homing.
    QCOMPARE(calls(control, "Home"), 0);
    QCOMPARE(services.sound().files().size(), 3);
}

void TestPollingLoop::windowLoopbackCheck()
{
    openServices();
    TestServices &services = *WindowRig::services;
    services.clock().setScale(50);
    buildWindow([](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        info.wirelessAccessory = true;
        c.setTracker(info);
    });
    MainWindow &window = *WindowRig::window;
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    control.clearJournal();
    // Starting the check sends GetWirelessLoopBack, aborts the task, and shows the wait dialog
    // until the verdict.
    window.chkWirelessLoopback();
    QVERIFY(inOrder(control, {"CDevController::GetWirelessLoopBack", "AbortTask"}));
    QVERIFY(window.waitDlg->isVisible());

    // When the check ends, the accessory is reported present, the dialog is hidden, and
    // StopWirelessLoopBack is sent once, followed by an abort.
    QTRY_VERIFY_WITH_TIMEOUT(!window.polling.loopbackActive, 20000);
    QCOMPARE(services.prompts().messageTexts(), QStringList{QStringLiteral("Wireless loopback: PRESENT")});
    QVERIFY(!window.waitDlg->isVisible());
    QVERIFY(inOrder(control, {"CDevController::GetWirelessLoopBack", "AbortTask",
                              "CDevController::StopWirelessLoopBack", "AbortTask"}));
    QCOMPARE(calls(control, "CDevController::StopWirelessLoopBack"), 1);
}

void TestPollingLoop::idleWindowTickChangesNothing()
{
    openServices();
    TestServices &services = *WindowRig::services;
    services.clock().setScale(50);
    buildWindow([](zemsim::Control &c) { c.setReleaseMode(true); });
    MainWindow &window = *WindowRig::window;
    // connectTracker returns 0 and polling starts while the connection is still settling.
    QCOMPARE(window.connectTracker(), 0);
    QVERIFY(window.isPolling());
    // Several ticks pass while the connection is still being set up.
    progress::pass(100);
    // Ticks during setup record no time stamp and play no sound.
    QCOMPARE(window.polling.lastTimeStamp, 0);
    QVERIFY(services.sound().files().isEmpty());
}

QTEST_MAIN(TestPollingLoop)
#include "tst_pollingloop.moc"
