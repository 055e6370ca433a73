// The triggered capture of one SMR check pick page. Owns the buffer the
// library fills and stops the capture before the buffer goes, so the library
// never writes into freed memory.
#pragma once

#include "core/capturevocabulary.h"
#include "zem/ZEMDevice.h"

#include <vector>

class SmrCheckCapture {
public:
    SmrCheckCapture() = default;
    ~SmrCheckCapture() { release(); }
    SmrCheckCapture(const SmrCheckCapture &) = delete;
    SmrCheckCapture &operator=(const SmrCheckCapture &) = delete;

    // Releases any earlier capture, then holds a zeroed buffer of
    // bufferSamples samples of mask. False when no buffer can be had.
    bool allocate(CZEMDevice *device, const TCKDATAMASK &mask, int bufferSamples);
    // Starts a triggered capture of count samples (at most the buffer's)
    // into the held buffer and returns the library's code. A refused start
    // releases the buffer; without a buffer nothing is called.
    int start(int count);
    // Stops a started capture (stopMeasure), then releases the buffer.
    void release();

    // A started capture holds its buffer.
    bool running() const { return m_started && !m_buffer.empty(); }
    int capturing() const { return m_count; }
    // The words of sample index in sample order; empty outside the capture.
    std::vector<CaptureVocabulary::Value> sample(int index) const;

private:
    CZEMDevice *m_device = nullptr;
    std::vector<GDATCAP_TYPE> m_buffer;
    TCKDATAMASK m_mask{{0, 0}};
    int m_bufferSamples = 0;
    int m_count = 0;
    bool m_started = false;
};
