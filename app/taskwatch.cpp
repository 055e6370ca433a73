#include "app/taskwatch.h"

#include "platform/clock.h"
#include "platform/services.h"

#include <QTimerEvent>

TaskWatch::TaskWatch(Overdue overdue, QObject *parent) : QObject(parent), m_overdue(std::move(overdue)) {}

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
    killTimer(it->second.timer);
    if (--it->second.owed > 0)
        it->second.timer = startTimer(appClock().scaledMs(kLimitMs));
    else
        m_awaited.erase(it);
}

void TaskWatch::forget(int task)
{
    const auto it = m_awaited.find(task);
    if (it == m_awaited.end())
        return;
    killTimer(it->second.timer);
    m_awaited.erase(it);
}

void TaskWatch::forgetAll()
{
    for (const auto &a : m_awaited)
        killTimer(a.second.timer);
    m_awaited.clear();
}

bool TaskWatch::awaiting(int task) const
{
    return m_awaited.count(task) != 0;
}

void TaskWatch::timerEvent(QTimerEvent *event)
{
    for (const auto &a : m_awaited) {
        if (a.second.timer != event->timerId())
            continue;
        const int task = a.first;
        forget(task);
        m_overdue(task);
        return;
    }
    QObject::timerEvent(event);
}
