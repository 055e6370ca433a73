/*
 * Defines the shared capture record and connection flag, and stops whichever ADM area capture runs
 * on a given device.
 */
#include "core/capturedata.h"

CaptureData g_captureData = {nullptr, nullptr};
bool g_deviceConnected = false;

void stopCapturesOn(CZEMDevice *device)
{
    for (AdmCaptureArea *area : {&g_captureData.admCalibration, &g_captureData.admVerification}) {
        if (device && area->capture.device() == device)
            area->capture.stop();
    }
}
