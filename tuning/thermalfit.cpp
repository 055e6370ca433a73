/*
 * Fits the drift of the ADM-minus-laser distance against ADM temperature by least squares.
 * fitPolynomial builds one row of powers of x per point, forms the normal equations AᵀA·c = Aᵀy,
 * and solves them with a pivot tolerance scaled to their largest entry. fit checks the air
 * readings and the split, and divides the samples at split into two segments. It checks that each
 * segment's temperature changes, fits a straight line to each through fitPolynomial, and derives
 * T0 from the first segment's last sample and the mean air temperature.
 */
#include "tuning/thermalfit.h"

#include "core/matrix.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
// Pivots smaller than this share of the normal equations' largest value
// count as zero: the elimination would only amplify rounding.
constexpr double kRelativePivot = 1e-12;
} // namespace

bool ThermalFit::fitPolynomial(const std::vector<double> &x, const std::vector<double> &y, int degree,
                               double *out)
{
    // Only the shorter of x and y counts; values past it are ignored.
    const int n = int(std::min(x.size(), y.size()));
    if (n <= 1 || degree < 0)
        return false;
    const int terms = degree + 1;
    Matrix a(n, terms);
    Matrix values(n, 1);
    for (int i = 0; i < n; ++i) {
        // Row i holds 1, x, x², … built by repeated multiplication; for example x = 2 with degree
        // 2 gives 1, 2, 4.
        double *row = a.row(i);
        row[0] = 1.0;
        for (int j = 1; j < terms; ++j)
            row[j] = row[j - 1] * x[size_t(i)];
        values.row(i)[0] = y[size_t(i)];
    }
    Matrix at(a);
    at.transpose();
    Matrix normal(terms, terms);
    // normal is terms × terms, so its size depends only on the degree, not on the number of
    // points.
    normal.multiply(at, a);
    Matrix b(terms, 1);
    b.multiply(at, values);
    // The largest absolute entry scales the pivot tolerance; for example a largest entry of 1e6
    // gives pivots below 1e-6 as zero.
    double largest = 0.0;
    for (int k = 0; k < terms * terms; ++k)
        largest = std::max(largest, std::fabs(normal.data[k]));
    // NaN or infinite input makes largest non-finite, and an all-zero matrix is refused before
    // solve; solve leaves the coefficients in b.
    if (!std::isfinite(largest) || largest == 0.0 || !normal.solve(b, largest * kRelativePivot))
        return false;
    for (int j = 0; j < terms; ++j)
        out[j] = b.row(j)[0];
    return true;
}

namespace {

// Whether x changes by more than the rounding of the float words it came from.
bool varies(const std::vector<double> &x)
{
    // fit only calls this with at least two values, so the iterators are never end.
    const auto range = std::minmax_element(x.begin(), x.end());
    const double magnitude = std::max(std::fabs(*range.first), std::fabs(*range.second));
    // The spread must exceed 16 float epsilons of the larger magnitude, floored at 1e-3; for
    // example values near 2.0 need a spread above about 3.8e-6.
    return *range.second - *range.first > 16.0 * FLT_EPSILON * std::max(magnitude, 1e-3);
}

} // namespace

ThermalFit::Result ThermalFit::fit(const std::vector<Sample> &samples, unsigned split, float scale)
{
    Result result;
    double airSum = 0.0;
    for (const Sample &s : samples)
        airSum += s.airTemperature;
    // A tracker without air readings reports none above zero.
    if (samples.empty() || !std::isfinite(airSum) || airSum <= 0.0) {
        result.outcome = Outcome::InvalidAir;
        return result;
    }
    // split ≥ 2 gives the first segment two samples, and size ≥ split + 2 gives the second two;
    // for example split 3 needs five samples.
    if (split < 2 || samples.size() < size_t(split) + 2) {
        result.outcome = Outcome::ShortSegment;
        return result;
    }
    const double meanAir = airSum / double(samples.size());
    std::vector<double> x[2], y[2];
    for (size_t i = 0; i < samples.size(); ++i) {
        const int segment = i < split ? 0 : 1;
        x[segment].push_back(samples[i].admTemperature);
        y[segment].push_back(samples[i].admMinusLaser);
    }
    for (int s = 0; s < 2; ++s) {
        if (!varies(x[s])) {
            result.outcome = Outcome::NoTemperatureRise;
            return result;
        }
        // Degree 1 writes the intercept into lines[s][0] and the slope into lines[s][1]; a failure
        // in segment 2 leaves segment 1's line filled.
        if (!fitPolynomial(x[s], y[s], 1, result.lines[s])) {
            result.outcome = Outcome::Singular;
            return result;
        }
        result.slopes[s] = float(result.lines[s][1]);
    }
    // Example: scale 10, ADM temperature 2.5 V at the knee and mean air 20 give T0 = 5.
    result.t0 = float(scale * float(samples[split - 1].admTemperature) - meanAir);
    result.outcome = Outcome::Fitted;
    return result;
}
