#include "settings/configuration.h"

#include "ui_configuration.h"

configuration::configuration(QWidget *parent) : QDialog(parent), ui(new Ui::configurationClass)
{
    ui->setupUi(this);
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
    return ui->page;
}

Units *configuration::unitsPage() const
{
    return ui->page_2;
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
    done(QDialog::Accepted);
}

void configuration::on_cancelButton_clicked()
{
    done(QDialog::Rejected);
}
