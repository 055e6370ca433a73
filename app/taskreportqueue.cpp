#include "app/taskreportqueue.h"

TaskReportQueue::TaskReportQueue(Deliver deliver, QObject *parent)
    : QObject(parent), m_deliver(std::move(deliver))
{
}

void TaskReportQueue::push(const TASK_RESULT &report)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.push_back(report);
    }
    post();
}

int TaskReportQueue::pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_reports.size());
}

int TaskReportQueue::waiting(int taskCode) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    for (const TASK_RESULT &report : m_reports)
        if (report.taskCode == taskCode)
            ++count;
    return count;
}

// One queued call per report; a call dropped with this object drops nothing
// that could still be delivered.
void TaskReportQueue::post()
{
    QMetaObject::invokeMethod(this, &TaskReportQueue::deliverOne, Qt::QueuedConnection);
}

void TaskReportQueue::deliverOne()
{
    if (m_delivering) {
        // A receiver runs a nested event loop: this report waits its turn.
        ++m_deferred;
        return;
    }
    TASK_RESULT report;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_reports.empty())
            return;
        report = m_reports.front();
        m_reports.pop_front();
    }
    m_delivering = true;
    m_deliver(report);
    m_delivering = false;
    for (; m_deferred > 0; --m_deferred)
        post();
}
