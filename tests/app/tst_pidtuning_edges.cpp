// PID auto-tuning at its edges, from the Calibration menu against the
// simulated tracker: each loop reads, steps, captures and writes its own
// block; the tracker mode shown for each mode the tracker reports; each
// overshoot limit at its level; a windup of 0 never written; a second run
// in the same dialog after each way the first can end.
#include "common/progresswait.h"
#include "platform/services.h"
#include "proceduredrivers.h"
#include "tuning/pid_tuning.h"
#include "tuningdrivers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <cmath>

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

// Each loop a block of its own, inside the windows of an Ulvarin (the
// simulated tracker's family): loops 1 to 4.
const std::array<zemsim::PidGains, 4> kBlocks{
    {{1100, 5, 5500, 900}, {1200, 6, 6000, 950}, {80, 5, 300, 150}, {90, 7, 450, 180}}};

void giveEachLoopItsBlock(zemsim::Control &c)
{
    zemsim::PrmSet set = c.workingPrm();
    for (size_t i = 0; i < kBlocks.size(); ++i)
        set.servo[i] = kBlocks[i];
    c.setWorkingPrm(set);
}

// Forward over the limit, the return step, then a forward step that settles
// at once: the run raises P once and ends.
void queueOneRaise(zemsim::Control &c, int loop)
{
    const bool servo = loop <= 2;
    const double v0 = servo ? 10.0 : 0.0, s = servo ? 1.0 : 2000.0;
    c.queueStepResponse(loop, spiked(v0, s, 50, v0 + s * 2.5));
    c.queueStepResponse(loop, spiked(v0 + s, -s, 1, v0));
    c.queueStepResponse(loop, spiked(v0, s, 10, v0 + s * 1.05));
}

int entriesInLog()
{
    return logText().count(QStringLiteral("PID Tuning done at: "));
}

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)

class TestPidTuningEdges : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eachLoopItsOwn_data();
    void eachLoopItsOwn();
    void trackerModeShown_data();
    void trackerModeShown();
    void overshootLimitAtItsLevel_data();
    void overshootLimitAtItsLevel();
    void windupAtZero_data();
    void windupAtZero();
    void secondRunInTheSameDialog_data();
    void secondRunInTheSameDialog();

private:
    void open(std::function<void(zemsim::Control &)> configure = {});

    CycleClock m_clock;
};

void TestPidTuningEdges::init()
{
    openServices();
    services->clock().setScale(100);
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
}

void TestPidTuningEdges::cleanup()
{
    if (window && QTest::currentTestFailed())
        drive::printTrace(sim(*window));
    closeAll();
    g_logFile.close();
}

void TestPidTuningEdges::open(std::function<void(zemsim::Control &)> configure)
{
    buildWindow(std::move(configure));
    QVERIFY(connectAndSettle(*window));
    m_clock.slow = false;
    m_clock.setScale(100);
    Services clock;
    clock.clock = &m_clock;
    installServices(clock);
}

// Each loop: its initial values shown are its own block's; every capture
// takes its channel alone; its steps (Servo S = 1 and back by -T, Track 2000
// and back to 0.001) go to its index; the raised P is written to it and
// logged under its name; the other loops keep their blocks.
void TestPidTuningEdges::eachLoopItsOwn_data()
{
    QTest::addColumn<int>("tune");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("loop");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<std::vector<std::string>>("steps");
    QTest::addColumn<float>("dp");
    QTest::addColumn<QString>("type");
    QTest::newRow("Servo Azimuth") << 0 << 0 << 1 << "0x00000008"
                                   << std::vector<std::string>{"1, 1000, 1", "-1, 1000, 1", "1, 1000, 1"}
                                   << 10.0f << "Servo Azimuth";
    QTest::newRow("Servo Elevation") << 0 << 1 << 2 << "0x00000004"
                                     << std::vector<std::string>{"1, 1000, 2", "-1, 1000, 2", "1, 1000, 2"}
                                     << 10.0f << "Servo Elevation";
    QTest::newRow("Track Azimuth") << 1 << 0 << 3 << "0x00000040"
                                   << std::vector<std::string>{"2000, 1000, 3", "0.001, 1000, 3",
                                                               "2000, 1000, 3"}
                                   << 0.1f << "Track Azimuth";
    QTest::newRow("Track Elevation") << 1 << 1 << 4 << "0x00000100"
                                     << std::vector<std::string>{"2000, 1000, 4", "0.001, 1000, 4",
                                                                 "2000, 1000, 4"}
                                     << 0.1f << "Track Elevation";
}

void TestPidTuningEdges::eachLoopItsOwn()
{
    QFETCH(int, tune);
    QFETCH(int, angle);
    QFETCH(int, loop);
    QFETCH(QString, mask);
    QFETCH(std::vector<std::string>, steps);
    QFETCH(float, dp);
    QFETCH(QString, type);
    open([loop](zemsim::Control &c) { queueOneRaise(c, loop); });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    giveEachLoopItsBlock(c);
    c.clearJournal();
    services->prompts().queueButton(QMessageBox::Ok);
    const zemsim::PidGains own = kBlocks[size_t(loop - 1)];
    QString shown;
    PidRun run;
    run.tune = tune;
    run.angle = angle;
    run.before = [&](PID_tuning *d) { shown = in<QLabel>(d, "lblInitVal")->text(); };
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));

    QCOMPARE(shown, QStringLiteral("P:%1  I:%2  D:%3")
                        .arg(double(own.proportional))
                        .arg(double(own.integral))
                        .arg(double(own.derivative)));
    const std::vector<zemsim::JournalEntry> captures = entries(c, "TrackerCapturingOperation");
    QCOMPARE(int(captures.size()), 3);
    for (const zemsim::JournalEntry &e : captures)
        QCOMPARE(QString::fromStdString(e.args),
                 QStringLiteral("mode=1, mask=%1:0x00000000, buf=set, count=1000, rate=1").arg(mask));
    QCOMPARE(stepArgs(c), steps);
    zemsim::PidGains raised = own;
    raised.proportional += dp;
    const std::vector<zemsim::JournalEntry> writes = entries(c, "SetSystemParams");
    QVERIFY(!writes.empty());
    QCOMPARE(QString::fromStdString(writes.front().args),
             QStringLiteral("%1, %2").arg(gainsText(raised)).arg(loop));
    for (int other = 1; other <= 4; ++other) {
        const zemsim::PidGains stored = c.storedPrm().servo[size_t(other - 1)];
        QVERIFY2(sameGains(stored, other == loop ? raised : kBlocks[size_t(other - 1)]),
                 qPrintable(QStringLiteral("loop %1: %2").arg(other).arg(gainsText(stored))));
    }
    QVERIFY(hasEntry(logText(), logEntry(type, own, raised)));
}

// The mode the tracker reports at a capture's start, as its text; 4, 6 and
// anything above 7 have none.
void TestPidTuningEdges::trackerModeShown_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    const char *texts[] = {"Idle",         "Position", "Track",         "TrackIdle", "Unknown",
                           "Index Search", "Unknown",  "Target Search", "Unknown",   "Unknown"};
    for (int mode = 0; mode < 10; ++mode)
        QTest::addRow("%d", mode) << mode << QString::fromLatin1(texts[mode]);
    QTest::newRow("-1") << -1 << "Unknown";
}

void TestPidTuningEdges::trackerModeShown()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    open([](zemsim::Control &c) { c.queueStepResponse(1, spiked(10, 1, 10, 11.05)); });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    REALTIME_INFO record;
    record.clear();
    QCOMPARE(w.device->getRTData(record), 0);
    record.operationMode = mode;
    c.holdRealtimeRecord(record);
    services->prompts().queueButton(QMessageBox::Ok);
    QString shown;
    PidRun run;
    run.after = [&](PID_tuning *d) { shown = in<QLabel>(d, "lblTrkMode")->text(); };
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));
    c.releaseRecords();
    QVERIFY(run.status.contains(QStringLiteral("Tuning Done")));
    QCOMPARE(shown, text);
}

// Track Azimuth with each limit chosen: a peak on T + f S is no overshoot
// (the gains are kept as they were), one float above it raises P by 0.1.
void TestPidTuningEdges::overshootLimitAtItsLevel_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<double>("peak");
    QTest::addColumn<bool>("raised");
    const struct {
        int choice;
        float level;
    } limits[] = {{0, 2400.0f}, {1, 2600.0f}, {2, 2800.0f}};
    for (const auto &l : limits) {
        QTest::addRow("%d percent: on %g", 20 + 10 * l.choice, double(l.level))
            << l.choice << double(l.level) << false;
        QTest::addRow("%d percent: just above %g", 20 + 10 * l.choice, double(l.level))
            << l.choice << double(std::nextafter(l.level, 1e9f)) << true;
    }
}

void TestPidTuningEdges::overshootLimitAtItsLevel()
{
    QFETCH(int, choice);
    QFETCH(double, peak);
    QFETCH(bool, raised);
    open([peak](zemsim::Control &c) {
        c.queueStepResponse(3, spiked(0, 2000, 50, peak));
        c.queueStepResponse(3, spiked(2000, -2000, 1, 0));
        c.queueStepResponse(3, spiked(0, 2000, 10, 2100));
    });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    giveEachLoopItsBlock(c);
    services->prompts().queueButton(QMessageBox::Ok);
    PidRun run;
    run.tune = 1;
    run.before = [&](PID_tuning *d) { in<QComboBox>(d, "comboOvershootLimit")->setCurrentIndex(choice); };
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));
    zemsim::PidGains expected = kBlocks[2];
    if (raised)
        expected.proportional += 0.1f;
    QVERIFY2(sameGains(c.storedPrm().servo[2], expected), qPrintable(gainsText(c.storedPrm().servo[2])));
    QCOMPARE(calls(c, "SetControllerAction"), raised ? 3 : 1);
    QVERIFY(hasEntry(logText(), logEntry(QStringLiteral("Track Azimuth"), kBlocks[2], expected)));
}

// The block written after a forward step carries the loop's windup: a
// windup of 0 is refused with "No parameter value can be zero" and nothing
// is written; the least windup above 0 goes with the raised P.
void TestPidTuningEdges::windupAtZero_data()
{
    QTest::addColumn<float>("windup");
    QTest::newRow("0") << 0.0f;
    QTest::newRow("just above 0") << std::nextafter(0.0f, 1.0f);
}

void TestPidTuningEdges::windupAtZero()
{
    QFETCH(float, windup);
    open([](zemsim::Control &c) {
        for (int i = 0; i < 20; ++i)
            c.queueStepResponse(1, spiked(10, 1, 50, 12.5));
    });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const zemsim::PidGains initial{1000, 4, 5000, windup};
    zemsim::PrmSet set = c.workingPrm();
    set.servo[0] = initial;
    c.setWorkingPrm(set);
    c.clearJournal();
    const QString refusal = QStringLiteral("No parameter value can be zero");
    PidRun run;
    run.end = PidRun::CloseWhen;
    run.when = [&] {
        return calls(c, "SetSystemParams") >= 1 || !services->prompts().messageTexts().isEmpty();
    };
    QVERIFY2(pidFromMenu(w, run), qPrintable(run.failure));
    const std::vector<zemsim::JournalEntry> writes = entries(c, "SetSystemParams");
    if (windup > 0) {
        QVERIFY(services->prompts().messageTexts().isEmpty());
        zemsim::PidGains raised = initial;
        raised.proportional += 10;
        QCOMPARE(QString::fromStdString(writes.at(0).args), gainsText(raised) + QStringLiteral(", 1"));
        QCOMPARE(writes.at(0).result, 0);
        return;
    }
    QCOMPARE(services->prompts().messageTexts().value(0), refusal);
    QVERIFY(writes.empty());
    QVERIFY(sameGains(c.workingPrm().servo[0], initial));
}

// Start again in the same dialog after a run that finished (gains kept),
// after Stop between the two steps, and after a run that stopped on a
// response it could not tune on: the second run starts with a forward step
// from the gains the tracker has then, judges it and logs its own entry.
void TestPidTuningEdges::secondRunInTheSameDialog_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<std::vector<std::string>>("steps");
    QTest::addColumn<float>("dp"); // P kept at the end over the initial block
    QTest::addColumn<int>("entries");
    QTest::newRow("after a finished run")
        << "finished" << std::vector<std::string>{"1, 1000, 1", "-1, 1000, 1", "1, 1000, 1",
                                                  "1, 1000, 1", "-1, 1000, 1", "1, 1000, 1"}
        << 20.0f << 2;
    QTest::newRow("after Stop between the steps")
        << "stopped" << std::vector<std::string>{"1, 1000, 1", "1, 1000, 1"} << 0.0f << 1;
    QTest::newRow("after a response it could not tune on")
        << "abandoned" << std::vector<std::string>{"1, 1000, 1", "1, 1000, 1"} << 0.0f << 1;
}

void TestPidTuningEdges::secondRunInTheSameDialog()
{
    QFETCH(QString, first);
    QFETCH(std::vector<std::string>, steps);
    QFETCH(float, dp);
    QFETCH(int, entries);
    open([&](zemsim::Control &c) {
        if (first == QLatin1String("finished")) {
            queueOneRaise(c, 1);
            queueOneRaise(c, 1);
            return;
        }
        // The first run's forward step, then the second run's, which settles.
        c.queueStepResponse(1, first == QLatin1String("stopped") ? spiked(10, 1, 50, 12.5)
                                                                 : std::vector<double>(1000, 10.0));
        c.queueStepResponse(1, spiked(10, 1, 10, 11.05));
    });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    giveEachLoopItsBlock(c);
    c.clearJournal();
    for (int i = 0; i < 2; ++i)
        services->prompts().queueButton(QMessageBox::Ok);
    const zemsim::PidGains initial = kBlocks[0];
    QString firstButton, secondStatus, secondButton;
    drive::WhenShown<PID_tuning> when(w, [&](PID_tuning *d) {
        auto *start = in<QPushButton>(d, "updateButton");
        const auto ended = [&] {
            return progress::waitFor([&] { return start->text() == QLatin1String("Start"); }, drive::kStepMs);
        };
        if (first == QLatin1String("stopped")) {
            m_clock.slow = true;
            QTest::mouseClick(start, Qt::LeftButton);
            if (!progress::waitFor([&] { return calls(c, "stopMeasure") == 1; }, drive::kStepMs))
                return;
            QTest::mouseClick(start, Qt::LeftButton); // Stop
            m_clock.slow = false;
        } else {
            QTest::mouseClick(start, Qt::LeftButton);
            if (!ended())
                return;
        }
        firstButton = start->text();
        QTest::mouseClick(start, Qt::LeftButton);
        if (!ended())
            return;
        secondStatus = in<QTextEdit>(d, "textEdit")->toPlainText();
        secondButton = start->text();
        QTest::mouseClick(in<QPushButton>(d, "saveExitButton"), Qt::LeftButton);
    });
    act(w, "actionPID_Auto_Tuning")->trigger();
    m_clock.slow = false;
    QVERIFY(when.ran());
    QCOMPARE(firstButton, QStringLiteral("Start"));
    QCOMPARE(secondButton, QStringLiteral("Start"));
    QVERIFY2(secondStatus.contains(QStringLiteral("Tuning Done")), qPrintable(secondStatus));
    QCOMPARE(stepArgs(c), steps);
    zemsim::PidGains kept = initial;
    kept.proportional += dp;
    QVERIFY2(sameGains(c.storedPrm().servo[0], kept), qPrintable(gainsText(c.storedPrm().servo[0])));
    QCOMPARE(entriesInLog(), entries);
    zemsim::PidGains between = initial;
    between.proportional += dp / 2;
    QVERIFY(hasEntry(logText(), logEntry(QStringLiteral("Servo Azimuth"), between, kept)));
}

QTEST_MAIN(TestPidTuningEdges)
#include "tst_pidtuning_edges.moc"
