// The model's two-face readings of the SMR.
#include "model.h"

namespace zemsim {

GeometricResidual Model::residual() const
{
    const PrmSet &s = m_prm.stored;
    const GeometricErrors &g = m_cfg.errors.geometric;
    GeometricResidual r;
    r.transitTilt = g.transitTilt - s.qvc[0];
    r.beamOffsetT = g.beamOffsetT - s.qvc[1];
    r.beamOffsetZ = g.beamOffsetZ - s.qvc[2];
    r.beamTilt = g.beamTilt - (s.qvc[3] + s.onePoint[0]);
    r.indexOffset = g.indexOffset - (s.qvc[4] + s.onePoint[1]);
    r.transitOffset = g.transitOffset - s.qvc[5];
    return r;
}

FaceReading Model::frontReading(double t) const
{
    // Both faces start from the same measured point at t. Only the face function differs, and the
    // range gets the same weather scale.
    FaceReading face = frontFace(toPolar(measuredPointStation(t)), residual());
    face.r *= weatherScale();
    return face;
}

FaceReading Model::backReading(double t) const
{
    FaceReading face = backFace(toPolar(measuredPointStation(t)), residual());
    face.r *= weatherScale();
    return face;
}

} // namespace zemsim
