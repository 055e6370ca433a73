/*
 * Computes how the six geometric residuals shift a point's front- and back-face readings, and
 * times the phases of a two-face measurement. terms gives the angular shifts once; frontFace adds
 * them, backFace subtracts them and shortens the range, so front minus back shows each angular
 * term twice. TwoFaceSchedule splits the span passed to begin into front, turning, back and
 * turning-back shares, and backTime gives the middle of the back share.
 */
#include "twoface.h"

#include <algorithm>
#include <cmath>

namespace zemsim {

namespace {

// The angular terms of one face: azimuth and elevation, degrees.
void terms(const Polar &p, const GeometricResidual &g, double &da, double &de)
{
    double ce = std::cos(rad(p.el));
    // Near ±90° elevation the cosine goes to zero; clamping it at 1e-6 keeps the 1/cos terms
    // finite.
    if (std::fabs(ce) < 1e-6)
        ce = 1e-6;
    const double r = std::max(p.r, 1.0);
    da = g.beamTilt / ce + g.transitTilt * std::tan(rad(p.el)) + deg(g.beamOffsetT / (r * ce));
    de = g.indexOffset + deg((g.beamOffsetZ + g.transitOffset * std::sin(rad(p.el))) / r);
}

// Shares of the phases, in order, adding up to 1.
constexpr double kFront = 1.0 / 6, kTurning = 2.0 / 6, kBack = 1.0 / 6;

} // namespace

FaceReading frontFace(const Polar &truth, const GeometricResidual &g)
{
    double da = 0, de = 0;
    terms(truth, g, da, de);
    FaceReading face{truth.az + da, truth.el + de, truth.r};
    normalDirection(face.az, face.el);
    return face;
}

FaceReading backFace(const Polar &truth, const GeometricResidual &g)
{
    double da = 0, de = 0;
    terms(truth, g, da, de);
    const double r = truth.r - 2 * g.transitOffset * std::cos(rad(truth.el));
    FaceReading face{truth.az - da, truth.el - de, r};
    normalDirection(face.az, face.el);
    return face;
}

FaceDifference faceDifference(const FaceReading &front, const FaceReading &back)
{
    return {wrapAz(front.az - back.az), front.el - back.el, front.r - back.r};
}

void TwoFaceSchedule::begin(double start, double duration)
{
    m_active = true;
    m_start = start;
    m_duration = std::max(0.0, duration);
}

TwoFaceSchedule::Phase TwoFaceSchedule::phase(double now) const
{
    if (!m_active || now < m_start || now >= m_start + m_duration)
        return Idle;
    // Duration 6 s and now at start + 3.5 s give f ≈ 0.58, past 1/6 + 2/6, so Back; backTime is
    // start + 6·(0.5 + 1/12) = start + 3.5 s. A zero duration never gets here, since every now at
    // or past start is Idle.
    const double f = (now - m_start) / m_duration;
    if (f < kFront)
        return Front;
    if (f < kFront + kTurning)
        return Turning;
    if (f < kFront + kTurning + kBack)
        return Back;
    return TurningBack;
}

double TwoFaceSchedule::backTime() const
{
    return m_start + m_duration * (kFront + kTurning + kBack / 2);
}

} // namespace zemsim
