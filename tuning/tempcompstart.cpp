/*
 * Runs the temperature compensation collection. startCollection saves the tracker's thermal
 * compensation, switches it off, checks the SMR position, arms a triggered capture and sends the
 * first trigger. timerEvent then sends one trigger for each sample that arrives until the chosen
 * count is in; saveAtcData writes the scrambled file and extracts three values per sample, and
 * showResults fits them. updatePrm sends and uploads the results, while every other ending goes
 * through restoreCompensation, which m_restorePending and m_updated guard so the saved values go
 * back once.
 */
#include "tuning/tempcompstart.h"

#include "ui_tempcompstart.h"

#include "core/appcaption.h"
#include "core/capturedata.h"
#include "core/convertunit.h"
#include "core/devicefailure.h"
#include "core/diagnosticdatafile.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/waitcursor.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

#include <QDir>
#include <QFileInfo>
#include <QTimerEvent>

namespace {
constexpr int kTickMs = 100;
const char kDoneSound[] = "ZEM_Sound/MeasureDone";
// Words of one sample under the mask.
constexpr int kWords = 27;
// Positions of the words the fit reads within a sample.
constexpr int kLaserWord = 4, kAirWord = 16, kAdmDistanceWord = 21, kAdmTemperatureWord = 23;

QString caption()
{
    return QString::fromUtf8(g_appCaption);
}
} // namespace

// m_controller stays null without a device; startCollection and restoreCompensation then do
// nothing.
TempCompStart::TempCompStart(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TemperatureComp>()),
      m_main(MainWindowAccess::servicesOf(parent))
{
    ui->setupUi(this);
    ui->groupBox_result->hide();
    ui->UpdatePRMButton->hide();
    if (m_main.device)
        m_controller = std::make_unique<CDevController>(m_main.device);
    connect(ui->StartDataCollectButton, &QPushButton::clicked, this, &TempCompStart::CheckStartDCollection);
    connect(ui->UpdatePRMButton, &QPushButton::clicked, this, &TempCompStart::updatePrm);
    connect(ui->DurationComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TempCompStart::updateDuration);
    connect(ui->AveragComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TempCompStart::updateAverag);
}

TempCompStart::~TempCompStart()
{
    stopCollection();
}

void TempCompStart::updateDuration()
{
    // Index 1 collects 7200 samples split at 3600, index 2 collects 3600 split at 1000, and any
    // other index collects 10800 split at 3600; showResults passes m_split to the fit.
    switch (ui->DurationComboBox->currentIndex()) {
    case 1:
        m_sampleCount = 7200;
        m_split = 3600;
        break;
    case 2:
        m_sampleCount = 3600;
        m_split = 1000;
        break;
    default:
        m_sampleCount = 10800;
        m_split = 3600;
        break;
    }
}

void TempCompStart::updateAverag()
{
    // Index 1 sets the capture rate to 2, any other index to 1.
    m_averaging = ui->AveragComboBox->currentIndex() == 1 ? 2 : 1;
}

// The state decides, not the button's (translated) text.
void TempCompStart::CheckStartDCollection()
{
    // Pressed while collecting or after a completed run, the button stops the run, frees the
    // settings and drops any samples held; only from Idle does it start.
    if (m_state != State::Idle) {
        ui->groupBox->setEnabled(true);
        stopCollection();
        m_samples.clear();
        return;
    }
    startCollection();
}

void TempCompStart::setIdleTexts()
{
    ui->StartDataCollectButton->setText(tr("Start Data Collection"));
}

void TempCompStart::restoreCompensation()
{
    // Runs only while a saved set is still owed back and no upload has kept the new one. Clearing
    // the flag afterwards makes repeated stops, abandoned starts and the destructor restore just
    // once.
    if (!m_restorePending || m_updated || !m_controller)
        return;
    m_controller->resetThermalCoef(m_savedT0, m_params, m_savedSlopes);
    m_restorePending = false;
}

void TempCompStart::abandonStart()
{
    restoreCompensation();
    ui->groupBox->setEnabled(true);
}

void TempCompStart::startCollection()
{
    CZEMDevice *device = m_main.device;
    if (!m_controller || !device)
        return;
    m_supported = false;
    // Only values the tracker gave may be put back later.
    m_haveSaved = m_controller->getNewThermalCompValues(m_supported, m_savedT0, m_params, m_savedSlopes) == 0;
    m_restorePending = m_haveSaved;
    const float off[2] = {0.0f, 0.0f};
    // Zero T0 with zero slopes switches the compensation off for the collection. A refusal or an
    // unsupported tracker restores the saved values and, if the user picks Ok, closes the dialog.
    const int rc = m_controller->resetThermalCoef(0.0f, m_params, off);
    if (rc != 0 || !m_supported) {
        abandonStart();
        if (prompts().message(this, Prompts::Critical, tr("ZEM Error!"),
                              tr("This Procedure is not Supported! Check .prm File Settings!"),
                              QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
            reject();
        return;
    }

    REALTIME_INFO rt;
    rt.clear();
    DTCKESSENTIALDATA essential{};
    // Where the SMR stands decides whether the collection may start.
    if (DeviceFailure::tell(this, device, tr("Reading the SMR's position"),
                            m_controller->GetRTData(rt, essential))) {
        abandonStart();
        return;
    }
    const auto goOnDespite = [this](const QString &text) {
        return prompts().warning(this, tr("ZEM WARNING!"), text, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    };
    // Each warning appears only when its check fails, and the second only after the first was
    // accepted; Cancel on either restores and closes.
    if ((rt.admDistance > 1000.0f && !goOnDespite(tr("ADM distance is larger than 1 meter!"))) ||
        ((rt.elevation > 1.0f || rt.elevation < -1.0f) && !goOnDespite(tr("EL is out of range!")))) {
        abandonStart();
        reject();
        return;
    }

    // The duration and averaging choices stay locked until the collection ends, so m_sampleCount
    // and m_averaging match the armed request.
    ui->groupBox->setEnabled(false);
    CaptureSession::Request request;
    request.mask = kMask;
    request.count = int(m_sampleCount);
    request.mode = CaptureTriggered;
    request.rate = m_averaging;
    const int armed = m_session.start(device, request);
    if (armed != 0) {
        device->DisplayZEMErrorMessage(armed);
        abandonStart();
        return;
    }
    m_samples.clear();
    m_triggersSent = 0;
    m_samplesDone = 0;
    m_polls.clear();
    m_state = State::Collecting;
    // Without the first sample no later one is ever triggered.
    if (DeviceFailure::tell(this, device, tr("Triggering the first sample"),
                            device->TrackerCommandTrigger())) {
        stopCollection();
        ui->groupBox->setEnabled(true);
        return;
    }
    ui->StartDataCollectButton->setText(tr("Stop Data Collection"));
    ui->progressBar->setValue(0);
    m_timer.start(appClock().scaledMs(kTickMs), this);
}

void TempCompStart::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    if (!g_deviceConnected) {
        // Nothing more will come; the tracker reloads its stored values.
        m_timer.stop();
        stopCollection();
        ui->groupBox->setEnabled(true);
        return;
    }
    // The FIFO count is read on every tick; a failing read code goes to m_polls, which
    // startCollection clears.
    const unsigned n = unsigned(m_session.sampleCount());
    m_polls.tell(this, m_main.device, tr("Reading the number of samples"), m_session.lastCode());
    if (n < m_sampleCount) {
        // Triggers follow arrivals. One trigger goes out at the start, so a count of 1 here sends
        // the second and raises m_triggersSent to 1, which keeps at most one trigger outstanding.
        if (n > m_triggersSent) {
            ++m_triggersSent;
            const int rc = m_main.device->TrackerCommandTrigger();
            if (rc != 0) {
                m_main.device->DisplayZEMErrorMessage(rc);
                stopCollection();
                ui->groupBox->setEnabled(true);
                return;
            }
        }
        // Shows progress as a percentage of the chosen count; for example, 5400 of 10800 samples
        // shows 50.
        ui->progressBar->setValue(int(n * 100 / m_sampleCount));
        ui->progressBar->show();
        return;
    }
    m_timer.stop();
    m_samplesDone = std::min(n, m_sampleCount);
    sound().playSync(QLatin1String(kDoneSound));
    if (saveAtcData())
        showResults();
    ui->groupBox->setEnabled(true);
    m_triggersSent = 0;
    ui->progressBar->setValue(100);
    // The state becomes Completed even when saving or fitting failed, so the button then acts as a
    // stop.
    m_state = State::Completed;
}

bool TempCompStart::writeData(const QString &path, QString *error) const
{
    convert_unit units;
    QString lengthName;
    DiagnosticDataFile file(ZEM_MODEL_NONE, units.lengthUnitName(lengthName) + 2, QStringLiteral("mmHg"));
    file.setHeaderCommaAtEnd(false);
    // Scrambled before it takes the name: never a plain or partial file there.
    return file.save(path, m_session, int(m_samplesDone), CsvFileSave::Scrambled, error);
}

bool TempCompStart::saveAtcData()
{
    CZEMDevice *device = m_main.device;
    // The measurement stops before the file is written; if stopping fails, nothing is saved and
    // the run ends without results.
    const int rc = device->stopMeasure();
    if (rc != 0) {
        device->DisplayZEMErrorMessage(rc);
        return false;
    }
    m_timer.stop();
    if (!m_session.active())
        return false;

    const WaitCursor waiting;
    int id = 0;
    device->getTrackerID(id);
    // The default name carries the tracker ID and is relative to the current folder; its absolute
    // form seeds the save dialog.
    const QString name = QStringLiteral("ATC_Data_%1.csv").arg(id);
    QString path = name;
    // The samples stay in memory until a file holds them.
    QString why;
    // Each failed write names the absolute path and the reason, then asks for another file;
    // cancelling that dialog stops the capture and gives up the samples.
    while (!writeData(path, &why)) {
        prompts().warning(this, caption(),
                          tr("The ATC data could not be written to %1: %2. Choose another file for them.")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), why));
        path = CsvFileSave::askFileName(
            {this, tr("Save ATC Data"), QFileInfo(name).absoluteFilePath(), tr("ATC Data (*.csv)")});
        if (path.isEmpty()) {
            m_session.stop();
            return false;
        }
    }

    m_samples.clear();
    m_samples.reserve(m_samplesDone);
    const GDATCAP_TYPE *words = m_session.buffer();
    // Sample i starts at word i × kWords of the capture buffer, so sample 2 starts at word 54.
    // Three of its float words feed the fit: ADM temperature, ADM distance minus laser, and air
    // temperature.
    for (unsigned i = 0; i < m_samplesDone; ++i) {
        const GDATCAP_TYPE *s = words + std::size_t(i) * kWords;
        ThermalFit::Sample sample;
        sample.admTemperature = double(s[kAdmTemperatureWord].f);
        sample.admMinusLaser = double(s[kAdmDistanceWord].f) - double(s[kLaserWord].f);
        sample.airTemperature = double(s[kAirWord].f);
        m_samples.push_back(sample);
    }
    m_session.stop();

    const QString text =
        path == name ? tr("The data are encrypted and saved in %1 at the default application's folder. For "
                          "decrypting the file please contact to the ZEM application engineer.")
                     : tr("The data are encrypted and saved in %1. For decrypting the file please contact "
                          "to the ZEM application engineer.");
    prompts().warning(this, caption(), text.arg(path));
    return true;
}

void TempCompStart::showResults()
{
    // The fit takes the split from the duration choice and the first parameter read at the start;
    // the samples are released right after.
    const ThermalFit::Result r = ThermalFit::fit(m_samples, m_split, m_params[0]);
    m_samples.clear();
    m_samples.shrink_to_fit();
    if (r.outcome != ThermalFit::Outcome::Fitted) {
        // Nothing that was not computed is shown or sent.
        m_haveResult = false;
        ui->ResultButton->setEnabled(false);
        ui->groupBox_result->hide();
        ui->UpdatePRMButton->hide();
        QString why;
        // Each non-fitted outcome gets its own reason, and any other outcome falls to the generic
        // text.
        switch (r.outcome) {
        case ThermalFit::Outcome::InvalidAir:
            why = tr("The air temperature readings are not valid.");
            break;
        case ThermalFit::Outcome::ShortSegment:
            why = tr("Too few samples were collected.");
            break;
        case ThermalFit::Outcome::NoTemperatureRise:
            why = tr("The ADM temperature did not change during the collection.");
            break;
        default:
            why = tr("The samples do not determine the compensation.");
            break;
        }
        prompts().warning(this, caption(), tr("No ATC results: %1").arg(why));
        return;
    }
    m_newT0 = r.t0;
    m_newSlopes[0] = r.slopes[0];
    m_newSlopes[1] = r.slopes[1];
    m_haveResult = true;
    ui->lcdT0->display(double(m_newT0));
    ui->lcdS1->display(double(m_newSlopes[0]));
    ui->lcdS2->display(double(m_newSlopes[1]));
    ui->ResultButton->setEnabled(true);
}

int TempCompStart::updatePrm()
{
    if (!m_haveResult || !m_main.device)
        return 0;
    // The new T0 and slopes go out with the parameters read at the start; a refusal returns the
    // library's code and leaves the restore pending.
    const int rc = CDevController(m_main.device).updateThermalCoef(m_newT0, m_params, m_newSlopes);
    if (rc != 0) {
        prompts().warning(this, caption(), tr("Unable to update ATC Parameters!"));
        return rc;
    }
    const int uploaded = m_controller->uploadPRMFile();
    if (uploaded != 0) {
        // With values saved at the start, closing after this failure puts those values back over
        // the ones just sent.
        m_restorePending = m_haveSaved;
        // The values are live but not kept: the dialog stays for another try.
        prompts().warning(
            this, caption(),
            tr("The ATC Parameters could not be uploaded to the PRM file! Error : %1").arg(uploaded));
        return 0;
    }
    // m_updated shuts off restoreCompensation for good, so the destructor's stop keeps the
    // uploaded values.
    m_updated = true;
    prompts().warning(this, caption(), tr("Updating ATC Parameters in the PRM file was successful!"));
    accept();
    return 1;
}

void TempCompStart::stopCollection()
{
    restoreCompensation();
    // Only a live collection is told to stop measuring; if the tracker refuses, the timer, session
    // and state stay as they were.
    if (m_main.device && m_state == State::Collecting) {
        const int rc = m_main.device->stopMeasure();
        if (rc != 0) {
            m_main.device->DisplayZEMErrorMessage(rc);
            return;
        }
    }
    m_timer.stop();
    m_session.stop();
    m_triggersSent = 0;
    ui->progressBar->setValue(0);
    ui->progressBar->show();
    m_state = State::Idle;
    setIdleTexts();
}
