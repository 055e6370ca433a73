/*
 * Fills the program about dialog with two versions the main window reads: the device library's as
 * four dotted parts, and the program's as three.
 */
#include "settings/aboutzuqa.h"

#include "core/mainwindowservices.h"
#include "ui_aboutzuqa.h"

aboutZuqa::aboutZuqa(QWidget *parent) : AboutDialogBase(parent), ui(new Ui::aboutZuqaSW)
{
    ui->setupUi(this);
    fillVersions();
}

aboutZuqa::~aboutZuqa()
{
    delete ui;
}

// Parts the files do not give stay 0.
void aboutZuqa::fillVersions()
{
    uint32_t library[4] = {0, 0, 0, 0};
    uint32_t application[4] = {0, 0, 0, 0};
    // Fills both four-part arrays. They were zeroed first, so an unfilled part prints as 0.
    mainWindow.readModuleVersions(library, application);
    ui->sdkVersion->setPlainText(
        QStringLiteral("%1.%2.%3.%4").arg(library[0]).arg(library[1]).arg(library[2]).arg(library[3]));
    // The revision is not shown.
    ui->zuqaVersion->setPlainText(
        QStringLiteral("%1.%2.%3").arg(application[0]).arg(application[1]).arg(application[2]));
}
