#include "wizards/distance/bbseriesstatistics.h"

#include <cmath>

namespace {
double pairDistance(const BbSeriesStatistics::Point &t1, const BbSeriesStatistics::Point &t2)
{
    // Differences in single precision, as the samples are delivered.
    const float dx = t2.x - t1.x, dy = t2.y - t1.y, dz = t2.z - t1.z;
    return std::sqrt(double(dx) * double(dx) + double(dy) * double(dy) + double(dz) * double(dz));
}
} // namespace

BbSeriesStatistics::Result BbSeriesStatistics::compute(const std::array<Point, kPicks> &picks)
{
    Result r;
    // The third pair is taken but does not enter the result.
    r.d1 = pairDistance(picks[0], picks[1]);
    r.d2 = pairDistance(picks[2], picks[3]);
    r.mean = (r.d1 + r.d2) * 0.5;
    r.rms = std::sqrt(((r.d1 - r.mean) * (r.d1 - r.mean) + (r.d2 - r.mean) * (r.d2 - r.mean)) * 0.5);
    return r;
}
