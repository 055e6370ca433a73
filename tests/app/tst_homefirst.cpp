/*
 * Tests that the main window homes the tracker before it opens a procedure's wizard, and that it
 * opens the wizard only on that home's report. The tracker is simulated (zemsim) and FakeFactory
 * records each wizard the window creates. start() builds the window, installs the factory,
 * connects, and clears the simulator's journal and the prompts, so each test counts only what it
 * causes itself. Tests then press a procedure and steer the simulator with release mode, refusals,
 * injected faults, task durations and clock advances. They check the pending flags, the wizards
 * created, the order of device calls, the log file and what the user is told, covering user and
 * program aborts, late or lost home reports, the logged home position and the offer of a stored
 * virtual level frame.
 */
#include "app/procedurefactory.h"
#include "common/progresswait.h"
#include "core/logfile.h"
#include "mainwindowfixture.h"

#include <QDialog>
#include <QRegularExpression>
#include <QStatusBar>
#include <map>

using namespace mwtest;

namespace {
// Stands in for a wizard: exec runs the test's hook and returns at once.
class FakeProcedure : public QDialog {
public:
    // The hook may be empty; the window parents the dialog like a real wizard.
    FakeProcedure(QWidget *parent, std::function<void()> onRun) : QDialog(parent), m_onRun(std::move(onRun))
    {
    }
    // Runs the hook inside exec, so a test sees the window's state while the wizard is open
    // (procedureRunning, the log file closed). It returns Accepted at once without a modal loop,
    // so the test never blocks.
    int exec() override
    {
        // Kinds with no hook return without doing anything.
        if (m_onRun)
            m_onRun();
        return Accepted;
    }

private:
    std::function<void()> m_onRun;
};

// Records each create in call order, so tests can compare created with the exact list of wizards
// expected, including none at all.
class FakeFactory : public ProcedureFactory {
public:
    QWidget *create(Procedure kind, QWidget *parent, DataSampler *) override
    {
        created << kind;
        // onRun[kind] inserts an empty function for a kind with no hook, so that wizard does
        // nothing.
        return new FakeProcedure(parent, onRun[kind]);
    }
    // An empty list means the window opened no wizard.
    QList<Procedure> created;
    // Keyed by procedure kind; a test sets an entry before pressing the procedure that uses it.
    std::map<Procedure, std::function<void()>> onRun;
};

// The virtual-level tests write and read ModelNumber and Level_XX/YY/ZZ under this current-user
// key, so the window must read the same key for an offer to be made.
const QString kProgramKey = QStringLiteral("Software\\Quornell\\Quenvalis-4");

// Two homes asked for, and what became of them.
enum TwoHomes { FirstLost, FirstReportsLate, FirstReportsLateUnasked, FirstFailsLate, SecondRefusedBusy };

// Copies the simulator's tracker info, changes the model number and type name, and writes it back;
// it is passed as start's configure hook, so the change is in place before the window connects.
void setModel(zemsim::Control &c, int model, const char *typeName = "Ulvarin Tracker")
{
    zemsim::TrackerInfo info = c.tracker();
    info.model = model;
    info.typeName = typeName;
    c.setTracker(info);
}
} // namespace

// WindowRig supplies services, window, sim() and the journal helpers used below.
class TestHomeFirst : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void birdbathOpensAfterHome();
    void refusedHomeThenNextPress_data();
    void refusedHomeThenNextPress();
    void fullQvcSkipsWhenAnotherTaskAnnounced();
    void fullQvcClosesLogWhileRunning();
    void refusedQvcSessionOpensNoWizard();
    void onePointQvcLeadsToFrontBack_data();
    void onePointQvcLeadsToFrontBack();
    void virtualLevelRefusesBothQvcs();
    void tessolRefusesAdmLinear();
    void abortClearsPending();
    void abortedHomeIsSaid();
    void programAbortOwesNothing_data();
    void programAbortOwesNothing();
    void abortEndingQvcSessionLeavesHome();
    void laterHomeReportBelongsToIt_data();
    void laterHomeReportBelongsToIt();
    void homePositionNotRead();
    void virtualLevelOffer_data();
    void virtualLevelOffer();
    void refusedStoredFrameLeavesFlags();
    void virtualLevelReportStoresFrame();

private:
    // configure runs on the simulator before the window is built and connected.
    void start(std::function<void(zemsim::Control &)> configure = {});

    // Non-owning: the window owns the factory after start, and the pointer is valid only until
    // cleanup closes the window.
    FakeFactory *factory = nullptr;
};

// Each test gets fresh services (prompts, registry, clock, identity) before start builds on them.
void TestHomeFirst::init()
{
    openServices();
}

void TestHomeFirst::cleanup()
{
    closeAll();
}

void TestHomeFirst::start(std::function<void(zemsim::Control &)> configure)
{
    // Every calibration is open to the built-in administrator.
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
    // The identity is set before the window is built, so the window sees the administrator from
    // the start.
    buildWindow(std::move(configure));
    auto owned = std::make_unique<FakeFactory>();
    // The raw pointer is taken before ownership moves into the window.
    factory = owned.get();
    window->setProcedureFactory(std::move(owned));
    // The journal and the prompts are cleared only after connecting, so calls and messages from
    // the connection are not counted against any test.
    QVERIFY(connectAndSettle(*window));
    sim(*window).clearJournal();
    services->prompts().clear();
}

void TestHomeFirst::birdbathOpensAfterHome()
{
    start();
    // Set inside the wizard's hook: it proves procedureRunning is true while the wizard runs.
    bool runningInside = false;
    factory->onRun[ProcedureFactory::Birdbath] = [&] {
        runningInside = window->procedureRunning;
        *g_logFile.stream() << "wizard line" << Qt::endl;
    };
    window->birdbathcalib();
    QVERIFY(window->birdbathPending);
    // birdbathcalib only starts the home; the wizard must not be created in the same call.
    QVERIFY(factory->created.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(factory->created,
                              QList<ProcedureFactory::Procedure>{ProcedureFactory::Birdbath}, 10000);
    QVERIFY(!window->birdbathPending);
    QVERIFY(runningInside);
    QVERIFY(!window->procedureRunning);
    // getRTData reads the home position for the log between the home and the wizard.
    QVERIFY(inOrder(sim(*window), {"Home", "getRTData", "AbortTask"}));

    const QString log = readFile(QStringLiteral("123456.log"));
    // The start line must exist and not sit at offset 0; then the home position line follows it,
    // and the wizard's own writing comes last.
    const int startLine = log.indexOf(QStringLiteral("Birdbath Calibration started at: 14:7:9, 3/5/2024\n"));
    // Each number may carry a sign, decimals and an exponent; the two angles may be negative.
    const QRegularExpression home(QStringLiteral(
        "Home Position AZ = -?[0-9.e+-]+deg,  EL = -?[0-9.e+-]+deg and Laser Distance = [0-9.e+-]+mm\n\n"));
    const int homeLine = log.indexOf(home);
    QVERIFY(startLine > 0);
    QVERIFY(homeLine > startLine);
    QVERIFY(log.indexOf(QStringLiteral("wizard line")) > homeLine);
}

// The four procedures that home before their wizard opens.
void TestHomeFirst::refusedHomeThenNextPress_data()
{
    QTest::addColumn<int>("procedure");
    QTest::newRow("birdbath") << int(ProcedureFactory::Birdbath);
    QTest::newRow("one-point QVC") << int(ProcedureFactory::OnePointQvc);
    QTest::newRow("ADM linear") << int(ProcedureFactory::AdmLinear);
    QTest::newRow("full QVC") << int(ProcedureFactory::FullQvc);
}

// A refused home leaves nothing waiting: the next press homes first again
// and the procedure opens only after that home.
void TestHomeFirst::refusedHomeThenNextPress()
{
    QFETCH(int, procedure);
    start();
    zemsim::Control control = sim(*window);
    // Only the first home start is refused, so the second press's home runs.
    control.refuseStart(TaskHome, ZS_INJECTED, 1);
    auto press = [&] {
        switch (procedure) {
        case ProcedureFactory::Birdbath:
            window->birdbathcalib();
            break;
        case ProcedureFactory::OnePointQvc:
            window->onePointQVC();
            break;
        case ProcedureFactory::AdmLinear:
            window->openADMLinear();
            break;
        default:
            window->startQVC();
            break;
        }
    };
    const auto nothingPending = [&] {
        return !window->birdbathPending && !window->onePointQvcPending && !window->admLinearPending &&
               !window->qvcPending;
    };
    press();
    // The refusal's code is shown exactly once, the wait dialog stays hidden, and no flag is left
    // pending.
    QCOMPARE(control.displayedCodes(), std::vector<int>{ZS_INJECTED});
    QVERIFY(!window->waitDlg->isVisible());
    QVERIFY(!window->trayMenu->isEnabled());
    QVERIFY(factory->created.isEmpty());
    QVERIFY(nothingPending());

    press();
    // The second press sends its own home (two in all); nothing was kept from the refused one.
    QCOMPARE(calls(control, "Home"), 2);
    QVERIFY(factory->created.isEmpty());
    // The wizard opens only after that home reports.
    QTRY_COMPARE_WITH_TIMEOUT(
        factory->created, QList<ProcedureFactory::Procedure>{ProcedureFactory::Procedure(procedure)}, 10000);
    // Opening the wizard does not send a third home.
    QCOMPARE(calls(control, "Home"), 2);
    QVERIFY(nothingPending());
}

// While the full QVC waits for its home, the window is told another task (a jog) is running. When
// the held home report is delivered, the pending flag clears but no wizard opens and no start line
// is logged.
void TestHomeFirst::fullQvcSkipsWhenAnotherTaskAnnounced()
{
    start();
    zemsim::Control control = sim(*window);
    // Release mode holds the tracker's reports until the test lets them through.
    control.setReleaseMode(true);
    window->startQVC();
    QVERIFY(window->qvcPending);
    window->setCurrentTask(TaskJogBy);
    QVERIFY(releaseAndDeliver(*window));
    QTRY_VERIFY_WITH_TIMEOUT(!window->qvcPending, 10000);
    // Lets time go by before checking, so a wizard opened late would still be caught.
    progress::pass(10);
    QVERIFY(factory->created.isEmpty());
    QVERIFY(!readFile(QStringLiteral("123456.log")).contains(QStringLiteral("Full QVC started at")));
}

// The log is closed while the full QVC wizard runs, so a line written then is lost; it is reopened
// afterwards, and the next line ends the file.
void TestHomeFirst::fullQvcClosesLogWhileRunning()
{
    start();
    factory->onRun[ProcedureFactory::FullQvc] = [&] {
        QVERIFY(!g_logFile.isOpen());
        *g_logFile.stream() << "during qvc" << Qt::endl;
    };
    window->startQVC();
    QTRY_COMPARE_WITH_TIMEOUT(factory->created.size(), 1, 10000);
    QVERIFY(g_logFile.isOpen());
    *g_logFile.stream() << "after qvc" << Qt::endl;

    const QString log = readFile(QStringLiteral("123456.log"));
    // The start line is written after three blank-line characters and before the home position
    // line.
    const int startLine = log.indexOf(QStringLiteral("\n\n\n Full QVC started at: 14:7:9, 3/5/2024\n"));
    QVERIFY(startLine > 0);
    QVERIFY(log.indexOf(QStringLiteral("Home Position AZ = ")) > startLine);
    QVERIFY(!log.contains(QStringLiteral("during qvc")));
    QVERIFY(log.endsWith(QStringLiteral("after qvc\n")));
}

// A refused QVC session start, made after the home, opens no wizard and leaves the session closed.
// The next press opens the session with argument 2, its journal shows Home, getRTData, startQVC in
// that order, and then the wizard opens.
void TestHomeFirst::refusedQvcSessionOpensNoWizard()
{
    start();
    sim(*window).failNext("startQVC", ZS_INJECTED);
    window->startQVC();
    QTRY_VERIFY_WITH_TIMEOUT(calls(sim(*window), "startQVC") == 1, 10000);
    // The re-entry after the home has finished once the log is open again.
    QTRY_VERIFY_WITH_TIMEOUT(g_logFile.isOpen() && !window->qvcPending, 10000);
    QVERIFY(factory->created.isEmpty());
    QCOMPARE(sim(*window).displayedCodes(), std::vector<int>{ZS_INJECTED});
    QCOMPARE(sim(*window).switches().qvcSession, 0);
    QVERIFY(!window->procedureRunning);

    // The next attempt opens the session in full-QVC mode, then the wizard.
    window->startQVC();
    QTRY_COMPARE_WITH_TIMEOUT(factory->created, QList<ProcedureFactory::Procedure>{ProcedureFactory::FullQvc},
                              10000);
    QCOMPARE(entries(sim(*window), "startQVC").back().args, std::string("2"));
    QCOMPARE(sim(*window).switches().qvcSession, 2);
    QVERIFY(inOrder(sim(*window), {"Home", "getRTData", "startQVC"}));
}

void TestHomeFirst::onePointQvcLeadsToFrontBack_data()
{
    QTest::addColumn<bool>("goToFrontBack");
    QTest::newRow("wizard asks for the sight check") << true;
    QTest::newRow("wizard finishes") << false;
}

// The flag set before the press is cleared before the wizard runs, so only the hook's value
// decides whether the front/back check follows. The flag is cleared again after it is used.
void TestHomeFirst::onePointQvcLeadsToFrontBack()
{
    QFETCH(bool, goToFrontBack);
    start();
    window->goToFbAfter1PQvc = true; // cleared before the wizard runs
    factory->onRun[ProcedureFactory::OnePointQvc] = [&] { window->goToFbAfter1PQvc = goToFrontBack; };
    window->onePointQVC();
    QTRY_VERIFY_WITH_TIMEOUT(!factory->created.isEmpty(), 10000);
    QList<ProcedureFactory::Procedure> expected{ProcedureFactory::OnePointQvc};
    if (goToFrontBack)
        expected << ProcedureFactory::FrontBackCheck;
    QCOMPARE(factory->created, expected);
    QVERIFY(!window->goToFbAfter1PQvc);
    QVERIFY(readFile(QStringLiteral("123456.log"))
                .contains(QStringLiteral("One Point QVC started at: 14:7:9, 3/5/2024\n")));
}

// With a virtual level frame enabled, both QVC presses are refused with a message each, in press
// order, and neither sends a home nor leaves anything pending.
void TestHomeFirst::virtualLevelRefusesBothQvcs()
{
    start();
    window->virtualLevelEnabled = true;
    window->startQVC();
    window->onePointQVC();
    QCOMPARE(
        services->prompts().messageTexts(),
        (QStringList{
            QStringLiteral(
                "Virtual Level frame is already enabled. Please restart Quenvalis to do Full QVC!"),
            QStringLiteral(
                "Virtual Level frame is already enabled. Please restart Quenvalis to do One Point QVC!")}));
    QCOMPARE(calls(sim(*window), "Home"), 0);
    QVERIFY(!window->qvcPending && !window->onePointQvcPending);
}

// A tracker with no model number and this type name is refused ADM linear calibration. The refusal
// comes after the pending flag is set, so the test waits for the flag to clear.
void TestHomeFirst::tessolRefusesAdmLinear()
{
    start([](zemsim::Control &c) { setModel(c, ZEM_MODEL_NONE, "TessolTracker"); });
    window->openADMLinear();
    QTRY_VERIFY_WITH_TIMEOUT(!window->admLinearPending, 10000);
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{QStringLiteral("Cannot perform ADM Calibration for an Tessol-Tracker.")});
    QVERIFY(factory->created.isEmpty());
}

// Emitting the wait dialog's abort signal acts as the user's abort. It clears the pending flag and
// re-enables the tray menu at once, sends one AbortTask and says why nothing opens. A home report
// delivered afterwards still opens nothing.
void TestHomeFirst::abortClearsPending()
{
    start();
    zemsim::Control control = sim(*window);
    control.setReleaseMode(true);
    window->birdbathcalib();
    QVERIFY(window->birdbathPending);
    emit window->waitDlg->taskAbort();
    QVERIFY(!window->birdbathPending);
    QVERIFY(window->trayMenu->isEnabled());
    QVERIFY(calls(control, "AbortTask") == 1);
    // Nothing opens, and the user learns why.
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("The home was aborted: the procedure waiting for it was not started."));
    // Nor does the home's report, once in.
    QVERIFY(releaseAndDeliver(*window));
    progress::pass(20);
    QVERIFY(factory->created.isEmpty());
}

// A home aborted before it reported, with nothing waiting for it: the user
// learns that it did not finish.
void TestHomeFirst::abortedHomeIsSaid()
{
    start();
    zemsim::Control control = sim(*window);
    control.setReleaseMode(true);
    window->homeDevice();
    QVERIFY(window->waitDlg->isVisible());
    emit window->waitDlg->taskAbort();
    QVERIFY(!window->waitDlg->isVisible());
    QVERIFY(!window->homingInProgress);
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("The task was aborted before it finished."));
    // Lets the held report go without checking what the window does with it.
    control.releaseNextReport();
}

// A home the program aborts itself is owed nothing: the window stops
// waiting for it, and the home of a procedure started at once opens that
// procedure. A tracker that reports the aborted home as failed sends that
// report before the new home's; it is the abort's, and says nothing.
void TestHomeFirst::programAbortOwesNothing_data()
{
    QTest::addColumn<bool>("afterSmrCheck");
    QTest::addColumn<bool>("abortReports");
    // The SMR check is closed while a home runs; the window aborts it.
    QTest::newRow("after the SMR check, silent abort") << true << false;
    QTest::newRow("after the SMR check, the abort reports") << true << true;
    // A wizard aborts the home through the window's services.
    QTest::newRow("a wizard's own abort, silent") << false << false;
    QTest::newRow("a wizard's own abort, it reports") << false << true;
}

// Rows: the SMR wizard's hook starts a home that closing the SMR check aborts, or abortTask is
// called directly; with the FailureReport policy the tracker also reports the aborted home.
// Example: afterSmrCheck and abortReports give opened {SmrCheck, FullQvc} and homeErrors
// {ZS_ABORTED, 0}.
void TestHomeFirst::programAbortOwesNothing()
{
    QFETCH(bool, afterSmrCheck);
    QFETCH(bool, abortReports);
    start();
    // The fast clock and the 600 s home keep the home running until control.advance moves the
    // simulator on.
    services->clock().setScale(500);
    zemsim::Control control = sim(*window);
    control.setTaskDuration(TaskHome, 600.0);
    if (abortReports)
        control.setAbortPolicy(zemsim::AbortPolicy::FailureReport);
    QList<int> homeErrors;
    // Collects the error codes of home reports in arrival order.
    connect(window, &MainWindow::taskReport, this, [&](TASK_RESULT *r) {
        if (r->taskCode == TaskHome)
            homeErrors << r->errorCode;
    });
    QList<ProcedureFactory::Procedure> opened;
    if (afterSmrCheck) {
        factory->onRun[ProcedureFactory::SmrCheck] = [&] { window->homeDevice(); };
        window->smrCheck();
        opened << ProcedureFactory::SmrCheck;
    } else {
        window->homeDevice();
        QCOMPARE(window->abortTask(), 0);
    }
    // After either path, exactly one AbortTask was sent, the tracker runs nothing and the window
    // waits for nothing.
    QCOMPARE(calls(control, "AbortTask"), 1);
    QCOMPARE(control.currentTask(), 0);
    QVERIFY(!window->homingInProgress);
    QCOMPARE(window->currentTask, int(TaskNone));
    QVERIFY(!window->waitDlg->isVisible());
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("The task was aborted before it finished."));

    // Full QVC pressed at once: its own home opens it.
    window->startQVC();
    QVERIFY(window->qvcPending);
    // Finishing the new home's 600 s delivers its report, which opens the full QVC.
    control.advance(600.0);
    opened << ProcedureFactory::FullQvc;
    QTRY_COMPARE_WITH_TIMEOUT(factory->created, opened, 10000);
    QVERIFY(!window->homingInProgress);
    QVERIFY(!window->waitDlg->isVisible());
    // The aborted home's ZS_ABORTED report, when sent, comes before the new home's success and is
    // taken as the abort's own.
    QCOMPARE(homeErrors, (abortReports ? QList<int>{int(ZS_ABORTED), 0} : QList<int>{0}));
    // Nothing was said of the aborted home.
    QCOMPARE(services->prompts().messageTexts(), QStringList());
    // The aborted home's failure reaches no prompt, no displayed error and no "Job failed."
    // status.
    QCOMPARE(calls(control, "DisplayZEMErrorMessage"), 0);
    QVERIFY(window->statusBar()->currentMessage() != QStringLiteral("Job failed."));
    // The tray menu is not cut to what follows a failed task.
    QVERIFY(window->trayMenu->actions().size() > 3);
}

// With a QVC session open the tracker's abort ends the session, and the
// home under way runs on: the birdbath waiting for it still opens on its
// report. The tracker is asked which task it runs before and after the abort.
void TestHomeFirst::abortEndingQvcSessionLeavesHome()
{
    start();
    services->clock().setScale(500);
    zemsim::Control control = sim(*window);
    control.setTaskDuration(TaskHome, 600.0);
    window->birdbathcalib();
    QVERIFY(window->birdbathPending);
    QCOMPARE(CDevController(window->device).startQVC(2), 0);
    // A journal sequence mark: only GUI-thread calls after it are compared.
    const uint64_t mark = journalMark(control);
    QCOMPARE(window->abortTask(), 0);
    QCOMPARE(control.currentTask(), int(TaskHome));
    QStringList asked;
    for (const zemsim::JournalEntry &e : control.journal())
        if (e.seq > mark && e.thread == "GUI")
            asked << QString::fromStdString(e.name);
    QCOMPARE(asked, (QStringList{"getCurrentTask", "AbortTask", "getCurrentTask"}));
    QVERIFY(window->homingInProgress);
    QVERIFY(window->waitDlg->isVisible());
    QVERIFY(window->birdbathPending);

    // Completing the home delivers its report, which opens the birdbath with no message.
    control.advance(600.0);
    QTRY_COMPARE_WITH_TIMEOUT(factory->created,
                              QList<ProcedureFactory::Procedure>{ProcedureFactory::Birdbath}, 10000);
    QVERIFY(!window->homingInProgress);
    QVERIFY(!window->waitDlg->isVisible());
    QCOMPARE(services->prompts().messageTexts(), QStringList());
}

// The birdbath waits for a home, and a second home is asked for before its
// report came. A report that comes while the second home runs is the
// first's; one that comes after it has ended is the second's, and opens the
// birdbath. A start the tracker refused as busy owes no second report.
void TestHomeFirst::laterHomeReportBelongsToIt_data()
{
    // told lists the prompt texts each row expects; only the lost first report produces one.
    QTest::addColumn<int>("homes");
    QTest::addColumn<QStringList>("told");
    const QStringList lost{QStringLiteral(
        "The tracker ended the home without reporting whether it succeeded. The program no longer waits "
        "for it: start it again if it is still needed.")};
    QTest::newRow("the first home never reports") << int(FirstLost) << lost;
    QTest::newRow("the first home's report comes during the second")
        << int(FirstReportsLate) << QStringList();
    // Whose report came is not decided by a query that failed.
    QTest::newRow("the first home's report comes while the tracker cannot be asked")
        << int(FirstReportsLateUnasked) << QStringList();
    // The first home's failure is shown; the second is still waited for.
    QTest::newRow("the first home's failure comes during the second") << int(FirstFailsLate) << QStringList();
    QTest::newRow("a procedure's home refused as busy, its wait announced")
        << int(SecondRefusedBusy) << QStringList();
}

// The first home belongs to the birdbath; a second is started while the first runs or after it
// ends. In release mode a report released while the second runs counts as the first's; the
// second's report opens the birdbath. Example: FirstReportsLate counts two home reports, FirstLost
// and SecondRefusedBusy count one.
void TestHomeFirst::laterHomeReportBelongsToIt()
{
    QFETCH(int, homes);
    QFETCH(QStringList, told);
    start();
    services->clock().setScale(500);
    zemsim::Control control = sim(*window);
    int homeReports = 0;
    connect(window, &MainWindow::taskReport, this, [&](TASK_RESULT *r) {
        if (r->taskCode == TaskHome)
            ++homeReports;
    });
    control.setTaskDuration(TaskHome, 600.0);
    // The three rows whose first report is held and released by hand while the second home runs.
    const bool late =
        homes == FirstReportsLate || homes == FirstReportsLateUnasked || homes == FirstFailsLate;
    if (late)
        control.setReleaseMode(true);
    if (homes == FirstFailsLate)
        control.failTask(TaskHome, ZS_HOME_FAILED, 1);
    else if (homes == FirstLost)
        control.neverReport(TaskHome, 1);
    window->birdbathcalib();
    QVERIFY(window->birdbathPending);
    if (homes == SecondRefusedBusy) {
        // As the ADM calibration's Finish does with a home under way.
        QCOMPARE(window->device->Home(0), int(ZS_BUSY));
        // Announces the wait as the ADM Finish does; the first home's report then opens the
        // birdbath.
        window->setCurrentTask(TaskHome);
        QCOMPARE(calls(control, "Home"), 2);
    } else {
        control.advance(600.0);
        // After 600 s the first home has ended on the tracker, so the window's home starts a
        // second one.
        QCOMPARE(control.currentTask(), 0);
        window->homeDevice();
        QCOMPARE(calls(control, "Home"), 2);
    }
    if (late) {
        const uint64_t mark = journalMark(control);
        if (homes == FirstReportsLateUnasked)
            control.failNext("getCurrentTask", ZS_INJECTED, -1);
        QVERIFY(control.releaseNextReport());
        QTRY_COMPARE_WITH_TIMEOUT(homeReports, 1, 10000);
        QVERIFY(window->birdbathPending);
        QVERIFY(window->homingInProgress);
        QVERIFY(window->waitDlg->isVisible());
        QVERIFY(factory->created.isEmpty());
        if (homes == FirstReportsLateUnasked) {
            // Counts the getCurrentTask calls after the mark that failed with ZS_INJECTED.
            QVERIFY(callsSince(control, "getCurrentTask", mark, int(ZS_INJECTED)) >= 1);
            control.clearFaults();
        }
    }
    control.advance(600.0);
    // Outside release mode the second report comes by itself when the home ends.
    if (late)
        QVERIFY(control.releaseNextReport());
    QTRY_COMPARE_WITH_TIMEOUT(factory->created,
                              QList<ProcedureFactory::Procedure>{ProcedureFactory::Birdbath}, 10000);
    // Late rows count the first report and the second; the other rows count only the report that
    // opens the birdbath.
    QCOMPARE(homeReports, late ? 2 : 1);
    QVERIFY(!window->birdbathPending);
    QVERIFY(!window->homingInProgress);
    QVERIFY(!window->waitDlg->isVisible());
    // A lost report is said once, a failure shown once; nothing else is.
    QCOMPARE(services->prompts().messageTexts(), told);
    QCOMPARE(control.displayedCodes(),
             homes == FirstFailsLate ? std::vector<int>{int(ZS_HOME_FAILED)} : std::vector<int>{});
}

// A home position the tracker did not give is logged as not read and said;
// the procedure still opens.
void TestHomeFirst::homePositionNotRead()
{
    start();
    sim(*window).failNext("getRTData", ZS_RT_INVALID, 1, {0, "GUI"});
    window->onePointQVC();
    QTRY_COMPARE_WITH_TIMEOUT(factory->created,
                              QList<ProcedureFactory::Procedure>{ProcedureFactory::OnePointQvc}, 10000);
    const QString log = readFile(QStringLiteral("123456.log"));
    QVERIFY2(log.contains(QStringLiteral("One Point QVC started at: 14:7:9, 3/5/2024\n"
                                         "Home Position : could not be read\n\n")),
             qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("Home Position AZ")));
    const QStringList told = services->prompts().messageTexts();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.front().startsWith(QStringLiteral("Reading the home position for the log failed: ")),
             qPrintable(told.front()));
}

// The offer is made only when the stored ModelNumber equals the connected tracker's (123456) and
// Level_XX and Level_YY are nonzero; a zero Level_ZZ does not stop it. Accepting calls
// applyVirtualLevel; Cancel, or no offer, calls VirtualLevel.
void TestHomeFirst::virtualLevelOffer_data()
{
    QTest::addColumn<int>("storedId");
    QTest::addColumn<double>("xx");
    QTest::addColumn<double>("yy");
    QTest::addColumn<double>("zz");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("call");

    // Stored as int so the button fits the data column; it is cast back when queued.
    const int ok = QMessageBox::Ok;
    const int cancel = QMessageBox::Cancel;
    QTest::newRow("same tracker, accepted")
        << 123456 << 0.25 << -0.5 << 0.125 << ok << true << QStringLiteral("applyVirtualLevel");
    QTest::newRow("zz zero still offered")
        << 123456 << 0.25 << -0.5 << 0.0 << ok << true << QStringLiteral("applyVirtualLevel");
    QTest::newRow("moved tracker") << 123456 << 0.25 << -0.5 << 0.125 << cancel << true
                                   << QStringLiteral("VirtualLevel");
    QTest::newRow("yy zero not offered")
        << 123456 << 0.25 << 0.0 << 0.125 << ok << false << QStringLiteral("VirtualLevel");
    QTest::newRow("xx zero not offered")
        << 123456 << 0.0 << -0.5 << 0.125 << ok << false << QStringLiteral("VirtualLevel");
    QTest::newRow("other tracker") << 654321 << 0.25 << -0.5 << 0.125 << ok << false
                                   << QStringLiteral("VirtualLevel");
}

void TestHomeFirst::virtualLevelOffer()
{
    QFETCH(int, storedId);
    QFETCH(double, xx);
    QFETCH(double, yy);
    QFETCH(double, zz);
    QFETCH(int, answer);
    QFETCH(bool, offered);
    QFETCH(QString, call);

    start([](zemsim::Control &c) { setModel(c, ZEM_MODEL_ORQ); });
    MemoryRegistryStore &reg = services->registry();
    // The stored frame is written after the window connects and before performVirtualLevel reads
    // it.
    reg.setValue(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("ModelNumber"), storedId);
    reg.setValue(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Level_XX"), xx);
    reg.setValue(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Level_YY"), yy);
    reg.setValue(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Level_ZZ"), zz);
    // The queued answer is used only if the offer is shown; in rows with no offer it is never
    // read.
    services->prompts().queueButton(QMessageBox::StandardButton(answer));
    zemsim::Control control = sim(*window);
    // The held report keeps the flags at what the call itself set.
    control.setReleaseMode(true); // the task's report is not part of this test

    window->performVirtualLevel();
    QCOMPARE(services->prompts().messageTexts().size(), offered ? 1 : 0);
    const auto journal = control.journal();
    // Exactly one of the two calls is made, whatever the row.
    QCOMPARE(calls(control, "applyVirtualLevel") + calls(control, "VirtualLevel"), 1);
    QCOMPARE(calls(control, call.toStdString()), 1);
    if (call == QLatin1String("applyVirtualLevel")) {
        QVERIFY(window->virtualLevelEnabled);
        QVERIFY(!window->virtualLevelRequired);
        // The applied frame is the stored triple, zz included.
        QCOMPARE(control.switches().levelFrame, (std::array<double, 3>{{xx, yy, zz}}));
    } else {
        QVERIFY(!window->virtualLevelEnabled);
    }
}

// A matching stored frame whose applyVirtualLevel fails shows the code, keeps virtualLevelRequired
// set and leaves the frame disabled.
void TestHomeFirst::refusedStoredFrameLeavesFlags()
{
    start([](zemsim::Control &c) { setModel(c, ZEM_MODEL_ORQ); });
    MemoryRegistryStore &reg = services->registry();
    reg.setValue(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("ModelNumber"), 123456);
    reg.setValue(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Level_XX"), 0.25);
    reg.setValue(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Level_YY"), -0.5);
    zemsim::Control control = sim(*window);
    control.failNext("applyVirtualLevel", ZS_INJECTED);
    window->virtualLevel();
    QCOMPARE(control.displayedCodes(), std::vector<int>{ZS_INJECTED});
    QVERIFY(window->virtualLevelRequired);
    QVERIFY(!window->virtualLevelEnabled);
}

// With nothing stored, virtualLevel runs the leveling task. Its report enables the frame, clears
// virtualLevelRequired, and stores the tracker's model number and the simulator's XX and YY.
void TestHomeFirst::virtualLevelReportStoresFrame()
{
    start([](zemsim::Control &c) { setModel(c, ZEM_MODEL_ORQ); });
    window->virtualLevel();
    QTRY_VERIFY_WITH_TIMEOUT(window->virtualLevelEnabled, 10000);
    QVERIFY(!window->virtualLevelRequired);
    MemoryRegistryStore &reg = services->registry();
    QCOMPARE(reg.value(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("ModelNumber")).toInt(),
             123456);
    const auto frame = sim(*window).switches().levelFrame;
    QCOMPARE(reg.value(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Level_XX")).toDouble(),
             frame[0]);
    QCOMPARE(reg.value(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Level_YY")).toDouble(),
             frame[1]);
    // Both stored components are nonzero, which virtualLevelOffer's rows show is needed for the
    // frame to be offered later.
    QVERIFY(frame[0] != 0.0 && frame[1] != 0.0);
}

QTEST_MAIN(TestHomeFirst)
#include "tst_homefirst.moc"
