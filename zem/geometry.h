// Small vector helpers and the tracker's polar convention:
// x = r·cos e·sin a, y = r·cos e·cos a, z = r·sin e (degrees, mm).
#pragma once

#include "zem/ZEMSimControl.h"

#include <cmath>

namespace zemsim {

constexpr double kPi = 3.14159265358979323846;

inline double rad(double deg)
{
    return deg * kPi / 180.0;
}
inline double deg(double rad)
{
    return rad * 180.0 / kPi;
}

inline Vec3 operator+(const Vec3 &a, const Vec3 &b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3 &a, const Vec3 &b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(const Vec3 &a, double k)
{
    return {a.x * k, a.y * k, a.z * k};
}
inline double dot(const Vec3 &a, const Vec3 &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3 &a, const Vec3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(const Vec3 &a)
{
    return std::sqrt(dot(a, a));
}
inline Vec3 unit(const Vec3 &a)
{
    const double n = norm(a);
    return n > 0 ? a * (1.0 / n) : Vec3{0, 1, 0};
}

// Azimuth into (-180, 180].
inline double wrapAz(double az)
{
    az = std::fmod(az, 360.0);
    if (az <= -180.0)
        az += 360.0;
    else if (az > 180.0)
        az -= 360.0;
    return az;
}

// A direction as the tracker reports it: azimuth in (-180, 180], elevation
// in [-90, 90]. An elevation past the zenith or the nadir (a reading through
// the residual errors, or noise, at the top) is the direction over the top.
inline void normalDirection(double &az, double &el)
{
    if (!std::isfinite(az) || !std::isfinite(el))
        return;
    el = wrapAz(el);
    if (el > 90.0) {
        el = 180.0 - el;
        az += 180.0;
    } else if (el < -90.0) {
        el = -180.0 - el;
        az += 180.0;
    }
    az = wrapAz(az);
}

// An azimuth in single precision: a value just above -180 must not round
// to -180, which lies outside the range.
inline float azimuthFloat(double az)
{
    const float f = static_cast<float>(az);
    return f <= -180.0f ? 180.0f : f;
}

struct Polar {
    double az = 0, el = 0, r = 0;
};

inline Vec3 fromPolar(double azDeg, double elDeg, double r)
{
    const double a = rad(azDeg), e = rad(elDeg);
    return {r * std::cos(e) * std::sin(a), r * std::cos(e) * std::cos(a), r * std::sin(e)};
}

inline Polar toPolar(const Vec3 &v)
{
    Polar p;
    p.r = norm(v);
    if (p.r <= 0)
        return p;
    p.az = deg(std::atan2(v.x, v.y));
    p.el = deg(std::asin(std::max(-1.0, std::min(1.0, v.z / p.r))));
    return p;
}

// Angle between two directions, radians.
inline double angleBetween(const Vec3 &a, const Vec3 &b)
{
    return std::atan2(norm(cross(a, b)), dot(a, b));
}

} // namespace zemsim
