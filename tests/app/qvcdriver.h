// Runs the full QVC from the main window as a user does: the QVC entry, the
// wizard's buttons and the notes box. The SMR goes to each position either
// by the test's own hand (scripted) or by the demo operator's. Every wait is
// for a state the user could see; none asserts on time.
#pragma once

#include "common/progresswait.h"
#include "core/logfile.h"
#include "proceduredrivers.h"
#include "wizards/volumetric/qvcpospage.h"
#include "wizards/volumetric/qvcresult.h"
#include "wizards/volumetric/qvcwizard.h"

#include <QTextEdit>
#include <array>

namespace drive {

struct QvcRun {
    // The test carries the SMR to the positions (the demo operator is off).
    bool scripted = false;
    // Each pick with the SMR at rest, as a careful user does.
    bool paced = true;
    // Each pick once the operator has set the SMR onto the page's position:
    // where the tracker's clock moves only with the program's calls, an
    // enabled Pick or a rest is no sign that the operator has moved.
    bool byOperator = false;
    // Abort (the Back button) on this page instead of picking there.
    int abortOn = -1;
    // On the result page: "Finish/Update" pressed this often (the last closes
    // the wizard when all goes well), then the Finish button ("Cancel") if
    // the wizard is still open.
    int updatePresses = 1;
    QString notes;
    // On the result page, before the first press.
    std::function<void(zemsim::Control &)> beforeUpdate;

    // Seen while the wizard was open.
    bool logOpen = true;
    bool procedureRunning = false;
    // Read on the result page.
    bool reachedResult = false;
    int status = -1;
    bool offered = false;
    std::array<float, 14> values{};
    OnValues onValues;
    QString failure;
};

inline const char *qvcTarget(int pageId)
{
    static const char *const targets[4] = {"qvcA", "qvcB", "qvcC", "qvcD"};
    return targets[pageId - QvcWizard::PosAId];
}

// Pick offered and, when paced, the SMR at rest while it still is; with the
// operator's moves counted so far, once it has set the SMR for this pick.
inline bool pickWhenOffered(MainWindow &w, QvcWizard *wz, bool paced, std::size_t *moves = nullptr)
{
    QAbstractButton *pick = wz->button(QWizard::CustomButton1);
    const int page = wz->currentId();
    if (moves && !operatorMoved(w, *moves))
        return false;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!waitEnabled(pick) || wz->currentId() != page)
            return false;
        if (paced && !waitForRest(w))
            return false;
        if (pick->isVisible() && pick->isEnabled()) {
            pick->click();
            return true;
        }
    }
    return false;
}

// From the introduction to the end of the wizard, inside its modal loop.
inline void qvc(MainWindow &w, QvcWizard *wz, QvcRun &run)
{
    auto fail = [&](const char *why) {
        run.failure = QStringLiteral("%1 (page %2)").arg(QLatin1String(why)).arg(wz->currentId());
    };
    zemsim::Control control = mwtest::sim(w);
    run.logOpen = g_logFile.isOpen();
    run.procedureRunning = w.procedureRunning;
    std::size_t moves = operatorMovesToTargets(w);
    if (!next(wz) || wz->currentId() != QvcWizard::PosAId)
        return fail("introduction");
    for (int id = QvcWizard::PosAId; id <= QvcWizard::PosDId; ++id) {
        if (id == run.abortOn) {
            wz->button(QWizard::BackButton)->click();
            return;
        }
        if (run.scripted)
            control.applyPlacement(zemsim::Placement::atTarget(qvcTarget(id)));
        if (!pickWhenOffered(w, wz, run.paced, run.byOperator ? &moves : nullptr))
            return fail("no pick");
        if (!progress::waitFor([&] { return wz->currentId() == id + 1; }, stepMs))
            return fail("the point did not come in");
    }
    QvcResult *result = wz->resultPage();
    run.reachedResult = true;
    run.status = result->status();
    run.offered = result->updateOffered();
    run.values = result->values();
    showValues(run.onValues, wz);
    if (!run.notes.isEmpty())
        result->findChild<QTextEdit *>(QStringLiteral("addNotes"))->setPlainText(run.notes);
    // The SMR back in the birdbath, where the wizard homes when it closes.
    if (run.scripted)
        control.applyPlacement(zemsim::Placement::inNest(0));
    if (run.beforeUpdate)
        run.beforeUpdate(control);
    for (int k = 0; k < run.updatePresses && wz->isVisible(); ++k)
        wz->button(QWizard::CustomButton1)->click();
    if (wz->isVisible())
        wz->button(QWizard::FinishButton)->click();
}

// A full QVC from its menu entry: the main window homes, opens the session
// and runs the wizard modally. False with run.failure saying why.
inline bool qvcFromMenu(MainWindow &w, QvcRun &run)
{
    WhenShown<QvcWizard> driver(w, [&](QvcWizard *wz) { qvc(w, wz, run); });
    QAction *action = mwtest::act(w, "action_Qvc");
    if (!action || !action->isEnabled()) {
        run.failure = QStringLiteral("no full QVC entry");
        return false;
    }
    action->trigger();
    if (!progress::waitFor([&] { return driver.ran() && !w.procedureRunning && !w.findChild<QvcWizard *>(); },
                           stepMs) &&
        run.failure.isEmpty())
        run.failure = QStringLiteral("the full QVC did not end");
    return run.failure.isEmpty();
}

} // namespace drive
