// The one capture session against the simulated tracker: what a start asks
// of the library, the starts it refuses without a call, the stop that always
// comes before the buffer goes, the FIFO count it reads and the records it
// decodes.
#include "core/capturesession.h"
#include "platform/testservices.h"
#include "tests/common/testtracker.h"

#include <QtTest>
#include <memory>

namespace {

constexpr zulong kBirdbathMask = 0xE01C; // elevation, azimuth, laser distance, X, Y, Z
constexpr zulong kSmrMask = 0x20E000;    // X, Y, Z, ADM intensity
constexpr zulong kAdmMask = 0x600010;    // laser distance, ADM distance, ADM intensity
constexpr zulong kTtlMask = 0xE01F;      // time stamp, mode, azimuth, elevation, laser distance, X, Y, Z

CaptureSession::Request request(zulong mask, int count, int bufferSamples = 0)
{
    CaptureSession::Request r;
    r.mask = {{mask, 0}};
    r.count = count;
    r.bufferSamples = bufferSamples;
    return r;
}

int starts(TestTracker &t)
{
    return t.calls("TrackerCapturingOperation");
}

} // namespace

class TestCaptureSession : public QObject {
    Q_OBJECT

private slots:
    void startsWhatItIsAsked_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<zulong>("mask");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bufferSamples");
        QTest::newRow("birdbath series") << int(CaptureTriggered) << kBirdbathMask << 6 << 1 << 0;
        QTest::newRow("one sample in a larger buffer") << int(CaptureTriggered) << kSmrMask << 1 << 1 << 6;
        QTest::newRow("ADM points, optical switch")
            << int(CaptureOpticalSwitch) << kAdmMask << 5000 << 2 << 0;
        QTest::newRow("servo step response") << int(CaptureStepResponse) << zulong(0x8) << 1000 << 1 << 0;
        QTest::newRow("TTL points, the device's own form") << int(CaptureTtl) << kTtlMask << 5 << 0 << 0;
    }
    void startsWhatItIsAsked()
    {
        QFETCH(int, mode);
        QFETCH(zulong, mask);
        QFETCH(int, count);
        QFETCH(int, rate);
        QFETCH(int, bufferSamples);
        TestServices services;
        TestTracker t({}, TestTracker::OnRail);
        CaptureSession session;
        CaptureSession::Request r = request(mask, count, bufferSamples);
        r.mode = TCK_CAPTUREMODE(mode);
        r.rate = zulong(rate);
        QCOMPARE(session.start(&t.device, r), 0);
        QVERIFY(session.active());
        QCOMPARE(session.count(), count);
        const zemsim::CaptureState state = t.control().capture();
        QVERIFY(state.armed);
        QCOMPARE(state.mode, mode);
        QCOMPARE(state.mask.word[0], mask);
        QCOMPARE(state.mask.word[1], 0u);
        QCOMPARE(int(state.count), count);
        QCOMPARE(int(state.rate), rate);
        QCOMPARE(state.flag, false);
    }

    // Without a buffer the library would write into nothing: no call at all.
    void refusesWithoutABuffer_data()
    {
        QTest::addColumn<bool>("withDevice");
        QTest::addColumn<zulong>("mask");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("bufferSamples");
        QTest::addColumn<int>("failure");
        const int none = int(CaptureSession::BufferFailure::None);
        QTest::newRow("no device") << false << kBirdbathMask << 6 << 0 << none;
        QTest::newRow("no samples") << true << kBirdbathMask << 0 << 0 << none;
        QTest::newRow("no columns") << true << zulong(0) << 6 << 0 << none;
        QTest::newRow("buffer smaller than the capture") << true << kSmrMask << 6 << 2 << none;
        QTest::newRow("more than 4 GB")
            << true << kTtlMask << 200000000 << 0 << int(CaptureSession::BufferFailure::TooLarge);
    }
    void refusesWithoutABuffer()
    {
        QFETCH(bool, withDevice);
        QFETCH(zulong, mask);
        QFETCH(int, count);
        QFETCH(int, bufferSamples);
        QFETCH(int, failure);
        TestServices services;
        TestTracker t({}, TestTracker::OnRail);
        CaptureSession session;
        QCOMPARE(session.start(withDevice ? &t.device : nullptr, request(mask, count, bufferSamples)),
                 int(ZS_INVALID_ARGUMENT));
        QVERIFY(!session.active());
        QVERIFY(!session.buffer());
        QCOMPARE(int(session.bufferFailure()), failure);
        QCOMPARE(session.sampleCount(), 0);
        QCOMPARE(starts(t), 0);
    }

    // However the buffer goes, the capture writing into it is stopped first.
    void stopsBeforeTheBufferGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a new start") << "start";
        QTest::newRow("stop") << "stop";
        QTest::newRow("the end of the session") << "end";
    }
    void stopsBeforeTheBufferGoes()
    {
        QFETCH(QString, how);
        TestServices services;
        TestTracker t({}, TestTracker::OnRail);
        auto session = std::make_unique<CaptureSession>();
        QCOMPARE(session->start(&t.device, request(kBirdbathMask, 6)), 0);
        t.control().clearJournal();
        if (how == "start") {
            QCOMPARE(session->start(&t.device, request(kBirdbathMask, 6)), 0);
            QVERIFY(t.control().expectSequence({"TrackerStopDataCollection", "TrackerCapturingOperation"}));
            QVERIFY(t.control().capture().armed);
        } else {
            if (how == "stop")
                session->stop();
            else
                session.reset();
            QCOMPARE(t.calls("TrackerStopDataCollection"), 1);
            QVERIFY(!t.control().capture().armed);
        }
        QCOMPARE(t.calls("stopMeasure"), 0);
        // A second stop has nothing left to stop.
        if (session) {
            session->stop();
            session->stop();
            QCOMPARE(t.calls("TrackerStopDataCollection"), how == "start" ? 2 : 1);
        }
    }

    // A stop the library refuses is returned, and the buffer it may still
    // write into outlives the session until the next start on the device
    // (the address sanitizer build sees a write into a freed one).
    void refusedStopKeepsTheBuffer()
    {
        TestServices services;
        TestTracker t({}, TestTracker::OnRail);
        {
            CaptureSession session;
            QCOMPARE(session.start(&t.device, request(kBirdbathMask, 6)), 0);
            t.control().failNext("TrackerStopDataCollection", ZS_INJECTED);
            QCOMPARE(session.stop(), int(ZS_INJECTED));
            QVERIFY(!session.active());
            QCOMPARE(session.stop(), 0); // nothing left to stop
        }
        QVERIFY(t.control().capture().armed);
        for (int i = 0; i < 3; ++i)
            t.device.TrackerCommandTrigger();
        t.control().advance(0);
        CaptureSession next;
        QCOMPARE(next.start(&t.device, request(kBirdbathMask, 2)), 0); // commits into the old buffer
        QCOMPARE(next.sampleCount(), 0);
    }

    // A start the library refuses holds no buffer, so nothing is stopped later.
    void refusedStartHoldsNothing()
    {
        TestServices services;
        TestTracker t({}, TestTracker::OnRail);
        {
            CaptureSession session;
            t.control().failNext("TrackerCapturingOperation", ZS_INJECTED);
            QCOMPARE(session.start(&t.device, request(kBirdbathMask, 6)), int(ZS_INJECTED));
            QCOMPARE(session.lastCode(), int(ZS_INJECTED));
            QVERIFY(!session.active());
            QCOMPARE(session.count(), 0);
        }
        QCOMPARE(t.calls("TrackerStopDataCollection"), 0);
    }

    // The count is the library's for this capture: never more than asked,
    // nothing while no capture runs. A query that fails keeps the count the
    // library gave last (a failure must not lose samples already counted).
    void fifoCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("countedBefore"); // triggers seen by an earlier good query; -1: none
        QTest::addColumn<int>("triggers");
        QTest::addColumn<bool>("queryFails");
        QTest::addColumn<int>("expected");
        QTest::newRow("none yet") << 6 << -1 << 0 << false << 0;
        QTest::newRow("some") << 6 << -1 << 4 << false << 4;
        QTest::newRow("full") << 2 << -1 << 5 << false << 2;
        QTest::newRow("query fails before any count") << 6 << -1 << 4 << true << 0;
        QTest::newRow("query fails after a count") << 6 << 3 << 5 << true << 3;
        QTest::newRow("a good query after a failed one") << 6 << 3 << 5 << false << 5;
    }
    void fifoCount()
    {
        QFETCH(int, count);
        QFETCH(int, countedBefore);
        QFETCH(int, triggers);
        QFETCH(bool, queryFails);
        QFETCH(int, expected);
        TestServices services;
        TestTracker t({}, TestTracker::OnRail);
        CaptureSession session;
        QCOMPARE(session.start(&t.device, request(kBirdbathMask, count)), 0);
        int triggered = 0;
        if (countedBefore >= 0) {
            for (; triggered < countedBefore; ++triggered)
                t.device.TrackerCommandTrigger();
            t.control().advance(0);
            QCOMPARE(session.sampleCount(), countedBefore);
            if (!queryFails) {
                t.control().failNext("TrackerFIFOinformation", ZS_INJECTED);
                QCOMPARE(session.sampleCount(), countedBefore);
            }
        }
        for (; triggered < triggers; ++triggered)
            t.device.TrackerCommandTrigger();
        t.control().advance(0);
        if (queryFails)
            t.control().failNext("TrackerFIFOinformation", ZS_INJECTED);
        QCOMPARE(session.sampleCount(), expected);
        QCOMPARE(session.lastCode(), queryFails ? int(ZS_INJECTED) : 0);
        session.stop();
        t.control().clearJournal();
        QCOMPARE(session.sampleCount(), 0);
        QCOMPARE(t.calls("TrackerFIFOinformation"), 0);
        // A new capture counts from nothing.
        QCOMPARE(session.start(&t.device, request(kBirdbathMask, count)), 0);
        t.control().failNext("TrackerFIFOinformation", ZS_INJECTED);
        QCOMPARE(session.sampleCount(), 0);
    }

    // Each column of a sample lands in its field of the record, whatever the
    // library's word order; the rest of the record is zero.
    void decodesIntoARecord_data()
    {
        QTest::addColumn<zulong>("mask");
        QTest::newRow("birdbath") << kBirdbathMask;
        QTest::newRow("SMR check") << kSmrMask;
        QTest::newRow("ADM") << kAdmMask;
    }
    void decodesIntoARecord()
    {
        QFETCH(zulong, mask);
        TestServices services;
        TestTracker t([](zemsim::Control &c) { c.setTaggedSamples(true); }, TestTracker::OnRail);
        CaptureSession session;
        QCOMPARE(session.start(&t.device, request(mask, 3)), 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(t.device.TrackerCommandTrigger(), 0);
        QCOMPARE(session.sampleCount(), 3);
        // A tagged word is its bit index times 1000 plus the sample index.
        const auto tag = [mask](zulong bit, int bitIndex, int k) {
            return (mask & bit) ? float(bitIndex * 1000 + k) : 0.0f;
        };
        for (int k = 0; k < 3; ++k) {
            REALTIME_INFO r;
            QVERIFY(session.sample(k, r));
            QCOMPARE(r.elevation, tag(CaptureVocabulary::Elevation, 2, k));
            QCOMPARE(r.azimuth, tag(CaptureVocabulary::Azimuth, 3, k));
            QCOMPARE(r.distance, tag(CaptureVocabulary::LaserDistance, 4, k));
            QCOMPARE(r.x, tag(CaptureVocabulary::X, 13, k));
            QCOMPARE(r.y, tag(CaptureVocabulary::Y, 14, k));
            QCOMPARE(r.z, tag(CaptureVocabulary::Z, 15, k));
            QCOMPARE(r.admIntensity, tag(CaptureVocabulary::AdmIntensity, 21, k));
            QCOMPARE(r.admDistance, tag(CaptureVocabulary::AdmDistance, 22, k));
            QCOMPARE(r.operationMode, 0);
            QCOMPARE(int(session.sample(k).size()), CaptureVocabulary::wordsPerSample({{mask, 0}}));
        }
        REALTIME_INFO outside;
        outside.x = 1;
        QVERIFY(!session.sample(3, outside));
        QCOMPARE(outside.x, 0.0f);
        QVERIFY(session.sample(-1).empty());
    }
};

QTEST_GUILESS_MAIN(TestCaptureSession)
#include "tst_capturesession.moc"
