#include "wizards/distance/alclinearfit.h"

#include <cmath>

namespace {
constexpr int kMinimumPoints = 3;
}

AlcLinearFit AlcLinearFit::compute(const float *admDistances, const float *ifmDistances, int count)
{
    AlcLinearFit fit;
    if (count < kMinimumPoints || !admDistances || !ifmDistances)
        return fit;

    // The difference and the squares are taken in single precision, as the
    // tracker's own arithmetic does; the sums in double.
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (int i = 0; i < count; ++i) {
        const float x = admDistances[i];
        const float y = admDistances[i] - ifmDistances[i];
        const float xx = x * x;
        sx += x;
        sy += y;
        sxy += double(x) * double(y);
        sxx += xx;
    }
    const double n = count;
    const double d = n * sxx - sx * sx;
    if (!std::isfinite(d)) {
        fit.status = NonFinite;
        return fit;
    }
    if (d == 0) {
        fit.status = ZeroDenominator;
        return fit;
    }
    const float b = float((sxx * sy - sxy * sx) / d);
    const float a = float((n * sxy - sx * sy) / d);
    if (!std::isfinite(a) || !std::isfinite(b)) {
        fit.status = NonFinite;
        return fit;
    }
    fit.status = Valid;
    fit.coefficientA = a;
    fit.coefficientB = b;
    return fit;
}
