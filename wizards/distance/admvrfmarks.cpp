#include "wizards/distance/admvrfmarks.h"

#include <cmath>

namespace {
constexpr double kNearLimitMm = 10000.0;
constexpr double kNearToleranceMm = 0.01;
constexpr double kFarTolerancePerMm = 1e-5;
// The plot's band widens from 14 m at 0.7 ppm.
constexpr double kPlotFarFromMm = 14000.0;
constexpr double kPlotFarPerMm = 0.7e-5 / 10.0;
} // namespace

bool AdmVrfMarks::outOfTolerance(double admMm, double ifmMinusAdmMm)
{
    // A comparison with a value that is not a number is false: judge it out.
    if (!std::isfinite(admMm) || !std::isfinite(ifmMinusAdmMm))
        return true;
    const double limit = admMm > kNearLimitMm ? admMm * kFarTolerancePerMm : kNearToleranceMm;
    return std::fabs(ifmMinusAdmMm) > limit;
}

bool AdmVrfMarks::measured(double admMm, double ifmMm)
{
    return std::isfinite(admMm) && std::isfinite(ifmMm) && std::isfinite(ifmMm - admMm);
}

AdmVrfMarks::Mark AdmVrfMarks::reportMark(double admMm, double ifmMm, double intensityVolts)
{
    if (!measured(admMm, ifmMm))
        return NotMeasured;
    if (lowIntensity(intensityVolts))
        return Blue;
    return outOfTolerance(admMm, ifmMm - admMm) ? Red : Plain;
}

double AdmVrfMarks::plotLimit(double ifmMm)
{
    return ifmMm < kPlotFarFromMm ? kNearToleranceMm : ifmMm * kPlotFarPerMm;
}
