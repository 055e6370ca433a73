// The core of the simulated tracker: one mutex over all state, the worker
// thread that delivers task reports, the simulated clock, fault injection and
// the call journal. The public classes forward every call through call().
//
// Rules kept here: the mutex is never held while calling out (task callback,
// message hook); reports come only from the worker thread, one at a time, in
// order; the running task is cleared before its report is sent.
#pragma once

#include "capture.h"
#include "diagnostics.h"
#include "journal.h"
#include "model.h"
#include "noisesource.h"
#include "operatorscript.h"
#include "prmstore.h"
#include "qvcsession.h"
#include "samplespans.h"
#include "servoloops.h"
#include "sigmarun.h"
#include "simclock.h"
#include "simconfig.h"
#include "ttlinput.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zemsim {

class Simulator {
public:
    enum CallFlag : unsigned {
        NeedsConnection = 1, // ZS_NOT_CONNECTED while disconnected
        Query = 2,           // ZS_QUERY_FAILED while queries fail
    };
    enum State { Disconnected, Connecting, Connected };

    Simulator();
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    // Runs one device call under the mutex: the per-call quantum, due events,
    // injected failures, the connection and query checks, then body (which
    // returns the call's code), then the journal entry. Outputs are written by
    // the caller after this returns, and only on success.
    template <class Body> int call(const char *name, const std::string &args, unsigned flags, Body &&body)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        int rc = enterLocked(name, flags);
        if (rc == ZS_OK)
            rc = body();
        syncListeningLocked();
        m_journal.record(name, args, rc, m_clock.now());
        wakeIfPendingLocked();
        return rc;
    }
    // The same for calls returning bool; false on any failure.
    template <class Body> bool callBool(const char *name, unsigned flags, Body &&body)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool result = enterLocked(name, flags) == ZS_OK && body();
        syncListeningLocked();
        m_journal.record(name, std::string(), result ? 1 : 0, m_clock.now());
        return result;
    }
    // Runs f under the mutex after bringing the world up to date (control API).
    template <class F> auto withLock(F &&f)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        settleLocked();
        struct Wake {
            Simulator *s;
            ~Wake()
            {
                s->syncListeningLocked();
                s->wakeIfPendingLocked();
            }
        } wake{this};
        return f();
    }

    // For call bodies and withLock (mutex held).
    double now() const { return m_clock.now(); }
    SimConfig &config() { return m_cfg; }
    Model &model() { return m_model; }
    PrmStore &prm() { return m_prm; }
    Switches &switches() { return m_switches; }
    const NoiseSource &noise() const { return m_noise; }
    NoiseSource &noiseSource() { return m_noise; }
    SimClock &clock() { return m_clock; }
    Journal &journal() { return m_journal; }
    Capture &capture() { return m_capture; }
    TtlInput &ttl() { return m_ttl; }
    SigmaRun &sigma() { return m_sigma; }
    // Every sample being taken, whatever its kind.
    const SampleSpans &samples() const { return m_spans; }
    // A trigger of the running sigma measurement; a library code.
    int triggerSigmaLocked(double now);
    OperatorScript &operatorScript() { return m_operator; }
    // Applies the operator's actions due on event to the world.
    void operatorEventLocked(OperatorEvent event);
    // An accepted Home towards nest (mutex held).
    void homeStartedLocked(int nest);
    void setDemoOperatorLocked(bool on);
    void setHomingCarriesSmrLocked(bool on) { m_homingCarriesSmr = on; }
    void setSamplesHoldSmrLocked(bool on) { m_samplesHoldSmr = on; }
    bool modelTrackingLocked() const { return tracking(); }
    void noteLocked(const std::string &what) { note(what, m_clock.now()); }
    // A placement as a person makes it: the SMR set onto a target or point
    // sits off it, and one set into a nest off the nest's centre, by a new
    // draw of the re-seating scatter; others unchanged.
    Placement seatedLocked(const Placement &placement);
    // The directory named at the last Connect (empty for none).
    const std::string &prmDir() const { return m_prmDir; }
    State state() const { return m_state; }
    bool everConnected() const { return m_everConnected; }
    int lastTrackerId() const { return m_lastId; }
    int currentTaskLocked() const { return m_task ? m_task->code : 0; }
    bool taskRunningLocked() const { return m_task.has_value(); }

    int connectLocked(const std::string &prmDir, int deviceType, ZEMTaskCallback callback, void *context,
                      const std::string *address);
    // What was wrong when the last Connect was refused for a bad scenario or
    // parameter file (naming the file), while code is that refusal's code.
    std::string refusalDetailLocked(int code) const
    {
        return code == m_refusalCode ? m_refusalDetail : std::string();
    }
    int disconnectLocked();
    // Busy, refusal, then precondition (a code the body found, e.g. power off).
    int startTaskLocked(RunningTask task, int precondition);
    int abortLocked();
    // Ends a running task with a failure report (drive power cut).
    void failRunningTaskLocked(int errorCode);
    int windowResultLocked(const std::string &call) const;
    void setWindowResultLocked(const std::string &call, int code) { m_windowResults[call] = code; }
    void applyTimeSettingsLocked();
    // The full QVC (qvc.cpp). The session stays open from startQVC until
    // AbortTask, disconnect or the next startQVC.
    int startQvcLocked(int mode);
    int qvcStatusLocked(int &points, bool &ready, bool &done) const;
    int qvcPickLocked();
    QvcSession &qvc() { return m_qvc; }
    // Step response captures (servoloops.cpp): a start without an armed step
    // is full at once with the loop's recent history at the capture's rate;
    // a trigger writes the armed step's response.
    ServoLoops &servo() { return m_servo; }
    void stepResponseStartLocked();
    void stepResponseTriggerLocked();
    void liveStepCaptureLocked();
    DiagnosticSignals &diagnostics() { return m_diag; }
    // A real-time record getRTData delivers instead of the model's, while set.
    std::optional<REALTIME_INFO> &heldRealtime() { return m_heldRealtime; }
    // The sight check (sightcheck.cpp): the front face read at the start,
    // the back face at the middle of the back measurement.
    struct SightResult {
        FaceReading front, back;
        bool valid = false;
        // Given instead of the measured faces (a queued result).
        bool given = false;
        double differences[2] = {0, 0};
    };
    int sightCheckLocked();
    const SightResult &sightResult() const { return m_sight; }
    void queueSightResultLocked(const SightResult &result) { m_sightQueued = result; }

    // Fault injection (mutex held).
    void failNextLocked(const std::string &call, int code, int times, const FaultStart &where = {})
    {
        m_failNext[call] = {code, times, where};
    }
    void failTaskLocked(int task, int code, int times, const FaultStart &where = {})
    {
        m_failTask[task] = {code, times, where};
    }
    void neverReportLocked(int task, int times, const FaultStart &where = {})
    {
        m_neverReport[task] = {0, times, where};
    }
    void refuseStartLocked(int task, int code, int times) { m_refuse[task] = {code, times, {}}; }
    void clearFaultsLocked();
    int faultsFiredLocked() const { return m_faultsFired; }
    void setReleaseModeLocked(bool on);
    bool releaseNextReportLocked();
    int waitingReportsLocked() const { return int(m_reports.size()); }

    // Capture calls (mutex held): writes the samples due by now into the
    // caller's buffer.
    void commitCaptureLocked();
    // The period of a capture in simulated seconds for a start's rate.
    double capturePeriodLocked(int mode, uint32_t rate) const;

    // Stepping mode: runs events due within dt in order, waits for handover.
    void advance(double dt);

private:
    struct Fault {
        int code = 0;
        int times = -1;
        FaultStart where;
    };
    struct Report {
        TASK_RESULT result;
        ZEMTaskCallback callback;
        void *context;
    };

    int enterLocked(const char *name, unsigned flags);
    void settleLocked();
    // The TTL capture's listening span opens as the capture starts to take
    // pulses and closes as it stops.
    void syncListeningLocked();
    // The running task, with the span of a task that measures the SMR.
    void setTaskLocked(const RunningTask &task);
    void clearTaskLocked(double at, bool taken);
    // The journal's lines of the tracker's samples and the SMR's moves.
    void spanOpenedLocked(SampleSpans::Id id, const SampleSpans::Span &span);
    void spanClosedLocked(SampleSpans::Id id, const SampleSpans::Span &span, double at, bool taken);
    void movedLocked(double now);
    // The SMR into the nest a home turns to, as a person sets it there.
    void carryIntoNestLocked(int nest, double t);
    // The capture sample or sigma result due at `at`, whichever comes first.
    void takeSampleLocked(double at);
    // TTL input and sigma measurement as at power-on.
    void resetMeasurementsLocked();
    void finishTaskLocked(double at);
    // A pick or the computation of the full QVC ended (qvc.cpp): the error
    // code of its report.
    int finishQvcTaskLocked(const RunningTask &task, double at);
    // AbortTask while a QVC session is open: ends it (qvc.cpp).
    void abortQvcLocked();
    // The sight check ended (sightcheck.cpp): the error code of its report.
    int finishSightCheckLocked(const RunningTask &task, double at);
    void enqueueLocked(int taskCode, int errorCode);
    bool deliverableLocked() const;
    void wakeIfPendingLocked();
    void run();
    template <class Key>
    bool takeFault(std::map<Key, Fault> &faults, const typename std::map<Key, Fault>::key_type &key,
                   Fault &out) const;

    // The beam follows the SMR and no task runs.
    bool tracking() const;
    // A line of the operator's in the call journal.
    void note(const std::string &what, double t);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;     // the worker waits here
    std::condition_variable m_handover; // advance waits here for reports handed over

    SimConfig m_cfg;
    SimClock m_clock;
    NoiseSource m_noise;
    PrmStore m_prm;
    Switches m_switches;
    Model m_model;
    Journal m_journal;
    SampleSpans m_spans;
    Capture m_capture;
    TtlInput m_ttl;
    SigmaRun m_sigma;
    OperatorScript m_operator;
    QvcSession m_qvc;
    ServoLoops m_servo;
    DiagnosticSignals m_diag;
    std::optional<REALTIME_INFO> m_heldRealtime;
    uint64_t m_seatings = 0; // placements seated so far: their noise draws
    SightResult m_sight;
    SightResult m_sightRunning;
    std::optional<SightResult> m_sightQueued;
    std::string m_prmDir;
    std::string m_scenarioError;
    int m_refusalCode = 0;
    std::string m_refusalDetail;

    State m_state = Disconnected;
    bool m_everConnected = false;
    bool m_homingCarriesSmr = false;
    bool m_samplesHoldSmr = false;
    SampleSpans::Id m_listening = 0; // the TTL capture's span while it listens
    SampleSpans::Id m_taskSpan = 0;
    int m_carryInto = -1; // a home's nest, the carry waiting for a sample to end
    int m_lastId = 0;
    ZEMTaskCallback m_callback = nullptr;
    void *m_context = nullptr;
    std::optional<RunningTask> m_task;
    std::deque<Report> m_reports;
    bool m_delivering = false;
    bool m_wakePending = false;
    bool m_releaseMode = false;
    int m_releaseCredits = 0;
    bool m_stop = false;

    std::map<std::string, Fault> m_failNext;
    std::map<int, Fault> m_failTask, m_neverReport, m_refuse;
    int m_faultsFired = 0; // faults that took effect
    std::map<std::string, int> m_windowResults;

    std::thread m_worker; // last: starts once everything above exists
};

// Runs the hook installed with setDeviceCreatedHook (no lock held).
void runDeviceCreatedHook(CZEMDevice *device);

} // namespace zemsim
