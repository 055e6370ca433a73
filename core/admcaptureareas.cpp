/*
 * Binds the two ADM capture areas of g_captureData to its device, so callers start or poll either
 * area without passing the device.
 */
#include "core/admcaptureareas.h"

#include "core/capturedata.h"

bool startAdmCalCapture()
{
    return g_captureData.admCalibration.start(g_captureData.device);
}

bool pollAdmCalFifo()
{
    return g_captureData.admCalibration.poll(g_captureData.device);
}

bool startAdmVrfCapture()
{
    return g_captureData.admVerification.start(g_captureData.device);
}

bool pollAdmVrfFifo()
{
    return g_captureData.admVerification.poll(g_captureData.device);
}
