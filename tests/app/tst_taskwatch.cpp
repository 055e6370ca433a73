// The task watch on its own: which start a report belongs to, when a report
// that does not come is given up, and when a tracker that stops answering
// is. The tracker's answers and the clocks are scripted query by query, so
// what each look decides does not depend on how fast the timers run.
#include "app/taskwatch.h"
#include "common/progresswait.h"
#include "platform/manualclock.h"
#include "platform/testservices.h"

#include <QtTest>
#include <memory>
#include <vector>

namespace {
constexpr int kHome = 3;
constexpr int kSearch = 10;
// How long a report may take once the tracker has ended its task, and how
// long a tracker may fail every query before it counts as not answering,
// in at least three queries (README, "What the program doesn't do").
constexpr qint64 kReportGraceMs = 2000;
constexpr qint64 kSilenceMs = 30000;

// What the tracker answers to one query, and how the clocks move just
// before it answers. The last step repeats without moving the clocks.
struct Step {
    int answer;
    qint64 steadyMs = 0;   // the steady clock (and the wall clock with it)
    qint64 wallStepMs = 0; // the wall clock alone, as when the system time is set
    bool queued = false;   // a report of the home waits in the window's queue
};

struct Loss {
    int task;
    TaskWatch::Loss loss;
    int atQuery;
};

class Rig {
public:
    Rig()
    {
        // The watch's waits take hundredths of a second.
        services.clock().setScale(1000);
        watch = std::make_unique<TaskWatch>(
            [this](int task, TaskWatch::Loss loss) {
                losses.push_back({task, loss, queries});
            },
            [this] { return answer(); }, [this](int task) { return task == kHome ? arrived : 0; });
    }

    int answer()
    {
        const Step &s = script.at(std::min<size_t>(queries, script.size() - 1));
        const bool moves = queries < int(script.size());
        ++queries;
        if (moves) {
            services.clock().advanceMs(s.steadyMs);
            if (s.wallStepMs != 0)
                services.clock().setNow(services.clock().now().addMSecs(s.wallStepMs));
        }
        arrived = s.queued ? 1 : 0;
        return s.answer;
    }

    // The watch asks until it gives up or has asked `count` times.
    void runUntilLossOr(int count) { QTRY_VERIFY_WITH_TIMEOUT(!losses.empty() || queries >= count, 20000); }

    TestServices services{TestServices::KeepWorkingDirectory};
    std::vector<Step> script{{0}};
    std::vector<Loss> losses;
    int queries = 0;
    int arrived = 0;
    std::unique_ptr<TaskWatch> watch;
};

bool sameLosses(const std::vector<Loss> &a, const std::vector<Loss> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].task != b[i].task || a[i].loss != b[i].loss || a[i].atQuery != b[i].atQuery)
            return false;
    return true;
}
} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class TestTaskWatch : public QObject {
    Q_OBJECT

private slots:
    void reportOfTwoStarts_data();
    void reportOfTwoStarts();
    void reportGivenUp_data();
    void reportGivenUp();
    void silentTrackerGivenUp_data();
    void silentTrackerGivenUp();
    void abortReportsTakenOnce();
    void abortReportOrLaterStart_data();
    void abortReportOrLaterStart();
    void unreportedTask();

private:
    void runScript(TaskWatch::Loss loss);
};

// Two homes started, one report came: whose it is decides whether the
// second is still waited for.
void TestTaskWatch::reportOfTwoStarts_data()
{
    QTest::addColumn<int>("running");
    QTest::addColumn<int>("behind");
    QTest::addColumn<bool>("earlier");
    QTest::newRow("the second home runs") << kHome << 0 << true;
    QTest::newRow("the tracker cannot say") << -1 << 0 << true;
    QTest::newRow("the second's report waits behind it") << 0 << 1 << true;
    QTest::newRow("no home runs, nothing behind") << 0 << 0 << false;
    QTest::newRow("another task runs") << kSearch << 0 << false;
}

void TestTaskWatch::reportOfTwoStarts()
{
    QFETCH(int, running);
    QFETCH(int, behind);
    QFETCH(bool, earlier);
    Rig rig;
    rig.script = {{running}};
    rig.arrived = behind;
    rig.watch->await(kHome);
    rig.watch->await(kHome);
    rig.watch->heard(kHome);
    QCOMPARE(rig.watch->awaiting(kHome), earlier);
    QVERIFY(sameLosses(rig.losses, earlier ? std::vector<Loss>{}
                                           : std::vector<Loss>{{kHome, TaskWatch::Superseded, rig.queries}}));
    if (!earlier)
        return;
    // The second report is the latest start's: nothing is owed after it.
    rig.watch->heard(kHome);
    QVERIFY(!rig.watch->awaiting(kHome));
    QVERIFY(rig.losses.empty());
}

// A home whose report never comes is given up once the tracker has said,
// for the time a report may take on the steady clock, that it no longer
// runs it. Neither a step of the wall clock nor a home that runs long ends
// the wait early.
void TestTaskWatch::reportGivenUp_data()
{
    QTest::addColumn<std::vector<Step>>("script");
    QTest::addColumn<int>("givenUpAt");
    const qint64 hour = 3600 * 1000;
    QTest::newRow("the grace on the steady clock")
        << std::vector<Step>{{0}, {0, kReportGraceMs - 1}, {0, 1}} << 3;
    QTest::newRow("a millisecond short of the grace")
        << std::vector<Step>{{0}, {0, kReportGraceMs - 1}, {0}, {0}, {0}} << 0;
    QTest::newRow("the wall clock set an hour on")
        << std::vector<Step>{{0}, {0, 0, hour}, {0}, {0, kReportGraceMs}} << 4;
    QTest::newRow("the wall clock set an hour back")
        << std::vector<Step>{{0}, {0, 0, -hour}, {0}, {0, kReportGraceMs}} << 4;
    // Asked every ten seconds while it runs, the home runs for ten minutes.
    QTest::newRow("a home that runs ten minutes")
        << std::vector<Step>{{kHome}, {kHome, 10000},     {kHome, 10000}, {kHome, 60000}, {kHome, 520000},
                             {0},     {0, kReportGraceMs}}
        << 7;
    QTest::newRow("the grace runs from the last time it ran") << std::vector<Step>{{0},
                                                                                   {kHome, kReportGraceMs},
                                                                                   {0, kReportGraceMs},
                                                                                   {0, kReportGraceMs - 1},
                                                                                   {0, 1}}
                                                              << 5;
    QTest::newRow("a report waits in the queue")
        << std::vector<Step>{{0}, {0, kReportGraceMs, 0, true}, {0, kReportGraceMs}, {0, kReportGraceMs}}
        << 4;
}

void TestTaskWatch::reportGivenUp()
{
    runScript(TaskWatch::GivenUp);
}

// A tracker that fails every query for the bound, in at least three
// queries in a row, is given up with one loss; an answer starts the run
// again.
void TestTaskWatch::silentTrackerGivenUp_data()
{
    QTest::addColumn<std::vector<Step>>("script");
    QTest::addColumn<int>("givenUpAt");
    QTest::newRow("the bound") << std::vector<Step>{{-1}, {-1, kSilenceMs - 1}, {-1, 1}} << 3;
    QTest::newRow("a millisecond short of the bound")
        << std::vector<Step>{{-1}, {-1, kSilenceMs - 1}, {-1}, {-1}, {-1}, {-1}} << 0;
    QTest::newRow("the bound in two queries: a third is asked")
        << std::vector<Step>{{-1}, {-1, kSilenceMs}, {-1}} << 3;
    QTest::newRow("an answer starts the run again")
        << std::vector<Step>{{-1}, {-1, kSilenceMs - 1}, {kHome}, {-1, 1},
                             {-1}, {-1, kSilenceMs - 1}, {-1, 1}}
        << 7;
    QTest::newRow("after the home ended")
        << std::vector<Step>{{0}, {-1}, {-1, kSilenceMs / 2}, {-1, kSilenceMs / 2}} << 4;
}

void TestTaskWatch::silentTrackerGivenUp()
{
    runScript(TaskWatch::NoAnswer);
}

// The home is awaited and the tracker answers as scripted: it is given up
// with the loss at the query given, or (at 0) not at all.
void TestTaskWatch::runScript(TaskWatch::Loss loss)
{
    QFETCH(std::vector<Step>, script);
    QFETCH(int, givenUpAt);
    Rig rig;
    rig.script = script;
    rig.watch->await(kHome);
    rig.runUntilLossOr(givenUpAt > 0 ? givenUpAt : int(script.size()) + 3);
    if (givenUpAt == 0) {
        QVERIFY(rig.losses.empty());
        QVERIFY(rig.watch->awaiting(kHome));
        return;
    }
    QVERIFY(sameLosses(rig.losses, {{kHome, loss, givenUpAt}}));
    QVERIFY(!rig.watch->awaiting(kHome));
    // Given up once: the tracker is not asked again.
    const int after = rig.queries;
    progress::pass(50);
    QCOMPARE(rig.queries, after);
}

// The one report an abort may send is taken once per abort and only for
// the task aborted; a disconnection expects none.
void TestTaskWatch::abortReportsTakenOnce()
{
    Rig rig;
    QVERIFY(!rig.watch->takeAbortReport(kHome));
    rig.watch->abortMaySend(kHome);
    rig.watch->abortMaySend(kHome);
    QVERIFY(!rig.watch->takeAbortReport(kSearch));
    QVERIFY(rig.watch->takeAbortReport(kHome));
    QVERIFY(rig.watch->takeAbortReport(kHome));
    QVERIFY(!rig.watch->takeAbortReport(kHome));

    rig.watch->abortMaySend(kHome);
    rig.watch->reset();
    QVERIFY(!rig.watch->takeAbortReport(kHome));
}

// An abort ended a home and a later home is awaited: the report that comes
// is the abort's while the later home runs, while the tracker cannot say, or
// while the later home's report waits behind it; otherwise it is the later
// home's, and the abort sent none.
void TestTaskWatch::abortReportOrLaterStart_data()
{
    QTest::addColumn<int>("running");
    QTest::addColumn<int>("behind");
    QTest::addColumn<bool>("abortsReport");
    QTest::newRow("the later home runs") << kHome << 0 << true;
    QTest::newRow("the tracker cannot say") << -1 << 0 << true;
    QTest::newRow("the later home's report waits behind it") << 0 << 1 << true;
    QTest::newRow("no home runs, nothing behind") << 0 << 0 << false;
    QTest::newRow("another task runs") << kSearch << 0 << false;
}

void TestTaskWatch::abortReportOrLaterStart()
{
    QFETCH(int, running);
    QFETCH(int, behind);
    QFETCH(bool, abortsReport);
    Rig rig;
    rig.script = {{running, 0, 0, behind > 0}};
    rig.arrived = behind;
    rig.watch->abortMaySend(kHome);
    rig.watch->await(kHome);
    QCOMPARE(rig.watch->takeAbortReport(kHome), abortsReport);
    if (!abortsReport)
        rig.watch->heard(kHome);
    // The abort owes nothing more either way; only the later home's
    // report is still awaited when the abort's came.
    QCOMPARE(rig.watch->awaiting(kHome), abortsReport);
    rig.script = {{kHome}};
    QVERIFY(!rig.watch->takeAbortReport(kHome));
    QVERIFY(rig.losses.empty());
}

// The task the tracker runs when it cannot say: the one awaited whose
// report has not come.
void TestTaskWatch::unreportedTask()
{
    Rig rig;
    QCOMPARE(rig.watch->unreported(), 0);
    rig.watch->await(kHome);
    QCOMPARE(rig.watch->unreported(), kHome);
    rig.watch->await(kSearch);
    rig.arrived = 1;
    QCOMPARE(rig.watch->unreported(), kSearch);
    rig.watch->forget(kSearch);
    QCOMPARE(rig.watch->unreported(), 0);
}

QTEST_MAIN(TestTaskWatch)
#include "tst_taskwatch.moc"
