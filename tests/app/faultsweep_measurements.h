// The fault sweep's uses of the measurement wizards: each opened from its
// menu entry, a few points taken as a user takes them (Trigger, Start, the
// demo operator's moves and pulses), then Save to a file in the run's
// working folder. A Save the wizard refuses with a message is pressed once
// more, as a user would.
#pragma once

#include "common/progresswait.h"
#include "measurementdrivers.h"
#include "platform/scriptedprompts.h"
#include "platform/services.h"

#include <QFileInfo>

namespace sweep {

// Why the measurement uses may keep two failures to themselves.
constexpr const char kInputSwitchedOffAnyway[] =
    "a failed yes/no query reads as no; the page switches off the input it switched on all the same";
constexpr const char kNoAccessoryColumns[] =
    "the accessory model names only accessory columns, and the swept captures have none";

namespace measuring {

// Save, and once more while the wizard stays with a message; empty once
// it has closed.
inline QString saveUntilClosed(QWizard *wz)
{
    auto &prompts = dynamic_cast<ScriptedPrompts &>(::prompts());
    const int said = prompts.messageTexts().size();
    measure::save(wz);
    if (wz->isVisible() && prompts.messageTexts().size() > said)
        measure::save(wz);
    return wz->isVisible() ? QStringLiteral("the wizard stayed after Save") : QString();
}

// Runs drive in the wizard W from its menu entry, saving to name; empty
// when the file holds rows lines.
template <typename W>
QString run(MainWindow &w, const char *action, const char *name, int rows, std::function<QString(W *)> drive)
{
    const QString csv = QFileInfo(QLatin1String(name)).absoluteFilePath();
    dynamic_cast<ScriptedPrompts &>(prompts()).queueSaveFileName(csv);
    QString stopped = QStringLiteral("the wizard did not open");
    const bool closed = measure::fromMenu<W>(w, action, [&](W *wz) {
        stopped = drive(wz);
        if (stopped.isEmpty())
            stopped = saveUntilClosed(wz);
    });
    if (!stopped.isEmpty())
        return stopped;
    if (!closed)
        return QStringLiteral("the wizard did not close");
    return measure::lines(csv).size() == rows ? QString() : QStringLiteral("the file does not hold the data");
}

// Until count() reaches n: Trigger while it is offered, each click waited
// for; points the page takes by itself count as well.
inline QString points(QWizard *wz, int n, std::function<int()> count)
{
    while (count() < n) {
        const int before = count();
        if (!drive::waitEnabled(measure::custom(wz)))
            return count() >= n ? QString() : QStringLiteral("no Trigger");
        measure::custom(wz)->click();
        if (!progress::waitFor([&] { return count() > before; }, drive::stepMs))
            return QStringLiteral("point %1 not taken").arg(before + 1);
    }
    return QString();
}

} // namespace measuring

inline QString staticMeasurement(MainWindow &w)
{
    return measuring::run<datacollection::staticWzd>(
        w, "actionStatic_Measurement", "static.csv", 3, [](datacollection::staticWzd *wz) {
            if (!measure::introduce(wz, {QStringLiteral("2"), QStringLiteral("1")}))
                return QStringLiteral("intro page");
            auto *page = wz->measurePage();
            return measuring::points(wz, 2, [page] { return int(page->fifoCount()); });
        });
}

inline QString sigmaMeasurement(MainWindow &w)
{
    return measuring::run<datacollection::sigmaWzd>(
        w, "actionSigmaMeasurement", "sigma.csv", 3, [](datacollection::sigmaWzd *wz) {
            if (!drive::next(wz) || wz->currentId() != 1)
                return QStringLiteral("intro page");
            auto *page = static_cast<datacollection::sigmaMeasure *>(wz->measurePage());
            return measuring::points(wz, 2, [page] { return page->resultCount(); });
        });
}

inline QString ttlMeasurement(MainWindow &w)
{
    return measuring::run<datacollection::ttlWzd>(
        w, "actionTTL_On", "ttl.csv", 4, [](datacollection::ttlWzd *wz) {
            if (!measure::introduce(wz, {QStringLiteral("3")}) || !drive::waitEnabled(measure::custom(wz)))
                return QStringLiteral("intro page");
            measure::custom(wz)->click();
            auto *page = wz->measurePage();
            return progress::waitFor([page] { return page->fifoCount() == 3; }, drive::stepMs)
                       ? QString()
                       : QStringLiteral("pulses not counted");
        });
}

// The main window's polling, stopped while the wizard runs, follows the
// tracker again afterwards.
inline QString dynamicMeasurement(MainWindow &w)
{
    const QString stopped = measuring::run<datacollection::dynamicWzd>(
        w, "actionDynamic", "dynamic.csv", 25, [](datacollection::dynamicWzd *wz) {
            if (!measure::introduce(wz, {QStringLiteral("20"), QStringLiteral("100")}) ||
                !drive::waitEnabled(measure::custom(wz)))
                return QStringLiteral("intro page");
            measure::custom(wz)->click();
            auto *page = wz->measurePage();
            return progress::waitWhileProgressing(
                       [page] { return page->fifoCount() == 20 && !page->timerRunning(); },
                       [page] { return std::make_pair(page->fifoCount(), page->timerRunning()); },
                       drive::stepMs)
                       ? QString()
                       : QStringLiteral("not complete");
        });
    if (!stopped.isEmpty())
        return stopped;
    return drive::waitForRest(w) ? QString() : QStringLiteral("the main window does not follow the tracker");
}

} // namespace sweep
