// The controller's diagnostic signals: the record GetRTDiagData delivers
// while the diagnostic output is on, built from the model's real-time state,
// and the switches of the library's own data logs. Not locked: the simulator
// owns the mutex.
#pragma once

#include "zem/ZEMDevice.h"
#include "zem/ZEMSimControl.h"
#include "zem/encoderheads.h"
#include "zem/noisesource.h"
#include "zem/photospot.h"

#include <array>
#include <functional>
#include <optional>

namespace zemsim {

class DiagnosticSignals {
public:
    // Laser-offset circle step per read, radians.
    static constexpr double kLaserStep = 2.0 * 3.14159265358979323846 / 30.0;

    void setOn(bool on);
    bool on() const { return m_state.diagnostic; }
    // The next record from the real-time state rt, the beam's spot on the
    // photo sensor, the detector's raw signals and the laser-offset words.
    TCKDIAGDATA next(const REALTIME_INFO &rt, const PhotoSpot &spot, const PhotoReadout &photo,
                     const HdSet &hd);
    // The detector's raw signals for the light rt reports and the spot, with
    // the readout noise of internal sample k.
    static PhotoReadout readout(const REALTIME_INFO &rt, const PhotoSpot &spot, const NoiseSource &noise,
                                uint64_t k, double sigmaVolts);
    // A record delivered verbatim instead of the built one, while set.
    std::optional<TCKDIAGDATA> &held() { return m_held; }
    DiagnosticsState &state() { return m_state; }
    EncoderHeads &encoders() { return m_encoders; }
    // A test's change to each record before it is delivered.
    std::function<void(TCKDIAGDATA &)> edit;

private:
    DiagnosticsState m_state;
    uint64_t m_reads = 0;
    EncoderHeads m_encoders;
    std::optional<TCKDIAGDATA> m_held;
};

} // namespace zemsim
