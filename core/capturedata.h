// Global record shared by pages that reach the device without a main-window
// pointer.
#pragma once

#include "core/admcapturearea.h"
#include "zem/ZEMDevice.h"

#include <cstddef>

class MainWindowServices;

struct CaptureData {
    CZEMDevice *device;             // set at each accepted Connect, never cleared
    MainWindowServices *mainWindow; // set first thing by the main window
    AdmCaptureArea admCalibration{5};
    AdmCaptureArea admVerification{AdmCaptureArea::kCapacity};
};
static_assert(offsetof(CaptureData, device) == 0, "CaptureData.device offset");
static_assert(offsetof(CaptureData, mainWindow) == sizeof(void *), "CaptureData.mainWindow offset");

extern CaptureData g_captureData;
// Set while a tracker is connected (from an accepted Connect).
extern bool g_deviceConnected;

// Stops the captures of g_captureData that run on device. The areas live for
// the whole run, a device only as long as its owner: whoever deletes a device
// calls this first, so that no capture is left to stop on a device that is gone.
void stopCapturesOn(CZEMDevice *device);
