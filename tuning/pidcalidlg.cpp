/*
 * A hand calibration dialog: a table of six values per loop column (Tracking or Servo, AZ or EL)
 * is shown, edited, checked against per-cell ranges and sent as a PID block followed by a PRM
 * upload. The constructor switches diagnostic output on and starts a fast timer. Each tick moves a
 * dot on the XY plot from the diagnostic record and restarts a capture of the selected channel,
 * which the Response button draws. Preload mode turns off the value fields and sends a preload
 * vector instead. reject stops the timer and the capture, then switches diagnostic output off.
 */
#include "tuning/pidcalidlg.h"

#include "ui_pidcalidlg.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "tuning/responseplot.h"

#include <QTimerEvent>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <cmath>

namespace {

// Scaled by appClock; each tick restarts the capture, so the Response button sees at most one
// tick's worth.
constexpr int kTickMs = 10;
constexpr int kSamples = 1000;
// Every cell's upper bound; every lower bound starts at 0.
constexpr double kUpper = 10000;
// Loop index and capture bit per column (Tracking AZ, EL, Servo AZ, EL).
const int kLoops[4] = {3, 4, 1, 2};
const zulong kMaskBits[4] = {0x40, 0x100, 0x8, 0x4};

} // namespace

// Six rows in the order of m_fields (Proportional to TachometerGain), each with six entries; the
// first four line up with the kLoops columns.
const pidcalidlg::Table &pidcalidlg::defaults()
{
    static const Table table{{
        {{280, 220, 1000, 1000, 0, 0}},
        {{6, 15, 4, 4, 0, 0}},
        {{1500, 1000, 5000, 5000, 0, 0}},
        {{200, 200, 1000, 1000, 0, 0}},
        {{5, 5, 5, 5, 0, 0}},
        {{4, 4, 4, 4, 0, 0}},
    }};
    return table;
}

pidcalidlg::pidcalidlg(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::PidCaliUi>()), m_main(MainWindowAccess::servicesOf(parent)),
      m_controller(m_main.device)
{
    ui->setupUi(this);
    m_fields = {ui->proportionalLineEdit, ui->integralLineEdit, ui->derivativeLineEdit,
                ui->windupLineEdit,       ui->dampingLineEdit,  ui->tachgainLineEdit};
    m_ranges = {ui->proportionalRangeLabel, ui->integralRangeLabel, ui->derivativeRangeLabel,
                ui->windupRangeLabel,       ui->dampingRangeLabel,  ui->tachgainRangeLabel};

    // Switched off again only in reject; the timer starts at once, before the table is set up.
    refused(tr("Switching the diagnostic output on"), m_controller.SetDiagnostic(true));
    m_timer.start(appClock().scaledMs(kTickMs), this);

    m_working = defaults();
    for (auto &row : m_lower)
        row.fill(0);
    for (auto &row : m_upper)
        row.fill(kUpper);

    {
        // Keeps the combo box slot from running while the box is filled; selectChannel below does
        // its work instead.
        const QSignalBlocker block(ui->modeComboBox);
        ui->modeComboBox->addItems({tr("Tracking"), tr("Servo"), tr("Preload")});
        ui->modeComboBox->setCurrentIndex(Tracking);
    }
    ui->azRadioButton->setChecked(true);
    // Sets the loop index and mask bit for the AZ column of the current mode.
    selectChannel();
    ui->valuesGroupBox->setEnabled(true);
    ui->preloadGroupBox->setEnabled(false);
    showRanges();
    showValues();

    buildPlots();
    ui->powerCheckBox->setChecked(false);
    ui->preloadSlider->setEnabled(true);
    {
        // Blocked so the slot does not run; the field is set to 0 just below.
        const QSignalBlocker block(ui->preloadSlider);
        ui->preloadSlider->setRange(-100, 100);
        ui->preloadSlider->setValue(0);
    }
    ui->preloadLineEdit->setText(QStringLiteral("%1").arg(0));
}

pidcalidlg::~pidcalidlg() = default;

void pidcalidlg::buildPlots()
{
    m_xyPlot = ResponsePlot::in(ui->xyGraphicsView);
    m_xyPlot->setTitle(tr("ViewXY"));
    m_xyPlot->setAxisTitle(QwtPlot::xBottom, tr("AZ"));
    m_xyPlot->setAxisTitle(QwtPlot::yLeft, tr("EL"));
    ResponsePlot::referenceCircle(m_xyPlot);
    // The dot curve shows the latest beam position and nothing else.
    m_dot = new QwtPlotCurve;
    m_dot->setPen(QPen(Qt::blue, 3));
    m_dot->setStyle(QwtPlotCurve::Dots);
    m_dot->attach(m_xyPlot);

    m_responsePlot = ResponsePlot::response(ui->responseGraphicsView, tr("Response Curve"), tr("time"),
                                            tr("Response"), m_response);
}

bool pidcalidlg::refused(const QString &step, int code)
{
    return DeviceFailure::tell(this, m_main.device, step, code);
}

void pidcalidlg::selectChannel()
{
    // Cleared first, so in Preload the timer starts no capture; m_index keeps the last loop.
    m_maskBit = 0;
    if (m_mode == Preload) {
        refused(tr("Switching the drives to Preload"), m_controller.SwitchToPreload());
        return;
    }
    // For example, Tracking EL is column 1, giving loop 4 and bit 0x100.
    m_index = kLoops[column()];
    m_maskBit = kMaskBits[column()];
}

void pidcalidlg::showRanges()
{
    for (int r = 0; r < Rows; ++r) {
        // Ranges are shown only for the four rows that are sent; damping and tach gain, and every
        // row in Preload, stay blank.
        const bool shown = m_mode != Preload && r <= Windup;
        m_ranges[size_t(r)]->setText(shown ? QStringLiteral("%1 ~ %2")
                                                 .arg(m_lower[size_t(r)][size_t(column())])
                                                 .arg(m_upper[size_t(r)][size_t(column())])
                                           : QString());
    }
}

void pidcalidlg::showValues()
{
    if (m_mode == Preload) {
        // In Preload only the tach gain field shows a value, a 0 that is also stored.
        m_working[TachometerGain][4] = 0;
        for (int r = 0; r < TachometerGain; ++r)
            m_fields[size_t(r)]->clear();
        m_fields[TachometerGain]->setText(QStringLiteral("%1").arg(0));
        return;
    }
    for (int r = 0; r < Rows; ++r)
        m_fields[size_t(r)]->setText(QStringLiteral("%1").arg(m_working[size_t(r)][size_t(column())]));
}

void pidcalidlg::on_modeComboBox_currentIndexChanged(int index)
{
    // Any index other than Servo or Preload means Tracking.
    m_mode = index == Servo ? Servo : index == Preload ? Preload : Tracking;
    selectChannel();
    ui->preloadGroupBox->setEnabled(m_mode == Preload);
    ui->valuesGroupBox->setEnabled(m_mode != Preload);
    showRanges();
    showValues();
}

void pidcalidlg::on_azRadioButton_clicked()
{
    m_axis = 0;
    selectChannel();
    showRanges();
    showValues();
}

void pidcalidlg::on_elRadioButton_clicked()
{
    m_axis = 1;
    selectChannel();
    showRanges();
    showValues();
}

// What the user typed is what goes: the shown values, checked against the
// shown ranges; a loop takes no gain or windup of 0.
bool pidcalidlg::takeFields()
{
    const size_t c = size_t(column());
    // Works on a copy: the first bad field warns and returns, leaving m_working as it was.
    Table taken = m_working;
    for (int r = 0; r < Rows; ++r) {
        bool ok = false;
        const double v = m_fields[size_t(r)]->text().trimmed().toDouble(&ok);
        const bool sent = r <= Windup;
        // All rows are checked against their range, but only the four sent rows must be above 0.
        // For example, a proportional of 0 lies within 0 to 10000 and is still refused.
        if (!ok || !std::isfinite(v) || v < m_lower[size_t(r)][c] || v > m_upper[size_t(r)][c] ||
            (sent && v <= 0)) {
            const QLabel *labels[Rows] = {ui->proportionalLabel, ui->integralLabel, ui->derivativeLabel,
                                          ui->windupLabel,       ui->dampingLabel,  ui->tachgainLabel};
            prompts().warning(this, QString::fromLatin1(g_appCaption),
                              tr("%1 must be a number from %2 to %3; Proportional, Integral, Derivative and "
                                 "Windup above 0.")
                                  .arg(labels[r]->text())
                                  .arg(m_lower[size_t(r)][c])
                                  .arg(m_upper[size_t(r)][c]));
            return false;
        }
        taken[size_t(r)][c] = v;
    }
    m_working = taken;
    return true;
}

void pidcalidlg::sendColumn()
{
    const size_t c = size_t(column());
    // Only the first four rows are sent, narrowed to float; damping and tach gain stay in the
    // table.
    PIDBLK block{float(m_working[Proportional][c]), float(m_working[Integral][c]),
                 float(m_working[Derivative][c]), float(m_working[Windup][c])};
    // Uploads the PRM file only when the write succeeded.
    if (!refused(tr("Writing the gains"), m_controller.SetSystemParams(&block, m_index)))
        refused(tr("Uploading the PRM file"), m_controller.uploadPRMFile());
}

void pidcalidlg::on_updateButton_clicked()
{
    if (m_mode == Preload || !takeFields())
        return;
    sendColumn();
}

void pidcalidlg::on_defaultButton_clicked()
{
    const size_t c = size_t(column());
    for (int r = 0; r < Rows; ++r) {
        // Resets the fields and the table column even in Preload, but sends them only outside it.
        m_working[size_t(r)][c] = defaults()[size_t(r)][c];
        m_fields[size_t(r)]->setText(QStringLiteral("%1").arg(m_working[size_t(r)][c]));
    }
    if (m_mode != Preload)
        sendColumn();
}

// Without a capture there is nothing to draw; the dialog stays.
void pidcalidlg::on_responseButton_clicked()
{
    if (m_mode == Preload) {
        prompts().warning(this, QString::fromLatin1(g_appCaption), tr("No response is captured in Preload."));
        return;
    }
    if (!m_session.active()) {
        prompts().warning(this, QString::fromLatin1(g_appCaption), tr("No response was captured."));
        return;
    }
    // The count is read before the code is checked; a failing code means nothing is drawn.
    const int n = m_session.sampleCount();
    if (refused(tr("Reading the captured response"), m_session.lastCode()))
        return;
    QVector<double> x, y;
    for (int k = 0; k < n; ++k) {
        const std::vector<CaptureVocabulary::Value> words = m_session.sample(k);
        x << k;
        y << (words.empty() ? 0.0 : words.front().number());
    }
    // The capture being drawn is stopped now; the next tick starts a new one.
    m_polls.tell(this, m_main.device, tr("Stopping the capture"), m_session.stop());
    m_response->setSamples(x, y);
    m_responsePlot->replot();
}

void pidcalidlg::on_powerCheckBox_clicked()
{
    if (ui->powerCheckBox->isChecked()) {
        if (m_main.device->PowerEnable() != 0)
            prompts().warning(this, QString(), tr("Error: Power Enable Failed!"));
    } else if (m_main.device->PowerDisable() != 0) {
        prompts().warning(this, QString(), tr("Error: Power Disable Failed!"));
    }
}

void pidcalidlg::on_preloadSlider_valueChanged(int value)
{
    // The slider runs -100 to 100 and the field shows a tenth of that, -10 to 10.
    ui->preloadLineEdit->setText(QStringLiteral("%1").arg(value * 0.1));
}

void pidcalidlg::on_preloadLineEdit_editingFinished()
{
    bool ok = false;
    // Integers only: "5" sets the slider to 50, "2.5" fails and sets 0, and "20" asks for 200,
    // which the slider clamps to 100.
    const int value = ui->preloadLineEdit->text().toInt(&ok, 10);
    ui->preloadSlider->setValue(ok ? value * 10 : 0);
    // The field shows what the slider took, also when that did not move it.
    on_preloadSlider_valueChanged(ui->preloadSlider->value());
}

void pidcalidlg::on_preloadButton_clicked()
{
    // Integer arithmetic: a slider at 100 gives 3276700/480 = 6826, and one at -100 gives -6826.
    // AZ puts the value in the second component.
    const int p = ui->preloadSlider->value() * 32767 / 480;
    refused(tr("Setting the preload"),
            m_controller.SetPreload(m_axis == 0 ? I_VECTOR2{0, p} : I_VECTOR2{p, 0}));
}

// Each tick: where the beam sits on the sensor, then a fresh capture of the
// channel; the session stops the last one before its buffer goes.
void pidcalidlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    TCKDIAGDATA diag{};
    if (!m_polls.tell(this, m_main.device, tr("Reading the diagnostic record"),
                      m_controller.GetRTDiagData(diag))) {
        // The dot moves only when the diagnostic read succeeded.
        m_dot->setSamples(QVector<double>{diag.curPosX / 255.0}, QVector<double>{diag.curPosY / 255.0});
        m_xyPlot->replot();
    }
    CaptureSession::Request request;
    request.mask = TCKDATAMASK{{m_maskBit, 0}};
    request.count = kSamples;
    request.mode = CaptureStepResponse;
    request.rate = 1;
    // The previous tick's capture stops before a new one starts, on every tick.
    m_polls.tell(this, m_main.device, tr("Stopping the capture"), m_session.stop());
    // Without a mask bit (Preload) no capture starts.
    if (m_maskBit != 0)
        m_polls.tell(this, m_main.device, tr("Starting the capture of the response"),
                     m_session.start(m_main.device, request));
}

void pidcalidlg::reject()
{
    // The timer stops first, so no tick starts a capture after the stop below.
    m_timer.stop();
    m_polls.tell(this, m_main.device, tr("Stopping the capture"), m_session.stop());
    refused(tr("Switching the diagnostic output off"), m_controller.SetDiagnostic(false));
    QDialog::reject();
}
