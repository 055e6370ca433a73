// The samples the simulated tracker takes, of every kind, as one notion:
// each is pending from its trigger to the end of its averaging (a TTL
// capture while it listens, a two-face measurement while it runs), its span
// and every move of the SMR are in the journal, and a walking SMR held by
// the operator's hand stands still through a sample.
#include "common/samplejournal.h"
#include "zem/zemtesthelpers.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

using zemtest::Recorder;

namespace {

// Just short of an edge, s.
constexpr double kShort = 0.001;

// Stepping time, capture rates in seconds; connected and locked on the
// 1.5" SMR on T1.
class Fixture {
public:
    Fixture()
    {
        zemsim::Control c = control();
        c.useDeterministicProfile();
        c.setCaptureTimeScale(1);
        c.setTaskDuration(TaskSightCheck, 6.0);
        c.setQvcPickDuration(0.3);
        zemtest::connectAndHome(device, recorder);
        c.applyPlacement(zemsim::Placement::atTarget("T1"));
        c.advance(0.1);
    }
    zemsim::Control control() { return zemsim::control(&device); }
    int start(TCK_CAPTUREMODE mode, zulong count, zulong rate)
    {
        buffer.assign(std::size_t(count) * 8, GDATCAP_TYPE{0});
        void *handle = nullptr;
        return controller.TrackerCapturingOperation(mode, buffer.data(), TCKDATAMASK{{0xE000, 0}}, count,
                                                    rate, handle, false);
    }
    int startTtl(zulong count)
    {
        buffer.assign(std::size_t(count) * 8, GDATCAP_TYPE{0});
        void *handle = nullptr;
        const int rc = device.TrackerCapturingOperation(CaptureTtl, buffer.data(), TCKDATAMASK{{0xE000, 0}},
                                                        0.0f, 0.0f, count, 0, 0, handle);
        return rc != 0 ? rc : device.startTTL();
    }
    samplejournal::Reading journal(uint64_t after = 0)
    {
        return samplejournal::read(control().journal(), after);
    }
    uint64_t mark()
    {
        const std::vector<zemsim::JournalEntry> j = control().journal();
        return j.empty() ? 0 : j.back().seq;
    }

    Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    CDevController controller{&device};
    std::vector<GDATCAP_TYPE> buffer;
};

// One kind of sample: starts it (a trigger, a task) and gives the span it
// should have, s; how the user or the program ends it early.
struct Kind {
    const char *name; // as the journal names it
    double span;      // kNever: until the stop
    std::function<int(Fixture &)> start;
    std::function<int(Fixture &)> stop;
};

const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> k{
        {"triggered capture", 2.0,
         [](Fixture &f) { return f.start(CaptureTriggered, 4, 2) ?: f.device.TrackerCommandTrigger(); },
         [](Fixture &f) { return f.device.stopMeasure(); }},
        {"optical switch capture", 1.0,
         [](Fixture &f) { return f.start(CaptureOpticalSwitch, 4, 1) ?: f.device.TrackerCommandTrigger(); },
         [](Fixture &f) { return f.controller.TrackerStopDataCollection(); }},
        {"sigma point", 3.0,
         [](Fixture &f) {
             void *handle = nullptr;
             return f.device.startSigmaMeasure(3000, handle, 3, false) ?: f.device.TrackerCommandTrigger();
         },
         [](Fixture &f) { return f.device.stopMeasure(); }},
        // Listening until its third pulse, one a second, has taken the last sample.
        {"TTL capture listening", 3.0,
         [](Fixture &f) {
             const int rc = f.startTtl(3) ?: f.device.TrackerCommandTrigger();
             f.control().injectTtlPulses(3, 1.0);
             return rc;
         },
         [](Fixture &f) { return f.device.stopTTL(); }},
        {"two faces", 6.0, [](Fixture &f) { return f.device.BKSightChecking(); },
         [](Fixture &f) { return f.device.AbortTask(); }},
        {"two faces", 0.3, [](Fixture &f) { return f.controller.startQVC(2) ?: f.controller.QVCPick(); },
         [](Fixture &f) { return f.device.AbortTask(); }},
    };
    return k;
}

} // namespace

class TestZemSamples : public QObject {
    Q_OBJECT

private slots:
    void pendingFromTriggerToEnd_data();
    void pendingFromTriggerToEnd();
    void streamAsksNoRest();
    void everyMoveIsJournalled_data();
    void everyMoveIsJournalled();
    void handHoldsTheWalkThroughASample_data();
    void handHoldsTheWalkThroughASample();
    void placedWhereAWalkEndsStaysThere();
    void homeCarriesOnceTheSampleIsIn_data();
    void homeCarriesOnceTheSampleIsIn();
};

void TestZemSamples::pendingFromTriggerToEnd_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("stopped");
    for (int k = 0; k < int(kinds().size()); ++k) {
        const Kind &kind = kinds()[std::size_t(k)];
        const QString name = QStringLiteral("%1, %2 s").arg(QLatin1String(kind.name)).arg(kind.span);
        QTest::newRow(qPrintable(name + QStringLiteral(": in"))) << k << false;
        QTest::newRow(qPrintable(name + QStringLiteral(": stopped halfway"))) << k << true;
    }
}

// Each kind of sample is pending from its trigger on, until the end of its
// averaging (and not a moment before) or until it is stopped; its span in
// the journal runs from that trigger to that end, where the SMR rested.
void TestZemSamples::pendingFromTriggerToEnd()
{
    QFETCH(int, kind);
    QFETCH(bool, stopped);
    const Kind &k = kinds()[std::size_t(kind)];
    Fixture f;
    zemsim::Control c = f.control();
    QVERIFY(!c.samplePending());
    const uint64_t begun = c.samplesBegun();
    const uint64_t from = f.mark();
    const double t0 = c.now();
    QCOMPARE(k.start(f), 0);
    QVERIFY(c.samplePending());
    QCOMPARE(c.samplesBegun(), begun + 1);
    double end = t0 + k.span;
    if (stopped) {
        c.advance(k.span / 2);
        QVERIFY(c.samplePending());
        QCOMPARE(k.stop(f), 0);
        end = t0 + k.span / 2;
    } else {
        c.advance(k.span - kShort);
        QVERIFY(c.samplePending());
        c.advance(kShort);
    }
    QVERIFY(!c.samplePending());
    // A TTL capture's pulses are samples of their own, inside its span.
    std::vector<samplejournal::Span> spans;
    for (const samplejournal::Span &s : f.journal(from).spans)
        if (s.kind == k.name)
            spans.push_back(s);
    QCOMPARE(int(spans.size()), 1);
    const samplejournal::Span &s = spans.front();
    QVERIFY(s.rest);
    QCOMPARE(s.taken, !stopped);
    QVERIFY2(std::fabs(s.from - t0) < 1e-9 && std::fabs(s.to - end) < 1e-9,
             qPrintable(samplejournal::describe(s)));
    QVERIFY2(samplejournal::apart(s.smr, c.smrInStation()) < 1e-6, qPrintable(samplejournal::describe(s)));
}

// A continuous capture follows the SMR as it goes: its stream is in the
// journal but asks no rest, so nothing is pending while it runs.
void TestZemSamples::streamAsksNoRest()
{
    Fixture f;
    zemsim::Control c = f.control();
    const uint64_t from = f.mark();
    const uint64_t begun = c.samplesBegun();
    QCOMPARE(f.start(CaptureContinuous, 100, 10), 0);
    QCOMPARE(f.device.TrackerCommandTrigger(), 0);
    c.advance(0.5);
    QVERIFY(!c.samplePending());
    QCOMPARE(c.samplesBegun(), begun);
    c.advance(1.0);
    const samplejournal::Reading r = f.journal(from);
    QCOMPARE(int(r.spans.size()), 1);
    QCOMPARE(QString::fromStdString(r.spans[0].kind), QStringLiteral("continuous capture"));
    QVERIFY(!r.spans[0].rest);
    QVERIFY(r.spans[0].taken);
    QVERIFY2(std::fabs(r.spans[0].to - r.spans[0].from - 1.0) < 1e-9,
             qPrintable(samplejournal::describe(r.spans[0])));
}

void TestZemSamples::everyMoveIsJournalled_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("placed on a target") << 0;
    QTest::newRow("seated on a target") << 1;
    QTest::newRow("walked to a target at 500 mm/s") << 2;
    QTest::newRow("turned") << 3;
    QTest::newRow("the station to another set-up") << 4;
    QTest::newRow("into a nest by a carried home") << 5;
    QTest::newRow("a point of the operator's") << 6;
}

// Whoever moves the SMR, turns it or moves the station, the journal says
// when and where the SMR comes to rest (a walk: at its end), once.
void TestZemSamples::everyMoveIsJournalled()
{
    QFETCH(int, action);
    double walk = 0; // s on the way
    Fixture f;
    zemsim::Control c = f.control();
    const uint64_t from = f.mark();
    const double t0 = c.now();
    switch (action) {
    case 0:
        QVERIFY(c.placeSmrAtTarget("T2"));
        break;
    case 1:
        QVERIFY(c.seatSmrAtTarget("T2"));
        break;
    case 2:
        QVERIFY(c.walkSmrToTarget("T2", 500.0));
        walk = samplejournal::apart(c.targetPosition("T1"), c.targetPosition("T2")) / 500.0;
        break;
    case 3:
        c.setSmrOrientation(90.0, 0.0);
        break;
    case 4:
        QVERIFY(c.moveStation("inside"));
        break;
    case 5:
        c.setHomingCarriesSmr(true);
        QCOMPARE(f.device.Home(0), 0);
        break;
    default:
        c.applyPlacement(zemsim::Placement::at({100, 2000, 50}));
        break;
    }
    const samplejournal::Reading r = f.journal(from);
    QCOMPARE(int(r.moves.size()), 1);
    QVERIFY2(std::fabs(r.moves[0].at - t0) < 1e-9 && std::fabs(r.moves[0].restsFrom - (t0 + walk)) < 1e-6,
             r.moves[0].line.c_str());
    c.advance(walk + 3);
    QVERIFY2(samplejournal::apart(r.moves[0].to, c.smrInStation()) < 1e-6, r.moves[0].line.c_str());
}

void TestZemSamples::handHoldsTheWalkThroughASample_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("stream");
    QTest::newRow("held: a triggered sample") << true << false;
    QTest::newRow("not held") << false << false;
    QTest::newRow("held, but a stream asks no rest") << true << true;
}

// The SMR walks from T1 to T2; a sample is triggered half way. Held by the
// operator's hand, it stands still from that moment through the sample
// (and stays there after it: the hand walks on, not the tracker), so no
// move falls inside the sample; not held, the walk goes on through it, as
// it does through a stream.
void TestZemSamples::handHoldsTheWalkThroughASample()
{
    QFETCH(bool, held);
    QFETCH(bool, stream);
    Fixture f;
    zemsim::Control c = f.control();
    c.setSamplesHoldSmr(held);
    QCOMPARE(stream ? f.start(CaptureContinuous, 1000, 10) : f.start(CaptureTriggered, 4, 1), 0);
    const uint64_t from = f.mark();
    QVERIFY(c.walkSmrToTarget("T2", 500.0));
    c.advance(2.0);
    const zemsim::Vec3 half = c.smrPosition();
    QCOMPARE(f.device.TrackerCommandTrigger(), 0);
    c.advance(1.5);
    const bool stood = samplejournal::apart(c.smrPosition(), half) < 1e-9;
    QCOMPARE(stood, held && !stream);
    int heldLines = 0;
    for (const zemsim::JournalEntry &e : c.journal())
        heldLines += e.seq > from && e.thread == "operator" && e.args == "SMR held still";
    QCOMPARE(heldLines, stood ? 1 : 0);
    const QStringList inside = samplejournal::movesInsideSamples(f.journal(from));
    QVERIFY2(inside.isEmpty() == (held || stream), qPrintable(inside.join(QLatin1String("; "))));
}

// Set by hand exactly where a walk under way would end, the SMR is there at
// once and stays: the walk is over.
void TestZemSamples::placedWhereAWalkEndsStaysThere()
{
    Fixture f;
    zemsim::Control c = f.control();
    const zemsim::Vec3 t2 = c.targetPosition("T2");
    QVERIFY(c.walkSmrToTarget("T2", 500.0));
    c.advance(1.0);
    c.placeSmrAt(t2);
    for (int k = 0; k < 3; ++k) {
        QVERIFY(samplejournal::apart(c.smrPosition(), t2) < 1e-9);
        c.advance(1.0);
    }
}

void TestZemSamples::homeCarriesOnceTheSampleIsIn_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("the sample in") << false;
    QTest::newRow("the sample dropped") << true;
}

// A page homes while a sample of 1 s is still being taken on T1: the hand
// that carries the SMR into the nest waits until the sample is in (or
// dropped) and sets it there then; the home of 2 s finds it.
void TestZemSamples::homeCarriesOnceTheSampleIsIn()
{
    QFETCH(bool, stopped);
    Fixture f;
    zemsim::Control c = f.control();
    c.setTaskDuration(TaskHome, 2.0);
    c.setHomingCarriesSmr(true);
    QCOMPARE(f.start(CaptureTriggered, 4, 1), 0);
    const uint64_t from = f.mark();
    QCOMPARE(f.device.TrackerCommandTrigger(), 0);
    c.advance(0.5);
    QCOMPARE(f.device.Home(0), 0);
    c.advance(0.5 - kShort);
    QCOMPARE(c.smrNest(), -1);
    if (stopped)
        QCOMPARE(f.device.stopMeasure(), 0);
    else
        c.advance(kShort);
    QCOMPARE(c.smrNest(), 0);
    c.advance(2.0);
    QVERIFY(f.recorder.waitFor(3));
    QVERIFY(f.recorder.reports().back().result.success);
    const QStringList inside = samplejournal::movesInsideSamples(f.journal(from));
    QVERIFY2(inside.isEmpty(), qPrintable(inside.join(QLatin1String("; "))));
}

QTEST_MAIN(TestZemSamples)
#include "tst_zemsamples.moc"
