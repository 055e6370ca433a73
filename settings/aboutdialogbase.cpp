/*
 * Binds each about dialog to a main window looked up once from its parent through
 * MainWindowAccess, and closes it from the OK slot.
 */
#include "settings/aboutdialogbase.h"

#include "core/mainwindowaccess.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

namespace {
const char kClosingSound[] = "ZEM_Sound/Connected.wav";
}

AboutDialogBase::AboutDialogBase(QWidget *parent)
    : QDialog(parent), mainWindow(MainWindowAccess::orDetached(MainWindowAccess::ofOrProgram(parent)))
{
}

void AboutDialogBase::on_okButton_clicked()
{
    // playSync returns only when the sound has ended, so the dialog stays visible until it has
    // played.
    sound().playSync(QLatin1String(kClosingSound));
    hide();
}
