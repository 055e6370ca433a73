/*
 * Lets an administrator choose which custom calibrations normal users may run. Checkbox clicks and
 * OK set or clear bits in the main window's customFlags at once. OK then stores the flags
 * machine-wide, checks the store by reading it back, and accepts the dialog even when storing
 * failed.
 */
#include "settings/customadminselection.h"

#include "core/appcaption.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/rights.h"
#include "platform/prompts.h"
#include "platform/registrystore.h"
#include "platform/services.h"
#include "ui_customadminselection.h"

// m_mainWindow may be null. In that case setFlag and OK change and store nothing, and OK still
// accepts.
customAdminSelection::customAdminSelection(QWidget *parent)
    : QDialog(parent), ui(new Ui::adminSelectClass), m_mainWindow(MainWindowAccess::ofOrProgram(parent))
{
    ui->setupUi(this);
    // The scalebar option is usable only while birdbath calibration is checked, starting with the
    // form's initial state.
    ui->chkBBScalebar->setEnabled(ui->chkBBCalib->isChecked());
}

customAdminSelection::~customAdminSelection()
{
    delete ui;
}

// Sets or clears one bit and leaves the others alone: clearing 0b0100 from 0b0101 leaves 0b0001.
void customAdminSelection::setFlag(uint32_t bit, bool on)
{
    if (!m_mainWindow)
        return;
    if (on)
        m_mainWindow->customFlags |= bit;
    else
        m_mainWindow->customFlags &= ~bit;
}

void customAdminSelection::on_chkBBCalib_clicked()
{
    const bool checked = ui->chkBBCalib->isChecked();
    ui->chkBBScalebar->setEnabled(checked);
    // The main window's flags change at this click, before OK. Unchecking also clears the scalebar
    // bit, since the scalebar needs the calibration.
    setFlag(Rights::CustomBirdbathCalibration, checked);
    if (!checked)
        setFlag(Rights::CustomBirdbathScalebar, false);
}

void customAdminSelection::on_pushOK_clicked()
{
    const bool birdbath = ui->chkBBCalib->isChecked();
    setFlag(Rights::CustomAdmCalibration, ui->chkADMCalib->isChecked());
    setFlag(Rights::CustomFullQvc, ui->chkFullQVC->isChecked());
    setFlag(Rights::CustomPidTuning, ui->chkPIDTuning->isChecked());
    setFlag(Rights::CustomBirdbathCalibration, birdbath);
    // The scalebar bit is set only when birdbath calibration is on and the scalebar box is both
    // enabled and checked.
    setFlag(Rights::CustomBirdbathScalebar,
            birdbath && ui->chkBBScalebar->isEnabled() && ui->chkBBScalebar->isChecked());
    if (m_mainWindow) {
        // The choice counts as kept only if three checks pass: storing succeeds, the machine-wide
        // store is writable, and reading it back gives the same flags. Any failed check warns the
        // user.
        const uint32_t flags = m_mainWindow->customFlags;
        // A refused or failed write (a full disk) leaves the old choice in
        // force for normal users.
        const bool kept = Rights::storeCustomFlags(flags) &&
                          registry().isWritable(RegistryStore::LocalMachine) &&
                          Rights::customFlagsFromRegistry() == flags;
        if (!kept)
            prompts().warning(this, tr(g_appCaption), tr("The custom selection could not be stored."));
    }
    // Accepted either way; the in-memory flags keep the new choice even when storing failed.
    accept();
}
