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
//
// A program that holds its GUI thread at every turn (a retry loop, a
// synchronous wait) turns its loop seldom, and a span counted in turns alone
// would stretch without bound: at 100 ms held per turn a turn comes every
// 110 ms instead of every 10, the 60 s stall span lasted 11 minutes (31 at
// 300 ms) and the test ended as CTest's bare "Timeout". So every span also has
// a ceiling on the wall, past which it stops the test with what was awaited
// and how often the loop turned in how long (ceilingMs):
// - ten times the span: a loaded machine or a sanitizer slows the turns of a
//   loop that waits (a 10 ms sleep and what the program does in the turn) to
//   a third at the worst seen (an ASan build at ctest -j16 beside a full
//   build); a program that holds its loop 100 ms a turn brings them to a
//   tenth (300 ms: a thirtieth);
// - at least 30 s, as a short span may fall on one long turn (a wizard built,
//   a report printed under a sanitizer: a few seconds at most);
// - at most 120 s, 40 % of CTest's 300 s limit on a test (the sanitizer
//   builds allow 1200 s), so the stall span's 60 s stop a held program there.
// A 1 s wait thus gives up after 30 s at the latest, a QTRY_'s 5 s after 50 s,
// a stall span after 120 s. A loop that stops turning at all never comes back
// to a wait to be told: while a wait runs, an alarm stops the test with the
// same words once the loop has not turned for kStallMs.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <set>
#include <sys/time.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace progress {

// No step of any activity the tests drive stands still this long, however
// loaded the machine; most take milliseconds.
constexpr int kStallMs = 60000;

// One beat of the program's pace: the GUI thread's event loop turning once
// this long after the last beat, on a quiet machine.
constexpr int kBeatMs = 10;

// The ceiling of a span (see above): the wall time after which it stops the
// test whatever the loop's turns say.
constexpr int kSlowestPace = 10;
constexpr int kCeilingFloorMs = 30000;
constexpr int kCeilingCapMs = 120000;
// A span that lasted ten times its length and at least this long is said to
// be held, though it ends as its turns allow.
constexpr int kHeldMs = 5000;
constexpr int ceilingMs(int ms)
{
    return ms >= kCeilingCapMs / kSlowestPace ? kCeilingCapMs : std::max(kCeilingFloorMs, ms * kSlowestPace);
}

// What a wait waits for, as its caller wrote it: the place, and for the
// QTRY_ macros the expression. The defaults name the caller's line.
struct Where {
    explicit constexpr Where(const char *what = nullptr, const char *file = __builtin_FILE(),
                             int line = __builtin_LINE())
        : what(what), file(file), line(line)
    {
    }
    const char *what;
    const char *file;
    int line;
};

namespace detail {

inline std::atomic<int> &beatCount()
{
    static std::atomic<int> count{0};
    return count;
}

// The beats counted so far; -1 where none are (no application, or asked
// from another thread than the one whose loop beats).
inline int beats();

inline long long monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// "tst_x.cpp:12 for `x == 1`", as much as fits; without the parentheses
// the QTRY_ macros wrap the expression in.
inline void describe(const Where &where, char *out, size_t size)
{
    const char *slash = std::strrchr(where.file, '/');
    const char *file = slash ? slash + 1 : where.file;
    if (where.what) {
        const char *what = where.what;
        int length = int(std::strlen(what));
        while (length >= 2 && what[0] == '(' && what[length - 1] == ')') {
            int depth = 0;
            int closes = 0;
            for (int i = 0; i < length && closes == 0; ++i) {
                depth += what[i] == '(' ? 1 : what[i] == ')' ? -1 : 0;
                if (depth == 0)
                    closes = i;
            }
            if (closes != length - 1)
                break;
            ++what;
            length -= 2;
        }
        std::snprintf(out, size, "the wait at %s:%d for `%.*s`", file, where.line, length, what);
    } else
        std::snprintf(out, size, "the wait at %s:%d", file, where.line);
}

// A wait under way on the GUI thread, the innermost one named by the alarm.
// One that turns no loop (another thread works) holds the alarm off.
class Waiting {
public:
    Waiting(const Where &where, bool turnsLoop)
        : m_outer(innermost().load()), m_turnsLoop(turnsLoop), m_startedMs(monotonicMs()),
          m_startBeats(beats())
    {
        if (m_startBeats < 0) {
            m_active = false;
            return;
        }
        describe(where, m_said, sizeof m_said);
        installHandler();
        innermost().store(this);
        arm(m_turnsLoop);
    }
    ~Waiting()
    {
        if (!m_active)
            return;
        innermost().store(m_outer);
        arm(m_outer && m_outer->m_turnsLoop);
    }
    Waiting(const Waiting &) = delete;
    Waiting &operator=(const Waiting &) = delete;

    // At each beat: the loop turned, the alarm starts again.
    static void beat()
    {
        const Waiting *now = innermost().load();
        if (now && now->m_turnsLoop)
            arm(true);
    }

private:
    static std::atomic<const Waiting *> &innermost()
    {
        static std::atomic<const Waiting *> waiting{nullptr};
        return waiting;
    }
    static void arm(bool on)
    {
        itimerval alarm{};
        alarm.it_value.tv_sec = on ? kStallMs / 1000 : 0;
        alarm.it_value.tv_usec = on ? (kStallMs % 1000) * 1000 : 0;
        setitimer(ITIMER_REAL, &alarm, nullptr);
    }
    static void installHandler()
    {
        static const bool installed = [] {
            struct sigaction action {};
            action.sa_handler = &Waiting::stuck;
            action.sa_flags = SA_RESTART;
            sigemptyset(&action.sa_mask);
            return sigaction(SIGALRM, &action, nullptr) == 0;
        }();
        static_cast<void>(installed);
    }
    // Signal context: only writes and abort.
    static void stuck(int)
    {
        const Waiting *now = innermost().load();
        char text[900];
        size_t at = 0;
        const auto put = [&](const char *s) {
            while (*s && at + 1 < sizeof text)
                text[at++] = *s++;
        };
        const auto number = [&](long long n) {
            char digits[24];
            int count = 0;
            do {
                digits[count++] = char('0' + n % 10);
                n /= 10;
            } while (n > 0 && count < 23);
            while (count > 0 && at + 1 < sizeof text)
                text[at++] = digits[--count];
        };
        put("progress: gave up on ");
        put(now ? now->m_said : "a wait");
        put(": the GUI thread's event loop has not turned for ");
        number(kStallMs);
        put(" ms; it turned ");
        number(now ? beatCount().load() - now->m_startBeats : 0);
        put(" times in the ");
        number(now ? monotonicMs() - now->m_startedMs : 0);
        put(" ms since the wait began: the program holds its GUI thread\n");
        const ssize_t written = write(STDERR_FILENO, text, at);
        static_cast<void>(written);
        std::abort();
    }

    const Waiting *m_outer;
    bool m_turnsLoop;
    bool m_active = true;
    long long m_startedMs;
    int m_startBeats;
    char m_said[600] = {};
};

inline int beats()
{
    static QPointer<QTimer> beat;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return -1;
    if (!beat) {
        beat = new QTimer(app);
        beat->setTimerType(Qt::PreciseTimer);
        QObject::connect(beat.data(), &QTimer::timeout, [] {
            ++beatCount();
            Waiting::beat();
        });
        beat->start(kBeatMs);
    }
    return beatCount().load();
}

// A span that reached its ceiling stops the test, saying why.
[[noreturn]] inline void giveUp(const Where &where, int ms, long long wallMs, int turns)
{
    char said[600];
    describe(where, said, sizeof said);
    qFatal(
        "progress: gave up on %s after %lld ms of the wall: the GUI thread's event loop turned %d times in "
        "them, where the %d ms the wait asks for take %d turns on a quiet machine",
        said, wallMs, turns, ms, ms / kBeatMs);
}

// A span that took ten times its length: the wait goes on, said why.
inline void tellHeld(const Where &where, long long wallMs, int turns)
{
    char said[600];
    describe(where, said, sizeof said);
    qWarning("progress: %s lasted %lld ms of the wall, in which the GUI thread's event loop turned only %d "
             "times: the program holds its GUI thread at each turn",
             said, wallMs, turns);
}

// One turn of the loop as a wait takes it. onTime: the loop waits for the
// program's next event instead of sleeping a beat after it, so timers that a
// fast program clock sets shorter than a beat (the demo operator's looks, a
// page's ticks) fire on time, as they would at the real clock; the beat
// wakes the loop at least once a beat.
inline void turn(bool onTime = false)
{
    QCoreApplication::processEvents(onTime ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!onTime)
        QTest::qSleep(kBeatMs);
}

} // namespace detail

// The turns of the GUI thread's event loop so far: the program's own clock,
// which a loaded machine slows with it; -1 off the GUI thread.
inline int turns()
{
    return detail::beats();
}

// A span of the program's pace: over once ms have passed and the event loop
// has turned as often as it does in ms on a quiet machine. A loop that
// cannot turn (a test without one, another thread) counts the wall time.
// Past its ceiling it stops the test.
class Span {
public:
    // Wall: for a wait that turns no loop (another thread does the work).
    enum class Count { Pace, Wall };
    explicit Span(int ms, Count count = Count::Pace, Where where = Where())
        : m_ms(ms), m_ceiling(ceilingMs(ms)), m_count(count), m_where(where)
    {
        restart();
    }
    void restart()
    {
        m_wall.start();
        m_beats = m_count == Count::Pace ? detail::beats() : -1;
    }
    bool over() const
    {
        const qint64 wall = m_wall.elapsed();
        if (wall < m_ms && wall < m_ceiling)
            return false;
        const int now = detail::beats();
        if (m_beats < 0 || now < 0)
            return wall >= m_ms;
        if (wall >= m_ms && now - m_beats >= m_ms / kBeatMs) {
            if (wall >= kSlowestPace * qint64(m_ms) && wall >= kHeldMs)
                detail::tellHeld(m_where, wall, now - m_beats);
            return true;
        }
        if (wall >= m_ceiling)
            detail::giveUp(m_where, m_ms, wall, now - m_beats);
        return false;
    }
    int ms() const { return m_ms; }

private:
    int m_ms;
    int m_ceiling;
    Count m_count;
    Where m_where;
    QElapsedTimer m_wall;
    int m_beats = -1;
};

// Processes events until done() holds or the span is over; done()'s value.
// The looks fall as QTest::qWaitFor's do: done() is not asked between the
// events one pass of the loop processes. onTime: see detail::turn.
template <typename Done> bool waitFor(Done done, int ms = 5000, Where where = Where(), bool onTime = false)
{
    if (done())
        return true;
    const detail::Waiting waiting(where, true);
    const Span span(ms, Span::Count::Pace, where);
    do {
        detail::turn(onTime);
        if (done())
            return true;
    } while (!span.over());
    return done();
}

// The same, on time.
template <typename Done> bool waitForOnTime(Done done, int ms = 5000, Where where = Where())
{
    return waitFor(done, ms, where, true);
}

// Lets the program run for a span of its pace (a check that something does
// NOT happen in it, once what would make it happen has been handed over, or
// a moment for what was posted to arrive), as QTest::qWait does for a span of
// the wall.
inline void pass(int ms, Where where = Where())
{
    const detail::Waiting waiting(where, true);
    const Span span(ms, Span::Count::Pace, where);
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
    explicit StallWatch(T first, int stallMs = kStallMs, Span::Count count = Span::Count::Pace,
                        Where where = Where())
        : m_seen(std::move(first)), m_still(stallMs, count, where)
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

template <typename T> StallWatch<T> watchStalls(T first, int stallMs = kStallMs, Where where = Where())
{
    return StallWatch<T>(std::move(first), stallMs, Span::Count::Pace, where);
}

// The same for an activity that may go round in circles (a retry, a message
// shown again and again): only a value never seen before counts as progress.
template <typename T> class NoveltyWatch {
public:
    explicit NoveltyWatch(int stallMs = kStallMs, Where where = Where())
        : m_still(stallMs, Span::Count::Pace, where)
    {
    }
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
bool waitWatching(Done done, Probe probe, Watch &watch, Where where = Where(), bool onTime = false)
{
    for (;;) {
        if (waitFor(done, 2 * kBeatMs, where, onTime))
            return true;
        if (watch.stalled(probe()))
            return done();
    }
}

// Until done() holds; false when probe() has shown nothing new for stallMs.
template <typename Done, typename Probe>
bool waitWhileProgressing(Done done, Probe probe, int stallMs = kStallMs, Where where = Where())
{
    auto watch = watchStalls(probe(), stallMs, where);
    return waitWatching(done, probe, watch, where);
}

// The same, the program's timers firing on time (waitForOnTime).
template <typename Done, typename Probe>
bool waitWhileProgressingOnTime(Done done, Probe probe, int stallMs = kStallMs, Where where = Where())
{
    auto watch = watchStalls(probe(), stallMs, where);
    return waitWatching(done, probe, watch, where, true);
}

// The same, for an activity that may go round in circles: false when
// probe() has shown nothing it had not shown before for stallMs.
template <typename Done, typename Probe>
bool waitWhileFindingNew(Done done, Probe probe, int stallMs = kStallMs, Where where = Where())
{
    NoveltyWatch<decltype(probe())> watch(stallMs, where);
    watch.stalled(probe());
    return waitWatching(done, probe, watch, where);
}

// The same for a test without an event loop of its own (another thread
// does the work): sleeps between looks.
template <typename Done, typename Probe>
bool waitWhileProgressingNoEvents(Done done, Probe probe, int stallMs = kStallMs, Where where = Where())
{
    const detail::Waiting waiting(where, false);
    StallWatch<decltype(probe())> watch(probe(), stallMs, Span::Count::Wall, where);
    while (!done()) {
        if (watch.stalled(probe()))
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Another thread's result (std::async): no loop turns for it, so the wall
// counts, for the stall span.
template <typename Future> bool ready(Future &future, Where where = Where())
{
    const detail::Waiting waiting(where, false);
    return future.wait_for(std::chrono::milliseconds(kStallMs)) == std::future_status::ready;
}

// Another thread's end, likewise.
inline bool finished(QThread &thread, Where where = Where())
{
    const detail::Waiting waiting(where, false);
    return thread.wait(kStallMs);
}

} // namespace progress

// The QTRY_ macros' timeouts, in the program's pace; a wait past its ceiling
// names the expression.
#undef QTRY_LOOP_IMPL
#define QTRY_LOOP_IMPL(expr, timeoutValue, step)                                                             \
    if (!(expr)) {                                                                                           \
        QTest::qWait(0);                                                                                     \
    }                                                                                                        \
    int qt_test_i = 0;                                                                                       \
    for (const progress::Span qt_test_span(timeoutValue, progress::Span::Count::Pace,                        \
                                           progress::Where(#expr));                                          \
         !(expr) && !qt_test_span.over(); qt_test_i += step) {                                               \
        progress::pass(step, progress::Where(#expr));                                                        \
    }
