// Servo loop blocks, the armed step and the step response (mode 1) captures.
#include "servoloops.h"

#include "simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using zemsim::Simulator;

zemsim::Simulator *zemsimOf(CZEMDevice *device);

namespace zemsim {

double ServoLoops::unitStep(double zeta, double omega, double t)
{
    if (t <= 0)
        return 0;
    if (zeta < 1) {
        const double root = std::sqrt(1 - zeta * zeta);
        const double wd = omega * root;
        return 1 - std::exp(-zeta * omega * t) * (std::cos(wd * t) + zeta / root * std::sin(wd * t));
    }
    if (zeta == 1)
        return 1 - std::exp(-omega * t) * (1 + omega * t);
    const double root = std::sqrt(zeta * zeta - 1);
    const double s1 = -omega * (zeta - root), s2 = -omega * (zeta + root);
    return 1 + (s2 * std::exp(s1 * t) - s1 * std::exp(s2 * t)) / (s1 - s2);
}

std::vector<double> ServoLoops::response(int loop, const PidGains &g, double y0, double size, uint32_t n)
{
    // Nominal gains and natural frequency of each loop type.
    const bool servo = isServo(loop);
    const double pn = servo ? 1000 : 75, dn = servo ? 5000 : 500, in = servo ? 4 : 6, f0 = servo ? 6 : 15;
    const double quantum = servo ? 1e-5 : 1.0;
    const double p = std::max(double(g.proportional), 1e-9), i = std::max(double(g.integral), 1e-9);
    const double d = std::max(double(g.derivative), 0.0);
    const double zeta = std::max(0.02, 0.65 * std::sqrt(p / pn) * (d / dn) * std::sqrt(in / i));
    const double omega = 2 * M_PI * f0 * std::sqrt(p / pn);
    auto quantise = [quantum](double v) { return std::round(v / quantum) * quantum; };
    std::vector<double> v(n);
    const double start = quantise(y0);
    for (uint32_t k = 0; k < n; ++k)
        v[k] = k == 0 ? start : quantise(start + size * unitStep(zeta, omega, k * 0.001));
    return v;
}

void Simulator::stepResponseStartLocked()
{
    if (m_servo.step.armed)
        return;
    // No step armed: the controller hands over what it recorded of the loop
    // as it holds, at once.
    liveStepCaptureLocked();
}

// The loop's last N samples at the capture's rate, the latest now: the
// controller samples its loops all the time, so a capture of a loop that no
// step moves is full at once, each sample with the noise of its own moment.
// A step armed for one loop leaves another loop's channel as it holds.
void Simulator::liveStepCaptureLocked()
{
    const CaptureState &state = m_capture.state();
    const double period = std::max<uint32_t>(state.rate, 1) * 1e-3;
    const bool spotOnly = (state.mask.word[0] & ~0x140u) == 0 && state.mask.word[1] == 0;
    const double t = now();
    REALTIME_INFO rt;
    rt.clear();
    for (uint32_t k = 0; k < state.count; ++k) {
        const double at = t - double(state.count - 1 - k) * period;
        if (!spotOnly)
            m_model.fill(rt, at, m_noise);
        m_capture.produce(rt, m_model.photoSpot(at, m_noise), at);
    }
    m_capture.commit();
}

void Simulator::stepResponseTriggerLocked()
{
    ServoLoops::Step &step = m_servo.step;
    // A live capture stays live; the step waits for a capture of its own.
    if (!step.armed || m_capture.streaming() || m_capture.committed() > 0)
        return;
    const int loop = step.loop;
    const uint32_t n = m_capture.state().count;
    // The channel of another loop does not move with this loop's step.
    static const zulong kChannel[ServoLoops::kLoops] = {0x8, 0x4, 0x40, 0x100};
    const TCKDATAMASK mask = m_capture.state().mask;
    if (mask.word[0] != kChannel[loop - 1] || mask.word[1] != 0) {
        if (!ServoLoops::isServo(loop))
            m_servo.setPoint[size_t(loop - 3)] = step.size;
        liveStepCaptureLocked();
        step = ServoLoops::Step{};
        return;
    }
    std::vector<double> v;
    uint32_t written = n;
    auto &queue = m_servo.queued[size_t(loop - 1)];
    if (!queue.empty()) {
        v = std::move(queue.front().samples);
        if (queue.front().cut)
            written = std::min(n, uint32_t(v.size()));
        queue.pop_front();
        const double last = v.empty() ? 0.0 : v.back();
        v.resize(n, last);
    } else {
        double y0 = 0;
        double size = step.size; // servo: relative
        if (ServoLoops::isServo(loop)) {
            REALTIME_INFO rt;
            m_model.fill(rt, now(), m_noise);
            y0 = loop == 1 ? rt.azimuth : rt.elevation;
        } else {
            // Track: from the last set point to the new one.
            y0 = m_servo.setPoint[size_t(loop - 3)];
            size = step.size - y0;
        }
        v = ServoLoops::response(loop, m_prm.working.servo[size_t(loop - 1)], y0, size, n);
        // The azimuth turns on round; the elevation axis stops at the zenith
        // and the nadir.
        for (double &y : v) {
            if (loop == 1)
                y = wrapAz(y);
            else if (loop == 2)
                y = std::max(-90.0, std::min(90.0, y));
        }
    }
    if (!ServoLoops::isServo(loop))
        m_servo.setPoint[size_t(loop - 3)] = step.size;
    for (uint32_t k = 0; k < written; ++k)
        m_capture.produceValues({v[k]});
    m_capture.commit();
    step = ServoLoops::Step{};
}

void Control::queueStepResponse(int loop, const std::vector<double> &samples)
{
    if (loop < 1 || loop > ServoLoops::kLoops)
        return;
    m_sim->withLock([&] { m_sim->servo().queued[size_t(loop - 1)].push_back({samples, false}); });
}

void Control::queueCutStepResponse(int loop, const std::vector<double> &samples)
{
    if (loop < 1 || loop > ServoLoops::kLoops)
        return;
    m_sim->withLock([&] { m_sim->servo().queued[size_t(loop - 1)].push_back({samples, true}); });
}

} // namespace zemsim

// ---- the calls -------------------------------------------------------------------

namespace {

constexpr unsigned kConnected = Simulator::NeedsConnection;

std::string blockText(const PIDBLK *b)
{
    if (!b)
        return "null";
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g %g %g %g", double(b->proportional), double(b->integral),
                  double(b->derivative), double(b->windup));
    return buf;
}

bool validLoop(int loop)
{
    return loop >= 1 && loop <= zemsim::ServoLoops::kLoops;
}

} // namespace

int CDevController::GetSystemParams(PIDBLK *blk, int loop)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    zemsim::PidGains value;
    const int rc = sim->call("GetSystemParams", std::to_string(loop), kConnected, [&] {
        if (!blk || !validLoop(loop))
            return int(ZS_INVALID_ARGUMENT);
        value = sim->prm().working.servo[size_t(loop - 1)];
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        *blk = PIDBLK{value.proportional, value.integral, value.derivative, value.windup};
    return rc;
}

int CDevController::SetSystemParams(PIDBLK *blk, int loop)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("SetSystemParams", blockText(blk) + ", " + std::to_string(loop), kConnected, [&] {
        if (!blk || !validLoop(loop))
            return int(ZS_INVALID_ARGUMENT);
        const float v[4] = {blk->proportional, blk->integral, blk->derivative, blk->windup};
        if (!std::all_of(v, v + 4, [](float x) { return std::isfinite(x); }) || blk->windup <= 0)
            return int(ZS_INVALID_ARGUMENT);
        sim->prm().working.servo[size_t(loop - 1)] = {v[0], v[1], v[2], v[3]};
        return int(ZS_OK);
    });
}

int CDevController::SetControllerAction(float step, zulong n, int loop)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    char args[64];
    std::snprintf(args, sizeof args, "%g, %u, %d", double(step), unsigned(n), loop);
    return sim->call("SetControllerAction", args, kConnected, [&] {
        // A servo step turns an axis at most half round; a tracking set point
        // lies on the photo sensor.
        const float largest = zemsim::ServoLoops::isServo(loop) ? 180.0f : 32767.0f;
        if (!validLoop(loop) || !(std::fabs(step) <= largest) || n == 0)
            return int(ZS_INVALID_ARGUMENT);
        sim->servo().step = {true, loop, double(step)};
        return int(ZS_OK);
    });
}
