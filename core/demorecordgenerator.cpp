/*
 * Produces demo real-time records: each fill advances a clock by one step and derives the moving
 * fields from its sine. The coordinates come from a repeatable pseudo-random generator, and the
 * remaining fields get fixed values.
 */
#include "core/demorecordgenerator.h"

#include "zem/ZEMDevice.h"

#include <cmath>

namespace {
// Stored as a float step, as the demo clock has always advanced.
constexpr double kStep = static_cast<double>(0.01f);
// Above this sine the demo pretends the beam is broken.
constexpr double kBeamBreakSine = 0.9;
constexpr double kRandomMid = 16383.0;
constexpr double kCoordinateRange = 100000.0;
} // namespace

int DemoRecordGenerator::nextRandom()
{
    // A 32-bit linear congruential step; the result is bits 16 to 30 of the new state, so it lies
    // in 0..32767.
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7FFF);
}

void DemoRecordGenerator::fill(REALTIME_INFO &rec)
{
    // The clock advances before it is used, so the first record is at one step. The float step is
    // slightly below 0.01, so after 100 steps t * 5 truncates to 4, not 5.
    m_t += kStep;
    const double t = m_t;
    const double s = std::sin(t);
    const int r1 = nextRandom();
    const int r2 = nextRandom();
    const int r3 = nextRandom();
    // Whenever the sine exceeds 0.9, both error flags are set and the mode switches to position.
    const bool broken = s > kBeamBreakSine;
    auto f = [](double v) { return static_cast<float>(v); };
    auto coordinate = [](int r) {
        // An r of 0 gives -100000 and an r of 32767 gives about 100006, since the midpoint is
        // 16383 rather than 16383.5.
        return static_cast<float>((r - kRandomMid) * kCoordinateRange / kRandomMid);
    };

    rec.reserved0 = 0;
    rec.reserved3 = 0;
    rec.reserved4 = 1;
    rec.reserved357 = 1;
    rec.pathError = broken;
    rec.distanceError = broken;
    rec.operationMode = broken ? ModePosition : ModeTrack;
    rec.timeStamp = static_cast<int32_t>(t * 5.0);
    rec.airPressure = 760.0f;
    rec.airTemperature = 20.0f;
    rec.laserIntensity = f(s * 0.5 + 0.5);
    rec.distance = f(s * 1000.0);
    rec.azimuth = f(s * 180.0);
    rec.elevation = f(s * 180.0);
    rec.x = coordinate(r1);
    rec.y = coordinate(r2);
    rec.z = coordinate(r3);
    rec.reserved92[0] = f(std::sin(1.3 * t));
    rec.reserved92[1] = f(s);
    rec.levelX = f(s * 20.0);
    rec.levelY = f(s * 10.0);
    rec.admIntensity = f(std::sin(t + 0.5) * 0.5 + 0.5);
    rec.admTemp1 = 101.0f;
    rec.admTemp2 = 103.0f;
    rec.tubeIntensity = 0.9f;
    rec.tubeTemperature = 110.0f;
    rec.admDistance = f(s * 900.0);
    rec.accAngles = D_VECTOR3(s * 180.0, s * 180.0, s * 180.0);
    for (double &v : rec.reserved240)
        v = s * 32000.0;
    rec.tipPosition = D_VECTOR3(s * 800.0, s * 800.0, s * 800.0);
}
