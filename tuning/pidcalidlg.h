// "PID calibration": sets the servo loops by hand. A table of gains per loop
// mode (Tracking, Servo, Preload) and axis; Update sends the shown column,
// Default the built-in one. Also the drives' preload and power, where the
// beam sits on the photo sensor, and a captured response of the channel.
#pragma once

#include "core/capturesession.h"
#include "tuning/toldonce.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QDialog>
#include <array>
#include <memory>

class MainWindowServices;
namespace Ui {
class PidCaliUi;
}
class QLabel;
class QLineEdit;
class QwtPlot;
class QwtPlotCurve;

class pidcalidlg : public QDialog {
    Q_OBJECT

public:
    enum Mode { Tracking = 0, Servo = 1, Preload = 2 };
    enum Row { Proportional, Integral, Derivative, Windup, Damping, TachometerGain, Rows };
    static constexpr int kColumns = 6; // mode × 2 + axis
    using Table = std::array<std::array<double, kColumns>, Rows>;
    static const Table &defaults();

    explicit pidcalidlg(QWidget *parent = nullptr);
    ~pidcalidlg() override;

protected:
    void timerEvent(QTimerEvent *event) override;

public slots:
    void reject() override;

private slots:
    void on_modeComboBox_currentIndexChanged(int index);
    void on_azRadioButton_clicked();
    void on_elRadioButton_clicked();
    void on_updateButton_clicked();
    void on_defaultButton_clicked();
    void on_responseButton_clicked();
    void on_powerCheckBox_clicked();
    void on_preloadSlider_valueChanged(int value);
    void on_preloadLineEdit_editingFinished();
    void on_preloadButton_clicked();

private:
    void selectChannel();
    void showRanges();
    void showValues();
    int column() const { return m_mode * 2 + m_axis; }
    // The shown column into the working table; false (nothing taken) when a
    // value is no number or outside what the loop takes.
    bool takeFields();
    void sendColumn();
    void buildPlots();
    // Says a refused call; true when code is a failure.
    bool refused(const QString &step, int code);

    std::unique_ptr<Ui::PidCaliUi> ui;
    MainWindowServices &m_main;
    CDevController m_controller;
    QBasicTimer m_timer;
    CaptureSession m_session;
    int m_mode = Tracking;
    int m_axis = 0;
    int m_index = 3;
    zulong m_maskBit = 0x40;
    Table m_working;
    Table m_lower;
    Table m_upper;
    std::array<QLineEdit *, Rows> m_fields{};
    std::array<QLabel *, Rows> m_ranges{};
    QwtPlot *m_xyPlot = nullptr;
    QwtPlotCurve *m_dot = nullptr;
    QwtPlot *m_responsePlot = nullptr;
    QwtPlotCurve *m_response = nullptr;
    ToldOnce m_polls; // the reads and captures of each tick
};
