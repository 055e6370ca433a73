// Administrator login: grants the main window administrator rights for the
// rest of the run when the stored machine-wide credentials are given, and
// lets the built-in administrator replace them.
#pragma once

#include <QDialog>

namespace Ui {
class loginDlgClass;
}
class MainWindowServices;

class loginDlg : public QDialog {
    Q_OBJECT
public:
    explicit loginDlg(QWidget *parent = nullptr);
    ~loginDlg() override;

private slots:
    void on_loginButton_clicked();
    void on_chkResetLogin_clicked();
    void on_submitButton_clicked();

private:
    // Compares with the stored credentials; a password still stored in the
    // older scrambled form is replaced by its hash once it has matched.
    bool checkCredentials(const QString &userName, const QString &password) const;
    // True only when both values were kept.
    bool storeCredentials(const QString &userName, const QString &password) const;
    void showLoginPartOnly();

    Ui::loginDlgClass *ui;
    MainWindowServices *m_mainWindow;
};
