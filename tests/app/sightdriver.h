// Runs the one-point QVC and the front/back sight check from the main window
// as a user does: the menu entries, the wizards' buttons and the notes box.
// The SMR goes to the far point by the test's hand (scripted) or by the demo
// operator's. Every wait is for a state the user could see; none asserts on
// time.
#pragma once

#include "common/progresswait.h"
#include "proceduredrivers.h"
#include "wizards/volumetric/conclude1pqvc.h"
#include "wizards/volumetric/fbcheck.h"
#include "wizards/volumetric/fbmeasure.h"
#include "wizards/volumetric/fbresult.h"
#include "wizards/volumetric/measure1pqvc.h"
#include "wizards/volumetric/onepqvcwzd.h"

#include <QLineEdit>
#include <QTextEdit>

namespace drive {

// What a result page showed.
struct SightSeen {
    QString fields[6]; // front az, el, back az, el, difference az, el
    QString prompt;
    bool azimuthWithin = false, elevationWithin = false;
};

inline SightSeen sightSeen(QWizardPage *page)
{
    SightSeen s;
    static const char *const names[6] = {"frontAZ", "frontEL", "backAZ", "backEL", "diffAZ", "diffEL"};
    for (int i = 0; i < 6; ++i)
        s.fields[i] = page->findChild<QLineEdit *>(QLatin1String(names[i]))->text();
    s.prompt = page->findChild<QTextEdit *>(QStringLiteral("prompt"))->toPlainText();
    if (auto *fb = qobject_cast<FbResult *>(page)) {
        s.azimuthWithin = fb->azimuthWithin();
        s.elevationWithin = fb->elevationWithin();
    }
    return s;
}

struct FrontBackRun {
    bool scripted = false;
    bool paced = true;
    int measures = 1;
    // Typed under each result before the next "Measure" or the end.
    QString notes;
    bool finish = true; // "Finish/Report", else Cancel
    // Seen.
    bool procedureRunning = false;
    QList<SightSeen> results;
    OnValues onValues;
    QString failure;
};

inline void setNotes(QWizardPage *page, const QString &notes)
{
    page->findChild<QTextEdit *>(QStringLiteral("addNotes"))->setPlainText(notes);
}

// The far point's range is beyond this, mm.
constexpr double kFarAtLeast = 2000;

// "Measure" once offered: when paced with the SMR at rest, and when waitFar
// once the operator has it beyond 2 m; then the result page with a new
// result, or the time-out's.
inline bool measureOnce(MainWindow &w, QWizard *wz, bool paced, bool waitFar, int resultPage,
                        const std::function<bool()> &done)
{
    QAbstractButton *measure = wz->button(QWizard::CustomButton2);
    auto *page = qobject_cast<SightMeasurePage *>(wz->page(1));
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!waitEnabled(measure))
            return false;
        if (waitFar && !progress::waitFor([&] { return seen(w).distance >= kFarAtLeast; }, stepMs))
            return false;
        if (paced && !waitForRest(w))
            return false;
        if (measure->isVisible() && measure->isEnabled()) {
            measure->click();
            // A press before the tracker tracks starts nothing: pressed
            // again once it tracks, as a user would.
            if (page && !page->measuring() && wz->currentId() != resultPage) {
                if (!waitForRest(w))
                    return false;
                continue;
            }
            break;
        }
    }
    // A measurement may end by the page's time-out: waited for while the
    // page still counts toward it.
    int ticks = -1;
    while (!progress::waitFor([&] { return wz->currentId() == resultPage && done(); }, stepMs)) {
        if (!page || !page->measuring() || page->timeoutTicks() == ticks)
            return false;
        ticks = page->timeoutTicks();
    }
    return true;
}

inline void frontBack(MainWindow &w, FbCheck *wz, FrontBackRun &run)
{
    auto fail = [&](const char *why) {
        run.failure = QStringLiteral("%1 (page %2)").arg(QLatin1String(why)).arg(wz->currentId());
    };
    run.procedureRunning = w.procedureRunning;
    if (!next(wz) || wz->currentId() != FbCheck::MeasureId)
        return fail("introduction");
    if (run.scripted)
        mwtest::sim(w).applyPlacement(zemsim::Placement::atTarget("far"));
    // The live position, once the page takes a measurement.
    if (run.onValues && waitEnabled(wz->button(QWizard::CustomButton2)))
        showValues(run.onValues, wz);
    for (int k = 0; k < run.measures; ++k) {
        FbMeasure *page = wz->measurePage();
        const int before = page->measurementCount();
        if (!measureOnce(w, wz, run.paced, !run.scripted, FbCheck::ResultId,
                         [&] { return page->measurementCount() > before || !page->measuring(); }))
            return fail("no result");
        run.results << sightSeen(wz->resultPage());
        showValues(run.onValues, wz);
        if (!run.notes.isEmpty())
            setNotes(wz->resultPage(), run.notes.arg(k + 1));
    }
    wz->button(run.finish ? QWizard::FinishButton : QWizard::CancelButton)->click();
}

struct OnePointRun {
    bool scripted = false;
    bool paced = true;
    QString notes;
    // "Finish/Update" pressed this often (the wizard closing ends it), then
    // the Finish button ("Cancel") if the wizard is still open.
    int updatePresses = 1;
    // Typed over the notes after the first press, while the wizard is open.
    QString lateNotes;
    // The check the main window runs next, when it does (scripted with this).
    FrontBackRun followOn;
    // Seen.
    bool procedureRunning = false;
    bool reachedResult = false;
    bool valid = false;
    bool offered = false;
    bool updateEnabled = false; // "Finish/Update" as the page showed it
    float beamDeviationT = 0, beamDeviationZ = 0;
    SightSeen seen;
    bool followOnRan = false;
    OnValues onValues;
    QString failure;
};

inline void onePoint(MainWindow &w, OnePtQvcWzd *wz, OnePointRun &run)
{
    auto fail = [&](const char *why) {
        run.failure = QStringLiteral("%1 (page %2)").arg(QLatin1String(why)).arg(wz->currentId());
    };
    run.procedureRunning = w.procedureRunning;
    if (!next(wz) || wz->currentId() != OnePtQvcWzd::MeasureId)
        return fail("introduction");
    if (run.scripted)
        mwtest::sim(w).applyPlacement(zemsim::Placement::atTarget("far"));
    if (run.onValues && waitEnabled(wz->button(QWizard::CustomButton2)))
        showValues(run.onValues, wz);
    if (!measureOnce(w, wz, run.paced, !run.scripted, OnePtQvcWzd::ConcludeId, [] { return true; }))
        return fail("no result");
    conclude1PQVC *result = wz->concludePage();
    run.reachedResult = true;
    run.valid = result->valid();
    run.offered = result->updateOffered();
    run.updateEnabled =
        wz->button(QWizard::CustomButton1)->isVisible() && wz->button(QWizard::CustomButton1)->isEnabled();
    run.beamDeviationT = result->beamDeviationT();
    run.beamDeviationZ = result->beamDeviationZ();
    run.seen = sightSeen(result);
    showValues(run.onValues, wz);
    if (!run.notes.isEmpty())
        setNotes(result, run.notes);
    for (int k = 0; k < run.updatePresses && wz->isVisible(); ++k) {
        wz->button(QWizard::CustomButton1)->click();
        if (k == 0 && !run.lateNotes.isEmpty() && wz->isVisible())
            setNotes(result, run.lateNotes);
    }
    if (wz->isVisible())
        wz->button(QWizard::FinishButton)->click();
}

// The library's messages shown so far, one a line.
inline QString deviceMessages(const ScriptedPrompts &prompts)
{
    QStringList texts;
    for (const ScriptedPrompts::Shown &shown : prompts.shown(ScriptedPrompts::DeviceMessage))
        texts << shown.text;
    return texts.join(QLatin1Char('\n'));
}

// From the menu entry: the main window homes, runs the wizard, and the
// front/back check after a successful update.
inline bool onePointFromMenu(MainWindow &w, OnePointRun &run)
{
    run.followOn.scripted = run.followOn.scripted || run.scripted;
    WhenShown<OnePtQvcWzd> driver(w, [&](OnePtQvcWzd *wz) { onePoint(w, wz, run); });
    WhenShown<FbCheck> followOn(w, [&](FbCheck *wz) {
        run.followOnRan = true;
        frontBack(w, wz, run.followOn);
    });
    QAction *action = mwtest::act(w, "actionOne_Point_QVC");
    if (!action || !action->isEnabled()) {
        run.failure = QStringLiteral("no one-point QVC entry");
        return false;
    }
    action->trigger();
    if (!progress::waitFor(
            [&] { return driver.ran() && !w.procedureRunning && !w.findChild<OnePtQvcWzd *>(); }, stepMs) &&
        run.failure.isEmpty())
        run.failure = QStringLiteral("the one-point QVC did not end");
    if (run.failure.isEmpty() && !run.followOn.failure.isEmpty())
        run.failure = QStringLiteral("follow-on: ") + run.followOn.failure;
    return run.failure.isEmpty();
}

inline bool frontBackFromMenu(MainWindow &w, FrontBackRun &run)
{
    WhenShown<FbCheck> driver(w, [&](FbCheck *wz) { frontBack(w, wz, run); });
    QAction *action = mwtest::act(w, "actionFront_Back_Sight_Check");
    if (!action || !action->isEnabled()) {
        run.failure = QStringLiteral("no front/back entry");
        return false;
    }
    action->trigger();
    if (!progress::waitFor([&] { return driver.ran() && !w.procedureRunning && !w.findChild<FbCheck *>(); },
                           stepMs) &&
        run.failure.isEmpty())
        run.failure = QStringLiteral("the front/back check did not end");
    return run.failure.isEmpty();
}

} // namespace drive
