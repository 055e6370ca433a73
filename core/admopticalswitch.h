// Puts the tracker's optical switch on the ADM before a point is triggered,
// as every ADM pick does: trackers with the new homing technique switch at
// once, the others need half a second to settle.
#pragma once

class CZEMDevice;

class AdmOpticalSwitch {
public:
    AdmOpticalSwitch() = delete;

    // The library's code of the switch command (0: switched).
    static int prepare(CZEMDevice *device);
};
