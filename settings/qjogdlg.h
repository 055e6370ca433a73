// Jogging and target search: moves the tracker's head to azimuth and
// elevation angles or by increments of them, and starts a search for a
// target at an estimated distance. Every motion is a task of the tracker,
// announced to the main window, whose wait dialog ends with its report.
#pragma once

#include <QDialog>

namespace Ui {
class QJogDlgClass;
}
class MainWindowServices;

class QJogDlg : public QDialog {
    Q_OBJECT
public:
    explicit QJogDlg(QWidget *parent = nullptr);
    ~QJogDlg() override;

private slots:
    void on_jogButton_clicked();
    void on_pushButton_clicked();
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_horizontalSlider_valueChanged(int value);
    void on_lineEdit_textChanged(const QString &text);
    void on_closeButton_clicked();

private:
    void announce(int taskCode);

    Ui::QJogDlgClass *ui;
    MainWindowServices &mainWindow;
    double stepSize = 0.0001;
};
