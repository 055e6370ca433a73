/*
 * Runs one library capture per session over a buffer the session owns. start checks the request
 * and allocates the buffer before any library call, picks one of three call forms by mode, and
 * takes the buffer over only when the library accepts. stop ends the capture and frees the buffer;
 * when the library refuses to stop, the buffer moves to a process-wide list keyed by device, which
 * a later successful stop or start on that device empties. sampleCount caps the FIFO's count at
 * the requested count, and both sample overloads decode words through CaptureVocabulary.
 */
#include "core/capturesession.h"

#include <map>
#include <mutex>

namespace {

// Buffers of captures the library refused to stop, by device.
std::mutex g_parkedMutex;
// A multimap, because several refused stops on one device can each park a buffer; erasing by key
// frees all of them at once.
std::multimap<CZEMDevice *, std::vector<GDATCAP_TYPE>> g_parked;

void park(CZEMDevice *device, std::vector<GDATCAP_TYPE> &buffer)
{
    std::lock_guard<std::mutex> lock(g_parkedMutex);
    // Moving the vector hands its storage to the map without reallocating, so the address the
    // library writes to stays valid.
    g_parked.emplace(device, std::move(buffer));
}

// One capture at a time: a capture stopped or started on the device ends
// every earlier one there.
void releaseParked(CZEMDevice *device)
{
    std::lock_guard<std::mutex> lock(g_parkedMutex);
    g_parked.erase(device);
}

} // namespace

int CaptureSession::start(CZEMDevice *device, const Request &request)
{
    // Stopping first frees or parks the previous buffer before a new one is allocated, so this
    // session holds at most one buffer of its own.
    stop();
    m_bufferFailure = BufferFailure::None;
    // Example: count 100 with bufferSamples 0 gives room 100; with bufferSamples 50 it gives room
    // 50, which the check below refuses.
    const int room = request.bufferSamples > 0 ? request.bufferSamples : request.count;
    m_lastCode = ZS_INVALID_ARGUMENT;
    if (!device || request.count <= 0 || room < request.count)
        return ZS_INVALID_ARGUMENT;
    std::vector<GDATCAP_TYPE> buffer = CaptureVocabulary::allocateBuffer(request.mask, zulong(room));
    // An empty buffer with no set bits leaves the failure at None. Otherwise bufferWords is asked
    // again: a size it accepts but that could not be allocated is OutOfMemory, and a size it
    // rejects is TooLarge.
    if (buffer.empty()) {
        std::size_t words = 0;
        if (CaptureVocabulary::wordsPerSample(request.mask) > 0)
            m_bufferFailure = CaptureVocabulary::bufferWords(request.mask, zulong(room), words)
                                  ? BufferFailure::OutOfMemory
                                  : BufferFailure::TooLarge;
        return ZS_INVALID_ARGUMENT;
    }
    void *handle = nullptr;
    CDevController controller(device);
    const zulong count = zulong(request.count);
    // Step responses have the library's other form, the mask before the buffer;
    // TTL captures the device's own.
    int result = 0;
    if (request.mode == CaptureStepResponse)
        result = controller.TrackerCapturingOperation(request.mode, request.mask, buffer.data(), count,
                                                      request.rate, handle);
    else if (request.mode == CaptureTtl)
        result = device->TrackerCapturingOperation(request.mode, buffer.data(), request.mask, 0.0f, 0.0f,
                                                   count, 0, 0, handle);
    else
        result = controller.TrackerCapturingOperation(request.mode, buffer.data(), request.mask, count,
                                                      request.rate, handle, false);
    m_lastCode = result;
    // A refused start never held the buffer: it may simply go.
    if (result != 0)
        return result;
    // This runs only after the library accepted the start. A start ends earlier captures on the
    // device, so their parked buffers can go.
    releaseParked(device);
    m_device = device;
    m_buffer.swap(buffer);
    m_mask = request.mask;
    m_count = request.count;
    m_lastCount = 0;
    m_handle = handle;
    return 0;
}

int CaptureSession::stop()
{
    if (m_buffer.empty())
        return 0;
    // On success, parked buffers of the device go as well. On failure, this buffer is parked
    // instead, which empties m_buffer, so the clear below frees nothing the library may still use.
    const int result = CDevController(m_device).TrackerStopDataCollection();
    if (result == 0)
        releaseParked(m_device);
    else
        park(m_device, m_buffer);
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_count = 0;
    m_lastCount = 0;
    m_handle = nullptr;
    return result;
}

int CaptureSession::sampleCount()
{
    if (m_buffer.empty())
        return 0;
    FIFO_INFO info{};
    m_lastCode = CDevController(m_device).TrackerFIFOinformation(info);
    // A query that failed loses none of the samples counted before it.
    if (m_lastCode == 0)
        m_lastCount = info.sampleCount > zulong(m_count) ? m_count : int(info.sampleCount);
    return m_lastCount;
}

std::vector<CaptureVocabulary::Value> CaptureSession::sample(int index) const
{
    if (index < 0 || index >= m_count || m_buffer.empty())
        return {};
    return CaptureVocabulary::decodeSample(m_mask, m_buffer.data(), zulong(index));
}

bool CaptureSession::sample(int index, REALTIME_INFO &out) const
{
    // The record is cleared before the range check, so a false return still leaves it zeroed.
    out.clear();
    if (index < 0 || index >= m_count || m_buffer.empty())
        return false;
    for (const CaptureVocabulary::Value &v : sample(index)) {
        // Only columns whose mask word is 0 reach the switch; the others are left out of the
        // record.
        if (v.column.maskWord() != 0)
            continue;
        const float f = float(v.number());
        switch (v.column.bit()) {
        case CaptureVocabulary::Azimuth:
            out.azimuth = f;
            break;
        case CaptureVocabulary::Elevation:
            out.elevation = f;
            break;
        case CaptureVocabulary::LaserDistance:
            out.distance = f;
            break;
        case CaptureVocabulary::X:
            out.x = f;
            break;
        case CaptureVocabulary::Y:
            out.y = f;
            break;
        case CaptureVocabulary::Z:
            out.z = f;
            break;
        case CaptureVocabulary::AdmIntensity:
            out.admIntensity = f;
            break;
        case CaptureVocabulary::AdmDistance:
            out.admDistance = f;
            break;
        default:
            break;
        }
    }
    return true;
}
