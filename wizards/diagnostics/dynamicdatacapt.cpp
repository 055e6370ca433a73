/*
 * A standalone dialog for a timed continuous capture: the user ticks channels, enters a point
 * count and picks a rate, and Start turns these into a one-word mask and a capture request. A
 * timer then polls the sample count each scaled second, moving the progress bar and switching the
 * Start and Stop buttons. Once the count reaches the points asked for, the samples are formatted
 * as a text log with a head and named columns, saved where the user chooses, and the capture is
 * stopped. m_capture holds the points, rate, time and serial number the log is headed with.
 */
#include "wizards/diagnostics/dynamicdatacapt.h"

#include "core/appcaption.h"
#include "core/csvfilesave.h"
#include "core/devicefailure.h"
#include "core/mainwindowservices.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/diagnostics/diagnosticscapture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace {
// Poll period in milliseconds before appClock().scaledMs adjusts it.
constexpr int kPollMs = 1000;
const char kDoneSound[] = "ZEM_Sound/MeasureDone";

// One channel box: object name, label, mask bit (zero for a box that adds nothing to the mask),
// the log's column heading (null when there is none) and whether Default ticks it.
struct BoxDef {
    const char *name;
    const char *text;
    zulong bit;
    const char *column;
    bool byDefault;
};
// In the order of the words of a sample.
const BoxDef kBoxes[] = {
    {"chk_timestamp", QT_TRANSLATE_NOOP("dynamicDataCapt", "Timestamp"), 0x1, "TIME ", true},
    {"chk_opmode", QT_TRANSLATE_NOOP("dynamicDataCapt", "Op Mode"), 0x2, "Operation_Mode ", false},
    {"chk_baseAz", QT_TRANSLATE_NOOP("dynamicDataCapt", "Base Az"), 0x8, "AZ ", true},
    {"chk_baseEl", QT_TRANSLATE_NOOP("dynamicDataCapt", "Base El"), 0x4, "EL ", true},
    {"chk_laserDist", QT_TRANSLATE_NOOP("dynamicDataCapt", "Laser Dist"), 0x10, "Laser_Distance ", true},
    {"chk_basePhXInt", QT_TRANSLATE_NOOP("dynamicDataCapt", "BasePhotoXInt"), 0x20, "PHOTOX-INT ", true},
    {"chk_basePhXDist", QT_TRANSLATE_NOOP("dynamicDataCapt", "BasePhototXDist"), 0x40, "PHOTOX-DISP ", true},
    {"chk_basePhYInt", QT_TRANSLATE_NOOP("dynamicDataCapt", "BasePhotoYInt"), 0x80, "PHOTOY-INT ", true},
    {"chk_basePhYDist", QT_TRANSLATE_NOOP("dynamicDataCapt", "BasePhotoYDist"), 0x100, "PHOTOY-DISP ", true},
    {"chk_baseTiltX", QT_TRANSLATE_NOOP("dynamicDataCapt", "BaseTiltX"), 0x200, "TiltX ", false},
    {"chk_baseTiltY", QT_TRANSLATE_NOOP("dynamicDataCapt", "BaseTiltY"), 0x400, "TiltY ", false},
    {"chk_airTemp", QT_TRANSLATE_NOOP("dynamicDataCapt", "Air Temp"), 0x10000, "Air_Temp(C) ", false},
    {"chk_airPressure", QT_TRANSLATE_NOOP("dynamicDataCapt", "Air Pressure"), 0x20000, "Air_Pressure(mmHg) ",
     false},
    {"chk_matTemp1", QT_TRANSLATE_NOOP("dynamicDataCapt", "Mat Temp1"), 0x40000, "Material_Temp1(C) ", false},
    {"chk_admDist", QT_TRANSLATE_NOOP("dynamicDataCapt", "ADM Dist"), 0x400000, "ADM_Distance(mm) ", false},
    {"chk_admIntensity", QT_TRANSLATE_NOOP("dynamicDataCapt", "ADM Intensity"), 0x200000, "ADM_Intensity(V) ",
     false},
    {"chk_admTemp1", QT_TRANSLATE_NOOP("dynamicDataCapt", "ADM Temp1"), 0x800000, "ADM_Temp1(V) ", false},
    {"chk_admTemp2", QT_TRANSLATE_NOOP("dynamicDataCapt", "ADM Temp2"), 0x1000000, "ADM_Temp2 ", false},
    {"chk_tubeIntensity", QT_TRANSLATE_NOOP("dynamicDataCapt", "Tube Intensity"), 0x2000000, "LASERTube_Int ",
     true},
    {"chk_AirHumidty", QT_TRANSLATE_NOOP("dynamicDataCapt", "Air Humidity"), 0, nullptr, false},
};
// Rate items 1 to 5: the divider passed to the capture and samples a second.
const struct {
    // divider goes into request.rate; rate feeds the log's duration and period.
    zulong divider;
    int rate;
} kRates[] = {{999, 1}, {99, 10}, {9, 100}, {6, 167}, {3, 333}};
// Five entries, so valid combo indexes run 1 to 5; index 0 is the "Choose Rate" prompt.
constexpr int kRateCount = int(sizeof(kRates) / sizeof(kRates[0]));
// Op mode names indexed by the sample's mode value, each with its trailing space; only values 0 to
// 8 have one.
const char *const kModes[] = {"Idle ",          "Position ",      "Track ",
                              "Track_Idle ",    "Tach_Tune ",     "Index_Search ",
                              "Init_Position ", "Spiral_Search ", "ADM_Search "};

// Returns the heading of the box whose bit is 1 << bitIndex, e.g. bitIndex 3 gives 0x8 and "AZ ";
// a bit no box carries gives an empty heading.
const char *columnName(int bitIndex)
{
    for (const BoxDef &b : kBoxes)
        if (b.bit == (zulong(1) << bitIndex))
            return b.column;
    return "";
}
} // namespace

// The controller exists only with a device, and the result of switching diagnostics on is passed
// to DeviceFailure::tell.
dynamicDataCapt::dynamicDataCapt(MainWindowServices &window) : QDialog(nullptr), m_window(window)
{
    buildForm();
    if (m_window.device) {
        m_controller = std::make_unique<CDevController>(m_window.device);
        DeviceFailure::tell(this, m_window.device, tr("Switching the diagnostic output on"),
                            m_controller->SetDiagnostic(true));
    }
    m_rate->addItems({tr("Choose Rate"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"),
                      QStringLiteral("167"), QStringLiteral("333")});
    m_group->setEnabled(true);
    // Unticking everything and then ticking the defaults mirrors the Default radio; checking
    // m_default then emits toggled and repeats it.
    tick(false, false);
    tick(true, true);
    m_default->setChecked(true);
    m_stop->setEnabled(false);
    // Defaults: 3000 points at combo index 2, the 10-a-second item, a 300 s capture.
    m_points->setText(QStringLiteral("3000"));
    m_rate->setCurrentIndex(2);
}

// A running capture stops before its buffer goes (the session's rule).
dynamicDataCapt::~dynamicDataCapt()
{
    m_session.stop();
    m_timer.stop();
}

// Closed during a capture: the capture is stopped first, a refusal said.
void dynamicDataCapt::reject()
{
    // The timer stops first so no poll reads the session while it is being stopped.
    m_timer.stop();
    DiagnosticsCapture::stop(m_session, this);
    QDialog::reject();
}

void dynamicDataCapt::buildForm()
{
    setObjectName(QStringLiteral("dynamicDataCapt"));
    setWindowTitle(tr("Data capture parameter dialog"));
    auto *layout = new QVBoxLayout(this);
    m_group = new QGroupBox(tr("Select parameters for data collection"), this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    m_group->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    auto *grid = new QGridLayout(m_group);
    int i = 0;
    for (const BoxDef &b : kBoxes) {
        auto *box = new QCheckBox(tr(b.text), m_group);
        box->setObjectName(QLatin1String(b.name));
        box->setStyleSheet(QStringLiteral("color:black"));
        // Box i goes to row i / 4, column i % 4, so the 20 boxes fill five rows.
        grid->addWidget(box, i / 4, i % 4);
        m_boxes.append({box, b.bit, b.byDefault});
        ++i;
    }
    layout->addWidget(m_group);
    auto *radios = new QHBoxLayout;
    m_selectAll = new QRadioButton(tr("Select All"), this);
    m_selectAll->setObjectName(QStringLiteral("rad_selectAll"));
    m_unselectAll = new QRadioButton(tr("Unselect All"), this);
    m_unselectAll->setObjectName(QStringLiteral("rad_unselectAll"));
    m_default = new QRadioButton(tr("Default"), this);
    m_default->setObjectName(QStringLiteral("rad_default"));
    radios->addWidget(m_selectAll);
    radios->addWidget(m_unselectAll);
    radios->addWidget(m_default);
    layout->addLayout(radios);
    auto *inputs = new QHBoxLayout;
    auto *pointsLabel = new QLabel(tr("Points:"), this);
    pointsLabel->setObjectName(QStringLiteral("label"));
    m_points = new QLineEdit(this);
    m_points->setObjectName(QStringLiteral("lineEditPoints"));
    auto *rateLabel = new QLabel(tr("Rate:"), this);
    rateLabel->setObjectName(QStringLiteral("label_2"));
    m_rate = new QComboBox(this);
    m_rate->setObjectName(QStringLiteral("comboBoxRate"));
    inputs->addWidget(pointsLabel);
    inputs->addWidget(m_points);
    inputs->addWidget(rateLabel);
    inputs->addWidget(m_rate);
    layout->addLayout(inputs);
    auto *buttons = new QHBoxLayout;
    m_start = new QPushButton(tr("Start"), this);
    m_start->setObjectName(QStringLiteral("pushBtnStart"));
    m_stop = new QPushButton(tr("Stop"), this);
    m_stop->setObjectName(QStringLiteral("pushBtnStop"));
    buttons->addWidget(m_start);
    buttons->addWidget(m_stop);
    layout->addLayout(buttons);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    connect(m_start, &QPushButton::clicked, this, &dynamicDataCapt::on_pushBtnStart_clicked);
    connect(m_stop, &QPushButton::clicked, this, &dynamicDataCapt::on_pushBtnStop_clicked);
    connect(m_selectAll, &QRadioButton::toggled, this, &dynamicDataCapt::on_rad_selectAll_toggled);
    connect(m_unselectAll, &QRadioButton::toggled, this, &dynamicDataCapt::on_rad_unselectAll_toggled);
    connect(m_default, &QRadioButton::toggled, this, &dynamicDataCapt::on_rad_default_toggled);
}

// The boxes that carry a bit (all, or the default ones) get the state on.
void dynamicDataCapt::tick(bool on, bool defaultsOnly)
{
    // Boxes with no bit are skipped, so no radio ever ticks or unticks them.
    for (const Box &b : qAsConst(m_boxes))
        if (b.bit && (!defaultsOnly || b.byDefault))
            b.box->setChecked(on);
}

void dynamicDataCapt::on_rad_selectAll_toggled(bool)
{
    // Select All locks the boxes by disabling the group; the other two radios enable it again.
    m_group->setEnabled(false);
    tick(true, false);
}

void dynamicDataCapt::on_rad_unselectAll_toggled(bool)
{
    m_group->setEnabled(true);
    tick(false, false);
}

void dynamicDataCapt::on_rad_default_toggled(bool)
{
    m_group->setEnabled(true);
    tick(false, false);
    tick(true, true);
}

TCKDATAMASK dynamicDataCapt::buildCaptureMask() const
{
    TCKDATAMASK mask{{0, 0}};
    // Every bit in the table lies in word 0, so word 1 stays zero.
    for (const Box &b : m_boxes)
        if (b.bit && b.box->isChecked())
            mask.word[0] |= b.bit;
    return mask;
}

// Points and rate are kept from here on: the file's head reads these.
void dynamicDataCapt::on_pushBtnStart_clicked()
{
    const QString caption = QString::fromUtf8(g_appCaption);
    // Text that is not a base-10 integer parses to 0 and is refused just below.
    const int points = m_points->text().toInt(nullptr, 10);
    if (points <= 0) {
        prompts().information(this, caption, tr("Please check input point number is correct."));
        return;
    }
    const TCKDATAMASK mask = buildCaptureMask();
    const int rateIndex = m_rate->currentIndex();
    // A mask giving zero words per sample, with no bit-carrying box ticked, is refused along with
    // an index outside 1 to 5.
    if (rateIndex < 1 || rateIndex > kRateCount || CaptureVocabulary::wordsPerSample(mask) == 0) {
        prompts().information(this, caption,
                              tr("Please check the parameter number /or rate input is correct."));
        return;
    }
    std::size_t words = 0;
    // A false from bufferWords for this mask and point count is reported as a memory failure
    // before anything starts.
    if (!CaptureVocabulary::bufferWords(mask, zulong(points), words)) {
        prompts().information(this, caption, tr("The memory allocation failed."));
        return;
    }
    m_timer.stop();
    // An earlier capture is stopped first; if the tracker refuses, no new one starts.
    if (!DiagnosticsCapture::stop(m_session, this))
        return;
    CaptureSession::Request request;
    request.mask = mask;
    request.count = points;
    request.mode = CaptureContinuous;
    // Example: index 2 passes divider 99 here and keeps rate 10 below.
    request.rate = kRates[rateIndex - 1].divider;
    // Only a buffer that could not be had is the memory's fault; any other
    // refusal is the tracker's, said with its code.
    const DiagnosticsCapture::Started started =
        DiagnosticsCapture::startAndTrigger(m_session, m_window.device, request, this);
    if (started == DiagnosticsCapture::Started::NoMemory)
        prompts().information(this, caption, tr("The memory allocation failed."));
    // NoMemory was reported just above and Refused inside startAndTrigger, so both simply return.
    if (started != DiagnosticsCapture::Started::Running)
        return;
    m_capture.points = points;
    m_capture.rate = kRates[rateIndex - 1].rate;
    // Resets the remembered count and told flag so this capture starts from zero.
    m_count.restart();
    m_progress->setValue(0);
    m_timer.start(appClock().scaledMs(kPollMs), this);
}

// Stopping ends the capture and its poll; a stopped capture writes no file.
void dynamicDataCapt::on_pushBtnStop_clicked()
{
    m_timer.stop();
    DiagnosticsCapture::stop(m_session, this);
    m_start->setEnabled(true);
    m_stop->setEnabled(false);
}

void dynamicDataCapt::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    const int count = m_count.read(m_session, this);
    // A positive count shows the capture is running, so Start is disabled and Stop enabled.
    if (count > 0) {
        m_start->setEnabled(false);
        m_stop->setEnabled(true);
    }
    // Once the active session holds at least the points asked for, polling stops and the log is
    // written, which also ends the capture.
    if (m_session.active() && count >= m_capture.points) {
        m_timer.stop();
        writeCaptureText();
        m_start->setEnabled(true);
        m_stop->setEnabled(false);
        sound().playSync(QLatin1String(kDoneSound));
    }
    // qint64 keeps count * 100 from overflowing; 1500 of 3000 points gives 50. A count past the
    // points, e.g. 3100 giving 103, leaves the bar as it is; before any start points is 0 and so
    // is percent.
    const int percent = m_capture.points > 0 ? int(qint64(count) * 100 / m_capture.points) : 0;
    if (percent <= 100)
        m_progress->setValue(percent);
}

QString dynamicDataCapt::captureText(const CaptureSession &session, const Capture &capture)
{
    const TCKDATAMASK &mask = session.mask();
    const int words = CaptureVocabulary::wordsPerSample(mask);
    QString text;
    QTextStream out(&text);
    out << tr("Lunvexa Data Log\n");
    out << tr("Tracker S/N: %1\n").arg(capture.trackerId);
    out << tr("PacketSize: %1, Record: %2\n").arg(words).arg(capture.points);
    out << tr("Created: %1\n\n").arg(capture.created.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")));
    // Integer arithmetic: 3000 points at rate 10 give 300 s and a 100 ms period; rate 333 gives a
    // 3 ms period.
    out << tr("Duration: %1s, Period: %2ms, DataSet: %3\n")
               .arg(capture.points / capture.rate)
               .arg(1000 / capture.rate)
               .arg(capture.points);
    // Headings follow the column order CaptureVocabulary gives for the mask.
    for (const CaptureVocabulary::Column &c : CaptureVocabulary::columns(mask))
        out << columnName(c.bitIndex);
    out << '\n';
    // Rows are read for the points asked for; timerEvent calls this only once the count is at
    // least that large.
    for (int n = 0; n < capture.points; ++n) {
        for (const CaptureVocabulary::Value &v : session.sample(n)) {
            const int bit = v.column.bitIndex;
            // Bit 0 prints as an integer, bit 1 as its mode name (2 gives "Track "), and every
            // other column as a float with six significant digits.
            if (bit == 0)
                out << v.word.i << ' ';
            else if (bit == 1 && v.word.i >= 0 && v.word.i < int(sizeof(kModes) / sizeof(kModes[0])))
                out << kModes[v.word.i];
            else if (bit == 1)
                out << v.word.i << ' '; // a mode without a text keeps its column
            else
                out << QString::number(double(v.word.f), 'g', 6) << ' ';
        }
        out << '\n';
    }
    out.flush();
    return text;
}

// The file's name and head carry the serial number; one not read is said.
void dynamicDataCapt::readTrackerId()
{
    // Without a device nothing is read and trackerId keeps whatever value it held.
    if (m_window.device)
        DeviceFailure::tell(
            this, m_window.device, tr("Reading the tracker's serial number"),
            m_window.device->getTrackerID(m_capture.trackerId),
            tr("The file is named and headed with serial number %1.").arg(m_capture.trackerId));
}

// A file that cannot be written is asked for again; the samples stay until
// one is written or the user cancels.
void dynamicDataCapt::writeCaptureText()
{
    m_timer.stop();
    if (!m_session.active()) {
        accept();
        return;
    }
    // Time and serial number are taken once, so the suggested name and the log's head carry the
    // same values.
    m_capture.created = appClock().now();
    readTrackerId();
    // Suggests T, the serial number, an underscore and the creation time as MMddyyyy_hhmmss, in
    // the folder last saved to.
    const QString suggested = CsvFileSave::inLastFolder(
        m_window.lastSavePath, QStringLiteral("T%1_").arg(m_capture.trackerId) +
                                   m_capture.created.toString(QStringLiteral("MMddyyyy_hhmmss")));
    // Built once, so each retry writes the same bytes.
    const QByteArray bytes = captureText(m_session, m_capture).toUtf8();
    for (;;) {
        const QString path = CsvFileSave::askFileName({this, tr("Save File"), suggested, tr("*.txt")});
        // An empty path means the user cancelled the file dialog.
        if (path.isEmpty())
            break;
        QString why;
        if (CsvFileSave::writeBytes(path, bytes, &why)) {
            // Only a successful write updates the remembered path.
            m_window.lastSavePath = path;
            break;
        }
        prompts().warning(this, QString::fromUtf8(g_appCaption), CsvFileSave::failureText(path, why));
    }
    // Saved or cancelled, the capture is stopped here.
    DiagnosticsCapture::stop(m_session, this);
}
