// The ADM capture areas against the simulated tracker: what a poll copies,
// a full 5000-point capture, and the capture mode and optical switch chosen
// by the tracker's homing technique. Also the stable-point trigger.
#include "wizards/admtestdevice.h"
#include "core/admcaptureareas.h"
#include "core/admopticalswitch.h"
#include "core/stablepointtrigger.h"
#include "platform/manualclock.h"
#include "platform/testservices.h"

#include <QtTest>

using admtest::RailTracker;

namespace {

// Word values of point n in the area's sample order: laser, ADM distance, ADM intensity.
std::vector<double> pointValues(int n)
{
    return {1000.0 + n, 2000.0 + n, 0.5 + n / 100.0};
}

void trigger(RailTracker &t, int n, int firstValue)
{
    for (int i = 0; i < n; ++i) {
        t.control().queueSamples(1, pointValues(firstValue + i));
        QCOMPARE(t.device.TrackerCommandTrigger(), 0);
    }
}

} // namespace

class TestAdmCaptureAreas : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        AdmCaptureArea &area = g_captureData.admVerification;
        area.pointCount = AdmCaptureArea::kCapacity;
        std::fill(std::begin(area.ifmDistances), std::end(area.ifmDistances), -1.0f);
        std::fill(std::begin(area.admDistances), std::end(area.admDistances), -1.0f);
        std::fill(std::begin(area.admIntensities), std::end(area.admIntensities), -1.0f);
    }

    void poll_data()
    {
        QTest::addColumn<int>("first");  // triggers before the first poll
        QTest::addColumn<int>("second"); // triggers between the polls
        QTest::addColumn<bool>("copied");
        QTest::newRow("same count") << 1 << 0 << false;
        QTest::newRow("one more") << 1 << 1 << true;
        QTest::newRow("two more, both copied") << 1 << 2 << true;
        QTest::newRow("two at the first poll") << 2 << 0 << false;
    }
    void poll()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, copied);
        TestServices services;
        RailTracker t;
        QVERIFY(t.homed);
        AdmCaptureArea &area = g_captureData.admVerification;
        QVERIFY(startAdmVrfCapture());
        QCOMPARE(area.collected, 0u);

        trigger(t, first, 1);
        QVERIFY(pollAdmVrfFifo());
        QCOMPARE(int(area.collected), first);
        trigger(t, second, first + 1);
        QCOMPARE(pollAdmVrfFifo(), copied);
        QCOMPARE(int(area.collected), first + second);

        for (int k = 1; k <= first + second; ++k) {
            const std::vector<double> v = pointValues(k);
            QCOMPARE(area.ifmDistances[k], float(v[0]));
            QCOMPARE(area.admDistances[k], float(v[1]));
            QCOMPARE(area.admIntensities[k], float(v[2]));
        }
        QCOMPARE(area.ifmDistances[first + second + 1], -1.0f);
    }

    // A second start begins at point 1 again; the arrays keep the earlier
    // run's values until they are overwritten.
    void restartResets()
    {
        TestServices services;
        RailTracker t;
        AdmCaptureArea &area = g_captureData.admVerification;
        QVERIFY(startAdmVrfCapture());
        trigger(t, 3, 1);
        QVERIFY(pollAdmVrfFifo());
        QCOMPARE(area.collected, 3u);

        t.control().clearJournal();
        QVERIFY(startAdmVrfCapture());
        QCOMPARE(area.collected, 0u);
        // The earlier capture is stopped before its buffer goes.
        QVERIFY(t.control().expectSequence({"TrackerStopDataCollection", "TrackerCapturingOperation"}));
        QCOMPARE(area.admDistances[2], float(pointValues(2)[1]));
        QVERIFY(!pollAdmVrfFifo());

        trigger(t, 1, 50);
        QVERIFY(pollAdmVrfFifo());
        QCOMPARE(area.collected, 1u);
        QCOMPARE(area.admDistances[1], float(pointValues(50)[1]));
        QCOMPARE(area.admDistances[2], float(pointValues(2)[1]));
    }

    // Every point of a full capture lands in its own entry, none beyond.
    void fiveThousandPoints()
    {
        TestServices services;
        RailTracker t([](zemsim::Control &c) { c.setTaggedSamples(true); });
        AdmCaptureArea &area = g_captureData.admVerification;
        QVERIFY(startAdmVrfCapture());
        for (int i = 1; i <= 5000; ++i) {
            QCOMPARE(t.device.TrackerCommandTrigger(), 0);
            if (i % 7 == 0 || i == 5000)
                QVERIFY(pollAdmVrfFifo());
        }
        QCOMPARE(area.collected, 5000u);
        // The capture is full: a further trigger adds nothing.
        t.device.TrackerCommandTrigger();
        QVERIFY(!pollAdmVrfFifo());
        QCOMPARE(area.collected, 5000u);
        for (int k : {1, 2, 2500, 4999, 5000}) {
            QCOMPARE(area.ifmDistances[k], float(4 * 1000 + (k - 1)));
            QCOMPARE(area.admDistances[k], float(22 * 1000 + (k - 1)));
            QCOMPARE(area.admIntensities[k], float(21 * 1000 + (k - 1)));
        }
    }

    void calibrationAreaIsSeparate()
    {
        TestServices services;
        RailTracker t;
        AdmCaptureArea &cal = g_captureData.admCalibration;
        QCOMPARE(cal.pointCount, 5u);
        QVERIFY(startAdmCalCapture());
        trigger(t, 2, 7);
        QVERIFY(pollAdmCalFifo());
        QCOMPARE(cal.collected, 2u);
        QCOMPARE(cal.ifmDistances[2], float(pointValues(8)[0]));
        QCOMPARE(t.control().capture().count, 5u);
    }

    void withoutDevice()
    {
        CZEMDevice *previous = g_captureData.device;
        g_captureData.device = nullptr;
        QVERIFY(!startAdmVrfCapture());
        QVERIFY(!pollAdmVrfFifo());
        g_captureData.device = previous;
    }

    void homingTechnique_data()
    {
        QTest::addColumn<bool>("newHoming");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("switchArgs");
        QTest::newRow("new homing") << true << int(CaptureOpticalSwitch) << "4, 24";
        QTest::newRow("older homing") << false << int(CaptureTriggered) << "3, 100";
    }
    void homingTechnique()
    {
        QFETCH(bool, newHoming);
        QFETCH(int, mode);
        QFETCH(QString, switchArgs);
        TestServices services;
        services.clock().setScale(1000);
        RailTracker t([newHoming](zemsim::Control &c) {
            zemsim::TrackerInfo info = c.tracker();
            info.newHomingTechnique = newHoming;
            c.setTracker(info);
        });
        QVERIFY(startAdmVrfCapture());
        const zemsim::CaptureState capture = t.control().capture();
        QCOMPARE(capture.mode, mode);
        QCOMPARE(capture.mask.word[0], 0x600010u);
        QCOMPARE(capture.mask.word[1], 0u);
        QCOMPARE(capture.count, 5000u);
        QCOMPARE(capture.rate, 2u);
        QCOMPARE(capture.flag, false);

        t.control().clearJournal();
        AdmOpticalSwitch::prepare(&t.device);
        std::vector<std::string> args;
        for (const auto &e : t.control().journal())
            if (e.name.find("OpticalSwitchMode") != std::string::npos)
                args.push_back(e.args);
        QCOMPARE(int(args.size()), 1);
        QCOMPARE(QString::fromStdString(args.front()), switchArgs);
    }

    // The trigger as the verification's stable-point page runs it: 50 ms
    // ticks, the take-point picture held for 40 ticks.
    void stablePointTrigger_data()
    {
        QTest::addColumn<int>("goodTicks"); // ok ticks before the move
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("triggers");
        // The move is one more good tick, the steady tick another.
        QTest::newRow("80 good ticks at rest: no point") << 78 << true << false;
        QTest::newRow("81 good ticks at rest: a point") << 79 << true << true;
        QTest::newRow("never moved: no point") << 200 << false << false;
    }
    void stablePointTrigger()
    {
        QFETCH(int, goodTicks);
        QFETCH(bool, moved);
        QFETCH(bool, triggers);
        using P = StablePointTrigger::Picture;
        StablePointTrigger t({80, 40, 0.15f});
        t.reset();
        for (int i = 0; i < goodTicks; ++i)
            QVERIFY(!t.tick(1, true, 1.0f).trigger);
        if (moved)
            QCOMPARE(t.tick(0, true, 1.0f).picture, P::TargetWait);
        else
            t.tick(1, true, 1.0f);
        const StablePointTrigger::Step step = t.tick(1, true, 1.0f);
        QCOMPARE(step.trigger, triggers);
        if (triggers) {
            QCOMPARE(step.picture, P::TakePoint);
            QVERIFY(!t.armed());
            // Held for 40 ticks in all (the 40th leaves it standing), then
            // the next-position picture.
            for (int i = 2; i < 40; ++i)
                QCOMPARE(t.tick(1, true, 1.0f).picture, P::TakePoint);
            QCOMPARE(t.tick(1, true, 1.0f).picture, P::Unchanged);
            QVERIFY(!t.triggerPending());
            QCOMPARE(t.tick(1, true, 1.0f).picture, P::NextPosition);
            // Resting on does not give a second point.
            for (int i = 0; i < 100; ++i)
                QVERIFY(!t.tick(1, true, 1.0f).trigger);
        }
    }

    void stablePointTriggerHold()
    {
        using P = StablePointTrigger::Picture;
        StablePointTrigger t({80, 20, 0.15f});
        t.reset();
        for (int i = 0; i < 90; ++i)
            t.tick(1, true, 1.0f);
        t.tick(0, true, 1.0f);
        QVERIFY(t.tick(1, true, 1.0f).trigger);
        QVERIFY(t.triggerPending());
        // A low intensity ends the held picture at once.
        QCOMPARE(t.tick(1, true, 0.15f).picture, P::Unchanged);
        QVERIFY(!t.triggerPending());
        // A broken beam starts the count again.
        t.tick(0, false, 1.0f);
        for (int i = 0; i < 79; ++i)
            t.tick(0, true, 1.0f);
        QCOMPARE(t.okCount(), 79);
        QVERIFY(!t.tick(1, true, 1.0f).trigger);
        // Unsteady (2) is not rest and does not arm.
        StablePointTrigger u({80, 40, 0.15f});
        u.reset();
        for (int i = 0; i < 90; ++i)
            u.tick(2, true, 1.0f);
        QVERIFY(!u.armed());
        QVERIFY(!u.tick(1, true, 1.0f).trigger);
    }
};

QTEST_GUILESS_MAIN(TestAdmCaptureAreas)
#include "tst_admcaptureareas.moc"
