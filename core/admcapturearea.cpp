#include "core/admcapturearea.h"

#include "core/capturevocabulary.h"

#include <algorithm>

namespace {
// The library paces a triggered ADM capture by this rate.
constexpr zulong kRate = 2;
} // namespace

bool AdmCaptureArea::start(CZEMDevice *device)
{
    collected = 0;
    // An earlier capture stops before any other call of the new start.
    capture.stop();
    wordsPerSample = zulong(CaptureVocabulary::wordsPerSample(mask));
    if (device == nullptr)
        return false;
    CaptureSession::Request request;
    request.mask = mask;
    request.count = int(pointCount);
    request.rate = kRate;
    request.mode =
        CDevController(device).isUlvarinWithNewHomingTechnic() ? CaptureOpticalSwitch : CaptureTriggered;
    return capture.start(device, request) == 0;
}

bool AdmCaptureArea::poll(CZEMDevice *device)
{
    if (device == nullptr)
        return false;
    // Never beyond the arrays, whatever count the library reports.
    const zulong last = std::min(zulong(capture.sampleCount()), kCapacity);
    if (last <= collected)
        return false;
    for (zulong k = collected + 1; k <= last; ++k) {
        REALTIME_INFO sample;
        capture.sample(int(k - 1), sample);
        ifmDistances[k] = sample.distance;
        admDistances[k] = sample.admDistance;
        admIntensities[k] = sample.admIntensity;
    }
    collected = last;
    return true;
}
