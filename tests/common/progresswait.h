// Waits on long activities (collections, sweeps, sequences): a wait gives up
// only when the activity has stopped moving for a long span, never because a
// loaded machine or a sanitizer makes it slow.
//
// The probe returns what shows the activity's own progress (samples in, a
// state, a page, calls made), compared with == from one look to the next.
// Something that moves whether or not the activity does (a clock, polls)
// makes no probe: a hung activity would then never give up.
//
// Every span the tests wait for is counted in the program's pace (Span):
// the turns of the GUI thread's event loop, which a loaded machine or a
// sanitizer build slows as it slows the program, as well as the wall time.
// This header also counts the QTRY_ macros' timeouts that way; tests wait
// through it, never through QTest::qWait or QTest::qWaitFor directly.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <set>
#include <thread>
#include <utility>

namespace progress {

// No step of any activity the tests drive stands still this long, however
// loaded the machine; most take milliseconds.
constexpr int kStallMs = 60000;

// One beat of the program's pace: the GUI thread's event loop turning once
// this long after the last beat, on a quiet machine.
constexpr int kBeatMs = 10;

namespace detail {

// The beats counted so far; -1 where none are (no application, or asked
// from another thread than the one whose loop beats).
inline int beats()
{
    static QPointer<QTimer> beat;
    static int count = 0;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return -1;
    if (!beat) {
        beat = new QTimer(app);
        beat->setTimerType(Qt::PreciseTimer);
        QObject::connect(beat.data(), &QTimer::timeout, [] { ++count; });
        beat->start(kBeatMs);
    }
    return count;
}

} // namespace detail

// A span of the program's pace: over once ms have passed and the event loop
// has turned as often as it does in ms on a quiet machine. A loop that
// cannot turn (a test without one, another thread) counts the wall time.
class Span {
public:
    // Wall: for a wait that turns no loop (another thread does the work).
    enum class Count { Pace, Wall };
    explicit Span(int ms, Count count = Count::Pace) : m_ms(ms), m_count(count) { restart(); }
    void restart()
    {
        m_wall.start();
        m_beats = m_count == Count::Pace ? detail::beats() : -1;
    }
    bool over() const
    {
        if (!m_wall.hasExpired(m_ms))
            return false;
        const int now = detail::beats();
        return m_beats < 0 || now < 0 || now - m_beats >= m_ms / kBeatMs;
    }
    int ms() const { return m_ms; }

private:
    int m_ms;
    Count m_count;
    QElapsedTimer m_wall;
    int m_beats = -1;
};

// Processes events until done() holds or the span is over; done()'s value.
// The looks fall as QTest::qWaitFor's do: done() is not asked between the
// events one pass of the loop processes. onTime: the loop waits for the
// program's next event instead of sleeping a beat between looks, so timers
// that a fast program clock sets shorter than a beat (the demo operator's
// looks, a page's ticks) fire on time, as they would at the real clock; the
// beat wakes the loop at least once a beat.
template <typename Done> bool waitFor(Done done, int ms = 5000, bool onTime = false)
{
    if (done())
        return true;
    const Span span(ms);
    do {
        QCoreApplication::processEvents(onTime ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!onTime)
            QTest::qSleep(kBeatMs);
        if (done())
            return true;
    } while (!span.over());
    return done();
}

// The same, on time.
template <typename Done> bool waitForOnTime(Done done, int ms = 5000)
{
    return waitFor(done, ms, true);
}

// Lets the program run for a span of its pace (a check that something does
// NOT happen in it, or a moment for what was posted to arrive), as
// QTest::qWait does for a span of the wall.
inline void pass(int ms)
{
    const Span span(ms);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (span.over())
            return;
        QTest::qSleep(kBeatMs);
    }
}

// Tells a stall: nothing new from the probe for stallMs.
template <typename T> class StallWatch {
public:
    explicit StallWatch(T first, int stallMs = kStallMs, Span::Count count = Span::Count::Pace)
        : m_seen(std::move(first)), m_still(stallMs, count)
    {
    }
    // Takes the probe's latest value; true once it has not changed for the span.
    bool stalled(const T &now)
    {
        if (!(now == m_seen)) {
            m_seen = now;
            m_still.restart();
            return false;
        }
        return m_still.over();
    }
    // Starts the span again without a new value (the activity was prompted anew).
    void restart() { m_still.restart(); }

private:
    T m_seen;
    Span m_still;
};

template <typename T> StallWatch<T> watchStalls(T first, int stallMs = kStallMs)
{
    return StallWatch<T>(std::move(first), stallMs);
}

// The same for an activity that may go round in circles (a retry, a message
// shown again and again): only a value never seen before counts as progress.
template <typename T> class NoveltyWatch {
public:
    explicit NoveltyWatch(int stallMs = kStallMs) : m_still(stallMs) {}
    bool stalled(const T &now)
    {
        if (m_seen.insert(now).second) {
            m_still.restart();
            return false;
        }
        return m_still.over();
    }

private:
    std::set<T> m_seen;
    Span m_still;
};

// Processes events until done() holds; false when it does not and the
// watch, shown probe() at each look, finds a stall. onTime: as waitForOnTime.
template <typename Done, typename Probe, typename Watch>
bool waitWatching(Done done, Probe probe, Watch &watch, bool onTime = false)
{
    for (;;) {
        if (waitFor(done, 2 * kBeatMs, onTime))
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

// The same, the program's timers firing on time (waitForOnTime).
template <typename Done, typename Probe>
bool waitWhileProgressingOnTime(Done done, Probe probe, int stallMs = kStallMs)
{
    auto watch = watchStalls(probe(), stallMs);
    return waitWatching(done, probe, watch, true);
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
    StallWatch<decltype(probe())> watch(probe(), stallMs, Span::Count::Wall);
    while (!done()) {
        if (watch.stalled(probe()))
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace progress

// The QTRY_ macros' timeouts, in the program's pace.
#undef QTRY_LOOP_IMPL
#define QTRY_LOOP_IMPL(expr, timeoutValue, step)                                                             \
    if (!(expr)) {                                                                                           \
        QTest::qWait(0);                                                                                     \
    }                                                                                                        \
    int qt_test_i = 0;                                                                                       \
    for (const progress::Span qt_test_span(timeoutValue); !(expr) && !qt_test_span.over();                   \
         qt_test_i += step) {                                                                                \
        progress::pass(step);                                                                                \
    }
