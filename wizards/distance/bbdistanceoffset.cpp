/*
 * Solves the scale-bar problem. Two polar measurements (distance, azimuth, elevation) of a bar's
 * ends and the bar's known length give the distance error the two measurements share and a
 * corrected birdbath distance. It also gives the bar length implied by the uncorrected
 * measurements.
 */
#include "wizards/distance/bbdistanceoffset.h"

#include <algorithm>
#include <cmath>

namespace {
// 1 - cos of the angle between the two directions.
double oneMinusCos(const DistanceOffsetRecord &r)
{
    constexpr double kPi = 3.141592653589793;
    constexpr double kRad = kPi / 180.0;
    const double a1 = r.azimuth1 * kRad, e1 = r.elevation1 * kRad;
    const double a2 = r.azimuth2 * kRad, e2 = r.elevation2 * kRad;
    // Subtracts the dot product of the two unit direction vectors, so the result is 0 for equal
    // directions and 2 for opposite ones.
    return 1.0 -
           ((std::sin(a2) * std::cos(e2)) * (std::sin(a1) * std::cos(e1)) +
            (std::cos(a2) * std::cos(e2)) * (std::cos(a1) * std::cos(e1)) + std::sin(e2) * std::sin(e1));
}
} // namespace

int solveDistanceOffset(DistanceOffsetRecord *record)
{
    const DistanceOffsetRecord &r = *record;
    const double k = oneMinusCos(r);
    // The negated comparison also rejects a NaN value of k.
    if (!(std::fabs(2.0 * k) >= 1e-7))
        return DistanceOffsetDegenerate;
    const double d = r.distance2 - r.distance1;
    const double discriminant = (2.0 * k * d) * (2.0 * k * d) - 8.0 * k * (d * d - r.barLength * r.barLength);
    // A bar too short for the measured distances has no real root.
    if (!(discriminant >= 0.0))
        return DistanceOffsetNoFit;
    // u is the corrected first distance: the larger root of 2k·u² + 2k·d·u + (d² − L²) = 0, which
    // is the law of cosines for sides u and u + d enclosing the bar of length L.
    const double u = (std::sqrt(discriminant) - 2.0 * k * d) / (4.0 * k);
    const double correction = r.distance1 - u;
    const double estimate = r.currentDistance - correction;
    if (!std::isfinite(correction) || !std::isfinite(estimate))
        return DistanceOffsetNoFit;
    record->correction = correction;
    record->estimate = estimate;
    return DistanceOffsetSolved;
}

double measuredBarLength(const DistanceOffsetRecord &record)
{
    const double d1 = record.distance1, d2 = record.distance2;
    const double squared = d1 * d1 + d2 * d2 - 2.0 * d1 * d2 * (1.0 - oneMinusCos(record));
    return std::sqrt(std::max(0.0, squared));
}
