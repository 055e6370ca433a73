/*
 * Measuring page of the static wizard. Each showing resets the page, picks the capture mask from
 * the tracker's target model and starts a triggered capture of the chosen number of samples, each
 * averaged over the chosen period. The tick timer runs whether or not the capture started. polled
 * hands the session's sample count to the base page, and ticked shows progress until the base
 * page's count reaches the chosen number. Save releases the capture once the CSV write succeeds;
 * Cancel releases it once stopping succeeds.
 */
#include "datacollection/staticmeasure.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "core/mainwindowservices.h"
#include "datacollection/staticintro.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

#include <QLineEdit>
#include <climits>

namespace datacollection {

namespace {

constexpr zulong kMask = 0xE01D;                 // time stamp, azimuth, elevation, laser distance, X, Y, Z
constexpr zulong kSensorTargetMask = 0xF000E01D; // and the sensor target's pitch, yaw, roll, elevation
constexpr zulong kSensorTargetWord1 = 0x7;       // its azimuth and two levels
constexpr zulong kUtilityWord1 = 0x37;           // and, in utility mode, its position sensor

const char kTakePoint[] = ":/rsc/image/Static_TakePoint.PNG";
const char kFinished[] = ":/rsc/image/static_data_finished.png";
const char kTriggeredSound[] = "ZEM_Sound/Triggered.wav";
const char kDoneSound[] = "ZEM_Sound/MeasureDone";

// The first point too needs a move.
RestingTargetPage::Variant variant()
{
    return {QStringLiteral("staticMeasureClass"), ":/rsc/image/static_Measure.png", true,
            RestingTargetPage::triggerParams(kTakePoint, ":/rsc/image/Static_TargetWait.PNG",
                                             ":/rsc/image/Static_NextPos.PNG", true)};
}

} // namespace

staticMeasure::staticMeasure(const staticIntro &intro, MainWindowServices &services, QWidget *parent)
    : RestingTargetPage(variant(), services, parent), m_intro(intro)
{
}

void staticMeasure::shown()
{
    restart();
    newCapture();
    setFifoCount(0);
    m_sampleCount = 0;
    m_averagePeriod = m_intro.averagePeriod();
    m_samplePoints = m_intro.samplePoints();
    offerCustomButton(tr("Trigger"));

    CZEMDevice *d = device();
    zulong target = 0;
    // Without the model the points are still taken, without the sensor target's columns.
    const int model = d ? CDevController(d).getTckTargetModelNum(target) : 0;
    // Without a device, target stays 0, so the plain mask is chosen below.
    DeviceFailure::tell(this, d, tr("Reading the target's model"), model,
                        tr("The points are taken without the columns of a sensor target."));
    // The plain mask is the default; only the two sensor-target models replace it, and utility
    // mode then picks the second word with the position sensor.
    m_mask = {{kMask, 0}};
    if (target == ZEM_MODEL_ORQ || target == ZEM_MODEL_ORQ2)
        m_mask = {{kSensorTargetMask, mainWindow.utilityMode ? kUtilityWord1 : kSensorTargetWord1}};
    // Follows from the chosen mask and is kept for save(), which passes it with the buffer to the
    // CSV writer.
    m_wordsPerSample = CaptureVocabulary::wordsPerSample(m_mask);

    CaptureSession::Request request;
    request.mask = m_mask;
    // Clamped into int: a request for 3000000000 points asks for 2147483647 samples.
    request.count = m_samplePoints > unsigned(INT_MAX) ? INT_MAX : int(m_samplePoints);
    request.mode = CaptureTriggered;
    // The intro's average period, entered in seconds, goes into the request's rate field.
    request.rate = m_averagePeriod;
    const int rc = m_session.start(d, request);
    // The error box appears only when there is a device and no buffer warning was already given.
    if (!warnedNoBuffer(m_session) && rc != 0 && d)
        d->DisplayZEMErrorMessage(rc);
    // The live readout and the pictures go on without a capture.
    startTimer(kTickMs);
}

void staticMeasure::polled()
{
    // Kept so that ticked can show it as the running count.
    m_sampleCount = unsigned(m_session.sampleCount());
    tellFifoFailure(m_session);
    handOver(m_sampleCount);
}

void staticMeasure::takePoint()
{
    // The automatic trigger: unlike the button, its return code is not checked, and the base page
    // is not told a point was taken.
    if (CZEMDevice *d = device())
        d->TrackerCommandTrigger();
}

void staticMeasure::ticked(const char *picture)
{
    // Still collecting while the base page's count is below the chosen number; with 100 points,
    // progress shows until 100 samples have been handed over.
    if (fifoCount() < m_samplePoints) {
        lineEdit->setText(QString::number(m_sampleCount));
        setWatermark(picture);
        return;
    }
    // endPending clears the pending flag, so the done sound plays on one tick only.
    if (trigger.triggerPending()) {
        sound().playSync(QLatin1String(kDoneSound));
        trigger.endPending();
    }
    enableCustomButton(false);
    lineEdit->setStyleSheet(QStringLiteral("color:black;font-size:18px"));
    lineEdit->setText(tr("Static data collection complete"));
    setWatermark(kFinished);
}

void staticMeasure::on_CustomBtn_clicked(int which)
{
    (void)which;
    CZEMDevice *d = device();
    if (!d)
        return;
    const int rc = d->TrackerCommandTrigger();
    if (rc != 0) {
        d->DisplayZEMErrorMessage(rc);
        return;
    }
    // The base page is told of the point only after the tracker accepted the trigger.
    trigger.pointTaken();
    sound().playSync(QLatin1String(kTriggeredSound));
}

bool staticMeasure::save()
{
    // If stopping fails, the wizard stays open with the timer and capture still running.
    if (!stopMeasurementForSave())
        return false;
    // The capture is over: the points are kept until they are saved.
    timer.stop();
    enableCustomButton(false);
    // Zero points: the warning is shown and the wizard closes anyway.
    const unsigned count = fifoCount();
    if (count == 0) {
        prompts().warning(this, QLatin1String(g_appCaption), tr("No Static Measurement Data Collected."));
        return true;
    }
    // On a failed write the capture is kept, so Save can be tried again.
    if (!mainWindow.writeCaptureCsv(&m_mask, m_wordsPerSample, m_session.buffer(), count))
        return false;
    releaseCapture(m_session);
    return true;
}

void staticMeasure::cancel()
{
    // If stopping fails, nothing is released and the timer keeps running.
    if (!stopMeasurement())
        return;
    timer.stop();
    releaseCapture(m_session);
}

} // namespace datacollection
