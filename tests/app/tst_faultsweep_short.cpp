// A short run of the fault sweep for the default test set: a few rows of
// each call family, among them the failures the procedures once kept to
// themselves. The full sweep (every call of every use at several places)
// takes too long for it and runs by hand:
//   QV_SWEEP_SHARD=k/n build/bin/tst_faultsweep
// (see tst_faultsweep.cpp; QV_SWEEP_TRACE=1 prints the journal of a row that fails).
#include "faultsweepuses.h"

#include <algorithm>
#include <cstring>

using sweep::Fault;
using sweep::kUses;

namespace {

// Where a call fails: its first places counted from 0, its last, or always.
constexpr int kLast = -1;
constexpr int kAlways = -2;

struct Row {
    const char *use;
    const char *call; // empty: a task fault
    int place;
    Fault::Kind taskKind = Fault::TaskFails;
    int task = 0;
};

const Row kRows[] = {
    // Connection, home and configuration.
    {"connect", "getTrackerIP", 0},
    {"connect", "", 0, Fault::TaskSilent, TaskConnect},
    {"home", "", 0, Fault::TaskFails, TaskHome},
    {"home", "", 0, Fault::TaskSilent, TaskHome}, // the user aborts it: told it did not finish
    {"configuration", "setIFMOnly", kAlways},
    // Birdbath: capture, trigger, FIFO, stop, homes, parameter update, live data.
    {"birdbath conventional", "TrackerCapturingOperation", 0},
    {"birdbath conventional", "TrackerCommandTrigger", 0},
    {"birdbath conventional", "TrackerFIFOinformation", 0},
    {"birdbath conventional", "TrackerStopDataCollection", kAlways},
    {"birdbath conventional", "Home", 1}, // the window's re-home as the station moves
    {"birdbath conventional", "Home", kLast},
    {"birdbath conventional", "uploadPRMFile", 0},
    {"birdbath conventional", "getRTData", kAlways},
    {"birdbath scale bar", "getHomePosition", 0},
    {"birdbath scale bar", "TrackerFIFOinformation", 0},
    {"birdbath conventional", "AbortTask", kLast}, // after the wizard, its last home
    {"birdbath conventional", "getFirmwareVersion", 0},
    // SMR check: the capture's stop, the abort after it and the queries of
    // the running task around it.
    {"SMR check", "TrackerStopDataCollection", 0},
    {"SMR check", "AbortTask", kLast},
    {"SMR check", "getCurrentTask", kLast},
    {"SMR check", "getCurrentTask", kAlways},
    {"birdbath conventional", "getCurrentTask", kLast},
    {"full QVC", "getCurrentTask", 0},
    {"full QVC", "getCurrentTask", kAlways},
    // ADM: the model read before, the log head, the leaving of calibration mode.
    {"ADM verification manual", "getTrackerType", 0},
    {"ADM calibration manual", "getTrackerType", 0},
    {"ADM calibration manual", "getFirmwareVersion", 0},
    {"ADM calibration manual", "setADMCalibFlag", 1},
    {"ADM calibration manual", "call_InitADM", kLast},
    // Full QVC: status reads while a pick runs, its ending, its task.
    {"full QVC", "getQVCStatus", 1},
    {"full QVC", "Home", 1},
    {"full QVC", "AbortTask", 0},
    {"full QVC", "SwitchToTrack", kAlways},
    {"full QVC", "updateQVC", 0},
    {"full QVC", "", 0, Fault::TaskFails, TaskQvc},
    // Measurements: each call family; a failed count keeps the samples and is
    // said (the count's last query before Save, or every one); a refused end
    // of the measurement at Save keeps the data for a second Save.
    {"static measurement", "getTckTargetModelNum", 0},
    {"static measurement", "TrackerCapturingOperation", 0},
    {"static measurement", "getRTData", 0},
    {"static measurement", "TrackerFIFOinformation", kLast},
    {"static measurement", "stopMeasure", 0},
    {"sigma measurement", "startSigmaMeasure", 0},
    {"sigma measurement", "getSigmaMeasurement", kAlways},
    {"sigma measurement", "stopMeasure", 0},
    {"TTL measurement", "startTTL", 0},
    {"TTL measurement", "TrackerCommandTrigger", 0},
    {"TTL measurement", "TrackerFIFOinformation", kAlways},
    {"TTL measurement", "isTTLMode", 0},
    {"TTL measurement", "stopTTL", 0},
    {"dynamic measurement", "TrackerCapturingOperation", 0},
    {"dynamic measurement", "TrackerFIFOinformation", 0},
    {"dynamic measurement", "stopMeasure", 0},
    {"dynamic measurement", "TrackerStopDataCollection", 0},
    {"dynamic measurement", "getRTData", kAlways}, // the main window's polling after the wizard
    // Servo, optics and thermal tuning: the loop's block, the step, its
    // capture and trigger, the kept gains; a loop that never moves stops and
    // puts its block back; Draw Resp without a capture; the diagnostic record
    // each tick; offsets, modes and encoder codes; the thermal collection.
    {"PID auto-tuning", "GetSystemParams", 0},
    {"PID auto-tuning", "SwitchToPosition", 0},
    {"PID auto-tuning", "SetControllerAction", 0},
    {"PID auto-tuning", "TrackerCapturingOperation", 0},
    {"PID auto-tuning", "TrackerCommandTrigger", 0},
    {"PID auto-tuning", "stopMeasure", 0},
    {"PID auto-tuning", "SetSystemParams", kLast},
    {"PID auto-tuning", "uploadPRMFile", 0},
    {"PID auto-tuning", "getRTData", kAlways},
    {"PID auto-tuning, a loop that never moves", "SetSystemParams", 0},
    {"PID auto-tuning, a loop that never moves", "TrackerStopDataCollection", 0},
    {"PID calibration", "SetDiagnostic", 0},
    {"PID calibration", "GetRTDiagData", kAlways},
    {"PID calibration", "TrackerCapturingOperation", kAlways},
    {"PID calibration", "TrackerFIFOinformation", 0},
    {"PID calibration", "SetSystemParams", 0},
    {"PID calibration", "SwitchToPreload", 0},
    {"PID calibration", "SetPreload", 0},
    {"PID calibration", "PowerDisable", 0},
    {"laser alignment", "GetRTDiagData", 0},
    {"laser alignment", "SetHD", 0},
    {"laser alignment", "SwitchToIdle", 0},
    {"laser alignment", "PowerEnable", 0},
    {"encoder calibration", "GetRTDiagData", kAlways},
    {"encoder calibration", "SetEncoderMode", 0},
    {"encoder calibration", "SetDiagnostic", kLast},
    {"temperature compensation", "resetThermalCoef", 0},
    {"temperature compensation", "TrackerCommandTrigger", 0},
    {"temperature compensation", "TrackerFIFOinformation", 0},
    {"temperature compensation", "updateThermalCoef", 0},
    // Volumetric: the sight checks' reads, tasks, log heads, update and home
    // first; the full QVC's unread outcome, its upload and a computation left.
    {"one-point QVC", "Home", 0}, // refused before the wizard: nothing left pending
    {"one-point QVC", "getRTData", 0},
    {"one-point QVC", "BKSightChecking", 0},
    {"one-point QVC", "getBKCheckingResult", 0},
    {"one-point QVC", "", 0, Fault::TaskFails, TaskSightCheck},
    {"one-point QVC", "getFirmwareVersion", 0},
    {"one-point QVC", "updateOnePointQVC", 0},
    {"one-point QVC", "uploadPRMFile", 0},
    {"front/back check", "getBKCheckingResult", 1},
    {"front/back check", "", 1, Fault::TaskFails, TaskSightCheck},
    {"front/back check", "getFirmwareVersion", kAlways},
    {"full QVC", "getQVCResult", 0},
    {"full QVC", "getQVCTolerance", 0},
    {"full QVC", "uploadPRMFile", 0},
    {"full QVC", "", 0, Fault::TaskSilent, TaskQvc},
    // Settings and device utilities: the nest and the remote homes of the
    // home manager (kept, and torn down with the window after each row),
    // the stored position's Auto Home, the jogs and searches, the
    // disconnection before PRM recovery, the about dialog's queries.
    {"home manager", "Home", 0},
    {"home manager", "RemoteHome", 0},
    {"home manager", "RemoteHome", kLast}, // Auto Home
    {"home manager", "", 1, Fault::TaskFails, TaskHome},
    {"home manager", "getRTData", kAlways},
    {"jog", "JogTo", 0},
    {"jog", "JogBy", 0},
    {"jog", "", 0, Fault::TaskFails, TaskJogTo},
    {"jog", "TargetSearch", 0},
    {"target search", "", 0, Fault::TaskSilent, TaskTargetSearch},
    {"PRM recovery", "DisConnect", 0},
    {"about dialogs", "getTrackerType", 0},
    {"about dialogs", "getAccSerialNumber", kAlways},
    {"about dialogs", "getSystemUptime", 0},
    // Diagnostics: views, records, captures, the data logs; a refused start
    // named with its code, Escape during an averaged capture.
    {"diagnosis window", "getModel", 0},
    {"diagnosis window", "getRTData", 0},
    {"realtime data", "SetDiagnostic", 0},
    {"realtime data", "GetRTDiagData", 1},
    {"dynamic data", "SetDiagnostic", 0},
    {"dynamic data", "GetRTDiagData", 1},
    {"dynamic data", "TrackerCapturingOperation", 0},
    {"dynamic data", "getTrackerID", 0},
    {"dynamic data", "TrackerStopDataCollection", 0},
    {"diagnostic data", "TrackerCapturingOperation", 0},
    {"diagnostic data", "TrackerCommandTrigger", 0},
    {"diagnostic data", "TrackerFIFOinformation", 0},
    {"diagnostic data", "getModel", 0},
    {"diagnostic data", "stopMeasure", 0},
    {"data logging", "collectTckRawData", 0},
    {"data logging", "collectTaskManagerData", kAlways},
    {"data logging", "TrackerCommandTrigger", 1},
    {"data logging left by Escape", "stopMeasure", 0},
    {"data logging left by Escape", "TrackerFIFOinformation", 1},
    // Tasks whose report never comes, told at the time-out: the connect's
    // home, a home the window waits for while a procedure runs, the ADM
    // calibration's Finish home, the accessory search and probe measurement;
    // the ADM calibration's intensity read at the birdbath.
    {"connect", "", 0, Fault::TaskSilent, TaskHome},
    {"SMR check", "", 0, Fault::TaskSilent, TaskHome},
    {"ADM calibration manual", "", 4, Fault::TaskSilent, TaskHome},
    {"ADM calibration stable points", "getRTData", 0},
    {"accessory commands", "", 0, Fault::TaskSilent, TaskAccessorySearch},
    {"accessory commands", "", 0, Fault::TaskSilent, TaskProbeMeasure},
};

int useIndex(const char *name)
{
    for (int i = 0; i < int(std::size(kUses)); ++i)
        if (std::strcmp(kUses[i].name, name) == 0)
            return i;
    return -1;
}

} // namespace

class TestFaultSweepShort : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { drive::stepMs = 3000; }
    void cleanup() { g_logFile.close(); }
    void sweep_data();
    void sweep();

private:
    std::map<int, sweep::Baseline> m_clean;
};

void TestFaultSweepShort::sweep_data()
{
    sweep::addColumns();
    // CTest runs the table in shards of uses side by side (QV_SWEEP_SHARD).
    const std::vector<int> uses = sweep::shardUses();
    for (const Row &row : kRows) {
        const int u = useIndex(row.use);
        QVERIFY2(u >= 0, row.use);
        if (std::find(uses.begin(), uses.end(), u) == uses.end())
            continue;
        if (!m_clean.count(u)) {
            sweep::Bench bench(kUses[u], nullptr);
            const QString stopped = bench.run();
            m_clean[u] = bench.baseline(stopped);
            sweep::traceStopped(bench, m_clean[u].stopped);
        }
        const sweep::Baseline &clean = m_clean[u];
        Fault f;
        if (*row.call) {
            const auto calls = clean.guiCalls.find(row.call);
            const int count = calls == clean.guiCalls.end() ? 0 : calls->second;
            f.call = row.call;
            f.kind = row.place == kAlways ? Fault::CallAlways : Fault::CallOnce;
            f.skip = row.place == kLast ? count - 1 : std::max(0, row.place);
        } else {
            f.kind = row.taskKind;
            f.task = row.task;
            f.skip = row.place;
        }
        sweep::addRow(row.use, u, f);
    }
}

void TestFaultSweepShort::sweep()
{
    QFETCH(int, use);
    sweep::checkRow(use, m_clean[use], sweep::fetchedFault());
}

QTEST_MAIN(TestFaultSweepShort)
#include "tst_faultsweep_short.moc"
