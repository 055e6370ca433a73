/*
 * Shared pick page of the SMR check; a Setup table supplies what differs between pages. Showing
 * the page resets its state, starts a triggered capture sized from the wizard, connects the
 * wizard's custom button to the page's pick slot and starts a 50 ms poll. Hiding it disconnects
 * from the wizard and stops the poll. Each tick reads live data, re-homes when the beam is lost
 * and copies the FIFO count; once that count equals the requested samples, the samples are decoded
 * and their RMS logged. Each pick reads live data, triggers the tracker and records one table row
 * and log line; Next opens after Setup.picks picks.
 */
#include "wizards/distance/smrcheckpickpage.h"

#include "core/convertunit.h"
#include "core/devicefailure.h"
#include "core/logfile.h"
#include "core/mainwindowaccess.h"
#include "core/pickloop.h"
#include "core/shownnumber.h"
#include "core/textwidget.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/distance/smrcheckstatistics.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QMutexLocker>
#include <QTableWidget>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWizard>
#include <algorithm>

namespace {
constexpr int kPollMs = 50;
// Bits of m_shown, one per repeating failure; showOnce folds every not-connected code into
// kNotConnected.
constexpr unsigned kHomeRefused = 1, kFifoFailed = 2, kReadFailed = 4, kNotConnected = 8;
const char *const kGroupStyle = "color:black;font-weight:bold";

QString formText(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}
} // namespace

SmrCheckPickPage::SmrCheckPickPage(MainWindowServices &mainWindow, QWidget *parent, const Setup &setup)
    : QWizardPage(parent), m_mainWindow(&mainWindow), m_setup(setup)
{
    m_live.clear();
    setObjectName(QLatin1String(setup.formName));
    setWindowTitle(formText(setup.formName, setup.windowTitle));

    trk1 = new QGroupBox(formText(setup.formName, setup.readoutTitle), this);
    trk1->setObjectName(QStringLiteral("trk1"));
    trk1->setStyleSheet(QLatin1String(kGroupStyle));
    trk1Val = new TextWidget(trk1);
    trk1Val->setObjectName(QStringLiteral("trk1Val"));
    trk1Val->setMinimumHeight(40);
    trk1Val->setWholeGlyphFit(true);
    auto *readoutLayout = new QVBoxLayout(trk1);
    readoutLayout->addWidget(trk1Val);

    rtValues = new QGroupBox(tr("REALTIME INFO"), this);
    rtValues->setObjectName(QStringLiteral("rtValues"));
    rtValues->setStyleSheet(QLatin1String(kGroupStyle));
    rtValue = new QTableWidget(rtValues);
    rtValue->setObjectName(QStringLiteral("rtValue"));
    auto *tableLayout = new QVBoxLayout(rtValues);
    tableLayout->addWidget(rtValue);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(trk1);
    layout->addWidget(rtValues, 1);

    setTitle(formText(setup.formName, setup.pageTitle));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(setup.watermark)));

    rtValue->setColumnCount(4);
    rtValue->setHorizontalHeaderLabels(
        {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), tr("ADM Intensity")});
    // One row per pick, each labelled from Setup.rowLabels.
    rtValue->setRowCount(setup.picks);
    rtValue->setVerticalHeaderLabels(labels());
    rtValue->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// The buffer goes only after the capture has been stopped (CaptureSession);
// the wizard is gone, so a refused stop is told without a parent.
SmrCheckPickPage::~SmrCheckPickPage()
{
    // The device is fetched before stop and passed, with stop's code, to DeviceFailure::tell.
    CZEMDevice *d = m_capture.device();
    const int code = m_capture.stop();
    // A tracker gone, told of already, needs no second box.
    if (code == ZS_NOT_CONNECTED && (m_shown & kNotConnected))
        return;
    DeviceFailure::tell(nullptr, d, tr("Stopping the capture"), code,
                        tr("The tracker may go on capturing until the next measurement."));
}

CZEMDevice *SmrCheckPickPage::device() const
{
    return m_mainWindow ? m_mainWindow->device : nullptr;
}

void SmrCheckPickPage::setPrompt(const QString &text, const QColor &colour)
{
    trk1Val->textColor = colour;
    trk1Val->setText(text);
    trk1Val->update();
}

void SmrCheckPickPage::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    QWizard *w = wizard();
    if (!visible) {
        if (w) {
            w->setOption(QWizard::HaveCustomButton1, false);
            w->setOption(QWizard::HaveCustomButton2, false);
            // Removing every wizard-to-page connection means a hidden page never answers another
            // page's Pick.
            disconnect(w, nullptr, this, nullptr);
        }
        // A hidden page must not poll a FIFO that the next page's capture owns.
        m_timer.stop();
        // Picks restart at zero at each showing, so going back and forth repeats every pick.
        m_pickCount = 0;
        return;
    }

    trk1Val->textColor = Qt::black;
    // The home index for beam recovery, as set by the input page.
    m_smrIndex = m_mainWindow ? m_mainWindow->currentSmrIndex : 0;
    m_fifoCount = 0;
    m_decoded = false;
    // A new showing may show each failure once again.
    m_shown = 0;
    resetSamples();
    rtValue->clearContents();

    startCapture();

    if (w) {
        w->setButtonText(QWizard::CustomButton2, tr("Pick"));
        w->button(QWizard::CustomButton2)->setEnabled(true);
        w->button(QWizard::NextButton)->setEnabled(false);
        w->setOption(QWizard::HaveCustomButton1, false);
        w->setOption(QWizard::HaveCustomButton2, true);
        // UniqueConnection keeps a second connect during one showing from calling the slot twice.
        connect(w, &QWizard::customButtonClicked, this, m_setup.pickSlot, Qt::UniqueConnection);
    }

    m_timer.start(appClock().scaledMs(kPollMs), this);

    setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(m_setup.shownWatermark)));
    setPrompt(prompt(m_pickCount), Qt::black);
    QTextStream &log = *g_logFile.stream();
    // Whether the line is flushed follows the Setup.
    if (m_setup.shownLogFlushed)
        log << m_setup.shownLog << Qt::endl;
    else
        log << m_setup.shownLog << "\n";
}

QStringList SmrCheckPickPage::labels() const
{
    QStringList out;
    for (int i = 0; i < m_setup.picks; ++i)
        out << QCoreApplication::translate(m_setup.context, m_setup.rowLabels[i]);
    return out;
}

QString SmrCheckPickPage::prompt(int pickCount) const
{
    const QString text = QCoreApplication::translate(m_setup.context, m_setup.prompt);
    // With promptShowsLabel, %1 becomes the label of pick pickCount; value() yields an empty label
    // past the last one.
    return m_setup.promptShowsLabel ? text.arg(labels().value(pickCount)) : text;
}

void SmrCheckPickPage::logPick(const REALTIME_INFO &live, int pickIndex)
{
    const convert_unit units;
    QTextStream &log = *g_logFile.stream();
    if (m_setup.pickLogLabelled)
        log << QStringLiteral("at %5:\t").arg(labels().value(pickIndex), 8);
    log << QStringLiteral("X = %1").arg(units.toDisplayLength(live.x), 10, 'f', 4);
    log << "\t";
    log << QStringLiteral("Y = %2").arg(units.toDisplayLength(live.y), 10, 'f', 4);
    log << "\t";
    log << QStringLiteral("Z = %3").arg(units.toDisplayLength(live.z), 10, 'f', 4);
    log << "\t";
    // Intensity is logged as read, unlike the lengths, which are converted to display units.
    log << QString::fromLatin1(m_setup.intensityLog).arg(live.admIntensity, 10, 'f', 4);
    log << Qt::endl;
    if (m_setup.pickLogBlankLine)
        log << Qt::endl;
}

void SmrCheckPickPage::startCapture()
{
    int wizardCount = 0;
    if (auto *w = qobject_cast<SMRCheckWzd *>(wizard()))
        w->captureParameters(m_mask, wizardCount);
    // A nonzero captureSamples overrides the wizard's count, but the buffer is always the wizard's
    // size, e.g. 100 samples captured into a 500-sample buffer. Without an SMRCheckWzd both counts
    // are 0.
    m_sampleCount = m_setup.captureSamples > 0 ? m_setup.captureSamples : wizardCount;
    CaptureSession::Request request;
    request.mask = m_mask;
    request.count = m_sampleCount;
    request.bufferSamples = wizardCount;
    const int rc = m_capture.start(device(), request);
    // On a refused start the message is shown and the poll still runs, with m_fifoCount left at 0.
    if (rc != 0) {
        if (CZEMDevice *d = device())
            d->DisplayZEMErrorMessage(rc);
        return;
    }
    // tryLock(0) never waits; if the lock is held, the reset is skipped.
    if (m_fifoLock.tryLock(0)) {
        m_fifoCount = 0;
        m_fifoLock.unlock();
    }
}

void SmrCheckPickPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    // Checked before this tick's poll, so decoding runs on the tick after the count reaches
    // m_sampleCount. With both counts 0, the first tick ends the poll.
    if (m_fifoCount == m_sampleCount)
        computePickStatistics();

    CZEMDevice *d = device();
    if (!d)
        return;
    // Without a fresh reading the beam is not judged lost.
    const int read = d->getRTData(m_live);
    if (read != 0)
        showOnce(kReadFailed, read);
    else if (PickLoop::beamLost(m_live)) {
        // Homes with the SMR index taken at showing.
        const int home = d->Home(m_smrIndex);
        // Busy: the home of an earlier tick is still on its way.
        if (home != 0 && home != ZS_BUSY)
            showOnce(kHomeRefused, home);
    }
    pollFifo();
    // A nonzero last code from an active capture is shown once per showing.
    if (m_capture.active() && m_capture.lastCode() != 0)
        showOnce(kFifoFailed, m_capture.lastCode());
}

void SmrCheckPickPage::showOnce(unsigned bit, int code)
{
    // A tracker that has gone fails every step alike: one box says so.
    if (code == ZS_NOT_CONNECTED)
        bit = kNotConnected;
    if (m_shown & bit)
        return;
    m_shown |= bit;
    if (CZEMDevice *d = device())
        d->DisplayZEMErrorMessage(code);
}

void SmrCheckPickPage::pollFifo()
{
    if (!device())
        return;
    // The count is read outside the lock; only the store is guarded.
    const int count = m_capture.sampleCount();
    if (m_fifoLock.tryLock(0)) {
        m_fifoCount = count;
        m_fifoLock.unlock();
    }
}

bool SmrCheckPickPage::validatePage()
{
    // Samples that reached the FIFO since the last tick still count.
    if (m_timer.isActive() && !m_decoded) {
        pollFifo();
        if (m_capture.active() && m_capture.lastCode() != 0)
            showOnce(kFifoFailed, m_capture.lastCode());
        if (m_fifoCount == m_sampleCount)
            computePickStatistics();
    }
    // Polling ends before the page is left, decoded or not.
    m_timer.stop();
    return QWizardPage::validatePage();
}

bool SmrCheckPickPage::isComplete() const
{
    return m_pickCount == m_setup.picks;
}

void SmrCheckPickPage::pick(int buttonId)
{
    QWizard *w = wizard();
    // Ignores other custom buttons and presses that arrive while another page is current.
    if (buttonId != QWizard::CustomButton2 || !w || w->currentId() != m_setup.pageId)
        return;
    CZEMDevice *d = device();
    if (!d)
        return;
    // The table and the log show this reading: no pick without it.
    const int read = d->getRTData(m_live);
    if (read != 0) {
        d->DisplayZEMErrorMessage(read);
        return;
    }
    // The read and the trigger must both succeed before anything is recorded.
    const int rc = d->TrackerCommandTrigger();
    if (rc != 0) {
        d->DisplayZEMErrorMessage(rc);
        return;
    }
    // Presses after the last pick still read and trigger the tracker but record nothing.
    if (m_pickCount >= m_setup.picks)
        return;

    logPick(m_live, m_pickCount);

    const convert_unit units;
    const float values[4] = {units.toDisplayLength(m_live.x), units.toDisplayLength(m_live.y),
                             units.toDisplayLength(m_live.z), m_live.admIntensity};
    // Lengths are in display units and intensity is as read; each cell shows three decimals in a
    // width of 10.
    for (int column = 0; column < 4; ++column)
        rtValue->setItem(m_pickCount, column,
                         new QTableWidgetItem(ShownNumber::fixed(double(values[column]), 10, 3)));

    ++m_pickCount;
    if (m_pickCount == m_setup.picks) {
        setPrompt(tr("Pick Done"), Qt::green);
        w->button(QWizard::NextButton)->setEnabled(true);
        w->button(QWizard::CustomButton2)->setEnabled(false);
        setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(m_setup.doneWatermark)));
    } else {
        setPrompt(prompt(m_pickCount), trk1Val->textColor);
        // The picture for the next pick, bounded to picks - 1.
        const int picture = qBound(0, m_pickCount, m_setup.picks - 1);
        setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(m_setup.pickPictures[picture])));
    }
    emit completeChanged();
    sound().playAsync(QStringLiteral("ZEM_Sound/MeasureDone"));
}

void SmrCheckPickPage::computePickStatistics()
{
    // The poll stops first, so even an early return ends polling.
    m_timer.stop();
    // Only this page's own buffer, and only what the library wrote into it.
    const int samples = std::min(m_fifoCount, m_capture.count());
    // m_decoded limits decoding to once per showing.
    if (m_decoded || !m_capture.active() || samples <= 0)
        return;

    std::vector<float> columns[4];
    for (int i = 0; i < samples; ++i) {
        REALTIME_INFO record;
        m_capture.sample(i, record);
        // The subclass sees each sample in order before the spreads are computed.
        keepSample(i, record);
        columns[0].push_back(record.x);
        columns[1].push_back(record.y);
        columns[2].push_back(record.z);
        columns[3].push_back(record.admIntensity);
    }
    m_decoded = true;

    float rms[4];
    for (int c = 0; c < 4; ++c)
        rms[c] = SmrCheckStatistics::spread(columns[c]).rms;

    const convert_unit units;
    QTextStream &log = *g_logFile.stream();
    log << Qt::endl;
    log << QStringLiteral("SMR Check at BirdBath X Position Measurement - RMS: %1")
               .arg(units.toDisplayLength(rms[0]), 10, 'f', 6)
        << Qt::endl;
    log << QStringLiteral("SMR Check at BirdBath y Position Measurement - RMS: %1")
               .arg(units.toDisplayLength(rms[1]), 10, 'f', 6)
        << Qt::endl;
    log << QStringLiteral("SMR Check at BirdBath z Position Measurement - RMS: %1")
               .arg(units.toDisplayLength(rms[2]), 10, 'f', 6)
        << Qt::endl;
    // The intensity RMS is logged without unit conversion.
    log << QStringLiteral("SMR Check at BirdBath ADM Intensity Measurement - RMS: %1").arg(rms[3], 10, 'f', 6)
        << Qt::endl
        << Qt::endl;
}
