#include "wizards/diagnostics/diagnosticdatameasure.h"

#include "core/appcaption.h"
#include "core/convertunit.h"
#include "core/csvfilesave.h"
#include "core/diagnosticdatafile.h"
#include "core/mainwindowaccess.h"
#include "core/waitcursor.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/diagnostics/diagnosticdataintro.h"
#include "wizards/diagnostics/diagnosticdataselect.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QLabel>
#include <QTimerEvent>
#include <QWizard>
#include <climits>

namespace {
constexpr int kPollMs = 50;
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
    setObjectName(QStringLiteral("diagnosticDataMeasure"));
    setTitle(tr("Diagnostic Data Collection"));
    setSubTitle(tr("Press Start to collect the data, then Save."));
    auto *form = new QFormLayout(this);
    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("data_count"));
    form->addRow(tr("Collected points :"), m_count);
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
    if (const unsigned divider = diagnosticDataIntro::rateDivider(m_intro.rateIndex()))
        m_divider = divider;
    m_select.captureParameters(m_mask, m_wordsPerSample);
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
    if (which != QWizard::CustomButton1 || wz->currentId() != kMeasurePageId)
        return;
    setPicture(kProgressPicture);
    wz->button(QWizard::CustomButton1)->setEnabled(false);
    m_timer.stop();
    m_session.stop();
    m_collected = 0;

    std::size_t words = 0;
    if (!CaptureVocabulary::bufferWords(m_mask, m_points, words) || m_points > unsigned(INT_MAX)) {
        prompts().warning(this, QString::fromUtf8(g_appCaption),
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
    m_session.start(m_window.device, request);
    if (m_window.device)
        m_window.device->TrackerCommandTrigger();
    m_timer.start(appClock().scaledMs(kPollMs), this);
}

void diagnosticDataMeasure::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    const int count = m_session.sampleCount();
    if (unsigned(count) >= m_points) {
        m_timer.stop();
        m_collected = count;
        sound().playSync(QLatin1String(kDoneSound));
        setPicture(kFinishedPicture);
        wizard()->button(QWizard::CustomButton1)->setEnabled(true);
        wizard()->button(QWizard::FinishButton)->setEnabled(true);
    }
    m_collected = count;
    m_count->setText(QString::number(count));
}

void diagnosticDataMeasure::release()
{
    m_timer.stop();
    m_session.stop();
}

void diagnosticDataMeasure::abortCapture()
{
    const int rc = m_window.device ? m_window.device->stopMeasure() : 0;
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
        const int rc = device->stopMeasure();
        if (rc != 0) {
            device->DisplayZEMErrorMessage(rc);
            return Closed;
        }
    }
    ZEMDEVICE_MODEL model = ZEM_MODEL_NONE;
    if (device)
        device->getModel(model);
    convert_unit convert;
    QString lengthName, pressureName;
    const int decimals = convert.lengthUnitName(lengthName) + 2;
    convert.pressureUnitName(pressureName);
    m_timer.stop();
    if (!m_session.active())
        return Closed;

    const WaitCursor waiting;
    const QString path = CsvFileSave::askFileName(
        {this, tr("Save File"), m_window.lastSavePath, tr("DiagnosticData (*.csv)")});
    m_window.lastSavePath = path;
    if (path.isEmpty()) {
        release();
        return Closed;
    }
    // Scrambled before it takes the name; the samples stay until a file holds them.
    QString why;
    if (!DiagnosticDataFile(model, decimals, pressureName)
             .save(path, m_session, m_collected, CsvFileSave::Scrambled, &why)) {
        prompts().warning(this, QString::fromUtf8(g_appCaption), CsvFileSave::failureText(path, why));
        return WriteFailed;
    }
    release();
    prompts().warning(this, QString::fromUtf8(g_appCaption),
                      tr("Encrypted diagnostic data is saved as %0. For decrypting the file, please contact "
                         "ZEM Support.")
                          .replace(QLatin1String("%0"), path));
    return Saved;
}
