// The simulator's own clock, in simulated seconds. Real-time mode follows the
// wall clock times a scale; stepping mode moves only when told. Not locked:
// the simulator calls it under its mutex.
#pragma once

#include "zem/ZEMSimControl.h"

#include <chrono>

namespace zemsim {

class SimClock {
public:
    using Wall = std::chrono::steady_clock;

    SimClock();

    TimeMode mode() const { return m_mode; }
    double scale() const { return m_scale; }
    double quantum() const { return m_quantum; }

    double now() const;
    // Switching keeps the current time, so the clock never jumps back.
    void setRealTime(double scale);
    void setStepping();
    // Stepping from t, wherever the clock stood (a clock nothing has used yet).
    void startSteppingAt(double t);
    void setQuantum(double seconds) { m_quantum = seconds > 0 ? seconds : 0.0; }
    // Stepping mode only; never moves backwards.
    void setNow(double t);
    // One device call's worth of time (stepping mode).
    void tick();
    // Wall time at which simulated time t is reached (real-time mode).
    Wall::time_point wallTimeOf(double t) const;

private:
    TimeMode m_mode = TimeMode::RealTime;
    double m_scale = 1.0;
    double m_quantum = 0.0;
    double m_base = 0.0; // simulated time at m_wallBase, or the stepping time
    Wall::time_point m_wallBase;
};

} // namespace zemsim
