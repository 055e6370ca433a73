/*
 * Decides whether birdbath corrections can be written and whether they fall within tolerance.
 */
#include "wizards/distance/bbresultverdict.h"

#include <cmath>

bool BbResultVerdict::applicable(float correction)
{
    return std::isfinite(correction);
}

bool BbResultVerdict::within(float correction)
{
    // Example: 0.005 is within and -0.0051 is not. NaN and infinities are never within.
    return applicable(correction) && std::fabs(correction) <= kTolerance;
}

bool BbResultVerdict::allWithin(const std::array<float, 3> &corrections, const std::array<bool, 3> &chosen)
{
    // Example: chosen {true, false, true} with corrections {0.002, NaN, 0.004} passes, because the
    // size holding NaN is not chosen.
    for (int i = 0; i < 3; ++i) {
        if (chosen[std::size_t(i)] && !within(corrections[std::size_t(i)]))
            return false;
    }
    return true;
}
