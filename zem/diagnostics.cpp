// The controller's diagnostic record and the drives' preload.
#include "zem/ZEMDevice.h"

#include "simulator.h"

#include <cstring>
#include <string>

using zemsim::Simulator;

zemsim::Simulator *zemsimOf(CZEMDevice *device);

namespace {
constexpr unsigned kConnected = Simulator::NeedsConnection;
// Photo sensor counts per preload unit.
constexpr double kPreloadShift = 100.0 / 6826.0;
} // namespace

int CDevController::SetDiagnostic(bool on)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("SetDiagnostic", on ? "true" : "false", kConnected, [&] {
        sim->switches().diagnostic = on;
        return int(ZS_OK);
    });
}

// The beam sits on the sensor's centre but for the preload's shift; the
// sensors read what the real-time record has.
int CDevController::GetRTDiagData(TCKDIAGDATA &data)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    TCKDIAGDATA value;
    std::memset(static_cast<void *>(&value), 0, sizeof value);
    const int rc = sim->call("GetRTDiagData", {}, kConnected, [&] {
        zemsim::Switches &sw = sim->switches();
        if (!sw.diagnostic)
            return int(ZS_DIAG_OFF);
        REALTIME_INFO rt;
        sim->model().fill(rt, sim->now(), sim->noise());
        value.heartBeat = ++sw.diagnosticReads;
        value.mode = rt.operationMode;
        value.curPosX = float(sw.preload[1] * kPreloadShift);
        value.curPosY = float(sw.preload[0] * kPreloadShift);
        value.shaftAdmDistance = rt.admDistance;
        value.laserDistance = rt.distance;
        value.shaftTubeIntensity = rt.tubeIntensity;
        value.shaftTubeTemperature = rt.tubeTemperature;
        value.shaftAdmIntensity = rt.admIntensity;
        value.envAirTemperature = rt.airTemperature;
        value.envAirPressure = rt.airPressure;
        value.envHumidity = rt.airHumidity;
        value.envMaterialTemperature = rt.materialTemperature;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        data = value;
    return rc;
}

int CDevController::SwitchToPreload()
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("SwitchToPreload", {}, kConnected, [&] {
        sim->switches().preloadMode = true;
        return int(ZS_OK);
    });
}

int CDevController::SetPreload(I_VECTOR2 preload)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    const std::string args = std::to_string(preload.elevation) + ", " + std::to_string(preload.azimuth);
    return sim->call("SetPreload", args, kConnected, [&] {
        sim->switches().preload = {{preload.elevation, preload.azimuth}};
        return int(ZS_OK);
    });
}
