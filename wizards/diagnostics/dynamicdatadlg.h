// The dynamic data dialog: sixteen values of the controller's diagnostic
// record, refreshed every 100 ms; a press on the dialog pauses and resumes.
#pragma once

#include "core/convertunit.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QDialog>
#include <QVector>
#include <memory>

class MainWindowServices;
class QLineEdit;

class dynamicDataDlg : public QDialog {
    Q_OBJECT
public:
    explicit dynamicDataDlg(QWidget *parent);
    ~dynamicDataDlg() override;

    bool paused() const { return m_paused; }
    void reject() override;

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void on_pushBtn_captureData_clicked();

private:
    void buildForm();
    // The controller's code; 0 without a device.
    int switchDiagnostic(bool on);

    MainWindowServices &m_window;
    std::unique_ptr<CDevController> m_controller; // null without a device
    QBasicTimer m_timer;
    bool m_paused = false;
    TCKDIAGDATA m_record;
    convert_unit m_convert;
    QVector<QLineEdit *> m_edits; // in the order of the field table
    bool m_readFailureTold = false;
};
