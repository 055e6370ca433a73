// Made-up real-time records for working without a tracker ("demo
// simulation"). Unrelated to the simulated tracker library: no tasks, no
// captures, just moving numbers.
#pragma once

#include <cstdint>

struct REALTIME_INFO;

class DemoRecordGenerator {
public:
    // Advances the demo clock by one 10 ms step and writes the demo fields of
    // rec; every other byte keeps its content.
    void fill(REALTIME_INFO &rec);
    double clock() const { return m_t; }
    // 0..32767, the program's own generator so runs repeat on every platform.
    int nextRandom();

private:
    double m_t = 0.0;
    uint32_t m_state = 1;
};
