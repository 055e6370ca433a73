/*
 * Each of the six QVC results is mapped to the tolerance that judges it. The results pass only
 * when every one is finite and its size is at most its tolerance. Writing needs all fourteen
 * values to be finite.
 */
#include "wizards/volumetric/qvcverdict.h"

#include <cmath>

int QvcVerdict::toleranceOf(int result)
{
    static const int kTolerance[6] = {3, 0, 0, 1, 1, 5};
    return result >= 0 && result < 6 ? kTolerance[result] : -1;
}

// A tolerance that is no number accepts nothing.
bool QvcVerdict::outOfTolerance(float result, float tolerance)
{
    return !std::isfinite(result) || !std::isfinite(tolerance) || std::fabs(result) > tolerance;
}

QvcVerdict::Status QvcVerdict::judge(const float results[6], const float tolerances[6])
{
    // The first result out of tolerance decides. For example, result 3 is judged by
    // tolerances[toleranceOf(3)], which is tolerances[1].
    for (int i = 0; i < 6; ++i)
        if (outOfTolerance(results[i], tolerances[toleranceOf(i)]))
            return OutOfTolerance;
    return WithinTolerance;
}

bool QvcVerdict::writable(const float values[14])
{
    for (int i = 0; i < 14; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}
