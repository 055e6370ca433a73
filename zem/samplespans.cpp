/*
 * Keeps the open sample spans in a map keyed by id, counts the open ones whose kind asks the SMR
 * to rest, and reports each opening and closing to an optional observer. Each close finds its span
 * by the id that open returned, and closing an id that is not open does nothing, so a second close
 * of the same id is harmless.
 */
#include "samplespans.h"

#include "simclock.h"

namespace zemsim {

const char *SampleSpans::name(SampleKind kind)
{
    switch (kind) {
    case SampleKind::Triggered:
        return "triggered capture";
    case SampleKind::OpticalSwitch:
        return "optical switch capture";
    case SampleKind::TtlPulse:
        return "TTL pulse";
    case SampleKind::TtlListening:
        return "TTL capture listening";
    case SampleKind::Sigma:
        return "sigma point";
    case SampleKind::TwoFaces:
        return "two faces";
    case SampleKind::Continuous:
        return "continuous capture";
    }
    return "sample";
}

SampleSpans::Id SampleSpans::open(SampleKind kind, double from)
{
    // Ids start at 1 and only grow, so 0 is never handed out.
    const Id id = m_next++;
    const Span span{kind, from};
    // Told first: a hand holding the SMR still does so before the sample counts.
    if (m_observer.opened)
        m_observer.opened(id, span);
    m_open.emplace(id, span);
    // m_begun counts only resting kinds and never falls, while m_resting drops again when such a
    // span closes.
    if (wantsRest(kind)) {
        ++m_resting;
        ++m_begun;
    }
    return id;
}

void SampleSpans::close(Id id, bool taken)
{
    close(id, m_clock.now(), taken);
}

void SampleSpans::close(Id id, double at, bool taken)
{
    auto it = m_open.find(id);
    if (it == m_open.end())
        return;
    // Copied before the erase so the observer still receives the span once it has left the map.
    const Span span = it->second;
    m_open.erase(it);
    if (wantsRest(span.kind))
        --m_resting;
    if (m_observer.closed)
        m_observer.closed(id, span, at, taken);
}

} // namespace zemsim
