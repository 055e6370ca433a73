/*
 * Fills a caller's capture buffer with samples of the tracker's real-time record, one word per
 * mask bit in the library's column order. start arms a capture and records its settings; schedule
 * or startStream open sample spans and set when samples fall due, which nextDue reports; produce
 * turns a record into pending words, and commit copies them into the buffer and the read-back
 * copy. detach and reset close spans still open as dropped and discard uncommitted words, and
 * commit writes nothing while disarmed. The count of starts survives every reset.
 */
#include "capture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace zemsim {

// Walks the 64 mask bits from low to high, except that bits 2 and 3 trade places, as do bits 21
// and 22: a mask with bits 2, 3 and 4 set gives the order 3, 2, 4. Each entry is one word of every
// sample.
std::vector<int> Capture::sampleOrder(const TCKDATAMASK &mask)
{
    std::vector<int> order;
    for (int bit = 0; bit < 64; ++bit) {
        // The library's two swaps.
        int b = bit;
        if (bit == 2 || bit == 3)
            b = 5 - bit;
        else if (bit == 21 || bit == 22)
            b = 43 - bit;
        if ((mask.word[b / 32] >> (b % 32)) & 1u)
            order.push_back(b);
    }
    return order;
}

std::string Capture::maskText(const TCKDATAMASK &mask)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "0x%08X:0x%08X", unsigned(mask.word[0]), unsigned(mask.word[1]));
    return buf;
}

// Counts the set bits by clearing the lowest one each pass. The buffer's bytes, count × words × 4,
// must fit in 32 bits: 1000 samples of 10 words need 40000 bytes. A null buffer, a zero count or
// an empty mask fails.
bool Capture::fits(const GDATCAP_TYPE *buffer, const TCKDATAMASK &mask, uint32_t count)
{
    uint64_t words = 0;
    for (zulong w : mask.word) {
        for (; w; w &= w - 1)
            ++words;
    }
    return buffer && count > 0 && words > 0 && uint64_t(count) * words * 4 <= UINT32_MAX;
}

// Time stamp, operation mode and the two error flags are written as int32; every other column as
// float.
bool Capture::isIntegerColumn(int bitIndex)
{
    return bitIndex == 0 || bitIndex == 1 || bitIndex == 11 || bitIndex == 12;
}

namespace {

GDATCAP_TYPE intWord(int32_t v)
{
    GDATCAP_TYPE w;
    w.i = v;
    return w;
}

GDATCAP_TYPE floatWord(double v)
{
    GDATCAP_TYPE w;
    w.f = static_cast<float>(v);
    return w;
}

} // namespace

// Bits with no column here (36 and above) give a float zero.
GDATCAP_TYPE Capture::columnValue(int bitIndex, const REALTIME_INFO &rt, const PhotoSpot &spot)
{
    switch (bitIndex) {
    case 0:
        return intWord(rt.timeStamp);
    case 1:
        return intWord(rt.operationMode);
    case 2:
        return floatWord(rt.elevation);
    case 3:
        return floatWord(rt.azimuth);
    case 4:
        return floatWord(rt.distance);
    case 5: // photo sensor sums follow the returned light
    case 7:
        return floatWord(rt.laserIntensity);
    case 6: // the spot offsets, as the diagnostic record's curPosX/curPosY
        return floatWord(spot.x());
    case 8:
        return floatWord(spot.y());
    case 9:
        return floatWord(rt.levelX);
    case 10:
        return floatWord(rt.levelY);
    case 11:
        return intWord(rt.distanceError ? 1 : 0);
    case 12:
        return intWord(rt.pathError ? 1 : 0);
    case 13:
        return floatWord(rt.x);
    case 14:
        return floatWord(rt.y);
    case 15:
        return floatWord(rt.z);
    case 16:
        return floatWord(rt.airTemperature);
    case 17:
        return floatWord(rt.airPressure);
    case 18:
    case 19:
        return floatWord(rt.materialTemperature);
    case 20:
        return floatWord(rt.bodyTemperature);
    case 21:
        return floatWord(rt.admIntensity);
    case 22:
        return floatWord(rt.admDistance);
    case 23:
        return floatWord(rt.admTemp1);
    case 24:
        return floatWord(rt.admTemp2);
    case 25:
        return floatWord(rt.tubeIntensity);
    case 26:
        return floatWord(rt.tubeTemperature);
    case 27: // the record holds mm/s
        return floatWord(rt.targetVelocity / 1000.0);
    case 28:
        return floatWord(rt.accAngles.x);
    case 29:
        return floatWord(rt.accAngles.y);
    case 30:
        return floatWord(rt.accAngles.z);
    case 31:
        return floatWord(rt.orqElevation);
    case 32:
        return floatWord(rt.orqAzimuth);
    case 33:
        return floatWord(rt.accLevelX);
    case 34:
        return floatWord(rt.orqLevelY);
    case 35:
        return floatWord(rt.tipPosition.z);
    default:
        return floatWord(0.0);
    }
}

void Capture::start(int mode, GDATCAP_TYPE *buffer, const TCKDATAMASK &mask, uint32_t count, uint32_t rate,
                    bool flag, double period)
{
    // Carries the number of starts across the reset of every other field.
    const int starts = m_state.starts;
    m_state = CaptureState{};
    m_state.starts = starts + 1;
    m_state.mode = mode;
    m_state.mask = mask;
    m_state.count = count;
    m_state.rate = rate;
    m_state.flag = flag;
    m_state.armed = true;
    m_buffer = buffer;
    m_order = sampleOrder(mask);
    // A negative period counts as 0, so samples fall due at their trigger.
    m_period = std::max(0.0, period);
    // Spans of the previous capture still open are closed as dropped before the new one begins.
    dropDue();
    m_pending.clear();
    m_produced = 0;
}

void Capture::detach()
{
    m_buffer = nullptr;
    m_state.armed = false;
    dropDue();
    // Samples produced but never committed are dropped with the buffer.
    m_produced = m_state.committed;
    m_pending.clear();
}

void Capture::dropDue()
{
    for (const Due &due : m_due)
        m_spans.close(due.span, false);
    m_due.clear();
    m_spans.close(m_stream, false);
    m_stream = 0;
    m_streaming = false;
}

void Capture::reset()
{
    detach();
    const int starts = m_state.starts;
    m_state = CaptureState{};
    m_state.starts = starts;
    m_order.clear();
}

// Returns the index the new sample will get: with 2 samples produced and one already due, this
// call returns 3.
int Capture::schedule(double t)
{
    const SampleKind kind = m_state.mode == CaptureOpticalSwitch ? SampleKind::OpticalSwitch
                            : m_state.mode == CaptureTtl         ? SampleKind::TtlPulse
                                                                 : SampleKind::Triggered;
    m_due.push_back({t + m_period, m_spans.open(kind, t)});
    return int(m_produced + m_due.size()) - 1;
}

void Capture::startStream(double t)
{
    m_streaming = true;
    m_streamStart = t;
    m_stream = m_spans.open(SampleKind::Continuous, t);
}

// A stream's n-th sample falls due n periods after its start: with a period of 0.01 s and 3
// produced, at start + 0.04 s. Triggered samples fall due in the order they were scheduled.
double Capture::nextDue() const
{
    if (!armed() || m_produced >= m_state.count)
        return kNever;
    if (m_streaming)
        return m_streamStart + m_period * double(m_produced + 1);
    return m_due.empty() ? kNever : m_due.front().at;
}

// Each call closes at most one due span as ended and takes at most one queued value list. For each
// word a scripted value wins, then a tag (bit 4 of sample 7 gives 4007), then the model's column.
void Capture::produce(const REALTIME_INFO &rt, const PhotoSpot &spot, double at)
{
    if (!armed() || m_produced >= m_state.count)
        return;
    if (!m_streaming && !m_due.empty()) {
        m_spans.close(m_due.front().span, at, true);
        m_due.pop_front();
    }
    std::vector<double> scripted;
    if (!m_queue.empty()) {
        scripted = std::move(m_queue.front());
        m_queue.pop_front();
    }
    const uint32_t index = m_produced++;
    if (m_streaming && m_produced >= m_state.count) {
        m_spans.close(m_stream, at, true);
        m_stream = 0;
    }
    for (size_t k = 0; k < m_order.size(); ++k) {
        const int bit = m_order[k];
        GDATCAP_TYPE word;
        if (k < scripted.size())
            word = isIntegerColumn(bit) ? intWord(int32_t(std::lround(scripted[k]))) : floatWord(scripted[k]);
        else if (m_tagged)
            word = isIntegerColumn(bit) ? intWord(int32_t(bit * 1000 + int64_t(index)))
                                        : floatWord(double(bit) * 1000.0 + double(index));
        else
            word = columnValue(bit, rt, spot);
        m_pending.push_back(word);
    }
}

// Unlike produce, this opens and closes no span and leaves the queue alone; every word is a float,
// integer columns included, and words beyond values are zero.
void Capture::produceValues(const std::vector<double> &values)
{
    if (!armed() || m_produced >= m_state.count)
        return;
    ++m_produced;
    for (size_t k = 0; k < m_order.size(); ++k)
        m_pending.push_back(floatWord(k < values.size() ? values[k] : 0.0));
}

// Pending words are written starting at sample number committed, because pending holds exactly the
// samples produced since the last commit.
void Capture::commit()
{
    if (!armed() || m_pending.empty())
        return;
    // produced never exceeds count, so the write stays within count × words.
    std::memcpy(m_buffer + size_t(m_state.committed) * m_order.size(), m_pending.data(),
                m_pending.size() * sizeof(GDATCAP_TYPE));
    // The read-back copy keeps at most kReadBackWords words; later words reach the caller's buffer
    // only.
    const size_t room = m_state.samples.size() < kReadBackWords ? kReadBackWords - m_state.samples.size() : 0;
    m_state.samples.insert(m_state.samples.end(), m_pending.begin(),
                           m_pending.begin() + std::ptrdiff_t(std::min(room, m_pending.size())));
    m_pending.clear();
    m_state.committed = m_produced;
}

// The same value list is queued n times, one per sample.
void Capture::queueSamples(int n, const std::vector<double> &values)
{
    for (int i = 0; i < n; ++i)
        m_queue.push_back(values);
}

CaptureState Capture::state() const
{
    return m_state;
}

} // namespace zemsim
