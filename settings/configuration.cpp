#include "settings/configuration.h"

#include "ui_configuration.h"

#include "core/fieldroom.h"
#include "settings/defaulthome.h"
#include "settings/units.h"

configuration::configuration(QWidget *parent) : QDialog(parent), ui(new Ui::configurationClass)
{
    ui->setupUi(this);
    // The widest address shows whole beside its label, which wraps to
    // leave it the room in the dialog's fixed width.
    FieldRoom::fitLineEdit(ui->lineEdit_defaultTrackerIP, QStringLiteral("255.255.255.255"));
    ui->label_defaultTrackerIP->setWordWrap(true);
    // The pages are made inside the stack: made loose and moved in, every
    // widget on them would be polished a second time under the inherited
    // style sheet, which doubled the cost of building the dialog.
    system = new defaultHome(ui->stackedWidget);
    system->setObjectName(QStringLiteral("page"));
    ui->stackedWidget->addWidget(system);
    units = new Units(ui->stackedWidget);
    units->setObjectName(QStringLiteral("page_2"));
    ui->stackedWidget->addWidget(units);
    showPage(SystemPage);
}

configuration::~configuration()
{
    delete ui;
}

void configuration::showPage(int page)
{
    ui->stackedWidget->setCurrentIndex(page);
}

defaultHome *configuration::systemPage() const
{
    return system;
}

Units *configuration::unitsPage() const
{
    return units;
}

QRadioButton *configuration::IFMOnlyradioButton() const
{
    return ui->IFMOnlyradioButton;
}

QLineEdit *configuration::lineEdit_defaultTrackerIP() const
{
    return ui->lineEdit_defaultTrackerIP;
}

void configuration::on_pushButton_System_clicked()
{
    showPage(SystemPage);
}

void configuration::on_pushButton_Units_clicked()
{
    showPage(UnitsPage);
}

// done() hides the dialog and ends a modal run with the result.
void configuration::on_okButton_clicked()
{
    if (!system->numbersValid()) {
        showPage(SystemPage);
        system->refuseNumbers();
        return;
    }
    done(QDialog::Accepted);
}

void configuration::on_cancelButton_clicked()
{
    done(QDialog::Rejected);
}
