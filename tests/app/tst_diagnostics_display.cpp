// What the diagnostic views show, row by row and field by field, against the
// record the simulated tracker delivers (every field set to a value of its
// own): each expected text is computed here from that record with the
// conversion and format the view is meant to use, in millimetres, Celsius
// and mmHg and in inches, Fahrenheit and pascal chosen on the Units page.
#include "common/languages.h"
#include "common/progresswait.h"
#include "common/textroom.h"
#include "diagnosticsdriver.h"
#include "wizards/diagnostics/diagnosiswnd.h"
#include "wizards/diagnostics/dynamicdatadlg.h"
#include "wizards/diagnostics/realtimedatadlg.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <cmath>

using namespace mwtest;
using namespace drive;

namespace {

// Inches, Fahrenheit and pascal go together in these tests.
struct UnitSet {
    // false selects millimetres, Celsius and mmHg; true selects inches, Fahrenheit and pascal, and
    // the same flag is passed for all three choices on the Units page.
    bool imperial = false;
    // The diagnosis rows add two to this, so most of their values have 5 decimals in metric and 6
    // in imperial; the target velocity uses one fewer, for example 0.4321f shows as "0.4321" in
    // metric.
    int decimals() const { return imperial ? 4 : 3; } // of a displayed length
};

// The conversions by their definitions: an inch is 25.4 mm, a millimetre of
// mercury 133.322 Pa; computed in double, shown from a float.
double length(float mm, const UnitSet &u)
{
    // The quotient is rounded to float and then widened again, so the printed digits are those of
    // the float result and not of the exact double; 2345.678 mm gives about 92.35 in, and the
    // metric branch only widens the float.
    return u.imperial ? double(float(double(mm) / 25.4)) : double(mm);
}
double temperature(float celsius, const UnitSet &u)
{
    // Rounded through float in the same way as length; 36.125 °C gives 36.125 * 1.8 + 32 = 97.025
    // °F.
    return u.imperial ? double(float(double(celsius) * 1.8 + 32.0)) : double(celsius);
}
double pressure(float mmHg, const UnitSet &u)
{
    // The product stays in double, without the float rounding used for lengths and temperatures;
    // 745.25 mmHg gives about 99358.22 Pa.
    return u.imperial ? double(mmHg) * 133.322 : double(mmHg);
}
QString fixed(double v, int decimals)
{
    // Fixed notation with exactly the given number of decimals; a negative value that rounds to
    // zero keeps its minus sign here, for example -0.0004 at 3 decimals gives "-0.000".
    return QString::number(v, 'f', decimals);
}
QString general(double v)
{
    // Six significant digits, so 43.21f prints as "43.21" and 0 prints as "0".
    return QString::number(v, 'g', 6);
}

// The diagnosis rows expect red for a set error flag, black for a clear one, grey for Index Search
// mode, orange otherwise, and cyan for an ORQ in camera search; a row given none of these is not
// checked for colour.
const QColor kRed(255, 0, 0), kBlack(0, 0, 0), kOrange(255, 170, 0), kGrey(160, 160, 164), kCyan(0, 255, 255);

// A real-time record whose shown fields all differ; the second variant turns
// the flags over and puts the body temperature below zero.
REALTIME_INFO trackerRecord(bool second)
{
    REALTIME_INFO r;
    r.clear();
    // Shown as uint32_t, so -7 is expected to read 4294967289.
    r.timeStamp = -7; // shown unsigned
    // The first variant expects a grey mode row and the second an orange one, unless an ORQ's
    // camera search turns it cyan.
    r.operationMode = second ? ModeTrackIdle : ModeIndexSearch;
    r.distanceError = !second;
    r.pathError = second;
    // The first variant has trueIfm false, so its Distance row is expected in orange and its True
    // IFM row in red.
    r.trueIfm = second;
    r.targetVelocity = 0.4321f;
    r.distance = 2345.678f;
    r.azimuth = -123.4567f;
    r.elevation = 12.3456f;
    r.x = 1111.125f;
    r.y = -2222.25f;
    r.z = 333.375f;
    r.admDistance = 2345.5f;
    r.admIntensity = 1.2345f;
    r.laserIntensity = 2.3456f;
    r.admTemp1 = 3.4567f;
    r.admTemp2 = 4.5678f;
    r.tubeIntensity = 5.6789f;
    r.tubeTemperature = 36.125f;
    r.levelX = 0.0123f;
    r.levelY = -0.0456f;
    r.airTemperature = 21.375f;
    r.airPressure = 745.25f;
    r.airHumidity = 43.21f;
    r.materialTemperature = 19.875f;
    // The diagnosis view is expected to show a body temperature that is not above zero as zero, so
    // the second variant reads "0" in Celsius and "32" in Fahrenheit.
    r.bodyTemperature = second ? -3.5f : 27.5f;
    r.accLevelX = 0.111f;
    r.accIndicator = 201;
    r.accEncoderYaw = 12.5f;
    r.accEncoderRoll = -13.25f;
    r.accAngles = D_VECTOR3(1.5, 2.25, -3.125);
    r.centroidX = 0.625f;
    r.centroidY = -0.875f;
    r.orqLevelY = 0.222f;
    r.orqAzimuth = 45.5f;
    r.orqElevation = -5.25f;
    // Only when the accessory is ORQ does this mode turn the tracker's mode row cyan.
    r.orqOperationMode = ModeCameraSearch;
    r.probeTrigger = true;
    // The stylus number is expected in fixed notation, so 7 reads "7.00000" in metric.
    r.probeStylus = 7;
    return r;
}

// A diagnostic record whose fields all differ.
TCKDIAGDATA diagnosticRecord()
{
    TCKDIAGDATA d;
    d.heartBeat = -123456;
    d.mode = 7;
    d.curPosX = 12.3456f;
    d.curPosY = -65.4321f;
    d.basePhotoX = 1234.6f;
    d.basePhotoY = -2345.4f;
    d.photoYIntensity = 3456.7f;
    d.photoYDistance = -456.2f;
    // Each sine and cosine value differs from the others, so a value shown under the wrong one of
    // the eight labels changes the dialog's text.
    d.elR1Sin = 205;
    d.elR1Cos = 204;
    d.elR2Sin = 207;
    d.elR2Cos = 206;
    d.azR1Sin = 201;
    d.azR1Cos = 200;
    d.azR2Sin = 203;
    d.azR2Cos = 202;
    d.elDiff = 0.000987654f;
    d.azDiff = -0.00123456f;
    d.vxBits = 40000;
    d.vyBits = 30000;
    d.vxOffset = 1.75f;
    d.vyOffset = 1.55f;
    d.hdWord3 = 33;
    d.hdWord4 = 44;
    // The dynamic panel narrows this double to float before converting it, as panelFields does.
    d.shaftAdmDistance = 2345.6789;
    d.laserDistance = 2345.7891;
    d.levelSensorX = 12345.4;
    d.levelSensorY = -2345.6;
    d.shaftTubeIntensity = 1.234f;
    d.shaftAdmTemperature = 31.2345f;
    d.shaftTemperature = 29.8765f;
    d.shaftAdmIntensity = 0.5f;
    d.shaftTubeTemperature = 35.4321f;
    d.distanceAlarm = 1;
    d.distanceWarning = 1;
    d.envAirTemperature = 20.0f;
    d.envAirPressure = 745.3f;
    d.envHumidity = 41.7f;
    d.envMaterialTemperature = 18.65f;
    return d;
}

// A diagnostic record whose shown values lie on either side of the edge where
// a negative value rounds to zero at the decimals it is shown with: as
// floats, -0.5f is exactly -0.5, which Qt rounds away from zero; -0.0005f
// and -0.05f lie just beyond their halves, -0.005f just inside its half.
TCKDIAGDATA nearZeroRecord()
{
    TCKDIAGDATA d = diagnosticRecord();
    // Through the panel's "%1" at 0 decimals this gives "-0"; it has no digit from 1 to 9, so its
    // sign becomes a space and the field reads "0".
    d.basePhotoX = -0.4f;
    // Exactly half, so rounding away from zero makes it "-1", which has a nonzero digit and keeps
    // its sign.
    d.basePhotoY = -0.5f;
    // One float step inside -0.5, so it rounds to "-0" and is shown as "0".
    d.photoYIntensity = std::nextafter(-0.5f, 0.0f);
    // One float step beyond -0.5, so it is shown as "-1".
    d.photoYDistance = std::nextafter(-0.5f, -1.0f);
    // At 1 decimal this is "0.0" in Celsius; in Fahrenheit -0.04 * 1.8 + 32 = 31.928 gives "31.9".
    d.envAirTemperature = -0.04f;
    d.envHumidity = -0.05f;
    // One float step further from zero than -0.05f, and shown unconverted, so it reads "-0.1" in
    // either unit set.
    d.envAirPressure = std::nextafter(-0.05f, -1.0f);
    // Negative zero prints as "-0.0" and loses its sign; in Fahrenheit it becomes exactly 32,
    // shown as "32.0".
    d.envMaterialTemperature = -0.0f;
    d.shaftAdmIntensity = -0.004f;
    // The float -0.005f lies just inside the half of the last shown decimal, so at 2 decimals it
    // reads "0.00".
    d.shaftTubeIntensity = -0.005f;
    // "0.000" in Celsius; in Fahrenheit 32 - 0.00072 = 31.99928 gives "31.999".
    d.shaftAdmTemperature = -0.0004f;
    // Just beyond the half of the third decimal, so it is the one temperature shown as "-0.001" in
    // Celsius.
    d.shaftTemperature = -0.0005f;
    d.shaftTubeTemperature = std::nextafter(-0.0005f, 0.0f);
    // Negligible in either unit, so the field reads "0.000" with or without the division by 25.4.
    d.shaftAdmDistance = -0.0004;
    d.levelSensorX = -0.4;
    // At 0 decimals -0.4 reads "0" and -0.6 reads "-1".
    d.levelSensorY = -0.6;
    return d;
}

// One value row of the diagnosis tree, as expected or as found, compared by path and then by
// colour.
struct Row {
    QString path;  // top/group/label=value
    QColor colour; // invalid: the view's choice
};

// A default colour is invalid, which marks the row's colour as not checked.
void add(QList<Row> &rows, const QString &top, const QString &group, const QString &label,
         const QString &value, const QColor &colour = QColor())
{
    rows.append({QStringLiteral("%1/%2/%3=%4").arg(top, group, label, value), colour});
}

// An operation mode not listed here gives an empty string, which is also the text the row is then
// expected to show.
QString modeText(int mode)
{
    switch (mode) {
    case ModeIdle:
        return QStringLiteral("Idle");
    case ModeTrackIdle:
        return QStringLiteral("TrackIdle");
    case ModeIndexSearch:
        return QStringLiteral("Index Search");
    case ModeCameraSearch:
        return QStringLiteral("Camera Search");
    default:
        return QString();
    }
}

// The rows of the diagnosis window for record r with accessory top shown.
QList<Row> diagnosisRows(const REALTIME_INFO &r, const QString &accessory, const UnitSet &u)
{
    // 5 decimals in metric and 6 in imperial for most values; the environmental rows use 3 or
    // general notation instead.
    const int p = u.decimals() + 2;
    const QString len = u.imperial ? QStringLiteral("inch") : QStringLiteral("mm");
    const QString deg = u.imperial ? QStringLiteral("F") : QStringLiteral("C");
    const QString pa = u.imperial ? QStringLiteral("Pa") : QStringLiteral("mmHg");
    const QString t = QStringLiteral("Tracker");
    const QString yes = QStringLiteral("True"), no = QStringLiteral("False");
    QList<Row> rows;
    // Grey only for Index Search; every other tracker mode expects orange.
    QColor modeColour = r.operationMode == ModeIndexSearch ? kGrey : kOrange;
    // The ORQ's camera search shows on the tracker's mode.
    if (accessory == QLatin1String("ORQ") && r.orqOperationMode == ModeCameraSearch)
        modeColour = kCyan;
    // The cast makes a negative stamp print as its unsigned 32-bit value instead of with a minus
    // sign.
    add(rows, t, "General Info", "Time Stamp :", QString::number(uint32_t(r.timeStamp)));
    add(rows, t, "General Info", "Operation Mode :", modeText(r.operationMode), modeColour);
    add(rows, t, "General Info", "Distance Error :", r.distanceError ? yes : no,
        r.distanceError ? kRed : kBlack);
    add(rows, t, "General Info", "Path Error :", r.pathError ? yes : no, r.pathError ? kRed : kBlack);
    add(rows, t, "General Info", "Target Velocity: ", fixed(r.targetVelocity, p - 1));
    // 2345.678f is 2345.677978515625 as a float, so in metric this row is expected to read
    // "2345.67798", orange in the first variant and black in the second.
    add(rows, t, "Spherical", QStringLiteral("Distance (%1) :").arg(len), fixed(length(r.distance, u), p),
        r.trueIfm ? kBlack : kOrange);
    add(rows, t, "Spherical", "Azimuth (deg) :", fixed(r.azimuth, p));
    add(rows, t, "Spherical", "Elevation (deg) :", fixed(r.elevation, p));
    add(rows, t, "Cartesian", QStringLiteral("X (%1):").arg(len), fixed(length(r.x, u), p));
    add(rows, t, "Cartesian", QStringLiteral("Y (%1):").arg(len), fixed(length(r.y, u), p));
    add(rows, t, "Cartesian", QStringLiteral("Z (%1):").arg(len), fixed(length(r.z, u), p));
    const QString adm = QStringLiteral("ADM IFM Diagnosis");
    add(rows, t, adm, QStringLiteral("ADM Distance (%1) :").arg(len), fixed(length(r.admDistance, u), p));
    // These two values carry the unit again after the number, for example "1.23450(V)" in metric.
    add(rows, t, adm, "ADM Intensity (V) :", fixed(r.admIntensity, p) + "(V)");
    add(rows, t, adm, "Laser Intensity (V) :", fixed(r.laserIntensity, p) + "(V)");
    add(rows, t, adm, "True IFM :", r.trueIfm ? yes : no, r.trueIfm ? kBlack : kRed);
    add(rows, t, adm, "ADM Temp1 (V) :", fixed(r.admTemp1, p));
    add(rows, t, adm, "ADM Temp2 (V) :", fixed(r.admTemp2, p));
    add(rows, t, adm, "Tube Intensity (V) :", fixed(r.tubeIntensity, p));
    add(rows, t, adm, QStringLiteral("Tube Temp (%1) :").arg(deg),
        fixed(temperature(r.tubeTemperature, u), p));
    add(rows, t, "Level", "LevelX :", fixed(r.levelX, p));
    add(rows, t, "Level", "LevelY :", fixed(r.levelY, p));
    const QString env = QStringLiteral("Environmental");
    // Always 3 decimals, whatever the unit set: 21.375 °C reads "21.375" and about "70.475" in
    // Fahrenheit.
    add(rows, t, env, QStringLiteral("Air Temperature (%1) :").arg(deg),
        fixed(temperature(r.airTemperature, u), 3));
    // In metric "745.250" under mmHg; in imperial the pascal value with 3 decimals under Pa.
    add(rows, t, env, QStringLiteral("Air Pressure (%1) :").arg(pa), fixed(pressure(r.airPressure, u), 3));
    add(rows, t, env, "Air Humidity (%) :", general(r.airHumidity));
    add(rows, t, env, QStringLiteral("Mat Temperature (%1) :").arg(deg),
        general(temperature(r.materialTemperature, u)));
    add(rows, t, env, QStringLiteral("Body Temperature (%1) :").arg(deg),
        general(temperature(r.bodyTemperature > 0 ? r.bodyTemperature : 0.0f, u)));

    // Accessory rows sit under a top item named by the accessory; an empty or unlisted name adds
    // none of them, which is what the no-accessory data row expects.
    const QString &a = accessory;
    // Pitch, yaw and roll come from accAngles x, y and z; only the roll row's label is passed in,
    // since the accessories label it differently.
    const auto angles = [&](const char *group, const char *roll) {
        add(rows, a, group, "Pitch (deg) :", fixed(r.accAngles.x, p));
        add(rows, a, group, "Yaw (deg) :", fixed(r.accAngles.y, p));
        add(rows, a, group, roll, fixed(r.accAngles.z, p));
    };
    // The centroid goes through length, so it is converted to inches like the tracker's
    // coordinates.
    const auto centroid = [&](const char *group) {
        add(rows, a, group, "Centriod X :", fixed(length(r.centroidX, u), p));
        add(rows, a, group, "Centriod Y :", fixed(length(r.centroidY, u), p));
    };
    if (a == QLatin1String("Zirpa-R") || a == QLatin1String("Zirpa")) {
        // Zirpa-R and Zirpa have the same rows; only the group prefix and the roll label of the
        // angles group differ.
        const bool zr = a == QLatin1String("Zirpa-R");
        const QString g = zr ? QStringLiteral("ZpR_") : QStringLiteral("Zp_");
        add(rows, a, g + "Status", "Level X :", fixed(r.accLevelX, p));
        add(rows, a, g + "Status", "Indicator :", QString::number(r.accIndicator));
        add(rows, a, g + "Encoders", "Yaw (deg) :", fixed(r.accEncoderYaw, p));
        add(rows, a, g + "Encoders", "Roll (deg) :", fixed(r.accEncoderRoll, p));
        // qPrintable's buffer lives to the end of this full expression, which outlasts the call,
        // and add copies the text into a QString before returning.
        angles(qPrintable(g + "Angles"), zr ? "Roll (deg) :" : "IRoll (deg) :");
        centroid(qPrintable(g + "Optics"));
    } else if (a == QLatin1String("ORQ")) {
        // The ORQ has no indicator or centroid rows; its angles group is named for the encoders
        // and its mode is shown without a colour check.
        add(rows, a, "Orq_Level", "ORQ LevelX (deg) :", fixed(r.accLevelX, p));
        add(rows, a, "Orq_Level", "ORQ LevelY (deg) :", fixed(r.orqLevelY, p));
        angles("Orq_Encoders", "IRoll (deg) :");
        add(rows, a, "Orq_Angles", "ORQ AZ (deg) :", fixed(r.orqAzimuth, p));
        add(rows, a, "Orq_Angles", "ORQ EL (deg) :", fixed(r.orqElevation, p));
        add(rows, a, "Orq_Status", "Operation Mode :", modeText(r.orqOperationMode));
    } else if (a == QLatin1String("Morvel")) {
        add(rows, a, "Morvel_Status", "Level X :", fixed(r.accLevelX, p));
        add(rows, a, "Morvel_Status", "Indicator :", QString::number(r.accIndicator));
        add(rows, a, "Morvel_Encoder", "Roll (deg) :", fixed(r.accEncoderRoll, p));
        angles("Morvel_Angles", "Roll (deg) :");
        centroid("Morvel_Optics");
    } else if (a == QLatin1String("Morvel2")) {
        add(rows, a, "Probe_Status", "Probe Trigger :", r.probeTrigger ? yes : no);
        add(rows, a, "Probe_Status", "Probe Stylus :", fixed(r.probeStylus, p));
        angles("Probe_Angles", "Roll (deg) :");
        centroid("Probe_Optics");
    }
    return rows;
}

// Every value row the window shows, in order, and its value's colour.
QList<Row> shownRows(QTreeWidget *tree)
{
    // Walks exactly three levels (accessory or tracker, group, value row) and skips hidden top
    // items, so a view that hides an accessory by hiding its top item lists none of its rows.
    QList<Row> rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->isHidden())
            continue;
        for (int g = 0; g < top->childCount(); ++g) {
            QTreeWidgetItem *group = top->child(g);
            for (int k = 0; k < group->childCount(); ++k) {
                QTreeWidgetItem *row = group->child(k);
                // Column 0 holds the label and column 1 the value; the colour is read from the
                // value column's foreground brush.
                add(rows, top->text(0), group->text(0), row->text(0), row->text(1),
                    row->foreground(1).color());
            }
        }
    }
    return rows;
}

// The paths alone, so that a text mismatch is reported on its own before any colour is checked.
QStringList paths(const QList<Row> &rows)
{
    QStringList out;
    for (const Row &r : rows)
        out << r.path;
    return out;
}

// The real-time data dialog's text for record d.
QString realtimeText(const TCKDIAGDATA &d)
{
    // The expected order is fixed: every label appears once, followed by a colon, a tab and the
    // value, and every line ends in a newline, so the 16 lines hold 16 tabs.
    const QList<QPair<const char *, QString>> lines = {
        {"AZDiff", general(d.azDiff)},
        {"ELDiff", general(d.elDiff)},
        {"AZR1Cos", QString::number(d.azR1Cos)},
        {"AZR1Sin", QString::number(d.azR1Sin)},
        {"AZR2Cos", QString::number(d.azR2Cos)},
        {"AZR2Sin", QString::number(d.azR2Sin)},
        {"ELR1Cos", QString::number(d.elR1Cos)},
        {"ELR1Sin", QString::number(d.elR1Sin)},
        {"ELR2Cos", QString::number(d.elR2Cos)},
        {"ELR2Sin", QString::number(d.elR2Sin)},
        {"BasePhotoX", general(d.basePhotoX)},
        {"BasePhotoY", general(d.basePhotoY)},
        {"CurPosX", general(d.curPosX)},
        {"CurPosY", general(d.curPosY)},
        {"HeartBeat", QString::number(d.heartBeat)},
        {"Mode", QString::number(d.mode)},
    };
    QString text;
    for (const auto &line : lines)
        text += QStringLiteral("%1:\t%2\n").arg(QLatin1String(line.first), line.second);
    return text;
}

// The dynamic data panel's fields for record d: line edit and its text.
QList<QPair<QString, QString>> panelFields(const TCKDIAGDATA &d, const UnitSet &u)
{
    // A negative value that rounds to zero is shown as zero, without a sign.
    const auto field = [](double v, int decimals) {
        // A positive field width right-aligns the number in 12 characters padded with spaces, so
        // 12.3456 at 3 decimals becomes six spaces and "12.346".
        QString text = QStringLiteral("%1").arg(v, 12, 'f', decimals);
        // Only a text with no digit from 1 to 9 loses its sign; "-0.001" keeps it.
        if (!text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
            text.replace(QLatin1Char('-'), QLatin1Char(' '));
        return text;
    };
    // Each pair holds a line edit's object name and the text it must show, in the order the test
    // reads and compares them.
    return {
        {"xIntensityLineEdit", field(d.basePhotoX, 0)},
        {"xDistanceLineEdit", field(d.basePhotoY, 0)},
        {"yIntensityLineEdit", field(d.photoYIntensity, 0)},
        {"yDistanceLineEdit", field(d.photoYDistance, 0)},
        {"airTempLineEdit", field(temperature(d.envAirTemperature, u), 1)},
        {"humidityLineEdit", field(d.envHumidity, 1)},
        {"pressureLineEdit", field(d.envAirPressure, 1)}, // as read, under its mmHg label
        {"materialTempLineEdit", field(temperature(d.envMaterialTemperature, u), 1)},
        {"admIntensityLineEdit", field(d.shaftAdmIntensity, 2)},
        {"tubeIntensityLineEdit", field(d.shaftTubeIntensity, 2)},
        {"admTempLineEdit", field(temperature(d.shaftAdmTemperature, u), 3)},
        {"shaftTempLineEdit", field(temperature(d.shaftTemperature, u), 3)},
        {"tubeTempLineEdit", field(temperature(d.shaftTubeTemperature, u), 3)},
        {"admDistanceLineEdit", field(length(float(d.shaftAdmDistance), u), 3)},
        {"xLevelLineEdit", field(d.levelSensorX, 0)},
        {"yLevelLineEdit", field(d.levelSensorY, 0)},
    };
}

} // namespace

// QtTest calls init before and cleanup after each test function and each of its data rows, so
// every row opens its own services and window.
class TestDiagnosticsDisplay : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init() { openServices(); }
    void cleanup() { closeAll(); }
    void diagnosisWindowRows_data();
    void diagnosisWindowRows();
    void realtimeDialogLines_data();
    void realtimeDialogLines();
    void dynamicPanelFields_data();
    void dynamicPanelFields();
    void labelsShownWhole();
    void dynamicPanelShowsValuesWhole_data();
    void dynamicPanelShowsValuesWhole();
    void dynamicPanelTemperaturesOwnSignals_data();
    void dynamicPanelTemperaturesOwnSignals();
    void diagnosisWindowFilledAfterFailedFirstRead();
    void realtimeDialogKeepsLastRecordRead();
    void realtimeDialogValuesInOneColumn_data();
    void realtimeDialogValuesInOneColumn();

private:
    // The registry key is created first and the window built after it; the build callback changes
    // only the simulated tracker's model and keeps the rest of its info.
    void open(int model)
    {
        services->registry().createKey(RegistryStore::LocalMachine,
                                       QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
        buildWindow([model](zemsim::Control &c) {
            zemsim::TrackerInfo info = c.tracker();
            info.model = model;
            c.setTracker(info);
        });
        // A QVERIFY failure here returns only from open; the calling test goes on to its next
        // step.
        QVERIFY(connectAndSettle(*window));
    }
    // Adds the "imperial" column first, so each data row that uses it must supply that bool before
    // its other values.
    static void unitColumns() { QTest::addColumn<bool>("imperial"); }
};

void TestDiagnosticsDisplay::diagnosisWindowRows_data()
{
    unitColumns();
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("accessory");
    QTest::addColumn<bool>("second");
    // Rows alternate the unit sets and the two record variants, and each accessory appears once.
    QTest::newRow("mm, C, mmHg, Zirpa-R") << false << int(ZEM_MODEL_ZIRPA_R) << "Zirpa-R" << false;
    QTest::newRow("inch, F, Pa, Zirpa") << true << int(ZEM_MODEL_ZIRPA) << "Zirpa" << true;
    QTest::newRow("mm, C, mmHg, ORQ") << false << int(ZEM_MODEL_ORQ) << "ORQ" << true;
    QTest::newRow("inch, F, Pa, Morvel") << true << int(ZEM_MODEL_MORVEL) << "Morvel" << false;
    QTest::newRow("mm, C, mmHg, Morvel2") << false << int(ZEM_MODEL_MORVEL2) << "Morvel2" << false;
    // No accessory is passed as an empty string, so only the tracker rows are expected.
    QTest::newRow("inch, F, Pa, no accessory") << true << int(ZEM_MODEL_NONE) << "" << false;
}

// The units change while the window is open: labels and values follow at
// the next refresh.
void TestDiagnosticsDisplay::diagnosisWindowRows()
{
    QFETCH(bool, imperial);
    QFETCH(int, model);
    QFETCH(QString, accessory);
    QFETCH(bool, second);
    open(model);
    const REALTIME_INFO record = trackerRecord(second);
    // The record is handed to the simulator before the window opens, so whatever the window shows
    // can be traced to it.
    sim(*window).holdRealtimeRecord(record);
    act(*window, "action_Diagnosis")->trigger();
    auto *wnd = window->findChild<DiagnosisWnd *>();
    QVERIFY(wnd && wnd->isVisible());
    auto *tree = wnd->findChild<QTreeWidget *>(QStringLiteral("DeviceList"));
    QVERIFY(diag::chooseUnits(*window, imperial, imperial, imperial));

    const QList<Row> expected = diagnosisRows(record, accessory, UnitSet{imperial});
    // The wait's result is ignored: the QCOMPARE after it reports any mismatch with both lists,
    // rather than as a bare timeout.
    static_cast<void>(progress::waitFor([&] { return paths(shownRows(tree)) == paths(expected); }, kStepMs));
    const QList<Row> shown = shownRows(tree);
    QCOMPARE(paths(shown), paths(expected));
    // Reaching this loop means the path lists matched, so shown has as many rows as expected and
    // shown[i] is in range.
    for (int i = 0; i < expected.size(); ++i)
        if (expected[i].colour.isValid())
            QVERIFY2(shown[i].colour == expected[i].colour,
                     qPrintable(expected[i].path + QLatin1String(" in ") + shown[i].colour.name()));
}

void TestDiagnosticsDisplay::realtimeDialogLines_data()
{
    unitColumns();
    QTest::newRow("mm, C, mmHg") << false;
    QTest::newRow("inch, F, Pa") << true;
}

// The dialog converts nothing: the same text in either unit set.
void TestDiagnosticsDisplay::realtimeDialogLines()
{
    QFETCH(bool, imperial);
    open(ZEM_MODEL_NONE);
    // Units are chosen before the dialog opens, yet the expected text is built without a UnitSet,
    // in the same way for both rows.
    QVERIFY(diag::chooseUnits(*window, imperial, imperial, imperial));
    const TCKDIAGDATA record = diagnosticRecord();
    sim(*window).holdDiagnosticRecord(record);
    const QString expected = realtimeText(record);
    QString shown, title;
    // The dialog is read inside the callback, which ends by clicking OK; the values are copied out
    // so the checks can run after the dialog is gone.
    WhenShown<realtimedatadlg> run(*window, [&](realtimedatadlg *dlg) {
        auto *edit = dlg->findChild<QTextEdit *>(QStringLiteral("dataTextEdit"));
        static_cast<void>(progress::waitFor([&] { return edit->toPlainText() == expected; }, kStepMs));
        shown = edit->toPlainText();
        title = dlg->windowTitle();
        dlg->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
    });
    act(*window, "actionRtdata")->trigger();
    // Proves the callback ran, so empty shown and title texts cannot pass unnoticed.
    QVERIFY(run.ran());
    QCOMPARE(shown, expected);
    QCOMPARE(title, QStringLiteral("Realtime Data"));
}

void TestDiagnosticsDisplay::dynamicPanelFields_data()
{
    unitColumns();
    QTest::addColumn<bool>("nearZero");
    QTest::newRow("mm, C, mmHg") << false << false;
    QTest::newRow("inch, F, Pa") << true << false;
    QTest::newRow("mm, C, mmHg, near zero") << false << true;
    QTest::newRow("inch, F, Pa, near zero") << true << true;
}

void TestDiagnosticsDisplay::dynamicPanelFields()
{
    QFETCH(bool, imperial);
    QFETCH(bool, nearZero);
    open(ZEM_MODEL_NONE);
    QVERIFY(diag::chooseUnits(*window, imperial, imperial, imperial));
    // Near-zero rows also check the rounding edges beside the fields computed by panelFields.
    const TCKDIAGDATA record = nearZero ? nearZeroRecord() : diagnosticRecord();
    sim(*window).holdDiagnosticRecord(record);
    act(*window, "actionDynamic_Data")->trigger();
    auto *panel = window->findChild<dynamicDataDlg *>();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->windowTitle(), QStringLiteral("Dynamic Data"));
    const auto expected = panelFields(record, UnitSet{imperial});
    // Reads the fields by object name in expected's order, so the two lists compare pair by pair.
    const auto shown = [&] {
        QList<QPair<QString, QString>> out;
        for (const auto &f : expected)
            out.append(qMakePair(f.first, panel->findChild<QLineEdit *>(f.first)->text()));
        return out;
    };
    static_cast<void>(progress::waitFor([&] { return shown() == expected; }, kStepMs));
    const auto seen = shown();
    bool right = true;
    // Every field must also be right-aligned, since the padded texts line up only that way.
    for (const auto &f : expected)
        right = right && (panel->findChild<QLineEdit *>(f.first)->alignment() & Qt::AlignRight);
    // Closed before judging: the panel must not outlive the window.
    panel->reject();
    QTRY_VERIFY(!window->findChild<dynamicDataDlg *>());
    // The values are compared after the panel is closed, from the copy taken while it was open.
    QCOMPARE(seen, expected);
    QVERIFY(right);
    // These literal texts hold the panel to the rule even if panelFields and the panel ever both
    // compute the same wrong text.
    if (nearZero) {
        // The edges, as the rule gives them, whatever the computation above.
        const QMap<QString, QString> edges{
            {"xIntensityLineEdit", "           0"},
            {"xDistanceLineEdit", "          -1"},
            {"yIntensityLineEdit", "           0"},
            {"yDistanceLineEdit", "          -1"},
            {"humidityLineEdit", "        -0.1"},
            {"pressureLineEdit", "        -0.1"},
            {"admIntensityLineEdit", "        0.00"},
            {"tubeIntensityLineEdit", "        0.00"},
            {"admDistanceLineEdit", "       0.000"},
            {"admTempLineEdit", imperial ? "      31.999" : "       0.000"},
            {"shaftTempLineEdit", imperial ? "      31.999" : "      -0.001"},
            {"tubeTempLineEdit", imperial ? "      31.999" : "       0.000"},
            {"airTempLineEdit", imperial ? "        31.9" : "         0.0"},
            {"materialTempLineEdit", imperial ? "        32.0" : "         0.0"},
        };
        for (const auto &f : seen)
            if (edges.contains(f.first))
                QCOMPARE(f.second, edges.value(f.first));
    }
}

// Every label of the two views fits the room it is given, with the values
// shown at their widest unit.
void TestDiagnosticsDisplay::labelsShownWhole()
{
    open(ZEM_MODEL_ZIRPA_R);
    // Imperial throughout, the unit set this test takes for the widest values.
    QVERIFY(diag::chooseUnits(*window, true, true, true));
    sim(*window).holdRealtimeRecord(trackerRecord(false));
    act(*window, "action_Diagnosis")->trigger();
    auto *wnd = window->findChild<DiagnosisWnd *>();
    QVERIFY(wnd && wnd->isVisible());
    auto *tree = wnd->findChild<QTreeWidget *>(QStringLiteral("DeviceList"));
    // Waits until the rows exist and the first one has a value; a path ending in "=" is a row
    // whose value column is empty.
    QTRY_VERIFY(!shownRows(tree).isEmpty() && !shownRows(tree).first().path.endsWith(QLatin1Char('=')));
    // The style's text margin on either side of a cell.
    const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const QFontMetrics metrics(tree->font());
    QStringList cut;
    // Recursive walk over the model: every visible row, both columns, and then that row's children
    // under column 0.
    std::function<void(const QModelIndex &)> look = [&](const QModelIndex &parent) {
        const QAbstractItemModel *model = tree->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if (tree->isRowHidden(row, parent))
                continue;
            for (int column : {0, 1}) {
                const QModelIndex cell = model->index(row, column, parent);
                const QString text = cell.data().toString();
                // A cell's text is cut when its width exceeds the cell's visual width less the
                // margins on both sides.
                if (metrics.horizontalAdvance(text) > tree->visualRect(cell).width() - margins)
                    cut << text;
            }
            look(model->index(row, 0, parent));
        }
    };
    look(QModelIndex());

    act(*window, "actionDynamic_Data")->trigger();
    auto *panel = window->findChild<dynamicDataDlg *>();
    QVERIFY(panel && panel->isVisible());
    // Panel labels are measured against their contents rectangle, which excludes the label's frame
    // and margins.
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            cut << label->text();
    panel->reject();
    QTRY_VERIFY(!window->findChild<dynamicDataDlg *>());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
}

// At the panel's own size, in English and Chinese, every value shows whole
// in its field with the field's large font: the ADM distance of a target
// 80 m away included.
void TestDiagnosticsDisplay::dynamicPanelShowsValuesWhole_data()
{
    // One row per language catalogue, in the column fetched below.
    addLanguageRows();
}

void TestDiagnosticsDisplay::dynamicPanelShowsValuesWhole()
{
    QFETCH(QString, catalogue);
    const Catalogue language(catalogue);
    QVERIFY(language.loaded());
    open(ZEM_MODEL_NONE);
    TCKDIAGDATA record = diagnosticRecord();
    // 80000 mm is the 80 m of the test's name; as a panel field it needs 9 of its 12 characters.
    record.shaftAdmDistance = 80000.0;
    sim(*window).holdDiagnosticRecord(record);
    act(*window, "actionDynamic_Data")->trigger();
    auto *panel = window->findChild<dynamicDataDlg *>();
    QVERIFY(panel && panel->isVisible());
    auto *distance = panel->findChild<QLineEdit *>(QStringLiteral("admDistanceLineEdit"));
    static_cast<void>(
        progress::waitFor([&] { return distance->text() == QStringLiteral("   80000.000"); }, kStepMs));
    QStringList cut;
    // Compared against the metric texts; no unit set is chosen in this test.
    for (const auto &f : panelFields(record, UnitSet{false})) {
        auto *edit = panel->findChild<QLineEdit *>(f.first);
        const QString shown = edit->text().trimmed();
        // A field counts as cut when its text differs from the expected one or when the shared
        // helper finds it does not fit the edit; the message gives both widths.
        if (shown != f.second.trimmed() || !lineEditShowsWhole(edit, shown))
            cut << QStringLiteral("%1 '%2': %3 px for %4 px")
                       .arg(f.first, shown)
                       .arg(lineEditTextRoom(edit))
                       .arg(edit->fontMetrics().horizontalAdvance(shown));
    }
    // Only when the environment names a folder is a picture of the panel saved, named by the data
    // row.
    if (!qEnvironmentVariableIsEmpty("QV_GRAB_DIR"))
        panel->grab().save(QDir(qEnvironmentVariable("QV_GRAB_DIR"))
                               .filePath(QStringLiteral("dynamic-data-%1.png").arg(QTest::currentDataTag())));
    panel->reject();
    QTRY_VERIFY(!window->findChild<dynamicDataDlg *>());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
}

void TestDiagnosticsDisplay::dynamicPanelTemperaturesOwnSignals_data()
{
    QTest::addColumn<double>("startVolts");
    QTest::addColumn<double>("riseVolts");
    QTest::addColumn<double>("shaftAboveAir");
    // The default row's sensors are expected at 100 * (0.24 + 0.08) = 32.000 °C and 20 + 4.5 =
    // 24.500 °C; each other row changes just one of the three inputs.
    QTest::newRow("the default tracker's") << 0.24 << 0.08 << 4.5;
    QTest::newRow("a warmer ADM") << 0.30 << 0.08 << 4.5;
    QTest::newRow("an ADM that warms more") << 0.24 << 0.11 << 4.5;
    QTest::newRow("a warmer shaft") << 0.24 << 0.08 << 7.25;
}

// "ADM Temp" is the ADM's own sensor: 100 °C per volt of ADM temperature 1,
// which a tracker long on has warmed to its start plus its rise; "Shaft
// Temp" is the shaft's, that much above the 20 °C air. Each follows its own
// truth and nothing of the other's.
void TestDiagnosticsDisplay::dynamicPanelTemperaturesOwnSignals()
{
    QFETCH(double, startVolts);
    QFETCH(double, riseVolts);
    QFETCH(double, shaftAboveAir);
    open(ZEM_MODEL_NONE);
    // Read, change and write back, so the simulator's other hidden errors keep their values.
    zemsim::Control c = sim(*window);
    zemsim::HiddenErrors e = c.errors();
    e.thermal.startVolts = startVolts;
    e.thermal.riseVolts = riseVolts;
    e.thermal.shaftAboveAir = shaftAboveAir;
    // Far longer than any warm-up, so each sensor is expected at its final value and not on its
    // way there.
    e.thermal.warmUp = 1e7; // warmed through
    c.setErrors(e);
    act(*window, "actionDynamic_Data")->trigger();
    auto *panel = window->findChild<dynamicDataDlg *>();
    QVERIFY(panel && panel->isVisible());
    auto *adm = panel->findChild<QLineEdit *>(QStringLiteral("admTempLineEdit"));
    auto *shaft = panel->findChild<QLineEdit *>(QStringLiteral("shaftTempLineEdit"));
    // Celsius with 3 decimals, the panel's format; a warmer ADM of 0.30 V expects "38.000" and a
    // rise of 0.11 V expects "35.000".
    const QString admExpected = fixed(100.0 * (startVolts + riseVolts), 3);
    const QString shaftExpected = fixed(20.0 + shaftAboveAir, 3);
    static_cast<void>(progress::waitFor(
        [&] { return adm->text().trimmed() == admExpected && shaft->text().trimmed() == shaftExpected; },
        kStepMs));
    // Both values are joined into one string so a single comparison reports them side by side.
    const QString seen = adm->text().trimmed() + QLatin1Char('|') + shaft->text().trimmed();
    panel->reject();
    QTRY_VERIFY(!window->findChild<dynamicDataDlg *>());
    QCOMPARE(seen, admExpected + QLatin1Char('|') + shaftExpected);
}

// The window's first read fails: its rows stand all the same and the next
// refresh fills them.
void TestDiagnosticsDisplay::diagnosisWindowFilledAfterFailedFirstRead()
{
    open(ZEM_MODEL_NONE);
    const REALTIME_INFO record = trackerRecord(false);
    sim(*window).holdRealtimeRecord(record);
    // Exactly one failure is injected into the real-time read.
    sim(*window).failNext("getRTData", ZS_INJECTED, 1, {0, "GUI"});
    act(*window, "action_Diagnosis")->trigger();
    auto *wnd = window->findChild<DiagnosisWnd *>();
    QVERIFY(wnd && wnd->isVisible());
    // One fault fired by the time the window is visible shows that its first read did happen and
    // failed.
    QCOMPARE(sim(*window).faultsFired(), 1);
    auto *tree = wnd->findChild<QTreeWidget *>(QStringLiteral("DeviceList"));
    // Model none, so no accessory rows are expected, only the tracker's in metric.
    const QList<Row> expected = diagnosisRows(record, QString(), UnitSet{false});
    // The rows must fill within one step's time after the failure, which proves a later refresh
    // did the filling.
    QTRY_COMPARE_WITH_TIMEOUT(paths(shownRows(tree)), paths(expected), kStepMs);
}

// Reads that fail after a good one leave its values, said once; they are
// never replaced by a record that was not read.
void TestDiagnosticsDisplay::realtimeDialogKeepsLastRecordRead()
{
    open(ZEM_MODEL_NONE);
    const TCKDIAGDATA record = diagnosticRecord();
    sim(*window).holdDiagnosticRecord(record);
    const QString expected = realtimeText(record);
    QStringList seen;
    WhenShown<realtimedatadlg> run(*window, [&](realtimedatadlg *dlg) {
        auto *edit = dlg->findChild<QTextEdit *>(QStringLiteral("dataTextEdit"));
        // The good record must reach the dialog before any read is made to fail.
        QVERIFY(progress::waitFor([&] { return edit->toPlainText() == expected; }, kStepMs));
        // A count of -1 keeps the reads failing until clearFaults is called further on.
        sim(*window).failNext("GetRTDiagData", ZS_INJECTED, -1);
        const int fired = sim(*window).faultsFired();
        // At least three failed reads have passed, so a value shown after one failure and lost
        // after a later one would still be caught.
        QVERIFY(progress::waitFor([&] { return sim(*window).faultsFired() >= fired + 3; }, kStepMs));
        seen << edit->toPlainText();
        // Faults are cleared before OK is clicked, so closing the dialog does not meet another
        // failure.
        sim(*window).clearFaults();
        dlg->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
    });
    act(*window, "actionRtdata")->trigger();
    QVERIFY(run.ran());
    // One capture, equal to the good record's text: the failures changed nothing shown.
    QCOMPARE(seen, QStringList{expected});
    const QStringList texts = services->prompts().messageTexts();
    // Three or more failed reads yield exactly one message.
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].startsWith(QLatin1String("Reading the diagnostic record failed")),
             qPrintable(texts[0]));
}

void TestDiagnosticsDisplay::realtimeDialogValuesInOneColumn_data()
{
    addLanguageRows();
}

// Every value starts at the same place: after the longest labels
// (BasePhotoX:, BasePhotoY:) too.
void TestDiagnosticsDisplay::realtimeDialogValuesInOneColumn()
{
    QFETCH(QString, catalogue);
    const Catalogue language(catalogue);
    QVERIFY(language.loaded());
    open(ZEM_MODEL_NONE);
    sim(*window).holdDiagnosticRecord(diagnosticRecord());
    QStringList lines; // label and where its value starts
    QSet<int> starts;
    WhenShown<realtimedatadlg> run(*window, [&](realtimedatadlg *dlg) {
        auto *edit = dlg->findChild<QTextEdit *>(QStringLiteral("dataTextEdit"));
        static_cast<void>(
            progress::waitFor([&] { return edit->toPlainText().count(QLatin1Char('\t')) == 16; }, kStepMs));
        for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
            const int tab = block.text().indexOf(QLatin1Char('\t'));
            // Blocks without a tab, such as the empty one after the final newline, are not value
            // lines.
            if (tab < 0)
                continue;
            // The x position just after the tab is where the value starts on that line.
            const int x = qRound(block.layout()->lineAt(0).cursorToX(tab + 1));
            lines << QStringLiteral("%1 %2").arg(block.text().left(tab)).arg(x);
            // A set keeps distinct positions only, so one entry means every value starts in the
            // same column.
            starts << x;
        }
        dlg->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
    });
    act(*window, "actionRtdata")->trigger();
    QVERIFY(run.ran());
    QCOMPARE(lines.size(), 16);
    QVERIFY2(starts.size() == 1, qPrintable(lines.join(QStringLiteral(" | "))));
}

// Creates the application QtTest needs and runs each private slot with its data rows.
QTEST_MAIN(TestDiagnosticsDisplay)
#include "tst_diagnostics_display.moc"
