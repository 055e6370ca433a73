// PID auto-tuning from the main window's Calibration menu against the
// simulated tracker: the real dialog, its timer and waits, the tracker's
// step responses (its own model or scripted ones), the gains written and
// uploaded, the final question, the log entry and "PID_run.txt".
#include "common/progresswait.h"
#include "core/logfile.h"
#include "platform/manualclock.h"
#include "platform/services.h"
#include "proceduredrivers.h"
#include "tuning/pid_tuning.h"
#include "tuningdrivers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using namespace mwtest;
using drive::CycleClock;
using drive::gainsText;
using drive::hasEntry;
using drive::in;
using drive::logEntry;
using drive::logText;
using drive::pidFromMenu;
using drive::PidRun;
using drive::sameGains;
using drive::spiked;
using drive::stepArgs;

namespace {

constexpr int kN = 1000;

// A response about v0 + s with a ripple of amplitude a that never dies out.
std::vector<double> rippling(double v0, double s, double a)
{
    std::vector<double> v(kN, v0);
    for (int k = 1; k < kN; ++k)
        v[size_t(k)] = v0 + s + a * std::sin(2 * M_PI * k / 20.0);
    return v;
}

// Gives the servo azimuth loop a block of its own before the dialog reads it.
zemsim::PidGains ownServoAzimuthBlock(zemsim::Control &c)
{
    const zemsim::PidGains own{1100, 5, 5500, 900};
    zemsim::PrmSet set = c.workingPrm();
    set.servo[0] = own;
    c.setWorkingPrm(set);
    return own;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)

class TestPidTuningE2e : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultModelFinishes();
    void stopsWithNothingOffered_data();
    void stopsWithNothingOffered();
    void updateWritesOnlyAfterAForwardStep();
    void acceptedBlockBecomesTheInitialOne();
    void trackStartNeedsTheTrackerFamily();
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

    CycleClock m_clock;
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

    // The program judged what the tracker sent. The stored gains lie inside
    // the servo windows and the peak stays under the limit v0 + 2, so P and
    // D stay; I falls by its step 0.1 when more than one turning point
    // follows the peak (the earliest of the largest of samples 0 ... N - 2).
    const zemsim::CaptureState capture = c.capture();
    QCOMPARE(int(capture.samples.size()), kN);
    std::vector<double> v;
    for (const GDATCAP_TYPE &word : capture.samples)
        v.push_back(word.f);
    int peak = 0;
    for (int k = 1; k <= kN - 2; ++k)
        if (v[size_t(k)] > v[size_t(peak)])
            peak = k;
    QVERIFY(float(v[size_t(peak)]) < float(v[0] + 2.0));
    QVERIFY(std::abs(v.back() - (v[0] + 1.0)) < 0.001); // settled on the target
    int turning = 0;
    for (int k = peak + 1; k <= kN - 2; ++k) {
        const double a = v[size_t(k - 1)], b = v[size_t(k)], n = v[size_t(k + 1)];
        turning += (b > a && b > n) || (a > b && n > b);
    }
    const zemsim::PidGains expected{initial.proportional,
                                    turning > 1 ? initial.integral - 0.1f : initial.integral,
                                    initial.derivative, initial.windup};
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
    QCOMPARE(float(lines.last().section(QLatin1Char(' '), 1).toDouble()), float(v.back()));
}

// A response the run cannot tune on ends it: said in a box and the status,
// the block read at the start back on the tracker, no question, no gains
// offered, no log entry.
void TestPidTuningE2e::stopsWithNothingOffered_data()
{
    QTest::addColumn<std::vector<double>>("response");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("why");
    const QString stopped = QStringLiteral(" Tuning stopped; the initial values are back on the tracker.");
    const QString never = QStringLiteral("The loop never reached the target of the step.") + stopped;
    QTest::newRow("never moves") << std::vector<double>(kN, 10.0) << false << never;
    QTest::newRow("settles at 90 percent") << spiked(10, 0.9, 1, 10.9) << false << never;
    QTest::newRow("never settles") << rippling(10, 1, 0.02) << false
                                   << QStringLiteral(
                                          "The response never settled on the target of the step.") +
                                          stopped;
    std::vector<double> cut = spiked(10, 1, 10, 11.05);
    cut.resize(600);
    QTest::newRow("capture cut short")
        << cut << true << QStringLiteral("No step response was captured. Tuning stopped.");
}

void TestPidTuningE2e::stopsWithNothingOffered()
{
    QFETCH(std::vector<double>, response);
    QFETCH(bool, cut);
    QFETCH(QString, why);
    open([&](zemsim::Control &c) {
        if (cut)
            c.queueCutStepResponse(1, response);
        else
            c.queueStepResponse(1, response);
    });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const zemsim::PidGains initial = ownServoAzimuthBlock(c);
    c.clearJournal();
    PidRun run;
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));
    QCOMPARE(services->prompts().messageTexts(), QStringList{why});
    QCOMPARE(run.status.simplified(), why);
    QVERIFY(run.unlockedAfter);
    for (const zemsim::JournalEntry &e : entries(c, "SetSystemParams"))
        QCOMPARE(QString::fromStdString(e.args), gainsText(initial) + QStringLiteral(", 1"));
    QVERIFY(sameGains(c.workingPrm().servo[0], initial));
    QVERIFY(sameGains(c.storedPrm().servo[0], initial));
    QVERIFY(!logText().contains(QStringLiteral("PID Tuning done at: ")));
}

// Update pressed by the user between two steps: after a forward step (the
// next capture is the return step) it writes nothing; after the return step
// it writes the gains the forward step gave.
void TestPidTuningE2e::updateWritesOnlyAfterAForwardStep()
{
    open([](zemsim::Control &c) {
        for (int i = 0; i < 3; ++i) {
            c.queueStepResponse(1, spiked(10, 1, 50, 12.5));
            c.queueStepResponse(1, spiked(11, -1, 1, 10));
        }
    });
    m_clock.setScale(100);
    Services clock;
    clock.clock = &m_clock;
    installServices(clock);
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const zemsim::PidGains initial = c.storedPrm().servo[0];
    c.clearJournal();
    int afterForward = -1, afterReturn = -1;
    drive::WhenShown<PID_tuning> when(w, [&](PID_tuning *d) {
        m_clock.slow = true;
        QTest::mouseClick(in<QPushButton>(d, "updateButton"), Qt::LeftButton);
        const auto between = [&](int cycles) {
            return progress::waitFor([&] { return calls(c, "stopMeasure") == cycles; }, drive::kStepMs) &&
                   calls(c, "SetControllerAction") == cycles;
        };
        if (!between(1))
            return;
        QTest::mouseClick(in<QPushButton>(d, "prmupdateButton"), Qt::LeftButton);
        afterForward = calls(c, "SetSystemParams");
        if (!between(2))
            return;
        QTest::mouseClick(in<QPushButton>(d, "prmupdateButton"), Qt::LeftButton);
        afterReturn = calls(c, "SetSystemParams");
        m_clock.slow = false;
        QTest::mouseClick(in<QPushButton>(d, "updateButton"), Qt::LeftButton); // Stop
        d->reject();
    });
    act(w, "actionPID_Auto_Tuning")->trigger();
    m_clock.slow = false;
    QVERIFY(when.ran());
    zemsim::PidGains raised = initial;
    raised.proportional += 10;
    QCOMPARE(afterForward, 1); // the forward step's own write
    QCOMPARE(afterReturn, 2);
    const std::vector<zemsim::JournalEntry> writes = entries(c, "SetSystemParams");
    QCOMPARE(QString::fromStdString(writes[1].args), gainsText(raised) + QStringLiteral(", 1"));
}

// Gains kept at the final question become the block the dialog restores:
// it shows them as initial values, and closing afterwards writes and logs
// them, not the block read when the loop was selected.
void TestPidTuningE2e::acceptedBlockBecomesTheInitialOne()
{
    open([](zemsim::Control &c) {
        c.queueStepResponse(1, spiked(10, 1, 50, 12.5));
        c.queueStepResponse(1, spiked(11, -1, 1, 10));
        c.queueStepResponse(1, spiked(10, 1, 10, 11.05));
    });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const zemsim::PidGains initial = c.storedPrm().servo[0];
    zemsim::PidGains accepted = initial;
    accepted.proportional += 10;
    services->prompts().queueButton(QMessageBox::Ok);
    QString shown;
    bool finished = false;
    drive::WhenShown<PID_tuning> when(w, [&](PID_tuning *d) {
        auto *start = in<QPushButton>(d, "updateButton");
        QTest::mouseClick(start, Qt::LeftButton);
        finished = progress::waitFor([&] { return start->text() == QLatin1String("Start"); }, drive::kStepMs);
        shown = in<QLabel>(d, "lblInitVal")->text();
        d->reject(); // Escape
    });
    act(w, "actionPID_Auto_Tuning")->trigger();
    QVERIFY(when.ran());
    QVERIFY(finished);
    QCOMPARE(shown, QStringLiteral("P:%1  I:%2  D:%3")
                        .arg(double(accepted.proportional))
                        .arg(double(accepted.integral))
                        .arg(double(accepted.derivative)));
    QVERIFY(sameGains(c.storedPrm().servo[0], accepted));
    QVERIFY(sameGains(c.workingPrm().servo[0], accepted));
    const QString log = logText();
    QVERIFY(hasEntry(log, logEntry(QStringLiteral("Servo Azimuth"), initial, accepted)));
    QVERIFY(hasEntry(log, logEntry(QStringLiteral("Servo Azimuth"), accepted, accepted)));
}

// The track loops' gain windows are the tracker family's: a track start
// whose read of the tracker type fails says so and starts nothing.
void TestPidTuningE2e::trackStartNeedsTheTrackerFamily()
{
    open();
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    QString button;
    drive::WhenShown<PID_tuning> when(w, [&](PID_tuning *d) {
        in<QComboBox>(d, "comboTune")->setCurrentIndex(1);
        c.clearJournal();
        c.failNext("getTrackerType", ZS_INJECTED, 1);
        auto *start = in<QPushButton>(d, "updateButton");
        QTest::mouseClick(start, Qt::LeftButton);
        button = start->text();
        d->reject();
    });
    act(w, "actionPID_Auto_Tuning")->trigger();
    QVERIFY(when.ran());
    QCOMPARE(button, QStringLiteral("Start"));
    QCOMPARE(calls(c, "getTrackerType"), 1);
    QCOMPARE(calls(c, "SetControllerAction"), 0);
    QCOMPARE(calls(c, "SwitchToTrack"), 0);
    const QStringList told = services->prompts().messageTexts();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith(QStringLiteral("Reading the tracker type failed")), qPrintable(told[0]));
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
    // Each write follows a forward step, never the return step.
    std::string lastStep;
    for (const zemsim::JournalEntry &e : c.journal()) {
        if (e.name == "SetControllerAction")
            lastStep = e.args;
        else if (e.name == "SetSystemParams")
            QCOMPARE(lastStep, steps.front());
    }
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
    QTest::addColumn<int>("unreadable"); // reads of the block that fail from the opening on
    QTest::newRow("close") << int(PidRun::CloseWhen) << 0;
    QTest::newRow("Stop") << int(PidRun::StopWhen) << 0;
    QTest::newRow("close, initial block unreadable at the opening") << int(PidRun::CloseWhen) << 1;
    QTest::newRow("initial block unreadable at Start too") << int(PidRun::Finish) << 2;
}

void TestPidTuningE2e::endingMidRunRestores()
{
    QFETCH(int, end);
    QFETCH(int, unreadable);
    open([](zemsim::Control &c) {
        for (int i = 0; i < 40; ++i)
            c.queueStepResponse(1, spiked(10, 1, 50, 12.5));
    });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const zemsim::PidGains initial = ownServoAzimuthBlock(c);
    if (unreadable)
        c.failNext("GetSystemParams", ZS_INJECTED, unreadable);
    c.clearJournal();
    PidRun run;
    run.end = PidRun::End(end);
    run.when = [&] { return calls(c, "SetSystemParams") >= 2; }; // two overshoots written
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));

    // A block that could not be read is said each time and never written
    // back; Start reads it again and runs only with it.
    const QStringList told = services->prompts().messageTexts();
    QCOMPARE(told.size(), unreadable);
    for (const QString &text : told)
        QVERIFY2(text.startsWith(QStringLiteral("Reading the initial values of Servo Azimuth failed")),
                 qPrintable(text));
    if (unreadable > 1) {
        QCOMPARE(calls(c, "SetSystemParams"), 0);
        QCOMPARE(calls(c, "TrackerCapturingOperation"), 0);
        QCOMPARE(run.status, QString());
        return;
    }
    const std::vector<zemsim::JournalEntry> writes = entries(c, "SetSystemParams");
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
