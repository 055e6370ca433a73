#include "app/taskwatch.h"

#include "platform/clock.h"
#include "platform/services.h"

#include <QTimerEvent>

namespace {
// A failed query is no sign that the task ended.
bool stillRuns(int running, int task)
{
    return running == task || running < 0;
}
} // namespace

TaskWatch::TaskWatch(Overdue overdue, Running running, Arrived arrived, QObject *parent)
    : QObject(parent), m_overdue(std::move(overdue)), m_running(std::move(running)),
      m_arrived(std::move(arrived))
{
}

void TaskWatch::await(int task)
{
    Awaited &a = m_awaited[task];
    ++a.owed;
    // The tracker took a new start, so it runs the task again.
    a.endedAt = -1;
    arm(a, kLimitMs);
}

void TaskWatch::heard(int task)
{
    const auto it = m_awaited.find(task);
    if (it == m_awaited.end())
        return;
    Awaited &a = it->second;
    if (a.owed > 1 && (m_arrived(task) > 0 || stillRuns(m_running(), task))) {
        // An earlier start's report: the latest start still runs (or the
        // tracker cannot say it ended), or its report comes next.
        --a.owed;
        a.endedAt = -1;
        return;
    }
    const bool lost = a.owed > 1;
    stopTimer(a);
    m_awaited.erase(it);
    if (lost)
        m_overdue(task, Superseded);
}

void TaskWatch::cancelled(int task)
{
    const auto it = m_awaited.find(task);
    if (it == m_awaited.end())
        return;
    Awaited &a = it->second;
    if (--a.owed > 0) {
        a.endedAt = -1;
        return;
    }
    stopTimer(a);
    m_awaited.erase(it);
}

void TaskWatch::abortMaySend(int task)
{
    ++m_abortReports[task];
}

bool TaskWatch::takeAbortReport(int task)
{
    const auto it = m_abortReports.find(task);
    if (it == m_abortReports.end())
        return false;
    if (awaiting(task) && m_arrived(task) == 0 && !stillRuns(m_running(), task)) {
        m_abortReports.erase(it);
        return false;
    }
    if (--it->second == 0)
        m_abortReports.erase(it);
    return true;
}

void TaskWatch::forget(int task)
{
    const auto it = m_awaited.find(task);
    if (it == m_awaited.end())
        return;
    stopTimer(it->second);
    m_awaited.erase(it);
}

void TaskWatch::forgetAll()
{
    for (auto &a : m_awaited)
        stopTimer(a.second);
    m_awaited.clear();
}

int TaskWatch::unreported() const
{
    for (const auto &a : m_awaited)
        if (m_arrived(a.first) == 0)
            return a.first;
    return 0;
}

void TaskWatch::reset()
{
    forgetAll();
    m_abortReports.clear();
}

void TaskWatch::arm(Awaited &a, int ms)
{
    stopTimer(a);
    a.timer = startTimer(appClock().scaledMs(ms));
}

// A timer is killed once: a look that gives the task up forgets it again.
void TaskWatch::stopTimer(Awaited &a)
{
    if (a.timer != 0)
        killTimer(a.timer);
    a.timer = 0;
}

bool TaskWatch::awaiting(int task) const
{
    return m_awaited.count(task) != 0;
}

// A task still running, or whose report has come, is given its time again;
// one ended is given the time its report may take, on the steady clock. A
// tracker that stops answering is asked again until the run of failed
// queries is long enough to give up.
void TaskWatch::look(int task, Awaited &a)
{
    const int running = m_running();
    const qint64 now = appClock().steadyMs();
    if (running >= 0) {
        a.failedLooks = 0;
        a.failingSince = -1;
    }
    if (running == task || m_arrived(task) > 0) {
        a.endedAt = -1;
        arm(a, kLimitMs);
        return;
    }
    if (running < 0) {
        if (a.failingSince < 0)
            a.failingSince = now;
        if (++a.failedLooks >= kNoAnswerLooks && now - a.failingSince >= kNoAnswerMs) {
            forget(task);
            m_overdue(task, NoAnswer);
            return;
        }
        // Nothing learnt of the task: asked again as if this look had not been.
        arm(a, a.endedAt < 0 ? kLimitMs : kGraceMs);
        return;
    }
    if (a.endedAt < 0)
        a.endedAt = now;
    const qint64 waited = now - a.endedAt;
    if (waited < kGraceMs) {
        arm(a, int(kGraceMs - waited));
        return;
    }
    forget(task);
    m_overdue(task, GivenUp);
}

void TaskWatch::timerEvent(QTimerEvent *event)
{
    for (auto &a : m_awaited) {
        if (a.second.timer != event->timerId())
            continue;
        stopTimer(a.second);
        look(a.first, a.second);
        return;
    }
    QObject::timerEvent(event);
}
