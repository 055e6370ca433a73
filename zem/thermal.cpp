// The ADM's thermal model and the controller calls of its compensation.
#include "thermal.h"

#include "simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

using zemsim::Simulator;

// Defined with CZEMDevice: the device's simulator, or null for a null device, which the calls
// below answer with ZS_NOT_CONNECTED.
zemsim::Simulator *zemsimOf(CZEMDevice *device);

namespace {

constexpr unsigned kConnected = Simulator::NeedsConnection;

// Piecewise linear with a knee at `knee`, zero at `from`.
double bent(double v, double from, double knee, double below, double above)
{
    // at(knee) is 0; below the knee it falls with slope `below`, above it rises with slope
    // `above`. Subtracting at(from) moves the zero to `from`: from 1, knee 2, below 3, above 5 and
    // v 4 give 10 − (−3) = 13, which is 3·(2−1) + 5·(4−2).
    const auto at = [&](double x) {
        return below * (std::min(x, knee) - knee) + above * std::max(0.0, x - knee);
    };
    return at(v) - at(from);
}

// False if any of the five values is NaN or infinite.
bool finite(float t0, const float params[2], const float slopes[2])
{
    return std::isfinite(t0) && std::isfinite(params[0]) && std::isfinite(params[1]) &&
           std::isfinite(slopes[0]) && std::isfinite(slopes[1]);
}

std::string text(float t0, const float params[2], const float slopes[2])
{
    char args[128];
    std::snprintf(args, sizeof args, "%g, {%g, %g}, {%g, %g}", double(t0), double(params[0]),
                  double(params[1]), double(slopes[0]), double(slopes[1]));
    return args;
}

} // namespace

namespace zemsim {

double admTemperatureVolts(const ThermalTruth &truth, double secondsOn)
{
    // Negative times count as power-on itself. At t equal to the time constant the voltage has
    // covered 1 − e⁻¹, about 63 %, of riseVolts.
    const double t = std::max(0.0, secondsOn);
    return truth.startVolts + truth.riseVolts * (1.0 - std::exp(-t / truth.timeConstant));
}

// The compensation takes params[1]·slope·(V − Vc) off, with the knee at
// Vc = (T0 + air)/params[0]; both count from the cold start's voltage, so a
// tracker whose compensation matches its drift reads no offset at all.
double admThermalOffset(const ThermalTruth &truth, const ThermalSet &c, double airTemperature, double volts)
{
    const double v0 = truth.startVolts;
    // The true knee is the voltage reached at kneeTime, so it moves with the warm-up curve.
    const double knee = admTemperatureVolts(truth, truth.kneeTime);
    const double drift = bent(volts, v0, knee, truth.slopeBelow, truth.slopeAbove);
    double compensated = 0.0;
    // A zero params[0] would divide by zero in the knee, so it leaves no compensation and the
    // whole drift stands.
    if (c.params[0] != 0.0f) {
        const double kneeC = (double(c.t0) + airTemperature) / double(c.params[0]);
        compensated = double(c.params[1]) * bent(volts, v0, kneeC, double(c.slopes[0]), double(c.slopes[1]));
    }
    // At volts equal to startVolts both terms are zero, whatever the slopes.
    return drift - compensated;
}

double Control::nextSampleDue() const
{
    // Infinity stands for no sample due while there is no simulator; otherwise the capture is read
    // under the simulator's lock.
    if (!m_sim)
        return std::numeric_limits<double>::infinity();
    return m_sim->withLock([&] { return m_sim->capture().nextDue(); });
}

} // namespace zemsim

int CDevController::getNewThermalCompValues(bool &supported, float &t0, float params[2], float slopes[2])
{
    // Outputs are written only on ZS_OK, from copies taken inside the call; supported comes from
    // the configuration and the values from the stored set, not the working one.
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    bool has = false;
    zemsim::ThermalSet stored;
    const int rc = sim->call("getNewThermalCompValues", {}, kConnected, [&] {
        has = sim->config().tracker.thermalCompensation;
        stored = sim->prm().stored.thermal;
        return int(ZS_OK);
    });
    if (rc == ZS_OK) {
        supported = has;
        t0 = stored.t0;
        params[0] = stored.params[0];
        params[1] = stored.params[1];
        slopes[0] = stored.slopes[0];
        slopes[1] = stored.slopes[1];
    }
    return rc;
}

namespace {

int applyThermal(CZEMDevice *device, const char *name, float t0, const float params[2], const float slopes[2])
{
    Simulator *sim = zemsimOf(device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    // The argument text is built from the raw values before they are checked. Support is checked
    // before finiteness, so an unsupported tracker answers ZS_NOT_SUPPORTED even for NaN input.
    return sim->call(name, text(t0, params, slopes), kConnected, [&] {
        if (!sim->config().tracker.thermalCompensation)
            return int(ZS_NOT_SUPPORTED);
        if (!finite(t0, params, slopes))
            return int(ZS_INVALID_ARGUMENT);
        // Starting from the working set keeps its other parts; the result is changeWorking's code.
        zemsim::PrmSet changed = sim->prm().working;
        changed.thermal = {t0, {{params[0], params[1]}}, {{slopes[0], slopes[1]}}};
        return sim->prm().changeWorking(changed);
    });
}

} // namespace

int CDevController::resetThermalCoef(float t0, const float params[2], const float slopes[2])
{
    // Same effect as updateThermalCoef; only the name recorded for the call differs.
    return applyThermal(m_device, "resetThermalCoef", t0, params, slopes);
}

int CDevController::updateThermalCoef(float t0, const float params[2], const float slopes[2])
{
    return applyThermal(m_device, "updateThermalCoef", t0, params, slopes);
}
