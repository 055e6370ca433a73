// The pseudo-random generator of the common Windows C runtime (srand/rand).
// Scrambled data files must stay restorable by tools built on that runtime,
// so the program carries its own copy rather than the platform's rand().
#pragma once

#include <cstdint>

class CrtRandom {
public:
    static constexpr uint32_t kMultiplier = 214013u;
    static constexpr uint32_t kIncrement = 2531011u;

    explicit CrtRandom(uint32_t seed) : m_state(seed) {}

    // 0 to 32767, as rand() gives.
    int next()
    {
        m_state = m_state * kMultiplier + kIncrement;
        return int((m_state >> 16) & 0x7FFF);
    }
    uint32_t state() const { return m_state; }

private:
    uint32_t m_state;
};
