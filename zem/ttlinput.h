// The controller's external trigger input and what reaches it: pulses a test
// injects and a signal generator the operator switches on. A pulse takes one
// sample of a TTL capture that was triggered while the input is on; every
// other pulse is lost, as on the controller. Not locked: the simulator owns
// the mutex.
#pragma once

#include "capture.h"

#include <deque>

namespace zemsim {

class TtlInput {
public:
    // A trigger makes this capture (Capture::starts) listen.
    void arm(int captureStart) { m_armedStart = captureStart; }
    // n pulses, the first one period after now.
    void inject(double now, int n, double period);
    // A pulse every period from `from` on; period <= 0 switches it off.
    void setGenerator(double period, double from);
    bool generatorOn() const { return m_period > 0; }
    // The pulses up to t become samples of the capture while it listens
    // (input on, capture triggered, room left); the others are dropped.
    void feed(Capture &capture, bool inputOn, double t);
    // Connect and disconnect: no pulses, nothing armed.
    void reset();
    // A pulse now would take a sample: the input on, the capture triggered,
    // room left.
    bool listening(const Capture &capture, bool inputOn) const;

private:
    std::deque<double> m_pulses;
    double m_period = 0;
    double m_next = Capture::kNever;
    int m_armedStart = -1;
};

} // namespace zemsim
