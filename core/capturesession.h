// One capture of the device library, as every measuring page takes it. The
// session owns the buffer the library writes into and stops the capture
// before that buffer goes (a new start, stop() or the end of the session), so
// the library never writes into freed memory; a start for which no buffer can
// be had is refused without a library call. Reading follows one rule for all
// pages: the count the FIFO reports for this session's capture.
#pragma once

#include "core/capturevocabulary.h"
#include "zem/ZEMDevice.h"

#include <vector>

class CaptureSession {
public:
    struct Request {
        TCKDATAMASK mask{{0, 0}};
        int count = 0; // samples the library takes
        // CaptureTtl starts through the device's own (nine-argument) form.
        TCK_CAPTUREMODE mode = CaptureTriggered;
        zulong rate = 1;
        // Room in the buffer; 0: count. Less than count is refused.
        int bufferSamples = 0;
    };

    // Why the last start had no buffer.
    enum class BufferFailure {
        None,
        TooLarge,    // its byte count does not fit 32 bits
        OutOfMemory, // the memory is not there
    };

    CaptureSession() = default;
    // RAII: the library may write into the buffer until the capture is stopped.
    ~CaptureSession() { stop(); }
    CaptureSession(const CaptureSession &) = delete;
    CaptureSession &operator=(const CaptureSession &) = delete;

    // Stops an earlier capture of this session, then starts request on
    // device. Returns the library's code; without a device, samples or
    // memory for the buffer it gives ZS_INVALID_ARGUMENT without a call. A
    // refused start holds no buffer.
    int start(CZEMDevice *device, const Request &request);
    // Stops the running capture (CDevController::TrackerStopDataCollection),
    // then lets the buffer go; returns the library's code (0 when no capture
    // runs). A buffer whose capture the library did not stop stays allocated
    // until a later stop or start on that device succeeds: the library may
    // still write into it.
    int stop();

    BufferFailure bufferFailure() const { return m_bufferFailure; }

    bool active() const { return !m_buffer.empty(); }
    // The buffer the library writes; null while no capture runs.
    const GDATCAP_TYPE *buffer() const { return active() ? m_buffer.data() : nullptr; }
    // The device the running capture was started on; null while none runs.
    CZEMDevice *device() const { return active() ? m_device : nullptr; }
    int count() const { return m_count; }
    const TCKDATAMASK &mask() const { return m_mask; }

    // Samples the FIFO holds of this capture: 0 while none runs, never more
    // than the capture asked for. The count only grows while a capture runs:
    // when the library does not answer, the last count it gave (lastCode()
    // says why).
    int sampleCount();
    // The library's code of the last start or FIFO query (0: it answered).
    int lastCode() const { return m_lastCode; }

    // The words of sample index in sample order; empty outside the capture.
    std::vector<CaptureVocabulary::Value> sample(int index) const;
    // The columns of sample index that a real-time record has (angles,
    // distances, X, Y, Z, ADM intensity), in an otherwise zeroed record.
    // False, with the record zeroed, when the sample is outside the capture.
    bool sample(int index, REALTIME_INFO &out) const;

private:
    CZEMDevice *m_device = nullptr;
    std::vector<GDATCAP_TYPE> m_buffer;
    TCKDATAMASK m_mask{{0, 0}};
    int m_count = 0;
    void *m_handle = nullptr; // the library's; kept, never read
    BufferFailure m_bufferFailure = BufferFailure::None;
    int m_lastCode = 0;
    int m_lastCount = 0; // the library's last answer for this capture
};
