// PID auto-tuning from the main window's Calibration menu against the
// simulated tracker: the real dialog, its timer and waits, the tracker's
// step responses (its own model or scripted ones), the gains written and
// uploaded, the final question, the log entry and "PID_run.txt".
#include "core/logfile.h"
#include "proceduredrivers.h"
#include "tuning/pid_tuning.h"
#include "tuning/stepresponseanalysis.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using namespace mwtest;

namespace {

const char kLog[] = "123456.log";
constexpr int kN = 1000;

// What a run does in the dialog and what it saw.
struct PidRun {
    int tune = 0;  // 0 Servo, 1 Track
    int angle = 0; // 0 Azimuth, 1 Elevation
    enum End { Finish, CloseWhen, StopWhen, UpdateAtOnce } end = Finish;
    std::function<bool()> when; // CloseWhen, StopWhen: the moment
    // Seen.
    bool ran = false;
    bool lockedWhileRunning = false;
    bool unlockedAfter = false;
    QString status;
    QString failure;
};

template <typename T> T *in(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

bool runDialog(PID_tuning *d, PidRun &run)
{
    auto *start = in<QPushButton>(d, "updateButton");
    auto *tune = in<QComboBox>(d, "comboTune");
    tune->setCurrentIndex(run.tune);
    in<QComboBox>(d, "comboAngle")->setCurrentIndex(run.angle);
    if (run.end == PidRun::UpdateAtOnce) {
        QTest::mouseClick(in<QPushButton>(d, "prmupdateButton"), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>(d, "saveExitButton"), Qt::LeftButton);
        return true;
    }
    QTest::mouseClick(start, Qt::LeftButton);
    run.lockedWhileRunning = !tune->isEnabled() && start->text() == QLatin1String("Stop");
    if (run.end == PidRun::CloseWhen || run.end == PidRun::StopWhen) {
        if (!QTest::qWaitFor(run.when, drive::kStepMs)) {
            run.failure = QStringLiteral("the moment to end never came");
            return false;
        }
        if (run.end == PidRun::CloseWhen) {
            d->reject();
            return true;
        }
        QTest::mouseClick(start, Qt::LeftButton);
    } else if (!QTest::qWaitFor([&] { return start->text() == QLatin1String("Start"); }, drive::kStepMs)) {
        run.failure = QStringLiteral("the tuning never ended");
        return false;
    }
    run.unlockedAfter = tune->isEnabled();
    run.status = in<QTextEdit>(d, "textEdit")->toPlainText();
    QTest::mouseClick(in<QPushButton>(d, "saveExitButton"), Qt::LeftButton);
    return true;
}

// Opens "PID Auto Tuning" from the Calibration menu and runs it.
bool pidFromMenu(MainWindow &w, PidRun &run)
{
    QAction *action = act(w, "actionPID_Auto_Tuning");
    auto *menu = w.findChild<QMenu *>(QStringLiteral("menu_Calibration"));
    if (!action || !action->isEnabled() || !menu || !menu->actions().contains(action)) {
        run.failure = QStringLiteral("no reachable PID Auto Tuning entry");
        return false;
    }
    bool ok = false;
    drive::WhenShown<PID_tuning> when(w, [&](PID_tuning *d) { ok = runDialog(d, run); });
    action->trigger();
    run.ran = when.ran();
    if (!run.ran && run.failure.isEmpty())
        run.failure = QStringLiteral("the dialog never showed");
    return run.ran && ok;
}

QString logText()
{
    g_logFile.stream()->flush();
    return readFile(QString::fromLatin1(kLog));
}

// The log entry's lines after its first line.
QStringList logEntry(const QString &type, const zemsim::PidGains &initial, const zemsim::PidGains &ending)
{
    auto n = [](float v) { return QString::number(double(v)); };
    return {QStringLiteral("Tuning type: ") + type,          QStringLiteral("Initial values"),
            QStringLiteral("P: ") + n(initial.proportional), QStringLiteral("I: ") + n(initial.integral),
            QStringLiteral("D: ") + n(initial.derivative),   QStringLiteral("Ending values"),
            QStringLiteral("P: ") + n(ending.proportional),  QStringLiteral("I: ") + n(ending.integral),
            QStringLiteral("D: ") + n(ending.derivative)};
}

bool hasEntry(const QString &log, const QStringList &lines)
{
    return log.contains(QStringLiteral("PID Tuning done at: ")) &&
           log.contains(lines.join(QLatin1Char('\n')));
}

bool sameGains(const zemsim::PidGains &a, const zemsim::PidGains &b)
{
    return qFuzzyCompare(a.proportional, b.proportional) && qFuzzyCompare(a.integral, b.integral) &&
           qFuzzyCompare(a.derivative, b.derivative) && qFuzzyCompare(a.windup, b.windup);
}

QString gainsText(const zemsim::PidGains &g)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(double(g.proportional))
        .arg(double(g.integral))
        .arg(double(g.derivative))
        .arg(double(g.windup));
}

// Responses for scripting: sample 0 at v0, then on v0 + s with one sample
// at peak (a spike over the limit, or a small bump that settles at once).
std::vector<double> spiked(double v0, double s, int at, double peak)
{
    std::vector<double> v(kN, v0 + s);
    v[0] = v0;
    v[size_t(at)] = peak;
    return v;
}

std::vector<std::string> stepArgs(const zemsim::Control &c)
{
    std::vector<std::string> out;
    for (const zemsim::JournalEntry &e : entries(c, "SetControllerAction"))
        out.push_back(e.args);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)

class TestPidTuningE2e : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultModelFinishes();
    void overshootRaisesPOnce_data();
    void overshootRaisesPOnce();
    void endingMidRunRestores_data();
    void endingMidRunRestores();
    void finalAnswer_data();
    void finalAnswer();
    void reachableUnderRights_data();
    void reachableUnderRights();
    void timedRunWithNoise();
    void clickOnlyOnTheDefaultTracker();

private:
    void open(std::function<void(zemsim::Control &)> configure = {}, bool deterministic = true);
};

void TestPidTuningE2e::init()
{
    openServices();
    services->clock().setScale(100);
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
}

void TestPidTuningE2e::cleanup()
{
    if (window && QTest::currentTestFailed())
        drive::printTrace(sim(*window));
    closeAll();
    g_logFile.close();
}

void TestPidTuningE2e::open(std::function<void(zemsim::Control &)> configure, bool deterministic)
{
    buildWindow(std::move(configure), deterministic);
    QVERIFY(connectAndSettle(*window));
}

// The tracker's own loop: one forward step settles, the user keeps the
// gains, and they are exactly what the judgement of that step gives.
void TestPidTuningE2e::defaultModelFinishes()
{
    open();
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const zemsim::PidGains initial = c.storedPrm().servo[0];
    services->prompts().queueButton(QMessageBox::Ok);
    PidRun run;
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));
    QVERIFY(run.lockedWhileRunning);
    QVERIFY(run.unlockedAfter);
    QVERIFY(run.status.contains(QStringLiteral("Tuning Done")));
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{QStringLiteral("Do you want to update the parameters?")});

    // The program judged what the tracker sent.
    const zemsim::CaptureState capture = c.capture();
    QCOMPARE(int(capture.samples.size()), kN);
    std::vector<double> response;
    for (const GDATCAP_TYPE &word : capture.samples)
        response.push_back(word.f);
    StepResponseAnalysis::Input in;
    in.step = 1;
    in.target = 1;
    in.overshoot = 0.2f;
    in.gains = {initial.proportional, initial.integral, initial.derivative};
    const StepResponseAnalysis::Result r = StepResponseAnalysis::analyse(response, in);
    QVERIFY(r.done());
    const zemsim::PidGains expected{r.ending.proportional, r.ending.integral, r.ending.derivative,
                                    initial.windup};
    QVERIFY2(sameGains(c.storedPrm().servo[0], expected), qPrintable(gainsText(c.storedPrm().servo[0])));
    QVERIFY(c.switches().power);
    QCOMPARE(stepArgs(c), std::vector<std::string>{"1, 1000, 1"});
    QVERIFY(inOrder(c, {"PowerEnable", "SwitchToPosition", "GetSystemParams", "SetControllerAction",
                        "TrackerCapturingOperation", "TrackerCommandTrigger", "SetSystemParams",
                        "uploadPRMFile", "stopMeasure"}));
    QVERIFY(hasEntry(logText(), logEntry(QStringLiteral("Servo Azimuth"), initial, expected)));

    // The judged response is in the run file, one sample a line.
    const QStringList lines =
        readFile(QStringLiteral("PID_run.txt")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), kN);
    QCOMPARE(lines.last().section(QLatin1Char(' '), 0, 0), QStringLiteral("999"));
    QCOMPARE(float(lines.last().section(QLatin1Char(' '), 1).toDouble()), float(response.back()));
}

// A scripted overshoot raises P by its step, written and uploaded at once;
// the return step undoes the forward one; a clean response then finishes.
void TestPidTuningE2e::overshootRaisesPOnce_data()
{
    QTest::addColumn<int>("tune");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("loop");
    QTest::addColumn<float>("dp");
    QTest::addColumn<QString>("type");
    QTest::addColumn<std::vector<std::string>>("steps");
    QTest::newRow("servo azimuth") << 0 << 0 << 1 << 10.0f << QStringLiteral("Servo Azimuth")
                                   << std::vector<std::string>{"1, 1000, 1", "-1, 1000, 1", "1, 1000, 1"};
    QTest::newRow("track elevation") << 1 << 1 << 4 << 0.1f << QStringLiteral("Track Elevation")
                                     << std::vector<std::string>{"2000, 1000, 4", "0.001, 1000, 4",
                                                                 "2000, 1000, 4"};
}

void TestPidTuningE2e::overshootRaisesPOnce()
{
    QFETCH(int, tune);
    QFETCH(int, angle);
    QFETCH(int, loop);
    QFETCH(float, dp);
    QFETCH(QString, type);
    QFETCH(std::vector<std::string>, steps);
    const bool servo = tune == 0;
    const double v0 = servo ? 10.0 : 0.0, s = servo ? 1.0 : 2000.0;
    open([&](zemsim::Control &c) {
        // Over the limit (Servo v0 + 2 s, Track 20 percent), back, then a bump that settles.
        c.queueStepResponse(loop, spiked(v0, s, 50, v0 + s * 2.5));
        c.queueStepResponse(loop, spiked(v0 + s, -s, 1, v0));
        c.queueStepResponse(loop, spiked(v0, s, 10, v0 + s * 1.05));
    });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const zemsim::PidGains initial = c.storedPrm().servo[size_t(loop - 1)];
    const int uploadsBefore = c.uploadCount();
    services->prompts().queueButton(QMessageBox::Ok);
    PidRun run;
    run.tune = tune;
    run.angle = angle;
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));

    zemsim::PidGains raised = initial;
    raised.proportional += dp;
    QCOMPARE(stepArgs(c), steps);
    const std::vector<zemsim::JournalEntry> writes = entries(c, "SetSystemParams");
    QCOMPARE(int(writes.size()), 2); // after the overshoot, and the kept gains
    QCOMPARE(QString::fromStdString(writes.front().args),
             QStringLiteral("%1, %2").arg(gainsText(raised)).arg(loop));
    QCOMPARE(c.uploadCount(), uploadsBefore + 2);
    QVERIFY2(sameGains(c.storedPrm().servo[size_t(loop - 1)], raised),
             qPrintable(gainsText(c.storedPrm().servo[size_t(loop - 1)])));
    QVERIFY(hasEntry(logText(), logEntry(type, initial, raised)));
}

// Closing the dialog or pressing Stop while the loop still overshoots puts
// the block read at the start back and uploads it; closing also logs it as
// both initial and ending values. A block that could not be read is never
// written back.
void TestPidTuningE2e::endingMidRunRestores_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("close") << int(PidRun::CloseWhen) << false;
    QTest::newRow("Stop") << int(PidRun::StopWhen) << false;
    QTest::newRow("close, initial block unreadable") << int(PidRun::CloseWhen) << true;
}

void TestPidTuningE2e::endingMidRunRestores()
{
    QFETCH(int, end);
    QFETCH(bool, unreadable);
    open([](zemsim::Control &c) {
        for (int i = 0; i < 40; ++i)
            c.queueStepResponse(1, spiked(10, 1, 50, 12.5));
    });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    zemsim::PrmSet set = c.workingPrm();
    const zemsim::PidGains initial{1100, 5, 5500, 900};
    set.servo[0] = initial;
    c.setWorkingPrm(set);
    if (unreadable)
        c.failNext("GetSystemParams", ZS_INJECTED, 1);
    c.clearJournal();
    PidRun run;
    run.end = PidRun::End(end);
    run.when = [&] { return calls(c, "SetSystemParams") >= 2; }; // two overshoots written
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));

    const std::vector<zemsim::JournalEntry> writes = entries(c, "SetSystemParams");
    if (unreadable) {
        // Only the raised gains were written; the last of them stays.
        for (const zemsim::JournalEntry &e : writes)
            QVERIFY2(QString::fromStdString(e.args).section(QLatin1Char(' '), 0, 0).toFloat() > 1100,
                     e.args.c_str());
        QVERIFY(c.storedPrm().servo[0].proportional > 1100);
        return;
    }
    QCOMPARE(QString::fromStdString(writes.back().args), gainsText(initial) + QStringLiteral(", 1"));
    QVERIFY(sameGains(c.storedPrm().servo[0], initial));
    QVERIFY(sameGains(c.workingPrm().servo[0], initial));
    const bool logged = hasEntry(logText(), logEntry(QStringLiteral("Servo Azimuth"), initial, initial));
    QCOMPARE(logged, end == PidRun::CloseWhen);
}

// The final question: Ok keeps the ending gains, Cancel puts the initial
// block back; asked before any run, Ok has no gains to keep.
void TestPidTuningE2e::finalAnswer_data()
{
    QTest::addColumn<bool>("beforeRun");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QStringList>("texts");
    const QString question = QStringLiteral("Do you want to update the parameters?");
    QTest::newRow("after a run, Cancel")
        << false << int(QMessageBox::Cancel) << false << QStringList{question};
    QTest::newRow("before any run, Ok")
        << true << int(QMessageBox::Ok) << false
        << QStringList{question, QStringLiteral("No parameter value can be zero")};
    QTest::newRow("before any run, Cancel")
        << true << int(QMessageBox::Cancel) << false << QStringList{question};
}

void TestPidTuningE2e::finalAnswer()
{
    QFETCH(bool, beforeRun);
    QFETCH(int, answer);
    QFETCH(QStringList, texts);
    open([](zemsim::Control &c) { c.queueStepResponse(1, spiked(10, 1, 30, 11.5)); });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const zemsim::PidGains initial = c.storedPrm().servo[0];
    const int uploadsBefore = c.uploadCount();
    services->prompts().queueButton(QMessageBox::StandardButton(answer));
    PidRun run;
    run.end = beforeRun ? PidRun::UpdateAtOnce : PidRun::Finish;
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));
    QCOMPARE(services->prompts().messageTexts(), texts);
    QVERIFY(sameGains(c.storedPrm().servo[0], initial));
    const bool refused = answer == QMessageBox::Ok;
    QCOMPARE(calls(c, "SetSystemParams"), refused ? 0 : 1);
    QCOMPARE(c.uploadCount(), uploadsBefore + (refused ? 0 : 1));
    QCOMPARE(hasEntry(logText(), logEntry(QStringLiteral("Servo Azimuth"), initial, initial)), !refused);
}

// A normal user reaches it only with its custom bit; finishing works the same.
void TestPidTuningE2e::reachableUnderRights_data()
{
    QTest::addColumn<QString>("customValue");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("normal user with PID tuning chosen") << QStringLiteral("4096") << true;
    QTest::newRow("normal user with other procedures") << QStringLiteral("224") << false;
}

void TestPidTuningE2e::reachableUnderRights()
{
    QFETCH(QString, customValue);
    QFETCH(bool, reachable);
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::normalUser));
    services->registry().setValue(RegistryStore::LocalMachine,
                                  QStringLiteral("Software\\Quornell\\Quenvalis-4"),
                                  QStringLiteral("Custom Value"), customValue);
    open();
    services->prompts().queueButton(QMessageBox::Ok);
    PidRun run;
    QCOMPARE(pidFromMenu(*window, run), reachable);
    QCOMPARE(run.ran, reachable);
}

// Tasks, steps and waits take time and the angles carry noise: the run still
// ends with gains inside the servo windows, kept and logged.
void TestPidTuningE2e::timedRunWithNoise()
{
    services->clock().setScale(10);
    open([](zemsim::Control &c) { c.setTimeMode(zemsim::TimeMode::RealTime, 100); }, false);
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const zemsim::PidGains initial = c.storedPrm().servo[1];
    services->prompts().queueButton(QMessageBox::Ok);
    PidRun run;
    run.angle = 1;
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));
    QVERIFY(run.status.contains(QStringLiteral("Tuning Done")));
    const zemsim::PidGains kept = c.storedPrm().servo[1];
    QVERIFY(kept.proportional >= 900 && kept.proportional <= 1500);
    QVERIFY(kept.derivative >= 3000 && kept.derivative <= 7000);
    QCOMPARE(kept.windup, initial.windup);
    QVERIFY(hasEntry(logText(), logEntry(QStringLiteral("Servo Elevation"), initial, kept)));
}

// The default tracker with no control calls at all: Start, the tuning runs
// and asks, Ok, Save and Exit.
void TestPidTuningE2e::clickOnlyOnTheDefaultTracker()
{
    closeAll();
    services = new TestServices;
    services->clock().setScale(10);
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("faster.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"time\": {\"scale\": 10}}");
    file.close();
    qputenv("ZEMSIM_SCENARIO", path.toLocal8Bit());
    buildScenarioWindow();
    qunsetenv("ZEMSIM_SCENARIO");
    QVERIFY(connectAndSettle(*window));
    PidRun run;
    run.tune = 1;
    QVERIFY2(pidFromMenu(*window, run), qPrintable(run.failure));
    QVERIFY(run.status.contains(QStringLiteral("Tuning Done")));
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{QStringLiteral("Do you want to update the parameters?")});
    QVERIFY(logText().contains(QStringLiteral("Tuning type: Track Azimuth")));
}

QTEST_MAIN(TestPidTuningE2e)
#include "tst_pidtuning_e2e.moc"
