// "Laser Alignment": centres the laser on the position sensor. A Lissajous
// plot of the latest sensor voltages against guide squares, the head's
// readings, the Vx/Vy offsets in 0.1 V steps, the tracker's mode and the
// drive power. The main window keeps one; its timers run only while shown.
#pragma once

#include "core/convertunit.h"
#include "tuning/toldonce.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QDialog>
#include <QVector>
#include <memory>

class MainWindowServices;
namespace Ui {
class laseralignDialog;
}
class QPushButton;
class QLineEdit;
class QwtPlot;
class QwtPlotCurve;

class laseraligndlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHistory = 30;
    static constexpr float kOffsetStep = 0.1f;
    static constexpr float kOffsetMax = 3.3f;

    explicit laseraligndlg(QWidget *parent = nullptr);
    ~laseraligndlg() override;

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

public slots:
    void reject() override;

private slots:
    void on_idleButton_clicked();
    void on_positionButton_clicked();
    void on_trackButton_clicked();
    void on_powerButton_clicked();
    void on_vxoffminusButton_clicked();
    void on_vxoffplusButton_clicked();
    void on_vyoffminusButton_clicked();
    void on_vyoffplusButton_clicked();

private:
    void readDiagnostics();
    // The record as it is at an opening: the texts and the offsets a step
    // starts from.
    void readOpeningRecord();
    void refreshTexts();
    void showPower(bool on);
    void buildPlot();
    // One offset step; refused (nothing sent) outside 0 ... 3.3 V.
    void stepOffset(float &offset, float delta, QLineEdit *field, const QString &belowZero,
                    const QString &aboveMax);
    void switchMode(int (*call)(CZEMDevice &), const QString &failure);
    void startTimers();
    // Says a refused call; true when code is a failure.
    bool refused(const QString &step, int code);

    std::unique_ptr<Ui::laseralignDialog> ui;
    MainWindowServices &m_main;
    std::unique_ptr<CDevController> m_controller;
    QBasicTimer m_plotTimer;
    QBasicTimer m_textTimer;
    TCKDIAGDATA m_diag{};
    HDPARAMS m_hd{};
    float m_rawVx = 0, m_rawVy = 0;
    float m_voltsVx = 0, m_voltsVy = 0;
    float m_laserDistance = 0;
    QVector<double> m_historyX = QVector<double>(kHistory, 0.0);
    QVector<double> m_historyY = QVector<double>(kHistory, 0.0);
    QwtPlot *m_plot = nullptr;
    QwtPlotCurve *m_curve = nullptr;
    bool m_autoscaleOff = false;
    bool m_powerOn = false;
    bool m_textsPaused = false;
    bool m_diagnosticOn = false;
    bool m_closed = false; // closed by the user: the next showing is a new opening
    convert_unit m_units;
    ToldOnce m_polls; // the reads of each showing
};
