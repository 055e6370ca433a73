// The angle encoders' read heads as the diagnostic record shows them: each
// head's sine and cosine samples draw a circle of kAmplitude counts as signed
// bytes, bent by the head's hidden error until a calibration clears it. The
// encoder modes switch the heads, select an axis for a head command, and
// calibrate or toggle one head. Not locked: the simulator owns the mutex.
#pragma once

#include "zem/ZEMDevice.h"
#include "zem/ZEMSimControl.h"

#include <cstdint>

namespace zemsim {

class EncoderHeads {
public:
    static constexpr double kAmplitude = 100.0;
    // The circles turn by this much per read, radians.
    static constexpr double kStep = 2.0 * 3.14159265358979323846 / 36.0;

    // The eight head bytes and the two head differences of read number read.
    void fill(TCKDIAGDATA &d, uint64_t read) const;
    // One encoder mode: ZS_OK, or ZS_INVALID_ARGUMENT for an unknown code or
    // a head command whose axis was not selected just before.
    int apply(int code);
    EncoderState &state() { return m_state; }

private:
    EncoderState m_state;
};

} // namespace zemsim
