// A real-time record of the tracker locked on the SMR, for a test to hold in
// the simulated tracker in place of its model's; the test fills in the
// readings it wants the procedure to see.
#pragma once

#include "zem/ZEMDevice.h"

inline REALTIME_INFO trackingRecord()
{
    REALTIME_INFO r;
    r.clear();
    r.operationMode = ModeTrack;
    r.trueIfm = true;
    return r;
}
