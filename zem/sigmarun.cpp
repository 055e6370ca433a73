/*
 * Each trigger queues a due point and opens its span in the shared sample spans; complete retires
 * the earliest due point, closing its span, and appends a result that take hands out oldest first.
 * A result comes from queueResult when one waits; otherwise it comes from the internal samples of
 * the period ending at the due time, reduced to a spread with an optional band pass. Stop closes
 * every pending span and drops the pending points and untaken results alike.
 */
#include "sigmarun.h"

#include "internalsamples.h"

#include <cmath>
#include <limits>
#include <vector>

namespace zemsim {

namespace {

struct Spread {
    Vec3 mean;
    double average = 0, maximum = 0, rms = 0;
};

// Mean of the used points, then each used point's distance from it: used points at x=0 and x=2
// give mean x=1 and average, maximum and RMS all 1. With no used points everything stays zero.
Spread spreadOf(const std::vector<Vec3> &points, const std::vector<bool> &used)
{
    Spread s;
    int n = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (used[i]) {
            s.mean = s.mean + points[i];
            ++n;
        }
    }
    if (n == 0)
        return s;
    s.mean = s.mean * (1.0 / n);
    double sum = 0, squares = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!used[i])
            continue;
        const double d = norm(points[i] - s.mean);
        sum += d;
        squares += d * d;
        s.maximum = std::max(s.maximum, d);
    }
    s.average = sum / n;
    s.rms = std::sqrt(squares / n);
    return s;
}

} // namespace

void SigmaRun::start(double period, int band)
{
    // Stopping first makes a restart drop the previous run's pending points and untaken results.
    stop();
    m_running = true;
    m_period = std::max(0.0, period);
    m_band = band;
}

void SigmaRun::stop()
{
    m_running = false;
    for (const Due &due : m_due)
        m_spans.close(due.span, false);
    m_due.clear();
    m_results.clear();
}

void SigmaRun::trigger(double t)
{
    if (m_running)
        m_due.push_back({t + m_period, m_spans.open(SampleKind::Sigma, t)});
}

double SigmaRun::nextDue() const
{
    return m_due.empty() ? std::numeric_limits<double>::infinity() : m_due.front().at;
}

void SigmaRun::complete(const Model &model, const NoiseSource &noise, double at)
{
    if (m_due.empty())
        return;
    m_spans.close(m_due.front().span, at, true);
    m_due.pop_front();
    // A queued result is passed on whole; the world is not sampled.
    if (!m_queued.empty()) {
        m_results.push_back(m_queued.front());
        m_queued.pop_front();
        ++m_completed;
        return;
    }
    SigmaResult r;
    std::vector<Vec3> points;
    InternalSamples::each(model, noise, m_period, at, [&](const REALTIME_INFO &rt) {
        points.push_back(Vec3{rt.x, rt.y, rt.z});
        // held starts true, and any sample with a distance error clears it for the whole period.
        r.held = r.held && !rt.distanceError;
    });
    std::vector<bool> used(points.size(), true);
    Spread s = spreadOf(points, used);
    // One band pass only: band 3 with RMS 0.2 leaves out points farther than 0.6 from the mean,
    // and the spread, mean included, is taken again over the rest.
    if (m_band > 0 && s.rms > 0) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (norm(points[i] - s.mean) > m_band * s.rms) {
                used[i] = false;
                r.clipped = true;
            }
        }
        if (r.clipped)
            s = spreadOf(points, used);
    }
    r.position = s.mean;
    r.average = s.average;
    r.maximum = s.maximum;
    r.rms = s.rms;
    m_results.push_back(r);
    ++m_completed;
}

bool SigmaRun::take(SigmaResult &out)
{
    if (m_results.empty())
        return false;
    out = m_results.front();
    m_results.pop_front();
    return true;
}

} // namespace zemsim
