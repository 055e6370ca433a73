// The main window on a tracker whose clock moves only as the test moves it,
// with the program's demo operator beside it. What the operator does, and
// when, is watched over spans of the tracker's time, the operator looking
// at the window in front after every step: a span ends by what the tracker
// and the operator did, never by how fast the machine is.
#pragma once

#include "common/progresswait.h"
#include "tests/app/mainwindowfixture.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <cmath>
#include <functional>
#include <string>

namespace optest {

// One step of the tracker's clock, s: finer than anything the operator
// waits for.
constexpr double kStep = 0.05;
// On a target: the operator seats the SMR within microns of it, mm.
constexpr double kOnTarget = 0.5;

inline double apart(const zemsim::Vec3 &a, const zemsim::Vec3 &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

class OperatorRig : public mwtest::WindowRig {
protected:
    // The built-in administrator at the deterministic tracker with the demo
    // operator wished for (more may set the tracker up further), connected
    // and homed, the SMR at rest in nest 0 and followed by the tracker for a
    // second. From then on a home takes homeSeconds of the tracker's time.
    bool openOperatorRig(double homeSeconds, const std::function<void(zemsim::Control &)> &more = {})
    {
        openServices();
        // The program's waits (the operator's looks among them) go by five
        // times faster; the tracker's time is what the rules count.
        services->clock().setScale(5);
        // Every procedure open to the user.
        services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
        buildWindow([more](zemsim::Control &c) {
            c.setDemoOperator(true);
            if (more)
                more(c);
        });
        if (!demoOperator || !mwtest::connectAndSettle(*window))
            return false;
        sim().setTaskDuration(TaskHome, homeSeconds);
        return pass(1.0) && sim().smrNest() == 0 && sim().tracking();
    }

    zemsim::Control sim() const { return mwtest::sim(*window); }

    // Until the operator has looked n more times; false when it stopped looking.
    bool looked(int n = 2)
    {
        const int until = demoOperator->looks() + n;
        return progress::waitWhileProgressing([&] { return demoOperator->looks() >= until; },
                                              [&] { return demoOperator->looks(); });
    }

    // The tracker's clock moved on by seconds, the operator looking on the
    // way: false when it stopped looking.
    bool pass(double seconds, double step = kStep)
    {
        return span([] { return false; }, seconds, step);
    }

    // The same until done() holds; done()'s value at the end.
    template <typename Done> bool passUntil(Done done, double seconds, double step = kStep)
    {
        return span(done, seconds, step) && done();
    }

    // Until done() holds or the span has passed; false when the operator
    // stopped looking before. A clock that stands is moved step by step,
    // the operator looking after each step; one that runs by itself is
    // watched until the operator has looked twice after the span's end.
    template <typename Done> bool span(Done done, double seconds, double step)
    {
        const double end = sim().now() + seconds;
        if (sim().timeMode() == zemsim::TimeMode::Stepping) {
            while (!done() && sim().now() < end - 1e-9) {
                sim().advance(std::min(step, end - sim().now()));
                if (!looked())
                    return false;
            }
            return true;
        }
        int lookedBy = -1;
        return progress::waitWhileProgressing(
            [&] {
                if (lookedBy < 0 && sim().now() >= end)
                    lookedBy = demoOperator->looks() + 2;
                return done() || (lookedBy >= 0 && demoOperator->looks() >= lookedBy);
            },
            [&] { return demoOperator->looks(); });
    }

    // The number of the journal's last line: what comes after it is new.
    uint64_t mark() const { return mwtest::journalMark(sim()); }

    // What the operator wrote in the journal after the line `after`,
    // starting with `what` when given.
    QStringList operatorLines(uint64_t after = 0, const std::string &what = {}) const
    {
        QStringList lines;
        for (const zemsim::JournalEntry &e : sim().journal())
            if (e.seq > after && e.thread == "operator" && e.args.compare(0, what.size(), what) == 0)
                lines << QString::fromStdString(e.args);
        return lines;
    }

    // The program thread's reads of the tracker's record after the line `after`.
    int guiReadsSince(uint64_t after) const
    {
        int reads = 0;
        for (const zemsim::JournalEntry &e : sim().journal())
            reads += e.seq > after && e.thread == "GUI" && mwtest::sameCall(e.name, "getRTData");
        return reads;
    }

    bool onTarget(const std::string &name) const
    {
        return apart(sim().smrPosition(), sim().targetPosition(name)) < kOnTarget;
    }

    // Where the SMR is, in words, for a failure's message.
    QString where() const
    {
        const zemsim::Control c = sim();
        if (c.smrNest() >= 0)
            return QStringLiteral("in nest %1").arg(c.smrNest());
        for (const std::string &name : c.targetNames())
            if (onTarget(name))
                return QStringLiteral("on %1").arg(QString::fromStdString(name));
        const zemsim::Vec3 p = c.smrPosition();
        return QStringLiteral("at %1 %2 %3").arg(p.x, 0, 'f', 3).arg(p.y, 0, 'f', 3).arg(p.z, 0, 'f', 3);
    }

    // Runs inside with the first visible top-level window of the class the
    // menu entry opens, from a timer (inside the window's own modal loop when
    // it has one); the window is closed afterwards when inside left it open.
    // False when the window never showed.
    bool inWindow(const char *entry, const char *className, const std::function<void(QWidget &)> &inside)
    {
        bool ran = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (ran || !w->isVisible() || !w->inherits(className))
                    continue;
                ran = true;
                poll.stop();
                inside(*w);
                if (w->isVisible()) {
                    if (auto *dialog = qobject_cast<QDialog *>(w))
                        dialog->reject();
                    else
                        w->close();
                }
                return;
            }
        });
        poll.start(5);
        mwtest::act(*window, entry)->trigger();
        // A procedure that homes first opens once that home has ended.
        return progress::waitWhileProgressing(
            [&] {
                if (!ran && sim().timeMode() == zemsim::TimeMode::Stepping && sim().currentTask() != 0)
                    sim().advance(kStep);
                return ran;
            },
            [&] { return demoOperator->looks(); });
    }
};

} // namespace optest
