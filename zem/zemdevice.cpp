// CZEMDevice: each call runs under the simulator's lock, copies what it must
// return into locals, and writes the caller's outputs only after the lock is
// released and only on success.
#include "zem/ZEMDevice.h"

#include "messages.h"
#include "simulator.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using zemsim::Simulator;

namespace {

// Six significant digits, as %g gives: 0.1234567 becomes 0.123457 in the argument text.
std::string num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string flag(bool b)
{
    return b ? "true" : "false";
}

// Float arguments widen to double, so a NaN or infinite float is caught too.
bool finite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// Every model except none and the two ORQ models counts as a probe, so only those three are
// refused by AccMeasure, AccScan and getTipPos.
bool isProbe(int model)
{
    return model != ZEM_MODEL_NONE && model != ZEM_MODEL_ORQ && model != ZEM_MODEL_ORQ2;
}

// Exact, case-sensitive match on the configured name; any other spelling is TRACKER_TYPE_UNKNOWN.
TRACKER_TYPE typeOf(const std::string &name)
{
    if (name == "Dalvin")
        return TRACKER_TYPE_DALVIN;
    if (name == "TessolTracker")
        return TRACKER_TYPE_TESSOL;
    if (name == "Ulvarin Tracker")
        return TRACKER_TYPE_ULVARIN;
    if (name == "Dalvin Plus")
        return TRACKER_TYPE_DALVIN_PLUS;
    return TRACKER_TYPE_UNKNOWN;
}

constexpr unsigned kConnected = Simulator::NeedsConnection;
// getTrackerIP through IsZirpa3 pass kQuery; the other connected calls pass only NeedsConnection.
constexpr unsigned kQuery = Simulator::NeedsConnection | Simulator::Query;

} // namespace

// A null device gives a null simulator; otherwise the one the device owns.
zemsim::Simulator *zemsimOf(CZEMDevice *device)
{
    return device ? device->m_sim : nullptr;
}

// Each device owns one Simulator for its whole life, deleted in the destructor; the created hook
// runs once it is in place.
CZEMDevice::CZEMDevice() : m_sim(new Simulator)
{
    zemsim::runDeviceCreatedHook(this);
}

CZEMDevice::~CZEMDevice()
{
    delete m_sim;
}

// ---- connection --------------------------------------------------------------

int CZEMDevice::Connect(const zchar *prmDir, int deviceType, ZEMTaskCallback callback, void *context,
                        const zchar *address)
{
    const std::string dir = zemsim::fromText(prmDir);
    const std::string addr = zemsim::fromText(address);
    // A null address is logged as null and handed on as a null pointer rather than as converted
    // text.
    const std::string args = "prmDir=\"" + dir + "\", deviceType=" + std::to_string(deviceType) +
                             ", address=" + (address ? "\"" + addr + "\"" : std::string("null"));
    // No connection flag, since Connect has to run while disconnected.
    return m_sim->call("Connect", args, 0, [&] {
        return m_sim->connectLocked(dir, deviceType, callback, context, address ? &addr : nullptr);
    });
}

int CZEMDevice::DisConnect()
{
    return m_sim->call("DisConnect", {}, kConnected, [&] { return m_sim->disconnectLocked(); });
}

bool CZEMDevice::isIFMAvailable()
{
    return m_sim->callBool("isIFMAvailable", kConnected,
                           [&] { return m_sim->config().tracker.ifmAvailable; });
}

int CZEMDevice::EnableCameraMode(bool on)
{
    // Switching off is always accepted; switching on needs a configured camera.
    return m_sim->call("EnableCameraMode", flag(on), kConnected, [&] {
        if (on && !m_sim->config().tracker.camera)
            return int(ZS_NOT_SUPPORTED);
        m_sim->switches().camera = on;
        return int(ZS_OK);
    });
}

// ---- device information ------------------------------------------------------

// Still answers after DisConnect: the disconnect line goes to the same log.
int CZEMDevice::getTrackerID(int &id)
{
    int value = 0;
    // Flags 0 let it run disconnected, so it checks queriesFail itself rather than through kQuery.
    // Before any connection it refuses; after a disconnect it gives the last id.
    const int rc = m_sim->call("getTrackerID", {}, 0, [&] {
        if (m_sim->state() == Simulator::Disconnected) {
            if (!m_sim->everConnected())
                return int(ZS_NOT_CONNECTED);
            value = m_sim->lastTrackerId();
            return int(ZS_OK);
        }
        if (m_sim->config().tracker.queriesFail)
            return int(ZS_QUERY_FAILED);
        value = m_sim->config().tracker.id;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        id = value;
    return rc;
}

int CZEMDevice::getTrackerIP(unsigned char ip[4])
{
    std::array<uint8_t, 4> value{};
    const int rc = m_sim->call("getTrackerIP", {}, kQuery, [&] {
        // The null check runs inside the call; only on success are four bytes copied to ip.
        if (!ip)
            return int(ZS_INVALID_ARGUMENT);
        value = m_sim->config().tracker.ip;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        std::memcpy(ip, value.data(), 4);
    return rc;
}

int CZEMDevice::getModel(ZEMDEVICE_MODEL &model)
{
    int value = 0;
    const int rc = m_sim->call("getModel", {}, kQuery, [&] {
        value = m_sim->config().tracker.model;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        model = static_cast<ZEMDEVICE_MODEL>(value);
    return rc;
}

int CZEMDevice::getTrackerType(zchar name[ZEM_TEXT_UNITS], TRACKER_TYPE &type)
{
    std::string value;
    const int rc = m_sim->call("getTrackerType", {}, kQuery, [&] {
        if (!name)
            return int(ZS_INVALID_ARGUMENT);
        value = m_sim->config().tracker.typeName;
        return int(ZS_OK);
    });
    if (rc == ZS_OK) {
        zemsim::copyText(value, name);
        // The enum follows from the name through typeOf, after the lock is released.
        type = typeOf(value);
    }
    return rc;
}

int CZEMDevice::getFirmwareVersion(zchar text[ZEM_TEXT_UNITS])
{
    std::string value;
    const int rc = m_sim->call("getFirmwareVersion", "text", kQuery, [&] {
        if (!text)
            return int(ZS_INVALID_ARGUMENT);
        const zemsim::TrackerInfo &t = m_sim->config().tracker;
        // Major 3 and minor 12 give "3.12"; to_string does not pad the minor.
        value = std::to_string(t.firmwareMajor) + "." + std::to_string(t.firmwareMinor);
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        zemsim::copyText(value, text);
    return rc;
}

int CZEMDevice::getFirmwareVersion(zulong &major, zulong &minor)
{
    zulong ma = 0, mi = 0;
    // Differs from the text overload only in the argument text, "numbers" against "text".
    const int rc = m_sim->call("getFirmwareVersion", "numbers", kQuery, [&] {
        ma = zulong(m_sim->config().tracker.firmwareMajor);
        mi = zulong(m_sim->config().tracker.firmwareMinor);
        return int(ZS_OK);
    });
    if (rc == ZS_OK) {
        major = ma;
        minor = mi;
    }
    return rc;
}

int CZEMDevice::getLicenseOwner(zchar text[ZEM_TEXT_UNITS])
{
    std::string value;
    const int rc = m_sim->call("getLicenseOwner", {}, kQuery, [&] {
        if (!text)
            return int(ZS_INVALID_ARGUMENT);
        value = m_sim->config().tracker.licenseOwner;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        zemsim::copyText(value, text);
    return rc;
}

int CZEMDevice::getAccSerialNumber(int &serial)
{
    int value = 0;
    const int rc = m_sim->call("getAccSerialNumber", {}, kQuery, [&] {
        value = m_sim->config().tracker.accessorySerial;
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        serial = value;
    return rc;
}

int CZEMDevice::getSystemUptime(int &minutes)
{
    int value = 0;
    const int rc = m_sim->call("getSystemUptime", {}, kQuery, [&] {
        const double run = m_sim->model().sinceConnect(m_sim->now());
        // Whole minutes since connect are added to the configured uptime, a negative span counting
        // as 0: 100 minutes configured and 150 s connected give 102.
        value = m_sim->config().tracker.uptimeMinutes + int(std::floor(std::max(0.0, run) / 60.0));
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        minutes = value;
    return rc;
}

bool CZEMDevice::IsZirpa3()
{
    return m_sim->callBool("IsZirpa3", kQuery, [&] { return m_sim->config().tracker.zirpa3; });
}

// ---- tasks -------------------------------------------------------------------

namespace {
int powerCheck(Simulator *sim)
{
    // The code handed to startTaskLocked alongside each powered task.
    return sim->switches().power ? int(ZS_OK) : int(ZS_POWER_OFF);
}
} // namespace

int CZEMDevice::Home(int smrIndex)
{
    return m_sim->call("Home", std::to_string(smrIndex), kConnected, [&] {
        // Nests 0 to 2 only, as in getHomePosition.
        if (smrIndex < 0 || smrIndex > 2)
            return int(ZS_INVALID_ARGUMENT);
        // The operator event is raised only when a Home can start: nothing running and power on.
        if (!m_sim->taskRunningLocked() && m_sim->switches().power)
            m_sim->operatorEventLocked(zemsim::OperatorEvent::Home);
        zemsim::RunningTask task;
        task.kind = zemsim::RunningTask::Home;
        task.code = TaskHome;
        task.nest = smrIndex;
        const int rc = m_sim->startTaskLocked(task, powerCheck(m_sim));
        // The nest is recorded only once the task has started.
        if (rc == ZS_OK)
            m_sim->homeStartedLocked(smrIndex);
        return rc;
    });
}

int CZEMDevice::RemoteHome(const RESET_CARTESIAN &position)
{
    // One copy feeds both the argument text and the checks, so the two agree.
    const RESET_CARTESIAN p = position;
    const std::string args = "X=" + num(p.X) + ", Y=" + num(p.Y) + ", Z=" + num(p.Z) + ", az=" + num(p.az) +
                             ", el=" + num(p.el) + ", IFM=" + flag(p.IFM) +
                             ", flag=" + std::to_string(p.flag);
    return m_sim->call("RemoteHome", args, kConnected, [&] {
        // Every coordinate must be finite and elevation within ±90°; IFM and flag pass unchecked.
        if (!finite({p.X, p.Y, p.Z, p.az, p.el}) || std::fabs(p.el) > 90.0)
            return int(ZS_INVALID_ARGUMENT);
        zemsim::RunningTask task;
        task.kind = zemsim::RunningTask::RemoteHome;
        task.code = TaskHome;
        task.remote = p;
        const int rc = m_sim->startTaskLocked(task, powerCheck(m_sim));
        if (rc == ZS_OK) {
            m_sim->switches().hasRemoteHome = true;
            m_sim->switches().lastRemoteHome = p;
        }
        return rc;
    });
}

int CZEMDevice::VirtualLevel(bool on)
{
    return m_sim->call("VirtualLevel", flag(on), kConnected, [&] {
        zemsim::RunningTask task;
        task.kind = zemsim::RunningTask::VirtualLevel;
        task.code = TaskVirtualLevel;
        const bool none = m_sim->config().tracker.model == ZEM_MODEL_NONE;
        // Without an accessory model ZS_NO_ACCESSORY goes to startTaskLocked in place of ZS_OK;
        // there is no power check here.
        return m_sim->startTaskLocked(task, none ? int(ZS_NO_ACCESSORY) : int(ZS_OK));
    });
}

int CZEMDevice::applyVirtualLevel(bool a, bool b, const double frame[3])
{
    std::array<double, 3> f{{0, 0, 0}};
    // A null frame is logged as null and refused inside the call.
    if (frame)
        f = {{frame[0], frame[1], frame[2]}};
    const std::string args = flag(a) + ", " + flag(b) + ", frame=" +
                             (frame ? num(f[0]) + " " + num(f[1]) + " " + num(f[2]) : std::string("null"));
    return m_sim->call("applyVirtualLevel", args, kConnected, [&] {
        if (!frame || !finite({f[0], f[1], f[2]}))
            return int(ZS_INVALID_ARGUMENT);
        zemsim::RunningTask task;
        task.kind = zemsim::RunningTask::ApplyLevel;
        task.code = TaskVirtualLevel;
        task.frame = f;
        const bool none = m_sim->config().tracker.model == ZEM_MODEL_NONE;
        return m_sim->startTaskLocked(task, none ? int(ZS_NO_ACCESSORY) : int(ZS_OK));
    });
}

int CZEMDevice::getDLVVirtualLevelFrame(double a[6], double b[9], double frame[3])
{
    std::array<double, 3> f{};
    double tiltX = 0, tiltY = 0;
    const int rc = m_sim->call("getDLVVirtualLevelFrame", {}, kConnected, [&] {
        if (!a || !b || !frame)
            return int(ZS_INVALID_ARGUMENT);
        // Frame and tilts are taken under the lock; the matrix is built after it is released.
        f = m_sim->switches().levelFrame;
        REALTIME_INFO rt;
        m_sim->model().fill(rt, m_sim->now(), m_sim->noise());
        tiltX = rt.levelX;
        tiltY = rt.levelY;
        return int(ZS_OK);
    });
    if (rc != ZS_OK)
        return rc;
    // a holds the three frame angles, the live level tilts in x and y, and a zero.
    const double values[6] = {f[0], f[1], f[2], tiltX, tiltY, 0.0};
    std::memcpy(a, values, sizeof values);
    // Rotation of the level frame: about x by XX, then about y by YY.
    const double cx = std::cos(zemsim::rad(f[0])), sx = std::sin(zemsim::rad(f[0]));
    const double cy = std::cos(zemsim::rad(f[1])), sy = std::sin(zemsim::rad(f[1]));
    // Row-major Ry(YY)·Rx(XX); only the first two angles enter it. f = {90, 0, …} gives rows (1 0
    // 0), (0 0 −1), (0 1 0).
    const double m[9] = {cy, sx * sy, cx * sy, 0, cx, -sx, -sy, sx * cy, cx * cy};
    std::memcpy(b, m, sizeof m);
    frame[0] = f[0];
    frame[1] = f[1];
    frame[2] = f[2];
    return rc;
}

int CZEMDevice::JogTo(TARGET_EXTENDED &target)
{
    const TARGET_EXTENDED t = target;
    return m_sim->call("JogTo", "az=" + num(t.az) + ", el=" + num(t.el), kConnected, [&] {
        // Elevation is absolute here, so anything beyond ±90° is refused.
        if (!finite({t.az, t.el}) || std::fabs(t.el) > 90.0)
            return int(ZS_INVALID_ARGUMENT);
        zemsim::RunningTask task;
        task.kind = zemsim::RunningTask::JogTo;
        task.code = TaskJogTo;
        task.toAz = t.az;
        task.toEl = t.el;
        const int rc = m_sim->startTaskLocked(task, powerCheck(m_sim));
        if (rc == ZS_OK)
            m_sim->switches().lastJogTo = t;
        return rc;
    });
}

int CZEMDevice::JogBy(TARGET_JOG &jog)
{
    const TARGET_JOG j = jog;
    return m_sim->call("JogBy", "dAz=" + num(j.dAz) + ", dEl=" + num(j.dEl), kConnected, [&] {
        // dEl is a change, so up to ±180° is allowed.
        if (!finite({j.dAz, j.dEl}) || std::fabs(j.dEl) > 180.0)
            return int(ZS_INVALID_ARGUMENT);
        zemsim::RunningTask task;
        task.kind = zemsim::RunningTask::JogBy;
        task.code = TaskJogBy;
        task.toAz = j.dAz; // relative until the task starts
        task.toEl = j.dEl;
        const int rc = m_sim->startTaskLocked(task, powerCheck(m_sim));
        if (rc == ZS_OK)
            m_sim->switches().lastJogBy = j;
        return rc;
    });
}

int CZEMDevice::TargetSearch(float distanceM, float radiusMm, float third)
{
    const std::string args = num(distanceM) + " m, " + num(radiusMm) + " mm, " + num(third);
    return m_sim->call("TargetSearch", args, kConnected, [&] {
        // Distance and radius must both be positive; the third value need only be finite.
        if (!finite({distanceM, radiusMm, third}) || !(distanceM > 0) || !(radiusMm > 0))
            return int(ZS_INVALID_ARGUMENT);
        zemsim::RunningTask task;
        task.kind = zemsim::RunningTask::TargetSearch;
        task.code = TaskTargetSearch;
        // Metres to millimetres: 2.5 m becomes 2500; the radius is already in mm.
        task.searchDistance = double(distanceM) * 1000.0;
        task.searchRadius = radiusMm;
        return m_sim->startTaskLocked(task, powerCheck(m_sim));
    });
}

int CZEMDevice::AccSearch()
{
    return m_sim->call("AccSearch", {}, kConnected, [&] {
        zemsim::RunningTask task;
        task.kind = zemsim::RunningTask::AccSearch;
        task.code = TaskAccessorySearch;
        // Neither power nor accessory is checked: startTaskLocked always gets ZS_OK.
        return m_sim->startTaskLocked(task, ZS_OK);
    });
}

int CZEMDevice::AccMeasure(int n, bool b)
{
    return m_sim->call("AccMeasure", std::to_string(n) + ", " + flag(b), kConnected, [&] {
        zemsim::RunningTask task;
        task.kind = zemsim::RunningTask::AccMeasure;
        task.code = TaskProbeMeasure;
        const bool probe = isProbe(m_sim->config().tracker.model);
        return m_sim->startTaskLocked(task, probe ? int(ZS_OK) : int(ZS_NO_ACCESSORY));
    });
}

int CZEMDevice::AbortTask()
{
    // Flags 0, so the call itself requires no connection.
    return m_sim->call("AbortTask", {}, 0, [&] { return m_sim->abortLocked(); });
}

// 0 while disconnected: ZS_NOT_CONNECTED would read as the connect task.
// A failed query gives its code negated, which no task code is, so the
// caller can tell it from no task.
int CZEMDevice::getCurrentTask()
{
    int task = 0;
    bool answered = false;
    const int rc = m_sim->call("getCurrentTask", {}, 0, [&] {
        task = m_sim->currentTaskLocked();
        answered = true;
        // The task code is also the call's result; answered tells it apart from a refusal, which
        // returns negated, so a refusal code 7 comes back as −7.
        return task;
    });
    return answered ? task : -rc;
}

// ---- live data ---------------------------------------------------------------

int CZEMDevice::getRTData(REALTIME_INFO &rt)
{
    REALTIME_INFO value;
    const int rc = m_sim->call("getRTData", {}, kConnected, [&] {
        // A held frame, when there is one, is returned in place of the model's live one.
        if (m_sim->heldRealtime())
            value = *m_sim->heldRealtime();
        else
            m_sim->model().fill(value, m_sim->now(), m_sim->noise());
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        std::memcpy(static_cast<void *>(&rt), &value, sizeof rt);
    return rc;
}

int CZEMDevice::getHomePosition(POLAR_REF &ref, int nest)
{
    POLAR_REF value{};
    const int rc = m_sim->call("getHomePosition", std::to_string(nest), kConnected, [&] {
        if (nest < 0 || nest > 2)
            return int(ZS_INVALID_ARGUMENT);
        value = m_sim->model().homePosition(nest);
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        ref = value;
    return rc;
}

// ---- accessory, probe and the library's windows -------------------------------

// The library's own windows never appear here; the call is recorded and
// answers with the configured code.
int CZEMDevice::openAccOffsetDlg()
{
    return m_sim->call("openAccOffsetDlg", {}, 0,
                       [&] { return m_sim->windowResultLocked("openAccOffsetDlg"); });
}

int CZEMDevice::displayAttitudes()
{
    return m_sim->call("displayAttitudes", {}, 0,
                       [&] { return m_sim->windowResultLocked("displayAttitudes"); });
}

int CZEMDevice::openProbeWirelessStrengthDialog(void *parent)
{
    return m_sim->call("openProbeWirelessStrengthDialog", parent ? "parent" : "null", 0,
                       [&] { return m_sim->windowResultLocked("openProbeWirelessStrengthDialog"); });
}

int CZEMDevice::getTipPos(D_VECTOR3 &tip, D_VECTOR3 &second, double *buffer, bool &flag)
{
    zemsim::Vec3 value;
    const int rc = m_sim->call("getTipPos", {}, kConnected, [&] {
        if (!isProbe(m_sim->config().tracker.model))
            return int(ZS_NO_ACCESSORY);
        if (!m_sim->switches().tipMeasured)
            return int(ZS_NO_DATA);
        value = m_sim->config().tracker.tip;
        return int(ZS_OK);
    });
    if (rc != ZS_OK)
        return rc;
    tip = D_VECTOR3(value.x, value.y, value.z);
    second = D_VECTOR3();
    if (buffer) {
        // The remaining entries are zero; all 16 are written, so buffer must hold 16 doubles.
        double out[16] = {value.x, value.y, value.z};
        std::memcpy(buffer, out, sizeof out);
    }
    // flag here is the parameter, shadowing the helper, and is set true on every success.
    flag = true;
    return rc;
}

// Scanning data is not produced; a null callback is never called.
int CZEMDevice::AccScan(int n, bool b, ZEMTaskCallback callback, void *context)
{
    (void)callback;
    (void)context;
    return m_sim->call("AccScan", std::to_string(n) + ", " + flag(b), kConnected, [&] {
        if (!isProbe(m_sim->config().tracker.model))
            return int(ZS_NO_ACCESSORY);
        // Cleared again by stopMeasure.
        m_sim->switches().scanning = true;
        return int(ZS_OK);
    });
}

// Commits what is due, then the buffer is the caller's again.
int CZEMDevice::stopMeasure()
{
    return m_sim->call("stopMeasure", {}, 0, [&] {
        // Flags 0 let stopMeasure run connected or not. Due samples are committed before the
        // capture detaches from the caller's buffer, and the sigma run stops last.
        m_sim->switches().scanning = false;
        m_sim->commitCaptureLocked();
        m_sim->capture().detach();
        m_sim->sigma().stop();
        return int(ZS_OK);
    });
}

// ---- captures ----------------------------------------------------------------

int CZEMDevice::TrackerCommandTrigger()
{
    return m_sim->call("TrackerCommandTrigger", {}, kConnected, [&] {
        // The operator event is raised even when the trigger is then refused.
        m_sim->operatorEventLocked(zemsim::OperatorEvent::Trigger);
        zemsim::Capture &capture = m_sim->capture();
        // One instant for the sample and for what the operator is told of it.
        const double now = m_sim->now();
        const bool sigma = m_sim->sigma().running();
        // A running sigma measurement alone is enough for the trigger to be accepted.
        if (!capture.armed() && !sigma)
            return int(ZS_NO_CAPTURE);
        // The sigma result becomes the return code unless a missing lock below overrides it.
        int rc = sigma ? m_sim->triggerSigmaLocked(now) : int(ZS_OK);
        switch (capture.mode()) {
        case CaptureTriggered:
        case CaptureOpticalSwitch:
            // A full capture takes the trigger without a sample and without an error.
            if (capture.full())
                break;
            if (capture.requireLock() && !m_sim->model().locked()) {
                rc = ZS_NO_TARGET;
                break;
            }
            capture.schedule(now);
            break;
        case CaptureContinuous:
            // A later trigger leaves a running stream alone.
            if (!capture.streaming())
                capture.startStream(now);
            break;
        case CaptureStepResponse:
            m_sim->stepResponseTriggerLocked();
            break;
        case CaptureTtl:
            // The TTL input listens only for the capture with this starts() count, so a later
            // capture needs its own trigger.
            m_sim->ttl().arm(capture.starts());
            break;
        default:
            break;
        }
        // The commit runs on every path through the switch, the refused lock included.
        m_sim->commitCaptureLocked();
        return rc;
    });
}

int CZEMDevice::getDataCaptureMode(TCK_CAPTUREMODE &mode)
{
    int value = 0;
    const int rc = m_sim->call("getDataCaptureMode", {}, kConnected, [&] {
        // Due samples are committed before the mode is read.
        m_sim->commitCaptureLocked();
        value = m_sim->capture().mode();
        return int(ZS_OK);
    });
    if (rc == ZS_OK)
        mode = static_cast<TCK_CAPTUREMODE>(value);
    return rc;
}

// ---- modes and power ---------------------------------------------------------

int CZEMDevice::SwitchToTrack()
{
    return m_sim->call("SwitchToTrack", {}, kConnected, [&] {
        // Busy is checked before power, so a running task answers ZS_BUSY even with power off;
        // otherwise the model's own code is returned.
        if (m_sim->taskRunningLocked())
            return int(ZS_BUSY);
        if (!m_sim->switches().power)
            return int(ZS_POWER_OFF);
        return m_sim->model().switchToTrack(m_sim->now(), m_sim->switches().ifmOnly);
    });
}

int CZEMDevice::SwitchToIdle()
{
    // Unlike the other mode switches, idle needs no power.
    return m_sim->call("SwitchToIdle", {}, kConnected, [&] {
        if (m_sim->taskRunningLocked())
            return int(ZS_BUSY);
        m_sim->model().switchToIdle();
        return int(ZS_OK);
    });
}

int CZEMDevice::SwitchToPosition()
{
    return m_sim->call("SwitchToPosition", {}, kConnected, [&] {
        if (m_sim->taskRunningLocked())
            return int(ZS_BUSY);
        if (!m_sim->switches().power)
            return int(ZS_POWER_OFF);
        m_sim->model().switchToPosition();
        return int(ZS_OK);
    });
}

int CZEMDevice::PowerEnable()
{
    return m_sim->call("PowerEnable", {}, kConnected, [&] {
        // Only the switch changes; no task or mode change follows.
        m_sim->switches().power = true;
        return int(ZS_OK);
    });
}

// A running motion stops; its task fails for lack of power.
int CZEMDevice::PowerDisable()
{
    return m_sim->call("PowerDisable", {}, kConnected, [&] {
        m_sim->failRunningTaskLocked(ZS_POWER_OFF);
        m_sim->switches().power = false;
        m_sim->model().powerOff();
        return int(ZS_OK);
    });
}

int CZEMDevice::IndexSearch()
{
    return m_sim->call("IndexSearch", {}, kConnected, [&] {
        if (m_sim->taskRunningLocked())
            return int(ZS_BUSY);
        if (!m_sim->switches().power)
            return int(ZS_POWER_OFF);
        // The search's duration comes from the configured timing.
        m_sim->model().startIndexSearch(m_sim->now(), m_sim->config().time.indexSearch);
        return int(ZS_OK);
    });
}

int CZEMDevice::setSMRADMOffset(float mm)
{
    return m_sim->call("setSMRADMOffset", num(mm), kConnected, [&] {
        // An SMR's ADM offset is a few millimetres; far more would make the
        // ADM, and an IFM handed over from it, read less than nothing.
        constexpr float kLargestOffset = 20.0f;
        // The negated form also refuses NaN; ±20 itself is accepted, 20.5 is not.
        if (!(std::fabs(mm) <= kLargestOffset))
            return int(ZS_INVALID_ARGUMENT);
        m_sim->switches().smrAdmOffset = mm;
        return int(ZS_OK);
    });
}

// ---- messages ------------------------------------------------------------------

void CZEMDevice::DisplayZEMErrorMessage(int code)
{
    m_sim->call("DisplayZEMErrorMessage", std::to_string(code), 0, [&] {
        m_sim->journal().recordDisplayed(code);
        return int(ZS_OK);
    });
    // The message is shown after the call returns, whatever its result.
    zemsim::showMessage(code);
}

int CZEMDevice::getZEMErrorMessage(int code, zchar text[ZEM_TEXT_UNITS])
{
    std::string detail;
    const int rc = m_sim->call("getZEMErrorMessage", std::to_string(code), 0, [&] {
        if (!text)
            return int(ZS_INVALID_ARGUMENT);
        // The detail, when not empty, is appended on a line of its own after the code's text.
        detail = m_sim->refusalDetailLocked(code);
        return int(ZS_OK);
    });
    // A refused Connect's text names the file and what is wrong with it.
    if (rc == ZS_OK)
        zemsim::copyText(zemsim::errorText(code) + (detail.empty() ? std::string() : "\n" + detail), text);
    return rc;
}
