/*
 * Fits the ADM error (ADM minus IFM) against the ADM distance by least squares, and refuses point
 * sets that cannot fix a slope. The checks run in a fixed order: point count and null arrays,
 * finite readings, span, distinct distances, conditioning, then finite results. The first check
 * that fails sets the status and ends the fit. The status stays TooFewPoints from its default
 * unless a later step sets it, and only a Valid fit carries coefficients.
 */
#include "wizards/distance/alclinearfit.h"

#include <algorithm>
#include <cmath>
#include <vector>

AlcLinearFit AlcLinearFit::compute(const float *admDistances, const float *ifmDistances, int count)
{
    AlcLinearFit fit;
    if (count < kMinimumPoints || !admDistances || !ifmDistances)
        return fit;

    std::vector<double> x(static_cast<size_t>(count)), y(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double adm = admDistances[i];
        const double ifm = ifmDistances[i];
        if (!std::isfinite(adm) || !std::isfinite(ifm)) {
            fit.status = NonFinite;
            return fit;
        }
        x[size_t(i)] = adm;
        y[size_t(i)] = adm - ifm;
    }

    std::vector<double> sorted = x;
    std::sort(sorted.begin(), sorted.end());
    // The span is stored before the ShortSpan check, so a refused fit can still report it.
    fit.spanMm = sorted.back() - sorted.front();
    fit.distinctDistances = 1;
    double last = sorted.front();
    // A distance counts as new only when it lies at least 500 mm past the last counted one, not
    // past its neighbour. For 1000, 1300, 1600 and 3000 that gives 1000, then 1600 (1300 is only
    // 300 past), then 3000: 3 distances. The first element gives 0 and is not counted twice.
    for (double d : sorted) {
        if (d - last >= kDistinctMm) {
            ++fit.distinctDistances;
            last = d;
        }
    }
    if (fit.spanMm < kMinimumSpanMm) {
        fit.status = ShortSpan;
        return fit;
    }
    if (fit.distinctDistances < kMinimumDistances) {
        fit.status = TooFewDistances;
        return fit;
    }

    // Sums about the means, in double: the same line as the plain normal
    // equations without their cancellation.
    const double n = count;
    double sx = 0, sy = 0, sxx = 0;
    for (int i = 0; i < count; ++i) {
        sx += x[size_t(i)];
        sy += y[size_t(i)];
        sxx += x[size_t(i)] * x[size_t(i)];
    }
    const double mx = sx / n, my = sy / n;
    double cxx = 0, cxy = 0;
    for (int i = 0; i < count; ++i) {
        const double dx = x[size_t(i)] - mx;
        cxx += dx * dx;
        cxy += dx * (y[size_t(i)] - my);
    }
    // The negated comparison also refuses a NaN spread.
    if (!(cxx >= kMinimumRelativeSpread * sxx)) {
        fit.status = IllConditioned;
        return fit;
    }
    const double slope = cxy / cxx;
    // Rounding to float before the finite check turns a value beyond float range into infinity,
    // which is reported as NonFinite.
    const float a = float(slope);
    const float b = float(my - slope * mx);
    if (!std::isfinite(a) || !std::isfinite(b)) {
        fit.status = NonFinite;
        return fit;
    }
    fit.status = Valid;
    fit.coefficientA = a;
    fit.coefficientB = b;
    return fit;
}
