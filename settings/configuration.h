// The settings dialog of the main window: the System page and the Units
// page on a stack, the IFM-only option and the address of the last tracker.
// It only collects values; the main window fills the pages before a run and
// applies them when the dialog is accepted.
#pragma once

#include <QDialog>

namespace Ui {
class configurationClass;
}
class defaultHome;
class Units;
class QLineEdit;
class QRadioButton;

class configuration : public QDialog {
    Q_OBJECT
public:
    enum Page { SystemPage = 0, UnitsPage = 1 };

    explicit configuration(QWidget *parent = nullptr);
    ~configuration() override;

    void showPage(int page);

    // What the main window reaches directly.
    defaultHome *systemPage() const;
    Units *unitsPage() const;
    QRadioButton *IFMOnlyradioButton() const;
    QLineEdit *lineEdit_defaultTrackerIP() const;

private slots:
    void on_pushButton_System_clicked();
    void on_pushButton_Units_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    Ui::configurationClass *ui;
    defaultHome *system = nullptr;
    Units *units = nullptr;
};
