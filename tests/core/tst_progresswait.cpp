// The tests' shared wait on long activities: it goes on for as long as the
// activity moves, and gives up once it stands still. Each case is decided by
// what the probe shows, not by how fast the machine is.
#include "common/progresswait.h"

#include <QTimer>
#include <QtTest>

#include <algorithm>

class TestProgressWait : public QObject {
    Q_OBJECT
private slots:
    void movingActivityIsWaitedFor();
    void stillActivityIsGivenUp();
    void activityThatStopsIsGivenUp();
    void doneAtTheLastLookCounts();
    void aChangeStartsTheSpanAgain();
    void goingRoundInCirclesIsNoProgress();
    void aSpanCountsTheLoopsTurns();
    void aSlowProgramIsWaitedForItsPace();
    void aSpanWithoutALoopCountsTheWall();
    void theCeilingLiesBetweenASlowLoopAndCTestsLimit();
    void aWaitIsNamedAsItsCallerWroteIt_data();
    void aWaitIsNamedAsItsCallerWroteIt();
};

// Every look shows something new: a stall span far shorter than the whole
// wait never ends it.
void TestProgressWait::movingActivityIsWaitedFor()
{
    int looks = 0;
    const bool done = progress::waitWhileProgressing([&] { return looks >= 40; }, [&] { return ++looks; }, 1);
    QVERIFY(done);
    QCOMPARE(looks, 40);
    int sleeps = 0;
    QVERIFY(
        progress::waitWhileProgressingNoEvents([&] { return sleeps >= 50; }, [&] { return ++sleeps; }, 1));
}

void TestProgressWait::stillActivityIsGivenUp()
{
    QVERIFY(!progress::waitWhileProgressing([] { return false; }, [] { return 7; }, 1));
    QVERIFY(!progress::waitWhileProgressingNoEvents([] { return false; }, [] { return 7; }, 1));
}

// It moves for a while, then stands: given up after its last move.
void TestProgressWait::activityThatStopsIsGivenUp()
{
    int looks = 0;
    QVERIFY(!progress::waitWhileProgressing([] { return false; }, [&] { return std::min(++looks, 30); }, 1));
    QVERIFY(looks > 30);
}

// Done by the look that finds the stall: done, not given up.
void TestProgressWait::doneAtTheLastLookCounts()
{
    int probes = 0;
    QVERIFY(progress::waitWhileProgressing([&] { return probes >= 2; },
                                           [&] {
                                               ++probes;
                                               return 0;
                                           },
                                           0));
    QCOMPARE(probes, 2);
}

// The span counts from the last change, not from the start.
void TestProgressWait::aChangeStartsTheSpanAgain()
{
    auto watch = progress::watchStalls(0, 1000);
    progress::pass(1100);
    QVERIFY(!watch.stalled(1));
    QVERIFY(!watch.stalled(1));
    progress::pass(1100);
    QVERIFY(watch.stalled(1));
}

// Back to a value shown before: a circle, not progress.
void TestProgressWait::goingRoundInCirclesIsNoProgress()
{
    progress::NoveltyWatch<int> watch(1000);
    QVERIFY(!watch.stalled(0));
    progress::pass(1100);
    QVERIFY(!watch.stalled(1));
    QVERIFY(!watch.stalled(0));
    progress::pass(1100);
    QVERIFY(watch.stalled(0));
    QVERIFY(watch.stalled(1));
    QVERIFY(!watch.stalled(2));
}

// A span is over once the event loop has turned as often as it does in the
// span on a quiet machine: time in which it could not turn does not count.
void TestProgressWait::aSpanCountsTheLoopsTurns()
{
    const progress::Span span(100);
    QTest::qSleep(300);
    QVERIFY(!span.over());
    progress::pass(100);
    QVERIFY(span.over());
}

// A program three times slower than the wait's span allows for on a quiet
// machine (each turn of its loop takes 30 ms of work) is still waited for:
// the span stretches with the turns, the QTRY_ macros' as well.
void TestProgressWait::aSlowProgramIsWaitedForItsPace()
{
    int ticks = 0;
    QTimer work;
    QObject::connect(&work, &QTimer::timeout, [&] {
        ++ticks;
        QTest::qSleep(30);
    });
    work.start(progress::kBeatMs);
    QVERIFY(progress::waitFor([&] { return ticks >= 30; }, 400));
    ticks = 0;
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 30, 400);
    ticks = 0;
    auto watch = progress::watchStalls(0, 400);
    QVERIFY(progress::waitWatching([&] { return ticks >= 30; }, [] { return 0; }, watch));
}

// Where no loop turns (another thread does the work), the wall counts.
void TestProgressWait::aSpanWithoutALoopCountsTheWall()
{
    const progress::Span span(100, progress::Span::Count::Wall);
    QTest::qSleep(150);
    QVERIFY(span.over());
}

// A span past its ceiling stops the test, so the ceiling must come well
// before CTest's limit on a test (300 s: at 40 % of it), and late enough
// that a loop at a third of its quiet pace, the slowest a loaded machine
// gave, ends each span of up to ten seconds by its turns.
void TestProgressWait::theCeilingLiesBetweenASlowLoopAndCTestsLimit()
{
    for (int ms = 1; ms <= 8 * progress::kStallMs; ms += 1 + ms / 16) {
        const int ceiling = progress::ceilingMs(ms);
        QVERIFY2(ceiling <= 120000, qPrintable(QStringLiteral("%1 ms: %2").arg(ms).arg(ceiling)));
        if (ms <= 10000)
            QVERIFY2(ceiling >= 3 * ms, qPrintable(QStringLiteral("%1 ms: %2").arg(ms).arg(ceiling)));
    }
}

// The place is the caller's line; a QTRY_ expression loses the parentheses
// the macros wrap it in, and only those.
void TestProgressWait::aWaitIsNamedAsItsCallerWroteIt_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("said");
    QTest::newRow("no expression") << QString() << "the wait at tst_progresswait.cpp:12";
    QTest::newRow("bare") << "done"
                          << "the wait at tst_progresswait.cpp:12 for `done`";
    QTest::newRow("wrapped thrice") << "(((done)))"
                                    << "the wait at tst_progresswait.cpp:12 for `done`";
    QTest::newRow("two groups") << "(a) && (b)"
                                << "the wait at tst_progresswait.cpp:12 for `(a) && (b)`";
    QTest::newRow("call inside") << "(f(x))"
                                 << "the wait at tst_progresswait.cpp:12 for `f(x)`";
}

void TestProgressWait::aWaitIsNamedAsItsCallerWroteIt()
{
    QFETCH(QString, what);
    QFETCH(QString, said);
    const QByteArray text = what.toUtf8();
    const progress::Where where(what.isNull() ? nullptr : text.constData(), "/somewhere/tst_progresswait.cpp",
                                12);
    char out[200];
    progress::detail::describe(where, out, sizeof out);
    QCOMPARE(QString::fromUtf8(out), said);
    // Named at the call, not inside the header.
    const progress::Where here;
    QCOMPARE(QString::fromUtf8(here.file).section('/', -1), QStringLiteral("tst_progresswait.cpp"));
    QCOMPARE(here.line, __LINE__ - 2);
}

QTEST_GUILESS_MAIN(TestProgressWait)
#include "tst_progresswait.moc"
