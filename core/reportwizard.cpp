/*
 * A wizard holding a single report page, with its Finish button labelled Save. accept() exports
 * through the page and stays open only on Failed. A cancelled file dialog therefore still closes
 * it.
 */
#include "core/reportwizard.h"

#include "core/reportpage.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "ui_reportwizard.h"

namespace {
const char kClosedSound[] = "ZEM_Sound/Connected.wav";
}

newreport::newreport(QWidget *parent) : QWizard(parent), ui(new Ui::reportClass), mainWindow(parent)
{
    ui->setupUi(this);
    // The page gets the wizard's parent rather than the wizard, so it finds the main window's
    // services.
    viewPage = new reportpage(parent);
    setPage(0, viewPage);
    setStartId(0);
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setButtonText(QWizard::FinishButton, tr("Save"));
}

newreport::~newreport()
{
    delete ui;
}

void newreport::accept()
{
    if (viewPage->exportPdf() == reportpage::Failed)
        return;
    QWizard::accept();
    sound().playSync(QString::fromLatin1(kClosedSound));
}

void newreport::reject()
{
    QWizard::reject();
    sound().playSync(QString::fromLatin1(kClosedSound));
}
