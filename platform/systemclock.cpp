/*
 * Implements the clock over the system's local time and a monotonic timer started at construction;
 * scaledMs divides a wait by the atomic scale, which setScale keeps at 1 or more.
 */
#include "platform/systemclock.h"

#include <QtGlobal>
#include <climits>

SystemClock::SystemClock()
{
    m_steady.start();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

int SystemClock::scaledMs(int ms) const
{
    return scaled(ms, m_scale.load());
}

qint64 SystemClock::steadyMs() const
{
    return m_steady.elapsed();
}

void SystemClock::setScale(double scale)
{
    m_scale.store(qMax(1.0, scale));
}

int SystemClock::scaled(int ms, double scale)
{
    if (!(scale > 0.0))
        scale = 1.0;
    const double v = ms / scale;
    // Only a scale below 1 can grow a wait past the int range: scaled(2000000000, 0.5) gives 4e9,
    // which is clamped to INT_MAX.
    if (v >= double(INT_MAX))
        return INT_MAX;
    // Every result is at least 1: scaled(5, 10) gives 0.5, which truncates to 0 and is raised to
    // 1. A zero or negative ms also gives 1.
    return qMax(1, int(v));
}
