// The tracker's first-order angular errors as they show in its two faces:
// the front-sight reading of a point, the back-sight reading after the
// turnover (given in front-equivalent form) and the phases of a two-face
// measurement, which the reported mode and sight flag follow. Shared by the
// QVC picks and the sight check.
#pragma once

#include "geometry.h"

namespace zemsim {

// The six parameters as the tracker sees them: true minus compensated.
// Angles in degrees, offsets in mm.
struct GeometricResidual {
    double transitTilt = 0;   // t: squareness
    double beamOffsetT = 0;   // o_T
    double beamOffsetZ = 0;   // o_Z
    double beamTilt = 0;      // c: T beam deviation
    double indexOffset = 0;   // i: Z beam deviation
    double transitOffset = 0; // o_TV: T-V distance
};

struct FaceReading {
    double az = 0, el = 0; // degrees
    double r = 0;          // mm
};

// The reading of a true station-frame point in the front face; the range is
// the true one (the front face defines the tracker's origin).
FaceReading frontFace(const Polar &truth, const GeometricResidual &g);
// The same point after the turnover: every angular term changes sign and
// the range loses twice the transit offset's share.
FaceReading backFace(const Polar &truth, const GeometricResidual &g);

// Front minus back.
struct FaceDifference {
    double da = 0, de = 0, dr = 0;
};
FaceDifference faceDifference(const FaceReading &front, const FaceReading &back);

// When a two-face measurement runs: front, turnover, back, turnover back, in
// the shares of the sight check (1 : 2 : 1 : 2), ending in front face.
class TwoFaceSchedule {
public:
    enum Phase { Idle, Front, Turning, Back, TurningBack };

    void begin(double start, double duration);
    void end() { m_active = false; }
    bool active() const { return m_active; }
    Phase phase(double now) const;
    // The middle of the back measurement.
    double backTime() const;

private:
    bool m_active = false;
    double m_start = 0, m_duration = 0;
};

} // namespace zemsim
