/*
 * Shows the laser's two position signals as a Lissajous figure and the diagnostic values as text.
 * It also lets the user step the two voltage offsets and switch the tracker's mode and power. A 10
 * ms plot timer reads the diagnostic record into m_diag and derived fields, and a separate 100 ms
 * text timer writes those fields into the read-only line edits, so a click can freeze the texts
 * while the plot keeps running. Both timers run only while the dialog is shown; reject switches
 * the diagnostic output off and marks the dialog closed, so the next show resets it. Without a
 * device, no controller or plot is built.
 */
#include "tuning/laseraligndlg.h"

#include "ui_laseraligndlg.h"

#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/shownnumber.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "tuning/responseplot.h"

#include <QMouseEvent>
#include <QPen>
#include <QTimerEvent>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_zoomer.h>

namespace {

// Both intervals go through appClock().scaledMs; at unscaled time, the plot reads ten times for
// each text refresh.
constexpr int kPlotMs = 10;
constexpr int kTextMs = 100;
// The highlighted style marks the current mode button, and the power button when it is on; the
// plain style marks the others.
const char *const kHighlighted = "background-color: rgb(0, 250, 255); color: rgb(100, 100, 100)";
const char *const kPlain = "background-color: rgb(240, 240, 240); color: rgb(0, 0, 0)";

QString rightAligned(double value, int decimals)
{
    // Width 12 with the given decimals, e.g. 3 decimals for the laser distance and 2 for volts and
    // offsets.
    return ShownNumber::fixed(value, 12, decimals);
}

} // namespace

laseraligndlg::laseraligndlg(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::laseralignDialog>()),
      m_main(MainWindowAccess::servicesOf(parent))
{
    ui->setupUi(this);
    for (QLineEdit *field : findChildren<QLineEdit *>()) {
        field->setAlignment(Qt::AlignRight);
        field->setReadOnly(true);
    }
    // Without a device, m_controller stays empty and buildPlot is never called, so the null checks
    // below keep tracker work and plot updates from running.
    if (!m_main.device) {
        prompts().message(this, Prompts::NoIcon, QString(), tr("Error: Didn't connect tarcker!"));
        // Nothing here can reach the tracker.
        for (QPushButton *button : findChildren<QPushButton *>())
            button->setEnabled(false);
    } else {
        m_controller = std::make_unique<CDevController>(m_main.device);
        refused(tr("Switching the diagnostic output on"), m_controller->SetDiagnostic(true));
        m_diagnosticOn = true;
        // The opening read fills the fields before any timer has run.
        readOpeningRecord();
        QPalette palette = ui->laserDistLineEdit->palette();
        palette.setColor(QPalette::Base, Qt::green);
        ui->laserDistLineEdit->setPalette(palette);
        buildPlot();
    }
    // This sheet applies to every line edit in the dialog, on top of the per-field palette and
    // sheets set elsewhere.
    setStyleSheet(QStringLiteral("QLineEdit {color:cyan; background-color:black; alignment:AlignRight}"));
}

laseraligndlg::~laseraligndlg()
{
    // This is sent whenever a controller exists, even after reject has already switched the output
    // off.
    if (m_controller)
        m_controller->SetDiagnostic(false);
}

void laseraligndlg::buildPlot()
{
    m_plot = ResponsePlot::in(ui->laserGraphicsView);
    m_plot->setTitle(tr("Lissajous curve for Laser Alignment"));
    m_plot->setAxisTitle(QwtPlot::xBottom, tr("Cosine"));
    m_plot->setAxisTitle(QwtPlot::yLeft, tr("Sine"));
    auto *grid = new QwtPlotGrid;
    grid->enableXMin(true);
    grid->setMajorPen(QPen(Qt::gray, 0, Qt::DotLine));
    grid->setMinorPen(QPen(Qt::gray, 0, Qt::DotLine));
    grid->attach(m_plot);
    // Each square is centred on the origin with half-side r and drawn as five points back to the
    // start; e.g. r = 0.78 has its corners at (±0.78, ±0.78).
    for (double r : {0.1, 0.78, 0.975, 1.56}) {
        auto *square = new QwtPlotCurve;
        square->setSamples(QVector<double>{r, r, -r, -r, r}, QVector<double>{r, -r, -r, r, r});
        square->attach(m_plot);
    }
    auto *yAxis = new QwtPlotCurve;
    // Vertical and horizontal lines from -2 to 2 mark the two axes through the origin.
    yAxis->setSamples(QVector<double>{0, 0}, QVector<double>{2, -2});
    yAxis->attach(m_plot);
    auto *xAxis = new QwtPlotCurve;
    xAxis->setSamples(QVector<double>{2, -2}, QVector<double>{0, 0});
    xAxis->attach(m_plot);
    m_curve = new QwtPlotCurve;
    m_curve->setPen(QPen(Qt::blue, 5));
    m_curve->setStyle(QwtPlotCurve::Dots);
    m_curve->setSamples(m_historyX, m_historyY);
    m_curve->attach(m_plot);

    // The zoomer works on the canvas's bottom and left axes; a drawn rectangle selects the area to
    // zoom into.
    auto *zoomer = new QwtPlotZoomer(QwtPlot::xBottom, QwtPlot::yLeft, m_plot->canvas());
    zoomer->setRubberBand(QwtPicker::RectRubberBand);
    zoomer->setRubberBandPen(QPen(Qt::green));
    zoomer->setTrackerMode(QwtPicker::ActiveOnly);
    zoomer->setTrackerPen(QPen(Qt::white));
    m_plot->replot();
}

void laseraligndlg::readOpeningRecord()
{
    m_polls.tell(this, m_main.device, tr("Reading the diagnostic record"),
                 m_controller->GetRTDiagData(m_diag));
    // Only raw bits and offsets are taken here; the volts fields are first computed by
    // readDiagnostics.
    m_rawVx = float(m_diag.vxBits);
    m_rawVy = float(m_diag.vyBits);
    m_hd = {m_diag.vxOffset, m_diag.vyOffset, m_diag.hdWord3, m_diag.hdWord4};
    m_laserDistance = float(m_diag.laserDistance);
    refreshTexts();
    // These overwrite the offset fields that refreshTexts just wrote with two decimals, so the
    // opening shows them in plain number format.
    ui->xoffsetLineEdit->setText(QStringLiteral("%1").arg(double(m_hd.vxOffset)));
    ui->yoffsetLineEdit->setText(QStringLiteral("%1").arg(double(m_hd.vyOffset)));
}

bool laseraligndlg::refused(const QString &step, int code)
{
    return DeviceFailure::tell(this, m_main.device, step, code);
}

void laseraligndlg::startTimers()
{
    // Without a controller neither timer starts, so timerEvent never reads through an empty
    // controller.
    if (!m_controller)
        return;
    if (!m_diagnosticOn) {
        refused(tr("Switching the diagnostic output on"), m_controller->SetDiagnostic(true));
        m_diagnosticOn = true;
    }
    m_plotTimer.start(appClock().scaledMs(kPlotMs), this);
    // A paused text timer stays stopped until a click, or a reopening, clears the pause.
    if (!m_textsPaused)
        m_textTimer.start(appClock().scaledMs(kTextMs), this);
}

// A hidden dialog does not poll the tracker. Opened again after the user
// closed it, it starts as a new one would: nothing from the last opening
// (a pause, its own power state, old points, offsets since changed) is kept.
void laseraligndlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show after reject counts as a reopening, and only with a controller, since without
    // one there is no curve or plot to reset.
    const bool reopened = m_closed && m_controller;
    m_closed = false;
    if (reopened) {
        m_textsPaused = false;
        showPower(false);
        m_historyX.fill(0.0);
        m_historyY.fill(0.0);
        m_curve->setSamples(m_historyX, m_historyY);
        m_plot->replot();
    }
    startTimers();
    // The record is read after the reset, so m_hd holds the tracker's current offsets rather than
    // the last opening's.
    if (reopened)
        readOpeningRecord();
}

void laseraligndlg::hideEvent(QHideEvent *event)
{
    m_plotTimer.stop();
    m_textTimer.stop();
    // Clearing m_polls lets each showing start with a fresh record of its read failures.
    m_polls.clear();
    QDialog::hideEvent(event);
}

void laseraligndlg::readDiagnostics()
{
    // A failed read leaves the last record.
    m_polls.tell(this, m_main.device, tr("Reading the diagnostic record"),
                 m_controller->GetRTDiagData(m_diag));
    // An alarm wins over a warning; with neither, the distance text is cyan.
    const char *colour = m_diag.distanceAlarm == 1     ? "color:red;"
                         : m_diag.distanceWarning == 1 ? "color:yellow;"
                                                       : "color:cyan;";
    ui->laserDistLineEdit->setStyleSheet(QLatin1String(colour));
    m_rawVx = float(m_diag.vxBits);
    m_rawVy = float(m_diag.vyBits);
    // Raw 32768 maps to 0 V, 65535 to 32767/65535 × 3.3 ≈ 1.65 V, and 0 to about -1.65 V.
    m_voltsVx = float((double(m_rawVx) - 32768.0) / 65535.0 * 3.3);
    m_voltsVy = float((double(m_rawVy) - 32768.0) / 65535.0 * 3.3);
    m_laserDistance = float(m_diag.laserDistance);
    m_hd = {m_diag.vxOffset, m_diag.vyOffset, m_diag.hdWord3, m_diag.hdWord4};
    QPushButton *buttons[3] = {ui->idleButton, ui->positionButton, ui->trackButton};
    // A mode outside 0 to 2 leaves the button styles as the last valid mode set them.
    if (m_diag.mode >= 0 && m_diag.mode <= 2) {
        for (int i = 0; i < 3; ++i)
            buttons[i]->setStyleSheet(QLatin1String(i == m_diag.mode ? kHighlighted : kPlain));
    }
}

void laseraligndlg::refreshTexts()
{
    // This only formats the latest fields; the reads happen on the plot timer.
    ui->timeLineEdit->setText(QStringLiteral("%1").arg(m_diag.heartBeat));
    ui->laserDistLineEdit->setText(rightAligned(double(m_laserDistance), 3));
    ui->temperatureLineEdit->setText(
        rightAligned(double(m_units.toDisplayTemperature(m_diag.shaftTemperature)), 1));
    ui->vxlineEdit->setText(QStringLiteral("%1").arg(double(m_rawVx)));
    ui->vylineEdit->setText(QStringLiteral("%1").arg(double(m_rawVy)));
    ui->vxvoltageLineEdit->setText(rightAligned(double(m_voltsVx), 2));
    ui->vyvoltageLineEdit->setText(rightAligned(double(m_voltsVy), 2));
    ui->xoffsetLineEdit->setText(rightAligned(double(m_diag.vxOffset), 2));
    ui->yoffsetLineEdit->setText(rightAligned(double(m_diag.vyOffset), 2));
}

void laseraligndlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_plotTimer.timerId()) {
        readDiagnostics();
        // Dropping the oldest point before appending keeps each history's length, so the curve
        // shows a sliding window of the latest voltages.
        m_historyX.removeFirst();
        m_historyX.append(double(m_voltsVx));
        m_historyY.removeFirst();
        m_historyY.append(double(m_voltsVy));
        m_curve->setSamples(m_historyX, m_historyY);
        m_plot->replot();
        // The scales stay those of the guides.
        if (!m_autoscaleOff) {
            m_plot->setAxisAutoScale(QwtPlot::xBottom, false);
            m_plot->setAxisAutoScale(QwtPlot::yLeft, false);
            // The flag makes this run once, after the first replot has fixed the scales.
            m_autoscaleOff = true;
        }
    } else if (event->timerId() == m_textTimer.timerId()) {
        refreshTexts();
    } else {
        QDialog::timerEvent(event);
    }
}

// A press on the background freezes the texts for reading; the next one
// lets them run again.
void laseraligndlg::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    if (!m_controller)
        return;
    // Each press flips the pause, so presses alternate between freezing and resuming the texts.
    m_textsPaused = !m_textsPaused;
    // When the texts are unpaused while hidden, the timer is left for startTimers in showEvent to
    // start.
    if (m_textsPaused)
        m_textTimer.stop();
    else if (isVisible())
        m_textTimer.start(appClock().scaledMs(kTextMs), this);
}

void laseraligndlg::reject()
{
    if (m_controller) {
        refused(tr("Switching the diagnostic output off"), m_controller->SetDiagnostic(false));
        m_diagnosticOn = false;
    }
    // m_closed tells the next showEvent to reset the dialog as a new one.
    m_closed = true;
    QDialog::reject();
}

void laseraligndlg::stepOffset(float &offset, float delta, QLineEdit *field, const QString &belowZero,
                               const QString &aboveMax)
{
    if (!m_controller)
        return;
    const float stepped = offset + delta;
    // The stepped value must stay within 0 to kOffsetMax; below zero shows belowZero, above the
    // maximum shows aboveMax, and nothing is sent.
    if (stepped < 0.0f || stepped > kOffsetMax) {
        prompts().message(this, Prompts::NoIcon, QString(), stepped < 0.0f ? belowZero : aboveMax);
        return;
    }
    const float before = offset;
    // offset refers into m_hd, so the stepped value is part of the whole record that SetHD sends.
    offset = stepped;
    if (refused(tr("Sending the offsets"), m_controller->SetHD(m_hd))) {
        // Not taken: the field keeps what the tracker has.
        offset = before;
        return;
    }
    // The field is only updated once the tracker has taken the new offsets.
    field->setText(QStringLiteral("%1").arg(double(offset)));
}

void laseraligndlg::on_vxoffminusButton_clicked()
{
    stepOffset(m_hd.vxOffset, -kOffsetStep, ui->xoffsetLineEdit, tr("Error: Vxoffset < 0 !"),
               tr("Error: Vxoffset > 3.3 !"));
}

void laseraligndlg::on_vxoffplusButton_clicked()
{
    stepOffset(m_hd.vxOffset, kOffsetStep, ui->xoffsetLineEdit, tr("Error: Vxoffset < 0 !"),
               tr("Error: Vxoffset > 3.3 !"));
}

void laseraligndlg::on_vyoffminusButton_clicked()
{
    stepOffset(m_hd.vyOffset, -kOffsetStep, ui->yoffsetLineEdit, tr("Error: Vyoffset < 0 !"),
               tr("Error: Vyoffset > 3.3 !"));
}

void laseraligndlg::on_vyoffplusButton_clicked()
{
    stepOffset(m_hd.vyOffset, kOffsetStep, ui->yoffsetLineEdit, tr("Error: Vyoffset < 0 !"),
               tr("Error: Vyoffset > 3.3 !"));
}

void laseraligndlg::switchMode(int (*call)(CZEMDevice &), const QString &failure)
{
    if (!m_main.device)
        return;
    // Each button passes a captureless lambda, which converts to this function pointer; a nonzero
    // result fills the message's %1.
    const int r = call(*m_main.device);
    if (r != 0)
        prompts().message(this, Prompts::NoIcon, QString(), failure.arg(r));
}

void laseraligndlg::on_idleButton_clicked()
{
    switchMode([](CZEMDevice &d) { return d.SwitchToIdle(); },
               tr("Error: Set Mode to Idle Failed! Error : %1"));
}

void laseraligndlg::on_positionButton_clicked()
{
    switchMode([](CZEMDevice &d) { return d.SwitchToPosition(); },
               tr("Error: Set Mode to Position Failed! Error : %1"));
}

void laseraligndlg::on_trackButton_clicked()
{
    switchMode([](CZEMDevice &d) { return d.SwitchToTrack(); },
               tr("Error: Set Mode to Track Failed! Error : %1"));
}

// The power state is the dialog's own; the tracker does not report it.
void laseraligndlg::on_powerButton_clicked()
{
    if (!m_main.device)
        return;
    // showPower runs only after the tracker has accepted the call, so m_powerOn follows the last
    // accepted switch.
    if (!m_powerOn) {
        const int r = m_main.device->PowerEnable();
        if (r != 0) {
            prompts().message(this, Prompts::NoIcon, QString(),
                              tr("Error: Power Enable Failed! Error : %1").arg(r));
            return;
        }
        showPower(true);
        return;
    }
    const int r = m_main.device->PowerDisable();
    if (r != 0) {
        prompts().message(this, Prompts::NoIcon, QString(),
                          tr("Error: Power Disable Failed! Error : %1").arg(r));
        return;
    }
    showPower(false);
}

void laseraligndlg::showPower(bool on)
{
    // Both the button's label and its style follow the stored state.
    m_powerOn = on;
    ui->powerButton->setText(on ? tr("Power On") : tr("Power Off"));
    ui->powerButton->setStyleSheet(QLatin1String(on ? kHighlighted : kPlain));
}
