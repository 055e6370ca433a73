// The one remote home position stored for the current user: X, Y, Z in
// millimetres and azimuth, elevation in degrees, each kept as the bit
// pattern of a 32-bit float (a DWORD).
#pragma once

#include "zem/ZEMDevice.h"

#include <cstdint>

class RemoteHomeStore {
public:
    enum State {
        Absent,     // nothing stored
        Incomplete, // a value is missing, not a 32-bit pattern, not a number this
                    // program writes (denormal, infinite, NaN) or out of reach
        Complete,
    };

    // Beyond any tracker's reach: lengths in millimetres, angles in degrees.
    static constexpr float maxLengthMm = 200000.0f;
    static constexpr float maxAngleDeg = 360.0f;

    RemoteHomeStore() = delete;

    // Fills X, Y, Z, az and el of position only when the state is Complete;
    // the IFM flag is set and the last word is 1.
    static State load(RESET_CARTESIAN &position);
    // All five values or none; false when they could not be kept.
    static bool save(const RESET_CARTESIAN &position);
    // Removes every stored value; false when that was refused.
    static bool erase();

    // Whether X, Y, Z, az and el are finite and within the reach above.
    static bool withinReach(const RESET_CARTESIAN &position);

    static uint32_t bitsOf(float value);
    static float floatOf(uint32_t bits);
};
