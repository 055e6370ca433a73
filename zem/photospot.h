// Where the beam meets the position-sensing photo detector, in counts from
// its centre: what the diagnostic record reports as curPosX/curPosY and the
// captures as the photo spot offsets (bits 0x40 and 0x100).
#pragma once

namespace zemsim {

struct PhotoSpot {
    double jitterX = 0, jitterY = 0; // the tracking loop's, about the centre
    double shiftX = 0, shiftY = 0;   // the preload's (azimuth along X)
    double x() const { return jitterX + shiftX; }
    double y() const { return jitterY + shiftY; }
};

// The photo detector's raw signals, in bits: per axis the sum of its
// electrodes (the light on it) and their difference, which grows with both
// the light and the spot's offset; each carries its own readout noise.
struct PhotoReadout {
    double sumX = 0, sumY = 0;
    double diffX = 0, diffY = 0;
};

} // namespace zemsim
