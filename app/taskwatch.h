// The tasks the main window waits to hear the end of. The device library
// may end a task without a report; a report that does not come is given up
// once, and the owner tells the user and stops waiting for it.
//
// A report is given up only when the tracker says it no longer runs the
// task, no report of it waits in the window's queue, and the tracker has
// said so for a while on the program's steady clock. A query that failed
// says nothing of the task; a run of them long enough means the tracker no
// longer answers, and the wait is given up all the same. An aborted task
// owes no report, and the one report its abort may still send is not taken
// for a later start's.
#pragma once

#include <QObject>
#include <functional>
#include <map>

class TaskWatch : public QObject {
public:
    // A report of the task will not come: the tracker ended the task
    // without one (the wait for it is over), a later start's report came
    // in its place (the wait goes on with that report), or the tracker no
    // longer answers whether it runs the task (the wait is over).
    enum Loss { GivenUp, Superseded, NoAnswer };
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
    // A tracker that has failed every query for this long (steady time),
    // and at least kNoAnswerLooks times in a row, no longer answers.
    static constexpr int kNoAnswerMs = 30000;
    static constexpr int kNoAnswerLooks = 3;

    TaskWatch(Overdue overdue, Running running, Arrived arrived, QObject *parent = nullptr);

    // The task was started (or a wait for it announced) and one more of its
    // reports is awaited. The tracker runs one task at a time and reports in
    // order, so a start accepted before an earlier report came leaves that
    // report owed.
    void await(int task);
    // One report of the task came. With more than one owed, it is the
    // earliest's while the tracker still runs the task (or cannot say) or
    // another report of it waits behind this one; otherwise it is the latest
    // start's, and the reports owed before it will not come (Superseded).
    void heard(int task);
    // The tracker took an abort while it ran the task and no longer runs
    // it: the latest start owes nothing.
    void cancelled(int task);
    // An abort ended the task: the one report the tracker may send of it
    // (telling it was aborted) answers nothing the window waits for.
    void abortMaySend(int task);
    // A report telling the task was aborted came: true when it is the one
    // an abort was expected to send, which it then no longer is. The
    // abort's report comes before any later start's: while a later start is
    // awaited, a report that comes once the tracker has ended that start and
    // none waits behind it is the start's own, and the abort sent none.
    bool takeAbortReport(int task);
    // The task the window awaits whose report has not come: the one the
    // tracker runs, when it cannot say. 0 for none.
    int unreported() const;
    // No report of the task, or of any task, is awaited any more.
    void forget(int task);
    void forgetAll();
    // Nothing is awaited, and no abort's report either (the connection is gone).
    void reset();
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
        // The run of failed queries: how many, and the steady time of the
        // first; -1 while the tracker answers.
        int failedLooks = 0;
        qint64 failingSince = -1;
    };
    void look(int task, Awaited &a);
    void arm(Awaited &a, int ms);
    void stopTimer(Awaited &a);

    Overdue m_overdue;
    Running m_running;
    Arrived m_arrived;
    std::map<int, Awaited> m_awaited;
    // Reports that aborts may still send, per task.
    std::map<int, int> m_abortReports;
};
