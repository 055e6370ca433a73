// The system's local time. Program waits run at their real length unless a
// scale is set (a demonstration may speed them up; 1 in normal use).
#pragma once

#include "platform/clock.h"

#include <QElapsedTimer>
#include <atomic>

class SystemClock : public Clock {
public:
    SystemClock();
    QDateTime now() const override;
    int scaledMs(int ms) const override;
    qint64 steadyMs() const override;

    // Waits are divided by scale; values below 1 are taken as 1.
    void setScale(double scale);
    double scale() const { return m_scale.load(); }

    static int scaled(int ms, double scale);

private:
    std::atomic<double> m_scale{1.0};
    QElapsedTimer m_steady;
};
