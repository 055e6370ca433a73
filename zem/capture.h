// One data capture at a time, produced on demand: samples fall due on the
// simulated clock (the simulator fills their values from the model at that
// time) and reach the caller's buffer only when commit() runs inside one of
// the program's own capture calls. Once detached, a buffer is never touched
// again. Each sample is scheduled with its span among the tracker's samples,
// and each stream with its own. Not locked: the simulator owns the mutex.
#pragma once

#include "samplespans.h"
#include "zem/ZEMSimControl.h"
#include "zem/photospot.h"

#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace zemsim {

class Capture {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // The set bits of mask in the order of the words of a sample: ascending,
    // word 0 then word 1, with azimuth before elevation and ADM distance
    // before ADM intensity.
    static std::vector<int> sampleOrder(const TCKDATAMASK &mask);
    // Time stamp, mode and the two error flags are int32; the rest float.
    static bool isIntegerColumn(int bitIndex);
    // The mask as the journal shows it.
    static std::string maskText(const TCKDATAMASK &mask);
    // A start the library takes: a buffer, samples, columns, and a byte
    // count that fits 32 bits.
    static bool fits(const GDATCAP_TYPE *buffer, const TCKDATAMASK &mask, uint32_t count);
    // The value of one column in a real-time record and the beam's spot on
    // the photo sensor, in device units.
    static GDATCAP_TYPE columnValue(int bitIndex, const REALTIME_INFO &rt, const PhotoSpot &spot);

    explicit Capture(SampleSpans &spans) : m_spans(spans) {}

    // Arms a capture of count samples into buffer; the previous one must have
    // been detached. period: simulated seconds between a trigger and its
    // sample (modes 2, 11) or between samples of the stream (mode 10).
    void start(int mode, GDATCAP_TYPE *buffer, const TCKDATAMASK &mask, uint32_t count, uint32_t rate,
               bool flag, double period);
    // Drops pending samples (their spans end now), freezes the count and
    // forgets the buffer.
    void detach();
    bool armed() const { return m_buffer != nullptr; }
    int mode() const { return armed() ? m_state.mode : 0; }
    // Accepted starts so far: names the capture that runs.
    int starts() const { return m_state.starts; }
    // The capture has a photo spot column (bit 0x40 or 0x100).
    bool takesSpot() const { return (m_state.mask.word[0] & 0x140u) != 0; }

    // True when no further sample can be scheduled.
    bool full() const { return m_produced + m_due.size() >= m_state.count || m_streaming; }
    // Mode 2/11: one more sample, due one period after its trigger at t (a
    // TTL capture's at its pulse t); returns its index.
    int schedule(double t);
    // Mode 10: samples every period from t until count.
    void startStream(double t);
    bool streaming() const { return m_streaming; }

    // Time of the next sample to produce; kNever when none is pending.
    double nextDue() const;
    // Produces the next due sample, due at `at`, from the record and the
    // photo spot read at its time; its span ends.
    void produce(const REALTIME_INFO &rt, const PhotoSpot &spot, double at);
    // Mode 1, the servo loop's own record: one sample whose words (in sample
    // order) are values, as floats; a step response capture's history
    // (produce with no sample due) the same way.
    void produceValues(const std::vector<double> &values);
    // Writes the samples produced since the last commit into the buffer.
    void commit();
    uint32_t committed() const { return m_state.committed; }
    uint32_t produced() const { return m_produced; }
    double period() const { return m_period; }

    // Control switches and scripted values; they outlive single captures.
    void setTagged(bool on) { m_tagged = on; }
    void setRequireLock(bool on) { m_requireLock = on; }
    bool requireLock() const { return m_requireLock; }
    // The next n samples take values (in sample order, one per word)
    // verbatim; words beyond the list come from the model.
    void queueSamples(int n, const std::vector<double> &values);
    void clearQueue() { m_queue.clear(); }

    CaptureState state() const;
    // Forgets everything about the last capture (connect, disconnect).
    void reset();

private:
    // The samples scheduled and the stream go untaken.
    void dropDue();

    // Read-back keeps at most this many committed words.
    static constexpr size_t kReadBackWords = size_t(1) << 20;

    struct Due {
        double at;
        SampleSpans::Id span;
    };

    SampleSpans &m_spans;
    CaptureState m_state;
    std::vector<GDATCAP_TYPE> m_pending; // produced, not yet committed
    GDATCAP_TYPE *m_buffer = nullptr;
    std::vector<int> m_order;
    double m_period = 0;
    std::deque<Due> m_due; // mode 2/11/12: scheduled samples
    bool m_streaming = false;
    SampleSpans::Id m_stream = 0;
    double m_streamStart = 0;
    uint32_t m_produced = 0;
    bool m_tagged = false;
    bool m_requireLock = true;
    std::deque<std::vector<double>> m_queue;
};

} // namespace zemsim
