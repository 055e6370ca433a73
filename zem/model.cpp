/*
 * Simulates the tracker head and the SMR it follows. It covers where the SMR is (in a nest, fixed,
 * or moving along a path), how the station sees it through residual geometric, weather and ADM
 * errors, whether the beam keeps its lock, and what each real-time record holds. Callers advance
 * time with update, move the SMR or station with the placement methods, and drive motions through
 * beginTask, endTask and abortTask. beginTask may park a motion in m_waiting until the motion
 * latency passes, and update or endTask then start it. m_locked changes only in lockOn and
 * dropLock, and the frozen angles and distances keep the last locked values for fill to report
 * while unlocked.
 */
#include "model.h"

#include "thermal.h"

#include <algorithm>
#include <cmath>

namespace zemsim {

namespace {

constexpr double kMaxAngularSpeed = 180.0; // deg/s the tracker can follow
constexpr double kMaxRadialSpeed = 4000.0; // mm/s
constexpr double kAcceptance = 30.0;       // SMR acceptance half-angle, deg
// A moving SMR raises the path-error flag once either speed passes 80% of its lock-breaking limit,
// that is above 144 deg/s or 3200 mm/s.
constexpr double kPathErrorShare = 0.8;    // path error above this share of the limits
// Closer than this to the tracker's axes the SMR would be inside its head:
// the beam finds nothing there.
constexpr double kMinRange = 100.0;           // mm
// Reported in admTemp2 while the loop-back switch is on, in place of 1.03.
constexpr float kLoopBackMarker = 0.1953125f; // bits 31..16 = 0x3E48

// Relative signal strength of the SMR size in both intensity fields; any size not listed counts as
// 1.0.
double smrGain(int size)
{
    switch (size) {
    case Smr05:
        return 0.45;
    case Smr78:
        return 0.7;
    default:
        return 1.0;
    }
}

// Signal falls with the square of incidence over the acceptance half-angle and is zero at or
// beyond it; for example, 15 deg gives 1 - 0.25 = 0.75.
double incidenceGain(double thetaDeg)
{
    const double q = thetaDeg / kAcceptance;
    return std::max(0.0, 1.0 - q * q);
}

bool isOrq(int model)
{
    return model == ZEM_MODEL_ORQ || model == ZEM_MODEL_ORQ2;
}

} // namespace

Model::Model(const SimConfig &cfg, const PrmStore &prm, Switches &switches)
    : m_cfg(cfg), m_prm(prm), m_sw(switches)
{
}

// Restores the scenario's station and SMR from the configuration, and an unknown setup name gives
// a default-constructed station. The SMR goes to the named nest if it is 0..2, else to a named
// target that exists, else to the configured position. m_lastUpdate never moves back, so update
// does not re-run time it has already covered.
void Model::resetWorld(double now)
{
    const WorldConfig &w = m_cfg.world;
    auto it = w.setups.find(w.setup);
    m_station = it != w.setups.end() ? it->second : StationSetup{};
    m_setupName = w.setup;
    m_smrType = w.smrType;
    m_roll = w.smrRoll;
    m_tilt = w.smrTilt;
    m_blocked = false;
    m_pathErrorScripted = false;
    m_lastUpdate = std::max(m_lastUpdate, now);
    m_nestSeat = Vec3{};
    if (w.smrNest >= 0 && w.smrNest < 3) {
        m_smrLoc = InNest;
        m_smrNest = w.smrNest;
    } else if (!w.smrTarget.empty() && w.targets.count(w.smrTarget)) {
        m_smrLoc = Fixed;
        m_smrFixed = w.targets.at(w.smrTarget);
    } else {
        m_smrLoc = Fixed;
        m_smrFixed = w.smrPosition;
    }
}

// Idle, unlocked, with no pending motion, aimed at nest 0's front-face reading. The stored ADM
// parameters become the active ones. m_powerOnTime is the origin for sampleIndex and admVolts.
void Model::powerOn(double now)
{
    m_powerOnTime = now;
    m_lastUpdate = std::max(m_lastUpdate, now);
    m_mode = ModeIdle;
    m_indexUntil = -1;
    m_moving = false;
    m_waiting.reset();
    dropLock();
    m_pathErrorLatched = false;
    const Reading nest = front(nestCentreStation(0));
    m_aimAz = nest.az;
    m_aimEl = nest.el;
    m_frozenIfm = 0;
    m_frozenAdm = 0;
    m_sw.admActive = m_prm.stored.adm;
}

// ---- geometry --------------------------------------------------------------

Vec3 Model::toStation(const Vec3 &world) const
{
    // Translate to the station origin, then rotate by the heading; the InNest case of
    // smrCentreWorld applies the inverse rotation.
    const Vec3 d = world - m_station.position;
    const double h = rad(m_station.heading);
    return {d.x * std::cos(h) - d.y * std::sin(h), d.y * std::cos(h) + d.x * std::sin(h), d.z};
}

Vec3 Model::nestCentreStation(int nest) const
{
    const NestPose &pose = m_cfg.world.nests[nest];
    // Direction comes from the nest's configured pose, distance from the true birdbath distance in
    // the hidden errors.
    return fromPolar(pose.az, pose.el, m_cfg.errors.birdbath[nest]);
}

double Model::pathEnd() const
{
    // Path end is start time plus total polyline length over speed; for example, two 500 mm legs
    // at 100 mm/s end 10 s after m_pathStart. A zero speed ends at the start.
    double length = 0;
    for (size_t i = 1; i < m_path.size(); ++i)
        length += norm(m_path[i] - m_path[i - 1]);
    return m_pathStart + (m_pathSpeed > 0 ? length / m_pathSpeed : 0.0);
}

// Ball centre in world coordinates at time t, and its velocity if asked; the velocity is nonzero
// only inside a path segment.
Vec3 Model::smrCentreWorld(double t, Vec3 *velocity) const
{
    if (velocity)
        *velocity = Vec3{};
    switch (m_smrLoc) {
    case InNest: {
        const Vec3 s = nestCentreStation(m_smrNest) + m_nestSeat;
        const double h = rad(m_station.heading);
        return m_station.position +
               Vec3{s.x * std::cos(h) + s.y * std::sin(h), s.y * std::cos(h) - s.x * std::sin(h), s.z};
    }
    case Fixed: {
        // Come to rest at the end of a path: before then it was on the path.
        const Vec3 &end = m_path.empty() ? m_smrFixed : m_path.back();
        // Exact comparison: a Fixed SMR is still on its path only if m_smrFixed is the point where
        // update left it at the path's end. placedFixed clears the path, so a hand placement never
        // matches.
        const bool cameAlong = end.x == m_smrFixed.x && end.y == m_smrFixed.y && end.z == m_smrFixed.z;
        if (!cameAlong || m_path.size() < 2 || t >= pathEnd())
            return m_smrFixed;
        break;
    }
    case OnPath:
        break;
    }
    if (m_path.empty())
        return m_smrFixed;
    // Times before the path start count as no travel, so the SMR sits at the first point.
    double travel = std::max(0.0, t - m_pathStart) * m_pathSpeed;
    for (size_t i = 1; i < m_path.size(); ++i) {
        const Vec3 seg = m_path[i] - m_path[i - 1];
        const double len = norm(seg);
        // The remaining travel is reduced leg by leg until it falls inside one, and zero-length
        // legs are passed over. Beyond the last leg the SMR rests at the final point.
        if (travel <= len && len > 0) {
            if (velocity)
                *velocity = seg * (m_pathSpeed / len);
            return m_path[i - 1] + seg * (travel / len);
        }
        travel -= len;
    }
    return m_path.back();
}

Vec3 Model::smrWorld(double now) const
{
    return smrCentreWorld(now, nullptr);
}

// The optical centre is off the ball centre by the SMR's centring error, turned
// with the SMR: roll about the axis facing the tracker, then tilt about the vertical.
Vec3 Model::measuredPointStation(double t) const
{
    const Vec3 centre = toStation(smrCentreWorld(t, nullptr));
    const Vec3 c = m_cfg.errors.centring[m_smrType];
    // SMR frame: z points back to the tracker, x is horizontal and y completes the frame. Straight
    // up or down, the horizontal cross product vanishes, so world x is used instead.
    const Vec3 zAxis = unit(centre) * -1.0;
    Vec3 xAxis = cross(Vec3{0, 0, 1}, zAxis);
    xAxis = norm(xAxis) > 1e-9 ? unit(xAxis) : Vec3{1, 0, 0};
    const Vec3 yAxis = cross(zAxis, xAxis);
    // Roll turns the centring offset within x–y, then tilt mixes the rolled x with the offset's z,
    // leaving y1 as it is.
    const double r = rad(m_roll), k = rad(m_tilt);
    const double x1 = c.x * std::cos(r) - c.y * std::sin(r);
    const double y1 = c.x * std::sin(r) + c.y * std::cos(r);
    const double x2 = x1 * std::cos(k) + c.z * std::sin(k);
    const double z2 = -x1 * std::sin(k) + c.z * std::cos(k);
    return centre + xAxis * x2 + yAxis * y1 + zAxis * z2;
}

double Model::weatherScale() const
{
    const WeatherErrors &e = m_cfg.errors.weather;
    // Parts per million from the weather errors; for example, a temperature error of +1 alone
    // gives -0.93 ppm, a scale of 0.99999907.
    const double ppm = -0.93 * e.temperature + 0.36 * e.pressure - 0.0085 * e.humidity;
    return 1.0 + ppm * 1e-6;
}

// Front-face reading of a station-frame point through the residual geometric
// errors (truth minus the stored compensation).
Model::Reading Model::front(const Vec3 &p) const
{
    return reading(frontFace(toPolar(p), residual()));
}

Model::Reading Model::reading(const FaceReading &face) const
{
    Reading out;
    out.az = face.az;
    out.el = face.el;
    // Only the range takes the weather scale. Incidence is the SMR's absolute tilt, which fill
    // uses for signal strength.
    out.r = face.r * weatherScale();
    out.incidence = std::fabs(m_tilt);
    return out;
}

// In back sight, during a two-face measurement, the tracker reads the SMR
// through its back face: the record then carries that face's angles and
// range, the range short by twice the transit offset's share.
Model::Reading Model::readSmr(double t) const
{
    const Vec3 p = measuredPointStation(t);
    if (m_twoFace.phase(t) == TwoFaceSchedule::Back)
        return reading(backFace(toPolar(p), residual()));
    return front(p);
}

// raw − range = B + A·raw, plus the cyclic error.
double Model::rawAdm(double range) const
{
    const HiddenErrors &e = m_cfg.errors;
    const double cyclic =
        e.admCyclic == 0.0 ? 0.0
                           : e.admCyclic * std::sin(2 * M_PI * (range - e.birdbath[0]) / e.admCyclicPeriod);
    // For example, range 1000 with offset 0.5 and slope 0.001 gives 1000.5 / 0.999 ≈ 1001.50. A
    // zero admCyclic skips the sine and so never divides by the period. The sine is zero at nest
    // 0's birdbath distance.
    return (range + e.admOffset) / (1.0 - e.admSlope) + cyclic;
}

// During the linear calibration the tracker leaves out its own linear
// correction, so the wizard sees the ADM's error.
double Model::admReading(double range) const
{
    const double raw = rawAdm(range);
    const std::array<float, 4> &p = m_sw.admActive;
    // Outside the calibration, the active linear correction p[0] + p[1]·raw is subtracted, along
    // with the constant p[3] and the SMR's own offset.
    const double linear = m_sw.admCalibrationSwitch ? 0.0 : p[0] + p[1] * raw;
    return admShown(raw - linear - p[3] - m_sw.smrAdmOffset);
}

// An absolute distance meter shows neither less than nothing nor more than
// it reaches, whatever offsets are subtracted.
double Model::admShown(double mm) const
{
    return std::max(0.0, std::min(mm, m_cfg.tracker.reach));
}

double Model::admVolts(double now) const
{
    const ThermalTruth &truth = m_cfg.errors.thermal;
    return admTemperatureVolts(truth, now - m_powerOnTime + truth.warmUp);
}

double Model::thermalOffset(double now) const
{
    const double air = m_cfg.world.airTemperature + m_cfg.errors.weather.temperature;
    // The air temperature the tracker senses includes the weather error. Both the true thermal
    // model and the working parameters feed the offset.
    return admThermalOffset(m_cfg.errors.thermal, m_prm.working.thermal, air, admVolts(now));
}

double Model::rawAdmAtNest(int nest) const
{
    return rawAdm(front(nestCentreStation(nest)).r);
}

bool Model::inReach(double range) const
{
    // Inclusive on both ends: 50 mm, or anything beyond reach, is never on the beam.
    return range >= kMinRange && range <= m_cfg.tracker.reach;
}

bool Model::onBeam(const Reading &smr, double az, double el) const
{
    if (m_blocked || !inReach(smr.r))
        return false;
    // The angle between the SMR direction and the aim is turned into a sideways distance at the
    // SMR's range, then compared with the capture radius.
    const double lateral = angleBetween(fromPolar(smr.az, smr.el, 1.0), fromPolar(az, el, 1.0)) * smr.r;
    return lateral <= m_cfg.world.captureRadius;
}

void Model::currentAim(double now, double &az, double &el) const
{
    if (!m_moving) {
        az = m_aimAz;
        el = m_aimEl;
        return;
    }
    // Linear in time from start to goal, with f clamped to 0..1. A zero-length or past move is at
    // the goal. The azimuth step is passed through wrapAz before interpolating.
    const double span = m_moveEnd - m_moveStart;
    const double f = span > 0 ? std::max(0.0, std::min(1.0, (now - m_moveStart) / span)) : 1.0;
    az = wrapAz(m_fromAz + f * wrapAz(m_toAz - m_fromAz));
    el = m_fromEl + f * (m_toEl - m_fromEl);
}

// ---- beam state ------------------------------------------------------------

void Model::dropLock()
{
    // Marks the distance invalid and the IFM count lost; mode and frozen values are left as they
    // were.
    m_locked = false;
    m_distanceError = true;
    m_ifmValid = false;
}

// The angles and distance freeze at the last locked point.
void Model::breakLock()
{
    // A second break does nothing, so the mode set by the first one stays. Only track mode drops
    // to track-idle.
    if (!m_locked)
        return;
    dropLock();
    if (m_mode == ModeTrack)
        m_mode = ModeTrackIdle;
}

void Model::lockOn(const Reading &smr, bool ifmValid, double ifmDistance)
{
    m_locked = true;
    m_mode = ModeTrack;
    m_distanceError = false;
    m_pathErrorLatched = false;
    m_ifmValid = ifmValid;
    // Later IFM readings are the modelled range plus this difference, so the IFM keeps the
    // distance it was handed, while the ADM freeze uses the true range.
    m_ifmOffset = ifmDistance - smr.r;
    m_aimAz = smr.az;
    m_aimEl = smr.el;
    m_frozenIfm = ifmDistance;
    m_frozenAdm = admReading(smr.r);
}

bool Model::violatesTracking(double t, double *angularSpeed, double *radialSpeed) const
{
    Vec3 v;
    const Vec3 centre = smrCentreWorld(t, &v);
    const Vec3 p = toStation(centre);
    const double h = rad(m_station.heading);
    // The velocity is rotated into the station frame exactly as toStation rotates positions, then
    // split into a line-of-sight part and the rest.
    const Vec3 vs{v.x * std::cos(h) - v.y * std::sin(h), v.y * std::cos(h) + v.x * std::sin(h), v.z};
    const Vec3 u = unit(p);
    const double radial = dot(vs, u);
    const double perp = norm(vs - u * radial);
    // Sideways speed becomes deg/s at the SMR's range, with the range taken as at least 1 mm; for
    // example, 1000 mm/s sideways at 5000 mm is 0.2 rad/s, about 11.5 deg/s.
    const double w = deg(perp / std::max(norm(p), 1.0));
    if (angularSpeed)
        *angularSpeed = w;
    if (radialSpeed)
        *radialSpeed = radial;
    return m_blocked || !inReach(norm(p)) || std::fabs(m_tilt) > kAcceptance || w > kMaxAngularSpeed ||
           std::fabs(radial) > kMaxRadialSpeed;
}

void Model::update(double now)
{
    // A call for an earlier or equal time changes nothing.
    if (now <= m_lastUpdate)
        return;
    // A motion waiting out its latency starts at its scheduled time rather than at now, so its
    // interpolation is not delayed; the 1e-9 absorbs rounding.
    if (m_waiting && now + 1e-9 >= m_motionStart)
        startMotion(*m_waiting, std::min(now, m_motionStart));
    const double from = m_lastUpdate;
    m_lastUpdate = now;
    if (m_blocked && m_blockUntil > 0 && now >= m_blockUntil)
        m_blocked = false;

    if (m_locked) {
        double good = from;
        if (m_smrLoc == OnPath) {
            // Check the motion in small steps so a fast passage is not missed.
            const double span = std::min(now, pathEnd()) - from;
            // Steps of 5 ms, clamped to 1..2000; for example, 0.1 s of path gives 20 checks. If
            // the path already ended before from, the span is not positive and no steps run.
            const int steps = span > 0 ? std::min(2000, std::max(1, int(std::ceil(span / 0.005)))) : 0;
            // good is the last checked time with no violation, and the loop stops at the first
            // break.
            for (int k = 1; k <= steps && m_locked; ++k) {
                const double t = from + span * k / steps;
                if (violatesTracking(t, nullptr, nullptr))
                    breakLock();
                else
                    good = t;
            }
        }
        if (m_locked && violatesTracking(now, nullptr, nullptr))
            breakLock();
        // After a break, the frozen values come from the last good time, not from now.
        const Reading r = readSmr(m_locked ? now : good);
        // A break at the very first step keeps the earlier frozen values.
        if (m_locked || good > from) {
            m_aimAz = r.az;
            m_aimEl = r.el;
            m_frozenIfm = r.r + m_ifmOffset;
            m_frozenAdm = admReading(r.r);
        }
    }

    // Recomputed on every update, whereas m_pathErrorLatched stays set until the next lock or
    // power-on.
    m_pathErrorDynamic = false;
    if (m_smrLoc == OnPath) {
        if (now < pathEnd()) {
            double w = 0, v = 0;
            violatesTracking(now, &w, &v);
            m_pathErrorDynamic =
                w > kPathErrorShare * kMaxAngularSpeed || std::fabs(v) > kPathErrorShare * kMaxRadialSpeed;
        } else {
            // The SMR becomes Fixed at the last point but the path is kept, so smrCentreWorld can
            // still give earlier positions along it.
            m_smrFixed = m_path.back();
            m_smrLoc = Fixed;
        }
    }
}

// A jump of the SMR breaks the lock unless it stays within the capture radius.
void Model::checkRelocation(double now)
{
    if (m_locked && !onBeam(readSmr(now), m_aimAz, m_aimEl))
        breakLock();
}

// Carried by hand: the beam follows and the IFM keeps counting.
void Model::followSmr(double now)
{
    // Unlike checkRelocation, any jump that stays in reach and unblocked keeps the lock, and the
    // IFM offset is carried along.
    if (!m_locked)
        return;
    if (m_blocked) {
        breakLock();
        return;
    }
    const Reading r = readSmr(now);
    if (!inReach(r.r)) {
        breakLock();
        return;
    }
    m_aimAz = r.az;
    m_aimEl = r.el;
    m_frozenIfm = r.r + m_ifmOffset;
    m_frozenAdm = admReading(r.r);
}

// ---- world scripting -------------------------------------------------------

void Model::apply(const Placement &p, double now)
{
    // Stay, an unknown target, Station and the two beam switches return early. The other kinds end
    // by letting a locked beam follow the SMR and calling moved.
    switch (p.kind) {
    case Placement::Stay:
        return;
    case Placement::Nest:
        m_smrLoc = InNest;
        // The clamped nest index also becomes the SMR type.
        m_smrNest = std::max(0, std::min(2, p.nest));
        m_smrType = m_smrNest;
        m_nestSeat = p.point;
        break;
    case Placement::Target: {
        auto it = m_cfg.world.targets.find(p.name);
        if (it == m_cfg.world.targets.end())
            return;
        placedFixed(it->second);
        break;
    }
    case Placement::Point:
        placedFixed(p.point);
        break;
    case Placement::Station:
        moveStation(p.name, now);
        return;
    case Placement::Pose:
        m_roll = p.roll;
        m_tilt = p.tilt;
        // A tilt past the acceptance half-angle breaks the lock before the follow.
        if (m_locked && std::fabs(m_tilt) > kAcceptance)
            breakLock();
        break;
    case Placement::BreakBeam:
        blockBeam(true, 0, now);
        return;
    case Placement::RestoreBeam:
        blockBeam(false, 0, now);
        return;
    }
    followSmr(now);
    moved(now);
}

void Model::placeInNest(int nest, double now)
{
    m_nestSeat = Vec3{};
    m_smrLoc = InNest;
    m_smrNest = std::max(0, std::min(2, nest));
    m_smrType = m_smrNest;
    // Here the lock survives only if the nest lies within the capture radius of the current aim.
    checkRelocation(now);
    moved(now);
}

bool Model::placeAtTarget(const std::string &name, double now)
{
    auto it = m_cfg.world.targets.find(name);
    if (it == m_cfg.world.targets.end())
        return false;
    placeAt(it->second, now);
    return true;
}

// Set there by hand: no path it was on leads there, even one that ends
// on the very spot.
void Model::placedFixed(const Vec3 &world)
{
    m_smrLoc = Fixed;
    m_smrFixed = world;
    m_path.clear();
}

void Model::placeAt(const Vec3 &world, double now)
{
    placedFixed(world);
    checkRelocation(now);
    moved(now);
}

void Model::moveSmr(const std::vector<Vec3> &path, double speed, double now)
{
    // An empty path, or a speed that is zero, negative or NaN, is ignored.
    if (path.empty() || !(speed > 0))
        return;
    // From where the SMR is now, read off the path it may still be on before
    // that path is replaced.
    const Vec3 from = smrCentreWorld(now, nullptr);
    // The current position becomes the first point, so the motion starts without a jump.
    m_path.clear();
    m_path.push_back(from);
    m_path.insert(m_path.end(), path.begin(), path.end());
    m_pathSpeed = speed;
    m_pathStart = now;
    m_smrLoc = OnPath;
    moved(now);
}

void Model::setSmrOrientation(double roll, double tilt, double now)
{
    m_roll = roll;
    m_tilt = tilt;
    checkRelocation(now);
    // Checked after the relocation, so a tilt past the acceptance breaks even a lock the
    // relocation kept.
    if (m_locked && std::fabs(m_tilt) > kAcceptance)
        breakLock();
    moved(now);
}

bool Model::moveStation(const std::string &setup, double now)
{
    auto it = m_cfg.world.setups.find(setup);
    if (it == m_cfg.world.setups.end())
        return false;
    // Always breaks the lock, even when the new setup is the current one.
    breakLock();
    m_station = it->second;
    m_setupName = setup;
    moved(now);
    return true;
}

bool Model::stationAt(const std::string &setup) const
{
    auto it = m_cfg.world.setups.find(setup);
    if (it == m_cfg.world.setups.end())
        return false;
    const StationSetup &s = it->second;
    // Exact field comparison with the named setup; an unknown name gives false.
    return s.position.x == m_station.position.x && s.position.y == m_station.position.y &&
           s.position.z == m_station.position.z && s.heading == m_station.heading &&
           s.tiltX == m_station.tiltX && s.tiltY == m_station.tiltY;
}

void Model::blockBeam(bool on, double duration, double now)
{
    m_blocked = on;
    // A duration of zero or less blocks until unblocked by hand. A positive one is lifted by
    // update once now reaches the end.
    m_blockUntil = on && duration > 0 ? now + duration : 0;
    if (on)
        breakLock();
}

// ---- tasks -----------------------------------------------------------------

bool Model::moves(RunningTask::Kind kind)
{
    // Only these kinds go through the motion latency and startMotion.
    return kind == RunningTask::Home || kind == RunningTask::RemoteHome || kind == RunningTask::JogBy ||
           kind == RunningTask::JogTo || kind == RunningTask::TargetSearch;
}

void Model::beginTask(RunningTask &task, double now)
{
    double az = 0, el = 0;
    currentAim(now, az, el);
    // Each goal is resolved into absolute toAz and toEl first. Home aims at the nest's front-face
    // reading, and JogBy adds its offsets to the current aim with elevation clamped to ±90 (for
    // example, 80 plus 20 gives 90). JogTo's elevation is taken as given.
    switch (task.kind) {
    case RunningTask::Home: {
        const Reading nest = front(nestCentreStation(task.nest));
        task.toAz = nest.az;
        task.toEl = nest.el;
        break;
    }
    case RunningTask::RemoteHome:
        task.toAz = wrapAz(task.remote.az);
        task.toEl = task.remote.el;
        break;
    case RunningTask::JogBy:
        task.toAz = wrapAz(az + task.toAz);
        task.toEl = std::max(-90.0, std::min(90.0, el + task.toEl));
        break;
    case RunningTask::JogTo:
        task.toAz = wrapAz(task.toAz);
        break;
    default:
        break;
    }
    if (!moves(task.kind))
        return;
    const double latency = m_cfg.time.motionLatency;
    // With a latency, a copy of the task waits in m_waiting and starts at now + latency.
    if (latency > 0) {
        m_waiting = task;
        m_motionStart = now + latency;
        return;
    }
    startMotion(task, now);
}

// The task is taken by value because the argument can be *m_waiting, which reset destroys on the
// next line.
void Model::startMotion(RunningTask task, double now)
{
    m_waiting.reset();
    double az = 0, el = 0;
    currentAim(now, az, el);
    switch (task.kind) {
    case RunningTask::Home:
    case RunningTask::RemoteHome: {
        // The beam already on the SMR at the goal stays on it during the move.
        const bool stays = m_locked && onBeam(readSmr(now), task.toAz, task.toEl) &&
                           (task.kind == RunningTask::RemoteHome || smrNest() == task.nest);
        if (!stays)
            dropLock();
        m_mode = ModeInitPosition;
        break;
    }
    case RunningTask::JogBy:
    case RunningTask::JogTo:
        dropLock();
        m_mode = ModePosition;
        break;
    case RunningTask::TargetSearch:
        dropLock();
        m_mode = ModeTargetSearch;
        // A target search sets its mode but never marks the head as moving, so currentAim stays at
        // the last aim.
        return;
    default:
        return;
    }
    m_moving = true;
    m_fromAz = az;
    m_fromEl = el;
    m_toAz = task.toAz;
    m_toEl = task.toEl;
    m_moveStart = now;
    // Never before now; an end time in the past makes currentAim go straight to the goal.
    m_moveEnd = std::max(now, task.end);
}

int Model::endTask(const RunningTask &task, double now)
{
    // A motion still waiting for its latency is started first, so aim and mode are as if it had
    // run.
    if (m_waiting)
        startMotion(*m_waiting, std::min(now, m_motionStart));
    // Unlike moves(), target search is not listed, so its aim stays where it was.
    const bool motion = task.kind == RunningTask::Home || task.kind == RunningTask::RemoteHome ||
                        task.kind == RunningTask::JogBy || task.kind == RunningTask::JogTo;
    if (motion) {
        m_moving = false;
        m_aimAz = task.toAz;
        m_aimEl = task.toEl;
    }
    const Reading smr = readSmr(now);
    switch (task.kind) {
    case RunningTask::Connect:
        // A scripted failure code wins; otherwise the address decides.
        return task.failCode ? task.failCode : task.addressOk ? ZS_OK : ZS_BAD_ADDRESS;
    case RunningTask::Home:
    case RunningTask::RemoteHome: {
        const bool inPlace =
            task.kind == RunningTask::RemoteHome ? atRemotePosition(smr, task) : smrNest() == task.nest;
        // Home takes its IFM distance from the stored birdbath value, remote home from the given
        // point's distance and IFM flag.
        if (!task.failCode && inPlace && onBeam(smr, task.toAz, task.toEl)) {
            if (task.kind == RunningTask::Home) {
                lockOn(smr, true, m_prm.stored.birdbath[task.nest]);
                m_homeNest = task.nest;
            } else {
                const RESET_CARTESIAN &p = task.remote;
                lockOn(smr, p.IFM, norm(Vec3{p.X, p.Y, p.Z}));
            }
            return ZS_OK;
        }
        dropLock();
        m_mode = ModePosition;
        // A failed homing latches the path error until the next lock.
        m_pathErrorLatched = true;
        return task.failCode ? task.failCode : ZS_NO_TARGET;
    }
    case RunningTask::JogBy:
    case RunningTask::JogTo:
        m_mode = ModePosition;
        // Jogs never lock. The distance error follows a failed task or an SMR off the beam at the
        // final aim.
        m_distanceError = task.failCode || !onBeam(smr, m_aimAz, m_aimEl);
        return task.failCode;
    case RunningTask::TargetSearch: {
        // The found test uses the point searchDistance out along the aim; the measured point must
        // lie within searchRadius of it, with the beam free and the range in reach.
        const Vec3 searched = fromPolar(m_aimAz, m_aimEl, task.searchDistance);
        const bool found =
            norm(measuredPointStation(now) - searched) <= task.searchRadius && !m_blocked && inReach(smr.r);
        if (!task.failCode && found) {
            // The IFM distance is handed over from the ADM reading, with no true IFM.
            lockOn(smr, false, admReading(smr.r));
            return ZS_OK;
        }
        m_mode = ModePosition;
        m_distanceError = true;
        return task.failCode ? task.failCode : ZS_TARGET_NOT_FOUND;
    }
    case RunningTask::AccSearch:
        if (task.failCode)
            return task.failCode;
        return m_cfg.tracker.model == ZEM_MODEL_NONE ? ZS_NO_ACCESSORY : ZS_OK;
    case RunningTask::VirtualLevel:
        if (!task.failCode)
            m_sw.levelFrame = {{m_station.tiltX, m_station.tiltY, 0.0}};
        return task.failCode;
    case RunningTask::ApplyLevel:
        if (!task.failCode)
            m_sw.levelFrame = task.frame;
        return task.failCode;
    case RunningTask::AccMeasure:
        if (!task.failCode)
            m_sw.tipMeasured = true;
        return task.failCode;
    case RunningTask::QvcPick: // the simulator's own (qvc.cpp)
    case RunningTask::QvcSolve:
    case RunningTask::SightCheck: // the simulator's own (sightcheck.cpp)
        break;
    }
    return task.failCode;
}

void Model::abortTask(const RunningTask &task, double now)
{
    // Stopped before the head moved: the tracker stays as it was.
    if (m_waiting) {
        m_waiting.reset();
        return;
    }
    switch (task.kind) {
    case RunningTask::Home:
    case RunningTask::RemoteHome:
    case RunningTask::JogBy:
    case RunningTask::JogTo:
        // The head stops where the interpolation had got to at now.
        currentAim(now, m_aimAz, m_aimEl);
        m_moving = false;
        if (m_locked) {
            m_mode = ModeTrack;
        } else {
            m_mode = ModePosition;
            m_distanceError = true;
        }
        break;
    case RunningTask::TargetSearch:
        m_mode = ModePosition;
        m_distanceError = true;
        break;
    case RunningTask::SightCheck:
        // Stopped mid-turnover, it ends in the front face where it began.
        m_twoFace.end();
        break;
    default:
        break;
    }
}

// ---- modes -----------------------------------------------------------------

int Model::switchToTrack(double now, bool ifmOnly)
{
    if (m_locked) {
        m_mode = ModeTrack;
        return ZS_OK;
    }
    const Reading smr = readSmr(now);
    // Re-acquisition hands the range over from the ADM; IFM-only has no ADM.
    if (!ifmOnly && onBeam(smr, m_aimAz, m_aimEl)) {
        // A new lock has no true IFM, because its distance comes from the ADM.
        lockOn(smr, false, admReading(smr.r));
        return ZS_OK;
    }
    m_mode = ModeTrackIdle;
    m_distanceError = true;
    return ZS_NO_TARGET;
}

void Model::switchToIdle()
{
    dropLock();
    m_mode = ModeIdle;
}

void Model::switchToPosition()
{
    dropLock();
    m_mode = ModePosition;
}

void Model::powerOff()
{
    m_moving = false;
    m_waiting.reset();
    dropLock();
    m_mode = ModeIdle;
}

void Model::startIndexSearch(double now, double duration)
{
    m_indexUntil = now + duration;
}

int Model::mode(double now) const
{
    const TwoFaceSchedule::Phase face = m_twoFace.phase(now);
    // During a face turnover the mode reads as position whatever m_mode is, and a running index
    // search overrides m_mode.
    if (face == TwoFaceSchedule::Turning || face == TwoFaceSchedule::TurningBack)
        return ModePosition;
    return now + 1e-9 < m_indexUntil ? int(ModeIndexSearch) : m_mode;
}

// ---- the real-time record --------------------------------------------------

uint64_t Model::sampleIndex(double now) const
{
    // One sample per millisecond since power-on, rounded down with 1e-6 slack; for example, 2.5 s
    // gives 2500. Times up to 1 ms before power-on give 0.
    const double ms = (now - m_powerOnTime) * 1000.0;
    if (ms > -1.0)
        return ms > 0 ? static_cast<uint64_t>(std::floor(ms + 1e-6)) : 0;
    // Before the connect the tracker ran all the same (a capture's history
    // reaches back there): samples of their own, counted back.
    constexpr uint64_t kBefore = uint64_t(1) << 62;
    // For example, 5 ms before power-on gives (1 << 62) | 5; the count is capped at 1e15.
    return kBefore | static_cast<uint64_t>(std::floor(std::min(-ms, 1e15)));
}

PhotoSpot Model::photoSpot(double now, const NoiseSource &noise) const
{
    // Jitter of the spot while the loop tracks, counts; photo sensor counts
    // per preload unit.
    constexpr double kSpotJitter = 1.0;
    constexpr double kPreloadShift = 100.0 / 6826.0;
    PhotoSpot spot;
    // Jitter only in track mode; the preload shift applies in every mode.
    if (mode(now) == ModeTrack) {
        const uint64_t k = sampleIndex(now);
        spot.jitterX = noise.noise(NoiseSource::SpotJitter, k, kSpotJitter);
        spot.jitterY = noise.noise(NoiseSource::SpotJitterY, k, kSpotJitter);
    }
    spot.shiftX = m_sw.preload[1] * kPreloadShift;
    spot.shiftY = m_sw.preload[0] * kPreloadShift;
    return spot;
}

POLAR_REF Model::homePosition(int nest) const
{
    POLAR_REF ref{};
    ref.azimuth = static_cast<float>(m_cfg.world.nests[nest].az);
    ref.elevation = static_cast<float>(m_cfg.world.nests[nest].el);
    // Angles come from the configured nest pose, distance from the stored birdbath value rather
    // than the true one.
    ref.homeDistance = static_cast<float>(m_prm.stored.birdbath[nest]);
    return ref;
}

void Model::fill(REALTIME_INFO &rt, double now, const NoiseSource &noise) const
{
    using N = NoiseSource;
    const NoiseSettings &sigma = m_cfg.noise;
    const uint64_t k = sampleIndex(now);
    // Cleared first, so every field not set below keeps its cleared value.
    rt.clear();
    rt.reserved4 = 1;
    rt.reserved357 = 1;
    // Wraps the sample index into 1..2147483646 and never gives 0; for example, k = 2147483646
    // gives 1.
    rt.timeStamp = static_cast<int32_t>(1 + k % 2147483646u);
    rt.operationMode = mode(now);
    rt.pathError = m_pathErrorLatched || m_pathErrorScripted || m_pathErrorDynamic;
    rt.distanceError = m_distanceError;
    rt.trueIfm = m_ifmValid;
    rt.weatherStation = m_cfg.tracker.weatherStation;
    rt.sightFlag = m_twoFace.phase(now) == TwoFaceSchedule::Back ? 0 : 1;

    // Unlocked, distance and ADM keep the frozen values from the last lock without noise, and both
    // intensities stay zero.
    double az = 0, el = 0, distance = m_frozenIfm, adm = m_frozenAdm;
    double laser = 0, admIntensity = 0, speed = 0;
    if (m_locked) {
        const Reading smr = readSmr(now);
        az = smr.az + noise.noise(N::Azimuth, k, sigma.angle);
        el = smr.el + noise.noise(N::Elevation, k, sigma.angle);
        normalDirection(az, el);
        distance = smr.r + m_ifmOffset + noise.noise(N::Ifm, k, sigma.ifm);
        // The thermal offset and noise are added before the clamp to the ADM's shown range.
        adm = admShown(admReading(smr.r) + thermalOffset(now) + noise.noise(N::Adm, k, sigma.adm));
        const double kSmr = smrGain(m_smrType), g = incidenceGain(smr.incidence);
        // Range falloff is scaled by 40000 mm for the laser and 15000 mm for the ADM; at 40000 mm,
        // r1 = 1 halves the laser term to 1.5·kSmr·g. Noise cannot push either intensity below
        // zero.
        const double r1 = smr.r / 40000.0, r2 = smr.r / 15000.0;
        laser = std::max(0.0,
                         3.0 * kSmr / (1 + r1 * r1) * g + noise.noise(N::LaserIntensity, k, sigma.intensity));
        const double half = std::sin(rad(m_roll) / 2);
        // Roll reduces the ADM signal by admRollLoss times sin²(roll/2), so a 180 deg roll takes
        // the full loss share.
        const double rollGain = 1.0 - m_cfg.errors.admRollLoss[m_smrType] * half * half;
        admIntensity = std::max(0.0, 2.0 * kSmr / (1 + r2 * r2) * g * rollGain +
                                         noise.noise(N::AdmIntensity, k, sigma.intensity));
    } else {
        currentAim(now, az, el);
        normalDirection(az, el);
    }
    Vec3 v;
    // Speed is the SMR's own speed, reported whether or not the beam is locked.
    smrCentreWorld(now, &v);
    speed = norm(v);

    rt.azimuth = azimuthFloat(az);
    rt.elevation = static_cast<float>(el);
    rt.distance = static_cast<float>(distance);
    rt.admDistance = static_cast<float>(adm);
    rt.laserIntensity = static_cast<float>(laser);
    rt.admIntensity = static_cast<float>(admIntensity);
    // XYZ uses the noisy angles and the IFM distance; unlocked, it combines the current aim with
    // the frozen distance.
    const Vec3 xyz = fromPolar(az, el, distance);
    rt.x = static_cast<float>(xyz.x);
    rt.y = static_cast<float>(xyz.y);
    rt.z = static_cast<float>(xyz.z);
    rt.targetVelocity = static_cast<float>(speed);

    const WorldConfig &w = m_cfg.world;
    const WeatherErrors &we = m_cfg.errors.weather;
    // Only with a weather station do the readings carry the weather errors and temperature noise;
    // without one they are the nominal air values.
    if (m_cfg.tracker.weatherStation) {
        rt.airTemperature =
            float(w.airTemperature + we.temperature + noise.noise(N::AirTemperature, k, sigma.temperature));
        rt.airPressure = float(w.airPressure + we.pressure);
        rt.airHumidity = float(w.airHumidity + we.humidity);
    } else {
        rt.airTemperature = float(w.airTemperature);
        rt.airPressure = float(w.airPressure);
        rt.airHumidity = float(w.airHumidity);
    }
    rt.materialTemperature =
        float(w.airTemperature + noise.noise(N::MaterialTemperature, k, sigma.temperature));
    rt.bodyTemperature = float(w.airTemperature + m_cfg.errors.thermal.shaftAboveAir +
                               noise.noise(N::BodyTemperature, k, sigma.temperature));
    rt.levelX = float(m_station.tiltX + noise.noise(N::LevelX, k, sigma.angle));
    rt.levelY = float(m_station.tiltY + noise.noise(N::LevelY, k, sigma.angle));
    rt.admTemp1 = float(admVolts(now));
    rt.admTemp2 = m_sw.loopBack ? kLoopBackMarker : 1.03f;
    rt.tubeIntensity = 1.2f;
    rt.tubeTemperature =
        float(w.airTemperature + 10.0 + noise.noise(N::TubeTemperature, k, sigma.temperature));

    const int model = m_cfg.tracker.model;
    // ORQ models mirror mode, levels and angles into their own fields and report the SMR pose.
    // Other accessory models report the tip only after an accessory measurement has set
    // tipMeasured.
    if (model != ZEM_MODEL_NONE) {
        rt.accIndicator = 1;
        if (isOrq(model)) {
            rt.orqOperationMode = static_cast<int16_t>(rt.operationMode);
            rt.accLevelX = rt.levelX;
            rt.orqLevelY = rt.levelY;
            rt.orqAzimuth = rt.azimuth;
            rt.orqElevation = rt.elevation;
            rt.accAngles = D_VECTOR3(m_tilt, 0.0, m_roll);
            rt.accEncoderRoll = float(m_roll);
        } else if (m_sw.tipMeasured) {
            const Vec3 &tip = m_cfg.tracker.tip;
            rt.tipPosition = D_VECTOR3(tip.x, tip.y, tip.z);
        }
    }
}

} // namespace zemsim
