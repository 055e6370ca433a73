// "PID Auto-Tuning": tunes one servo loop by alternating a forward step, which
// is captured and judged, and a return step, which is only captured. After
// each judged step the gains move (StepResponseAnalysis) and are written to
// the tracker; once the loop is tuned the user decides whether to keep them.
#pragma once

#include "core/capturesession.h"
#include "tuning/stepresponseanalysis.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QDialog>
#include <memory>
#include <vector>

class MainWindowServices;
namespace Ui {
class PIDTuningDlg;
}
class QwtPlot;
class QwtPlotCurve;

class PID_tuning : public QDialog {
    Q_OBJECT

public:
    explicit PID_tuning(QWidget *parent = nullptr);
    ~PID_tuning() override;

protected:
    void timerEvent(QTimerEvent *event) override;

public slots:
    void reject() override;

private slots:
    void on_updateButton_clicked();
    void on_comboTune_currentIndexChanged(int index);
    void on_comboAngle_currentIndexChanged(int index);
    void on_comboOvershootLimit_currentIndexChanged(int index);
    void on_triggerButton_clicked();
    void on_plotButton_clicked();
    void on_prmupdateButton_clicked();
    void on_saveExitButton_clicked();
    void on_chk_More_stateChanged(int state);

private:
    void selectTuneAxis();
    void on_stopButton_clicked();
    void setRunning(bool running);
    void showInitialValues();
    // Writes block when it is one a loop can take (no upload).
    bool writeBlock(const PIDBLK &block);
    // Writes and uploads the block read at the loop's selection, when it
    // could be read.
    void restoreInitial();
    void writeLog(const PIDBLK &initial, const PIDBLK &ending);
    void writeRunFile();
    void wait(int ms);
    void readResponse();
    // Says a step the tracker refused; true when code is a failure.
    bool refused(const QString &step, int code);
    // Ends a run that cannot go on: the capture stops, the block read at the
    // loop's selection goes back, no gains are offered and why is shown.
    void abandonRun(const QString &why);
    // Stops the cycle's capture; false (told) when the tracker refused.
    bool stopCapture();
    void judge();
    void plotResponse();

    std::unique_ptr<Ui::PIDTuningDlg> ui;
    MainWindowServices &m_main;
    CDevController m_controller;
    QwtPlot *m_plot = nullptr;
    QwtPlotCurve *m_curve = nullptr;
    QBasicTimer m_timer;
    CaptureSession m_session;
    REALTIME_INFO m_rt;

    QString m_tuningType;
    int m_index = 1;
    zulong m_maskBit = 0x8;
    int m_n = 0;
    PIDBLK m_initial{0, 0, 0, 0};
    bool m_initialRead = false;
    PIDBLK m_working{0, 0, 0, 0};
    int m_workingCode = 0;
    StepResponseAnalysis::Gains m_ending;
    float m_step = 0, m_target = 0, m_overshoot = 0.2f;
    int m_tuneMode = 0, m_angle = 0;
    bool m_ulvarinOrDalvinPlus = false;
    std::vector<double> m_response;
    bool m_responseComplete = false;

    bool m_running = false, m_done = true, m_returnPhase = false, m_armed = false;
    bool m_modeUnreadTold = false;
    bool m_abandoned = false; // the run ended on a failure or a response it cannot tune on
};
