// The tasks the main window waits to hear the end of. The device library
// may end a task without a report; a task not heard of within the limit is
// given up once, and the owner tells the user and stops waiting for it.
#pragma once

#include <QObject>
#include <functional>
#include <map>

class TaskWatch : public QObject {
public:
    using Overdue = std::function<void(int task)>;

    // A home or a search that has not ended by then is taken as lost: the
    // tracker's own tasks take seconds.
    static constexpr int kLimitMs = 30000;

    explicit TaskWatch(Overdue overdue, QObject *parent = nullptr);

    // The task was started and one more of its reports is awaited. The
    // tracker runs one task at a time and reports in order, so a start
    // accepted before an earlier report came leaves that report owed.
    void await(int task);
    // One report of the task came; the next one owed has its own time.
    void heard(int task);
    // No report of the task, or of any task, is awaited any more.
    void forget(int task);
    void forgetAll();
    bool awaiting(int task) const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Awaited {
        int owed = 0;
        int timer = 0;
    };

    Overdue m_overdue;
    std::map<int, Awaited> m_awaited;
};
