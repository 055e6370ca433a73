// The diagnostic record and the data-log switches: the controller calls and
// the simulator side that answers them.
#include "diagnostics.h"

#include "simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using zemsim::Simulator;

// Every controller call below looks up the simulator through this and answers ZS_NOT_CONNECTED
// when it gives null, before anything is journalled or changed.
zemsim::Simulator *zemsimOf(CZEMDevice *device);

namespace zemsim {

namespace {
// Laser-offset signal: circle radius (V), gain of an offset error (V per
// V of offset) and the hidden ideal offsets the alignment should find, on
// the 0.1 V grid the alignment steps on from the 1.65 V default.
constexpr double kLaserRadius = 0.5;
constexpr double kOffsetGain = 1.0;
// The ideal offsets are 2.05 V and 1.45 V, so with both offsets at the 1.65 V default the offset
// error moves vx by 1.65 − 2.05 = −0.4 V and vy by +0.2 V, and the circle sits off centre until
// SetHD brings the offsets to the ideal values.
constexpr double kIdealVx = 1.65 + 0.4, kIdealVy = 1.65 - 0.2;
// Photo detector intensity counts per volt of laser intensity.
constexpr double kPhotoCountsPerVolt = 1000.0;
// The Y electrodes collect a little less light than the X ones.
constexpr double kPhotoYGain = 0.96;
// Spot offset (counts) at which the difference signal equals the sum: the
// detector's half width.
constexpr double kPhotoHalfWidth = 2048.0;
// The ADM's temperature sensor, the one behind ADM temperature 1 (the
// thermal compensation's reference divides by the same 100 °C per volt).
constexpr double kAdmDegreesPerVolt = 100.0;
// Level sensor counts per degree of tilt.
constexpr double kLevelCountsPerDegree = 10000.0;

int32_t signalBits(double volts)
{
    // Volts map onto 16-bit counts centred on 32768, with 3.3 V spanning the full 65535: 0 V gives
    // 32768, and 0.5 V gives 32768 + 9929.5 → 42698 after rounding.
    const double counts = 32768.0 + volts / 3.3 * 65535.0;
    // Anything beyond about ±1.65 V is clamped to 0 or 65535 rather than wrapping.
    return int32_t(std::lround(std::min(65535.0, std::max(0.0, counts))));
}
} // namespace

void DiagnosticSignals::setOn(bool on)
{
    m_state.diagnostic = on;
    // Each call counts in diagnosticOn or diagnosticOff, even when the flag already had that
    // value.
    ++(on ? m_state.diagnosticOn : m_state.diagnosticOff);
}

PhotoReadout DiagnosticSignals::readout(const REALTIME_INFO &rt, const PhotoSpot &spot,
                                        const NoiseSource &noise, uint64_t k, double sigmaVolts)
{
    // The readout noise is given in volts and is scaled to counts by the same factor as the light.
    const double sigma = sigmaVolts * kPhotoCountsPerVolt;
    const double light = double(rt.laserIntensity) * kPhotoCountsPerVolt;
    PhotoReadout out;
    out.sumX = light + noise.noise(NoiseSource::PhotoSumX, k, sigma);
    out.sumY = light * kPhotoYGain + noise.noise(NoiseSource::PhotoSumY, k, sigma);
    // A difference signal equals the noiseless sum when the spot is kPhotoHalfWidth counts off
    // centre. For example, 1.2 V of intensity is 1200 counts, and a spot at x = 512 gives a diffX
    // of 1200 · 512 / 2048 = 300.
    out.diffX = light * spot.x() / kPhotoHalfWidth + noise.noise(NoiseSource::PhotoDiffX, k, sigma);
    // The Y pair is scaled by kPhotoYGain on both its sum and its difference, so a centred Y spot
    // still reads zero difference.
    out.diffY =
        light * kPhotoYGain * spot.y() / kPhotoHalfWidth + noise.noise(NoiseSource::PhotoDiffY, k, sigma);
    return out;
}

TCKDIAGDATA DiagnosticSignals::next(const REALTIME_INFO &rt, const PhotoSpot &spot, const PhotoReadout &photo,
                                    const HdSet &hd)
{
    // psi is taken before m_reads is incremented, so the first record starts the laser circle at
    // angle 0. kLaserStep is 2π/30, so the circle repeats every 30 reads.
    const double psi = double(m_reads) * kLaserStep;
    ++m_reads;

    TCKDIAGDATA d;
    // The heartbeat is the count after incrementing, so the first record reports 1.
    d.heartBeat = int32_t(m_reads);
    d.mode = rt.operationMode;
    d.curPosX = float(spot.x());
    d.curPosY = float(spot.y());
    // The base photo fields take the X sum and X difference; the photoY fields take the Y sum and
    // Y difference.
    d.basePhotoX = float(photo.sumX);
    d.basePhotoY = float(photo.diffX);
    d.photoYIntensity = float(photo.sumY);
    d.photoYDistance = float(photo.diffY);

    // The encoder heads are given the same zero-based read number as psi, so both circles start
    // together at the first read.
    m_encoders.fill(d, m_reads - 1);

    // vx is the point on the circle plus the gain times how far the current offset is from the
    // ideal one. For example, with vxOffset 1.65 and psi 0, vx = 0.5 − 0.4 = 0.1 V.
    const double vx = kLaserRadius * std::cos(psi) + kOffsetGain * (double(hd.vxOffset) - kIdealVx);
    const double vy = kLaserRadius * std::sin(psi) + kOffsetGain * (double(hd.vyOffset) - kIdealVy);
    d.vxBits = signalBits(vx);
    d.vyBits = signalBits(vy);
    d.vxOffset = hd.vxOffset;
    d.vyOffset = hd.vyOffset;
    d.hdWord3 = hd.word3;
    d.hdWord4 = hd.word4;

    d.shaftAdmDistance = rt.admDistance;
    d.laserDistance = rt.distance;
    // The level readings are scaled by 10000 counts per degree, so 0.001° becomes 10 counts.
    d.levelSensorX = double(rt.levelX) * kLevelCountsPerDegree;
    d.levelSensorY = double(rt.levelY) * kLevelCountsPerDegree;
    d.shaftTubeIntensity = rt.tubeIntensity;
    // admTemp1 is in volts at 100 °C per volt, so 0.25 V reports 25 °C.
    d.shaftAdmTemperature = float(kAdmDegreesPerVolt * double(rt.admTemp1));
    d.shaftTemperature = rt.bodyTemperature;
    d.shaftAdmIntensity = rt.admIntensity;
    d.shaftTubeTemperature = rt.tubeTemperature;
    d.envAirTemperature = rt.airTemperature;
    d.envAirPressure = rt.airPressure;
    d.envHumidity = rt.airHumidity;
    d.envMaterialTemperature = rt.materialTemperature;

    // A held record replaces the whole built record, but m_reads and psi have already advanced.
    // The circles therefore continue from where they would be once the hold is released.
    if (m_held)
        d = *m_held;
    m_state.last = d;
    ++m_state.reads;
    return d;
}

DiagnosticsState Control::diagnostics() const
{
    // The state is copied out inside the simulator's lock, so the caller gets a snapshot.
    return m_sim->withLock([&] { return m_sim->diagnostics().state(); });
}

void Control::setDiagnosticRecordEdit(std::function<void(TCKDIAGDATA &)> edit)
{
    // The edit is applied only to records built by GetRTDiagData, never to a held record.
    m_sim->withLock([&] { m_sim->diagnostics().edit = std::move(edit); });
}

void Control::holdRealtimeRecord(const REALTIME_INFO &record)
{
    m_sim->withLock([&] { m_sim->heldRealtime() = record; });
}

void Control::holdDiagnosticRecord(const TCKDIAGDATA &record)
{
    m_sim->withLock([&] { m_sim->diagnostics().held() = record; });
}

// Both held records are cleared inside one lock, so no read can see one record still held and the
// other already released.
void Control::releaseRecords()
{
    m_sim->withLock([&] {
        m_sim->heldRealtime().reset();
        m_sim->diagnostics().held().reset();
    });
}

} // namespace zemsim

namespace {
constexpr unsigned kConnected = Simulator::NeedsConnection;

std::string flag(bool b)
{
    return b ? "true" : "false";
}

// One data-log switch: records state and period.
int logSwitch(CZEMDevice *device, const char *name, zemsim::DataLog zemsim::DiagnosticsState::*log, bool on,
              zulong period, const bool *thermalSeparate = nullptr)
{
    Simulator *sim = zemsimOf(device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    // The journal text lists the switch and period, plus the thermal flag for the ADM switch only,
    // for example "true, 100, false".
    std::string args = flag(on) + ", " + std::to_string(period);
    if (thermalSeparate)
        args += ", " + flag(*thermalSeparate);
    // The pointer to member selects which DataLog of the state this switch writes, so one body
    // serves all five log switches. The calls count rises on every accepted call.
    return sim->call(name, args, Simulator::NeedsConnection, [&] {
        zemsim::DataLog &entry = sim->diagnostics().state().*log;
        entry.on = on;
        entry.period = period;
        ++entry.calls;
        if (thermalSeparate)
            sim->diagnostics().state().admThermalSeparate = *thermalSeparate;
        return int(ZS_OK);
    });
}
} // namespace

// Valid without a connection: the flag only says what the next reads give.
int CDevController::SetDiagnostic(bool on)
{
    // This call is given requirement 0 rather than NeedsConnection, so the flag is set and counted
    // even while disconnected.
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("SetDiagnostic", flag(on), 0, [&] {
        sim->diagnostics().setOn(on);
        return int(ZS_OK);
    });
}

int CDevController::GetRTDiagData(TCKDIAGDATA &data)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    TCKDIAGDATA value;
    const int rc = sim->call("GetRTDiagData", {}, 0, [&] {
        // The record is built only when the simulator is connected and the diagnostic flag is on;
        // otherwise the call answers ZS_DIAG_OFF and nothing advances.
        if (sim->state() != Simulator::Connected || !sim->diagnostics().on())
            return int(ZS_DIAG_OFF);
        REALTIME_INFO rt;
        sim->model().fill(rt, sim->now(), sim->noise());
        // Whether a record is held is read before next, because the held record is what next
        // returns and it must not pass the edit.
        const bool held = sim->diagnostics().held().has_value();
        const zemsim::PhotoSpot spot = sim->model().photoSpot(sim->now(), sim->noise());
        const zemsim::PhotoReadout photo = zemsim::DiagnosticSignals::readout(
            rt, spot, sim->noise(), sim->model().sampleIndex(sim->now()), sim->config().noise.intensity);
        value = sim->diagnostics().next(rt, spot, photo, sim->prm().working.hd);
        // A held record is delivered verbatim; a built one passes a test's edit.
        if (!held && sim->diagnostics().edit)
            sim->diagnostics().edit(value);
        // next has already stored its own record; this overwrites it with the edited value, so the
        // state shows what the caller actually received.
        sim->diagnostics().state().last = value;
        return int(ZS_OK);
    });
    // data is written only on ZS_OK; on any error the caller's record keeps its previous contents.
    if (rc == ZS_OK)
        data = value;
    return rc;
}

int CDevController::SetHD(HDPARAMS p)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    // The journal text is cut off at 95 characters if the formatted values are longer.
    char args[96];
    std::snprintf(args, sizeof args, "%g, %g, %u, %u", double(p.vxOffset), double(p.vyOffset),
                  unsigned(p.word3), unsigned(p.word4));
    return sim->call("SetHD", args, kConnected, [&] {
        // Non-finite offsets are refused because they would feed straight into the laser-offset
        // signal; any finite value is accepted, and the signal's clamp bounds its effect.
        if (!std::isfinite(p.vxOffset) || !std::isfinite(p.vyOffset))
            return int(ZS_INVALID_ARGUMENT);
        // The working offsets are used by the next diagnostic read.
        sim->prm().working.hd = {p.vxOffset, p.vyOffset, p.word3, p.word4};
        return int(ZS_OK);
    });
}

int CDevController::collectTckRawData(bool on, zulong periodMs)
{
    return logSwitch(m_device, "collectTckRawData", &zemsim::DiagnosticsState::raw, on, periodMs);
}

int CDevController::collectADMModuleData(bool on, zulong periodMs, bool thermalSeparate)
{
    return logSwitch(m_device, "collectADMModuleData", &zemsim::DiagnosticsState::adm, on, periodMs,
                     &thermalSeparate);
}

int CDevController::collectDataSamplerData(bool on, zulong periodMs)
{
    return logSwitch(m_device, "collectDataSamplerData", &zemsim::DiagnosticsState::realtime, on, periodMs);
}

int CDevController::collectDataCollectionData(bool on, zulong periodMs)
{
    return logSwitch(m_device, "collectDataCollectionData", &zemsim::DiagnosticsState::collection, on,
                     periodMs);
}

int CDevController::collectTaskManagerData(bool on, zulong value)
{
    // The task-manager switch passes its value through as the probe log's period.
    return logSwitch(m_device, "collectTaskManagerData", &zemsim::DiagnosticsState::probe, on, value);
}

int CDevController::SwitchToPreload()
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("SwitchToPreload", {}, kConnected, [&] {
        // Only the mode flag is set here; the preload values come from SetPreload.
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
        // The pair is stored as elevation then azimuth, the same order as the journal text.
        sim->switches().preload = {{preload.elevation, preload.azimuth}};
        return int(ZS_OK);
    });
}
