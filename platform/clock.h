// Wall clock for time stamps, and the time scale of the program's own waits
// (tests run timers faster).
#pragma once

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Scales a program wait (timer interval, sleep) in milliseconds; at least 1.
    virtual int scaledMs(int ms) const = 0;
    // Milliseconds on a clock that never goes back, for how long something
    // has taken; unlike a timer's wait, not scaled.
    virtual qint64 steadyMs() const = 0;
};
