#include "core/capturedata.h"

CaptureData g_captureData = {nullptr, nullptr};
bool g_deviceConnected = false;
