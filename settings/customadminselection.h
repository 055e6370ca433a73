// The administrator's choice of the calibrations normal users may run: edits
// the main window's custom flags in place and stores them machine-wide.
#pragma once

#include <QDialog>
#include <cstdint>

namespace Ui {
class adminSelectClass;
}
class MainWindowServices;

class customAdminSelection : public QDialog {
    Q_OBJECT
public:
    explicit customAdminSelection(QWidget *parent = nullptr);
    ~customAdminSelection() override;

private slots:
    void on_chkBBCalib_clicked();
    void on_pushOK_clicked();

private:
    void setFlag(uint32_t bit, bool on);

    Ui::adminSelectClass *ui;
    MainWindowServices *m_mainWindow;
};
