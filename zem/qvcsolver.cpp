#include "qvcsolver.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zemsim {

namespace {

// Row weights: one over the spread of an angle and of a range difference.
constexpr double kAngleWeight = 1.0 / 1e-5; // per degree
constexpr double kRangeWeight = 1.0 / 3e-4; // per mm
// A pivot this small against its column's scale: the points do not separate
// the unknowns.
constexpr double kPivotFloor = 1e-9;

using Row = std::array<double, 3>;

// Least squares of three unknowns by the normal equations, each column
// scaled to unit length first so the pivot test does not depend on units.
bool solve3(const std::vector<Row> &a, const std::vector<double> &b, std::array<double, 3> &x)
{
    std::array<double, 3> scale{{0, 0, 0}};
    for (const Row &row : a)
        for (int j = 0; j < 3; ++j)
            scale[j] += row[j] * row[j];
    for (double &s : scale) {
        if (!(s > 0) || !std::isfinite(s))
            return false;
        s = 1.0 / std::sqrt(s);
    }
    double n[3][4] = {};
    for (std::size_t k = 0; k < a.size(); ++k) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                n[i][j] += a[k][i] * scale[i] * a[k][j] * scale[j];
            n[i][3] += a[k][i] * scale[i] * b[k];
        }
    }
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::fabs(n[r][c]) > std::fabs(n[pivot][c]))
                pivot = r;
        if (!(std::fabs(n[pivot][c]) > kPivotFloor))
            return false;
        std::swap(n[c], n[pivot]);
        for (int r = 0; r < 3; ++r) {
            if (r == c)
                continue;
            const double f = n[r][c] / n[c][c];
            for (int j = c; j < 4; ++j)
                n[r][j] -= f * n[c][j];
        }
    }
    for (int i = 0; i < 3; ++i)
        x[i] = n[i][3] / n[i][i] * scale[i];
    return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
}

} // namespace

// Half the differences of one point (degrees and mm):
//   da/2 = c / cos e + t tan e + o_T / (r cos e)
//   de/2 = i + (o_Z + o_TV sin e) / r
//   dr/2 = o_TV cos e
bool solveQvc(const std::vector<QvcObservation> &observations, GeometricResidual &out)
{
    if (observations.size() < 3)
        return false;
    std::vector<Row> az, el;
    std::vector<double> azRhs, elRhs;
    for (const QvcObservation &o : observations) {
        // The two faces err to either side: the true elevation lies midway.
        const double e = rad(o.elevation - o.difference.de / 2);
        const double r = std::max(o.range, 1.0);
        const double ce = std::cos(e);
        if (std::fabs(ce) < 1e-6)
            return false;
        az.push_back({kAngleWeight / ce, kAngleWeight * std::tan(e), kAngleWeight * deg(1.0 / (r * ce))});
        azRhs.push_back(kAngleWeight * o.difference.da / 2);
        el.push_back({kAngleWeight, kAngleWeight * deg(1.0 / r), kAngleWeight * deg(std::sin(e) / r)});
        elRhs.push_back(kAngleWeight * o.difference.de / 2);
        el.push_back({0.0, 0.0, kRangeWeight * ce});
        elRhs.push_back(kRangeWeight * o.difference.dr / 2);
    }
    std::array<double, 3> a{}, b{};
    if (!solve3(az, azRhs, a) || !solve3(el, elRhs, b))
        return false;
    out.beamTilt = a[0];
    out.transitTilt = a[1];
    out.beamOffsetT = a[2];
    out.indexOffset = b[0];
    out.beamOffsetZ = b[1];
    out.transitOffset = b[2];
    return true;
}

} // namespace zemsim
