/*
 * Opens the window's dialogs and wizards. Most are made anew through runModal, guided by one
 * ModalRun row from the table below that says what to set around the run. The diagnosis window,
 * the home manager, the ADM verification wizard and the laser alignment dialog are kept in window
 * fields, made on first use and shown again without blocking. The jog dialog is kept but run
 * modally. The dynamic data dialog is deleted when it is closed, and PRM recovery runs only while
 * disconnected.
 */
#include "app/launchers.h"

#include "app/mainwindow.h"
#include "core/capturedata.h"
#include "core/trackerinfo.h"
#include "core/wizardplacement.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

#include <QDialog>
#include <QWizard>
#include <memory>

namespace {
const char kLostTrackSound[] = "ZEM_Sound/LostTrack.wav";

using P = ProcedureFactory;
using R = Launchers::ModalRun;
// kind, connection test, tray off, data collection kind, procedure flag,
// polling stopped, abort after.
const R kAbout{P::AboutTracker, true, true, -1, R::FlagUntouched, false, false};
const R kAboutSoftware{P::AboutSoftware, false, true, -1, R::FlagUntouched, false, false};
const R kReport{P::Report, true, false, -1, R::FlagSetDuringRun, false, false};
const R kSigma{P::SigmaMeasure, true, false, -1, R::FlagSetDuringRun, false, false};
const R kTtl{P::TtlMeasure, true, false, -1, R::FlagSetDuringRun, false, false};
const R kStatic{P::StaticMeasure, true, false, 1, R::FlagClearedBefore, false, false};
// Both of these set the data collection kind to 0 and stop polling for the length of the run.
const R kDiagnosticData{P::DiagnosticData, true, false, 0, R::FlagSetDuringRun, true, false};
const R kDynamicMeasure{P::DynamicMeasure, true, false, 0, R::FlagSetDuringRun, true, false};
const R kSmrCheck{P::SmrCheck, false, false, -1, R::FlagSetDuringRun, false, true};
const R kDataLogging{P::DataLogging, true, true, -1, R::FlagUntouched, false, false};
const R kPidTuning{P::PidTuning, true, false, -1, R::FlagUntouched, false, false};
const R kTempComp{P::TemperatureCompensation, true, true, -1, R::FlagUntouched, false, false};
const R kEncoder{P::EncoderCalibration, false, true, -1, R::FlagUntouched, false, false};
const R kPidCalibration{P::PidCalibration, false, true, -1, R::FlagUntouched, false, false};
const R kRealtimeData{P::RealtimeData, false, true, -1, R::FlagUntouched, false, false};
} // namespace

Launchers::Launchers(MainWindow &window) : w(window) {}

QWidget *Launchers::create(ProcedureFactory::Procedure kind, QWidget *parent)
{
    return w.procedureFactory().create(kind, parent, w.dataSampler);
}

void Launchers::runModal(const ModalRun &run)
{
    // Refused here, before any state is touched, so a failed connection test changes nothing.
    if (run.needsConnection && !w.isConnectedOrWarn())
        return;
    if (run.dataCollectionKind >= 0)
        w.dataCollectionKind = run.dataCollectionKind;
    if (run.trayOffDuringRun)
        w.setTrayMenuEnabled(false);
    // Owned here: the dialog is destroyed when runModal returns, after every setting below has
    // been undone.
    std::unique_ptr<QWidget> dialog(create(run.kind, &w));
    if (run.procedureFlag == ModalRun::FlagSetDuringRun)
        w.procedureRunning = true;
    else if (run.procedureFlag == ModalRun::FlagClearedBefore)
        w.procedureRunning = false;
    if (run.pollingStopped)
        w.stopPolling();
    if (auto *modal = qobject_cast<QDialog *>(dialog.get()))
        modal->exec();
    // The abort comes before the procedure flag is cleared and before polling restarts.
    if (run.abortTaskAfter)
        w.abortTaskAfterProcedure();
    // Only FlagSetDuringRun is undone; FlagClearedBefore leaves the flag false after the run.
    if (run.procedureFlag == ModalRun::FlagSetDuringRun)
        w.procedureRunning = false;
    // The teardown mirrors the setup: polling restarts and the tray menu comes back only if this
    // run switched them off.
    if (run.pollingStopped)
        w.restartPolling();
    if (run.trayOffDuringRun)
        w.setTrayMenuEnabled(true);
}

void Launchers::aboutDlg()
{
    runModal(kAbout);
}

void Launchers::call_aboutZuqa()
{
    runModal(kAboutSoftware);
}

// Jog and target search share the dialog, kept and run modally each time.
void Launchers::jog()
{
    if (!w.isConnectedOrWarn())
        return;
    w.setTrayMenuEnabled(false);
    // The window keeps the dialog, so it is made once and exec'd on every call; a null from the
    // factory still toggles the tray menu.
    if (!w.jogDialog)
        w.jogDialog = create(P::Jog, &w);
    if (auto *modal = qobject_cast<QDialog *>(w.jogDialog))
        modal->exec();
    w.setTrayMenuEnabled(true);
}

void Launchers::showKept(ProcedureFactory::Procedure kind, QWidget *&kept)
{
    if (!w.isConnectedOrWarn())
        return;
    w.setTrayMenuEnabled(false);
    // kept refers to a window field, so the widget made here is the one shown on later calls.
    if (!kept)
        kept = create(kind, &w);
    if (kept)
        WizardPlacement::bringUp(kept);
    w.setTrayMenuEnabled(true);
}

void Launchers::openDiagnosis()
{
    showKept(P::Diagnosis, w.diagnosisWindow);
}

void Launchers::openHomeManager()
{
    showKept(P::HomeManager, w.homeManagerDialog);
}

void Launchers::openADMVerify()
{
    if (!w.isConnectedOrWarn())
        return;
    // Unlike the ADM linear calibration, this wizard does not touch the tray menu or the procedure
    // flag.
    if (w.admRefusedForModel(tr("Cannot perform ADM Verification for an Tessol-Tracker.")))
        return;
    if (!w.admVerifyWizard)
        w.admVerifyWizard = create(P::AdmVerify, &w);
    if (!w.admVerifyWizard)
        return;
    if (auto *wizard = qobject_cast<QWizard *>(w.admVerifyWizard))
        wizard->restart();
    WizardPlacement::bringUp(w.admVerifyWizard);
}

void Launchers::generateReport()
{
    runModal(kReport);
}

void Launchers::sigmaMeasure()
{
    runModal(kSigma);
}

void Launchers::TTL_On()
{
    runModal(kTtl);
}

void Launchers::staticMeasure()
{
    runModal(kStatic);
}

void Launchers::diagnosticData()
{
    runModal(kDiagnosticData);
}

void Launchers::dynamicMeasure()
{
    runModal(kDynamicMeasure);
}

void Launchers::smrCheck()
{
    runModal(kSmrCheck);
}

void Launchers::rawDataLogging()
{
    runModal(kDataLogging);
}

void Launchers::startPIDTuning()
{
    runModal(kPidTuning);
}

void Launchers::TempCompDlgStart()
{
    runModal(kTempComp);
}

void Launchers::encoderCalibDlg()
{
    runModal(kEncoder);
}

void Launchers::pidCaliDlgStart()
{
    runModal(kPidCalibration);
}

void Launchers::rtDataDlgStart()
{
    runModal(kRealtimeData);
}

// One dialog at a time, owned by the window: a later call shows it again
// (it polls only while shown) instead of piling up another.
void Launchers::laserAlignDlgStart()
{
    // Returns silently, without the connection warning the other launchers show.
    if (!g_deviceConnected)
        return;
    if (!w.laserAlignDialog)
        w.laserAlignDialog = create(P::LaserAlign, &w);
    if (w.laserAlignDialog)
        WizardPlacement::bringUp(w.laserAlignDialog);
    w.setTrayMenuEnabled(true);
}

// One dialog at a time: closing it deletes it, the next call makes a new one.
void Launchers::dynamicDataDlgStart()
{
    if (!w.dynamicDlg) {
        w.dynamicDlg = create(P::DynamicData, &w);
        // Connected once, when the dialog is made, so that a close reaches the window's
        // dynamicDataDlgClose.
        if (auto *dialog = qobject_cast<QDialog *>(w.dynamicDlg))
            QObject::connect(dialog, &QDialog::rejected, &w, &MainWindow::dynamicDataDlgClose);
    }
    if (w.dynamicDlg)
        WizardPlacement::bringUp(w.dynamicDlg);
}

// Deferred: the dialog is still inside its own rejected() signal.
void Launchers::dynamicDataDlgClose()
{
    if (!w.dynamicDlg)
        return;
    w.dynamicDlg->deleteLater();
    // Nulled at once, so a start before the deferred deletion makes a new dialog instead of
    // reusing the dying one.
    w.dynamicDlg = nullptr;
}

void Launchers::recoverPRM()
{
    if (g_deviceConnected) {
        // While connected, recovery is refused with a sound and a warning.
        sound().playSync(QLatin1String(kLostTrackSound));
        prompts().warning(&w, w.caption(),
                          tr("Please disconnect ZEM Laser Tracker to perform PRM recovery operation!"));
        return;
    }
    prompts().information(
        &w, w.caption(),
        tr("Select stored PRM file of ZEM Laser Tracker. It will be in the USB memory stick "
           "provided by ZEM. This PRM file alone should be used for recovery process!"));
    w.setTrayMenuEnabled(false);
    // Made only after the user has been told which PRM file to select.
    std::unique_ptr<QWidget> dialog(create(P::PrmRecovery, &w));
    if (auto *modal = qobject_cast<QDialog *>(dialog.get()))
        modal->exec();
    w.setTrayMenuEnabled(true);
}
