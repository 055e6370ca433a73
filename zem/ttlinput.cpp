/*
 * Merges test-injected pulses and a periodic generator, in time order, into samples of a TTL
 * capture. Injected times queue in m_pulses in ascending order, while the generator's next pulse
 * sits in m_next. feed schedules each pulse up to t only while listening holds, which needs arm to
 * have named the capture's current starts() count, and drops every other pulse.
 */
#include "ttlinput.h"

#include <cmath>

namespace zemsim {

void TtlInput::inject(double now, int n, double period)
{
    const double step = std::max(0.0, period);
    // New pulses follow the last queued one and never fall before now, so the queue stays sorted.
    const double from = m_pulses.empty() ? now : std::max(now, m_pulses.back());
    for (int k = 1; k <= n; ++k)
        m_pulses.push_back(from + step * k);
}

void TtlInput::setGenerator(double period, double from)
{
    m_period = period > 0 ? period : 0;
    m_next = m_period > 0 ? from + m_period : Capture::kNever;
}

bool TtlInput::listening(const Capture &capture, bool inputOn) const
{
    return inputOn && capture.armed() && capture.mode() == CaptureTtl && capture.starts() == m_armedStart &&
           !capture.full();
}

void TtlInput::feed(Capture &capture, bool inputOn, double t)
{
    for (;;) {
        // An injected pulse wins a tie with the generator's.
        const bool injected = !m_pulses.empty() && (m_pulses.front() <= m_next);
        const double pulse = injected ? m_pulses.front() : m_next;
        if (!(pulse <= t))
            return;
        if (injected)
            m_pulses.pop_front();
        if (listening(capture, inputOn)) {
            capture.schedule(pulse);
        } else if (!injected) {
            // Nobody listens: the generator's pulses up to t go at once.
            m_next += m_period * std::floor((t - m_next) / m_period);
        }
        // After a skip this steps past t: m_next 1, period 0.5 and t 2.2 skip to 2, step to 2.5
        // and end the loop.
        if (!injected)
            m_next += m_period;
    }
}

void TtlInput::reset()
{
    m_pulses.clear();
    m_period = 0;
    m_next = Capture::kNever;
    m_armedStart = -1;
}

} // namespace zemsim
