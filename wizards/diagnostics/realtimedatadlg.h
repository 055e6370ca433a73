// The real-time data dialog: a part of the controller's diagnostic record as
// text, refreshed every 100 ms while the diagnostic output is on.
#pragma once

#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QDialog>
#include <memory>

class MainWindowServices;
class QPushButton;
class QTextEdit;

class realtimedatadlg : public QDialog {
    Q_OBJECT
public:
    explicit realtimedatadlg(QWidget *parent);
    ~realtimedatadlg() override;

    // The dialog's text for one record.
    static QString recordText(const TCKDIAGDATA &data);

    void reject() override;

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void on_okButton_clicked();

private:
    void switchDiagnostic(bool on);

    MainWindowServices &m_window;
    // Null without a device: nothing is asked then.
    std::unique_ptr<CDevController> m_controller;
    QBasicTimer m_timer;
    QPushButton *m_okButton = nullptr;
    QTextEdit *m_text = nullptr;
    bool m_readOnce = false;
    bool m_readFailureTold = false;
};
