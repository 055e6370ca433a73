// Runs PID auto-tuning from the main window as a user does: the Calibration
// menu entry and the dialog's buttons. Every wait is for a state the user
// could see; none asserts on time.
#pragma once

#include "common/progresswait.h"
#include "core/logfile.h"
#include "mainwindowfixture.h"
#include "platform/manualclock.h"
#include "proceduredrivers.h"
#include "tuning/pid_tuning.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <functional>
#include <vector>

namespace drive {

// The program's clock with the tuning dialog's 100 ms tick stretched to 2 s
// while slow is set, so a user's click finds the run between two steps.
class CycleClock : public ManualClock {
public:
    int scaledMs(int ms) const override { return slow && ms == 100 ? 2000 : ManualClock::scaledMs(ms); }
    bool slow = false;
};

// A scripted step response: sample 0 at v0, then on v0 + s with one sample
// at `at` of value peak (a spike over the limit, or a small bump that
// settles at once).
inline std::vector<double> spiked(double v0, double s, int at, double peak, int n = 1000)
{
    std::vector<double> v(size_t(n), v0 + s);
    v[0] = v0;
    v[size_t(at)] = peak;
    return v;
}

// A gain block as the tracker's journal writes it: "P I D windup".
inline QString gainsText(const zemsim::PidGains &g)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(double(g.proportional))
        .arg(double(g.integral))
        .arg(double(g.derivative))
        .arg(double(g.windup));
}

// The tracker log as written so far.
inline QString logText()
{
    g_logFile.stream()->flush();
    return mwtest::readFile(QStringLiteral("123456.log"));
}

// A tuning log entry's lines after its first line.
inline QStringList logEntry(const QString &type, const zemsim::PidGains &initial,
                            const zemsim::PidGains &ending)
{
    auto n = [](float v) { return QString::number(double(v)); };
    return {QStringLiteral("Tuning type: ") + type,          QStringLiteral("Initial values"),
            QStringLiteral("P: ") + n(initial.proportional), QStringLiteral("I: ") + n(initial.integral),
            QStringLiteral("D: ") + n(initial.derivative),   QStringLiteral("Ending values"),
            QStringLiteral("P: ") + n(ending.proportional),  QStringLiteral("I: ") + n(ending.integral),
            QStringLiteral("D: ") + n(ending.derivative)};
}

inline bool hasEntry(const QString &log, const QStringList &lines)
{
    return log.contains(QStringLiteral("PID Tuning done at: ")) &&
           log.contains(lines.join(QLatin1Char('\n')));
}

inline bool sameGains(const zemsim::PidGains &a, const zemsim::PidGains &b)
{
    return qFuzzyCompare(a.proportional, b.proportional) && qFuzzyCompare(a.integral, b.integral) &&
           qFuzzyCompare(a.derivative, b.derivative) && qFuzzyCompare(a.windup, b.windup);
}

// The steps armed, in order: "S, N, loop".
inline std::vector<std::string> stepArgs(const zemsim::Control &c)
{
    std::vector<std::string> out;
    for (const zemsim::JournalEntry &e : mwtest::entries(c, "SetControllerAction"))
        out.push_back(e.args);
    return out;
}

// What a run does in the dialog and what it saw.
struct PidRun {
    int tune = 0;  // 0 Servo, 1 Track
    int angle = 0; // 0 Azimuth, 1 Elevation
    enum End { Finish, CloseWhen, StopWhen, UpdateAtOnce } end = Finish;
    std::function<bool()> when; // CloseWhen, StopWhen: the moment
    // Called with the loop chosen, before Start; and, on a run that ended by
    // itself, before Save and Exit.
    std::function<void(PID_tuning *)> before, after;
    // Seen.
    bool ran = false;
    bool lockedWhileRunning = false;
    bool unlockedAfter = false;
    QString status;
    QString failure;
};

template <typename T> T *in(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

inline bool runDialog(PID_tuning *d, PidRun &run)
{
    auto *start = in<QPushButton>(d, "updateButton");
    auto *tune = in<QComboBox>(d, "comboTune");
    tune->setCurrentIndex(run.tune);
    in<QComboBox>(d, "comboAngle")->setCurrentIndex(run.angle);
    if (run.before)
        run.before(d);
    if (run.end == PidRun::UpdateAtOnce) {
        QTest::mouseClick(in<QPushButton>(d, "prmupdateButton"), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>(d, "saveExitButton"), Qt::LeftButton);
        return true;
    }
    QTest::mouseClick(start, Qt::LeftButton);
    run.lockedWhileRunning = !tune->isEnabled() && start->text() == QLatin1String("Stop");
    if (run.end == PidRun::CloseWhen || run.end == PidRun::StopWhen) {
        if (!progress::waitFor(run.when, kStepMs)) {
            run.failure = QStringLiteral("the moment to end never came");
            return false;
        }
        if (run.end == PidRun::CloseWhen) {
            d->reject();
            return true;
        }
        QTest::mouseClick(start, Qt::LeftButton);
    } else if (!progress::waitFor([&] { return start->text() == QLatin1String("Start"); }, kStepMs)) {
        run.failure = QStringLiteral("the tuning never ended");
        return false;
    }
    run.unlockedAfter = tune->isEnabled();
    run.status = in<QTextEdit>(d, "textEdit")->toPlainText();
    if (run.after)
        run.after(d);
    QTest::mouseClick(in<QPushButton>(d, "saveExitButton"), Qt::LeftButton);
    return true;
}

// Opens "PID Auto Tuning" from the Calibration menu and runs it.
inline bool pidFromMenu(MainWindow &w, PidRun &run)
{
    QAction *action = mwtest::act(w, "actionPID_Auto_Tuning");
    auto *menu = w.findChild<QMenu *>(QStringLiteral("menu_Calibration"));
    if (!action || !action->isEnabled() || !menu || !menu->actions().contains(action)) {
        run.failure = QStringLiteral("no reachable PID Auto Tuning entry");
        return false;
    }
    bool ok = false;
    WhenShown<PID_tuning> when(w, [&](PID_tuning *d) { ok = runDialog(d, run); });
    action->trigger();
    run.ran = when.ran();
    if (!run.ran && run.failure.isEmpty())
        run.failure = QStringLiteral("the dialog never showed");
    return run.ran && ok;
}

} // namespace drive
