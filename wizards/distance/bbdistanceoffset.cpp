#include "wizards/distance/bbdistanceoffset.h"

#include <cmath>

int solveDistanceOffset(DistanceOffsetRecord *record)
{
    constexpr double kPi = 3.141592653589793;
    constexpr double kRad = kPi / 180.0;
    const DistanceOffsetRecord &r = *record;
    const double a1 = r.azimuth1 * kRad, e1 = r.elevation1 * kRad;
    const double a2 = r.azimuth2 * kRad, e2 = r.elevation2 * kRad;
    // 1 - cos of the angle between the two directions.
    const double k =
        1.0 - ((std::sin(a2) * std::cos(e2)) * (std::sin(a1) * std::cos(e1)) +
               (std::cos(a2) * std::cos(e2)) * (std::cos(a1) * std::cos(e1)) + std::sin(e2) * std::sin(e1));
    if (!(std::fabs(2.0 * k) >= 1e-7))
        return DistanceOffsetDegenerate;
    const double d = r.distance2 - r.distance1;
    const double discriminant = (2.0 * k * d) * (2.0 * k * d) - 8.0 * k * (d * d - r.barLength * r.barLength);
    // A bar too short for the measured distances has no real root.
    if (!(discriminant >= 0.0))
        return DistanceOffsetNoFit;
    const double u = (std::sqrt(discriminant) - 2.0 * k * d) / (4.0 * k);
    const double correction = r.distance1 - u;
    const double estimate = r.currentDistance - correction;
    if (!std::isfinite(correction) || !std::isfinite(estimate))
        return DistanceOffsetNoFit;
    record->correction = correction;
    record->estimate = estimate;
    return DistanceOffsetSolved;
}
