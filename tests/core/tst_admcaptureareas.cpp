// The ADM capture areas against the simulated tracker: what a poll copies,
// a full 5000-point capture, and the capture mode and optical switch chosen
// by the tracker's homing technique.
#include "core/admcaptureareas.h"
#include "core/admopticalswitch.h"
#include "platform/manualclock.h"
#include "platform/testservices.h"
#include "tests/common/testtracker.h"

#include <QtTest>

namespace {

// Word values of point n in the area's sample order: laser, ADM distance, ADM intensity.
std::vector<double> pointValues(int n)
{
    // Each word of point n is distinct and grows with n, so a value copied into the wrong entry or
    // the wrong array shows up; for n = 3 the words are 1003, 2003 and 0.53.
    return {1000.0 + n, 2000.0 + n, 0.5 + n / 100.0};
}

// Queues one sample per trigger before firing it, so the n triggers produce points firstValue to
// firstValue + n - 1 in order; on a failed compare only this helper returns, and the calling test
// carries on already marked failed.
void trigger(TestTracker &t, int n, int firstValue)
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
    // Runs before every test function: each entry is set to -1, so an entry a capture never wrote
    // still reads -1, which poll checks just past the last collected point.
    void init()
    {
        AdmCaptureArea &area = g_captureData.admVerification;
        area.pointCount = AdmCaptureArea::kCapacity;
        std::fill(std::begin(area.ifmDistances), std::end(area.ifmDistances), -1.0f);
        std::fill(std::begin(area.admDistances), std::end(area.admDistances), -1.0f);
        std::fill(std::begin(area.admIntensities), std::end(area.admIntensities), -1.0f);
    }

    // With first = 1 and second = 0 the second poll finds nothing new and must return false; with
    // first = 2 and second = 0 both points are copied by the first poll, and the second again
    // returns false.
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
        TestTracker t({}, TestTracker::OnRail);
        QVERIFY(t.homed);
        AdmCaptureArea &area = g_captureData.admVerification;
        QVERIFY(startAdmVrfCapture());
        QCOMPARE(area.collected, 0u);

        // Numbering starts at 1 because entries are indexed from 1: point k lands in entry k, and
        // entry 0 is never compared.
        trigger(t, first, 1);
        QVERIFY(pollAdmVrfFifo());
        QCOMPARE(int(area.collected), first);
        // The second batch continues the numbering, so the points keep running k = 1, 2, 3 across
        // both polls.
        trigger(t, second, first + 1);
        // A poll reports true only when it copied at least one new point, as the rows expect.
        QCOMPARE(pollAdmVrfFifo(), copied);
        QCOMPARE(int(area.collected), first + second);

        // With first = 1 and second = 2, entries 1 to 3 hold pointValues(1) to pointValues(3), and
        // entry 4 must still read -1.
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
        TestTracker t({}, TestTracker::OnRail);
        AdmCaptureArea &area = g_captureData.admVerification;
        QVERIFY(startAdmVrfCapture());
        trigger(t, 3, 1);
        QVERIFY(pollAdmVrfFifo());
        QCOMPARE(area.collected, 3u);

        // The journal is cleared so that expectSequence sees only the calls made by the second
        // start.
        t.control().clearJournal();
        QVERIFY(startAdmVrfCapture());
        QCOMPARE(area.collected, 0u);
        // The earlier capture is stopped before its buffer goes.
        QVERIFY(t.control().expectSequence({"TrackerStopDataCollection", "TrackerCapturingOperation"}));
        // Entry 2 still holds the first run's point 2, since restarting resets the count but not
        // the arrays.
        QCOMPARE(area.admDistances[2], float(pointValues(2)[1]));
        QVERIFY(!pollAdmVrfFifo());

        // The new point carries value 50, so entry 1 becomes 2050 while entry 2 keeps 2002 from
        // the first run.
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
        // The expected values below are 1000 times 4, 22 or 21 (the bits of the mask 0x600010 that
        // homingTechnique checks) plus k - 1; for k = 2500 that gives 6499, 24499 and 23499.
        TestTracker t([](zemsim::Control &c) { c.setTaggedSamples(true); }, TestTracker::OnRail);
        AdmCaptureArea &area = g_captureData.admVerification;
        QVERIFY(startAdmVrfCapture());
        for (int i = 1; i <= 5000; ++i) {
            QCOMPARE(t.device.TrackerCommandTrigger(), 0);
            // Polling on every seventh trigger means each poll copies several points at once; 5000
            // = 714 × 7 + 2, so the final poll copies points 4999 and 5000.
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

    // The calibration area is filled by its own start and poll and holds five points.
    void calibrationAreaIsSeparate()
    {
        TestServices services;
        TestTracker t({}, TestTracker::OnRail);
        AdmCaptureArea &cal = g_captureData.admCalibration;
        QCOMPARE(cal.pointCount, 5u);
        QVERIFY(startAdmCalCapture());
        // Values start at 7, so entries 1 and 2 get points 7 and 8, and entry 2's laser word is
        // 1008.
        trigger(t, 2, 7);
        QVERIFY(pollAdmCalFifo());
        QCOMPARE(cal.collected, 2u);
        QCOMPARE(cal.ifmDistances[2], float(pointValues(8)[0]));
        // The tracker's capture is sized to the calibration area's five points, not to the 5000
        // used for verification.
        QCOMPARE(t.control().capture().count, 5u);
    }

    void withoutDevice()
    {
        // With no device, both the start and the poll must report false; the device is put back
        // afterwards for the tests that follow.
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
        TestTracker t(
            [newHoming](zemsim::Control &c) {
                // The whole tracker record is copied and written back so that only the homing flag
                // changes.
                zemsim::TrackerInfo info = c.tracker();
                info.newHomingTechnique = newHoming;
                c.setTracker(info);
            },
            TestTracker::OnRail);
        QVERIFY(startAdmVrfCapture());
        // Mask, count, rate and flag are the same for both rows; only the mode depends on the
        // homing technique.
        const zemsim::CaptureState capture = t.control().capture();
        QCOMPARE(capture.mode, mode);
        QCOMPARE(capture.mask.word[0], 0x600010u);
        QCOMPARE(capture.mask.word[1], 0u);
        QCOMPARE(capture.count, 5000u);
        QCOMPARE(capture.rate, 2u);
        QCOMPARE(capture.flag, false);

        // Clearing the journal here leaves only the calls that prepare makes.
        t.control().clearJournal();
        QCOMPARE(AdmOpticalSwitch::prepare(&t.device), 0);
        std::vector<std::string> args;
        // Every journal entry whose name contains OpticalSwitchMode is collected; exactly one such
        // call, with the row's arguments, must have been made.
        for (const auto &e : t.control().journal())
            if (e.name.find("OpticalSwitchMode") != std::string::npos)
                args.push_back(e.args);
        QCOMPARE(int(args.size()), 1);
        QCOMPARE(QString::fromStdString(args.front()), switchArgs);
    }
};

QTEST_GUILESS_MAIN(TestAdmCaptureAreas)
#include "tst_admcaptureareas.moc"
