/*
 * Holds one QVC session. open resets it to Collecting, and startPick and finishPick add picks
 * until the fourth turns it to Solving. solve then makes six results and eight extras from the
 * picks, and finish or close end the session. solve refuses picks that are spoiled, picks within
 * kSamePlace of each other, and results beyond the PrmStore limits, unless results were queued,
 * which it reports instead.
 */
#include "qvcsession.h"

#include "prmstore.h"
#include "zem/ZEMDevice.h"

#include <cmath>

namespace zemsim {

// m_queued is kept, so results queued before startQVC still apply.
void QvcSession::open(int mode)
{
    m_state = State::Collecting;
    m_mode = mode;
    m_picks.clear();
    m_running.reset();
    m_lastDone = false;
    m_hasResults = false;
    m_results.fill(0);
    m_extras.fill(0);
}

void QvcSession::close()
{
    // The result arrays are kept but hasResults goes false, so they can no longer be read.
    m_state = State::Closed;
    m_mode = 0;
    m_picks.clear();
    m_running.reset();
    m_lastDone = false;
    m_hasResults = false;
}

void QvcSession::startPick(const Running &running)
{
    m_running = running;
    m_lastDone = false;
}

bool QvcSession::finishPick(const FaceReading &back, const Vec3 &centre, bool locked)
{
    if (!m_running)
        return false;
    Pick pick;
    pick.observation.difference = faceDifference(m_running->front, back);
    pick.observation.range = m_running->front.r;
    pick.observation.elevation = m_running->front.el;
    pick.centre = m_running->centre;
    // Spoiled when either end lacked lock or the centre moved more than 0.05 mm: (0,0,0) to
    // (0,0,0.06) spoils it.
    pick.spoiled = !m_running->locked || !locked || norm(centre - m_running->centre) > kHeldStill;
    m_running.reset();
    m_picks.push_back(pick);
    m_lastDone = true;
    if (points() < kPoints)
        return false;
    m_state = State::Solving;
    return true;
}

namespace {

// Picks that only just separate the unknowns give results no tracker has:
// as unrepeatable as picks that do not separate them at all.
bool physical(const GeometricResidual &g)
{
    const double angles[3] = {g.transitTilt, g.beamTilt, g.indexOffset};
    const double offsets[3] = {g.beamOffsetT, g.beamOffsetZ, g.transitOffset};
    for (double a : angles) {
        // The negated test counts NaN as outside the limits.
        if (!(std::fabs(a) <= PrmStore::kAngleLimit))
            return false;
    }
    for (double o : offsets) {
        if (!(std::fabs(o) <= PrmStore::kOffsetLimit))
            return false;
    }
    return true;
}

} // namespace

int QvcSession::solve()
{
    m_hasResults = false;
    std::vector<QvcObservation> observations;
    bool repeatable = true;
    for (std::size_t k = 0; k < m_picks.size(); ++k) {
        repeatable = repeatable && !m_picks[k].spoiled;
        for (std::size_t j = 0; j < k; ++j)
            repeatable = repeatable && norm(m_picks[k].centre - m_picks[j].centre) >= kSamePlace;
        observations.push_back(m_picks[k].observation);
    }
    GeometricResidual found;
    // Queued results skip the repeatability, solver and limit checks entirely.
    if (!m_queued && (!repeatable || !solveQvc(observations, found) || !physical(found)))
        return ZS_QVC_REPEATABILITY;
    if (m_queued) {
        m_results = *m_queued;
        m_queued.reset();
    } else {
        m_results = {{float(found.transitTilt), float(found.beamOffsetT), float(found.beamOffsetZ),
                      float(found.beamTilt), float(found.indexOffset), float(found.transitOffset)}};
    }
    // Extras are the azimuth and elevation differences of each pick in pairs, for the first four
    // picks.
    for (std::size_t k = 0; k < m_picks.size() && k < 4; ++k) {
        m_extras[2 * k] = float(m_picks[k].observation.difference.da);
        m_extras[2 * k + 1] = float(m_picks[k].observation.difference.de);
    }
    m_hasResults = true;
    return ZS_OK;
}

} // namespace zemsim
