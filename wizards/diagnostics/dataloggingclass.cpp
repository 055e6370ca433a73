/*
 * Dialog that switches the device library's data logs and records averaged real-time points to a
 * CSV file. The constructor loads the checkboxes from the main window's kept flag array. OK sends
 * only the switches that changed through CDevController and writes the accepted states back into
 * that array. When averaged data is checked, startAveragedCapture starts a triggered capture, and
 * timerEvent polls the point count, triggers each next point and saves once enough have arrived.
 * STOP, closing the window or a failed trigger go through endCapture, which saves what arrived
 * before closing.
 */
#include "wizards/diagnostics/dataloggingclass.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "core/diagnosticdatafile.h"
#include "core/mainwindowaccess.h"
#include "core/textwidget.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/diagnostics/diagnosticscapture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimerEvent>

namespace {
// Poll interval of the averaged capture, passed through appClock's scaling.
constexpr int kPollMs = 50;
const char kTriggeredSound[] = "ZEM_Sound/Triggered.wav";
// The 27 base channels, one word each.
constexpr zulong kBaseChannels = 0x07FFFFFF;
// The averaged file keeps three decimals and the device's units.
constexpr int kDecimals = 3;
constexpr zulong kCollectionPeriodMs = 100;
constexpr zulong kProbeValue = 1;
// Indexed like kRateItems: the entry for a rate in Hz is its period in ms, so 1000 Hz gives 1 and
// 0.01 Hz gives 100000; index 0 ("Default") equals the 1 Hz entry.
const zulong kPeriods[] = {1000, 1, 10, 100, 1000, 10000, 100000};
const char *const kRateItems[] = {
    QT_TRANSLATE_NOOP("DataLoggingClass", "@ Default 1Hz"), QT_TRANSLATE_NOOP("DataLoggingClass", "@ 1000Hz"),
    QT_TRANSLATE_NOOP("DataLoggingClass", "@ 100Hz"),       QT_TRANSLATE_NOOP("DataLoggingClass", "@ 10Hz"),
    QT_TRANSLATE_NOOP("DataLoggingClass", "@ 1Hz"),         QT_TRANSLATE_NOOP("DataLoggingClass", "@ 0.1Hz"),
    QT_TRANSLATE_NOOP("DataLoggingClass", "@ 0.01Hz")};
} // namespace

DataLoggingClass::DataLoggingClass(QWidget *parent)
    : QDialog(parent), m_window(MainWindowAccess::servicesOf(parent))
{
    buildForm();
    // The combos are connected in buildForm before filling, so the first addItem moves each to
    // index 0 and its handler sets that period to kPeriods[0].
    for (QComboBox *box : {m_rawRate, m_admRate, m_instantRate})
        for (const char *item : kRateItems)
            box->addItem(tr(item));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("CANCEL"));
    m_ok->setEnabled(true);

    // Slots 0 to 5 of the kept array follow the Flag enum, which lets on_okButton_clicked copy by
    // index; slot 6 is the probe log. Averaged (slot 3) is never loaded, so each dialog starts
    // with it unchecked.
    const bool *kept = m_window.dataLoggingFlags;
    m_chkRaw->setChecked(kept[0]);
    m_chkAdm->setChecked(kept[1]);
    m_chkInstant->setChecked(kept[2]);
    m_chkThermal->setChecked(kept[4]);
    // The thermal log goes out with the ADM switch, so it can only be chosen while ADM logging is
    // on.
    m_chkThermal->setEnabled(kept[1]);
    m_chkCollection->setChecked(kept[5]);
    m_chkProbe->setChecked(kept[6]);
    m_chkAveraged->setChecked(false);
    m_flags[Raw] = kept[0];
    m_flags[Adm] = kept[1];
    m_flags[Instant] = kept[2];
    m_flags[Thermal] = kept[4];
    m_flags[Collection] = kept[5];
}

DataLoggingClass::~DataLoggingClass()
{
    // Stops the poll before the members it reads are destroyed.
    m_timer.stop();
}

void DataLoggingClass::buildForm()
{
    setObjectName(QStringLiteral("LowLevelDataLog"));
    setWindowTitle(tr("Data Logging"));
    resize(406, 563);
    auto *grid = new QGridLayout(this);
    auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    m_chkRaw = check("chkUDPData", tr("Raw data from firmware :"));
    m_rawRate = combo("comboBoxUDPData");
    m_chkAdm = check("chkADMModuleData", tr("ADM Comp data(without QVC) :"));
    m_admRate = combo("comboBoxADMModule");
    m_chkThermal = check("chkLogThermalFile", tr("Log ADM thermal comp data separately"));
    m_chkCollection = check("chkDataCollectionLog", tr("During regular data collection"));
    m_chkProbe = check("chkDataCollectionZPModel", tr("Probe data"));
    auto *realtime = new QLabel(tr("REALTIME DATA"), this);
    realtime->setObjectName(QStringLiteral("label"));
    QFont bold = realtime->font();
    bold.setPointSize(10);
    bold.setBold(true);
    realtime->setFont(bold);
    m_chkInstant = check("chkRTInfo", tr("Realtime data(instantaneous) :"));
    m_instantRate = combo("comboBoxRTInfo");
    m_chkAveraged = check("chkRTAverageData", tr("Realtime averaged data "));
    auto *totalLabel = new QLabel(tr("# of points to collect  :"), this);
    totalLabel->setObjectName(QStringLiteral("lblTotalPoints"));
    m_totalPoints = new QLineEdit(this);
    m_totalPoints->setObjectName(QStringLiteral("txtTotalPts"));
    m_totalPoints->setInputMethodHints(Qt::ImhDigitsOnly);
    auto *periodLabel = new QLabel(tr("Avg period(in sec) :"), this);
    periodLabel->setObjectName(QStringLiteral("lblPointsToAverage"));
    m_averagePeriod = new QLineEdit(this);
    m_averagePeriod->setObjectName(QStringLiteral("txtAveragePts"));
    m_averagePeriod->setInputMethodHints(Qt::ImhDigitsOnly);
    auto *collectedLabel = new QLabel(tr("Collected points"), this);
    collectedLabel->setObjectName(QStringLiteral("label_2"));
    m_pointWidget = new TextWidget(this);
    m_pointWidget->setObjectName(QStringLiteral("pointWidget"));
    m_pointWidget->setWholeGlyphFit(true);
    m_pointWidget->setMinimumHeight(40);
    m_ok = new QPushButton(tr("START"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(tr("CANCEL"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));

    int row = 0;
    grid->addWidget(m_chkRaw, row, 0);
    grid->addWidget(m_rawRate, row++, 1);
    grid->addWidget(m_chkAdm, row, 0);
    grid->addWidget(m_admRate, row++, 1);
    // Spans both columns, aligned right, so it sits as a sub-option under the ADM row.
    grid->addWidget(m_chkThermal, row++, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(m_chkCollection, row++, 0, 1, 2);
    grid->addWidget(m_chkProbe, row++, 0, 1, 2);
    grid->addWidget(realtime, row++, 0, 1, 2);
    grid->addWidget(m_chkInstant, row, 0);
    grid->addWidget(m_instantRate, row++, 1);
    grid->addWidget(m_chkAveraged, row++, 0, 1, 2);
    grid->addWidget(totalLabel, row, 0);
    grid->addWidget(m_totalPoints, row++, 1);
    grid->addWidget(periodLabel, row, 0);
    grid->addWidget(m_averagePeriod, row++, 1);
    grid->addWidget(collectedLabel, row, 0);
    grid->addWidget(m_pointWidget, row++, 1);
    grid->addWidget(m_ok, row, 0);
    grid->addWidget(m_cancel, row, 1);

    // QOverload picks the int form of currentIndexChanged, which is overloaded in Qt 5.
    connect(m_rawRate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DataLoggingClass::on_comboBoxUDPData_currentIndexChanged);
    connect(m_admRate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DataLoggingClass::on_comboBoxADMModule_currentIndexChanged);
    connect(m_instantRate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DataLoggingClass::on_comboBoxRTInfo_currentIndexChanged);
    connect(m_chkRaw, &QCheckBox::clicked, this, &DataLoggingClass::on_chkUDPData_clicked);
    connect(m_chkAdm, &QCheckBox::clicked, this, &DataLoggingClass::on_chkADMModuleData_clicked);
    connect(m_chkThermal, &QCheckBox::clicked, this, &DataLoggingClass::on_chkLogThermalFile_clicked);
    connect(m_chkInstant, &QCheckBox::clicked, this, &DataLoggingClass::on_chkRTInfo_clicked);
    connect(m_chkAveraged, &QCheckBox::clicked, this, &DataLoggingClass::on_chkRTAverageData_clicked);
    connect(m_chkCollection, &QCheckBox::clicked, this, &DataLoggingClass::on_chkDataCollectionLog_clicked);
    connect(m_ok, &QPushButton::clicked, this, &DataLoggingClass::on_okButton_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &DataLoggingClass::on_cancelButton_clicked);
}

zulong DataLoggingClass::ratePeriod(int index)
{
    // Out-of-range indexes, including -1 from an emptied combo, fall back to the default period.
    if (index < 0 || index >= int(sizeof(kPeriods) / sizeof(kPeriods[0])))
        return kPeriods[0];
    return kPeriods[index];
}

void DataLoggingClass::on_comboBoxUDPData_currentIndexChanged(int index)
{
    m_rawPeriod = ratePeriod(index);
}

void DataLoggingClass::on_comboBoxADMModule_currentIndexChanged(int index)
{
    m_admPeriod = ratePeriod(index);
}

void DataLoggingClass::on_comboBoxRTInfo_currentIndexChanged(int index)
{
    m_instantPeriod = ratePeriod(index);
}

void DataLoggingClass::on_chkUDPData_clicked()
{
    m_flags[Raw] = m_chkRaw->isChecked();
}

void DataLoggingClass::on_chkADMModuleData_clicked()
{
    m_flags[Adm] = m_chkAdm->isChecked();
    m_chkThermal->setEnabled(m_flags[Adm]);
    // The thermal flag is cleared with the box, so OK never sends thermal logging without ADM.
    if (!m_flags[Adm]) {
        m_chkThermal->setChecked(false);
        m_flags[Thermal] = false;
    }
}

void DataLoggingClass::on_chkLogThermalFile_clicked()
{
    m_flags[Thermal] = m_chkThermal->isChecked();
}

void DataLoggingClass::on_chkRTInfo_clicked()
{
    m_flags[Instant] = m_chkInstant->isChecked();
    // The button reads START only while the last checked box leads to a capture; checking
    // instantaneous or collection logging turns it back to OK.
    if (m_flags[Instant])
        m_ok->setText(tr("OK"));
}

void DataLoggingClass::on_chkRTAverageData_clicked()
{
    m_flags[Averaged] = m_chkAveraged->isChecked();
    if (m_flags[Averaged])
        m_ok->setText(tr("START"));
}

void DataLoggingClass::on_chkDataCollectionLog_clicked()
{
    m_flags[Collection] = m_chkCollection->isChecked();
    if (m_flags[Collection])
        m_ok->setText(tr("OK"));
}

// Only the switches that changed are sent; the probe log every time.
void DataLoggingClass::on_okButton_clicked()
{
    const QString caption = QString::fromUtf8(g_appCaption);
    // Both real-time choices use the same sampler, so OK refuses until one is cleared and leaves
    // everything unchanged.
    if (m_flags[Instant] && m_flags[Averaged]) {
        prompts().warning(
            this, caption,
            tr("You cannot choose both realtime instantaneous and averaged data at the same time! "
               "Please select one."));
        return;
    }
    // A switch the tracker refused is said and keeps its old state, so that
    // the next OK sends it again.
    bool *kept = m_window.dataLoggingFlags;
    // One entry per Flag; true keeps that switch's old kept state.
    bool refused[FlagCount] = {};
    CZEMDevice *device = m_window.device;
    if (device) {
        CDevController controller(device);
        // DeviceFailure::tell's result is stored as refused, so true marks a failed call that was
        // reported to the user.
        const auto told = [&](int code, const QString &step) {
            return DeviceFailure::tell(this, device, step, code);
        };
        if (m_flags[Raw] != kept[0])
            refused[Raw] = told(controller.collectTckRawData(m_flags[Raw], m_rawPeriod),
                                tr("Switching the raw firmware data log"));
        // ADM and thermal logging go in one call, so a refusal keeps both old states.
        if (m_flags[Adm] != kept[1])
            refused[Adm] = refused[Thermal] =
                told(controller.collectADMModuleData(m_flags[Adm], m_admPeriod, m_flags[Thermal]),
                     tr("Switching the ADM compensation data log"));
        if (m_flags[Instant] != kept[2])
            refused[Instant] = told(controller.collectDataSamplerData(m_flags[Instant], m_instantPeriod),
                                    tr("Switching the real-time data log"));
        if (m_flags[Collection] != kept[5])
            refused[Collection] =
                told(controller.collectDataCollectionData(m_flags[Collection], kCollectionPeriodMs),
                     tr("Switching the data collection log"));
        const bool probe = m_chkProbe->isChecked();
        // The probe log is sent on every OK; kept[6] lies outside the Flag range and changes only
        // on success.
        if (!told(controller.collectTaskManagerData(probe, kProbeValue), tr("Switching the probe data log")))
            kept[6] = probe;
    }
    // With no device nothing is sent and every flag is kept as chosen; this also stores the
    // Averaged flag in slot 3.
    for (int i = 0; i < FlagCount; ++i)
        if (!refused[i])
            kept[i] = m_flags[i];
    // Without averaged data the dialog closes; otherwise it stays open for the capture.
    if (!m_flags[Averaged]) {
        accept();
        return;
    }
    startAveragedCapture();
}

void DataLoggingClass::startAveragedCapture()
{
    const QString caption = QString::fromUtf8(g_appCaption);
    // Text that is not a number converts to 0 and fails the range check.
    const unsigned period = m_averagePeriod->text().toUInt();
    const int points = m_totalPoints->text().toInt();
    const bool periodOk = period >= 1 && period <= 10;
    if (!periodOk)
        prompts().warning(this, caption, tr("Enter sample period between 1 and 10."));
    if (points <= 0)
        prompts().warning(this, caption, tr("Enter number of points to collect."));
    if (!periodOk || points <= 0)
        return;
    CaptureSession::Request request;
    // Mask of the 27 base channels, none of the extended ones.
    request.mask = TCKDATAMASK{{kBaseChannels, 0}};
    request.count = points;
    request.mode = CaptureTriggered;
    request.rate = period;
    m_points = points;
    m_triggers = 0;
    m_collected = 0;
    // Any earlier session is stopped first; if it cannot be stopped the new capture is not
    // started.
    m_timer.stop();
    if (!DiagnosticsCapture::stop(m_session, this))
        return;
    // The count restarts so that points from an earlier capture are not counted.
    m_count.restart();
    std::size_t words = 0;
    // bufferWords checks that the buffer for this many points can be sized; if not, nothing is
    // started and NoMemory is reported.
    const DiagnosticsCapture::Started started =
        CaptureVocabulary::bufferWords(request.mask, zulong(points), words)
            ? DiagnosticsCapture::startAndTrigger(m_session, m_window.device, request, this)
            : DiagnosticsCapture::Started::NoMemory;
    if (started == DiagnosticsCapture::Started::NoMemory)
        prompts().warning(this, caption, tr("Cannot allocate memory: %1").arg(tr("%1 points").arg(points)));
    // Only NoMemory is warned here; any other result that is not Running just returns with the
    // dialog unchanged.
    if (started != DiagnosticsCapture::Started::Running)
        return;
    // OK stays disabled while the capture runs; CANCEL becomes STOP and goes through endCapture.
    m_timer.start(appClock().scaledMs(kPollMs), this);
    m_ok->setEnabled(false);
    m_cancel->setText(tr("STOP"));
}

// Each later point is triggered once the FIFO holds the one before. A trigger
// that fails ends the capture with what has arrived.
void DataLoggingClass::timerEvent(QTimerEvent *event)
{
    // Timers that are not the poll go to the base class.
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    const zulong n = zulong(m_count.read(m_session, this));
    // Enough points: save, and close only when the file was written; otherwise OK comes back so
    // the user can retry.
    if (n >= zulong(m_points)) {
        m_collected = n;
        m_flags[Averaged] = false;
        m_timer.stop();
        if (saveCapturedData() == Written)
            accept();
        m_ok->setEnabled(true);
        m_triggers = 0;
        return;
    }
    // A point arrived since the last trigger, so the next is triggered. Example with 3 points: n =
    // 1 triggers (1), n = 2 triggers (2), n = 3 saves; the first point comes from startAndTrigger.
    if (n > m_triggers) {
        // Without a device the not-connected code takes the failure path.
        const int rc = m_window.device ? m_window.device->TrackerCommandTrigger() : int(ZS_NOT_CONNECTED);
        if (rc != 0) {
            m_timer.stop();
            m_collected = n;
            if (m_window.device)
                m_window.device->DisplayZEMErrorMessage(rc);
            endCapture();
            return;
        }
        sound().playSync(QLatin1String(kTriggeredSound));
        ++m_triggers;
    }
    m_collected = n;
    // The counter shows triggers sent, one less than points once the next point is pending.
    m_pointWidget->setText(QString::number(m_triggers));
}

// STOP or a failed trigger: the samples so far go to the file, then the
// dialog closes.
void DataLoggingClass::endCapture()
{
    // OK comes back even when the save below fails and the dialog stays open.
    m_ok->setEnabled(true);
    TCK_CAPTUREMODE mode = CaptureNone;
    if (m_window.device)
        m_window.device->getDataCaptureMode(mode);
    // The device's capture mode and the session are both checked, so a capture still running on
    // either side is saved first.
    if (mode != CaptureNone || m_session.active()) {
        m_flags[Averaged] = false;
        m_collected = zulong(m_count.read(m_session, this));
        // WriteFailed keeps the dialog and the samples for another try; Written and NotWritten go
        // on to close.
        if (saveCapturedData() == WriteFailed)
            return;
    }
    DiagnosticsCapture::stop(m_session, this);
    // The base reject is called so the override does not route back into on_cancelButton_clicked.
    QDialog::reject();
}

void DataLoggingClass::on_cancelButton_clicked()
{
    m_timer.stop();
    endCapture();
}

// Escape and the window's close button end a running capture as STOP does:
// the points that arrived are saved first, the tracker's measurement stopped.
void DataLoggingClass::reject()
{
    // With no session running, Escape closes at once without touching the device.
    if (!m_session.active()) {
        QDialog::reject();
        return;
    }
    on_cancelButton_clicked();
}

DataLoggingClass::SaveResult DataLoggingClass::saveCapturedData()
{
    // The row count is taken before anything here can change m_collected.
    const int rows = int(m_collected);
    m_triggers = 0;
    CZEMDevice *device = m_window.device;
    if (device) {
        // The measurement is stopped before the file dialog; a refusal is shown and nothing is
        // written.
        const int rc = device->stopMeasure();
        if (rc != 0) {
            device->DisplayZEMErrorMessage(rc);
            return NotWritten;
        }
    }
    ZEMDEVICE_MODEL model = ZEM_MODEL_NONE;
    if (device)
        device->getModel(model);
    m_timer.stop();
    // With no session there are no samples, which counts as Written so the dialog can close.
    if (!m_session.active())
        return Written;
    const QString path = CsvFileSave::askFileName(
        {this, tr("Save File"),
         CsvFileSave::inLastFolder(m_window.lastSavePath, QStringLiteral("untitled.csv")), tr("*.csv")});
    // Cancelling the file dialog keeps the session and its samples.
    if (path.isEmpty())
        return NotWritten;
    QString why;
    // Three decimals and mmHg pressure, whatever units the main window shows.
    if (!DiagnosticDataFile(model, kDecimals, QStringLiteral("mmHg"))
             .save(path, m_session, rows, CsvFileSave::Plain, &why)) {
        prompts().warning(this, QString::fromUtf8(g_appCaption), CsvFileSave::failureText(path, why));
        return WriteFailed;
    }
    m_window.lastSavePath = path;
    // The session is stopped only after a successful write, so a failed write keeps the samples.
    DiagnosticsCapture::stop(m_session, this);
    return Written;
}
