#include "core/admcapturearea.h"

#include "core/capturevocabulary.h"

#include <algorithm>

namespace {
// Bit indices of the three captured columns.
constexpr int kLaserDistanceBit = 4;
constexpr int kAdmIntensityBit = 21;
constexpr int kAdmDistanceBit = 22;
// The library paces a triggered ADM capture by this rate.
constexpr zulong kRate = 2;
} // namespace

bool AdmCaptureArea::start(CZEMDevice *device)
{
    collected = 0;
    CDevController controller(device);
    if (!buffer.empty()) {
        // The library must not write into the buffer once it is gone.
        controller.TrackerStopDataCollection();
        buffer.clear();
        buffer.shrink_to_fit();
    }
    wordsPerSample = zulong(CaptureVocabulary::wordsPerSample(mask));
    buffer = CaptureVocabulary::allocateBuffer(mask, pointCount);
    if (buffer.empty() || device == nullptr)
        return false;
    const TCK_CAPTUREMODE mode =
        controller.isUlvarinWithNewHomingTechnic() ? CaptureOpticalSwitch : CaptureTriggered;
    return controller.TrackerCapturingOperation(mode, buffer.data(), mask, pointCount, kRate, handle,
                                                false) == 0;
}

bool AdmCaptureArea::poll(CZEMDevice *device)
{
    if (buffer.empty() || device == nullptr)
        return false;
    FIFO_INFO info{};
    if (CDevController(device).TrackerFIFOinformation(info) != 0 || info.sampleCount <= collected)
        return false;
    // Never beyond the buffer nor the arrays, whatever count the library reports.
    const zulong inBuffer = zulong(buffer.size() / wordsPerSample);
    const zulong last = std::min({info.sampleCount, inBuffer, kCapacity});
    if (last <= collected)
        return false;
    const int ifmWord = CaptureVocabulary::wordOffset(mask, kLaserDistanceBit);
    const int admWord = CaptureVocabulary::wordOffset(mask, kAdmDistanceBit);
    const int intensityWord = CaptureVocabulary::wordOffset(mask, kAdmIntensityBit);
    for (zulong k = collected + 1; k <= last; ++k) {
        const GDATCAP_TYPE *sample = buffer.data() + std::size_t(k - 1) * wordsPerSample;
        ifmDistances[k] = ifmWord >= 0 ? sample[ifmWord].f : 0.0f;
        admDistances[k] = admWord >= 0 ? sample[admWord].f : 0.0f;
        admIntensities[k] = intensityWord >= 0 ? sample[intensityWord].f : 0.0f;
    }
    collected = last;
    return true;
}
