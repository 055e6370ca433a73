/*
 * Matches operator cues against rule patterns and builds patterns and moves. matches first
 * requires the same kind, then checks only the fields that kind uses. An empty string, a zero mask
 * or a negative flag acts as a wildcard. Each factory starts from the defaults and sets just the
 * fields its kind reads, so everything else stays a wildcard.
 */
#include "operatorrules.h"

namespace zemsim {

bool CuePattern::matches(const OperatorCue &cue) const
{
    if (cue.kind != kind)
        return false;
    switch (kind) {
    case CueKind::Call:
        // An empty name or empty args match any call; guiOnly further requires the call to come
        // from the thread that built the device.
        return (call.empty() || call == cue.call) && (args.empty() || args == cue.args) &&
               (!guiOnly || cue.gui);
    case CueKind::CaptureStarted:
        // The count must lie in [countMin, countMax] inclusive; the defaults 0 and UINT32_MAX
        // accept any count.
        return (mask == 0 || mask == cue.mask) && cue.count >= countMin && cue.count <= countMax;
    case CueKind::SampleTaken:
        // sigma -1 matches either kind of sample, 0 only a capture's sample and 1 only a sigma
        // result; lastStop is not tested here.
        return sigma < 0 || (sigma != 0) == cue.sigma;
    case CueKind::Polling:
        // resumed must agree exactly, so a default pattern refuses resumed reads. notAfter rejects
        // reads whose preceding call equals it.
        return resumed == cue.resumed && (afterHome < 0 || (afterHome != 0) == cue.afterHome) &&
               (notAfter.empty() || notAfter != cue.before);
    default:
        // HomeStarted, Triggered and LookStarted carry no pattern fields, so the kind alone
        // decides.
        return true;
    }
}

CuePattern CuePattern::guiCall(const std::string &name, const std::string &args)
{
    CuePattern p = anyCall(name, args);
    p.guiOnly = true;
    return p;
}

CuePattern CuePattern::anyCall(const std::string &name, const std::string &args)
{
    CuePattern p;
    p.kind = CueKind::Call;
    p.call = name;
    p.args = args;
    return p;
}

CuePattern CuePattern::capture(uint32_t mask, uint32_t countMin, uint32_t countMax)
{
    CuePattern p;
    p.kind = CueKind::CaptureStarted;
    p.mask = mask;
    p.countMin = countMin;
    p.countMax = countMax;
    return p;
}

CuePattern CuePattern::polling(int afterHome)
{
    CuePattern p;
    p.kind = CueKind::Polling;
    p.afterHome = afterHome;
    return p;
}

CuePattern CuePattern::pollingResumed()
{
    CuePattern p = polling();
    // Built on polling(), so afterHome stays -1 and resumed reads match whether or not they follow
    // a page's own Home.
    p.resumed = true;
    return p;
}

CuePattern CuePattern::homeStarted()
{
    CuePattern p;
    p.kind = CueKind::HomeStarted;
    return p;
}

CuePattern CuePattern::lastSample()
{
    CuePattern p;
    p.kind = CueKind::SampleTaken;
    p.lastStop = true;
    return p;
}

OperatorMove OperatorMove::go(const OperatorStop &stop)
{
    OperatorMove m;
    m.kind = Goto;
    m.route = {stop};
    return m;
}

OperatorMove OperatorMove::goOnceTracking(const OperatorStop &stop, bool walking)
{
    OperatorMove m = go(stop);
    m.whenTracking = true;
    m.walking = walking;
    return m;
}

OperatorMove OperatorMove::intoHomedNest()
{
    OperatorMove m;
    m.kind = Nest;
    return m;
}

OperatorMove OperatorMove::visit(const std::vector<OperatorStop> &route, int stops)
{
    OperatorMove m;
    m.kind = Visit;
    m.route = route;
    m.stops = stops;
    return m;
}

OperatorMove OperatorMove::walk(const std::vector<OperatorStop> &route)
{
    OperatorMove m;
    m.kind = Walk;
    m.route = route;
    return m;
}

OperatorMove OperatorMove::present(const std::vector<OperatorStop> &route)
{
    OperatorMove m;
    m.kind = Present;
    m.route = route;
    return m;
}

OperatorMove OperatorMove::still()
{
    OperatorMove m;
    m.kind = Still;
    return m;
}

OperatorMove OperatorMove::tour(const std::vector<OperatorStop> &route)
{
    OperatorMove m;
    m.kind = Tour;
    m.route = route;
    return m;
}

OperatorMove OperatorMove::pulses(double period)
{
    OperatorMove m;
    m.kind = Pulses;
    m.period = period;
    return m;
}

} // namespace zemsim
