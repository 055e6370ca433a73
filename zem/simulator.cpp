/*
 * Implements the simulated tracker's core, with every step running under m_mutex: the constructor
 * wiring, the clock settings, the entry checks of each call, the settling of due events, the
 * operator's placements, the task life cycle and report delivery. Each call or control action
 * first settles the world, taking due capture or sigma samples and finishing a due task in time
 * order. A finished, failed or aborted task is cleared before its report is queued. The worker
 * thread pops reports one at a time and runs the callback with the mutex released. In stepping
 * mode, advance() moves the clock in event-sized steps and waits until each report has been handed
 * over.
 */
#include "simulator.h"

#include "messages.h"
#include "scenario.h"

#include <algorithm>
#include <cstdio>

namespace zemsim {

namespace {
// Steps of advance() add up with rounding; an event this close counts as due.
constexpr double kDueSlack = 1e-9;
} // namespace

// Initialisers run in declaration order, so m_model gets references to m_cfg, m_prm and m_switches
// after they exist. m_noise starts from the default seed and is reseeded once the scenario is
// loaded.
Simulator::Simulator()
    : m_cfg(ScenarioLoader::defaults()), m_noise(m_cfg.noise.seed), m_model(m_cfg, m_prm, m_switches),
      m_journal(std::this_thread::get_id()), m_spans(m_clock), m_capture(m_spans), m_sigma(m_spans)
{
    // The span observer runs inside m_spans.open and m_spans.close, so these handlers run under
    // whatever lock the caller of open or close holds.
    m_spans.setObserver(
        {[this](SampleSpans::Id id, const SampleSpans::Span &span) { spanOpenedLocked(id, span); },
         [this](SampleSpans::Id id, const SampleSpans::Span &span, double at, bool taken) {
             spanClosedLocked(id, span, at, taken);
         }});
    // Every SMR move the model reports becomes a journal line.
    m_model.setMoveObserver([this](double now) { movedLocked(now); });
    // A scenario that is found but fails to load falls back to the defaults. Any text left in
    // m_scenarioError makes connectLocked refuse later with ZS_SCENARIO.
    const std::string path = ScenarioLoader::locate();
    if (!path.empty() && !ScenarioLoader::load(path, m_cfg, &m_scenarioError))
        m_cfg = ScenarioLoader::defaults();
    if (m_cfg.tracker.noVersion)
        setLibraryVersionHidden(true);
    // Working and stored parameters both start from the configuration; a successful connect
    // replaces them with the loaded file.
    m_prm.working = m_cfg.prm;
    m_prm.stored = m_cfg.prm;
    // The clock mode is settled before resetWorld so the world starts at the clock's chosen time.
    applyTimeSettingsLocked();
    m_noise.setSeed(m_cfg.noise.seed);
    m_model.resetWorld(m_clock.now());
    // Started last because run() uses every member above.
    m_worker = std::thread([this] { run(); });
}

// Pending reports are dropped; a callback already running is waited for.
// Must not run on the worker thread, i.e. not from inside a task callback.
Simulator::~Simulator()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // m_stop ends the worker's loop, and reports not yet handed out are dropped.
        m_stop = true;
        m_reports.clear();
        // taken=false closes the running task's span as dropped, and no report is queued.
        clearTaskLocked(m_clock.now(), false);
    }
    m_wake.notify_all();
    // Wakes an advance() waiting for handover so it sees m_stop and returns.
    m_handover.notify_all();
    m_worker.join();
}

void Simulator::applyTimeSettingsLocked()
{
    if (m_cfg.time.mode == TimeMode::Stepping) {
        // Before the first connect nothing has happened yet: stepping starts
        // at 0, not at the wall time the device took to be made, so a seeded
        // run repeats exactly.
        if (m_clock.mode() == TimeMode::RealTime && !m_everConnected) {
            m_clock.startSteppingAt(0.0);
            m_model.restartClock(0.0);
        } else {
            // Switching to stepping later keeps the clock's current time.
            m_clock.setStepping();
        }
    } else {
        m_clock.setRealTime(m_cfg.time.scale);
    }
    m_clock.setQuantum(m_cfg.time.quantum);
    // Flags the worker to be woken so it recomputes its wait for the new clock mode.
    m_wakePending = true;
}

// ---- calls -----------------------------------------------------------------

int Simulator::enterLocked(const char *name, unsigned flags)
{
    // The per-call quantum is applied first, so the settle that follows sees every event due by
    // the new time.
    m_clock.tick();
    settleLocked();
    Fault fault;
    // An injected failure is checked before the connection and query checks, so it fires even
    // while disconnected.
    if (takeFault(m_failNext, name, fault)) {
        ++m_faultsFired;
        return fault.code;
    }
    if ((flags & NeedsConnection) && m_state == Disconnected)
        return ZS_NOT_CONNECTED;
    if ((flags & Query) && m_cfg.tracker.queriesFail)
        return ZS_QUERY_FAILED;
    return ZS_OK;
}

// Runs the operator's moves, the capture samples and the task end due by now
// in time order (at one time in that order), each with the world moved to
// its own time.
void Simulator::settleLocked()
{
    const double t = m_clock.now();
    // The TTL line's state at t reaches the capture before due samples are looked at.
    m_ttl.feed(m_capture, m_switches.ttl, t);
    syncListeningLocked();
    for (;;) {
        // The task end counts only once it is due within kDueSlack of now.
        const double taskAt = m_task && m_task->end <= t + kDueSlack ? m_task->end : Capture::kNever;
        double sampleAt = std::min(m_capture.nextDue(), m_sigma.nextDue());
        if (sampleAt > t + kDueSlack)
            sampleAt = Capture::kNever;
        if (taskAt == Capture::kNever && sampleAt == Capture::kNever)
            break;
        if (sampleAt < taskAt) {
            // A sample due just after t, within the slack, is taken at t. For example, t=1.0 and
            // due 1.0000000005 gives at=1.0, so the world never moves past now.
            const double at = std::min(sampleAt, t);
            m_model.update(at);
            takeSampleLocked(at);
        } else {
            // The world moves to the task's end, not to now, before the task's result is computed.
            m_model.update(taskAt);
            finishTaskLocked(taskAt);
        }
    }
    // After every due event the world is brought to t itself.
    m_model.update(t);
    // Taking samples may have filled the capture, so the listening span is checked again.
    syncListeningLocked();
}

void Simulator::syncListeningLocked()
{
    const bool listening = m_ttl.listening(m_capture, m_switches.ttl);
    // Opens the span at the current time and keeps its id so the matching close can name it.
    if (listening && !m_listening)
        m_listening = m_spans.open(SampleKind::TtlListening, m_clock.now());
    else if (!listening && m_listening) {
        // In once the capture is full; else stopped, or detached by another.
        m_spans.close(m_listening, m_capture.armed() && m_capture.full());
        m_listening = 0;
    }
}

void Simulator::operatorEventLocked(OperatorEvent event)
{
    // Each placement due on this event is applied at the current time.
    for (const Placement &action : m_operator.take(event))
        m_model.apply(action, m_clock.now());
}

// ---- the demo operator ------------------------------------------------------

void Simulator::setDemoOperatorLocked(bool on)
{
    // Only the wish: the operator who acts on it watches the program's windows.
    m_cfg.demoOperator = on;
}

void Simulator::homeStartedLocked(int nest)
{
    // A person holds the SMR into the nest the tracker turns to, once a
    // sample still being taken is in (or dropped).
    if (!m_homingCarriesSmr || nest < 0 || m_model.smrNest() == nest)
        return;
    // While any sample span is pending, the carry is deferred: spanClosedLocked performs it once
    // the last span closes.
    if (m_spans.pending())
        m_carryInto = nest;
    else
        carryIntoNestLocked(nest, m_clock.now());
}

void Simulator::carryIntoNestLocked(int nest, double t)
{
    // Set down by hand: off the nest's centre by a new draw, noted so a
    // check can take the seat as part of the truth.
    const Placement seated = seatedLocked(Placement::inNest(nest));
    // The seated placement moves the SMR, and the journal records the offset so a check can
    // compare against it.
    m_model.apply(seated, t);
    char seat[96];
    std::snprintf(seat, sizeof seat, ", seated %.6f %.6f %.6f mm off its centre", seated.point.x,
                  seated.point.y, seated.point.z);
    note("SMR into nest " + std::to_string(nest) + seat, t);
}

bool Simulator::tracking() const
{
    // True only while the model reports the beam locked and no task runs.
    return m_model.locked() && !m_task;
}

// No hand sets an SMR down twice at the same spot on a nest or stand; the
// draws are the seeded noise's, one per placement, so runs repeat.
Placement Simulator::seatedLocked(const Placement &placement)
{
    Vec3 point = placement.point;
    if (placement.kind == Placement::Target) {
        auto it = m_cfg.world.targets.find(placement.name);
        // An unknown target name returns the placement unchanged and uses no draw.
        if (it == m_cfg.world.targets.end())
            return placement;
        point = it->second;
    } else if (placement.kind == Placement::Nest) {
        // A nest's offset is relative to its centre, so the base point is zero.
        point = Vec3{};
    } else if (placement.kind != Placement::Point) {
        return placement;
    }
    // Draws are indexed by placement count: the k-th seating of a seeded run always gets the same
    // three offsets, scaled by noise.seating.
    const uint64_t k = m_seatings++;
    const double sigma = m_cfg.noise.seating;
    const Vec3 off{m_noise.noise(NoiseSource::SeatX, k, sigma), m_noise.noise(NoiseSource::SeatY, k, sigma),
                   m_noise.noise(NoiseSource::SeatZ, k, sigma)};
    if (placement.kind == Placement::Nest) {
        Placement seated = placement;
        // The nest placement keeps its kind and nest, with the offset as its point.
        seated.point = off;
        return seated;
    }
    // Targets and points become a plain point placement at the offset position.
    return Placement::at(point + off);
}

void Simulator::note(const std::string &what, double t)
{
    m_journal.note("operator", what, "operator", t);
}

// ---- the samples and the SMR's moves ------------------------------------------

namespace {

std::string millimetres(const Vec3 &p)
{
    char text[80];
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f mm", p.x, p.y, p.z);
    return text;
}

// The tasks that measure the SMR where it is.
bool measuresSmr(RunningTask::Kind kind)
{
    // These kinds open a TwoFaces span for as long as the task runs.
    return kind == RunningTask::QvcPick || kind == RunningTask::SightCheck;
}

} // namespace

void Simulator::setTaskLocked(const RunningTask &task)
{
    // Any task still held is cleared as dropped, closing its span, before the new one takes its
    // place.
    clearTaskLocked(task.start, false);
    m_task = task;
    if (measuresSmr(task.kind))
        m_taskSpan = m_spans.open(SampleKind::TwoFaces, task.start);
}

void Simulator::clearTaskLocked(double at, bool taken)
{
    // m_carryInto is reset before the span closes, so the close handler finds no carry pending for
    // a task that is gone.
    m_task.reset();
    m_carryInto = -1;
    m_spans.close(m_taskSpan, at, taken);
    m_taskSpan = 0;
}

// A person carrying the SMR who hears the tracker start a sample stands
// still until it is in: from the very instant the sample starts.
void Simulator::spanOpenedLocked(SampleSpans::Id id, const SampleSpans::Span &span)
{
    const double t = span.from;
    const bool rest = SampleSpans::wantsRest(span.kind);
    // Only span kinds that want rest, with the hold option on and the SMR walking at the span's
    // start, freeze it at its current world position.
    if (rest && m_samplesHoldSmr && m_model.walking(t)) {
        m_model.apply(Placement::at(m_model.smrWorld(t)), t);
        note("SMR held still", t);
    }
    m_journal.note("sample",
                   std::to_string(id) + " begins: " + SampleSpans::name(span.kind) +
                       (rest ? ", the SMR at rest at " + millimetres(m_model.smrStation(span.from))
                             : std::string(", the SMR free to move")),
                   "tracker", span.from);
}

void Simulator::spanClosedLocked(SampleSpans::Id id, const SampleSpans::Span &span, double at, bool taken)
{
    m_journal.note("sample",
                   std::to_string(id) + (taken ? " ends: " : " dropped: ") + SampleSpans::name(span.kind),
                   "tracker", at);
    // A home that began meanwhile gets the SMR now, while it still runs.
    const int nest = m_carryInto;
    // The deferred carry runs only once no other sample is pending.
    if (nest >= 0 && !m_spans.pending()) {
        m_carryInto = -1;
        // The carry still happens only if the running task is a Home to that same nest and the SMR
        // isn't already seated there; it is placed at the close time.
        if (m_task && m_task->kind == RunningTask::Home && m_task->nest == nest && m_model.smrNest() != nest)
            carryIntoNestLocked(nest, at);
    }
}

void Simulator::movedLocked(double now)
{
    // The journal line names where the SMR comes to rest and from when, not where it is now.
    const double rests = m_model.restsFrom(now);
    char pose[96];
    std::snprintf(pose, sizeof pose, ", roll %.3f, tilt %.3f, at rest from %.6f s", m_model.roll(),
                  m_model.tilt(), rests);
    m_journal.note("SMR", "to " + millimetres(m_model.smrStation(rests)) + pose, "world", now);
}

void Simulator::commitCaptureLocked()
{
    // Samples due by now are produced before the commit writes them out.
    settleLocked();
    m_capture.commit();
}

double Simulator::capturePeriodLocked(int mode, uint32_t rate) const
{
    const double scale = m_cfg.time.captureScale;
    // The rate divides the controller's 1 kHz sampling.
    if (mode == CaptureContinuous || mode == CaptureStepResponse)
        return std::max<uint32_t>(rate, 1) * 1e-3 * scale;
    // Other modes scale the rate itself. Example: rate 2 at scale 0.5 gives 1.0 s.
    return rate * scale;
}

template <class Key>
bool Simulator::takeFault(std::map<Key, Fault> &faults, const typename std::map<Key, Fault>::key_type &key,
                          Fault &out) const
{
    auto it = faults.find(key);
    if (it == faults.end())
        return false;
    FaultStart &where = it->second.where;
    // A fault bound to another thread is left untouched, and its skip count isn't spent.
    if (!where.thread.empty() && where.thread != m_journal.threadName())
        return false;
    // Skip counts down matching attempts before the fault first fires.
    if (where.skip > 0) {
        --where.skip;
        return false;
    }
    // out is copied before the count drops. times>0 counts down and erases at zero; a times of 0
    // or below never runs out.
    out = it->second;
    if (it->second.times > 0 && --it->second.times == 0)
        faults.erase(it);
    return true;
}

void Simulator::clearFaultsLocked()
{
    // Window results and the fired-fault count are kept.
    m_failNext.clear();
    m_failTask.clear();
    m_neverReport.clear();
    m_refuse.clear();
}

int Simulator::windowResultLocked(const std::string &call) const
{
    auto it = m_windowResults.find(call);
    return it == m_windowResults.end() ? ZS_OK : it->second;
}

// ---- connection ------------------------------------------------------------

int Simulator::connectLocked(const std::string &prmDir, int deviceType, ZEMTaskCallback callback,
                             void *context, const std::string *address)
{
    // The refusal is cleared first so refusalDetailLocked only describes this connect.
    m_refusalCode = ZS_OK;
    m_refusalDetail.clear();
    if (!m_scenarioError.empty()) {
        std::fprintf(stderr, "%s\n", m_scenarioError.c_str());
        m_refusalCode = ZS_SCENARIO;
        m_refusalDetail = m_scenarioError;
        return ZS_SCENARIO;
    }
    if (m_task)
        return ZS_BUSY;
    Fault refusal;
    // A connect refusal is keyed by TaskConnect in the same map startTaskLocked uses.
    if (takeFault(m_refuse, TaskConnect, refusal)) {
        ++m_faultsFired;
        return refusal.code;
    }
    std::string error;
    PrmStore loaded;
    // The file loads into a local store, so a failure leaves the current connection and parameters
    // as they were.
    if (loaded.loadAtConnect(prmDir, m_cfg.tracker.id, m_cfg.prm, m_cfg.resetPrm, &error) != ZS_OK) {
        m_refusalCode = ZS_FILE;
        m_refusalDetail = "parameter file " + PrmStore::filePath(prmDir, m_cfg.tracker.id) + ": " + error;
        std::fprintf(stderr, "%s\n", m_refusalDetail.c_str());
        return ZS_FILE;
    }
    // An existing connection is dropped only once the new parameters loaded.
    if (m_state != Disconnected)
        disconnectLocked();
    m_prm.working = loaded.working;
    m_prm.stored = loaded.stored;
    m_prmDir = prmDir;
    m_callback = callback;
    m_context = context;
    m_switches.deviceType = deviceType;
    m_switches.power = true;
    m_switches.loopBack = false;
    m_switches.scanning = false;
    m_switches.tipMeasured = false;
    m_switches.qvcSession = 0;
    m_switches.preloadMode = false;
    m_switches.preload = {{0, 0}};
    m_capture.reset();
    m_servo.reset();
    resetMeasurementsLocked();
    m_state = Connecting;
    // From now on applyTimeSettingsLocked no longer restarts stepping at 0.
    m_everConnected = true;
    m_lastId = m_cfg.tracker.id;
    m_model.powerOn(m_clock.now());

    RunningTask task;
    task.kind = RunningTask::Connect;
    task.code = TaskConnect;
    // The address is accepted when none is given, when it is empty, or when it equals the
    // configured tracker's address.
    task.addressOk = !address || address->empty() || *address == m_cfg.tracker.address();
    // The connection completes when this Connect task finishes; finishTaskLocked then sets
    // Connected or Disconnected.
    return startTaskLocked(task, ZS_OK);
}

// Cancels any task silently and drops pending reports.
int Simulator::disconnectLocked()
{
    if (m_task) {
        m_model.abortTask(*m_task, m_clock.now());
        clearTaskLocked(m_clock.now(), false);
    }
    // A report the worker already popped still reaches its callback; only queued ones are dropped.
    m_reports.clear();
    m_capture.reset();
    resetMeasurementsLocked();
    m_state = Disconnected;
    m_switches.loopBack = false;
    m_switches.scanning = false;
    m_switches.qvcSession = 0;
    m_qvc.close();
    m_model.endTwoFace();
    m_model.switchToIdle();
    // Wakes an advance() waiting on reports that were just dropped.
    m_handover.notify_all();
    return ZS_OK;
}

// ---- tasks -----------------------------------------------------------------

int Simulator::startTaskLocked(RunningTask task, int precondition)
{
    if (m_task)
        return ZS_BUSY;
    Fault fault;
    // The refusal is checked before the precondition, so an injected refusal wins over, for
    // example, power off.
    if (takeFault(m_refuse, task.code, fault)) {
        ++m_faultsFired;
        return fault.code;
    }
    if (precondition != ZS_OK)
        return precondition;
    const double t = m_clock.now();
    auto it = m_cfg.time.taskDuration.find(task.code);
    task.start = t;
    // Unconfigured tasks take 1 s, and negative durations are clamped to 0. Example: 2.5 s plus a
    // motion latency of 0.2 gives end = start + 2.7.
    task.end = t + (it != m_cfg.time.taskDuration.end() ? std::max(0.0, it->second) : 1.0);
    if (Model::moves(task.kind))
        task.end += m_cfg.time.motionLatency;
    if (takeFault(m_failTask, task.code, fault))
        task.failCode = fault.code;
    if (takeFault(m_neverReport, task.code, fault))
        task.noReport = true;
    // The injected fault is counted when the task finishes, not now.
    task.injected = task.failCode != 0 || task.noReport;
    m_model.beginTask(task, t);
    setTaskLocked(task);
    // The worker re-plans its real-time wait for the new task's end.
    m_wakePending = true;
    return ZS_OK;
}

void Simulator::finishTaskLocked(double at)
{
    // Copied because clearTaskLocked resets m_task.
    const RunningTask task = *m_task;
    clearTaskLocked(at, true); // cleared before the report goes out
    const bool qvc = task.kind == RunningTask::QvcPick || task.kind == RunningTask::QvcSolve;
    // QVC tasks and the sight check compute their own error; every other kind gets the model's.
    const int error = qvc                                    ? finishQvcTaskLocked(task, at)
                      : task.kind == RunningTask::SightCheck ? finishSightCheckLocked(task, at)
                                                             : m_model.endTask(task, at);
    if (task.kind == RunningTask::Connect)
        m_state = error == ZS_OK ? Connected : Disconnected;
    if (task.injected)
        ++m_faultsFired;
    m_journal.note("task", std::to_string(task.code) + " ends: error " + std::to_string(error), "tracker",
                   at);
    if (!task.noReport)
        enqueueLocked(task.code, error);
}

int Simulator::abortLocked()
{
    // An open QVC session takes precedence: AbortTask ends the session and returns without
    // touching m_task here.
    if (m_qvc.isOpen()) {
        abortQvcLocked();
        return ZS_OK;
    }
    if (!m_task)
        return ZS_OK;
    const RunningTask task = *m_task;
    clearTaskLocked(m_clock.now(), false);
    m_model.abortTask(task, m_clock.now());
    m_journal.note("task", std::to_string(task.code) + " aborted", "tracker", m_clock.now());
    if (task.kind == RunningTask::Connect)
        m_state = Disconnected;
    // Otherwise an abort is silent, with no report.
    if (m_cfg.abortPolicy == AbortPolicy::FailureReport)
        enqueueLocked(task.code, ZS_ABORTED);
    return ZS_OK;
}

void Simulator::failRunningTaskLocked(int errorCode)
{
    if (!m_task)
        return;
    const RunningTask task = *m_task;
    clearTaskLocked(m_clock.now(), false);
    m_model.abortTask(task, m_clock.now());
    m_journal.note("task", std::to_string(task.code) + " ends: error " + std::to_string(errorCode), "tracker",
                   m_clock.now());
    if (task.kind == RunningTask::Connect)
        m_state = Disconnected;
    // Unlike abort, this reports whatever the abort policy says.
    enqueueLocked(task.code, errorCode);
}

void Simulator::enqueueLocked(int taskCode, int errorCode)
{
    // Without a callback, for example before any connect, nothing is queued.
    if (!m_callback)
        return;
    Report report{};
    report.result.taskCode = taskCode;
    report.result.success = errorCode == ZS_OK;
    report.result.errorCode = errorCode;
    report.callback = m_callback;
    report.context = m_context;
    m_reports.push_back(report);
    m_wakePending = true;
}

// ---- worker ----------------------------------------------------------------

bool Simulator::deliverableLocked() const
{
    // In release mode, only reports granted a credit can go out.
    return !m_reports.empty() && (!m_releaseMode || m_releaseCredits > 0);
}

void Simulator::wakeIfPendingLocked()
{
    if (m_wakePending) {
        m_wakePending = false;
        m_wake.notify_all();
    }
}

void Simulator::setReleaseModeLocked(bool on)
{
    m_releaseMode = on;
    // Toggling the mode drops any credits granted earlier.
    m_releaseCredits = 0;
    m_wakePending = true;
}

bool Simulator::releaseNextReportLocked()
{
    if (m_reports.empty() || !m_releaseMode)
        return false;
    // Credits never exceed queued reports. With two waiting, two calls return true and a third
    // returns false.
    if (m_releaseCredits >= int(m_reports.size()))
        return false;
    ++m_releaseCredits;
    m_wakePending = true;
    return true;
}

void Simulator::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        // Settling here lets a task end in real time produce its report without any device call.
        settleLocked();
        if (deliverableLocked()) {
            Report report = m_reports.front();
            m_reports.pop_front();
            if (m_releaseMode)
                --m_releaseCredits;
            m_delivering = true;
            // The callback runs unlocked so it can call back into the device. m_delivering lets
            // advance() wait until it returns.
            lock.unlock();
            report.callback(&report.result, report.context);
            lock.lock();
            m_delivering = false;
            m_handover.notify_all();
            // Settles again before the next report, since the callback may have started a task.
            continue;
        }
        m_handover.notify_all();
        m_wakePending = false;
        const double next = m_task ? m_task->end : Capture::kNever;
        // In real time the worker sleeps until the task's wall-clock end. In stepping mode only
        // calls and advance() move time, so it waits to be notified.
        if (m_clock.mode() == TimeMode::RealTime && next < Capture::kNever)
            m_wake.wait_until(lock, m_clock.wallTimeOf(next));
        else
            m_wake.wait(lock);
    }
}

void Simulator::advance(double dt)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Real-time mode is ignored. The negated test also rejects a NaN dt.
    if (m_clock.mode() != TimeMode::Stepping || !(dt >= 0))
        return;
    const double target = m_clock.now() + dt;
    const bool onWorker = std::this_thread::get_id() == m_worker.get_id();
    for (;;) {
        const bool taskDue = m_task && m_task->end <= target + kDueSlack;
        // The clock stops at a task end inside the step. Example: now 0, dt 3, task end 1 sets the
        // clock to 1 first, so a task the report handler starts runs from 1.
        m_clock.setNow(taskDue ? std::min(m_task->end, target) : target);
        settleLocked();
        m_wakePending = false;
        m_wake.notify_all();
        // A report handler may start the next task; it runs from this time on.
        if (!onWorker)
            m_handover.wait(lock, [this] { return m_stop || (!deliverableLocked() && !m_delivering); });
        // Loops until the target is reached with no task ending within it.
        if (m_stop || (m_clock.now() >= target && !(m_task && m_task->end <= target + kDueSlack)))
            break;
    }
}

} // namespace zemsim
