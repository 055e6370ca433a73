/*
 * Menu commands for the tracker's accessories, each forwarding one request to the window's device
 * and showing the library's message when the returned code is not 0. Most commands first call
 * isConnectedOrWarn and stop there when it fails. Some results are kept in the window's
 * lastRequestResult, others only shown. The probe single measurement and the accessory search
 * register a wait with the connection controller, so their task reports are handled later.
 * virtualLevelRequired and currentTask are shared under taskMutex, and the probe tip under
 * probeMutex.
 */
#include "app/accessorycommands.h"

#include "app/connectioncontroller.h"
#include "app/mainwindow.h"
#include "core/coordinatedisplay.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "ui_mainwindow.h"

namespace {
// Passed through unchanged: its meaning is the library's.
constexpr int kProbeMeasureArgument = 750;
const char kSwitchSound[] = "ZEM_Sound/Connected.wav";

// openZirpaCalib accepts these two models in place of a positive IsZirpa3 answer.
bool isThirdGenerationModel(ZEMDEVICE_MODEL model)
{
    return model == ZEM_MODEL_FALDER3D || model == ZEM_MODEL_MORVEL2;
}
} // namespace

AccessoryCommands::AccessoryCommands(MainWindow &window) : w(window) {}

void AccessoryCommands::showError(int result)
{
    // Code 0 is success, so nothing is shown for it.
    if (result != 0)
        w.device->DisplayZEMErrorMessage(result);
}

void AccessoryCommands::ZirpaGlobal()
{
    // This is only the connection check: nothing is sent to the device.
    w.isConnectedOrWarn();
}

void AccessoryCommands::ZirpaOffset()
{
    if (!w.isConnectedOrWarn())
        return;
    // The tray menu stays off while the dialog runs, so no tray command can start another request
    // until the dialog returns.
    w.setTrayMenuEnabled(false);
    w.lastRequestResult = w.device->openAccOffsetDlg();
    w.setTrayMenuEnabled(true);
    showError(w.lastRequestResult);
}

void AccessoryCommands::SixDAngles()
{
    if (!w.isConnectedOrWarn())
        return;
    w.lastRequestResult = w.device->displayAttitudes();
    showError(w.lastRequestResult);
}

void AccessoryCommands::WirelessMorvel_Strength()
{
    // No connection check is made here, and the result is not kept in lastRequestResult.
    showError(w.device->openProbeWirelessStrengthDialog(nullptr));
}

void AccessoryCommands::openZirpaCalib()
{
    if (!w.isConnectedOrWarn())
        return;
    // The model is asked only when the probe query says no: a failed read
    // then counts as no probing accessory.
    ZEMDEVICE_MODEL model = ZEM_MODEL_NONE;
    const bool zirpa3 = w.device->IsZirpa3();
    // Trace: if IsZirpa3 is true, the model stays NONE and the check below passes. If it is false
    // and getModel fails, the model becomes NONE and the warning follows.
    if (!zirpa3 && w.device->getModel(model) != 0)
        model = ZEM_MODEL_NONE;
    if (!zirpa3 && !isThirdGenerationModel(model)) {
        prompts().warning(&w, w.caption(), tr("Probing accessory is not connected."));
        return;
    }
    bool levelRequired = false;
    {
        // The flag is copied out under the lock, so the mutex is not held while the warning is
        // open. The connection controller sets the flag on connect and clears it after a virtual
        // level.
        std::lock_guard<std::mutex> lock(w.taskMutex);
        levelRequired = w.virtualLevelRequired;
    }
    if (levelRequired) {
        prompts().warning(&w, w.caption(),
                          tr("You need to perform 'Virtual Level' before using the probing accessory!"));
        return;
    }
    showError(w.device->openAccOffsetDlg());
}

void AccessoryCommands::startZirpaSingle()
{
    if (!w.isConnectedOrWarn())
        return;
    w.lastRequestResult = w.device->AccMeasure(kProbeMeasureArgument, false);
    showError(w.lastRequestResult);
    if (w.lastRequestResult == 0) {
        // The tip of the measurement comes with its task report.
        {
            std::lock_guard<std::mutex> lock(w.probeMutex);
            // Cleared before the wait, so an earlier tip is not taken for this measurement;
            // probeMeasured sets it again once getTipPos succeeds.
            w.probeTipValid = false;
        }
        // This is reached only after an accepted start, so a refused start leaves nothing awaited.
        w.connection->awaitReport(TaskProbeMeasure);
    }
}

void AccessoryCommands::stopZirpaSingle()
{
    if (!w.isConnectedOrWarn())
        return;
    w.lastRequestResult = w.device->stopMeasure();
    showError(w.lastRequestResult);
}

void AccessoryCommands::startProbeScanning()
{
    if (!w.isConnectedOrWarn())
        return;
    // No wait is registered, so no report of the scan is awaited here.
    showError(w.device->AccScan(kProbeMeasureArgument, false, nullptr, nullptr));
}

void AccessoryCommands::accSearch()
{
    if (!w.isConnectedOrWarn())
        return;
    // Enabled again by the task report or an abort.
    w.setTrayMenuEnabled(false);
    w.clearTaskResult();
    w.lastRequestResult = w.device->AccSearch();
    if (w.lastRequestResult != 0) {
        showError(w.lastRequestResult);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(w.taskMutex);
        // taskSucceeded for this task re-enables the tray, hides the wait, reads the model and
        // then clears currentTask.
        w.currentTask = TaskAccessorySearch;
    }
    w.connection->awaitReport(TaskAccessorySearch);
    w.showWait();
}

void AccessoryCommands::triggerCommand()
{
    if (!w.isConnectedOrWarn())
        return;
    showError(w.device->TrackerCommandTrigger());
}

void AccessoryCommands::switchCoordinates()
{
    if (!w.isConnectedOrWarn())
        return;
    sound().playSync(QLatin1String(kSwitchSound));
    // Trace: 0 becomes 1, and 1 or any other value becomes 0.
    w.polarMode = w.polarMode == 0 ? 1 : 0;
    w.ui->coordinates->setPolarMode(w.polarMode);
}
