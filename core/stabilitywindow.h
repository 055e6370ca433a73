// The stability test over the last 40 distance samples. One window serves
// every caller for the whole run, so a page may be judged on samples that an
// earlier page pushed.
#pragma once

class StabilityWindow {
public:
    enum Verdict { Moved = 0, Stable = 1, Unsteady = 2 };
    static constexpr int kSize = 40;

    // Adds a sample (mm). While the window fills, every push returns Stable.
    // Then: Moved when max - min exceeds 1 mm, else Stable when the sample
    // standard deviation is below threshold, else Unsteady.
    int push(float sample, float threshold);
    int count() const { return m_count; }

private:
    int m_count = 0;
    float m_samples[kSize] = {}; // oldest first
};
