/*
 * Runs one triggered tracker capture into a buffer the session owns and reads samples back from
 * it. start asks the device controller to fill that buffer, and a non-empty buffer is what marks a
 * capture as running. sampleCount and sample report nothing until start has succeeded, and stop
 * halts the measurement before the buffer is freed.
 */
#include "wizards/distance/bbcapturesession.h"

#include "core/capturevocabulary.h"

int BbCaptureSession::start(const TCKDATAMASK &mask, int count)
{
    // Any earlier capture is halted and released first, so a new start never leaves an old buffer
    // with the library.
    stop();
    m_handle = nullptr;
    if (!m_device || count <= 0)
        return ZS_INVALID_ARGUMENT;
    std::vector<GDATCAP_TYPE> buffer = CaptureVocabulary::allocateBuffer(mask, zulong(count));
    if (buffer.empty())
        return ZS_INVALID_ARGUMENT;
    CDevController controller(m_device);
    const int result = controller.TrackerCapturingOperation(CaptureTriggered, buffer.data(), mask,
                                                            zulong(count), 1, m_handle, false);
    // A refused start never held the buffer: it may simply go.
    if (result != 0)
        return result;
    // The buffer is kept only after a successful start; the swap leaves the local vector empty.
    m_buffer.swap(buffer);
    m_mask = mask;
    m_count = count;
    return 0;
}

void BbCaptureSession::stop()
{
    if (m_buffer.empty())
        return;
    if (m_device)
        m_device->stopMeasure();
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_count = 0;
    m_handle = nullptr;
}

int BbCaptureSession::sampleCount()
{
    if (m_buffer.empty())
        return 0;
    FIFO_INFO info{};
    CDevController(m_device).TrackerFIFOinformation(info);
    // The FIFO count is capped at the requested count: with count 10 and 12 reported, 10 is
    // returned.
    return info.sampleCount > zulong(m_count) ? m_count : int(info.sampleCount);
}

bool BbCaptureSession::sample(int index, REALTIME_INFO &out) const
{
    out.clear();
    if (index < 0 || index >= m_count || m_buffer.empty())
        return false;
    for (const CaptureVocabulary::Value &v :
         CaptureVocabulary::decodeSample(m_mask, m_buffer.data(), zulong(index))) {
        // Only columns of the first mask word are mapped into the record; all others are skipped.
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
        default:
            break;
        }
    }
    return true;
}
