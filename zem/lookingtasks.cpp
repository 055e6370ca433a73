// The tasks that look for the SMR somewhere else than in a nest: a remote
// home at its recorded position, a target search along the beam. The demo
// operator hears where, and holds the SMR there.
#include "geometry.h"
#include "model.h"
#include "simulator.h"

#include <cmath>

namespace zemsim {

Vec3 Model::lookPoint(const RunningTask &task) const
{
    Vec3 station;
    if (task.kind == RunningTask::RemoteHome) {
        const RESET_CARTESIAN &p = task.remote;
        station = fromPolar(task.toAz, task.toEl, norm(Vec3{p.X, p.Y, p.Z}));
    } else {
        station = fromPolar(m_aimAz, m_aimEl, task.searchDistance);
    }
    // The station frame turned back by the heading, then moved to the station.
    const double h = rad(m_station.heading);
    const Vec3 turned{station.x * std::cos(h) + station.y * std::sin(h),
                      station.y * std::cos(h) - station.x * std::sin(h), station.z};
    return turned + m_station.position;
}

// A remote home position is a place, not only a direction: the IFM starts
// from its distance, so the SMR must be there, within the capture radius.
bool Model::atRemotePosition(const Reading &smr, const RunningTask &task) const
{
    const RESET_CARTESIAN &p = task.remote;
    const Vec3 expected = fromPolar(task.toAz, task.toEl, norm(Vec3{p.X, p.Y, p.Z}));
    return norm(fromPolar(smr.az, smr.el, smr.r) - expected) <= m_cfg.world.captureRadius;
}

} // namespace zemsim
