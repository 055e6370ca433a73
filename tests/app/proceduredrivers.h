// Runs the built procedures from the main window as a user does: menu
// entries, wizard buttons, fields, and what the main window shows of the
// tracker. The SMR is the demo operator's to carry. Every wait is for a
// state the user could see; none asserts on time.
#pragma once

#include "common/progresswait.h"
#include "core/acformatlabel.h"
#include "core/capturedata.h"
#include "core/coordinatedisplay.h"
#include "core/textwidget.h"
#include "mainwindowfixture.h"
#include "wizards/distance/admpickpage.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrfproc.h"
#include "wizards/distance/admvrfstablept.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/alcresultpage.h"
#include "wizards/distance/alcwizard.h"
#include "wizards/distance/bbresultwzd.h"
#include "wizards/distance/birdbathwzd.h"
#include "wizards/distance/smrcheckbb.h"
#include "wizards/distance/smrcheckbbaway.h"
#include "wizards/distance/smrcheckinputinfo.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

namespace drive {

// A step waits at most this long of the program's pace (progress::Span: a
// loaded machine or a sanitizer stretches it); a slower one has failed.
constexpr int kStepMs = 60000;
// What the drivers wait per step: the fault sweep, whose tracker answers at
// once, gives up sooner.
inline int stepMs = kStepMs;

// For a failed run: the operator's moves and the program thread's calls
// other than its polls, in order.
inline void printTrace(const zemsim::Control &control)
{
    for (const zemsim::JournalEntry &e : control.journal()) {
        const bool poll = e.name == "getRTData" || e.name == "GetRTData" ||
                          e.name == "TrackerFIFOinformation" || e.name == "isADMSplineFilePresent" ||
                          e.name == "getCurrentTask";
        if (e.thread == "operator" || (e.thread == "GUI" && !poll))
            qInfo("%10.3f %-8s %-26s %s -> %d", e.simTime, e.thread.c_str(), e.name.c_str(), e.args.c_str(),
                  e.result);
    }
}

// Runs drive once with the first visible dialog T under parent, from a
// timer: inside the dialog's own modal loop when it is run with exec.
template <typename T> class WhenShown {
public:
    WhenShown(QWidget &parent, std::function<void(T *)> drive)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &parent, drive] {
            T *dialog = parent.findChild<T *>();
            if (!dialog || !dialog->isVisible())
                return;
            m_timer.stop();
            m_ran = true;
            drive(dialog);
            // A run that went wrong must not leave the modal loop waiting.
            if (dialog->isVisible())
                dialog->reject();
        });
        m_timer.start(10);
    }
    bool ran() const { return m_ran; }

private:
    QTimer m_timer;
    bool m_ran = false;
};

// What the main window shows of the tracker: azimuth, elevation and
// distance, white while it tracks.
struct Seen {
    double az = 0, el = 0, distance = 0;
    bool tracking = false;
};

inline Seen seen(MainWindow &w)
{
    Seen s;
    auto *display = mwtest::child<CoordinateDisplay>(w, "coordinates");
    if (!display)
        return s;
    s.az = display->readout(0)->currentText().trimmed().toDouble();
    s.el = display->readout(1)->currentText().trimmed().toDouble();
    s.distance = display->readout(2)->currentText().trimmed().toDouble();
    s.tracking = display->textColour() == QColor(Qt::white);
    return s;
}

inline bool elsewhere(const Seen &a, const Seen &b)
{
    return std::fabs(a.distance - b.distance) > 50 || std::fabs(a.az - b.az) > 1 ||
           std::fabs(a.el - b.el) > 1;
}

inline bool samePlace(const Seen &a, const Seen &b)
{
    return std::fabs(a.distance - b.distance) < 0.05 && std::fabs(a.az - b.az) < 0.002 &&
           std::fabs(a.el - b.el) < 0.002;
}

// Waits until the tracker follows an SMR at rest; away from `from` when given.
// While the tracker's clock runs, only a look at a sample the display had not
// shown before counts: on a loaded machine the display can stand still while
// the SMR moves.
inline bool waitForRest(MainWindow &w, const Seen *from = nullptr, Seen *at = nullptr)
{
    constexpr int kStillSamples = 8;
    const bool clockRuns = mwtest::sim(w).timeMode() == zemsim::TimeMode::RealTime;
    const Seen away = from ? *from : Seen{};
    int still = 0;
    Seen last = seen(w);
    int lastSample = w.polling.lastTimeStamp;
    // Progress is the SMR shown moving by a millimetre or so, or the
    // tracking colour changing; a display that only flickers in its last
    // digit is standing still.
    const auto shownPlace = [&w] {
        const Seen s = seen(w);
        return QStringLiteral("%1 %2 %3 %4")
            .arg(std::round(s.az * 100))
            .arg(std::round(s.el * 100))
            .arg(std::round(s.distance))
            .arg(s.tracking);
    };
    return progress::waitWhileProgressing(
        [&] {
            const Seen now = seen(w);
            if (at)
                *at = now;
            if (clockRuns && w.polling.lastTimeStamp == lastSample)
                return false;
            lastSample = w.polling.lastTimeStamp;
            const bool resting = now.tracking && samePlace(now, last) && (!from || elsewhere(now, away));
            still = resting ? still + 1 : 0;
            last = now;
            return still >= kStillSamples;
        },
        shownPlace, stepMs);
}

inline bool waitEnabled(QAbstractButton *button)
{
    return progress::waitFor([button] { return button->isVisible() && button->isEnabled(); }, stepMs);
}

// Clicks Next once it is enabled.
inline bool next(QWizard *wz)
{
    QAbstractButton *button = wz->button(QWizard::NextButton);
    if (!waitEnabled(button))
        return false;
    button->click();
    return true;
}

// The two picks of an alignment page, each with the SMR at rest, the second
// somewhere else; again until the page accepts the pair. attempts counts
// the pairs picked.
inline bool operatorMoved(MainWindow &w, std::size_t &moves);

// With the operator's moves counted so far (moves), each pick waits for the
// operator to set the SMR for it: where the tracker's clock moves only with
// the program's calls, a rest is no sign that the operator has moved.
inline bool align(MainWindow &w, QWizard *wz, int *attempts = nullptr, std::size_t *moves = nullptr)
{
    QWizardPage *page = wz->currentPage();
    auto *verdict = page->findChild<TextWidget *>(QStringLiteral("trk1Val"));
    QAbstractButton *pick = wz->button(QWizard::CustomButton1);
    for (int attempt = 0; attempt < 6 && verdict; ++attempt) {
        if (attempts)
            ++*attempts;
        Seen first;
        if (!waitEnabled(pick) || (moves && !operatorMoved(w, *moves)) || !waitForRest(w, nullptr, &first))
            return false;
        pick->click();
        if ((moves && !operatorMoved(w, *moves)) || !waitForRest(w, &first))
            return false;
        pick->click();
        if (verdict->text == QCoreApplication::translate("BbAlignPage", "Done"))
            return true;
    }
    return false;
}

// What the operator has done so far: its lines in the tracker's journal,
// those that begin with `what` when given.
inline std::size_t operatorMoves(MainWindow &w, const std::string &what = {})
{
    const auto journal = zemsim::control(w.device).journal();
    return std::size_t(std::count_if(journal.begin(), journal.end(), [&](const zemsim::JournalEntry &e) {
        return e.thread == "operator" && e.args.compare(0, what.size(), what) == 0;
    }));
}

// The operator's moves of the SMR onto a target so far (its "SMR to" lines).
inline std::size_t operatorMovesToTargets(MainWindow &w)
{
    return operatorMoves(w, "SMR to");
}

// Waits for the operator to set the SMR onto a target once more than the
// moves counted, and counts that move.
inline bool operatorMoved(MainWindow &w, std::size_t &moves)
{
    if (!progress::waitFor([&] { return operatorMovesToTargets(w) > moves; }, stepMs))
        return false;
    moves = operatorMovesToTargets(w);
    return true;
}

// The picks of a measuring page, the first once the tracker follows the SMR.
// Paced: each with the SMR at rest, after the first somewhere else than at
// the pick before (the targets alternate); otherwise as fast as the button
// takes them. With the operator's moves counted so far: each once the
// operator has set the SMR for it and the tracker follows it away from
// where it was, whatever the pace of the tracker's clock.
inline bool series(MainWindow &w, QWizard *wz, QWizard::WizardButton which, int picks, bool paced,
                   std::size_t *moves = nullptr)
{
    QAbstractButton *pick = wz->button(which);
    if (!waitEnabled(pick))
        return false;
    Seen before = seen(w);
    for (int k = 0; k < picks; ++k) {
        if (moves) {
            if (!operatorMoved(w, *moves) || !waitForRest(w, &before, &before))
                return false;
        } else if ((paced || k == 0) && !waitForRest(w, paced && k > 0 ? &before : nullptr, &before)) {
            return false;
        }
        pick->click();
    }
    return waitEnabled(wz->button(QWizard::NextButton));
}

// ---- the procedures -------------------------------------------------------

// Called with the wizard on each page that shows measured values or results,
// before the run goes on (a test that looks at the screen).
using OnValues = std::function<void(QWizard *)>;

inline void showValues(const OnValues &onValues, QWizard *wz)
{
    if (onValues)
        onValues(wz);
}

// A measuring page's series failed its spread check: the readouts are red
// and Next measures the same size again.
inline bool startedOver(QWizard *wz)
{
    auto *verdict = wz->currentPage()->findChild<TextWidget *>(QStringLiteral("trk2Val"));
    return verdict && verdict->textColor == QColor(Qt::red);
}

// The series of a measuring page for each chosen size, each size again
// after a series that failed its spread check, as a user does.
inline bool measureSizes(MainWindow &w, QWizard *wz, int pageId, QWizard::WizardButton pick, int chosen,
                         bool paced, const OnValues &onValues, std::size_t *moves = nullptr)
{
    constexpr int kRestarts = 5;
    for (int k = 0, restarts = 0; k < chosen;) {
        if (wz->currentId() != pageId || !series(w, wz, pick, 6, paced, moves))
            return false;
        showValues(onValues, wz);
        const bool again = startedOver(wz);
        if (!next(wz) || (again && ++restarts > kRestarts))
            return false;
        k += again ? 0 : 1;
    }
    return true;
}

struct BirdbathRun {
    bool scaleBar = false;
    std::array<bool, 3> sizes{{true, false, false}};
    bool paced = true;
    QString barLength = QStringLiteral("2300");
    // Read on the result page before Finish.
    std::array<float, 3> corrections{{0, 0, 0}};
    // Pairs picked on the alignment pages, every one of them.
    int alignAttempts = 0;
    // Every alignment and measuring pick once the operator has set the SMR
    // for it: where the tracker's clock moves only with the program's calls,
    // a rest is no sign that the operator has moved.
    bool byOperator = false;
    OnValues onValues;
    QString failure;
};

// Page 0 to Finish, from inside the wizard's modal loop.
inline void birdbath(MainWindow &w, birdbathwzd *wz, BirdbathRun &run)
{
    auto fail = [&](const char *why) {
        run.failure = QStringLiteral("%1 (page %2)").arg(QLatin1String(why)).arg(wz->currentId());
    };
    const char *boxes[3] = {"checkBox_oneHalfSMR", "checkBox_halfSMR", "checkBox_sevenEightSMR"};
    for (int i = 0; i < 3; ++i) {
        auto *box = wz->page(0)->findChild<QCheckBox *>(QLatin1String(boxes[i]));
        if (box && box->isChecked() != run.sizes[std::size_t(i)])
            box->click();
    }
    int chosen = 0;
    for (bool size : run.sizes)
        chosen += size;
    wz->page(0)
        ->findChild<QRadioButton *>(run.scaleBar ? QStringLiteral("radScalebar")
                                                 : QStringLiteral("radConventional"))
        ->click();
    if (!next(wz))
        return fail("method page");
    if (run.scaleBar) {
        if (!next(wz))
            return fail("set-up page");
        wz->page(8)->findChild<QPlainTextEdit *>(QStringLiteral("inputDist"))->setPlainText(run.barLength);
        std::size_t moves = operatorMovesToTargets(w);
        if (!next(wz) || wz->currentId() != 9)
            return fail("bar length page");
        if (!align(w, wz, &run.alignAttempts, run.byOperator ? &moves : nullptr))
            return fail("scale-bar alignment");
        if (!next(wz) || wz->currentId() != 10)
            return fail("scale-bar alignment");
        for (int k = 0; k < chosen; ++k) {
            if (!series(w, wz, QWizard::CustomButton3, 2, run.paced, run.byOperator ? &moves : nullptr))
                return fail("scale-bar picks");
            showValues(run.onValues, wz);
            if (!next(wz))
                return fail("scale-bar picks");
        }
    } else {
        std::size_t moves = operatorMovesToTargets(w);
        std::size_t *byOperator = run.byOperator ? &moves : nullptr;
        if (!next(wz) || wz->currentId() != 2)
            return fail("set-up page");
        if (!align(w, wz, &run.alignAttempts, byOperator) || !next(wz))
            return fail("outside alignment");
        if (!measureSizes(w, wz, 3, QWizard::CustomButton2, chosen, run.paced, run.onValues, byOperator))
            return fail("outside measurement");
        if (wz->currentId() != 4 || !next(wz) || wz->currentId() != 5)
            return fail("inside set-up page");
        if (!align(w, wz, &run.alignAttempts, byOperator) || !next(wz))
            return fail("inside alignment");
        if (!measureSizes(w, wz, 6, QWizard::CustomButton3, chosen, run.paced, run.onValues, byOperator))
            return fail("inside measurement");
    }
    if (wz->currentId() != 11)
        return fail("result page not reached");
    for (int i = 0; i < 3; ++i)
        run.corrections[std::size_t(i)] = wz->resultPage()->correction(i);
    showValues(run.onValues, wz);
    wz->button(QWizard::FinishButton)->click();
}

// The SMR check's picks in the nest, each once the operator has turned the
// SMR for it (its pose hardly moves what the display shows): after `turns`
// turns of the operator's, one more before each pick.
inline bool posedPicks(MainWindow &w, QWizard *wz, std::size_t turns)
{
    static const std::string kTurned = "SMR turned";
    QAbstractButton *pick = wz->button(QWizard::CustomButton2);
    for (int k = 0; k < SMRCheckBB::kPicks; ++k) {
        if (!waitEnabled(pick) ||
            !progress::waitFor([&] { return operatorMoves(w, kTurned) > turns; }, stepMs))
            return false;
        turns = operatorMoves(w, kTurned);
        pick->click();
    }
    return waitEnabled(wz->button(QWizard::NextButton));
}

struct SmrCheckRun {
    int size = 0; // 0 1.5", 1 0.5", 2 7/8"
    // Each pick once the operator has turned the SMR for it (the demo
    // operator's); else as fast as the button takes them.
    bool paced = true;
    // The six captured positions in the nest, read before Finish.
    std::array<REALTIME_INFO, SMRCheckBB::kPicks> records{};
    OnValues onValues;
    QString failure;
};

inline void smrCheck(MainWindow &w, SMRCheckWzd *wz, SmrCheckRun &run)
{
    auto fail = [&](const char *why) {
        run.failure = QStringLiteral("%1 (page %2)").arg(QLatin1String(why)).arg(wz->currentId());
    };
    wz->inputPage()->findChild<QTextEdit *>(QStringLiteral("inputSMRSerialNo"))->setPlainText("SN-2718");
    const char *sizes[3] = {"radioButton_oneHalfSmr", "radioButton_halfSmr", "radioButton_sevenEightSmr"};
    wz->inputPage()->findChild<QRadioButton *>(QLatin1String(sizes[run.size]))->click();
    const std::size_t before = operatorMoves(w, "SMR turned");
    if (!next(wz) || wz->currentId() != 1)
        return fail("input page");
    if (run.paced ? !posedPicks(w, wz, before)
                  : !series(w, wz, QWizard::CustomButton2, SMRCheckBB::kPicks, false))
        return fail("birdbath picks");
    if (!progress::waitFor([&] { return wz->birdBathPage()->samplesDecoded(); }, stepMs))
        return fail("birdbath samples");
    run.records = wz->birdBathPage()->pickRecords;
    showValues(run.onValues, wz);
    const Seen nest = seen(w);
    if (!next(wz) || wz->currentId() != 2)
        return fail("birdbath page");
    // About 3 m from the birdbath.
    if (run.paced && !waitForRest(w, &nest))
        return fail("SMR not carried away");
    if (!series(w, wz, QWizard::CustomButton2, 1, false))
        return fail("away page");
    showValues(run.onValues, wz);
    if (!next(wz) || wz->currentId() != 3)
        return fail("away page");
    showValues(run.onValues, wz);
    wz->button(QWizard::FinishButton)->click();
}

// The ADM pages' shared points.
inline const AdmCaptureArea &verificationArea()
{
    return g_captureData.admVerification;
}

// An ADM verification from its menu entry: points, the result page, Finish.
// Manual: each pick with the SMR at rest somewhere else than the one before
// when paced; stable points: the page takes them by itself.
inline QString admVerification(MainWindow &w, bool manual, int points, bool paced,
                               const OnValues &onValues = {})
{
    QAction *action = mwtest::act(w, "actionADM_Verification");
    if (!action || !action->isEnabled())
        return QStringLiteral("no ADM verification entry");
    action->trigger();
    auto *wz = qobject_cast<AdmVrfWzd *>(w.admVerifyWizard);
    if (!wz || !wz->isVisible())
        return QStringLiteral("no ADM verification wizard");
    wz->introPage
        ->findChild<QRadioButton *>(manual ? QStringLiteral("manualPick") : QStringLiteral("stablePt"))
        ->click();
    if (!next(wz) || wz->currentId() != (manual ? 1 : 2))
        return QStringLiteral("intro page");
    AdmPickPage *page = manual ? static_cast<AdmPickPage *>(wz->manualPage) : wz->stablePage;
    Seen before = seen(w);
    for (int k = 0; k < points; ++k) {
        if (manual) {
            if (paced && !waitForRest(w, &before, &before))
                return QStringLiteral("SMR not at rest for point %1").arg(k + 1);
            if (!waitEnabled(wz->button(QWizard::CustomButton2)))
                return QStringLiteral("no Pick");
            wz->button(QWizard::CustomButton2)->click();
        }
        if (!progress::waitFor([&] { return page->lastCollected > k; }, stepMs))
            return QStringLiteral("point %1 not taken").arg(k + 1);
    }
    showValues(onValues, wz);
    if (!next(wz) || wz->currentId() != 3)
        return QStringLiteral("pick page");
    showValues(onValues, wz);
    wz->button(QWizard::FinishButton)->click();
    return wz->isVisible() ? QStringLiteral("Finish") : QString();
}

struct AdmCalibrationRun {
    bool manual = true;
    int points = 5;
    bool paced = true;
    // Manual: each pick once the operator has set the SMR on the next mark
    // and the tracker follows it there (see BirdbathRun::byOperator).
    bool byOperator = false;
    double coefficientA = 0, coefficientB = 0;
    OnValues onValues;
    QString failure;
};

// The ADM linear calibration from its menu entry: the main window homes, the
// wizard opens; points along the rail, back to the birdbath, Finish.
inline void admCalibration(MainWindow &w, AdmCalibrationRun &run)
{
    QAction *action = mwtest::act(w, "action_ADMLinear");
    if (!action || !action->isEnabled()) {
        run.failure = QStringLiteral("no ADM calibration entry");
        return;
    }
    action->trigger();
    if (!progress::waitFor([&] { return w.admLinearWizard && w.admLinearWizard->isVisible(); }, stepMs)) {
        run.failure = QStringLiteral("no ADM calibration wizard");
        return;
    }
    auto *wz = qobject_cast<ALCWizard *>(w.admLinearWizard);
    auto fail = [&](const QString &why) {
        run.failure = QStringLiteral("%1 (page %2)").arg(why).arg(wz->currentId());
    };
    wz->findChild<QSpinBox *>(QStringLiteral("measurePt"))->setValue(run.points);
    wz->findChild<QRadioButton *>(run.manual ? QStringLiteral("manualPick") : QStringLiteral("stablePt"))
        ->click();
    std::size_t moves = operatorMovesToTargets(w);
    if (!next(wz) || wz->currentId() != (run.manual ? 1 : 2))
        return fail(QStringLiteral("intro page"));
    const AdmCaptureArea &area = g_captureData.admCalibration;
    Seen before = seen(w);
    for (int k = 0; k < run.points; ++k) {
        if (run.manual) {
            if (run.byOperator && !operatorMoved(w, moves))
                return fail(QStringLiteral("SMR not moved for point %1").arg(k + 1));
            if ((run.paced || run.byOperator) && !waitForRest(w, &before, &before))
                return fail(QStringLiteral("SMR not at rest for point %1").arg(k + 1));
            if (!waitEnabled(wz->button(QWizard::CustomButton2)))
                return fail(QStringLiteral("no Pick"));
            wz->button(QWizard::CustomButton2)->click();
        }
        if (!progress::waitFor(
                [&] { return int(area.collected) > k || wz->currentId() == ALCWizard::ResultId; }, stepMs))
            return fail(QStringLiteral("point %1 not taken").arg(k + 1));
        // The page with its first values; the last point leaves it.
        if (k == 0 && wz->currentId() != ALCWizard::ResultId)
            showValues(run.onValues, wz);
    }
    // The last point sends the tracker home and shows the result page, whose
    // fit waits for the SMR back in the birdbath.
    ALCResultPage *result = wz->resultPage;
    if (!progress::waitFor([&] { return wz->currentId() == ALCWizard::ResultId && result->hasValidFit(); },
                           stepMs))
        return fail(QStringLiteral("no fit"));
    run.coefficientA = result->coefficientA;
    run.coefficientB = result->coefficientB;
    showValues(run.onValues, wz);
    wz->button(QWizard::FinishButton)->click();
    if (!progress::waitFor([&] { return !wz->isVisible(); }, stepMs))
        return fail(QStringLiteral("Finish"));
}

// A birdbath run from its menu entry: the launcher homes, runs the wizard
// modally and is done with it. False with run.failure saying why.
inline bool birdbathFromMenu(MainWindow &w, BirdbathRun &run)
{
    WhenShown<birdbathwzd> driver(w, [&](birdbathwzd *wz) { birdbath(w, wz, run); });
    mwtest::act(w, "actionBirdbath")->trigger();
    if (!progress::waitFor(
            [&] { return driver.ran() && !w.procedureRunning && !w.findChild<birdbathwzd *>(); }, stepMs) &&
        run.failure.isEmpty())
        run.failure = QStringLiteral("the birdbath run did not end");
    return run.failure.isEmpty();
}

// Until a home the program waits for has ended: its wait box holds the user
// that long.
inline bool waitHomeEnds(MainWindow &w)
{
    return progress::waitFor(
        [&] {
            std::lock_guard<std::mutex> lock(w.taskMutex);
            return !w.homingInProgress;
        },
        stepMs);
}

// An SMR check from its menu entry, run modally.
inline bool smrCheckFromMenu(MainWindow &w, SmrCheckRun &run)
{
    WhenShown<SMRCheckWzd> driver(w, [&](SMRCheckWzd *wz) { smrCheck(w, wz, run); });
    mwtest::act(w, "actionSMR_Check")->trigger();
    if (!progress::waitFor([&] { return driver.ran() && !w.findChild<SMRCheckWzd *>(); }, stepMs) &&
        run.failure.isEmpty())
        run.failure = QStringLiteral("the SMR check did not end");
    return run.failure.isEmpty();
}

// How far apart two of the SMR check's positions are, mm.
inline double apart(const REALTIME_INFO &a, const REALTIME_INFO &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// How far a slope fitted to the area's points may stray by the noise alone:
// four standard deviations, for IFM - ADM read with the default tracker's
// noise and rounded to single precision twice (about 0.0015 mm at 20 m).
inline double slopeTolerance(const AdmCaptureArea &area)
{
    constexpr double kDifferenceSigma = 0.0015; // mm
    double mean = 0;
    for (zulong k = 1; k <= area.collected; ++k)
        mean += area.admDistances[k];
    mean /= double(area.collected);
    double sxx = 0;
    for (zulong k = 1; k <= area.collected; ++k)
        sxx += (area.admDistances[k] - mean) * (area.admDistances[k] - mean);
    return 4 * kDifferenceSigma / std::sqrt(sxx);
}

// Least-squares slope of the verification's IFM - ADM against its ADM
// distance: minus the ADM's slope error.
inline double verificationSlope()
{
    const AdmCaptureArea &area = verificationArea();
    const double n = double(area.collected);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (zulong k = 1; k <= area.collected; ++k) {
        const double x = area.admDistances[k];
        const double y = double(area.ifmDistances[k]) - double(area.admDistances[k]);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

} // namespace drive
