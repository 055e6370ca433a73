/*
 * Holds the buffer of one triggered capture. allocate sizes it for a mask, start hands it to the
 * device's capturing operation, sample decodes one sample from it, and release stops a started
 * capture before freeing the buffer.
 */
#include "wizards/distance/smrcheckcapture.h"

bool SmrCheckCapture::allocate(CZEMDevice *device, const TCKDATAMASK &mask, int bufferSamples)
{
    release();
    m_device = device;
    m_mask = mask;
    if (bufferSamples > 0)
        m_buffer = CaptureVocabulary::allocateBuffer(mask, static_cast<zulong>(bufferSamples));
    // A failed or skipped allocation leaves the sample count at 0, so start then refuses every
    // count.
    m_bufferSamples = m_buffer.empty() ? 0 : bufferSamples;
    return !m_buffer.empty();
}

int SmrCheckCapture::start(int count)
{
    // The count must fit the allocated samples: with 200 allocated, a count of 201 is refused
    // before the library sees the buffer.
    if (!m_device || m_buffer.empty() || count <= 0 || count > m_bufferSamples)
        return ZS_INVALID_ARGUMENT;
    void *handle = nullptr;
    CDevController controller(m_device);
    const int rc = controller.TrackerCapturingOperation(CaptureTriggered, m_buffer.data(), m_mask,
                                                        static_cast<zulong>(count), 1, handle, false);
    if (rc != 0) {
        // The library did not take the buffer: nothing to stop.
        m_buffer.clear();
        m_bufferSamples = 0;
        return rc;
    }
    m_count = count;
    m_started = true;
    return rc;
}

void SmrCheckCapture::release()
{
    // stopMeasure is called only after a start the library accepted.
    if (m_started && m_device)
        m_device->stopMeasure();
    m_started = false;
    m_count = 0;
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_bufferSamples = 0;
}

std::vector<CaptureVocabulary::Value> SmrCheckCapture::sample(int index) const
{
    if (!running() || index < 0 || index >= m_count)
        return {};
    return CaptureVocabulary::decodeSample(m_mask, m_buffer.data(), static_cast<zulong>(index));
}
