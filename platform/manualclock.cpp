/*
 * Test clock whose time changes only through setNow and advanceMs; one mutex guards every field,
 * so a test thread may move time while other threads read it.
 */
#include "platform/manualclock.h"

#include "platform/systemclock.h"

ManualClock::ManualClock() : m_now(QDate(2024, 3, 5), QTime(14, 7, 9)) {}

QDateTime ManualClock::now() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_now;
}

int ManualClock::scaledMs(int ms) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return SystemClock::scaled(ms, m_scale);
}

qint64 ManualClock::steadyMs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_steadyMs;
}

void ManualClock::setNow(const QDateTime &time)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now = time;
}

void ManualClock::advanceMs(qint64 ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now = m_now.addMSecs(ms);
    // A negative step moves the wall time back but never the steady counter, which therefore only
    // grows.
    if (ms > 0)
        m_steadyMs += ms;
}

void ManualClock::setScale(double scale)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (scale > 0.0)
        m_scale = scale;
}

double ManualClock::scale() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_scale;
}
