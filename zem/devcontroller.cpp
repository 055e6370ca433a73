// CDevController: controller-level calls on the device it was built around.
#include "zem/ZEMDevice.h"

#include "simulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

using zemsim::Simulator;

// Every method below looks the simulator up through this and returns ZS_NOT_CONNECTED when it
// gives null; the two bool queries return false instead.
zemsim::Simulator *zemsimOf(CZEMDevice *device);

namespace {
// Most calls pass kConnected; the two bool queries and getTckTargetModelNum pass kQuery, while
// setHomingOverride, setSIUnit and openGlimmetDlg pass no flags at all.
constexpr unsigned kConnected = Simulator::NeedsConnection;
constexpr unsigned kQuery = Simulator::NeedsConnection | Simulator::Query;
// Booleans go into the call's argument text as "true" or "false", the same words the demo rules
// match, as in anyCall("setADMCalibFlag", "true") or anyCall("skipABCalibration", "false").
std::string flag(bool b)
{
    return b ? "true" : "false";
}
} // namespace

// Only the device is kept; the simulator is looked up again on each call, so one that is gone at
// call time gives ZS_NOT_CONNECTED for that call alone.
CDevController::CDevController(CZEMDevice *device) : m_device(device) {}

// Valid while disconnected: the program sets it from its settings at start-up.
int CDevController::setHomingOverride(bool on)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    // Passes no flags where the other setters pass kConnected.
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
        // Counted on each call, even one that repeats the current unit.
        ++sim->switches().siUnitCalls;
        return int(ZS_OK);
    });
}

bool CDevController::isUlvarinWithOpticalSwitch()
{
    // False both without a simulator and when the configured tracker has no optical switch; the
    // caller cannot tell the two apart.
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
    // The result goes into a local and reaches the caller's reference only on ZS_OK, so a refused
    // or failed call leaves model as it was; most getters below keep this pattern.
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
        // Still ZS_OK without the accessory: the call succeeds and loopBack simply stays as it
        // was.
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
    // The outcome is whatever result the simulator keeps for this window name.
    return sim->call("openGlimmetDlg", {}, 0, [&] { return sim->windowResultLocked("openGlimmetDlg"); });
}

// Refused with failNext("startQVC", code).
int CDevController::startQVC(int mode)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    // The mode becomes plain text, so a call with mode 2 gives the argument "2" that the full QVC
    // rule set starts on.
    return sim->call("startQVC", std::to_string(mode), kConnected, [&] { return sim->startQvcLocked(mode); });
}

// ---- captures ----------------------------------------------------------------

namespace {
using zemsim::Capture;
} // namespace

// Any start detaches the running capture first, so a page that freed its old
// buffer before re-arming is safe even when the new start is refused.
int CDevController::TrackerCapturingOperation(TCK_CAPTUREMODE mode, GDATCAP_TYPE *buf, TCKDATAMASK mask,
                                              zulong count, zulong rate, void *&handle, bool withFlag)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    // Built before the call so that refused starts are logged with their arguments too; the buffer
    // shows only as set or null.
    const std::string args = "mode=" + std::to_string(int(mode)) + ", buf=" + (buf ? "set" : "null") +
                             ", mask=" + Capture::maskText(mask) + ", count=" + std::to_string(count) +
                             ", rate=" + std::to_string(rate) + ", flag=" + flag(withFlag);
    void *value = nullptr;
    const int rc = sim->call("TrackerCapturingOperation", args, kConnected, [&] {
        zemsim::Capture &capture = sim->capture();
        capture.detach();
        // CaptureStepResponse is refused here and goes through the other overload; a refusal still
        // leaves the old capture detached.
        const bool known =
            mode == CaptureTriggered || mode == CaptureContinuous || mode == CaptureOpticalSwitch;
        if (!known || !Capture::fits(buf, mask, count))
            return int(ZS_INVALID_ARGUMENT);
        // The sampling period is worked out by the simulator from the mode and the requested rate.
        capture.start(mode, buf, mask, count, rate, withFlag, sim->capturePeriodLocked(mode, rate));
        // The handle is the address of the Capture the simulator returned, not an object made for
        // this start.
        value = &capture;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        handle = value;
    return rc;
}

// Step response captures (mode 1) only. An empty mask captures nothing and is
// no error.
int CDevController::TrackerCapturingOperation(TCK_CAPTUREMODE mode, TCKDATAMASK mask, GDATCAP_TYPE *buf,
                                              zulong count, zulong rate, void *&handle)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    const std::string args = "mode=" + std::to_string(int(mode)) + ", mask=" + Capture::maskText(mask) +
                             ", buf=" + (buf ? "set" : "null") + ", count=" + std::to_string(count) +
                             ", rate=" + std::to_string(rate);
    void *value = nullptr;
    const int rc = sim->call("TrackerCapturingOperation", args, kConnected, [&] {
        zemsim::Capture &capture = sim->capture();
        capture.detach();
        // Checked before the mask, so a null buffer or a zero count is refused even with an empty
        // mask.
        if (mode != CaptureStepResponse || !buf || count == 0)
            return int(ZS_INVALID_ARGUMENT);
        // Succeeds with value still null, so the caller's handle is left untouched, although any
        // running capture was already detached.
        if (mask.word[0] == 0 && mask.word[1] == 0)
            return int(ZS_OK);
        if (!Capture::fits(buf, mask, count))
            return int(ZS_INVALID_ARGUMENT);
        capture.start(mode, buf, mask, count, rate, false, sim->capturePeriodLocked(mode, rate));
        // Comes after capture.start, once the buffer is attached.
        sim->stepResponseStartLocked();
        value = &capture;
        return int(ZS_OK);
    });
    // Both conditions are needed: the empty-mask path returns ZS_OK without a capture.
    if (rc == ZS_OK && value)
        handle = value;
    return rc;
}

int CDevController::TrackerFIFOinformation(FIFO_INFO &info)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    FIFO_INFO value{};
    const int rc = sim->call("TrackerFIFOinformation", {}, kConnected, [&] {
        // Pending samples are committed before the count is read, so the reported sampleCount
        // includes them.
        sim->commitCaptureLocked();
        value.sampleCount = sim->capture().committed();
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        info = value;
    return rc;
}

int CDevController::TrackerStopDataCollection()
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("TrackerStopDataCollection", {}, kConnected, [&] {
        // Same commit as TrackerFIFOinformation, then the capture is detached.
        sim->commitCaptureLocked();
        sim->capture().detach();
        return int(ZS_OK);
    });
}

// ---- birdbath and the parameter file -------------------------------------------

namespace {
std::string number(double v)
{
    // %g keeps six significant digits: 20.5 prints "20.5", 1234567 prints "1.23457e+06".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
} // namespace

int CDevController::updateBirdBathCalibTemp(float airTempC, int smrIndex)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    const std::string args = number(airTempC) + ", " + std::to_string(smrIndex);
    return sim->call("updateBirdBathCalibTemp", args, kConnected, [&] {
        // Three SMR slots, 0 to 2; NaN or infinite temperatures are refused. The value is written
        // straight into the working set, not through changeWorking.
        if (smrIndex < 0 || smrIndex > 2 || !std::isfinite(airTempC))
            return int(ZS_INVALID_ARGUMENT);
        sim->prm().working.birdbathTemp[smrIndex] = airTempC;
        return int(ZS_OK);
    });
}

// The correction is measured minus true, so the belief moves against it.
int CDevController::updateBirdBathCalib(float correctionMm, int smrIndex)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    const std::string args = number(correctionMm) + ", " + std::to_string(smrIndex);
    return sim->call("updateBirdBathCalib", args, kConnected, [&] {
        if (smrIndex < 0 || smrIndex > 2 || !std::isfinite(correctionMm))
            return int(ZS_INVALID_ARGUMENT);
        zemsim::PrmSet changed = sim->prm().working;
        // Example: a slot holding 200.00 mm and a correction of 0.02 mm becomes 199.98 mm;
        // changeWorking's return code is the call's result.
        changed.birdbath[smrIndex] -= double(correctionMm);
        return sim->prm().changeWorking(changed);
    });
}

int CDevController::uploadPRMFile()
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("uploadPRMFile", {}, kConnected, [&] {
        std::string error;
        // Reads from the simulator's parameter directory for the configured tracker id; the error
        // text reaches only stderr, the caller gets just the code.
        const int rc = sim->prm().upload(sim->prmDir(), sim->config().tracker.id, &error);
        if (rc != ZS_OK)
            std::fprintf(stderr, "parameter file upload: %s\n", error.c_str());
        return rc;
    });
}

// Re-reads the tracker's file to check it; the working set stays as it is, so
// updates made before the re-read are not lost.
int CDevController::parsePRMFile()
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("parsePRMFile", {}, kConnected, [&] {
        std::string error;
        // A static check on the store that never touches sim->prm().
        const int rc = zemsim::PrmStore::check(sim->prmDir(), sim->config().tracker.id, &error);
        if (rc != ZS_OK)
            std::fprintf(stderr, "parameter file: %s\n", error.c_str());
        return rc;
    });
}

// ---- live data -------------------------------------------------------------------

int CDevController::GetRTData(REALTIME_INFO &rt, int &status)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    REALTIME_INFO value;
    int valid = ZS_RT_INVALID;
    const int rc = sim->call("GetRTData", "status", kConnected, [&] {
        // A held record wins and is always reported valid; otherwise the model fills the record
        // and validity follows whether it is locked.
        if (sim->heldRealtime()) {
            value = *sim->heldRealtime();
            valid = ZS_OK;
        } else {
            sim->model().fill(value, sim->now(), sim->noise());
            valid = sim->model().locked() ? int(ZS_OK) : int(ZS_RT_INVALID);
        }
        // The call itself succeeds even when the data are invalid; validity is reported only
        // through status.
        return int(ZS_OK);
    });
    if (rc == ZS_OK) {
        std::memcpy(static_cast<void *>(&rt), &value, sizeof rt);
        status = valid;
    }
    return rc;
}

int CDevController::GetRTData(REALTIME_INFO &rt, DTCKESSENTIALDATA &essential)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    REALTIME_INFO value;
    const int rc = sim->call("GetRTData", "essential", kConnected, [&] {
        if (sim->heldRealtime())
            value = *sim->heldRealtime();
        else
            sim->model().fill(value, sim->now(), sim->noise());
        return int(ZS_OK);
    });
    if (rc == ZS_OK) {
        std::memcpy(static_cast<void *>(&rt), &value, sizeof rt);
        // The essential block is always zeroed, and no validity is returned, so this overload does
        // not report whether the model is locked.
        std::memset(static_cast<void *>(&essential), 0, sizeof essential);
    }
    return rc;
}

// Only the raw ADM distance of the homed nest is written.
int CDevController::GetRTDataInternal(REALTIMEINFOINTERNAL &record)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    float value = 0;
    const int rc = sim->call("GetRTDataInternal", {}, kConnected, [&] {
        // Converted to float; only fDistance2De is written, at its offset, and every other field
        // of the caller's record keeps its contents.
        value = float(sim->model().rawAdmAtNest(sim->model().homeNest()));
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        std::memcpy(reinterpret_cast<unsigned char *>(&record) + offsetof(REALTIMEINFOINTERNAL, fDistance2De),
                    &value, sizeof value);
    return rc;
}

// ---- ADM compensation --------------------------------------------------------------

namespace {

std::string params(const float *p)
{
    // Four values separated by spaces for the call log, or "null"; it runs before the call, so a
    // null array is logged rather than read.
    if (!p)
        return "null";
    return number(p[0]) + " " + number(p[1]) + " " + number(p[2]) + " " + number(p[3]);
}

bool finiteParams(const float *p)
{
    // Null counts as not finite, so a null array gets ZS_INVALID_ARGUMENT from the callers below.
    return p && std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) && std::isfinite(p[3]);
}

// A switch call that only records its state.
int recordSwitch(CZEMDevice *device, const char *name, bool on, bool zemsim::Switches::*field)
{
    // Shared by the four ADM switch setters; the member pointer picks which Switches flag takes
    // the value.
    Simulator *sim = zemsimOf(device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call(name, flag(on), kConnected, [&] {
        sim->switches().*field = on;
        return int(ZS_OK);
    });
}

} // namespace

int CDevController::OpticalSwitchMode(int a, int b)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("OpticalSwitchMode", std::to_string(a) + ", " + std::to_string(b), kConnected, [&] {
        // The pair is stored as given, with no check on either value.
        sim->switches().opticalSwitchMode = {{a, b}};
        return int(ZS_OK);
    });
}

int CDevController::isADMSplineFilePresent(bool &present)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    bool value = false;
    const int rc = sim->call("isADMSplineFilePresent", {}, kConnected, [&] {
        // Comes from the tracker configuration.
        value = sim->config().tracker.admSplineFile;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        present = value;
    return rc;
}

int CDevController::getAdmUserParam(float out[4])
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    std::array<float, 4> value{};
    const int rc = sim->call("getAdmUserParam", {}, kConnected, [&] {
        // The null check sits inside the call so that the attempt is logged; the copy out below
        // runs only on ZS_OK.
        if (!out)
            return int(ZS_INVALID_ARGUMENT);
        value = sim->prm().working.adm;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        std::memcpy(out, value.data(), sizeof(float) * 4);
    return rc;
}

int CDevController::updateAdmUserParam(const float in[4])
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("updateAdmUserParam", params(in), kConnected, [&] {
        if (!finiteParams(in))
            return int(ZS_INVALID_ARGUMENT);
        zemsim::PrmSet changed = sim->prm().working;
        // All four values replace the working ADM parameters in one changeWorking.
        std::copy(in, in + 4, changed.adm.begin());
        return sim->prm().changeWorking(changed);
    });
}

int CDevController::instanceABCfromPrm(const float in[4])
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("instanceABCfromPrm", params(in), kConnected, [&] {
        if (!finiteParams(in))
            return int(ZS_INVALID_ARGUMENT);
        zemsim::PrmSet changed = sim->prm().working;
        // Same change as updateAdmUserParam.
        std::copy(in, in + 4, changed.adm.begin());
        return sim->prm().changeWorking(changed);
    });
}

int CDevController::setADMCalibFlag(bool on)
{
    return recordSwitch(m_device, "setADMCalibFlag", on, &zemsim::Switches::admCalibFlag);
}

int CDevController::setADMCalibrationSwitch(bool on)
{
    return recordSwitch(m_device, "setADMCalibrationSwitch", on, &zemsim::Switches::admCalibrationSwitch);
}

int CDevController::AdmBirdbathCalibSwitch(bool on)
{
    return recordSwitch(m_device, "AdmBirdbathCalibSwitch", on, &zemsim::Switches::admBirdbathCalibSwitch);
}

int CDevController::skipABCalibration(bool on)
{
    return recordSwitch(m_device, "skipABCalibration", on, &zemsim::Switches::skipAbCalibration);
}

int CDevController::call_InitADM()
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("call_InitADM", {}, kConnected, [&] {
        // Takes the working ADM parameters as they are now; changes made to the working set later
        // are not picked up by this call.
        sim->switches().admActive = sim->prm().working.adm;
        ++sim->switches().initAdmCalls;
        return int(ZS_OK);
    });
}

// The raw ADM at the homed nest minus the distance the IFM is reset to there.
int CDevController::getABCOffset(float &offset)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    float value = 0;
    const int rc = sim->call("getABCOffset", {}, kConnected, [&] {
        const int nest = sim->model().homeNest();
        // Uses the stored birdbath distance, not the working one that updateBirdBathCalib changes.
        // Example: raw ADM 200.05 mm and a stored 200.00 mm give an offset of 0.05 mm.
        value = float(sim->model().rawAdmAtNest(nest) - sim->prm().stored.birdbath[nest]);
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        offset = value;
    return rc;
}

int CDevController::AdmBBCalibration(bool &done, bool flagIn, float &bbDistance, int &code, int smrIndex)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    float distance = 0;
    const std::string args = flag(flagIn) + ", " + std::to_string(smrIndex);
    const int rc = sim->call("AdmBBCalibration", args, kConnected, [&] {
        // Same 0 to 2 range as the birdbath updates; flagIn only appears in the logged arguments.
        if (smrIndex < 0 || smrIndex > 2)
            return int(ZS_INVALID_ARGUMENT);
        distance = float(sim->prm().stored.birdbath[smrIndex]);
        return int(ZS_OK);
    });
    if (rc == ZS_OK) {
        // A successful call always reports done with code 0 and the stored distance.
        done = true;
        bbDistance = distance;
        code = 0;
    }
    return rc;
}
