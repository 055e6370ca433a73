// The sight check in the simulated tracker (task 16): the SMR measured in
// front sight at the start, the turnover, back sight, the turnover back; and
// the one-point QVC's update of the two beam deviations.
#include "simulator.h"

#include <cmath>
#include <cstdio>

zemsim::Simulator *zemsimOf(CZEMDevice *device);

namespace zemsim {

namespace {
constexpr unsigned kConnected = Simulator::NeedsConnection;

FaceReading noisy(FaceReading face, const NoiseSource &noise, NoiseSource::Channel az,
                  NoiseSource::Channel el, uint64_t k, double sigma)
{
    face.az += noise.noise(az, k, sigma);
    face.el += noise.noise(el, k, sigma);
    return face;
}
} // namespace

int Simulator::sightCheckLocked()
{
    const double t = m_clock.now();
    const bool tracking = m_model.locked() && m_model.mode(t) == ModeTrack;
    RunningTask task;
    task.kind = RunningTask::SightCheck;
    task.code = TaskSightCheck;
    const int rc = startTaskLocked(task, tracking ? ZS_OK : ZS_NO_TARGET);
    if (rc != ZS_OK)
        return rc;
    const uint64_t k = m_model.sampleIndex(t);
    m_sightRunning = SightResult{};
    m_sightRunning.front = noisy(m_model.frontReading(t), m_noise, NoiseSource::Azimuth,
                                 NoiseSource::Elevation, k, m_cfg.noise.angle);
    m_model.beginTwoFace(m_task->start, m_task->end - m_task->start);
    return ZS_OK;
}

// The back face is read in the middle of the back measurement; a beam lost
// by then fails the check. A failed check keeps the last good result.
int Simulator::finishSightCheckLocked(const RunningTask &task, double at)
{
    const double when = std::min(at, m_model.twoFaceBackTime());
    m_model.endTwoFace();
    if (task.failCode)
        return task.failCode;
    if (!m_model.locked())
        return ZS_NO_TARGET;
    const uint64_t k = m_model.sampleIndex(when);
    m_sightRunning.back = noisy(m_model.backReading(when), m_noise, NoiseSource::BackAzimuth,
                                NoiseSource::BackElevation, k, m_cfg.noise.angle);
    m_sightRunning.valid = true;
    m_sight = m_sightRunning;
    if (m_sightQueued) {
        m_sight = *m_sightQueued;
        m_sightQueued.reset();
    }
    return ZS_OK;
}

void Control::queueSightResult(const std::array<double, 6> &values)
{
    Simulator::SightResult r;
    r.front = {values[0], values[1], 0};
    r.back = {values[2], values[3], 0};
    r.differences[0] = values[4];
    r.differences[1] = values[5];
    r.valid = true;
    r.given = true;
    m_sim->withLock([&] { m_sim->queueSightResultLocked(r); });
}

} // namespace zemsim

using zemsim::Simulator;

int CZEMDevice::BKSightChecking()
{
    return m_sim->call("BKSightChecking", {}, zemsim::kConnected, [&] { return m_sim->sightCheckLocked(); });
}

int CZEMDevice::getBKCheckingResult(D_VECTOR4 &angles, D_VECTOR2 &differences, bool &flag)
{
    Simulator::SightResult r;
    const int rc = m_sim->call("getBKCheckingResult", {}, zemsim::kConnected, [&] {
        r = m_sim->sightResult();
        return int(ZS_OK);
    });
    if (rc != ZS_OK)
        return rc;
    flag = r.valid;
    if (!r.valid) {
        angles = D_VECTOR4{};
        differences = D_VECTOR2{};
        return rc;
    }
    const zemsim::FaceDifference d = zemsim::faceDifference(r.front, r.back);
    angles.a = r.front.az;
    angles.b = r.front.el;
    angles.c = r.back.az;
    angles.d = r.back.el;
    differences.x = r.given ? r.differences[0] : d.da;
    differences.y = r.given ? r.differences[1] : d.de;
    return rc;
}

// A value that is not a number would poison the compensation for good.
int CDevController::updateOnePointQVC(const float beamDeviations[2])
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    std::string args = "null";
    if (beamDeviations) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.9g, %.9g", double(beamDeviations[0]), double(beamDeviations[1]));
        args = buf;
    }
    return sim->call("updateOnePointQVC", args, zemsim::kConnected, [&] {
        if (!beamDeviations || !std::isfinite(beamDeviations[0]) || !std::isfinite(beamDeviations[1]))
            return int(ZS_INVALID_ARGUMENT);
        zemsim::PrmSet changed = sim->prm().working;
        changed.onePoint[0] += beamDeviations[0];
        changed.onePoint[1] += beamDeviations[1];
        return sim->prm().changeWorking(changed);
    });
}
