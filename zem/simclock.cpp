/*
 * Simulated time is m_base in stepping mode, and otherwise m_base plus the scaled wall time
 * elapsed since m_wallBase; each mode switch rebases so time carries on.
 */
#include "simclock.h"

#include <algorithm>

namespace zemsim {

SimClock::SimClock() : m_wallBase(Wall::now()) {}

double SimClock::now() const
{
    if (m_mode == TimeMode::Stepping)
        return m_base;
    const std::chrono::duration<double> wall = Wall::now() - m_wallBase;
    return m_base + m_scale * wall.count();
}

void SimClock::setRealTime(double scale)
{
    // Read under the old mode before switching: at 10 s with scale 2, one wall second later reads
    // 12 s.
    const double t = now();
    m_mode = TimeMode::RealTime;
    m_scale = scale > 0 ? scale : 1.0;
    m_base = t;
    m_wallBase = Wall::now();
}

void SimClock::setStepping()
{
    m_base = now();
    m_mode = TimeMode::Stepping;
}

void SimClock::startSteppingAt(double t)
{
    m_base = t;
    m_mode = TimeMode::Stepping;
}

void SimClock::setNow(double t)
{
    if (m_mode == TimeMode::Stepping)
        m_base = std::max(m_base, t);
}

void SimClock::tick()
{
    if (m_mode == TimeMode::Stepping)
        m_base += m_quantum;
}

SimClock::Wall::time_point SimClock::wallTimeOf(double t) const
{
    // The inverse of now: base 10, scale 2 and t 14 give two wall seconds after m_wallBase, and a
    // past t gives m_wallBase itself.
    const double wallSeconds = std::max(0.0, (t - m_base) / m_scale);
    // Cap far-away events so the conversion cannot overflow.
    const double capped = std::min(wallSeconds, 86400.0 * 365);
    return m_wallBase + std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(capped));
}

} // namespace zemsim
