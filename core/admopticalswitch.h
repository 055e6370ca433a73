// Puts the tracker's optical switch on the ADM before a point is triggered,
// as every ADM pick does: trackers with the new homing technique switch at
// once, the others need half a second to settle.
#pragma once

class CZEMDevice;

class AdmOpticalSwitch {
public:
    AdmOpticalSwitch() = delete;

    // Results are not read: a trigger that finds no ADM gives no point.
    static void prepare(CZEMDevice *device);
};
