// The full QVC in the simulated tracker: the session, its two-face picks, the
// computation after the fourth (task 17) and the CDevController calls.
#include "simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

zemsim::Simulator *zemsimOf(CZEMDevice *device);

namespace zemsim {

namespace {
// Access flags passed to Simulator::call: kConnected for the calls that act on the session, and
// kQuery, which adds Query and is used here only by getQVCTolerance.
constexpr unsigned kConnected = Simulator::NeedsConnection;
constexpr unsigned kQuery = Simulator::NeedsConnection | Simulator::Query;

// True only for a pick or a solve, so startQvcLocked and abortQvcLocked leave any other task under
// way alone.
bool isQvcTask(const std::optional<RunningTask> &task)
{
    return task && (task->kind == RunningTask::QvcPick || task->kind == RunningTask::QvcSolve);
}
} // namespace

// The session is reopened even when one is already open: open clears the picks and results but
// keeps results queued by queueQvcResult.
int Simulator::startQvcLocked(int mode)
{
    if (m_state != Connected)
        return ZS_NOT_CONNECTED;
    // A session of before ends with whatever it had under way.
    if (isQvcTask(m_task)) {
        // The two-face state begun by qvcPickLocked is ended as well; clearing the task alone
        // would leave the model turning over.
        clearTaskLocked(m_clock.now(), false);
        m_model.endTwoFace();
    }
    m_qvc.open(mode);
    m_switches.qvcSession = mode;
    return ZS_OK;
}

int Simulator::qvcStatusLocked(int &points, bool &ready, bool &done) const
{
    points = m_qvc.points();
    // Ready needs collecting with fewer than four picks, no task of any kind, a locked target and
    // Track mode now; after the fourth pick the state is Solving, so ready is false.
    ready = m_qvc.state() == QvcSession::State::Collecting && points < QvcSession::kPoints && !m_task &&
            m_model.locked() && m_model.mode(m_clock.now()) == ModeTrack;
    done = m_qvc.lastDone();
    return ZS_OK;
}

// The front face is read now, the back face when the turnover is over; the
// pick ends as a task without a report.
int Simulator::qvcPickLocked()
{
    if (m_qvc.state() != QvcSession::State::Collecting || m_qvc.points() >= QvcSession::kPoints)
        return ZS_NOT_SUPPORTED;
    if (m_task)
        return ZS_BUSY;
    if (!m_model.locked())
        return ZS_NO_TARGET;
    const double t = m_clock.now();
    const uint64_t k = m_model.sampleIndex(t);
    const NoiseSettings &sigma = m_cfg.noise;
    QvcSession::Running running;
    running.front = m_model.frontReading(t);
    // Each reading gets noise at the sample index of its time; the back face draws from the
    // separate Back* sources.
    running.front.az += m_noise.noise(NoiseSource::Azimuth, k, sigma.angle);
    running.front.el += m_noise.noise(NoiseSource::Elevation, k, sigma.angle);
    running.front.r += m_noise.noise(NoiseSource::Ifm, k, sigma.ifm);
    // Kept so finishPick can spoil the pick if the SMR moves more than kHeldStill by its end.
    running.centre = m_model.smrWorld(t);
    running.locked = true;
    m_qvc.startPick(running);

    RunningTask pick;
    pick.kind = RunningTask::QvcPick;
    pick.code = TaskQvc;
    pick.noReport = true;
    pick.start = t;
    // A negative configured duration is clamped to zero, so the end never precedes the start.
    pick.end = t + std::max(0.0, m_cfg.time.qvcPick);
    m_model.beginTwoFace(pick.start, pick.end - pick.start);
    setTaskLocked(pick);
    m_wakePending = true;
    return ZS_OK;
}

int Simulator::finishQvcTaskLocked(const RunningTask &task, double at)
{
    if (task.kind == RunningTask::QvcSolve) {
        // An injected failure code is reported without running the computation; the session
        // becomes Finished either way.
        const int error = task.failCode ? task.failCode : m_qvc.solve();
        m_qvc.finish();
        return error;
    }
    // The back face is read at the turnover's end even when the task is finished later: back time
    // 2.0 s and finish at 2.3 s reads at 2.0 s. Movement and lock are judged at the finish time.
    const double when = std::min(at, m_model.twoFaceBackTime());
    m_model.endTwoFace();
    const uint64_t k = m_model.sampleIndex(when);
    const NoiseSettings &sigma = m_cfg.noise;
    FaceReading back = m_model.backReading(when);
    back.az += m_noise.noise(NoiseSource::BackAzimuth, k, sigma.angle);
    back.el += m_noise.noise(NoiseSource::BackElevation, k, sigma.angle);
    back.r += m_noise.noise(NoiseSource::BackIfm, k, sigma.ifm);
    // False for picks one to three, or when no pick was under way; no solve task follows.
    if (!m_qvc.finishPick(back, m_model.smrWorld(at), m_model.locked()))
        return ZS_OK;
    // The fourth point: the computation runs as task 17 from now.
    RunningTask solve;
    solve.kind = RunningTask::QvcSolve;
    solve.code = TaskQvc;
    solve.start = at;
    auto it = m_cfg.time.taskDuration.find(TaskQvc);
    // The configured duration for task 17, clamped at zero, or 0.5 s when none is configured.
    solve.end = at + (it != m_cfg.time.taskDuration.end() ? std::max(0.0, it->second) : 0.5);
    Fault fault;
    if (takeFault(m_failTask, TaskQvc, fault))
        solve.failCode = fault.code;
    if (takeFault(m_neverReport, TaskQvc, fault))
        solve.noReport = true;
    // Marks the task when either injected fault applied to it.
    solve.injected = solve.failCode != 0 || solve.noReport;
    setTaskLocked(solve);
    m_wakePending = true;
    return ZS_OK;
}

void Simulator::abortQvcLocked()
{
    // Taken before the task is cleared, since clearing removes what tells a solve apart.
    const bool solving = m_task && m_task->kind == RunningTask::QvcSolve;
    if (isQvcTask(m_task)) {
        clearTaskLocked(m_clock.now(), false);
        m_model.endTwoFace();
    }
    m_qvc.close();
    m_switches.qvcSession = 0;
    // Only an aborted computation can report, and only under FailureReport; an aborted pick
    // reports nothing.
    if (solving && m_cfg.abortPolicy == AbortPolicy::FailureReport)
        enqueueLocked(TaskQvc, ZS_ABORTED);
}

void Control::queueQvcResult(const std::array<float, 6> &results)
{
    // The queued results bypass every check in the next solve and are used once.
    m_sim->withLock([&] { m_sim->qvc().queueResults(results); });
}

void Control::setQvcPickDuration(double seconds)
{
    m_sim->withLock([&] { m_sim->config().time.qvcPick = std::max(0.0, seconds); });
}

} // namespace zemsim

using zemsim::Simulator;

namespace {
std::string listText(const float *values, int n)
{
    std::string out;
    char buf[32];
    for (int i = 0; i < n; ++i) {
        // Nine significant digits, comma-separated: {1, 0.5} gives "1, 0.5".
        std::snprintf(buf, sizeof buf, "%s%.9g", i ? ", " : "", double(values[i]));
        out += buf;
    }
    return out;
}
} // namespace

int CDevController::getQVCStatus(int &points, bool &ready, bool &done)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    int n = 0;
    bool r = false, d = false;
    // The outputs are filled from locals only on ZS_OK, so a failed call leaves the caller's
    // values as they were.
    const int rc =
        sim->call("getQVCStatus", {}, zemsim::kConnected, [&] { return sim->qvcStatusLocked(n, r, d); });
    if (rc == ZS_OK) {
        points = n;
        ready = r;
        done = d;
    }
    return rc;
}

int CDevController::QVCPick()
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("QVCPick", {}, zemsim::kConnected, [&] { return sim->qvcPickLocked(); });
}

int CDevController::getQVCResult(float results[6], float extras[8])
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    std::array<float, 6> r{};
    std::array<float, 8> e{};
    const int rc = sim->call("getQVCResult", {}, zemsim::kConnected, [&] {
        const zemsim::QvcSession &q = sim->qvc();
        // Null pointers are checked inside call, so that failure returns through call like the
        // others.
        if (!results || !extras)
            return int(ZS_INVALID_ARGUMENT);
        // After a failed computation the state is Finished but there are no results, so this gives
        // ZS_NO_DATA.
        if (q.state() != zemsim::QvcSession::State::Finished || !q.hasResults())
            return int(ZS_NO_DATA);
        r = q.results();
        e = q.extras();
        return int(ZS_OK);
    });
    if (rc == ZS_OK) {
        std::copy(r.begin(), r.end(), results);
        std::copy(e.begin(), e.end(), extras);
    }
    return rc;
}

int CDevController::getQVCTolerance(float tolerances[6])
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    std::array<float, 6> t{};
    const int rc = sim->call("getQVCTolerance", {}, zemsim::kQuery, [&] {
        if (!tolerances)
            return int(ZS_INVALID_ARGUMENT);
        t = sim->config().tracker.qvcTolerance;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        std::copy(t.begin(), t.end(), tolerances);
    return rc;
}

// A value that is not a number would poison the compensation for good.
int CDevController::updateQVC(const float values[14])
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    // The argument text lists only the first six values.
    const std::string args = values ? listText(values, 6) : std::string("null");
    return sim->call("updateQVC", args, zemsim::kConnected, [&] {
        if (!values)
            return int(ZS_INVALID_ARGUMENT);
        // All fourteen are checked before anything changes, so a single bad value leaves the
        // working set untouched.
        for (int i = 0; i < 14; ++i)
            if (!std::isfinite(values[i]))
                return int(ZS_INVALID_ARGUMENT);
        zemsim::PrmSet changed = sim->prm().working;
        // The first six are increments added to the current compensation; the eight extras replace
        // theirs outright. changeWorking refuses a sum beyond the tracker's limits.
        for (int i = 0; i < 6; ++i)
            changed.qvc[std::size_t(i)] += values[i];
        for (int i = 0; i < 8; ++i)
            changed.qvcExtra[std::size_t(i)] = values[6 + i];
        return sim->prm().changeWorking(changed);
    });
}
