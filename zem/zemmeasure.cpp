// CZEMDevice: the TTL capture and input, and the sigma measurement.
#include "zem/ZEMDevice.h"

#include "simulator.h"

#include <cstdio>
#include <string>

using zemsim::Simulator;

namespace {
// Passed as the requirement flag to each m_sim->call in this file, so every device entry point
// here asks for Simulator::NeedsConnection.
constexpr unsigned kConnected = Simulator::NeedsConnection;
using zemsim::Capture;
} // namespace

// As the controller's start, detaching any earlier buffer first.
int CZEMDevice::TrackerCapturingOperation(TCK_CAPTUREMODE mode, GDATCAP_TYPE *buf, TCKDATAMASK mask, float a,
                                          float b, zulong count, zulong c, zlong d, void *&handle)
{
    // Numbers are formatted into a 64-byte buffer, and snprintf truncates anything longer. The
    // text goes to m_sim->call with the call name.
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "a=%g, b=%g, count=%u, c=%u, d=%d", double(a), double(b),
                  unsigned(count), unsigned(c), int(d));
    const std::string args = "mode=" + std::to_string(int(mode)) + ", buf=" + (buf ? "set" : "null") +
                             ", mask=" + Capture::maskText(mask) + ", " + numbers;
    void *value = nullptr;
    const int rc = m_sim->call("TrackerCapturingOperation", args, kConnected, [&] {
        Capture &capture = m_sim->capture();
        // The detach comes before the argument check, so even a rejected call leaves no capture
        // attached.
        capture.detach();
        // Only TTL mode is accepted, and Capture::fits must agree that buf holds count samples for
        // this mask. Anything else gives ZS_INVALID_ARGUMENT.
        if (mode != CaptureTtl || !Capture::fits(buf, mask, count))
            return int(ZS_INVALID_ARGUMENT);
        capture.start(mode, buf, mask, count, 0, false, 0.0);
        // The handle is staged in a local because the lambda runs inside call. It reaches the
        // caller only when the overall result is ZS_OK, so on any other code the caller's handle
        // is left untouched.
        value = &capture;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        handle = value;
    return rc;
}

int CZEMDevice::startTTL()
{
    return m_sim->call("startTTL", {}, kConnected, [&] {
        // Only the switch changes here. No capture is attached or started.
        m_sim->switches().ttl = true;
        return int(ZS_OK);
    });
}

// Also ends a TTL capture: what it took is the caller's to read.
int CZEMDevice::stopTTL()
{
    return m_sim->call("stopTTL", {}, kConnected, [&] {
        // Commit runs before the detach, while the capture is still attached.
        m_sim->commitCaptureLocked();
        m_sim->switches().ttl = false;
        // Only a TTL-mode capture is detached. A capture in another mode is left running.
        if (m_sim->capture().mode() == CaptureTtl)
            m_sim->capture().detach();
        return int(ZS_OK);
    });
}

bool CZEMDevice::isTTLMode()
{
    return m_sim->callBool("isTTLMode", kConnected, [&] { return m_sim->switches().ttl; });
}

// Any band is taken as it comes (7, or 0 from text that is no number).
int CZEMDevice::startSigmaMeasure(zulong periodMs, void *&handle, int band, bool flag)
{
    const std::string args = "periodMs=" + std::to_string(periodMs) + ", band=" + std::to_string(band) +
                             ", flag=" + (flag ? "true" : "false");
    void *value = nullptr;
    const int rc = m_sim->call("startSigmaMeasure", args, kConnected, [&] {
        // The period becomes seconds scaled by captureScale. For example, 500 ms with captureScale
        // 2 gives 0.5 × 2 = 1.0 s, and a scale of 0 gives 0.
        m_sim->sigma().start(periodMs * 1e-3 * m_sim->config().time.captureScale, band);
        value = &m_sim->sigma();
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        handle = value;
    return rc;
}

int CZEMDevice::getSigmaMeasurement(D_VECTOR3 &position, bool &a, bool &b, double &average, double &maximum,
                                    double &rms)
{
    zemsim::SigmaResult result;
    const int rc = m_sim->call("getSigmaMeasurement", {}, kConnected, [&] {
        m_sim->commitCaptureLocked();
        // When take finds nothing, ZS_NO_DATA is returned and none of the output references are
        // written.
        return m_sim->sigma().take(result) ? int(ZS_OK) : int(ZS_NO_DATA);
    });
    if (rc != ZS_OK)
        return rc;
    position = D_VECTOR3(result.position.x, result.position.y, result.position.z);
    // a receives held and b receives clipped.
    a = result.held;
    b = result.clipped;
    average = result.average;
    maximum = result.maximum;
    rms = result.rms;
    return rc;
}

namespace zemsim {

void Control::injectTtlPulses(int n, double period)
{
    // The pulses start at the simulator's current time, n of them spaced by period, all added
    // under the lock.
    m_sim->withLock([&] { m_sim->ttl().inject(m_sim->now(), n, period); });
}

void Control::queueSigmaResult(const Vec3 &position, double average, double maximum, double rms)
{
    // Only position and the three statistics are set here. held and clipped keep whatever a
    // default SigmaResult holds.
    SigmaResult r;
    r.position = position;
    r.average = average;
    r.maximum = maximum;
    r.rms = rms;
    m_sim->withLock([&] { m_sim->sigma().queueResult(r); });
}

} // namespace zemsim
