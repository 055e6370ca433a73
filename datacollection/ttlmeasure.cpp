/*
 * Measuring page of the TTL wizard. Start arms a TTL capture of the chosen number of samples,
 * switches the trigger input on and sends one trigger, undoing both if that trigger fails. The
 * page's own timer then hands the session's count to the base page and shows it until the chosen
 * number is reached. stopInput switches the input off when the tracker reports TTL mode or when
 * this page switched it on; Save and Cancel call it before they write or release the capture.
 */
#include "datacollection/ttlmeasure.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "core/mainwindowservices.h"
#include "datacollection/ttlintro.h"
#include "platform/prompts.h"
#include "platform/services.h"

#include <QTextEdit>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWizard>
#include <climits>

namespace datacollection {

namespace {
constexpr int kCountHeight = 200;
} // namespace

ttlMeasure::ttlMeasure(const ttlIntro &intro, MainWindowServices &services, QWidget *parent)
    : MeasurementPage(services, parent), m_intro(intro)
{
    setObjectName(QStringLiteral("ttlMeasureClass"));
    setTitle(tr("TTL Data Measurement"));
    setWatermark(":/rsc/image/TTL_Measurement.png");
    auto *layout = new QVBoxLayout(this);
    addCountLabel(layout, tr("Trigger Count"), false);
    lineEdit = new QTextEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setReadOnly(true);
    lineEdit->setMinimumHeight(kCountHeight);
    layout->addWidget(lineEdit);
}

void ttlMeasure::shown()
{
    m_started = false;
    m_startPressed = false;
    setFifoCount(0);
    m_points = m_intro.points();
    offerCustomButton(tr("Start"));
}

void ttlMeasure::on_CustomBtn_clicked(int which)
{
    // capturing() needs both a started capture and a running timer, so once the count is reached
    // and the timer stops, Start is accepted again.
    if (which != QWizard::CustomButton1 || capturing())
        return;
    CZEMDevice *d = device();
    if (!d)
        return;
    setWatermark(":/rsc/image/TTL_Measure.PNG");
    // Set before anything can fail, so Save warns of no data only when Start was never pressed.
    m_startPressed = true;
    m_started = false;
    newCapture();
    setFifoCount(0);
    CaptureSession::Request request;
    request.mask = m_mask;
    // Clamped into int: 3000000000 points asks for 2147483647 samples.
    request.count = m_points > unsigned(INT_MAX) ? INT_MAX : int(m_points);
    request.mode = CaptureTtl;
    int rc = m_session.start(d, request);
    // After a buffer warning, no further error box is shown.
    if (warnedNoBuffer(m_session))
        return;
    // startTTL runs only when the capture started, so the box below shows the first failing code.
    if (rc == 0)
        rc = d->startTTL();
    if (rc != 0) {
        d->DisplayZEMErrorMessage(rc);
        return;
    }
    // Recorded as soon as the input is on, so stopInput switches it off even if the tracker's mode
    // query reads off.
    m_inputOn = true;
    // Without its trigger the capture takes no pulse: all is undone for another Start.
    if (DeviceFailure::tell(this, d, tr("Starting the count of pulses"), d->TrackerCommandTrigger(),
                            tr("Press Start to try again."))) {
        stopInput();
        releaseCapture(m_session);
        return;
    }
    m_started = true;
    // No second Start while the library fills this buffer.
    enableCustomButton(false);
    startTimer(kTickMs);
}

void ttlMeasure::timerEvent(QTimerEvent *event)
{
    // Timers other than this page's own belong to the base page.
    if (event->timerId() != timer.timerId()) {
        MeasurementPage::timerEvent(event);
        return;
    }
    if (!m_started)
        return;
    const unsigned count = unsigned(m_session.sampleCount());
    tellFifoFailure(m_session);
    handOver(count);
    // With 50 points, the tick that hands over the 50th sample stops the timer and brings Start
    // back.
    if (fifoCount() >= m_points) {
        setWatermark(":/rsc/image/TTL_Result.PNG");
        timer.stop();
        enableCustomButton(true);
    }
    // Shows this tick's session count, not the base page's count.
    lineEdit->setHtml(
        QStringLiteral("<html><body><font size=\"15\" face=\"MS Shell Dlg 2\" color=\"red\">%1</body></html>")
            .arg(count));
}

void ttlMeasure::stopInput()
{
    timer.stop();
    CZEMDevice *d = device();
    if (!d)
        return;
    // A query that fails reads as off: the input this page switched on goes off all the same.
    if (!d->isTTLMode() && !m_inputOn)
        return;
    // m_inputOn is cleared only when stopTTL succeeds, so a failed stop is tried again by the next
    // stopInput.
    if (!DeviceFailure::tell(this, d, tr("Switching the trigger input off"), d->stopTTL(),
                             tr("The controller may go on taking a sample for each pulse.")))
        m_inputOn = false;
}

bool ttlMeasure::save()
{
    stopInput();
    if (!m_startPressed) {
        prompts().warning(this, QLatin1String(g_appCaption), tr("No TTL Measurement Data Collected."));
        return true;
    }
    const unsigned count = fifoCount();
    // Start was pressed but no sample came: the wizard closes without a message.
    if (count == 0)
        return true;
    // The samples are kept until they are saved: no new Start over them.
    enableCustomButton(false);
    // A failed write keeps the wizard open and the capture held for another Save.
    if (!mainWindow.writeCaptureCsv(&m_mask, kWordsPerSample, m_session.buffer(), count))
        return false;
    releaseCapture(m_session);
    return true;
}

void ttlMeasure::cancel()
{
    stopInput();
    releaseCapture(m_session);
}

} // namespace datacollection
