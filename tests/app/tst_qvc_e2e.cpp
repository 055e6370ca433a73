// The full QVC end to end from the real main window: its QVC entry, the
// home first, the session, the production wizard driven page by page, and a
// deterministic simulated tracker in the QVC set-up whose geometric errors
// the test chooses. The test carries the SMR to the four positions.
#include "common/progresswait.h"
#include "core/logfile.h"
#include "core/memfile.h"
#include "qvcdriver.h"

#include <QtTest>
#include <array>
#include <cmath>

using namespace mwtest;
using zemsim::Placement;

namespace {

using Six = std::array<double, 6>; // squareness, T offset, Z offset, T beam, Z beam, T-V

const char kLog[] = "123456.log";
const char kPrm[] = "123456.prm";
// Tolerances 2 and 4 judge nothing: were they used, every row would be out.
const std::array<float, 6> kTolerances{{0.05f, 0.002f, 1e-6f, 0.003f, 1e-6f, 0.1f}};
const QString kUpdated =
    QStringLiteral("The PRM file was updated with the full QVC result and uploaded to the tracker.");
const char *const kPrmKeys[6] = {"Squareness", "TOffset", "ZOffset", "TBeam", "ZBeam", "TVDistance"};

std::function<void(zemsim::Control &)> qvcSetUp(const Six &errors)
{
    return [errors](zemsim::Control &c) {
        zemsim::HiddenErrors e = c.errors();
        e.geometric = {errors[0], errors[1], errors[2], errors[3], errors[4], errors[5]};
        c.setErrors(e);
        c.applyPlacement(Placement::station("qvc"));
        c.applyPlacement(Placement::inNest(0));
    };
}

QString logText()
{
    g_logFile.stream()->flush();
    return readFile(QString::fromLatin1(kLog));
}

bool near(const std::array<float, 14> &found, const Six &expected, double tolerance, QString *why)
{
    for (std::size_t i = 0; i < 6; ++i) {
        if (!(std::fabs(found[i] - expected[i]) <= tolerance)) {
            *why = QStringLiteral("result %1: %2, expected %3")
                       .arg(i)
                       .arg(double(found[i]), 0, 'g', 9)
                       .arg(expected[i]);
            return false;
        }
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Six)

class TestQvcE2e : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void findsTheErrorsAndTheUpdateHolds();
    void verdictPerResult_data();
    void verdictPerResult();
    void abortOnPageC();
    void refusals_data();
    void refusals();
    void failedTaskIsNotOffered();
    void refusedUpdateIsRetried();
    void updateEndsHomedAndTracking();

private:
    void open(const Six &errors, std::function<void(zemsim::Control &)> more = {});
};

void TestQvcE2e::init()
{
    openServices();
    services->clock().setScale(10);
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
}

void TestQvcE2e::cleanup()
{
    if (window && QTest::currentTestFailed())
        drive::printTrace(sim(*window));
    closeAll();
    g_logFile.close();
}

void TestQvcE2e::open(const Six &errors, std::function<void(zemsim::Control &)> more)
{
    buildWindow([errors, more](zemsim::Control &c) {
        qvcSetUp(errors)(c);
        if (more)
            more(c);
    });
    QVERIFY(connectAndSettle(*window));
}

// Injected errors found to 1e-6, out of tolerance by the T beam deviation;
// "Finish/Update" writes them into the parameter file and uploads it, and a
// second QVC finds nothing left. The log has the head before the wizard and
// nothing while it runs.
void TestQvcE2e::findsTheErrorsAndTheUpdateHolds()
{
    const Six errors{{0.0012, 0.031, -0.022, -0.0031, 0.0014, -0.045}};
    open(errors);
    MainWindow &w = *window;
    drive::QvcRun run;
    run.scripted = true;
    run.notes = QStringLiteral("fixture <3>");
    QVERIFY2(drive::qvcFromMenu(w, run), qPrintable(run.failure));
    QVERIFY(!run.logOpen && run.procedureRunning);
    QVERIFY(g_logFile.isOpen());
    QString why;
    QVERIFY2(near(run.values, errors, 1e-6, &why), qPrintable(why));
    QCOMPARE(run.status, 0);

    zemsim::Control c = sim(w);
    QCOMPARE(c.uploadCount(), 1);
    QVERIFY(c.expectSequence({"Home", "getRTData", "startQVC", "QVCPick", "QVCPick", "QVCPick", "QVCPick",
                              "getQVCResult", "getQVCTolerance", "updateQVC", "uploadPRMFile", "Home",
                              "AbortTask", "SwitchToTrack"}));
    QVERIFY(c.displayedCodes().empty());
    QSettings prm(services->filePath(QLatin1String(kPrm)), QSettings::IniFormat);
    for (std::size_t i = 0; i < 6; ++i)
        QVERIFY2(std::fabs(prm.value(QStringLiteral("QVC/%1").arg(QLatin1String(kPrmKeys[i]))).toDouble() -
                           errors[i]) < 1e-6,
                 kPrmKeys[i]);

    // The head, then nothing until the wizard had closed.
    *g_logFile.stream() << "after qvc" << Qt::endl;
    const QString log = logText();
    const int head = log.indexOf(QStringLiteral("\n\n\n Full QVC started at: 14:7:9, 3/5/2024\n"));
    QVERIFY(head > 0);
    const int home = log.indexOf(QStringLiteral("Home Position AZ = "), head);
    QVERIFY(home > head);
    QCOMPARE(log.mid(log.indexOf(QLatin1Char('\n'), home)), QStringLiteral("\n\nafter qvc\n"));

    // The report: the section, the notes as text, then the update.
    const QString report = w.sessionReport.text;
    const QString section =
        QStringLiteral("<html><body><table border=\"1\"><tr><th>T-Axis Offset(mm)</th><td> 0.031000</td></tr>"
                       "<tr><th>Z-Axis Offset(mm)</th><td>-0.022000</td></tr>"
                       "<tr><th>T-Axis Beam Deviation(deg)</th><td>-0.003100</td></tr>"
                       "<tr><th>Z-Axis Beam Deviation(deg)</th><td> 0.001400</td></tr>"
                       "<tr><th>Squareness(deg)</th><td> 0.001200</td></tr>"
                       "<tr><th>T-V Distance(mm)</th><td>-0.045000</td></tr></table></body></html>"
                       "<html><body><b>Remark:</b></body></html>Some parameters are out of tolerance.");
    const int at = report.indexOf(section);
    QVERIFY2(at > 0, qPrintable(report));
    QVERIFY(report.lastIndexOf(QStringLiteral("<html><body><b>Operation : Full QVC</b></body></html>"), at) >=
            0);
    const int notes = report.indexOf(QStringLiteral("<html><b>Notes:</b> fixture &lt;3&gt;</html>"));
    QVERIFY(notes > at);
    QVERIFY(report.indexOf(QStringLiteral("PRM file was updated with full QVC result"), notes) > notes);

    // Again: nothing left, within every tolerance.
    drive::QvcRun again;
    again.scripted = true;
    QVERIFY2(drive::qvcFromMenu(w, again), qPrintable(again.failure));
    QVERIFY2(near(again.values, Six{{0, 0, 0, 0, 0, 0}}, 1e-6, &why), qPrintable(why));
    QCOMPARE(again.status, 1);
    QVERIFY(w.sessionReport.text.contains(QStringLiteral("The QVC is good.")));
    QCOMPARE(services->prompts().messageTexts(), (QStringList{kUpdated, kUpdated}));
}

// At the tracker's own pace the home the wizard's end starts is still running
// when the switch to Track comes, which the tracker refuses: that home brings
// it to Track in the nest, so nothing is told but the update's confirmation,
// which is the program's own information and never the library's error box.
void TestQvcE2e::updateEndsHomedAndTracking()
{
    open(Six{{0, 0, 0, 0.0031, 0, 0}});
    MainWindow &w = *window;
    drive::QvcRun run;
    run.scripted = true;
    run.beforeUpdate = [](zemsim::Control &c) { c.setTaskDuration(TaskHome, 1.0); };
    QVERIFY2(drive::qvcFromMenu(w, run), qPrintable(run.failure));
    zemsim::Control c = sim(w);
    QCOMPARE(c.uploadCount(), 1);
    QCOMPARE(entries(c, "SwitchToTrack").back().result, int(ZS_BUSY));
    QCOMPARE(services->prompts().messageTexts(), QStringList{kUpdated});
    QCOMPARE(services->prompts().shown(ScriptedPrompts::Message).front().icon, Prompts::Information);
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());

    c.advance(1.0);
    QTRY_VERIFY_WITH_TIMEOUT(c.currentTask() == 0 && !w.waitDlg->isVisible(), 10000);
    REALTIME_INFO rt;
    rt.clear();
    QCOMPARE(w.device->getRTData(rt), 0);
    QCOMPARE(int(rt.operationMode), int(ModeTrack));
    QVERIFY(!rt.distanceError && !rt.pathError && rt.trueIfm);
    QCOMPARE(c.smrNest(), 0);
    QCOMPARE(c.switches().qvcSession, 0);
    QCOMPARE(services->prompts().messageTexts(), QStringList{kUpdated});
}

void TestQvcE2e::verdictPerResult_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("offered");
    // Tolerances (kTolerances): offsets 0.05 mm, beam deviations 0.002 deg,
    // squareness 0.003 deg, T-V distance 0.1 mm.
    struct Row {
        const char *name;
        int result;
        double value;
        int status;
    };
    const Row rows[] = {
        {"squareness just inside", 0, 0.00295, 1},
        {"squareness just outside, negative", 0, -0.00305, 0},
        {"T offset just inside, negative", 1, -0.0485, 1},
        {"T offset just outside", 1, 0.0515, 0},
        {"Z offset just inside", 2, 0.0485, 1},
        {"Z offset just outside, negative", 2, -0.0515, 0},
        {"T beam just inside, negative", 3, -0.00195, 1},
        {"T beam just outside", 3, 0.00205, 0},
        {"Z beam just inside", 4, 0.00195, 1},
        {"Z beam just outside, negative", 4, -0.00205, 0},
        {"T-V just inside, negative", 5, -0.097, 1},
        {"T-V just outside", 5, 0.103, 0},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << r.result << r.value << r.status << true;
    // A value that is no number: out of tolerance, and never written.
    QTest::newRow("T beam not a number") << 3 << double(NAN) << 0 << false;
}

// Each result judged by its own tolerance, whatever its sign. The wizard
// closes by its Finish button ("Cancel"): the section stays, nothing is written.
void TestQvcE2e::verdictPerResult()
{
    QFETCH(int, result);
    QFETCH(double, value);
    QFETCH(int, status);
    QFETCH(bool, offered);
    Six errors{{0, 0, 0, 0, 0, 0}};
    const bool number = std::isfinite(value);
    if (number)
        errors[std::size_t(result)] = value;
    open(errors, [&](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        info.qvcTolerance = kTolerances;
        c.setTracker(info);
        if (!number) {
            std::array<float, 6> queued{{0, 0, 0, 0, 0, 0}};
            queued[std::size_t(result)] = float(value);
            c.queueQvcResult(queued);
        }
    });
    drive::QvcRun run;
    run.scripted = true;
    run.updatePresses = 0;
    QVERIFY2(drive::qvcFromMenu(*window, run), qPrintable(run.failure));
    QCOMPARE(run.status, status);
    QCOMPARE(run.offered, offered);
    if (number) {
        QString why;
        QVERIFY2(near(run.values, errors, 1e-6, &why), qPrintable(why));
    }
    QCOMPARE(sim(*window).uploadCount(), 0);
    QCOMPARE(sim(*window).workingPrm().qvc, (std::array<float, 6>{{0, 0, 0, 0, 0, 0}}));
    QCOMPARE(window->sessionReport.text.count(QStringLiteral("Operation : Full QVC")), 1);
    QVERIFY(window->sessionReport.text.contains(
        status == 1 ? QStringLiteral("The QVC is good.")
                    : QStringLiteral("Some parameters are out of tolerance.")));
}

void TestQvcE2e::abortOnPageC()
{
    open(Six{{0, 0, 0, 0, 0, 0}});
    drive::QvcRun run;
    run.scripted = true;
    run.abortOn = QvcWizard::PosCId;
    QVERIFY2(drive::qvcFromMenu(*window, run), qPrintable(run.failure));
    QVERIFY(!run.reachedResult);
    zemsim::Control c = sim(*window);
    QCOMPARE(calls(c, "QVCPick"), 2);
    QCOMPARE(calls(c, "AbortTask"), 2);
    QCOMPARE(c.switches().qvcSession, 0);
    QVERIFY(g_logFile.isOpen());
    QVERIFY(!window->sessionReport.text.contains(QStringLiteral("Full QVC")));
    QCOMPARE(services->sound().procedureFiles(), QStringList{QStringLiteral("ZEM_Sound/Connected.wav")});
}

void TestQvcE2e::refusals_data()
{
    QTest::addColumn<bool>("virtualLevel");
    QTest::newRow("session refused") << false;
    QTest::newRow("virtual level in force") << true;
}

// Neither opens a wizard; both leave the log open for what comes next.
void TestQvcE2e::refusals()
{
    QFETCH(bool, virtualLevel);
    open(Six{{0, 0, 0, 0, 0, 0}}, [](zemsim::Control &c) { c.failNext("startQVC", ZS_INJECTED); });
    MainWindow &w = *window;
    w.virtualLevelEnabled = virtualLevel;
    drive::WhenShown<QvcWizard> never(w, [](QvcWizard *) {});
    act(w, "action_Qvc")->trigger();
    zemsim::Control c = sim(w);
    QTRY_VERIFY_WITH_TIMEOUT(
        !w.qvcPending && !w.homingInProgress && (virtualLevel || calls(c, "startQVC") == 1), 10000);
    progress::pass(50);
    QVERIFY(!never.ran());
    QVERIFY(g_logFile.isOpen());
    if (virtualLevel) {
        QCOMPARE(services->prompts().messageTexts(),
                 QStringList{QStringLiteral(
                     "Virtual Level frame is already enabled. Please restart Quenvalis to do Full QVC!")});
        QCOMPARE(calls(c, "Home"), 1); // the connection's own
        QCOMPARE(calls(c, "startQVC"), 0);
    } else {
        QCOMPARE(c.displayedCodes(), std::vector<int>{ZS_INJECTED});
        QVERIFY(logText().contains(QStringLiteral("Full QVC started at: ")));
    }
}

// Task 17 fails: n/a in the table, no update to offer; the Finish button
// ("Cancel") closes the wizard without writing.
void TestQvcE2e::failedTaskIsNotOffered()
{
    open(Six{{0, 0, 0, 0, 0, 0}}, [](zemsim::Control &c) { c.failTask(TaskQvc, ZS_QVC_REPEATABILITY, 1); });
    drive::QvcRun run;
    run.scripted = true;
    QVERIFY2(drive::qvcFromMenu(*window, run), qPrintable(run.failure));
    QCOMPARE(run.status, 2);
    QVERIFY(!run.offered);
    zemsim::Control c = sim(*window);
    QCOMPARE(calls(c, "updateQVC"), 0);
    QCOMPARE(calls(c, "getQVCResult"), 0);
    QCOMPARE(c.uploadCount(), 0);
    const QString report = window->sessionReport.text;
    QCOMPARE(report.count(QStringLiteral("<td>      n/a</td>")), 6);
    QVERIFY(report.contains(QStringLiteral("Target repeatability error! Please do the following:")));
    // The main window's own handling of the failed task.
    QCOMPARE(c.displayedCodes(), std::vector<int>{ZS_QVC_REPEATABILITY});
}

void TestQvcE2e::refusedUpdateIsRetried()
{
    const Six errors{{0, 0, 0, 0.0024, 0, 0}};
    open(errors, [](zemsim::Control &c) { c.failNext("updateQVC", ZS_INJECTED); });
    drive::QvcRun run;
    run.scripted = true;
    run.updatePresses = 2;
    QVERIFY2(drive::qvcFromMenu(*window, run), qPrintable(run.failure));
    zemsim::Control c = sim(*window);
    QCOMPARE(calls(c, "updateQVC"), 2);
    QCOMPARE(c.uploadCount(), 1);
    QCOMPARE(c.displayedCodes(), std::vector<int>{ZS_INJECTED});
    QVERIFY(std::fabs(c.storedPrm().qvc[3] - errors[3]) < 1e-6);
    QCOMPARE(window->sessionReport.text.count(QStringLiteral("PRM file was updated with full QVC result")),
             1);
}

QTEST_MAIN(TestQvcE2e)
#include "tst_qvc_e2e.moc"
