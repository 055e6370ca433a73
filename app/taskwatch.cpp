#include "app/taskwatch.h"

#include "platform/clock.h"
#include "platform/services.h"

#include <QTimerEvent>

TaskWatch::TaskWatch(Overdue overdue, Running running, QObject *parent)
    : QObject(parent), m_overdue(std::move(overdue)), m_running(std::move(running))
{
}

void TaskWatch::await(int task)
{
    Awaited &a = m_awaited[task];
    if (a.owed++ == 0)
        a.timer = startTimer(appClock().scaledMs(kLimitMs));
}

void TaskWatch::heard(int task)
{
    const auto it = m_awaited.find(task);
    if (it == m_awaited.end())
        return;
    stopTimer(it->second);
    if (--it->second.owed == 0) {
        m_awaited.erase(it);
        return;
    }
    it->second.ended = false;
    look(task, it->second);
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

// A task still running is given its time again; one ended is given the
// time its report may take, once.
void TaskWatch::look(int task, Awaited &a)
{
    if (m_running(task)) {
        a.ended = false;
        a.timer = startTimer(appClock().scaledMs(kLimitMs));
    } else if (!a.ended) {
        a.ended = true;
        a.timer = startTimer(appClock().scaledMs(kGraceMs));
    } else {
        forget(task);
        m_overdue(task);
    }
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
