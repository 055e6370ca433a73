// A sigma measurement: once started, each trigger averages the target over
// the period and gives one result, the mean position with the average,
// largest and RMS distance of the internal samples from it. With a band,
// samples farther out than band x RMS are left out once and the result is
// taken again over the rest. Each trigger's point is scheduled with its
// span among the tracker's samples. Not locked: the simulator owns the mutex.
#pragma once

#include "model.h"
#include "samplespans.h"

#include <deque>

namespace zemsim {

struct SigmaResult {
    Vec3 position; // station frame, mm
    double average = 0, maximum = 0, rms = 0;
    bool held = true;     // the beam held through the period
    bool clipped = false; // the band left samples out
};

class SigmaRun {
public:
    explicit SigmaRun(SampleSpans &spans) : m_spans(spans) {}
    // period: simulated seconds a trigger averages over.
    void start(double period, int band);
    // Ends the run; results not taken are dropped, points being averaged too.
    void stop();
    bool running() const { return m_running; }
    int band() const { return m_band; }

    // One result due a period after t.
    void trigger(double t);
    double nextDue() const;
    // Completes the result due at `at` from the world as it stands then.
    void complete(const Model &model, const NoiseSource &noise, double at);
    int completed() const { return m_completed; }
    // The oldest completed result not yet taken; false when there is none.
    bool take(SigmaResult &out);
    // The next completed result is this one, whatever the world gives.
    void queueResult(const SigmaResult &result) { m_queued.push_back(result); }

private:
    struct Due {
        double at;
        SampleSpans::Id span;
    };

    SampleSpans &m_spans;
    bool m_running = false;
    double m_period = 0;
    int m_band = 0;
    int m_completed = 0;
    std::deque<Due> m_due;
    std::deque<SigmaResult> m_results;
    std::deque<SigmaResult> m_queued;
};

} // namespace zemsim
