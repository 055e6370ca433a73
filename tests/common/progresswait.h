// Waits on long activities (collections, sweeps, sequences): a wait gives up
// only when the activity has stopped moving for a long span, never because a
// loaded machine or a sanitizer makes it slow.
//
// The probe returns what shows the activity's own progress (samples in, a
// state, a page, calls made), compared with == from one look to the next.
// Something that moves whether or not the activity does (a clock, polls)
// makes no probe: a hung activity would then never give up.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <set>
#include <thread>
#include <utility>

namespace progress {

// No step of any activity the tests drive stands still this long, however
// loaded the machine; most take milliseconds.
constexpr int kStallMs = 60000;

// Tells a stall: nothing new from the probe for stallMs.
template <typename T> class StallWatch {
public:
    explicit StallWatch(T first, int stallMs = kStallMs) : m_seen(std::move(first)), m_stallMs(stallMs)
    {
        m_still.start();
    }
    // Takes the probe's latest value; true once it has not changed for the span.
    bool stalled(const T &now)
    {
        if (!(now == m_seen)) {
            m_seen = now;
            m_still.restart();
            return false;
        }
        return m_still.hasExpired(m_stallMs);
    }
    // Starts the span again without a new value (the activity was prompted anew).
    void restart() { m_still.restart(); }

private:
    T m_seen;
    QElapsedTimer m_still;
    int m_stallMs;
};

template <typename T> StallWatch<T> watchStalls(T first, int stallMs = kStallMs)
{
    return StallWatch<T>(std::move(first), stallMs);
}

// The same for an activity that may go round in circles (a retry, a message
// shown again and again): only a value never seen before counts as progress.
template <typename T> class NoveltyWatch {
public:
    explicit NoveltyWatch(int stallMs = kStallMs) : m_stallMs(stallMs) { m_still.start(); }
    bool stalled(const T &now)
    {
        if (m_seen.insert(now).second) {
            m_still.restart();
            return false;
        }
        return m_still.hasExpired(m_stallMs);
    }

private:
    std::set<T> m_seen;
    QElapsedTimer m_still;
    int m_stallMs;
};

// Processes events until done() holds; false when it does not and the
// watch, shown probe() at each look, finds a stall.
template <typename Done, typename Probe, typename Watch>
bool waitWatching(Done done, Probe probe, Watch &watch)
{
    for (;;) {
        if (QTest::qWaitFor(done, 20))
            return true;
        if (watch.stalled(probe()))
            return done();
    }
}

// Until done() holds; false when probe() has shown nothing new for stallMs.
template <typename Done, typename Probe>
bool waitWhileProgressing(Done done, Probe probe, int stallMs = kStallMs)
{
    auto watch = watchStalls(probe(), stallMs);
    return waitWatching(done, probe, watch);
}

// The same, for an activity that may go round in circles: false when
// probe() has shown nothing it had not shown before for stallMs.
template <typename Done, typename Probe>
bool waitWhileFindingNew(Done done, Probe probe, int stallMs = kStallMs)
{
    NoveltyWatch<decltype(probe())> watch(stallMs);
    watch.stalled(probe());
    return waitWatching(done, probe, watch);
}

// The same for a test without an event loop of its own (another thread
// does the work): sleeps between looks.
template <typename Done, typename Probe>
bool waitWhileProgressingNoEvents(Done done, Probe probe, int stallMs = kStallMs)
{
    auto watch = watchStalls(probe(), stallMs);
    while (!done()) {
        if (watch.stalled(probe()))
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace progress
