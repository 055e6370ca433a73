/*
 * Shows the encoder read heads while the dialog is visible. Each timer tick reads the tracker's
 * diagnostic record, writes the axis values and the two head differences into text fields, and
 * pushes the selected head's cosine and sine bytes into two fixed-length histories that a dots
 * curve draws. The diagnostic output is switched on in the constructor, and again on a show that
 * follows reject; the destructor switches it off only while the flag still says it is on. Head
 * buttons send two mode codes from kHeadCodes, the axis code first, with a blocking pause between
 * them.
 */
#include "tuning/krw_encoder_calib.h"

#include "ui_krw_encoder_calib.h"

#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "tuning/responseplot.h"

#include <QPen>
#include <QThread>
#include <QTimerEvent>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace {

// Per head: its axis code, then its calibration and toggle codes.
struct HeadCodes {
    ENCODER_MODE axis, calibration, toggle;
};
// Rows follow the Head enum's order, so kHeadCodes[m_head] picks the selected head's row; both
// azimuth heads share one axis code, and so do both elevation heads.
const HeadCodes kHeadCodes[4] = {
    {EncoderAzHeads, EncoderCalAzR1, EncoderToggleAzR1},
    {EncoderAzHeads, EncoderCalAzR2, EncoderToggleAzR2},
    {EncoderElHeads, EncoderCalElR1, EncoderToggleElR1},
    {EncoderElHeads, EncoderCalElR2, EncoderToggleElR2},
};

// The head's cosine and sine bytes.
struct HeadBytes {
    uint8_t cosine, sine;
};
// ElR2, and any value outside the four cases, leaves the switch and reaches the final return, so
// it gets the elR2 bytes.
HeadBytes headBytes(const TCKDIAGDATA &d, krw_encoder_calib::Head head)
{
    switch (head) {
    case krw_encoder_calib::AzR1:
        return {d.azR1Cos, d.azR1Sin};
    case krw_encoder_calib::AzR2:
        return {d.azR2Cos, d.azR2Sin};
    case krw_encoder_calib::ElR1:
        return {d.elR1Cos, d.elR1Sin};
    case krw_encoder_calib::ElR2:
        break;
    }
    return {d.elR2Cos, d.elR2Sin};
}

QString general(float value)
{
    return QStringLiteral("%1").arg(double(value));
}

} // namespace

krw_encoder_calib::krw_encoder_calib(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::krw_encodercal>()),
      m_main(MainWindowAccess::servicesOf(parent)), m_controller(m_main.device)
{
    ui->setupUi(this);
    buildPlot();
    ui->azr1RadioButton->setChecked(true);
    // A refusal is told to the user, but the flag is set regardless, so the destructor will still
    // try to switch the output off.
    refused(tr("Switching the diagnostic output on"), m_controller.SetDiagnostic(true));
    m_diagnosticOn = true;
}

bool krw_encoder_calib::refused(const QString &step, int code)
{
    return DeviceFailure::tell(this, m_main.device, step, code);
}

krw_encoder_calib::~krw_encoder_calib()
{
    // reject has already switched the output off and cleared the flag, so a dialog closed by
    // reject does not send the switch twice.
    if (m_diagnosticOn)
        m_controller.SetDiagnostic(false);
}

double krw_encoder_calib::plotValue(uint8_t b)
{
    // Example: b = 127 gives 127/255 ≈ 0.498, b = 128 gives -127/255 ≈ -0.498, and b = 200 gives
    // -55/255 ≈ -0.216.
    const int value = b < 128 ? int(b) : int(b) - 255;
    return double(value) / 255.0;
}

void krw_encoder_calib::buildPlot()
{
    m_plot = ResponsePlot::in(ui->graphicsView);
    m_plot->setTitle(tr("Lissajous curve for Encoder Calibration"));
    m_plot->setAxisTitle(QwtPlot::xBottom, tr("Cosine"));
    m_plot->setAxisTitle(QwtPlot::yLeft, tr("Sine"));
    ResponsePlot::referenceCircle(m_plot);
    // All the history points start at zero, so the curve is a single dot at the origin until ticks
    // replace them.
    m_curve = new QwtPlotCurve;
    m_curve->setPen(QPen(Qt::blue, 5));
    m_curve->setStyle(QwtPlotCurve::Dots);
    m_curve->setSamples(m_historyX, m_historyY);
    m_curve->attach(m_plot);
    m_plot->replot();
}

// A hidden dialog does not poll the tracker.
void krw_encoder_calib::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // This is only false after reject has turned the output off; a first show finds it already on
    // from the constructor.
    if (!m_diagnosticOn) {
        refused(tr("Switching the diagnostic output on"), m_controller.SetDiagnostic(true));
        m_diagnosticOn = true;
    }
    // The tick goes through the app clock's scaling, so it is 100 ms only at unscaled time.
    m_timer.start(appClock().scaledMs(kTickMs), this);
}

void krw_encoder_calib::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    // Clearing m_polls lets each showing start with a fresh record of its read failures.
    m_polls.clear();
    QDialog::hideEvent(event);
}

void krw_encoder_calib::timerEvent(QTimerEvent *event)
{
    // Timer events that are not from m_timer go on to QDialog.
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    // A failed read leaves the last record.
    m_polls.tell(this, m_main.device, tr("Reading the diagnostic record"),
                 m_controller.GetRTDiagData(m_diag));
    ui->azdiffTextBrowser->setPlainText(general(m_diag.azDiff));
    ui->elDiffTextBrowser->setPlainText(general(m_diag.elDiff));
    ui->azTextBrowser->setPlainText(general(m_diag.curPosY));
    ui->elTextBrowser->setPlainText(general(m_diag.curPosX));
    const HeadBytes bytes = headBytes(m_diag, m_head);
    // Dropping the oldest point before appending keeps both histories at kHistory points; at an
    // unscaled 100 ms tick, they span the last 5 s.
    m_historyX.removeFirst();
    m_historyX.append(plotValue(bytes.cosine));
    m_historyY.removeFirst();
    m_historyY.append(plotValue(bytes.sine));
    m_curve->setSamples(m_historyX, m_historyY);
    m_plot->replot();
}

void krw_encoder_calib::reject()
{
    refused(tr("Switching the diagnostic output off"), m_controller.SetDiagnostic(false));
    m_diagnosticOn = false;
    QDialog::reject();
}

void krw_encoder_calib::clearFigure()
{
    // fill keeps both vectors at kHistory points, which the removeFirst calls in timerEvent rely
    // on.
    m_historyX.fill(0.0);
    m_historyY.fill(0.0);
    m_curve->setSamples(m_historyX, m_historyY);
    m_plot->replot();
}

void krw_encoder_calib::selectHead(Head head)
{
    // The old head's points are cleared so that the figure never mixes two heads.
    m_head = head;
    clearFigure();
}

void krw_encoder_calib::on_azr1RadioButton_clicked()
{
    selectHead(AzR1);
}

void krw_encoder_calib::on_azr2RadioButton_clicked()
{
    selectHead(AzR2);
}

void krw_encoder_calib::on_elr1RadioButton_clicked()
{
    selectHead(ElR1);
}

void krw_encoder_calib::on_elr2RadioButton_clicked()
{
    selectHead(ElR2);
}

void krw_encoder_calib::on_clearButton_clicked()
{
    clearFigure();
}

// The controller needs the pause between a head command's two codes; the
// dialog blocks meanwhile, so nothing else comes between them.
void krw_encoder_calib::sendHeadCommand(bool calibration)
{
    const HeadCodes &codes = kHeadCodes[m_head];
    // The head's code means nothing to the tracker without its axis code.
    if (!sendMode(codes.axis))
        return;
    // If the second code is refused, sendMode tells the user, and nothing else follows.
    QThread::msleep(static_cast<unsigned long>(appClock().scaledMs(kPairWaitMs)));
    sendMode(calibration ? codes.calibration : codes.toggle);
}

bool krw_encoder_calib::sendMode(ENCODER_MODE mode)
{
    // refused is true when the code was a refusal, which it tells the user; inverted, the result
    // means the tracker took the mode.
    return !refused(tr("Sending the encoder mode %1").arg(int(mode)), m_controller.SetEncoderMode(mode));
}

void krw_encoder_calib::on_calButton_clicked()
{
    sendHeadCommand(true);
}

void krw_encoder_calib::on_modeButton_clicked()
{
    sendHeadCommand(false);
}

void krw_encoder_calib::on_enableButton_clicked()
{
    // Unlike the head commands, these buttons send one code on its own, whichever head is
    // selected.
    sendMode(EncoderEnableR1);
}

void krw_encoder_calib::on_disableButton_clicked()
{
    sendMode(EncoderDisable);
}

void krw_encoder_calib::on_dualEnableButton_clicked()
{
    sendMode(EncoderDualEnable);
}
