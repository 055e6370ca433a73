/*
 * Averages the model's records and photo spot over a reading period by sampling the model at each
 * internal sample time through eachTime and each. averaged starts from the record at the period's
 * end, so flags, modes and the time stamp come from that last sample, and replaces the listed
 * measured values with their means. Azimuth is averaged separately, as short-way offsets from the
 * last sample's azimuth, so a period that crosses ±180° does not average to near 0. averagedSpot
 * averages the jitter but keeps the shift of the last sample.
 */
#include "internalsamples.h"

#include <array>

namespace zemsim {

namespace {

// The record's measured values; flags, modes and the time stamp are the
// last sample's.
constexpr std::array<float REALTIME_INFO::*, 24> kMeasured{{
    &REALTIME_INFO::laserIntensity,
    &REALTIME_INFO::distance,
    &REALTIME_INFO::elevation,
    &REALTIME_INFO::airTemperature,
    &REALTIME_INFO::airPressure,
    &REALTIME_INFO::airHumidity,
    &REALTIME_INFO::x,
    &REALTIME_INFO::y,
    &REALTIME_INFO::z,
    &REALTIME_INFO::targetVelocity,
    &REALTIME_INFO::materialTemperature,
    &REALTIME_INFO::bodyTemperature,
    &REALTIME_INFO::levelX,
    &REALTIME_INFO::levelY,
    &REALTIME_INFO::admIntensity,
    &REALTIME_INFO::admTemp1,
    &REALTIME_INFO::admTemp2,
    &REALTIME_INFO::tubeIntensity,
    &REALTIME_INFO::tubeTemperature,
    &REALTIME_INFO::admDistance,
    &REALTIME_INFO::accLevelX,
    &REALTIME_INFO::orqLevelY,
    &REALTIME_INFO::orqAzimuth,
    &REALTIME_INFO::orqElevation,
}};

// Azimuth differences across ±180° are taken the short way round.
double wrapped(double degrees)
{
    // For example, 179 − (−179) = 358 becomes 358 − 360 = −2.
    return degrees - 360.0 * std::round(degrees / 360.0);
}

} // namespace

REALTIME_INFO InternalSamples::averaged(const Model &model, const NoiseSource &noise, double period,
                                        double to)
{
    REALTIME_INFO last;
    model.fill(last, to, noise);
    // A zero, negative or NaN period yields the last sample unchanged, since the negated
    // comparison also catches NaN.
    if (!(period > 0))
        return last;
    std::array<double, kMeasured.size()> sums{};
    double azimuth = 0;
    int n = 0;
    // A positive period always produces at least one sample, so n is never zero at the divisions
    // below.
    each(model, noise, period, to, [&](const REALTIME_INFO &rt) {
        for (std::size_t i = 0; i < kMeasured.size(); ++i)
            sums[i] += double(rt.*kMeasured[i]);
        azimuth += wrapped(double(rt.azimuth) - double(last.azimuth));
        ++n;
    });
    REALTIME_INFO out = last;
    for (std::size_t i = 0; i < kMeasured.size(); ++i)
        out.*kMeasured[i] = float(sums[i] / n);
    // For example, with the last sample at −179 and samples at 179 and −179, the offsets are −2
    // and 0 and their mean is −1. −180 then wraps to 180, which stays inside the range.
    out.azimuth = azimuthFloat(wrapAz(double(last.azimuth) + azimuth / n));
    return out;
}

PhotoSpot InternalSamples::averagedSpot(const Model &model, const NoiseSource &noise, double period,
                                        double to)
{
    PhotoSpot sum;
    int n = 0;
    eachTime(period, to, [&](double t) {
        const PhotoSpot s = model.photoSpot(t, noise);
        sum.jitterX += s.jitterX;
        sum.jitterY += s.jitterY;
        // The shift is overwritten on each sample, so the last sample's shift is the one kept.
        sum.shiftX = s.shiftX;
        sum.shiftY = s.shiftY;
        ++n;
    });
    // eachTime calls at least once even when the period is zero or NaN, so n ≥ 1 here.
    sum.jitterX /= n;
    sum.jitterY /= n;
    return sum;
}

} // namespace zemsim
