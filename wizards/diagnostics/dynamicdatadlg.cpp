/*
 * Shows sixteen values from the controller's diagnostic record in four group boxes, built from two
 * tables. kGroups gives the boxes. kFields gives each value's box, label, edit name, unit
 * conversion, decimals and accessor. buildForm makes one read-only line edit per field in table
 * order, and timerEvent reads kFields by the same index, so m_edits and the table must stay in
 * step. The constructor switches the diagnostic output on and starts the refresh timer; reject and
 * the destructor stop the timer before switching it off. A mouse press pauses or resumes the
 * timer, and Capture Data runs the capture dialog modally.
 */
#include "wizards/diagnostics/dynamicdatadlg.h"

#include "core/devicefailure.h"
#include "core/fieldroom.h"
#include "core/mainwindowaccess.h"
#include "core/shownnumber.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "wizards/diagnostics/dynamicdatacapt.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimerEvent>

namespace {
// Refresh period before appClock's scaling, used both at the start and when a pause ends.
constexpr int kRefreshMs = 100;
// Field width passed to ShownNumber::fixed for every value, whatever its decimals.
constexpr int kFieldWidth = 12;

// Which convert_unit call turns a raw value into display units; None shows the raw value as read.
enum Conversion { None, Temperature, Length };

// group indexes kGroups and must lie in 0..3, since buildForm uses it directly as forms[f.group];
// value pulls the raw number out of a record.
struct FieldDef {
    int group;
    const char *label;
    const char *edit;
    Conversion conversion;
    int decimals;
    double (*value)(const TCKDIAGDATA &);
};

struct GroupDef {
    const char *name;
    const char *title;
};

// The position here sets the grid cell: entry i goes to row i/2, column i%2, so Shaft Data (index
// 2) lands at row 1, column 0.
const GroupDef kGroups[] = {
    {"trackSensorGroupBox", QT_TRANSLATE_NOOP("dynamicDataDlg", "Tracking Sensor")},
    {"enviGroupBox", QT_TRANSLATE_NOOP("dynamicDataDlg", "environment Sensor")},
    {"shaftDataGroupBox", QT_TRANSLATE_NOOP("dynamicDataDlg", "Shaft Data")},
    {"levelSensorGroupBox", QT_TRANSLATE_NOOP("dynamicDataDlg", "Level Sensor")},
};

// In the order the values are refreshed.
// clang-format off
const FieldDef kFields[] = {
    {0, QT_TRANSLATE_NOOP("dynamicDataDlg", "X-Intensity(bit):"), "xIntensityLineEdit", None, 0,
     [](const TCKDIAGDATA &d) { return double(d.basePhotoX); }},
    {0, QT_TRANSLATE_NOOP("dynamicDataDlg", "X-Distance(bit):"), "xDistanceLineEdit", None, 0,
     [](const TCKDIAGDATA &d) { return double(d.basePhotoY); }},
    {0, QT_TRANSLATE_NOOP("dynamicDataDlg", "Y-Intensity(bit):"), "yIntensityLineEdit", None, 0,
     [](const TCKDIAGDATA &d) { return double(d.photoYIntensity); }},
    {0, QT_TRANSLATE_NOOP("dynamicDataDlg", "Y-Distance(bit):"), "yDistanceLineEdit", None, 0,
     [](const TCKDIAGDATA &d) { return double(d.photoYDistance); }},
    {2, QT_TRANSLATE_NOOP("dynamicDataDlg", "ADM Intensity(v):"), "admIntensityLineEdit", None, 2,
     [](const TCKDIAGDATA &d) { return double(d.shaftAdmIntensity); }},
    {2, QT_TRANSLATE_NOOP("dynamicDataDlg", "Tube Intensity(v):"), "tubeIntensityLineEdit", None, 2,
     [](const TCKDIAGDATA &d) { return double(d.shaftTubeIntensity); }},
    {2, QT_TRANSLATE_NOOP("dynamicDataDlg", "ADM Temp(c):"), "admTempLineEdit", Temperature, 3,
     [](const TCKDIAGDATA &d) { return double(d.shaftAdmTemperature); }},
    {2, QT_TRANSLATE_NOOP("dynamicDataDlg", "Shaft Temp(c):"), "shaftTempLineEdit", Temperature, 3,
     [](const TCKDIAGDATA &d) { return double(d.shaftTemperature); }},
    {2, QT_TRANSLATE_NOOP("dynamicDataDlg", "Tube Temp(c):"), "tubeTempLineEdit", Temperature, 3,
     [](const TCKDIAGDATA &d) { return double(d.shaftTubeTemperature); }},
    {2, QT_TRANSLATE_NOOP("dynamicDataDlg", "ADM Distance(mm):"), "admDistanceLineEdit", Length, 3,
     [](const TCKDIAGDATA &d) { return double(float(d.shaftAdmDistance)); }},
    {1, QT_TRANSLATE_NOOP("dynamicDataDlg", "Air Temp(c):"), "airTempLineEdit", Temperature, 1,
     [](const TCKDIAGDATA &d) { return double(d.envAirTemperature); }},
    {1, QT_TRANSLATE_NOOP("dynamicDataDlg", "Material Temp(c):"), "materialTempLineEdit", Temperature, 1,
     [](const TCKDIAGDATA &d) { return double(d.envMaterialTemperature); }},
    {1, QT_TRANSLATE_NOOP("dynamicDataDlg", "Pressure(mmHg):"), "pressureLineEdit", None, 1,
     [](const TCKDIAGDATA &d) { return double(d.envAirPressure); }},
    {1, QT_TRANSLATE_NOOP("dynamicDataDlg", "Humidity(%):"), "humidityLineEdit", None, 1,
     [](const TCKDIAGDATA &d) { return double(d.envHumidity); }},
    {3, QT_TRANSLATE_NOOP("dynamicDataDlg", "X Level(bit):"), "xLevelLineEdit", None, 0,
     [](const TCKDIAGDATA &d) { return d.levelSensorX; }},
    {3, QT_TRANSLATE_NOOP("dynamicDataDlg", "Y Level(bit):"), "yLevelLineEdit", None, 0,
     [](const TCKDIAGDATA &d) { return d.levelSensorY; }},
};
// clang-format on
} // namespace

dynamicDataDlg::dynamicDataDlg(QWidget *parent)
    : QDialog(parent), m_window(MainWindowAccess::servicesOf(parent))
{
    // The edits must exist before the first timer tick fills them.
    buildForm();
    // Without a device m_controller stays null, and switchDiagnostic and every read then return 0
    // without asking anything.
    if (m_window.device)
        m_controller = std::make_unique<CDevController>(m_window.device);
    DeviceFailure::tell(this, m_window.device, tr("Switching the diagnostic output on"),
                        switchDiagnostic(true));
    // Started only after the output is switched on, so the first read follows it.
    m_timer.start(appClock().scaledMs(kRefreshMs), this);
    // The sheet applies to every line edit in the dialog.
    setStyleSheet(QStringLiteral("QLineEdit {color:cyan; background-color:black}"));
    // The ADM distance, the longest value, shows whole at its large font
    // up to the tracker's reach (tens of metres, in millimetres).
    FieldRoom::fitLineEdit(findChild<QLineEdit *>(QStringLiteral("admDistanceLineEdit")),
                           QStringLiteral("00000.000"));
}

// Closing switched the output off already; this repeats it for a dialog
// deleted without being closed.
dynamicDataDlg::~dynamicDataDlg()
{
    // Stopped first, so that no tick reads after the output goes off.
    m_timer.stop();
    switchDiagnostic(false);
}

void dynamicDataDlg::buildForm()
{
    setObjectName(QStringLiteral("dynamicDataDialog"));
    setWindowTitle(tr("Dynamic Data"));
    // The 8-point font set on the dialog is inherited by child widgets that set none of their own.
    resize(603, 528);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    auto *grid = new QGridLayout(this);
    QVector<QFormLayout *> forms;
    int i = 0;
    // Four boxes fill a 2 by 2 grid: i = 0,1,2,3 gives cells (0,0), (0,1), (1,0), (1,1).
    for (const GroupDef &g : kGroups) {
        auto *box = new QGroupBox(tr(g.title), this);
        box->setObjectName(QLatin1String(g.name));
        forms.append(new QFormLayout(box));
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }
    // Labels at 9 points and values at 20 points override the dialog's 8-point font.
    QFont labelFont = font(), valueFont = font();
    labelFont.setPointSize(9);
    valueFont.setPointSize(20);
    for (const FieldDef &f : kFields) {
        auto *label = new QLabel(tr(f.label), this);
        label->setFont(labelFont);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(f.edit));
        edit->setReadOnly(true);
        edit->setFont(valueFont);
        forms[f.group]->addRow(label, edit);
        // Appended in kFields order, so m_edits[i] belongs to kFields[i] in timerEvent.
        m_edits.append(edit);
    }
    auto *captureBox = new QGroupBox(tr("Capture Data"), this);
    captureBox->setObjectName(QStringLiteral("captureDataGroupBox"));
    auto *capture = new QPushButton(tr("Capture Data"), captureBox);
    capture->setObjectName(QStringLiteral("pushBtn_captureData"));
    (new QFormLayout(captureBox))->addRow(capture);
    // Row 2 sits under the four sensor boxes and spans both columns.
    grid->addWidget(captureBox, 2, 0, 1, 2);
    connect(capture, &QPushButton::clicked, this, &dynamicDataDlg::on_pushBtn_captureData_clicked);
}

int dynamicDataDlg::switchDiagnostic(bool on)
{
    // The controller's return code passes straight through; 0 stands for success and for no device
    // alike.
    return m_controller ? m_controller->SetDiagnostic(on) : 0;
}

// A failed read leaves the kept record, so the values stay as they were.
void dynamicDataDlg::timerEvent(QTimerEvent *event)
{
    // Other timers, such as the base class's own, are passed on.
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    const int rc = m_controller ? m_controller->GetRTDiagData(m_record) : 0;
    // m_readFailureTold is never cleared, so only the first failed read of the dialog's life
    // raises a message.
    if (rc != 0 && !m_readFailureTold) {
        m_readFailureTold = true;
        DeviceFailure::tell(this, m_window.device, tr("Reading the diagnostic record"), rc,
                            tr("The values shown are the last ones read."));
    }
    for (int i = 0; i < m_edits.size(); ++i) {
        const FieldDef &f = kFields[i];
        // Example: the ADM Temp field reads shaftAdmTemperature, converts it to the display
        // temperature unit, then shows it with 3 decimals in a 12-wide field.
        double v = f.value(m_record);
        if (f.conversion == Temperature)
            v = double(m_convert.toDisplayTemperature(float(v)));
        else if (f.conversion == Length)
            v = double(m_convert.toDisplayLength(float(v)));
        m_edits[i]->setText(ShownNumber::fixed(v, kFieldWidth, f.decimals));
        m_edits[i]->setAlignment(Qt::AlignRight);
    }
    if (m_controller) {
        FIFO_INFO info{};
        m_controller->TrackerFIFOinformation(info);
    }
}

// Presses on the line edits and the button do not reach here.
void dynamicDataDlg::mousePressEvent(QMouseEvent *event)
{
    // A paused dialog restarts its timer; a running one stops. The flag flips afterwards so it
    // records the new state.
    if (m_paused)
        m_timer.start(appClock().scaledMs(kRefreshMs), this);
    else
        m_timer.stop();
    m_paused = !m_paused;
    QDialog::mousePressEvent(event);
}

void dynamicDataDlg::on_pushBtn_captureData_clicked()
{
    // exec runs a nested event loop, so this dialog's timer keeps ticking while the capture dialog
    // is open.
    dynamicDataCapt capture(m_window);
    capture.exec();
}

void dynamicDataDlg::reject()
{
    m_timer.stop(); // no read after the output is off
    DeviceFailure::tell(this, m_window.device, tr("Switching the diagnostic output off"),
                        switchDiagnostic(false));
    QDialog::reject();
}
