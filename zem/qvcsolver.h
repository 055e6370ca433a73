// The full QVC's computation: the six geometric parameters by least squares
// from the two-face differences of the picks. The azimuth differences give
// the beam tilt, the transit tilt and the beam offset along the transit
// axis; the elevation and range differences the index offset, the other
// beam offset and the transit offset.
#pragma once

#include "twoface.h"

#include <vector>

namespace zemsim {

struct QvcObservation {
    FaceDifference difference;
    double range = 0;     // mm, front face
    double elevation = 0; // degrees, front face
};

// False when the observations do not determine all six (too few, or points
// too alike); out is then unchanged.
bool solveQvc(const std::vector<QvcObservation> &observations, GeometricResidual &out);

} // namespace zemsim
