// The tasks the main window waits to hear the end of. The device library
// may end a task without a report; a report that does not come is given up
// once, and the owner tells the user and stops waiting for it.
#pragma once

#include <QObject>
#include <functional>
#include <map>

class TaskWatch : public QObject {
public:
    using Overdue = std::function<void(int task)>;
    using Running = std::function<bool(int task)>;

    // How often the tracker is asked whether it still runs a task whose
    // report has not come: a task may take as long as it needs.
    static constexpr int kLimitMs = 10000;
    // Once the tracker has ended the task, the time its report may still
    // take to come.
    static constexpr int kGraceMs = 2000;

    // running: whether the tracker runs the task now.
    TaskWatch(Overdue overdue, Running running, QObject *parent = nullptr);

    // The task was started and one more of its reports is awaited. The
    // tracker runs one task at a time and reports in order, so a start
    // accepted before an earlier report came leaves that report owed.
    void await(int task);
    // One report of the task came; a report still owed behind it is lost
    // unless its task runs now.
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
        bool ended = false; // the tracker no longer ran it at the last look
    };
    void look(int task, Awaited &a);
    void stopTimer(Awaited &a);

    Overdue m_overdue;
    Running m_running;
    std::map<int, Awaited> m_awaited;
};
