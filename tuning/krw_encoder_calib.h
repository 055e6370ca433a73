// "ENCODER CALIBRATION": the angle encoders' read heads. Every 100 ms the
// latest sine/cosine samples of the selected head are plotted as a Lissajous
// figure inside the unit circle, beside the axis values and the two head
// differences. The buttons switch the heads and calibrate or toggle the
// selected one. Its timer runs only while it is shown.
#pragma once

#include "tuning/toldonce.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QDialog>
#include <QVector>
#include <cstdint>
#include <memory>

class MainWindowServices;
namespace Ui {
class krw_encodercal;
}
class QwtPlot;
class QwtPlotCurve;

class krw_encoder_calib : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHistory = 50;
    static constexpr int kTickMs = 100;
    // Between the two codes of a head command.
    static constexpr int kPairWaitMs = 500;
    enum Head { AzR1, AzR2, ElR1, ElR2 };

    explicit krw_encoder_calib(QWidget *parent = nullptr);
    ~krw_encoder_calib() override;

    // A head byte on the plot's scale: b below 128 as it is, above as b - 255,
    // over 255.
    static double plotValue(uint8_t b);

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

public slots:
    void reject() override;

private slots:
    void on_azr1RadioButton_clicked();
    void on_azr2RadioButton_clicked();
    void on_elr1RadioButton_clicked();
    void on_elr2RadioButton_clicked();
    void on_calButton_clicked();
    void on_modeButton_clicked();
    void on_enableButton_clicked();
    void on_disableButton_clicked();
    void on_dualEnableButton_clicked();
    void on_clearButton_clicked();

private:
    void buildPlot();
    void selectHead(Head head);
    void clearFigure();
    // The selected head's command: its axis code, the wait, then code; a
    // refused axis code ends it.
    void sendHeadCommand(bool calibration);
    // Sends one code; false (said) when the tracker refused it.
    bool sendMode(ENCODER_MODE mode);
    bool refused(const QString &step, int code);

    std::unique_ptr<Ui::krw_encodercal> ui;
    MainWindowServices &m_main;
    CDevController m_controller;
    QBasicTimer m_timer;
    TCKDIAGDATA m_diag{};
    Head m_head = AzR1;
    QVector<double> m_historyX = QVector<double>(kHistory, 0.0);
    QVector<double> m_historyY = QVector<double>(kHistory, 0.0);
    QwtPlot *m_plot = nullptr;
    QwtPlotCurve *m_curve = nullptr;
    bool m_diagnosticOn = false;
    ToldOnce m_polls; // the reads of each showing
};
