// The simulator's measurements beside the captures: the TTL input, sigma
// runs, averaged samples, and what the demo operator does for them.
#include "simulator.h"

#include "internalsamples.h"

namespace zemsim {

void Simulator::takeSampleLocked(double at)
{
    OperatorCue cue;
    cue.kind = CueKind::SampleTaken;
    cue.time = at;
    if (m_sigma.nextDue() < m_capture.nextDue()) {
        m_sigma.complete(m_model, m_noise, at);
        cue.index = m_sigma.completed() - 1;
        cue.sigma = true;
    } else {
        // Triggered samples are the means over their averaging period.
        const int mode = m_capture.mode();
        const bool averaging = mode == CaptureTriggered || mode == CaptureOpticalSwitch;
        const double period = averaging ? m_capture.period() : 0.0;
        m_capture.produce(InternalSamples::averaged(m_model, m_noise, period, at),
                          m_capture.takesSpot() ? InternalSamples::averagedSpot(m_model, m_noise, period, at)
                                                : PhotoSpot{});
        cue.index = int(m_capture.produced()) - 1;
        // A live step response capture (the servo dialogs) is no sample a
        // person waits for.
        if (mode == CaptureStepResponse)
            return;
    }
    cueLocked(cue);
}

int Simulator::triggerSigmaLocked(double now)
{
    if (m_capture.requireLock() && !m_model.locked())
        return ZS_NO_TARGET;
    m_sigma.trigger(now);
    return ZS_OK;
}

void Simulator::resetMeasurementsLocked()
{
    m_ttl.reset();
    m_sigma.stop();
    m_switches.ttl = false;
}

void Simulator::walkThrough(const std::vector<Placement> &route, double speed, double t)
{
    std::vector<Vec3> path;
    for (const Placement &p : route) {
        if (p.kind == Placement::Point) {
            path.push_back(p.point);
        } else if (p.kind == Placement::Target) {
            auto it = m_cfg.world.targets.find(p.name);
            if (it != m_cfg.world.targets.end())
                path.push_back(it->second);
        }
    }
    m_model.moveSmr(path, speed, t);
}

void Simulator::signalGenerator(double period, double t)
{
    m_ttl.setGenerator(period, t);
}

} // namespace zemsim
