// Aborts against the simulated tracker: an accepted abort of the task the
// tracker runs owes that task's one report, however the queries around it
// answer, and only that report is taken for the abort's.
#include "mainwindowfixture.h"
#include "windowwaits.h"

#include "tests/common/progresswait.h"

#include <QStatusBar>

using namespace mwtest;

class TestMainWindowAbort : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }
    void ownAbortEndsHome_data();
    void ownAbortEndsHome();
    void laterHomeKeepsItsReason_data();
    void laterHomeKeepsItsReason();
    void abortReportWhileTrackerCannotSay();

private:
    // Connected and idle; a home takes ten minutes of the tracker's time.
    MainWindow *openWithLongHomes();
};

namespace {
// The tray menu once a task has failed: Connect, Configuration, Exit.
constexpr int kCutTrayActions = 3;
const QString kHomeGivenUp =
    QStringLiteral("The tracker ended the home without reporting whether it succeeded. The "
                   "program no longer waits for it: start it again if it is still needed.");

// One step of delivery: it is either done or has stalled.
bool waitFor(const std::function<bool()> &done)
{
    return progress::waitFor(done, progress::kStallMs);
}
} // namespace

MainWindow *TestMainWindowAbort::openWithLongHomes()
{
    MainWindow &window = openRig();
    if (!connectAndSettle(window))
        return nullptr;
    sim(window).setTaskDuration(TaskHome, 600.0);
    return &window;
}

// The program aborts the home the tracker runs (as a wizard does) while one
// query around the abort fails: the home ended all the same, the wait is
// over at once, and a report the abort sends is no failure of the home.
void TestMainWindowAbort::ownAbortEndsHome_data()
{
    QTest::addColumn<int>("failedQuery");
    QTest::addColumn<bool>("abortReports");
    QTest::newRow("the queries answer") << -1 << false;
    QTest::newRow("the query before fails") << 0 << false;
    QTest::newRow("the query after fails") << 1 << false;
    QTest::newRow("the queries answer, the abort reports") << -1 << true;
    QTest::newRow("the query before fails, the abort reports") << 0 << true;
    QTest::newRow("the query after fails, the abort reports") << 1 << true;
}

void TestMainWindowAbort::ownAbortEndsHome()
{
    QFETCH(int, failedQuery);
    QFETCH(bool, abortReports);
    MainWindow *opened = openWithLongHomes();
    QVERIFY(opened);
    MainWindow &window = *opened;
    zemsim::Control control = sim(window);
    if (abortReports)
        control.setAbortPolicy(zemsim::AbortPolicy::FailureReport);
    int abortedReports = 0;
    connect(&window, &MainWindow::taskReport, this, [&](TASK_RESULT *r) {
        if (r->taskCode == TaskHome && r->errorCode == ZS_ABORTED)
            ++abortedReports;
    });
    const int trayActions = window.trayMenu->actions().size();
    QVERIFY(trayActions > kCutTrayActions);
    window.homeDevice();
    QVERIFY(waitsForHome(window));
    QCOMPARE(control.currentTask(), int(TaskHome));

    const uint64_t mark = journalMark(control);
    if (failedQuery >= 0)
        control.failNext("getCurrentTask", ZS_INJECTED, 1, zemsim::FaultStart{failedQuery, "GUI"});
    QCOMPARE(window.abortTask(), 0);
    QCOMPARE(callsSince(control, "getCurrentTask", mark, int(ZS_INJECTED)), failedQuery >= 0 ? 1 : 0);
    QCOMPARE(callsSince(control, "AbortTask", mark), 1);
    QCOMPARE(control.currentTask(), 0);
    QVERIFY(waitOver(window));
    if (abortReports)
        QVERIFY(waitFor([&] { return abortedReports == 1; }));
    QVERIFY(warnings(*services).isEmpty());
    QVERIFY(control.displayedCodes().empty());
    QCOMPARE(window.trayMenu->actions().size(), trayActions);
    QVERIFY(waitOver(window));

    // The next home is waited for and ends the wait with its own report.
    control.setTaskDuration(TaskHome, 0.0);
    window.homeDevice();
    QVERIFY(waitFor([&] { return waitOver(window); }));
    QVERIFY(warnings(*services).isEmpty());
    QVERIFY(control.displayedCodes().empty());
    QCOMPARE(window.trayMenu->actions().size(), trayActions);
}

// After an abort, a later home fails with its own reason while the tracker
// cannot say whether that home still runs: its report is taken as a report
// of the abort only when one is owed, so the failure is shown with its
// reason, the wait ends and the tray menu is cut as after any failed task.
void TestMainWindowAbort::laterHomeKeepsItsReason_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("reason");
    // The silent abort owes the aborted home's report, which never comes.
    QTest::newRow("the program's abort, then a home fails") << "own" << int(ZS_INJECTED);
    // The home had ended without a report: the user's abort ended nothing.
    QTest::newRow("the user's abort with no home running, then a home is aborted on the tracker")
        << "user idle" << int(ZS_ABORTED);
    QTest::newRow("the program's abort, a new connection, then a home is aborted on the tracker")
        << "own, reconnect" << int(ZS_ABORTED);
}

void TestMainWindowAbort::laterHomeKeepsItsReason()
{
    QFETCH(QString, before);
    QFETCH(int, reason);
    MainWindow *opened = openWithLongHomes();
    QVERIFY(opened);
    MainWindow &window = *opened;
    zemsim::Control control = sim(window);
    const int trayActions = window.trayMenu->actions().size();
    if (before == QLatin1String("user idle")) {
        control.neverReport(TaskHome, 1);
        window.homeDevice();
        control.advance(600.0);
        QCOMPARE(control.currentTask(), 0);
        QVERIFY(waitsForHome(window));
        emit window.waitDlg->taskAbort();
    } else {
        window.homeDevice();
        QCOMPARE(control.currentTask(), int(TaskHome));
        QCOMPARE(window.abortTask(), 0);
    }
    QCOMPARE(control.currentTask(), 0);
    QVERIFY(waitOver(window));
    if (before == QLatin1String("own, reconnect")) {
        QCOMPARE(window.connectDisconnect(), 0);
        QVERIFY(!window.connectedReady);
        control.setTaskDuration(TaskHome, 0.0);
        QVERIFY(connectAndSettle(window));
        control.setTaskDuration(TaskHome, 600.0);
    }
    QVERIFY(warnings(*services).isEmpty());
    QVERIFY(control.displayedCodes().empty());
    QCOMPARE(window.trayMenu->actions().size(), trayActions);

    control.failTask(TaskHome, reason, 1);
    window.homeDevice();
    QVERIFY(waitsForHome(window));
    // Every query fails from here on: asked or not, the tracker cannot say.
    control.failNext("getCurrentTask", ZS_INJECTED, -1);
    control.advance(600.0);
    QVERIFY(waitFor([&] { return !control.displayedCodes().empty() || !warnings(*services).isEmpty(); }));
    QCOMPARE(control.displayedCodes(), std::vector<int>{reason});
    QVERIFY(waitOver(window));
    QCOMPARE(window.trayMenu->actions().size(), kCutTrayActions);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Job failed."));
    QVERIFY(!warnings(*services).contains(kHomeGivenUp));
}

// The abort's report comes only after the program has homed again, and the
// tracker cannot say then whether that home runs: the report is the
// abort's, and the later home is still waited for until its own report.
void TestMainWindowAbort::abortReportWhileTrackerCannotSay()
{
    MainWindow *opened = openWithLongHomes();
    QVERIFY(opened);
    MainWindow &window = *opened;
    zemsim::Control control = sim(window);
    control.setAbortPolicy(zemsim::AbortPolicy::FailureReport);
    control.setReleaseMode(true);
    int homeReports = 0;
    connect(&window, &MainWindow::taskReport, this, [&](TASK_RESULT *r) {
        if (r->taskCode == TaskHome)
            ++homeReports;
    });
    const int trayActions = window.trayMenu->actions().size();
    window.homeDevice();
    QCOMPARE(window.abortTask(), 0);
    QCOMPARE(control.waitingReports(), 1);
    window.homeDevice();
    QCOMPARE(control.currentTask(), int(TaskHome));
    QVERIFY(waitsForHome(window));

    control.failNext("getCurrentTask", ZS_INJECTED, -1);
    QVERIFY(control.releaseNextReport());
    QVERIFY(waitFor([&] { return homeReports == 1; }));
    QVERIFY(waitsForHome(window));
    QVERIFY(control.displayedCodes().empty());
    QVERIFY(warnings(*services).isEmpty());

    control.clearFaults();
    control.advance(600.0);
    QVERIFY(waitFor([&] { return control.waitingReports() == 1; }));
    QVERIFY(control.releaseNextReport());
    QVERIFY(waitFor([&] { return homeReports == 2; }));
    QVERIFY(waitOver(window));
    QVERIFY(control.displayedCodes().empty());
    QVERIFY(warnings(*services).isEmpty());
    QCOMPARE(window.trayMenu->actions().size(), trayActions);
}

QTEST_MAIN(TestMainWindowAbort)
#include "tst_mainwindow_abort.moc"
