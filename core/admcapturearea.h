// One ADM capture area: a triggered capture of up to pointCount points whose
// laser distance, ADM distance and ADM intensity are copied into three
// parallel arrays as the samples arrive. The ADM calibration and the ADM
// verification each own one in g_captureData.
#pragma once

#include "core/capturesession.h"
#include "zem/ZEMDevice.h"

struct AdmCaptureArea {
    // Points an area can hold; entries are numbered from 1, so the arrays
    // have one more element than this.
    static constexpr zulong kCapacity = 5000;

    explicit AdmCaptureArea(zulong initialPointCount) : pointCount(initialPointCount) {}
    AdmCaptureArea(const AdmCaptureArea &) = delete;
    AdmCaptureArea &operator=(const AdmCaptureArea &) = delete;

    // Starts a capture of pointCount points on device; a capture of this
    // area still running is stopped first (the session sees to its buffer).
    // True when the library accepted the capture.
    bool start(CZEMDevice *device);
    // Copies every sample that arrived since the last poll. True when at
    // least one new sample was copied.
    bool poll(CZEMDevice *device);

    zulong pointCount;
    zulong collected = 0; // number of the newest point copied
    float admUserParams[4] = {0, 0, 0, 0};
    float ifmDistances[kCapacity + 1] = {};   // entry k: point k, mm
    float admDistances[kCapacity + 1] = {};   // entry k: point k, mm
    float admIntensities[kCapacity + 1] = {}; // entry k: point k, V
    zulong wordsPerSample = 3;
    TCKDATAMASK mask{{0x600010, 0}};
    CaptureSession capture; // holds the buffer the library fills
};
