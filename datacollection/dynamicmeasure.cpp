/*
 * Runs one continuous capture. shown() takes the points and the rate from the intro page and
 * offers Start. Start opens a capture session and triggers the stream of samples. The page timer
 * then polls the session's sample count each tick until the chosen number has come, handing each
 * count over for Save. Save writes the held buffer through DynamicMeasurementFile and a CSV save
 * dialog, while Cancel or a failed start releases the capture.
 */
#include "datacollection/dynamicmeasure.h"

#include "core/appcaption.h"
#include "core/csvfilesave.h"
#include "core/devicefailure.h"
#include "core/displayunits.h"
#include "core/mainwindowservices.h"
#include "core/textwidget.h"
#include "datacollection/dynamicintro.h"
#include "datacollection/dynamicmeasurementfile.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWizard>
#include <climits>

namespace datacollection {

namespace {
constexpr unsigned kMsPerSecond = 1000;
constexpr int kCountHeight = 100;
const char kDoneSound[] = "ZEM_Sound/MeasureDone";
} // namespace

dynamicMeasure::dynamicMeasure(const dynamicIntro &intro, MainWindowServices &services, QWidget *parent)
    : MeasurementPage(services, parent), m_intro(intro)
{
    setObjectName(QStringLiteral("dynamiclMeasureClass"));
    setWatermark(":/rsc/image/Dyn_Measure.PNG");
    auto *layout = new QVBoxLayout(this);
    addCountLabel(layout, tr("Data Count"), false);
    data_count = new TextWidget(this);
    data_count->setObjectName(QStringLiteral("data_count"));
    data_count->setWholeGlyphFit(true);
    data_count->setFixedHeight(kCountHeight);
    layout->addWidget(data_count);
    layout->addStretch();
}

void dynamicMeasure::shown()
{
    setFifoCount(0);
    m_points = m_intro.points();
    // The interval in milliseconds is 1000 / rate in integer division; for example, 300 per second
    // gives 3. A rate above 1000 gives 0 as well, and 0 is refused just below.
    m_divider = m_intro.frequency() > 0 ? kMsPerSecond / m_intro.frequency() : 0;
    if (m_divider == 0) {
        prompts().warning(this, QLatin1String(g_appCaption),
                          tr("Please make sure the frequency is greater than 0 and less than 1001"));
        return;
    }
    offerCustomButton(tr("Start"));
}

void dynamicMeasure::on_CustomBtn_clicked(int which)
{
    // Only custom button 1 counts, only on the wizard page with id 1, and never while the timer
    // runs, so a second click cannot start over a running capture.
    if (which != QWizard::CustomButton1 || !wizard() || wizard()->currentId() != 1 || timer.isActive())
        return;
    setWatermark(":/rsc/image/Dyn_Data_Progress.png");
    enableCustomButton(false);
    // The start time is stamped before the capture starts; Save writes it into the file's head.
    m_startTime = appClock().now().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss:zzz"));
    // A failed count may be said again for this new capture.
    newCapture();
    CaptureSession::Request request;
    request.mask = m_mask;
    // The request's count is an int, so a larger number of points is clamped to INT_MAX.
    request.count = m_points > unsigned(INT_MAX) ? INT_MAX : int(m_points);
    request.mode = CaptureContinuous;
    request.rate = m_divider;
    CZEMDevice *d = device();
    const int start = m_session.start(d, request);
    // This is recorded before the buffer warning, because Save writes a file only when this start
    // got a buffer.
    m_bufferHeld = m_session.bufferFailure() == CaptureSession::BufferFailure::None;
    if (warnedNoBuffer(m_session))
        return;
    // A capture that did not start would leave the count at 0 for ever: said,
    // and Start offered again.
    QString step = tr("Starting the capture");
    int code = start;
    // The stream is triggered only after the session started and a device exists. Its failure is
    // told under its own step name.
    if (code == 0 && d) {
        step = tr("Starting the stream of samples");
        code = d->TrackerCommandTrigger();
    }
    if (DeviceFailure::tell(this, d, step, code, tr("Press Start to try again."))) {
        release();
        enableCustomButton(true);
        return;
    }
    // QBasicTimer restarts if it is already running, so only one tick runs per page.
    startTimer(kTickMs);
}

void dynamicMeasure::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer.timerId()) {
        MeasurementPage::timerEvent(event);
        return;
    }
    // This is read once per tick. When the read fails, the session keeps the count it had, and
    // tellFifoFailure says so once per capture.
    const unsigned count = unsigned(m_session.sampleCount());
    tellFifoFailure(m_session);
    if (count >= m_points) {
        timer.stop();
        // setFifoCount waits for the mutex, so the final count reaches Save even if handOver below
        // is skipped.
        setFifoCount(count);
        sound().playSync(QLatin1String(kDoneSound));
        setWatermark(":/rsc/image/Dyn_Data_Finished.png");
        enableCustomButton(true);
    }
    handOver(count);
    data_count->setText(QString::number(count));
}

void dynamicMeasure::release()
{
    releaseCapture(m_session);
    m_bufferHeld = false;
}

bool dynamicMeasure::save()
{
    if (!stopMeasurementForSave())
        return false;
    // The accessory model chooses the accessory column headers of the file.
    ZEMDEVICE_MODEL accessory = ZEM_MODEL_NONE;
    if (CZEMDevice *d = device())
        d->getModel(accessory);
    QString lengthUnit;
    // The file is written with two more decimals than the value lengthUnitName returns.
    const int precision = units.lengthUnitName(lengthUnit) + 2;
    timer.stop();
    // Without a buffer there is nothing to write, and the wizard may close.
    if (!m_bufferHeld)
        return true;
    // The samples are kept until they are saved: no new Start over them.
    enableCustomButton(false);
    DynamicMeasurementFile::Head head;
    head.startTime = m_startTime;
    units.pressureUnitName(head.pressureUnit);
    if (mainWindow.pressureUnit == 1)
        head.pressureScale = DisplayUnits::kPascalPerMmHg;
    const DynamicMeasurementFile file(m_mask, precision, accessory, head);
    // This is the last count the timer handed over.
    const unsigned count = fifoCount();
    const GDATCAP_TYPE *buffer = m_session.buffer();
    const CsvFileSave::Dialog dialog{this, tr("Save File"), mainWindow.lastSavePath,
                                     tr("Dynamic_Data (*.csv)")};
    const CsvFileSave::Result saved = CsvFileSave::save(
        dialog, [&](QIODevice &out) { file.write(out, buffer, count); }, &mainWindow.lastSavePath);
    // A failed write keeps the wizard open and the buffer held for another Save. Any other result
    // releases the capture.
    if (saved == CsvFileSave::Failed)
        return false;
    release();
    return true;
}

void dynamicMeasure::cancel()
{
    // If the device refuses to stop, the capture and its buffer are left as they are.
    if (!stopMeasurement())
        return;
    timer.stop();
    release();
}

} // namespace datacollection
