#include "demooperator.h"

#include <algorithm>
#include <cstdio>

namespace zemsim {

namespace {

// Two events this close count as one time.
constexpr double kSlack = 1e-9;

std::string describe(const Placement &p, bool walking)
{
    char buf[160];
    switch (p.kind) {
    case Placement::Nest:
        std::snprintf(buf, sizeof buf, "SMR into nest %d", p.nest);
        return buf;
    case Placement::Target:
        return (walking ? "SMR along to " : "SMR to ") + p.name;
    case Placement::Point:
        std::snprintf(buf, sizeof buf, "SMR %s (%.3f, %.3f, %.3f)", walking ? "along to" : "to", p.point.x,
                      p.point.y, p.point.z);
        return buf;
    case Placement::Station:
        return "station to " + (p.name.empty() ? std::string("its own place") : p.name);
    case Placement::Pose:
        std::snprintf(buf, sizeof buf, "SMR turned to roll %g, tilt %g", p.roll, p.tilt);
        return buf;
    case Placement::BreakBeam:
        return "beam blocked";
    case Placement::RestoreBeam:
        return "beam cleared";
    case Placement::Stay:
        break;
    }
    return "SMR stays";
}

} // namespace

DemoOperator::DemoOperator(std::vector<OperatorRuleSet> sets) : m_sets(std::move(sets)) {}

void DemoOperator::setEnabled(bool on)
{
    if (on != m_enabled)
        reset();
    m_enabled = on;
}

void DemoOperator::reset()
{
    m_current = -1;
    m_phase.clear();
    m_pending.clear();
    m_route = Route{};
    m_run = 0;
    m_runAfterHome = false;
    m_lastCallHome = false;
    m_pageHome = false;
    m_runAfterPageHome = false;
    m_lastOther.clear();
    m_runBefore.clear();
    m_resuming = false;
    m_resumedReads = 0;
    m_samplerReads = 0;
    m_reportUnanswered = false;
    m_resting = -1;
    m_restingPhase.clear();
}

std::string DemoOperator::procedure() const
{
    return m_current >= 0 ? m_sets[std::size_t(m_current)].name : std::string();
}

void DemoOperator::cue(const OperatorCue &cue, OperatorWorld &world)
{
    if (!m_enabled)
        return;
    if (cue.kind == CueKind::Call && !cue.gui && cue.call == "getRTData") {
        ++m_samplerReads;
        endIfQuiet(cue.time, world);
    }
    handle(cue, world);
    if (cue.kind == CueKind::Call)
        watchReads(cue, world);
}

bool DemoOperator::quietDue() const
{
    return m_current >= 0 && m_sets[std::size_t(m_current)].endsWhenQuiet;
}

// A window that reads on its timer while it is open makes no call once it
// is closed. Its set ends then, and the reads of the next window start anew.
void DemoOperator::endIfQuiet(double t, OperatorWorld &world)
{
    // A window waiting for its task's report is not closed.
    if (!quietDue() || world.reportOwed() || t - m_lastProgramCall < kQuietSeconds - kSlack)
        return;
    // Without the program's sampler (a test driving the tracker itself) the
    // time alone tells.
    const long reads = m_reportUnanswered ? kQuietAfterReportReads : kQuietSamplerReads;
    if (m_samplerReads > 0 && m_samplerReads < reads)
        return;
    m_run = 0;
    m_resuming = false;
    if (!m_sets[std::size_t(m_current)].resumes.empty()) {
        m_resting = m_current;
        m_restingPhase = m_phase;
        m_current = -1;
        m_phase.clear();
        return;
    }
    OperatorCue quiet;
    quiet.time = t;
    endCurrent(quiet, world);
}

void DemoOperator::resumeOn(const OperatorCue &cue)
{
    if (m_resting < 0 || m_current >= 0)
        return;
    for (const CuePattern &pattern : m_sets[std::size_t(m_resting)].resumes) {
        if (matches(pattern, cue)) {
            m_current = m_resting;
            m_phase = m_restingPhase;
            m_resting = -1;
            return;
        }
    }
}

void DemoOperator::dropResting()
{
    if (m_resting < 0)
        return;
    const int dropped = m_resting;
    m_resting = -1;
    m_route = Route{};
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [dropped](const Pending &p) { return p.owner == dropped; }),
                    m_pending.end());
}

// A page that waits for a pick reads the tracker on every tick and polls no
// capture. A page that homes when it is shown does so after the record the
// main window reads once its own home is over; a page whose reads follow that
// record at once homed with the main window, not when it was shown.
void DemoOperator::watchReads(const OperatorCue &cue, OperatorWorld &world)
{
    if (!cue.gui)
        return;
    m_lastProgramCall = cue.time;
    m_samplerReads = 0;
    m_reportUnanswered = false;
    if (cue.call == "getRTData" && m_resuming) {
        m_resumedReads = world.tracking() ? m_resumedReads + 1 : 0;
        if (m_resumedReads == kPollingReads) {
            m_resuming = false;
            OperatorCue resumed;
            resumed.kind = CueKind::Polling;
            resumed.time = cue.time;
            resumed.resumed = true;
            handle(resumed, world);
        }
    }
    if (cue.call == "GetRTData") {
        m_reads += world.tracking();
        m_run = 0;
        m_lastCallHome = false;
        return;
    }
    if (cue.call == "getRTData") {
        m_reads += world.tracking();
        if (m_run == 0) {
            m_runAfterHome = m_lastCallHome;
            m_runAfterPageHome = m_lastCallHome && m_pageHome;
            m_runBefore = m_lastOther;
        }
        if (++m_run == kPollingReads) {
            OperatorCue polling;
            polling.kind = CueKind::Polling;
            polling.time = cue.time;
            polling.afterHome = m_runAfterPageHome;
            polling.before = m_runBefore;
            handle(polling, world);
        }
        carryOn(cue.time);
        return;
    }
    // Pages home on every tick while the beam is lost: that does not end
    // their reads, but it starts them anew when they have not yet counted.
    if (cue.call == "Home") {
        // A page that homes while it reads waits on once the tracker follows
        // the SMR again.
        if (m_run >= kPollingReads) {
            m_resuming = true;
            m_resumedReads = 0;
        }
        m_lastOther = cue.call;
        // Homes in a row count as one.
        if (m_run > 0 && m_run < kPollingReads)
            m_pageHome = m_runAfterHome;
        else if (m_run == 0 && !m_lastCallHome)
            m_pageHome = false;
        if (m_run < kPollingReads)
            m_run = 0;
        m_lastCallHome = true;
        return;
    }
    m_run = 0;
    m_lastCallHome = false;
    m_lastOther = cue.call;
    if (cue.call != "getCurrentTask")
        m_resuming = false;
}

void DemoOperator::handle(const OperatorCue &cue, OperatorWorld &world)
{
    resumeOn(cue);
    routeCue(cue);
    for (const OperatorRuleSet &set : m_sets) {
        if (set.always)
            follow(set.rules, cue, world, false, -1);
    }
    bool handled = false;
    if (m_current >= 0) {
        const OperatorRuleSet &set = m_sets[std::size_t(m_current)];
        for (const CuePattern &end : set.ends) {
            if (matches(end, cue)) {
                endCurrent(cue, world);
                handled = true;
                break;
            }
        }
        if (!handled)
            handled = follow(set.rules, cue, world, true, m_current);
    }
    for (std::size_t i = 0; !handled && i < m_sets.size(); ++i) {
        const OperatorRuleSet &set = m_sets[i];
        if (set.always)
            continue;
        for (const OperatorRule &start : set.starts) {
            if (!matches(start.on, cue) || (start.onlyWhenNoneCurrent && m_current >= 0))
                continue;
            // The procedure begun again keeps the world as it is.
            if (m_current >= 0 && m_current != int(i))
                endCurrent(cue, world);
            dropResting();
            m_current = int(i);
            m_phase.clear();
            for (const OperatorMove &move : start.moves)
                perform(move, cue, world, m_current);
            m_phase = start.to;
            handled = true;
            break;
        }
    }
    carryOn(cue.time);
}

bool DemoOperator::matches(const CuePattern &pattern, const OperatorCue &cue) const
{
    if (!pattern.matches(cue))
        return false;
    return !pattern.lastStop || (m_route.kind == OperatorMove::Visit && cue.index == m_route.limit - 1);
}

bool DemoOperator::follow(const std::vector<OperatorRule> &rules, const OperatorCue &cue,
                          OperatorWorld &world, bool phased, int owner)
{
    for (const OperatorRule &rule : rules) {
        if (!rule.from.empty() && (!phased || rule.from != m_phase))
            continue;
        if (!matches(rule.on, cue))
            continue;
        for (const OperatorMove &move : rule.moves)
            perform(move, cue, world, owner);
        if (phased && !rule.to.empty())
            m_phase = rule.to;
        if (phased && rule.mistaken) {
            m_current = -1;
            m_phase.clear();
            m_route = Route{};
            // The cue may be another procedure's opening.
            return false;
        }
        return true;
    }
    return false;
}

void DemoOperator::endCurrent(const OperatorCue &cue, OperatorWorld &world)
{
    const int ended = m_current;
    const OperatorRuleSet &set = m_sets[std::size_t(ended)];
    m_current = -1;
    m_phase.clear();
    m_route = Route{};
    // What the procedure still wanted is not done once it is over.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [ended](const Pending &p) { return p.owner == ended; }),
                    m_pending.end());
    m_resuming = false;
    for (const OperatorMove &move : set.endMoves)
        perform(move, cue, world, -1);
}

void DemoOperator::perform(const OperatorMove &move, const OperatorCue &cue, OperatorWorld &world, int owner)
{
    const double t = cue.time;
    // Where the tracker will look: there by half the task's time, so it finds the SMR.
    const auto beforeTaskEnds = [&](const Placement &stop) {
        Pending p;
        p.deadline = t + std::max(0.0, cue.end - t) / 2;
        p.at = std::min(t + m_pace.reaction, p.deadline);
        p.stop = {stop};
        p.owner = owner;
        m_pending.push_back(p);
    };
    switch (move.kind) {
    case OperatorMove::Goto:
        if (!move.route.empty()) {
            Pending p;
            p.at = t + m_pace.reaction;
            p.stop = move.route.front();
            p.needsTracking = move.whenTracking;
            p.walk = move.walking;
            p.owner = owner;
            m_pending.push_back(p);
        }
        return;
    case OperatorMove::Nest: {
        if (cue.kind != CueKind::HomeStarted || world.smrNest() == cue.nest)
            return;
        // One nest at a time: the latest homing decides.
        m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                       [](const Pending &p) {
                                           return p.stop.size() == 1 &&
                                                  p.stop.front().kind == Placement::Nest;
                                       }),
                        m_pending.end());
        beforeTaskEnds(Placement::inNest(cue.nest));
        return;
    }
    case OperatorMove::Visit:
    case OperatorMove::Walk:
    case OperatorMove::Present: {
        Route r;
        r.kind = move.kind;
        r.stops = move.route;
        if (move.kind == OperatorMove::Visit)
            r.limit = move.stops > 0                        ? move.stops
                      : cue.kind == CueKind::CaptureStarted ? int(cue.count)
                                                            : int(move.route.size());
        r.lastDue = t;
        r.readsAtStart = m_reads;
        r.onSigma = cue.kind == CueKind::SampleTaken && cue.sigma;
        m_route = r;
        if (!m_route.stops.empty()) {
            Pending first = routeMove(0, t + m_pace.reaction);
            // Off to a rail only once the page has seen the SMR still for a while.
            if (move.kind == OperatorMove::Walk)
                first.minReads = m_reads + m_pace.dwellReads;
            m_route.moves.push_back(first);
        }
        return;
    }
    case OperatorMove::Still:
        m_route = Route{};
        return;
    case OperatorMove::Tour: {
        Route r;
        r.kind = move.kind;
        r.stops = move.route;
        m_route = r;
        if (!m_route.stops.empty())
            m_route.moves.push_back(routeMove(0, t + m_pace.reaction));
        return;
    }
    case OperatorMove::Pulses: {
        const double at = move.period > 0 ? t + m_pace.reaction : t;
        world.signalGenerator(move.period, at);
        char buf[64];
        std::snprintf(buf, sizeof buf,
                      move.period > 0 ? "signal generator on, %g Hz" : "signal generator off",
                      move.period > 0 ? 1.0 / move.period : 0.0);
        world.note(buf, at);
        return;
    }
    case OperatorMove::Look: {
        if (cue.kind == CueKind::LookStarted)
            beforeTaskEnds(Placement::at(cue.point));
        return;
    }
    }
}

const OperatorStop *DemoOperator::stopOf(int index) const
{
    if (m_route.stops.empty() || index < 0)
        return nullptr;
    return &m_route.stops[std::size_t(index) % m_route.stops.size()];
}

DemoOperator::Pending DemoOperator::routeMove(int index, double at) const
{
    Pending p;
    p.at = at;
    p.needsTracking = true;
    if (const OperatorStop *stop = stopOf(index))
        p.stop = *stop;
    p.index = index;
    return p;
}

// The route's own pace: captures say when the SMR must be where, homings
// take it away from the route.
void DemoOperator::routeCue(const OperatorCue &cue)
{
    const double t = cue.time;
    auto queued = [this](int index) {
        for (Pending &p : m_route.moves) {
            if (p.index == index)
                return &p;
        }
        return static_cast<Pending *>(nullptr);
    };
    switch (cue.kind) {
    case CueKind::HomeStarted:
        // Carries begun on the route wait for the next sample; the way to the
        // route's first stop is still to be gone once the homing is over.
        if (m_route.reached)
            m_route.moves.clear();
        m_route.at = -1;
        return;
    case CueKind::Triggered: {
        if (m_route.kind != OperatorMove::Visit || cue.index < 0 || cue.index >= m_route.limit)
            return;
        // The stop is reached after the sample before and before this one.
        const double from = std::max(m_route.lastDue, t);
        const double deadline = cue.due > from ? from + (cue.due - from) / 2 : cue.due;
        m_route.lastDue = cue.due;
        if (Pending *p = queued(cue.index)) {
            p->deadline = std::min(p->deadline, deadline);
            p->at = std::min(p->at, deadline);
        } else if (m_route.at != cue.index) {
            double at = t + m_pace.reaction;
            if (at <= from)
                at = from + (deadline - from) / 2;
            Pending p = routeMove(cue.index, std::min(at, deadline));
            p.deadline = deadline;
            m_route.moves.push_back(p);
        }
        return;
    }
    case CueKind::SampleTaken:
        // A trigger schedules a sample of an armed capture and a sigma
        // result alike: the route goes on with its own.
        if (cue.sigma != m_route.onSigma)
            return;
        if (m_route.kind == OperatorMove::Visit) {
            const int next = cue.index + 1;
            if (next < m_route.limit && !queued(next) && m_route.at != next)
                m_route.moves.push_back(routeMove(next, t + m_pace.reaction));
        } else if (m_route.kind == OperatorMove::Walk && !m_route.stops.empty()) {
            Pending p = routeMove(nextStop(), t + m_pace.reaction);
            // Out of a nest the SMR is carried to the rail, on it it goes along.
            p.walk = m_route.at >= 0;
            m_route.moves.clear();
            m_route.moves.push_back(p);
        }
        return;
    default:
        return;
    }
}

// The walk's stop after the last one reached, back again from either end.
int DemoOperator::nextStop()
{
    const int n = int(m_route.stops.size());
    int next = m_route.last < 0 ? 0 : m_route.last + m_route.direction;
    if (next < 0 || next >= n) {
        m_route.direction = -m_route.direction;
        next = std::max(0, std::min(n - 1, m_route.last + m_route.direction));
    }
    return next;
}

// A page that picks the live reading sees each stop in turn for a while.
void DemoOperator::carryOn(double t)
{
    if (m_route.kind != OperatorMove::Present || !m_route.moves.empty() || m_route.stops.empty())
        return;
    if (m_route.at < 0) {
        m_route.moves.push_back(routeMove(0, t + m_pace.reaction));
        return;
    }
    const int next = (m_route.at + 1) % int(m_route.stops.size());
    Pending p = routeMove(next, std::max(t, m_route.arrived + m_pace.dwell));
    p.minReads = m_route.readsAtArrival + m_pace.dwellReads;
    m_route.moves.push_back(p);
}

void DemoOperator::reportDelivered(double t)
{
    if (!m_enabled)
        return;
    // The quiet is counted from the report on.
    m_lastProgramCall = std::max(m_lastProgramCall, t);
    m_samplerReads = 0;
    m_reportUnanswered = true;
}

double DemoOperator::dueOf(const Pending &p, const OperatorWorld &world) const
{
    const bool ready = (!p.needsTracking || world.tracking()) && m_reads >= p.minReads;
    return ready ? p.at : p.deadline;
}

double DemoOperator::nextDue(const OperatorWorld &world) const
{
    if (!m_enabled)
        return kNever;
    // Without the sampler's reads, quiet is a matter of time.
    double due =
        quietDue() && m_samplerReads == 0 && !world.reportOwed() ? m_lastProgramCall + kQuietSeconds : kNever;
    for (const Pending &p : m_pending)
        due = std::min(due, dueOf(p, world));
    for (const Pending &p : m_route.moves)
        due = std::min(due, dueOf(p, world));
    return due;
}

void DemoOperator::runDue(double t, OperatorWorld &world)
{
    if (m_samplerReads == 0)
        endIfQuiet(t, world);
    for (;;) {
        // Station, pose and nest moves before the route's at one time.
        std::vector<Pending> *from = nullptr;
        std::size_t index = 0;
        double best = kNever;
        for (std::vector<Pending> *list : {&m_pending, &m_route.moves}) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const double due = dueOf((*list)[i], world);
                if (due < best - kSlack) {
                    best = due;
                    from = list;
                    index = i;
                }
            }
        }
        if (!from || best > t + kSlack)
            return;
        const Pending p = (*from)[index];
        from->erase(from->begin() + std::ptrdiff_t(index));
        make(p, t, world);
    }
}

void DemoOperator::make(const Pending &p, double t, OperatorWorld &world)
{
    for (const Placement &placement : p.stop) {
        if (placement.kind == Placement::Station && world.stationAt(placement.name))
            continue;
        // A person does not lift an SMR off the stand it is to be on.
        if (placement.kind == Placement::Target && world.smrAtTarget(placement.name, t))
            continue;
        const bool along = p.walk && m_pace.speed > 0 &&
                           (placement.kind == Placement::Target || placement.kind == Placement::Point);
        if (along)
            world.walk(placement, m_pace.speed, t);
        else
            world.apply(placement, t);
        world.note(describe(placement, along), t);
    }
    if (p.index < 0)
        return;
    if (m_route.kind == OperatorMove::Tour)
        walkOn(t, world);
    m_route.at = p.index;
    m_route.reached = true;
    m_route.arrived = t;
    m_route.readsAtArrival = m_reads;
    if (m_route.kind == OperatorMove::Walk) {
        m_route.last = p.index;
        // A step begun is finished; no more are taken for a window not seen.
        if (m_resting < 0)
            waitThenWalkOn(t);
    }
}

// A stable-point page that missed the SMR coming to rest takes no point
// until it moves again: so does a person who sees none taken. The operator
// of the deterministic profile, who acts at once, waits instead.
void DemoOperator::waitThenWalkOn(double t)
{
    if (m_route.stops.size() < 2 || m_pace.patience <= 0 || m_pace.dwell <= 0)
        return;
    Pending p = routeMove(nextStop(), t + m_pace.patience * m_pace.dwell);
    p.minReads = m_reads + long(m_pace.patience) * m_pace.dwellReads;
    p.walk = true;
    m_route.moves.push_back(p);
}

// From the first stop through the others and back, a few times over.
void DemoOperator::walkOn(double t, OperatorWorld &world)
{
    constexpr int kLaps = 4;
    const int n = int(m_route.stops.size());
    std::vector<Placement> path;
    for (int lap = 0; lap < kLaps && n > 1; ++lap) {
        for (int k = 1; k < 2 * n - 1; ++k) {
            const OperatorStop &stop = m_route.stops[std::size_t(k < n ? k : 2 * n - 2 - k)];
            if (!stop.empty())
                path.push_back(stop.front());
        }
    }
    if (path.empty() || !(m_pace.speed > 0))
        return;
    world.walkThrough(path, m_pace.speed, t);
    world.note("SMR on along the route", t);
}

} // namespace zemsim
