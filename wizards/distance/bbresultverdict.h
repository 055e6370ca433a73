// The tolerance verdict of the birdbath result, by SMR size index
// (0 = 1.5", 1 = 0.5", 2 = 7/8").
#pragma once

#include <array>

class BbResultVerdict {
public:
    static constexpr float kTolerance = 0.005f; // mm; exactly the tolerance is within

    // Conventional method: half the growth of the target distance seen from inside.
    static float conventionalCorrection(float outside, float inside) { return (inside - outside) * 0.5f; }
    // A correction that may be written to the tracker: a finite number.
    static bool applicable(float correction);
    static bool within(float correction);
    // Sizes not chosen count as zero; a correction that is not a finite
    // number is out of tolerance.
    static bool allWithin(const std::array<float, 3> &corrections, const std::array<bool, 3> &chosen);
};
