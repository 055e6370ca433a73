// The uses of the servo, optics and thermal tuning dialogs that the fault
// sweep drives, each opened from its menu entry as a user does: PID
// auto-tuning from the Calibration menu, the others from the KRW menu of
// utility mode.
#pragma once

#include "common/progresswait.h"
#include "faultsweep.h"
#include "platform/manualclock.h"
#include "tuning/krw_encoder_calib.h"
#include "tuning/laseraligndlg.h"
#include "tuning/pid_tuning.h"
#include "tuning/pidcalidlg.h"
#include "tuning/tempcompstart.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

namespace sweep {
namespace tuning {

template <typename T> T *in(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

inline void click(QWidget *dialog, const char *name)
{
    QTest::mouseClick(in<QAbstractButton>(dialog, name), Qt::LeftButton);
}

// The menu's entry, or null when the menu does not show it.
inline QAction *entry(MainWindow &w, const char *action, const char *menu)
{
    QAction *a = mwtest::act(w, action);
    auto *m = mwtest::child<QMenu>(w, menu);
    if (!a || !a->isEnabled() || !m || !m->menuAction()->isVisible() || !m->actions().contains(a))
        return nullptr;
    return a;
}

// Runs drive in the modal dialog T opened from its entry; where it stopped.
template <typename T>
QString modal(MainWindow &w, const char *action, const char *menu, std::function<QString(T *)> drive)
{
    QAction *a = entry(w, action, menu);
    if (!a)
        return QStringLiteral("no reachable menu entry");
    QString stopped = QStringLiteral("the dialog never showed");
    drive::WhenShown<T> when(w, [&](T *d) { stopped = drive(d); });
    a->trigger();
    return stopped;
}

// Waits until the tracker has answered n more calls of that name.
inline bool waitCalls(MainWindow &w, const char *call, int n)
{
    const zemsim::Control c = mwtest::sim(w);
    const int target = mwtest::calls(c, call) + n;
    return progress::waitFor([&] { return mwtest::calls(c, call) >= target; }, drive::stepMs);
}

// Start, the run to its end, then Save and Exit; done: the status it must end with.
inline QString pidAutoTuning(MainWindow &w, const QString &done)
{
    return modal<PID_tuning>(w, "actionPID_Auto_Tuning", "menu_Calibration", [&](PID_tuning *d) {
        auto *start = in<QAbstractButton>(d, "updateButton");
        QTest::mouseClick(start, Qt::LeftButton);
        if (!progress::waitFor([&] { return start->text() == QLatin1String("Start"); }, drive::stepMs))
            return QStringLiteral("the tuning never ended");
        const QString status = in<QTextEdit>(d, "textEdit")->toPlainText();
        if (!status.contains(done))
            return QStringLiteral("the tuning ended with: ") + status.simplified();
        click(d, "saveExitButton");
        return QString();
    });
}

// A servo azimuth loop that never moves: the run stops and offers nothing.
inline SetUp loopThatNeverMoves()
{
    return [](zemsim::Control &c) {
        for (int i = 0; i < 4; ++i)
            c.queueStepResponse(1, std::vector<double>(1000, 0.0));
    };
}

// Update and Default of Tracking AZ, a response drawn in Servo, Draw Resp
// and a preload in Preload, the drive power on, off and on.
inline QString pidCalibration(MainWindow &w)
{
    return modal<pidcalidlg>(w, "actionPID_Calibration", "menuKRW", [&](pidcalidlg *d) {
        if (!waitCalls(w, "GetRTDiagData", 3))
            return QStringLiteral("no diagnostic reads");
        click(d, "updateButton");
        click(d, "defaultButton");
        auto *mode = in<QComboBox>(d, "modeComboBox");
        mode->setCurrentIndex(1);
        if (!waitCalls(w, "TrackerCapturingOperation", 2))
            return QStringLiteral("no captures in Servo");
        click(d, "responseButton");
        mode->setCurrentIndex(2);
        auto *preload = in<QLineEdit>(d, "preloadLineEdit");
        preload->setText(QStringLiteral("5"));
        emit preload->editingFinished();
        click(d, "preloadButton");
        click(d, "responseButton");
        if (!d->isVisible())
            return QStringLiteral("Draw Resp in Preload closed the dialog");
        mode->setCurrentIndex(0);
        for (int i = 0; i < 3; ++i)
            in<QCheckBox>(d, "powerCheckBox")->click();
        d->reject();
        return QString();
    });
}

// An offset step up and back, the drive power on, off and on, the modes
// Idle, Position and Track; then closed.
inline QString laserAlignment(MainWindow &w)
{
    QAction *a = entry(w, "actionLaseralign", "menuKRW");
    if (!a)
        return QStringLiteral("no reachable menu entry");
    a->trigger();
    auto *d = w.findChild<laseraligndlg *>();
    if (!d || !d->isVisible())
        return QStringLiteral("the dialog never showed");
    if (!waitCalls(w, "GetRTDiagData", 3))
        return QStringLiteral("no diagnostic reads");
    click(d, "vxoffplusButton");
    if (!waitCalls(w, "GetRTDiagData", 1))
        return QStringLiteral("no diagnostic reads");
    click(d, "vxoffminusButton");
    for (int i = 0; i < 3; ++i)
        click(d, "powerButton");
    for (const char *button : {"idleButton", "positionButton", "trackButton"})
        click(d, button);
    if (!waitCalls(w, "GetRTDiagData", 2))
        return QStringLiteral("no diagnostic reads");
    d->reject();
    return QString();
}

// CAL and Toggle Mode twice on AZ R1, the heads R1 only, off, and dual again.
inline QString encoderCalibration(MainWindow &w)
{
    return modal<krw_encoder_calib>(w, "actionEncoder_Calib", "menuKRW", [&](krw_encoder_calib *d) {
        if (!waitCalls(w, "GetRTDiagData", 3))
            return QStringLiteral("no diagnostic reads");
        for (const char *button :
             {"calButton", "modeButton", "modeButton", "enableButton", "disableButton", "dualEnableButton"})
            click(d, button);
        if (!waitCalls(w, "GetRTDiagData", 2))
            return QStringLiteral("no diagnostic reads");
        click(d, "closeButton");
        return QString();
    });
}

// The tracker's clock stands until the collection moves it one sample at a
// time; warm, so the hour's samples give results.
inline SetUp thermalTracker()
{
    return [](zemsim::Control &c) {
        c.setQuantum(0);
        c.setCaptureTimeScale(1.0);
        zemsim::HiddenErrors e = c.errors();
        e.thermal.warmUp = 2600;
        c.setErrors(e);
    };
}

// The SMR on its stand, an hour collected, the results shown and sent.
inline QString temperatureCompensation(MainWindow &w)
{
    zemsim::Control c = mwtest::sim(w);
    c.applyPlacement(zemsim::Placement::atTarget("atc"));
    // An hour of one-second samples: the dialog's tick runs fast meanwhile.
    auto *clock = dynamic_cast<ManualClock *>(&appClock());
    const double scale = clock ? clock->scale() : 1.0;
    if (clock)
        clock->setScale(1000);
    const QString stopped =
        modal<TempCompStart>(w, "actionTemperature_Comp", "menuKRW", [&](TempCompStart *d) {
            in<QComboBox>(d, "DurationComboBox")->setCurrentIndex(2);
            click(d, "StartDataCollectButton");
            if (d->state() != TempCompStart::State::Collecting)
                return QStringLiteral("the collection did not start");
            // Given up only when no sample has come for a long span: under a
            // sanitizer and load the hour's samples take long. Each sample
            // taken moves the next one's time.
            auto watch = progress::watchStalls(c.nextSampleDue(), 8 * drive::stepMs);
            while (d->state() == TempCompStart::State::Collecting && !watch.stalled(c.nextSampleDue())) {
                const double due = c.nextSampleDue();
                if (std::isfinite(due))
                    c.advance(due - c.now() + 1e-6);
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            if (d->state() != TempCompStart::State::Completed)
                return QStringLiteral("the collection did not complete");
            if (!in<QAbstractButton>(d, "ResultButton")->isEnabled())
                return QStringLiteral("no results");
            click(d, "ResultButton");
            click(d, "UpdatePRMButton");
            return d->isVisible() ? QStringLiteral("the update did not close the dialog") : QString();
        });
    if (clock)
        clock->setScale(scale);
    return stopped;
}

} // namespace tuning
} // namespace sweep
