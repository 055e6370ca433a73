// The samples the tracker is taking, one span each: from its trigger to the
// end of its averaging, whoever triggered it (the user, a page, the
// program). A sample is scheduled only by opening its span and taken or
// dropped only by closing it, so no kind of sample escapes; the simulator
// journals both ends and answers "is a sample pending" from here. Not
// locked: the simulator owns the mutex.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace zemsim {

class SimClock;

enum class SampleKind {
    Triggered,     // a triggered capture sample (mode 2), averaged over its period
    OpticalSwitch, // the same through the optical switch (mode 11)
    TtlPulse,      // a TTL capture's sample at its pulse
    TtlListening,  // a TTL capture triggered and listening: any pulse takes a sample
    Sigma,         // a sigma measurement's point, averaged over its period
    TwoFaces,      // a sight check or a QVC pick: the SMR in both faces
    Continuous,    // a continuous capture's stream, which follows the SMR as it moves
};

class SampleSpans {
public:
    using Id = uint64_t;
    struct Span {
        SampleKind kind = SampleKind::Triggered;
        double from = 0;
    };
    // Told of a span as it opens and as it closes (taken: the sample is in;
    // else dropped by a stop, a new capture or a lost connection).
    struct Observer {
        std::function<void(Id, const Span &)> opened;
        std::function<void(Id, const Span &, double at, bool taken)> closed;
    };

    // A stream records the SMR wherever it goes; every other sample asks it
    // to rest.
    static bool wantsRest(SampleKind kind) { return kind != SampleKind::Continuous; }
    static const char *name(SampleKind kind);

    explicit SampleSpans(const SimClock &clock) : m_clock(clock) {}
    void setObserver(Observer observer) { m_observer = std::move(observer); }
    Id open(SampleKind kind, double from);
    // Nothing for an id not open (0 among them).
    void close(Id id, double at, bool taken);
    // The same now.
    void close(Id id, bool taken);
    // A sample that asks the SMR to rest is being taken.
    bool pending() const { return m_resting > 0; }
    // Such samples begun so far.
    uint64_t begun() const { return m_begun; }

private:
    const SimClock &m_clock;
    std::map<Id, Span> m_open;
    Id m_next = 1;
    int m_resting = 0;
    uint64_t m_begun = 0;
    Observer m_observer;
};

} // namespace zemsim
