// Runs PID auto-tuning from the main window as a user does: the Calibration
// menu entry and the dialog's buttons. Every wait is for a state the user
// could see; none asserts on time.
#pragma once

#include "mainwindowfixture.h"
#include "proceduredrivers.h"
#include "tuning/pid_tuning.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <functional>

namespace drive {

// What a run does in the dialog and what it saw.
struct PidRun {
    int tune = 0;  // 0 Servo, 1 Track
    int angle = 0; // 0 Azimuth, 1 Elevation
    enum End { Finish, CloseWhen, StopWhen, UpdateAtOnce } end = Finish;
    std::function<bool()> when; // CloseWhen, StopWhen: the moment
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
    if (run.end == PidRun::UpdateAtOnce) {
        QTest::mouseClick(in<QPushButton>(d, "prmupdateButton"), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>(d, "saveExitButton"), Qt::LeftButton);
        return true;
    }
    QTest::mouseClick(start, Qt::LeftButton);
    run.lockedWhileRunning = !tune->isEnabled() && start->text() == QLatin1String("Stop");
    if (run.end == PidRun::CloseWhen || run.end == PidRun::StopWhen) {
        if (!QTest::qWaitFor(run.when, kStepMs)) {
            run.failure = QStringLiteral("the moment to end never came");
            return false;
        }
        if (run.end == PidRun::CloseWhen) {
            d->reject();
            return true;
        }
        QTest::mouseClick(start, Qt::LeftButton);
    } else if (!QTest::qWaitFor([&] { return start->text() == QLatin1String("Start"); }, kStepMs)) {
        run.failure = QStringLiteral("the tuning never ended");
        return false;
    }
    run.unlockedAfter = tune->isEnabled();
    run.status = in<QTextEdit>(d, "textEdit")->toPlainText();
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
