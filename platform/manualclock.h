// Clock for tests: the time stands still until the test sets or advances
// it; waits are divided by the scale (at least 1 ms). Setting the time does
// not move the steady clock; advancing it does.
#pragma once

#include "platform/clock.h"

#include <mutex>

class ManualClock : public Clock {
public:
    // Starts at 2024-03-05 14:07:09 local time, scale 1.
    ManualClock();

    QDateTime now() const override;
    int scaledMs(int ms) const override;
    qint64 steadyMs() const override;

    void setNow(const QDateTime &time);
    void advanceMs(qint64 ms);
    // Any positive scale (tests run waits 100 or 1000 times faster).
    void setScale(double scale);
    double scale() const;

private:
    mutable std::mutex m_mutex;
    QDateTime m_now;
    qint64 m_steadyMs = 0;
    double m_scale = 1.0;
};
