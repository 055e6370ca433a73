// The tests' shared wait on long activities: it goes on for as long as the
// activity moves, and gives up once it stands still. Each case is decided by
// what the probe shows, not by how fast the machine is.
#include "common/progresswait.h"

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
    QTest::qSleep(1100);
    QVERIFY(!watch.stalled(1));
    QVERIFY(!watch.stalled(1));
    QTest::qSleep(1100);
    QVERIFY(watch.stalled(1));
}

// Back to a value shown before: a circle, not progress.
void TestProgressWait::goingRoundInCirclesIsNoProgress()
{
    progress::NoveltyWatch<int> watch(1000);
    QVERIFY(!watch.stalled(0));
    QTest::qSleep(1100);
    QVERIFY(!watch.stalled(1));
    QVERIFY(!watch.stalled(0));
    QTest::qSleep(1100);
    QVERIFY(watch.stalled(0));
    QVERIFY(watch.stalled(1));
    QVERIFY(!watch.stalled(2));
}

QTEST_GUILESS_MAIN(TestProgressWait)
#include "tst_progresswait.moc"
