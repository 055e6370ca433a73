// The simulator's measurements beside the captures: the TTL input, sigma
// runs and averaged samples.
#include "simulator.h"

#include "internalsamples.h"

namespace zemsim {

void Simulator::takeSampleLocked(double at)
{
    if (m_sigma.nextDue() < m_capture.nextDue()) {
        m_sigma.complete(m_model, m_noise, at);
    } else {
        // Triggered samples are the means over their averaging period.
        const int mode = m_capture.mode();
        const bool averaging = mode == CaptureTriggered || mode == CaptureOpticalSwitch;
        const double period = averaging ? m_capture.period() : 0.0;
        m_capture.produce(InternalSamples::averaged(m_model, m_noise, period, at),
                          m_capture.takesSpot() ? InternalSamples::averagedSpot(m_model, m_noise, period, at)
                                                : PhotoSpot{},
                          at);
    }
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

} // namespace zemsim
