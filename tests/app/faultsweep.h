// The fault sweep: each use of the program (a main-window action, a built
// procedure) runs once cleanly, and the simulated tracker's journal of that
// run names every device call it made. The use then runs again for each of
// those calls failing: once at each of a few of its places, and at every
// call; each task started fails in its report or never reports. A call added
// later is swept without a change here.
//
// Every faulted run must leave the program usable (nothing left waiting, no
// dialog that cannot be cancelled, no task flag left set), say what failed
// (a message box, a device message or a status text the clean run did not
// show), never show a failed task as finished successfully, and leave the
// tracker's stored parameters either as they were or as the clean run left
// them; its other state likewise, unless the user was told.
#pragma once

#include "common/progresswait.h"
#include "core/capturedata.h"
#include "core/logfile.h"
#include "mainwindowfixture.h"
#include "proceduredrivers.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QStatusBar>
#include <QTimer>
#include <QWizard>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace sweep {

// What the user does; empty when the use got to its end, else where it stopped.
using Drive = std::function<QString(MainWindow &)>;
using SetUp = std::function<void(zemsim::Control &)>;

// One use of the program: one line of the sweep's table.
struct Use {
    const char *name;
    Drive drive;
    // The tracker before the window connects: beyond the deterministic
    // profile and the demo operator, which every run has.
    SetUp setUp = {};
    // Built and connected inside the run, so the faults meet the connection.
    bool atConnect = false;
    // The program in utility mode (its KRW menu shows).
    bool utility = false;
    // A tracker error the clean run shows by design (0: none).
    int shownError = 0;
};

// The calls that start the tracker's tasks; a task's place is counted in
// accepted starts.
inline const std::map<int, std::vector<std::string>> &taskStarts()
{
    static const std::map<int, std::vector<std::string>> starts{
        {TaskConnect, {"Connect"}},
        {TaskHome, {"Home", "RemoteHome"}},
        {TaskJogBy, {"JogBy"}},
        {TaskJogTo, {"JogTo"}},
        {TaskTargetSearch, {"TargetSearch"}},
        {TaskAccessorySearch, {"AccSearch"}},
        {TaskVirtualLevel, {"VirtualLevel", "applyVirtualLevel"}},
        {TaskSightCheck, {"BKSightChecking"}},
        {TaskQvc, {"QVCPick"}},
        {TaskProbeMeasure, {"AccMeasure"}},
    };
    return starts;
}

// Tasks whose start calls are mostly steps of one session: only the last
// accepted one starts the task the tracker reports, so the task has one
// place whatever the number of its calls.
inline const std::map<int, const char *> &oneTaskPerSession()
{
    static const std::map<int, const char *> tasks{
        {TaskQvc, "the QVC's first three picks are steps of its session; only the fourth starts the "
                  "computation that reports as task 17"},
    };
    return tasks;
}

inline int taskStartedBy(const std::string &call)
{
    for (const auto &task : taskStarts())
        if (std::find(task.second.begin(), task.second.end(), call) != task.second.end())
            return task.first;
    return TaskNone;
}

// One fault of the sweep.
struct Fault {
    enum Kind {
        CallOnce,   // the call at one place (counted on the GUI thread)
        CallAlways, // every call of that name, on every thread
        TaskFails,  // the task's report says failure
        TaskSilent, // the task ends without a report
    };
    Kind kind = CallOnce;
    std::string call; // CallOnce, CallAlways
    int task = 0;     // TaskFails, TaskSilent
    int skip = 0;     // places let through first

    QString tag() const
    {
        switch (kind) {
        case CallOnce:
            return QStringLiteral("%1 #%2 fails").arg(QString::fromStdString(call)).arg(skip + 1);
        case CallAlways:
            return QStringLiteral("%1 always fails").arg(QString::fromStdString(call));
        case TaskFails:
            return QStringLiteral("task %1 #%2 reports failure").arg(task).arg(skip + 1);
        case TaskSilent:
            return QStringLiteral("task %1 #%2 never reports").arg(task).arg(skip + 1);
        }
        return QString();
    }

    void arm(zemsim::Control &c) const
    {
        switch (kind) {
        case CallOnce:
            c.failNext(call, ZS_INJECTED, 1, {skip, "GUI"});
            break;
        case CallAlways:
            c.failNext(call, ZS_INJECTED, -1);
            break;
        case TaskFails:
            c.failTask(task, ZS_INJECTED, 1, {skip, ""});
            break;
        case TaskSilent:
            c.neverReport(task, 1, {skip, ""});
            break;
        }
    }
};

// A failure the program may keep to itself: the call (of any use when use
// is empty), failing once or always, and why the user need not know. A task
// fault names its task, and may name its one place (counted from 0).
struct Silence {
    const char *call;
    Fault::Kind kind;
    const char *use;
    const char *why;
    int task = 0;
    int place = -1;
};

// The tracker as a use may change it, as numbers.
struct TrackerState {
    std::vector<double> stored;  // the parameter set the tracker holds
    std::vector<double> working; // the working set and the switches in effect
    int uploads = 0;
};

inline void append(std::vector<double> &out, const zemsim::PrmSet &p)
{
    const auto add = [&out](const auto &values) {
        for (auto v : values)
            out.push_back(double(v));
    };
    add(p.birdbath);
    add(p.birdbathTemp);
    add(p.adm);
    add(p.qvc);
    add(p.qvcExtra);
    add(p.onePoint);
    for (const zemsim::PidGains &g : p.servo)
        add(std::array<float, 4>{{g.proportional, g.integral, g.derivative, g.windup}});
    out.push_back(double(p.thermal.t0));
    add(p.thermal.params);
    add(p.thermal.slopes);
    add(std::array<double, 4>{{p.hd.vxOffset, p.hd.vyOffset, double(p.hd.word3), double(p.hd.word4)}});
    add(p.encoder);
}

inline TrackerState stateOf(const zemsim::Control &c)
{
    TrackerState s;
    append(s.stored, c.storedPrm());
    append(s.working, c.workingPrm());
    const zemsim::Switches w = c.switches();
    for (double v : {double(w.ifmOnly), double(w.power), double(w.smrAdmOffset), double(w.admCalibFlag),
                     double(w.admCalibrationSwitch), double(w.admBirdbathCalibSwitch),
                     double(w.skipAbCalibration), double(w.qvcSession), double(w.scanning)})
        s.working.push_back(v);
    for (float v : w.admActive)
        s.working.push_back(double(v));
    s.uploads = c.uploadCount();
    return s;
}

// Equal up to what float storage and the text of the parameter file keep.
inline bool same(const std::vector<double> &a, const std::vector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-9 + 1e-6 * std::fabs(b[i]))
            return false;
    return true;
}

// What a clean run of a use shows and does.
struct Baseline {
    std::map<std::string, int> guiCalls; // name: calls made on the GUI thread
    std::set<std::string> otherCalls;    // names called on other threads only
    std::map<int, int> taskStarts;       // task: accepted starts
    TrackerState after;
    QStringList told; // prompts and status texts of the clean run
    QString stopped;  // the driver's failure; empty: the clean run completed
};

// The places of a call the sweep fails it at: all of a few, else the first
// two, the middle and the last (a polled call: the first and the middle).
inline std::vector<int> placesOf(int count)
{
    constexpr int kAllUpTo = 4;
    constexpr int kPolled = 20;
    if (count <= kAllUpTo) {
        std::vector<int> all(std::size_t(count), 0);
        for (int k = 0; k < count; ++k)
            all[std::size_t(k)] = k;
        return all;
    }
    if (count > kPolled)
        return {0, count / 2};
    return {0, 1, count / 2, count - 1};
}

inline std::vector<Fault> faultsOf(const Baseline &clean)
{
    std::vector<Fault> out;
    for (const auto &call : clean.guiCalls) {
        for (int k : placesOf(call.second))
            out.push_back({Fault::CallOnce, call.first, 0, k});
        out.push_back({Fault::CallAlways, call.first, 0, 0});
    }
    for (const std::string &call : clean.otherCalls)
        out.push_back({Fault::CallAlways, call, 0, 0});
    for (const auto &task : clean.taskStarts) {
        const int places = oneTaskPerSession().count(task.first) ? 1 : task.second;
        for (int k : placesOf(places))
            out.push_back({Fault::TaskFails, std::string(), task.first, k});
        out.push_back({Fault::TaskSilent, std::string(), task.first, 0});
        if (places > 1)
            out.push_back({Fault::TaskSilent, std::string(), task.first, places - 1});
    }
    return out;
}

// One run of a use, clean or with one fault, in a fresh working folder with
// a fresh main window; the verdict of a faulted run against the clean one.
class Bench {
public:
    // Simulated seconds per device call: the tracker's clock moves with the
    // program's calls, so its time stamps change and the demo operator's turns come.
    static constexpr double kQuantum = 0.001;
    // The program's waits run this many times faster, and its clock moves
    // on as fast, so that a task whose report never comes is given up.
    static constexpr int kTimeScale = 10;
    static constexpr int kWatchMs = 100;
    // Two of the tracker's samples (s).
    static constexpr double kStandingClockStep = 0.002;

    Bench(const Use &use, const Fault *fault)
        : m_use(use), m_fault(fault ? std::optional<Fault>(*fault) : std::nullopt)
    {
    }
    ~Bench()
    {
        m_watch.stop();
        m_operator.reset();
        m_window.reset();
        m_setup.reset();
        g_logFile.close();
        m_services.reset();
    }
    Bench(const Bench &) = delete;
    Bench &operator=(const Bench &) = delete;

    // Builds the window (and unless the use starts at connect, connects it
    // and waits for the tracker to follow the SMR); then runs the use.
    QString run()
    {
        m_services = std::make_unique<TestServices>();
        m_services->clock().setScale(kTimeScale);
        m_services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
        if (m_use.utility)
            m_services->registry().createKey(RegistryStore::LocalMachine,
                                             QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
        const SetUp setUp = m_use.setUp;
        const std::optional<Fault> early = m_use.atConnect ? m_fault : std::nullopt;
        m_setup = std::make_unique<mwtest::DeviceSetup>([setUp, early](zemsim::Control &c) {
            c.setDemoOperator(true);
            c.setQuantum(kQuantum);
            if (setUp)
                setUp(c);
            if (early)
                early->arm(c);
        });
        m_window = std::make_unique<MainWindow>();
        m_operator = demo::PageOperator::startFor(*m_window);
        MainWindow &w = *m_window;
        if (!m_use.atConnect) {
            if (w.connectTracker() != 0)
                return QStringLiteral("the window did not connect");
            if (!progress::waitWhileFindingNew([&] { return idle(); }, [&] { return progressMark(); },
                                               drive::stepMs))
                return QStringLiteral("the window did not come to rest after connecting: ") + progressMark();
            // The window shows only samples with a new time stamp; on a
            // tracker whose clock stands it would keep the one it read first,
            // however the connection's home ended. A moment on shows the end.
            if (zemsim::Control c = sim(); c.timeMode() == zemsim::TimeMode::Stepping && c.quantum() == 0)
                c.advance(kStandingClockStep);
            if (!drive::waitForRest(w))
                return QStringLiteral("the tracker did not come to rest on the SMR after connecting");
            const auto journal = sim().journal();
            m_mark = journal.empty() ? 0 : journal.back().seq;
        }
        m_before = stateOf(sim());
        QObject::connect(&w, &MainWindow::taskReport, &w, [this, &w](TASK_RESULT *r) {
            m_reports.push_back(*r);
            if (r && !r->success &&
                w.statusBar()->currentMessage() == QLatin1String("Job finished successfully."))
                m_violations << QStringLiteral(
                                    "a failed report of task %1 shows \"Job finished successfully.\"")
                                    .arg(r->taskCode);
        });
        // A success says nothing of a failure.
        QObject::connect(w.statusBar(), &QStatusBar::messageChanged, &w, [this](const QString &text) {
            if (!text.isEmpty() && text != QLatin1String("Job finished successfully."))
                m_statuses << text;
        });
        if (m_fault && !m_use.atConnect) {
            zemsim::Control c = sim();
            m_fault->arm(c);
        }
        // While the connection is set up, a click on the wait leaves the
        // program: its designed way out of a connection that never completes.
        if (auto *exit = w.findChild<QAction *>(QStringLiteral("action_Exit")))
            QObject::connect(exit, &QAction::triggered, &w, [this] { m_exited = true; });
        // A driver held in a dialog's own modal loop that cannot end is let
        // out the way a user would try: Cancel. A use that is slow but still
        // moves on is left to go on.
        m_stalls.emplace(8 * drive::stepMs, progress::Where());
        m_stalls->stalled(progressMark());
        QObject::connect(&m_watch, &QTimer::timeout, &m_watch, [this] {
            m_services->clock().advanceMs(kWatchMs * kTimeScale);
            if (!m_overran && m_stalls->stalled(progressMark())) {
                m_overran = true;
                cancel();
            }
        });
        m_watch.start(kWatchMs);
        const QString stopped = m_use.drive(w);
        m_watch.stop();
        settle();
        return stopped;
    }

    zemsim::Control sim() const { return zemsim::control(m_window->device); }
    MainWindow &window() { return *m_window; }
    // Whether the fault took effect: the run got as far as it.
    bool fired() const { return sim().faultsFired() > 0; }
    // Whether the user left the program through its Exit.
    bool exited() const { return m_exited; }

    // Whether the failed call was asked again at once with the same
    // arguments and went through: the program's retry absorbed the failure,
    // and there is nothing to tell unless the outcome changed.
    bool absorbedByRetry() const
    {
        if (!m_fault || m_fault->kind != Fault::CallOnce)
            return false;
        std::vector<zemsim::JournalEntry> gui;
        for (const zemsim::JournalEntry &e : journal())
            if (e.thread == "GUI")
                gui.push_back(e);
        for (size_t i = 0; i + 1 < gui.size(); ++i)
            if (gui[i].name == m_fault->call && gui[i].result != 0)
                return gui[i + 1].name == gui[i].name && gui[i + 1].args == gui[i].args &&
                       gui[i + 1].result == 0;
        return false;
    }

    // The journal of the use's run.
    std::vector<zemsim::JournalEntry> journal() const
    {
        std::vector<zemsim::JournalEntry> out;
        for (const zemsim::JournalEntry &e : sim().journal())
            if (e.seq > m_mark)
                out.push_back(e);
        return out;
    }

    // Prompts and status texts, as "kind: text".
    QStringList told() const
    {
        QStringList out;
        for (const ScriptedPrompts::Shown &s : m_services->prompts().shown())
            out << QStringLiteral("prompt %1: %2").arg(int(s.kind)).arg(s.text);
        for (const QString &s : m_statuses)
            out << QStringLiteral("status: %1").arg(s);
        return out;
    }

    Baseline baseline(const QString &stopped) const
    {
        Baseline b;
        b.stopped = stopped;
        // A clean run that fails on its own measures the faults against a
        // failure: every row would then pass on the clean run's own message.
        if (b.stopped.isEmpty()) {
            for (const zemsim::JournalEntry &e : journal())
                if (e.thread == "GUI" && e.name == "DisplayZEMErrorMessage" &&
                    e.args != std::to_string(m_use.shownError))
                    b.stopped = QStringLiteral("it showed the tracker's error %1")
                                    .arg(QString::fromStdString(e.args));
            if (b.stopped.isEmpty() && m_statuses.contains(QLatin1String("Job failed.")))
                b.stopped = QStringLiteral("a task failed (\"Job failed.\")");
        }
        for (const zemsim::JournalEntry &e : journal()) {
            if (e.thread == "operator")
                continue;
            if (e.thread == "GUI")
                b.guiCalls[e.name] += 1;
            if (e.result == 0 && taskStartedBy(e.name) != TaskNone && e.thread == "GUI")
                b.taskStarts[taskStartedBy(e.name)] += 1;
        }
        for (const zemsim::JournalEntry &e : journal())
            if (e.thread != "GUI" && e.thread != "operator" && !b.guiCalls.count(e.name))
                b.otherCalls.insert(e.name);
        b.after = stateOf(sim());
        b.told = told();
        return b;
    }

    // The verdict of a faulted run; empty when it held. silent: whether the
    // fault may go unsaid.
    QStringList verdict(const Baseline &clean, const QString &stopped, bool silenceAllowed) const
    {
        QStringList v = m_violations;
        const TrackerState after = stateOf(sim());
        // Texts the clean run did not show.
        QStringList fresh = told();
        for (const QString &t : clean.told)
            fresh.removeOne(t);
        const bool saidSomething = !fresh.isEmpty();
        if (fired() && !saidSomething && !m_exited) {
            if (!silenceAllowed && !absorbedByRetry())
                v << QStringLiteral("the failure was not told (%1)")
                         .arg(stopped.isEmpty() ? QStringLiteral("the use completed")
                                                : QStringLiteral("the use stopped: ") + stopped);
            else if (!stopped.isEmpty() || !same(after.working, clean.after.working))
                v << QStringLiteral("a failure allowed to be silent changed the outcome (%1)")
                         .arg(stopped.isEmpty() ? QStringLiteral("other tracker state") : stopped);
        }
        if (!same(after.stored, m_before.stored) && !same(after.stored, clean.after.stored))
            v << QStringLiteral("the stored parameters are neither the old nor the clean run's");
        if (after.uploads != m_before.uploads && !same(after.stored, clean.after.stored))
            v << QStringLiteral("an upload stored other parameters than the clean run");
        if (!saidSomething && !m_exited && !same(after.working, m_before.working) &&
            !same(after.working, clean.after.working))
            v << QStringLiteral("the tracker was left changed without a word");
        v << m_stuck;
        return v;
    }

    bool overran() const { return m_overran; }
    const char *useName() const { return m_use.name; }

private:
    // Nothing runs, nothing waits, nothing is open but the main window.
    bool idle() const
    {
        MainWindow &w = *m_window;
        if (sim().currentTask() != 0 || w.waitDlg->isVisible() || w.procedureRunning || !open().isEmpty())
            return false;
        std::lock_guard<std::mutex> lock(w.taskMutex);
        return w.currentTask == 0 && !w.homingInProgress;
    }

    // The dialogs and wizards the user sees besides the main window.
    QList<QDialog *> open() const
    {
        QList<QDialog *> out;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
                out << dialog;
        return out;
    }

    // What a user does to get out: a click on the wait, Cancel on every
    // dialog.
    void cancel()
    {
        MainWindow &w = *m_window;
        if (w.waitDlg->isVisible())
            QTest::mouseClick(w.waitDlg, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        for (QDialog *dialog : open()) {
            auto *wizard = qobject_cast<QWizard *>(dialog);
            QAbstractButton *button = wizard ? wizard->button(QWizard::CancelButton) : nullptr;
            if (button && button->isVisible() && button->isEnabled())
                button->click();
            else
                dialog->reject();
        }
    }

    // What the user sees move while a use runs: the dialogs and their
    // pages, the task, the last report and message, uploads, the samples
    // due and the SMR carried. Polls and clocks move on their own and are
    // left out; a program going round in circles shows nothing new.
    QString progressMark() const
    {
        MainWindow &w = *m_window;
        zemsim::Control c = sim();
        QString mark;
        for (QDialog *dialog : open()) {
            mark += QLatin1String(dialog->metaObject()->className());
            if (auto *wizard = qobject_cast<QWizard *>(dialog))
                mark += QString::number(wizard->currentId());
            mark += QLatin1Char(' ');
        }
        const zemsim::Vec3 smr = c.smrPosition();
        const int report =
            m_reports.empty() ? -1 : m_reports.back().taskCode * 2 + int(m_reports.back().success);
        for (const double v :
             {double(c.currentTask()), double(report), double(c.uploadCount()), c.nextSampleDue(),
              double(int(w.procedureRunning) + 2 * int(w.waitDlg->isVisible())), std::round(smr.x),
              std::round(smr.y), std::round(smr.z)})
            mark += QString::number(v, 'g', 12) + QLatin1Char(' ');
        if (!m_statuses.isEmpty())
            mark += m_statuses.back();
        return mark;
    }

    // The user waits, and the program's clock moves on with the wait, at
    // the program's pace; a program that stops moving for a while is waited
    // on no longer.
    bool waitForIdle()
    {
        int turns = progress::turns();
        return progress::waitWhileFindingNew(
            [&] {
                const int now = progress::turns();
                m_services->clock().advanceMs(qint64(now - turns) * progress::kBeatMs * kTimeScale);
                turns = now;
                return idle();
            },
            [&] { return progressMark(); }, drive::stepMs);
    }

    // Waits for the program to come to rest; the user cancels what stays;
    // what even that cannot end is a fault, closed by force.
    void settle()
    {
        // A task that ended failed: its report is on its way to the window
        // (the library reports after a latency), which then says it.
        // Not arriving is for the verdict to find.
        if (m_fault && m_fault->kind == Fault::TaskFails && fired())
            static_cast<void>(progress::waitFor(
                [&] {
                    return std::any_of(m_reports.begin(), m_reports.end(), [&](const TASK_RESULT &r) {
                        return r.taskCode == m_fault->task && !r.success;
                    });
                },
                drive::stepMs));
        // The sampler's failing reads are said at the window's next tick,
        // which a short use may end before.
        if (m_fault && m_fault->kind == Fault::CallAlways && m_fault->call == "getRTData" && fired())
            static_cast<void>(progress::waitFor([&] { return !m_statuses.isEmpty(); }, drive::stepMs));
        if (waitForIdle())
            return;
        cancel();
        if (m_exited || waitForIdle())
            return;
        MainWindow &w = *m_window;
        QStringList what;
        for (QDialog *dialog : open()) {
            what << QStringLiteral("%1 cannot be closed").arg(dialog->metaObject()->className());
            dialog->QDialog::done(QDialog::Rejected);
        }
        if (w.waitDlg->isVisible()) {
            what << QStringLiteral("the wait stays up");
            w.hideWait();
        }
        if (sim().currentTask() != 0)
            what << QStringLiteral("task %1 still runs").arg(sim().currentTask());
        if (w.procedureRunning)
            what << QStringLiteral("a procedure is still marked running");
        {
            std::lock_guard<std::mutex> lock(w.taskMutex);
            if (w.currentTask != 0)
                what << QStringLiteral("the window still waits for task %1").arg(w.currentTask);
            if (w.homingInProgress)
                what << QStringLiteral("the window still believes it is homing");
        }
        m_stuck << QStringLiteral("not usable after Cancel: ") + what.join(QStringLiteral(", "));
    }

    const Use &m_use;
    std::optional<Fault> m_fault;
    std::unique_ptr<TestServices> m_services;
    std::unique_ptr<mwtest::DeviceSetup> m_setup;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<demo::PageOperator> m_operator;
    uint64_t m_mark = 0;
    TrackerState m_before;
    std::vector<TASK_RESULT> m_reports;
    QStringList m_statuses;
    QStringList m_violations;
    QStringList m_stuck;
    QTimer m_watch;
    std::optional<progress::NoveltyWatch<QString>> m_stalls;
    bool m_overran = false;
    bool m_exited = false;
};

} // namespace sweep
