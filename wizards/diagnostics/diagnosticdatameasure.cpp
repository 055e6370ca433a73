/*
 * The wizard's capture page runs one measurement and saves it. initializePage takes the point
 * count and rate from the intro page and the channel mask from the select page, then enables
 * Start. Start stops any earlier session, starts and triggers a continuous capture, and polls the
 * sample count every 50 ms until it reaches the point count. saveDiagnosticData stops the device,
 * asks for a file and writes the samples scrambled. m_session is shared by the capture, the count
 * polling and the save, and release or abortCapture end it.
 */
#include "wizards/diagnostics/diagnosticdatameasure.h"

#include "core/appcaption.h"
#include "core/convertunit.h"
#include "core/csvfilesave.h"
#include "core/devicefailure.h"
#include "core/diagnosticdatafile.h"
#include "core/mainwindowaccess.h"
#include "core/textwidget.h"
#include "core/waitcursor.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/diagnostics/diagnosticdataintro.h"
#include "wizards/diagnostics/diagnosticdataselect.h"
#include "wizards/diagnostics/diagnosticscapture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWizard>
#include <climits>

namespace {
constexpr int kPollMs = 50;
// Wizard id of this page, checked because the custom-button signal may arrive while another page
// is current.
constexpr int kMeasurePageId = 2;
const char kMeasurePicture[] = ":/rsc/image/Diagnostic_Data_Measure.png";
const char kProgressPicture[] = ":/rsc/image/Diagnostic_Data_Progress.png";
const char kFinishedPicture[] = ":/rsc/image/Diagnostic_Data_Finished.png";
const char kDoneSound[] = "ZEM_Sound/MeasureDone";
} // namespace

diagnosticDataMeasure::diagnosticDataMeasure(QWidget *parent, const diagnosticDataIntro &intro,
                                             const diagnosticDataSelect &select)
    : QWizardPage(parent), m_window(MainWindowAccess::servicesOf(parent)), m_intro(intro), m_select(select)
{
    setObjectName(QStringLiteral("diagnosticDatalMeasureClass"));
    resize(400, 269);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Data Count"), this);
    label->setObjectName(QStringLiteral("label"));
    QFont bold = label->font();
    bold.setPointSize(12);
    bold.setBold(true);
    label->setFont(bold);
    label->setMaximumHeight(50);
    layout->addWidget(label);
    m_countShown = new TextWidget(this);
    m_countShown->setObjectName(QStringLiteral("data_count"));
    m_countShown->setWholeGlyphFit(true);
    m_countShown->setFixedHeight(100);
    layout->addWidget(m_countShown);
    layout->addStretch();
    setPicture(kMeasurePicture);
}

void diagnosticDataMeasure::setPicture(const char *name)
{
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(name)));
}

// Entered only forward: the last page has no Back.
void diagnosticDataMeasure::initializePage()
{
    m_collected = 0;
    m_points = m_intro.points();
    // A rate index giving 0 leaves m_divider at its earlier value instead of sending a zero rate.
    if (const unsigned divider = diagnosticDataIntro::rateDivider(m_intro.rateIndex()))
        m_divider = divider;
    m_select.captureParameters(m_mask, m_wordsPerSample);
    m_countShown->setText(QStringLiteral("0"));
    QWizard *wz = wizard();
    wz->setOption(QWizard::HaveCustomButton1, true);
    wz->setButtonText(QWizard::CustomButton1, tr("Start"));
    wz->button(QWizard::CustomButton1)->setEnabled(true);
    wz->button(QWizard::FinishButton)->setEnabled(true);
}

// The wizard's custom buttons; only Start on this page counts.
void diagnosticDataMeasure::on_CustomBtn_clicked(int which)
{
    QWizard *wz = wizard();
    // Clicks on other custom buttons, or Start while another page is current, are ignored.
    if (which != QWizard::CustomButton1 || wz->currentId() != kMeasurePageId)
        return;
    setPicture(kProgressPicture);
    wz->button(QWizard::CustomButton1)->setEnabled(false);
    m_timer.stop();
    m_collected = 0;
    // A previous session must be stopped before a new one starts; if that fails, Start is enabled
    // again for a retry and no capture begins.
    if (!DiagnosticsCapture::stop(m_session, this)) {
        wz->button(QWizard::CustomButton1)->setEnabled(true);
        return;
    }
    // The count reader restarts before the capture, so the first poll counts only this session's
    // samples.
    m_count.restart();
    startCapture();
}

// A buffer that cannot be had leaves Start disabled (nothing on this page
// can make it smaller); a start or trigger the tracker refused may be tried
// again.
void diagnosticDataMeasure::startCapture()
{
    const QString caption = QString::fromUtf8(g_appCaption);
    std::size_t words = 0;
    // request.count is an int, so a point count above INT_MAX is refused here along with a buffer
    // size that cannot be computed.
    if (!CaptureVocabulary::bufferWords(m_mask, m_points, words) || m_points > unsigned(INT_MAX)) {
        prompts().warning(this, caption,
                          tr("Cannot allocate memory: %1")
                              .arg(tr("%1 points of %2 channels do not fit in one capture.")
                                       .arg(m_points)
                                       .arg(m_wordsPerSample)));
        return;
    }
    CaptureSession::Request request;
    request.mask = m_mask;
    request.count = int(m_points);
    request.mode = CaptureContinuous;
    request.rate = m_divider;
    const DiagnosticsCapture::Started started =
        DiagnosticsCapture::startAndTrigger(m_session, m_window.device, request, this);
    if (started == DiagnosticsCapture::Started::NoMemory) {
        prompts().warning(this, caption,
                          tr("Cannot allocate memory: %1")
                              .arg(tr("%1 bytes for %2 points of %3 channels are not available.")
                                       .arg(quint64(words) * sizeof(GDATCAP_TYPE))
                                       .arg(m_points)
                                       .arg(m_wordsPerSample)));
        return;
    }
    if (started == DiagnosticsCapture::Started::Refused) {
        setPicture(kMeasurePicture);
        wizard()->button(QWizard::CustomButton1)->setEnabled(true);
        return;
    }
    // Polling starts only after a successful start and trigger; the interval is scaled by the app
    // clock.
    m_timer.start(appClock().scaledMs(kPollMs), this);
}

void diagnosticDataMeasure::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    const int count = m_count.read(m_session, this);
    // Reaching the requested count stops the poll, plays the done sound once and enables Start for
    // a new run and Finish for the save.
    if (unsigned(count) >= m_points) {
        m_timer.stop();
        m_collected = count;
        sound().playSync(QLatin1String(kDoneSound));
        setPicture(kFinishedPicture);
        wizard()->button(QWizard::CustomButton1)->setEnabled(true);
        wizard()->button(QWizard::FinishButton)->setEnabled(true);
    }
    // Each tick shows the latest count, including the final one.
    m_collected = count;
    m_countShown->setText(QString::number(count));
}

void diagnosticDataMeasure::release()
{
    m_timer.stop();
    DiagnosticsCapture::stop(m_session, this);
}

void diagnosticDataMeasure::abortCapture()
{
    // With no device there is nothing to stop, so the session is released directly.
    const int rc = m_window.device ? m_window.device->stopMeasure() : 0;
    // A refused stop leaves the timer and session running, so the capture keeps counting.
    if (rc != 0) {
        m_window.device->DisplayZEMErrorMessage(rc);
        return;
    }
    release();
}

diagnosticDataMeasure::SaveResult diagnosticDataMeasure::saveDiagnosticData()
{
    CZEMDevice *device = m_window.device;
    if (device) {
        // The tracker must stop measuring before the samples are read; if it refuses, nothing is
        // saved and the session is kept.
        const int rc = device->stopMeasure();
        if (rc != 0) {
            device->DisplayZEMErrorMessage(rc);
            return Closed;
        }
    }
    ZEMDEVICE_MODEL model = ZEM_MODEL_NONE;
    // A failed model read is reported and the save goes on with ZEM_MODEL_NONE, which
    // DiagnosticDataFile receives.
    if (device)
        DeviceFailure::tell(this, device, tr("Reading the attached accessory"), device->getModel(model),
                            tr("The accessory's columns are named for a probe."));
    convert_unit convert;
    QString lengthName, pressureName;
    // The decimal count is whatever lengthUnitName returns plus two; it goes to DiagnosticDataFile
    // with the pressure unit name.
    const int decimals = convert.lengthUnitName(lengthName) + 2;
    convert.pressureUnitName(pressureName);
    m_timer.stop();
    // Without an active session there are no samples to write, e.g. when Start was never pressed.
    if (!m_session.active())
        return Closed;

    const WaitCursor waiting;
    const QString path = CsvFileSave::askFileName(
        {this, tr("Save File"), m_window.lastSavePath, tr("DiagnosticData (*.csv)")});
    m_window.lastSavePath = path;
    // A cancelled dialog ends the session, so its samples are lost.
    if (path.isEmpty()) {
        release();
        return Closed;
    }
    // Scrambled before it takes the name; the samples stay until a file holds them.
    QString why;
    if (!DiagnosticDataFile(model, decimals, pressureName)
             .save(path, m_session, m_collected, CsvFileSave::Scrambled, &why)) {
        prompts().warning(this, QString::fromUtf8(g_appCaption), CsvFileSave::failureText(path, why));
        // The session is not released here, so a later save can still write the same samples.
        return WriteFailed;
    }
    release();
    prompts().warning(this, QString::fromUtf8(g_appCaption),
                      tr("Encrypted diagnostic data is saved as %0. For decrypting the file, please contact "
                         "ZEM Support.")
                          .replace(QLatin1String("%0"), path));
    return Saved;
}
