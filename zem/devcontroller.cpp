// CDevController: controller-level calls on the device it was built around.
#include "zem/ZEMDevice.h"

#include "simulator.h"

using zemsim::Simulator;

zemsim::Simulator *zemsimOf(CZEMDevice *device);

namespace {
constexpr unsigned kConnected = Simulator::NeedsConnection;
constexpr unsigned kQuery = Simulator::NeedsConnection | Simulator::Query;
std::string flag(bool b)
{
    return b ? "true" : "false";
}
} // namespace

CDevController::CDevController(CZEMDevice *device) : m_device(device) {}

// Valid while disconnected: the program sets it from its settings at start-up.
int CDevController::setHomingOverride(bool on)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("setHomingOverride", flag(on), 0, [&] {
        sim->switches().homingOverride = on;
        return int(ZS_OK);
    });
}

// Only recorded: the records stay in mm and mmHg whatever the unit.
int CDevController::setSIUnit(bool si)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("setSIUnit", flag(si), 0, [&] {
        sim->switches().siUnit = si;
        ++sim->switches().siUnitCalls;
        return int(ZS_OK);
    });
}

bool CDevController::isUlvarinWithOpticalSwitch()
{
    Simulator *sim = zemsimOf(m_device);
    return sim && sim->callBool("isUlvarinWithOpticalSwitch", kQuery,
                                [&] { return sim->config().tracker.opticalSwitch; });
}

bool CDevController::isUlvarinWithNewHomingTechnic()
{
    Simulator *sim = zemsimOf(m_device);
    return sim && sim->callBool("isUlvarinWithNewHomingTechnic", kQuery,
                                [&] { return sim->config().tracker.newHomingTechnique; });
}

int CDevController::getTckTargetModelNum(zulong &model)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    zulong value = 0;
    const int rc = sim->call("getTckTargetModelNum", {}, kQuery, [&] {
        value = zulong(sim->config().tracker.model);
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        model = value;
    return rc;
}

// Without a wireless accessory the marker never appears.
int CDevController::GetWirelessLoopBack()
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("GetWirelessLoopBack", {}, kConnected, [&] {
        if (sim->config().tracker.wirelessAccessory)
            sim->switches().loopBack = true;
        return int(ZS_OK);
    });
}

int CDevController::StopWirelessLoopBack()
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("StopWirelessLoopBack", {}, kConnected, [&] {
        sim->switches().loopBack = false;
        return int(ZS_OK);
    });
}

int CDevController::setIFMOnly(bool on)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("setIFMOnly", flag(on), kConnected, [&] {
        sim->switches().ifmOnly = on;
        return int(ZS_OK);
    });
}

int CDevController::openGlimmetDlg()
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("openGlimmetDlg", {}, 0, [&] { return sim->windowResultLocked("openGlimmetDlg"); });
}
