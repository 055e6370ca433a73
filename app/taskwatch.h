// The tasks the main window waits to hear the end of. The device library
// may end a task without a report; a report that does not come is given up
// once, and the owner tells the user and stops waiting for it.
//
// A report is given up only when the tracker says it no longer runs the
// task, no report of it waits in the window's queue, and the tracker has
// said so for a while on the program's clock. A query that failed says
// nothing; an aborted task owes no report.
#pragma once

#include <QObject>
#include <functional>
#include <map>

class TaskWatch : public QObject {
public:
    // A report of the task will not come: the tracker ended the task
    // without one (the wait for it is over), or a later start's report came
    // in its place (the wait goes on with that report).
    enum Loss { GivenUp, Superseded };
    using Overdue = std::function<void(int task, Loss loss)>;
    // The task the tracker runs now: its code, 0 for none, below 0 when the
    // tracker could not be asked.
    using Running = std::function<int()>;
    // How many reports of the task have come and wait to be handled.
    using Arrived = std::function<int(int task)>;

    // How often the tracker is asked whether it still runs a task whose
    // report has not come: a task may take as long as it needs.
    static constexpr int kLimitMs = 10000;
    // Once the tracker has ended the task, the time its report may still
    // take to come: steady time, so however fast the program's timers run,
    // the report has this long.
    static constexpr int kGraceMs = 2000;

    TaskWatch(Overdue overdue, Running running, Arrived arrived, QObject *parent = nullptr);

    // The task was started (or a wait for it announced) and one more of its
    // reports is awaited. The tracker runs one task at a time and reports in
    // order, so a start accepted before an earlier report came leaves that
    // report owed.
    void await(int task);
    // One report of the task came. With more than one owed, it is the
    // earliest's while the tracker still runs the task or another report of
    // it waits behind this one; otherwise it is the latest start's, and the
    // reports owed before it will not come (told as Superseded).
    void heard(int task);
    // The tracker took an abort while it ran the task: the latest start owes
    // nothing.
    void cancelled(int task);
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
        // Steady time at which the tracker was first seen no longer running
        // the task; -1 while it runs or has not been asked.
        qint64 endedAt = -1;
    };
    void look(int task, Awaited &a);
    void arm(Awaited &a, int ms);
    void stopTimer(Awaited &a);

    Overdue m_overdue;
    Running m_running;
    Arrived m_arrived;
    std::map<int, Awaited> m_awaited;
};
