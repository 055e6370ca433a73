/*
 * Enables or disables the main window's rights-bound calibration actions and decides whether a
 * procedure may run, reading and writing the window's admin flag and customFlags directly.
 * Administrator mode turns all five actions on; normal use re-reads the custom bits from the
 * registry and enables each action by its bit. The login and custom-selection dialogs come from
 * the window's procedure factory and run modally.
 */
#include "app/rightscontroller.h"

#include "app/mainwindow.h"
#include "app/procedurefactory.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "ui_mainwindow.h"

#include <QDialog>
#include <memory>

// Holds a reference to the window, so the controller must not outlive it.
RightsController::RightsController(MainWindow &window) : w(window) {}

void RightsController::applyAtStart()
{
    if (w.isBuiltinAdministrator())
        enableAdministratorActions();
    else
        startNormalUse();
}

// Does not set w.admin itself: the built-in check or the login dialog has already decided it, and
// this only follows that decision.
void RightsController::enableAdministratorActions()
{
    w.ui->action_ADMLinear->setEnabled(true);
    w.ui->action_Qvc->setEnabled(true);
    w.ui->actionBirdbath->setEnabled(true);
    w.ui->actionCustom_Selection->setEnabled(true);
    w.ui->actionPID_Auto_Tuning->setEnabled(true);
}

void RightsController::startNormalUse()
{
    // The bits are read again on each switch to normal use, which is how a choice made in
    // adminCustomSelection takes effect.
    w.customFlags = Rights::customFlagsFromRegistry();
    w.ui->action_ADMLinear->setEnabled(false);
    w.ui->action_Qvc->setEnabled(false);
    w.ui->actionBirdbath->setEnabled(false);
    // Custom Selection stays enabled for every user; its handler refuses anyone but the built-in
    // administrator.
    w.ui->actionCustom_Selection->setEnabled(true);
    w.admin = false;
    w.ui->action_ADMLinear->setEnabled(w.customFlags & Rights::CustomAdmCalibration);
    w.ui->action_Qvc->setEnabled(w.customFlags & Rights::CustomFullQvc);
    w.ui->actionBirdbath->setEnabled(w.customFlags & Rights::CustomBirdbathCalibration);
    w.ui->actionPID_Auto_Tuning->setEnabled(w.customFlags & Rights::CustomPidTuning);
}

void RightsController::resetAdminUse()
{
    // Asked first, so the built-in administrator keeps the rights whatever
    // the dialog does.
    const bool builtin = w.isBuiltinAdministrator();
    if (w.admin && !builtin) {
        prompts().warning(&w, w.caption(), tr("You are already running in Administrator mode."));
        return;
    }
    // The dialog's login button writes admin.
    std::unique_ptr<QWidget> dialog(w.procedureFactory().create(ProcedureFactory::Login, &w, w.dataSampler));
    // A nullptr from the factory opens nothing, leaves w.admin as it was and so ends in the
    // failure warning.
    if (auto *modal = qobject_cast<QDialog *>(dialog.get()))
        modal->exec();
    // The dialog is destroyed before w.admin is read and before any warning appears.
    dialog.reset();
    if (w.admin)
        enableAdministratorActions();
    else
        prompts().warning(&w, w.caption(),
                          tr("Authentication failure. Try again with correct Username and Password."));
}

void RightsController::adminCustomSelection()
{
    if (!w.isBuiltinAdministrator()) {
        prompts().warning(&w, w.caption(), tr("You should be an administrator to choose custom actions."));
        return;
    }
    // The dialog sets the chosen bits and stores them; they take effect at
    // the next "Normal".
    w.customFlags = 0;
    std::unique_ptr<QWidget> dialog(
        w.procedureFactory().create(ProcedureFactory::CustomSelection, &w, w.dataSampler));
    if (auto *modal = qobject_cast<QDialog *>(dialog.get()))
        modal->exec();
}

bool RightsController::permitsOrWarn(Rights::CustomFlag procedure)
{
    // For example, with only CustomFullQvc set, a normal user asking for CustomPidTuning gets
    // false and the warning.
    if (w.admin || (w.customFlags & procedure))
        return true;
    prompts().warning(&w, w.caption(),
                      tr("This calibration is not enabled for normal users. Log in as administrator, "
                         "or ask an administrator to choose it in \"Custom Selection\"."));
    return false;
}
