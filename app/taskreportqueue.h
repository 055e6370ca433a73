// Carries the device library's task reports to the GUI thread. Every report
// travels as its own copy and is delivered once, in arrival order. A receiver
// that opens a modal loop while a report is delivered holds back the later
// reports until it returns, so no report overtakes one still being handled.
#pragma once

#include "zem/ZEMDevice.h"

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

class TaskReportQueue : public QObject {
    Q_OBJECT
public:
    using Deliver = std::function<void(const TASK_RESULT &)>;

    // deliver runs on this object's thread, once per report.
    explicit TaskReportQueue(Deliver deliver, QObject *parent = nullptr);

    // Any thread.
    void push(const TASK_RESULT &report);
    // Reports pushed and not yet delivered.
    int pending() const;
    // Those of them that report the task.
    int waiting(int taskCode) const;

private:
    void post();
    void deliverOne();

    Deliver m_deliver;
    mutable std::mutex m_mutex;
    std::deque<TASK_RESULT> m_reports;
    // GUI thread only.
    bool m_delivering = false;
    int m_deferred = 0;
};
