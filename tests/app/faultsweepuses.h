// The uses of the program the fault sweep drives, one line each, and the
// failures it may keep to itself. Shared by the full sweep and its short
// run in the default test set.
#pragma once

#include "common/progresswait.h"
#include "core/reportwizard.h"
#include "faultsweep.h"
#include "faultsweep_diagnostics.h"
#include "faultsweep_measurements.h"
#include "faultsweep_settings.h"
#include "faultsweep_tuning.h"
#include "faultsweep_volumetric.h"
#include "platform/scriptedprompts.h"
#include "platform/services.h"
#include "qvcdriver.h"
#include "settings/configuration.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

namespace sweep {

using namespace mwtest;

// Waits until the window is connected, not homing, has no current task and hides its wait dialog,
// passing drive::stepMs to progress::waitFor; false when that wait gives up.
inline bool settled(MainWindow &w)
{
    return progress::waitFor(
        [&] {
            // The four fields are read under taskMutex so that they come from one moment, not from
            // before and after a change made under the same lock.
            std::lock_guard<std::mutex> lock(w.taskMutex);
            return w.connectedReady && !w.homingInProgress && w.currentTask == 0 && !w.waitDlg->isVisible();
        },
        drive::stepMs);
}

inline QString connectWindow(MainWindow &w)
{
    // A nonzero result from connectTracker is a refusal; the use stops there without waiting for
    // anything.
    if (w.connectTracker() != 0)
        return QStringLiteral("Connect refused");
    // Connected and homed is not yet the end: the user looks at the display.
    return settled(w) && drive::waitForRest(w) ? QString() : QStringLiteral("not connected and homed");
}

inline QString home(MainWindow &w)
{
    act(w, "action_Home")->trigger();
    // The && short-circuits, so waitForRest only runs once the window has settled.
    return settled(w) && drive::waitForRest(w) ? QString() : QStringLiteral("not homed");
}

// The SMR carried to a target: the main window shows it there.
inline QString livePosition(MainWindow &w)
{
    // Taken before the SMR moves, so that waitForRest can tell a display that followed it from one
    // still showing the old position.
    const drive::Seen before = drive::seen(w);
    sim(w).applyPlacement(zemsim::Placement::atTarget("T1"));
    return drive::waitForRest(w, &before) ? QString() : QStringLiteral("the display did not follow the SMR");
}

// The accessory and probe commands of the main window, each until it is done.
inline QString accessoryCommands(MainWindow &w)
{
    // Turns a settle check into an empty string, or the name of the step that did not settle; each
    // step below returns the first such name it gets.
    const auto done = [&](const char *what) { return settled(w) ? QString() : QString::fromLatin1(what); };
    w.performVirtualLevel();
    if (QString stop = done("virtual level"); !stop.isEmpty())
        return stop;
    w.accSearch();
    if (QString stop = done("accessory search"); !stop.isEmpty())
        return stop;
    // The single probe measurement is not judged by settled: it is done when probeTipValid turns
    // true, which is read under probeMutex.
    w.startZirpaSingle();
    if (!progress::waitFor(
            [&] {
                std::lock_guard<std::mutex> lock(w.probeMutex);
                return w.probeTipValid;
            },
            drive::stepMs))
        return QStringLiteral("probe measurement");
    // These seven commands are triggered back to back with no wait between them and no result read
    // here.
    for (void (MainWindow::*command)() :
         {&MainWindow::stopZirpaSingle, &MainWindow::startProbeScanning, &MainWindow::SixDAngles,
          &MainWindow::ZirpaOffset, &MainWindow::openZirpaCalib, &MainWindow::triggerCommand,
          &MainWindow::WirelessMorvel_Strength})
        (w.*command)();
    // The verdict of the loop-back check comes with the polling loop.
    auto &prompts = dynamic_cast<ScriptedPrompts &>(::prompts());
    // The count before the check, so that the wait below looks for a new prompt rather than one an
    // earlier command left in the list.
    const int shown = prompts.shown().size();
    w.chkWirelessLoopback();
    // Both must hold: a prompt added since the count, and the simulated tracker's loopBack switch
    // off again.
    if (!progress::waitFor([&] { return prompts.shown().size() > shown && !sim(w).switches().loopBack; },
                           drive::stepMs))
        return QStringLiteral("loop-back check");
    // Even with the verdict shown, the window must still come back to idle.
    return done("loop-back check");
}

// The configuration applied with each tracker mode in turn, the last one
// Track, with an SMR ADM offset and pressure in pascal.
inline QString applyConfiguration(MainWindow &w)
{
    // The same dialog object serves every pass of the loop.
    configuration *dialog = w.configurationDialog();
    // Six modes, applied in this order so that 0 comes last and the window is left in the mode the
    // comment above names.
    for (int mode : {1, 2, 4, 3, 5, 0}) {
        // Queued before openConfig so that it runs from the event loop openConfig enters while the
        // dialog is up; with dialog as the context, the call is dropped if the dialog is destroyed
        // first.
        QTimer::singleShot(0, dialog, [dialog, mode] {
            dialog->findChild<QComboBox *>(QStringLiteral("comboMode"))->setCurrentIndex(mode);
            dialog->findChild<QLineEdit *>(QStringLiteral("lineEditSMROffset"))
                ->setText(QStringLiteral("0.125"));
            // Index 1 of this combo is the pascal choice, the same index chooseUnits uses for Pa.
            dialog->findChild<QComboBox *>(QStringLiteral("comboBox_3"))->setCurrentIndex(1);
            // Accepted closes the dialog as if OK were pressed, so openConfig returns and the next
            // mode can follow.
            dialog->done(QDialog::Accepted);
        });
        w.openConfig();
    }
    // Only the state after the last mode is checked; a failure in an earlier pass shows here only
    // if it leaves the window busy.
    return settled(w) ? QString() : QStringLiteral("not idle");
}

// The report saved as a PDF from its wizard.
inline QString saveReport(MainWindow &w)
{
    // Made absolute so that the name handed to the save prompt and the file checked afterwards are
    // the same one.
    const QString pdf = QFileInfo(QStringLiteral("sweep.pdf")).absoluteFilePath();
    // The scripted prompts answer the next save-file question with this name; dynamic_cast to a
    // reference throws std::bad_cast if the installed prompts are of another type.
    dynamic_cast<ScriptedPrompts &>(prompts()).queueSaveFileName(pdf);
    // Clicks Finish once the wizard shows; ran() below tells whether it ever did.
    drive::WhenShown<newreport> driver(
        w, [](newreport *wizard) { wizard->button(QWizard::FinishButton)->click(); });
    w.generateReport();
    // A saved report needs both: the wizard reached, and a file of nonzero size at the queued
    // path.
    return driver.ran() && QFileInfo(pdf).size() > 0 ? QString() : QStringLiteral("no report saved");
}

// Runs the birdbath from its menu without pacing, with the operator doing the moves; scaleBar
// picks the scale-bar variant over the conventional one.
inline QString birdbath(MainWindow &w, bool scaleBar)
{
    drive::BirdbathRun run;
    run.scaleBar = scaleBar;
    run.paced = false;
    run.byOperator = true;
    drive::birdbathFromMenu(w, run);
    return run.failure;
}

inline QString smrCheck(MainWindow &w)
{
    drive::SmrCheckRun run;
    run.paced = false;
    drive::smrCheckFromMenu(w, run);
    return run.failure;
}

inline QString admCalibration(MainWindow &w, bool manual)
{
    drive::AdmCalibrationRun run;
    run.manual = manual;
    // Three points for either the manual or the stable-points variant.
    run.points = 3;
    run.paced = false;
    run.byOperator = true;
    drive::admCalibration(w, run);
    return run.failure;
}

inline QString qvc(MainWindow &w)
{
    drive::QvcRun run;
    run.paced = false;
    run.byOperator = true;
    drive::qvcFromMenu(w, run);
    return run.failure;
}

// A set-up for the accessory row: the simulated tracker becomes a ZEM_MODEL_ZIRPA with zirpa3 and
// a wireless accessory, so the probe commands have something to address.
inline sweep::SetUp withProbe()
{
    return [](zemsim::Control &c) {
        // Read, changed and written back, so that every other field of the tracker info keeps its
        // value.
        zemsim::TrackerInfo info = c.tracker();
        info.model = ZEM_MODEL_ZIRPA;
        info.zirpa3 = true;
        info.wirelessAccessory = true;
        c.setTracker(info);
    };
}

// The uses swept, one line each.
inline const sweep::Use kUses[] = {
    {"connect", connectWindow, {}, true},
    {"home", home},
    {"live position", livePosition},
    // The trigger command with no capture running: refused by the tracker, and said.
    {"accessory commands", accessoryCommands, withProbe(), false, false, ZS_NO_CAPTURE},
    {"configuration", applyConfiguration},
    {"report", saveReport},
    {"birdbath conventional", [](MainWindow &w) { return birdbath(w, false); }},
    {"birdbath scale bar", [](MainWindow &w) { return birdbath(w, true); }},
    {"SMR check", smrCheck},
    {"ADM verification manual", [](MainWindow &w) { return drive::admVerification(w, true, 3, false); }},
    {"ADM verification stable points",
     [](MainWindow &w) { return drive::admVerification(w, false, 3, false); }},
    {"ADM calibration manual", [](MainWindow &w) { return admCalibration(w, true); }},
    {"ADM calibration stable points", [](MainWindow &w) { return admCalibration(w, false); }},
    {"full QVC", qvc},
    // Measurements.
    {"static measurement", staticMeasurement},
    {"sigma measurement", sigmaMeasurement},
    {"TTL measurement", ttlMeasurement},
    {"dynamic measurement", dynamicMeasurement},
    // Servo, optics and thermal tuning.
    {"PID auto-tuning",
     [](MainWindow &w) { return tuning::pidAutoTuning(w, QStringLiteral("Tuning Done")); }},
    {"PID auto-tuning, a loop that never moves",
     [](MainWindow &w) { return tuning::pidAutoTuning(w, QStringLiteral("never reached the target")); },
     tuning::loopThatNeverMoves()},
    {"PID calibration", tuning::pidCalibration, {}, false, true},
    {"laser alignment", tuning::laserAlignment, {}, false, true},
    {"encoder calibration", tuning::encoderCalibration, {}, false, true},
    {"temperature compensation", tuning::temperatureCompensation, tuning::thermalTracker(), false, true},
    // Volumetric: the one-point QVC with its follow-on check, the front/back check.
    {"one-point QVC", onePointQvc},
    {"front/back check", frontBackCheck},
    // Settings and device utilities.
    {"home manager", utilities::homeManagerUse},
    {"jog", utilities::jogUse},
    {"target search", utilities::targetSearchUse},
    {"PRM recovery", utilities::prmRecoveryUse},
    {"about dialogs", utilities::aboutUse},
    // Diagnostics: the views, the captures and the data logs.
    {"diagnosis window", diagnostics::diagnosisWindow},
    {"realtime data", diagnostics::realtimeData},
    {"dynamic data", diagnostics::dynamicData},
    {"diagnostic data", diagnostics::diagnosticData},
    {"data logging", diagnostics::dataLogging},
    {"data logging left by Escape", [](MainWindow &w) { return diagnostics::averagedCapture(w, true); },
     diagnostics::slowSamples()},
};

// Failures the program may keep to itself, and why.
inline const sweep::Silence kSilences[] = {
    {"DisplayZEMErrorMessage", Fault::CallOnce, "",
     "returns nothing: the program cannot know that it failed"},
    {"DisplayZEMErrorMessage", Fault::CallAlways, "",
     "returns nothing: the program cannot know that it failed"},
    {"IsZirpa3", Fault::CallOnce, "", "a failed yes/no query reads as no: nothing to tell it by"},
    {"IsZirpa3", Fault::CallAlways, "", "a failed yes/no query reads as no: nothing to tell it by"},
    {"isIFMAvailable", Fault::CallOnce, "", "a failed yes/no query reads as no: nothing to tell it by"},
    {"isIFMAvailable", Fault::CallAlways, "", "a failed yes/no query reads as no: nothing to tell it by"},
    {"isUlvarinWithOpticalSwitch", Fault::CallOnce, "",
     "a failed yes/no query reads as no: nothing to tell it by"},
    {"isUlvarinWithOpticalSwitch", Fault::CallAlways, "",
     "a failed yes/no query reads as no: nothing to tell it by"},
    {"isUlvarinWithNewHomingTechnic", Fault::CallOnce, "",
     "a failed yes/no query reads as no: nothing to tell it by"},
    {"isUlvarinWithNewHomingTechnic", Fault::CallAlways, "",
     "a failed yes/no query reads as no: nothing to tell it by"},
    {"getCurrentTask", Fault::CallOnce, "",
     "a failed query of the running task: the task watch asks again, a page goes on as if none ran"},
    {"getCurrentTask", Fault::CallAlways, "",
     "a failed query of the running task: the task watch asks again, and only a run of failures (three "
     "queries over 30 s) while it awaits a report means the tracker no longer answers, which it says; a "
     "page goes on as if none ran"},
    // Measurements.
    {"isTTLMode", Fault::CallOnce, "TTL measurement", kInputSwitchedOffAnyway},
    {"isTTLMode", Fault::CallAlways, "TTL measurement", kInputSwitchedOffAnyway},
    {"getModel", Fault::CallOnce, "static measurement", kNoAccessoryColumns},
    {"getModel", Fault::CallAlways, "static measurement", kNoAccessoryColumns},
    {"getModel", Fault::CallOnce, "TTL measurement", kNoAccessoryColumns},
    {"getModel", Fault::CallAlways, "TTL measurement", kNoAccessoryColumns},
    {"getModel", Fault::CallOnce, "dynamic measurement", kNoAccessoryColumns},
    {"getModel", Fault::CallAlways, "dynamic measurement", kNoAccessoryColumns},
    // Servo, optics and thermal tuning.
    {"getTrackerType", Fault::CallOnce, "PID auto-tuning",
     "the tracker's family sets only the track loops' windows, read again at a track start; a servo run "
     "does not use it"},
    {"getTrackerType", Fault::CallAlways, "PID auto-tuning",
     "the tracker's family sets only the track loops' windows, read again at a track start; a servo run "
     "does not use it"},
    {"getTrackerType", Fault::CallOnce, "PID auto-tuning, a loop that never moves",
     "the tracker's family sets only the track loops' windows; a servo run does not use it"},
    {"getTrackerType", Fault::CallAlways, "PID auto-tuning, a loop that never moves",
     "the tracker's family sets only the track loops' windows; a servo run does not use it"},
    {"TrackerStopDataCollection", Fault::CallOnce, "temperature compensation",
     "comes after an answered stopMeasure (whose failure is said): the capture has ended and the buffer "
     "is only kept a while longer"},
    {"TrackerStopDataCollection", Fault::CallAlways, "temperature compensation",
     "comes after an answered stopMeasure (whose failure is said): the capture has ended and the buffer "
     "is only kept a while longer"},
    // Volumetric.
    {"", Fault::TaskSilent, "full QVC",
     "the home the full QVC starts as it ends is waited for by nobody: without its report the tracker is "
     "homed all the same",
     TaskHome, 1},
    // Settings and device utilities.
    {"getAccSerialNumber", Fault::CallOnce, "about dialogs",
     "read twice as the form always did: the field needs one of the two reads"},
    // Diagnostics.
    {"TrackerFIFOinformation", Fault::CallOnce, "dynamic data",
     "the panel asks the FIFO at each refresh and uses nothing of the answer"},
    {"SetDiagnostic", Fault::CallOnce, "dynamic data",
     "the panel switches the output off again when it goes; a refused repeat of a switch already made or "
     "already said changes nothing"},
    {"getDataCaptureMode", Fault::CallOnce, "data logging left by Escape",
     "the dialog knows its own capture; the tracker's answer only confirms it"},
    {"getDataCaptureMode", Fault::CallAlways, "data logging left by Escape",
     "the dialog knows its own capture; the tracker's answer only confirms it"},
    {"getModel", Fault::CallOnce, "data logging",
     "read before saving the averaged file, whose columns do not depend on it"},
    {"getModel", Fault::CallAlways, "data logging",
     "read before saving the averaged file, whose columns do not depend on it"},
    {"getModel", Fault::CallOnce, "data logging left by Escape",
     "read before saving the averaged file, whose columns do not depend on it"},
    {"getModel", Fault::CallAlways, "data logging left by Escape",
     "read before saving the averaged file, whose columns do not depend on it"},
    // Connection and distance calibration.
    {"", Fault::TaskSilent, "birdbath conventional",
     "the home sent after the upload is aborted at once as the wizard closes, and the closing home takes "
     "its place: nobody waits for its report",
     TaskHome, 3},
    {"", Fault::TaskSilent, "birdbath conventional",
     "when the outside alignment homed twice, the closing home comes fifth: sent as the wizard goes, it is "
     "waited for by nobody, and without its report the tracker is homed all the same",
     TaskHome, 4},
    {"", Fault::TaskSilent, "birdbath scale bar",
     "the home sent after the upload is aborted at once as the wizard closes, and the closing home takes "
     "its place: nobody waits for its report",
     TaskHome, 3},
};

// An entry matches when call, kind and task are equal, its use is empty (any use) or the same
// name, and its place is negative (any) or equal to fault.skip; e.g. the full QVC entry matches
// only a TaskSilent fault with an empty call, task TaskHome and skip 1 in that use.
inline bool silenceAllowed(const char *use, const Fault &fault)
{
    for (const sweep::Silence &s : kSilences)
        if (fault.call == s.call && fault.kind == s.kind && (!*s.use || qstrcmp(s.use, use) == 0) &&
            s.task == fault.task && (s.place < 0 || s.place == fault.skip))
            return true;
    // No entry matched: the verdict must treat a silent failure as a broken rule.
    return false;
}

// The uses of this shard.
inline std::vector<int> shardUses()
{
    // Without QV_SWEEP_SHARD this is shard 0 of 1, which takes every use.
    int shard = 0, shards = 1;
    const QByteArray spec = qgetenv("QV_SWEEP_SHARD");
    if (!spec.isEmpty()) {
        const QList<QByteArray> parts = spec.split('/');
        // The variable reads "k/n"; e.g. "1/3" gives shard 1 of 3, uses 1, 4, 7 and so on. A
        // missing or nonnumeric part reads as 0, and qMax keeps n at least 1; a k not in 0..n-1
        // selects no use.
        shard = parts.value(0).toInt();
        shards = qMax(1, parts.value(1).toInt());
    }
    std::vector<int> out;
    // Uses are dealt out round robin by their index in kUses, so the n shards together cover each
    // use exactly once.
    for (int i = 0; i < int(std::size(kUses)); ++i)
        if (i % shards == shard)
            out.push_back(i);
    return out;
}

// The columns of a sweep table and one row of it.
inline void addColumns()
{
    // The column names and their order must agree with what addRow streams and what fetchedFault
    // reads with QFETCH.
    QTest::addColumn<int>("use");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("skip");
}

inline void addRow(const char *useName, int use, const Fault &f)
{
    // The row is named "use: fault tag" and carries the use's index into kUses, the kind as an
    // int, the call as a QString, then task and skip.
    QTest::addRow("%s: %s", useName, qPrintable(f.tag()))
        << use << int(f.kind) << QString::fromStdString(f.call) << f.task << f.skip;
}

inline Fault fetchedFault()
{
    // QFETCH reads the current row's columns by the names addColumns gave them.
    QFETCH(int, kind);
    QFETCH(QString, call);
    QFETCH(int, task);
    QFETCH(int, skip);
    // Rebuilds the fault from the row in its field order: kind, call, task, skip.
    return Fault{Fault::Kind(kind), call.toStdString(), task, skip};
}

// The journal of a clean run that stopped, when traces are asked for.
inline void traceStopped(const Bench &bench, const QString &stopped)
{
    // Prints only when the clean run stopped and the environment asks for traces.
    if (!stopped.isEmpty() && qEnvironmentVariableIsSet("QV_SWEEP_TRACE")) {
        qInfo("the clean run of %s stopped: %s", bench.useName(), qPrintable(stopped));
        drive::printTrace(bench.sim());
    }
}

// One row: the use runs with the fault; a fault that never took effect is
// skipped, any rule the run broke fails the row.
inline void checkRow(int use, const Baseline &clean, const Fault &fault)
{
    // Comparing against a clean run that itself stopped would prove nothing, so that fails the row
    // first.
    QVERIFY2(clean.stopped.isEmpty(), qPrintable(QStringLiteral("the clean run stopped: ") + clean.stopped));
    Bench bench(kUses[use], &fault);
    const QString stopped = bench.run();
    // fired() false means the injected failure was never reached, so this run is in effect a clean
    // one.
    if (!bench.fired()) {
        // Without its fault the run is a clean one, and a clean run that
        // stops is a fault of its own, not a row to pass over.
        if (qEnvironmentVariableIsSet("QV_SWEEP_TRACE")) {
            // The messages the program gave are joined with " / " for the trace.
            qInfo("told: %s", qPrintable(bench.told().join(QStringLiteral(" / "))));
            drive::printTrace(bench.sim());
        }
        // A stop here is reported as a failure rather than hidden behind the skip that follows.
        QVERIFY2(stopped.isEmpty(),
                 qPrintable(QStringLiteral("the run stopped before the failure took effect: ") + stopped));
        QSKIP("the injected failure never took effect: the run did not get as far as it");
    }
    // Whether this use may keep this fault to itself is passed in, so the verdict can accept a run
    // that says nothing of the failure.
    const QStringList broken = bench.verdict(clean, stopped, silenceAllowed(kUses[use].name, fault));
    if (!broken.isEmpty() && qEnvironmentVariableIsSet("QV_SWEEP_TRACE"))
        drive::printTrace(bench.sim());
    // The message lists each broken rule, then what the program told the user, to show what was
    // said and what was not.
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral("; ")) + QStringLiteral(" | told: ") +
                                          bench.told().join(QStringLiteral(" / "))));
}

} // namespace sweep
