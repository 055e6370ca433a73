// The controller's diagnostic signals: the record GetRTDiagData delivers
// while the diagnostic output is on, built from the model's real-time state,
// and the switches of the library's own data logs. Not locked: the simulator
// owns the mutex.
#pragma once

#include "zem/ZEMDevice.h"
#include "zem/ZEMSimControl.h"

#include <array>

namespace zemsim {

class NoiseSource;

class DiagnosticSignals {
public:
    // The encoder circles turn by this much per read, radians.
    static constexpr double kHeadStep = 2.0 * 3.14159265358979323846 / 36.0;
    // Laser-offset circle step per read, radians.
    static constexpr double kLaserStep = 2.0 * 3.14159265358979323846 / 30.0;

    void setOn(bool on);
    bool on() const { return m_state.diagnostic; }
    // The next record from the real-time state rt and the laser-offset words.
    TCKDIAGDATA next(const REALTIME_INFO &rt, const HdSet &hd, const NoiseSource &noise);
    DiagnosticsState &state() { return m_state; }

private:
    // One read head's hidden error: ellipse (gain of the cosine), offsets, phase.
    struct HeadError {
        double gain, sinOffset, cosOffset, phase;
    };
    static uint8_t headByte(double value);

    DiagnosticsState m_state;
    uint64_t m_reads = 0;
    // Elevation heads 1 and 2, then azimuth heads 1 and 2.
    std::array<HeadError, 4> m_heads{
        {{1.04, 3, -2, 0.03}, {0.97, -4, 1, -0.02}, {1.02, 2, 3, 0.04}, {0.98, -1, -3, -0.03}}};
};

} // namespace zemsim
