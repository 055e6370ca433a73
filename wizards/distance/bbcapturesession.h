// One triggered capture of the birdbath pages. Owns its buffer and stops the
// capture before the buffer goes, so the library never writes into freed
// memory.
#pragma once

#include "zem/ZEMDevice.h"

#include <vector>

class BbCaptureSession {
public:
    explicit BbCaptureSession(CZEMDevice *device) : m_device(device) {}
    ~BbCaptureSession() { stop(); }
    BbCaptureSession(const BbCaptureSession &) = delete;
    BbCaptureSession &operator=(const BbCaptureSession &) = delete;

    // Stops any earlier capture, then starts a triggered capture of count
    // samples. Returns the library's code; a buffer that cannot be had gives
    // ZS_INVALID_ARGUMENT without a call.
    int start(const TCKDATAMASK &mask, int count);
    // stopMeasure, then the buffer is released. Nothing when none is held.
    void stop();
    bool active() const { return !m_buffer.empty(); }

    // Samples captured so far (0 while no capture runs).
    int sampleCount();

    // Azimuth, elevation, laser distance and X, Y, Z of sample index, in a
    // fully zeroed record otherwise. False when the sample is not there.
    bool sample(int index, REALTIME_INFO &out) const;

private:
    CZEMDevice *m_device;
    std::vector<GDATCAP_TYPE> m_buffer;
    TCKDATAMASK m_mask{{0, 0}};
    int m_count = 0;
    void *m_handle = nullptr;
};
