// One data capture at a time, produced on demand: samples fall due on the
// simulated clock (the simulator fills their values from the model at that
// time) and reach the caller's buffer only when commit() runs inside one of
// the program's own capture calls. Once detached, a buffer is never touched
// again. Not locked: the simulator owns the mutex.
#pragma once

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

    // Arms a capture of count samples into buffer; the previous one must have
    // been detached. period: simulated seconds between a trigger and its
    // sample (modes 2, 11) or between samples of the stream (mode 10).
    void start(int mode, GDATCAP_TYPE *buffer, const TCKDATAMASK &mask, uint32_t count, uint32_t rate,
               bool flag, double period);
    // Drops pending samples, freezes the count and forgets the buffer.
    void detach();
    bool armed() const { return m_buffer != nullptr; }
    int mode() const { return armed() ? m_state.mode : 0; }
    // Accepted starts so far: names the capture that runs.
    int starts() const { return m_state.starts; }
    // The capture has a photo spot column (bit 0x40 or 0x100).
    bool takesSpot() const { return (m_state.mask.word[0] & 0x140u) != 0; }

    // True when no further sample can be scheduled.
    bool full() const { return m_produced + m_due.size() >= m_state.count || m_streaming; }
    // Mode 2/11: one more sample, due one period after t; returns its index.
    int schedule(double t);
    // Mode 10, and a step response capture without a step: samples every
    // period from t until count.
    void startStream(double t);
    bool streaming() const { return m_streaming; }

    // Time of the next sample to produce; kNever when none is pending.
    double nextDue() const;
    // Produces the next due sample from the record and the photo spot read at its time.
    void produce(const REALTIME_INFO &rt, const PhotoSpot &spot);
    // Mode 1: one sample whose words (in sample order) are values, as floats.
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
    // Read-back keeps at most this many committed words.
    static constexpr size_t kReadBackWords = size_t(1) << 20;

    CaptureState m_state;
    std::vector<GDATCAP_TYPE> m_pending; // produced, not yet committed
    GDATCAP_TYPE *m_buffer = nullptr;
    std::vector<int> m_order;
    double m_period = 0;
    std::deque<double> m_due; // mode 2/11: due times of scheduled samples
    bool m_streaming = false;
    double m_streamStart = 0;
    uint32_t m_produced = 0;
    bool m_tagged = false;
    bool m_requireLock = true;
    std::deque<std::vector<double>> m_queue;
};

} // namespace zemsim
