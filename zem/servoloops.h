// The four servo loops of the simulated tracker as step response captures see
// them: the step armed for the next trigger, the track loops' set points and
// the scripted responses. Not locked: the simulator owns the mutex.
#pragma once

#include "zem/ZEMSimControl.h"

#include <array>
#include <deque>
#include <vector>

namespace zemsim {

struct ServoLoops {
    static constexpr int kLoops = 4;

    struct Step {
        bool armed = false;
        int loop = 0;
        double size = 0;
    };
    Step step;
    std::array<double, 2> setPoint{{0, 0}}; // track azimuth, elevation, counts
    // A scripted response; cut: the capture ends with its last sample.
    struct Scripted {
        std::vector<double> samples;
        bool cut = false;
    };
    // Scripted responses per loop; they outlive connections.
    std::array<std::deque<Scripted>, kLoops> queued;

    void reset()
    {
        step = Step{};
        setPoint = {{0, 0}};
    }

    static bool isServo(int loop) { return loop == 1 || loop == 2; }
    // The standard second-order unit step response at t seconds.
    static double unitStep(double zeta, double omega, double t);
    // n samples 1 ms apart of loop with gains stepping size from y0,
    // quantised (servo 1e-5 degrees, track 1 count); sample 0 is y0.
    static std::vector<double> response(int loop, const PidGains &gains, double y0, double size, uint32_t n);
};

} // namespace zemsim
