/*
 * Window that shows the tracker's real-time record as a two-column tree, refreshed on a timer.
 * kTops gives the top items and their groups, and kRows gives one table entry per value row: top,
 * group index, label, optional relabel, unit kind and a value function. The constructor reads the
 * model, and buildDiagnosisTree makes items only for the Tracker and the one accessory the model
 * selects. It remembers (table index, item) pairs in m_rows. Each tick whose getRTData succeeds,
 * updateDiagnosisTree walks those pairs and formats values through a Fmt passed as an opaque
 * pointer. The pause button stops and restarts the timer.
 */
#include "wizards/diagnostics/diagnosiswnd.h"

#include "core/devicefailure.h"
#include "core/displayunits.h"
#include "core/mainwindowaccess.h"
#include "core/shownnumber.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTimerEvent>
#include <QTreeWidget>

namespace {
// Refresh period, passed through appClock's scaling.
constexpr int kRefreshMs = 100;
const char kToggleSound[] = "ZEM_Sound/Connected.wav";
const QColor kOrange(255, 170, 0);
const QColor kGrey(160, 160, 164);
} // namespace

// Filled fresh by units() at each build and refresh, so a unit change shows at the next tick.
struct DiagnosisWnd::Units {
    // For example 3 display decimals give p = 5, and the target velocity row uses p - 1 = 4.
    int p = 5; // display decimals + 2
    QString length, temperature, pressure;
    int pressureUnit = 0;
    // Points at the window's own m_convert; valid while the window lives.
    const convert_unit *convert = nullptr;
};

namespace {
struct Cell {
    QString text;
    // Value colour; black unless the value function picks another.
    QColor colour = Qt::black;
};

// Picks which unit name fills the label's %1.
enum LabelUnit { NoUnit, LengthUnit, TemperatureUnit, PressureUnit };

struct TopRow {
    const char *title;
    QColor colour;
    // Six slots; null marks an unused one. A row's group is its child index among the non-null
    // entries.
    const char *groups[6];
};

// Order must match the Top enum: m_tops is filled in this order and indexed by Top.
const TopRow kTops[DiagnosisWnd::TopCount] = {
    {QT_TRANSLATE_NOOP("DiagnosisWnd", "Tracker"),
     QColor(170, 0, 0),
     {QT_TRANSLATE_NOOP("DiagnosisWnd", "General Info"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Spherical"),
      QT_TRANSLATE_NOOP("DiagnosisWnd", "Cartesian"), QT_TRANSLATE_NOOP("DiagnosisWnd", "ADM IFM Diagnosis"),
      QT_TRANSLATE_NOOP("DiagnosisWnd", "Level"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Environmental")}},
    {QT_TRANSLATE_NOOP("DiagnosisWnd", "Zirpa-R"),
     QColor(0, 85, 255),
     {"ZpR_Status", "ZpR_Encoders", "ZpR_Angles", "ZpR_Optics", nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("DiagnosisWnd", "Zirpa"),
     QColor(255, 170, 0),
     {"Zp_Status", "Zp_Encoders", "Zp_Angles", "Zp_Optics", nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("DiagnosisWnd", "ORQ"),
     QColor(131, 131, 131),
     {"Orq_Level", "Orq_Encoders", "Orq_Angles", "Orq_Status", nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("DiagnosisWnd", "Morvel"),
     QColor(62, 104, 44),
     {"Morvel_Status", "Morvel_Encoder", "Morvel_Angles", "Morvel_Optics", nullptr, nullptr}},
    {QT_TRANSLATE_NOOP("DiagnosisWnd", "Morvel2"),
     QColor(85, 0, 255),
     {"Probe_Status", "Probe_Encoders", "Probe_Angles", "Probe_Optics", nullptr, nullptr}},
};

using ValueFn = Cell (*)(const REALTIME_INFO &, const void *);

struct Row {
    DiagnosisWnd::Top top;
    // Child index under the top item; it must name an existing group.
    int group;
    const char *label;
    // A relabel takes the unit name again at each refresh; rows without one keep their build-time
    // label.
    const char *relabel; // set again at every refresh; null: kept
    LabelUnit unit;
    // Formats one value of the record; the second argument is a Fmt.
    ValueFn value;
    const char *zirpaLabel = nullptr; // the Zirpa's label of a Zirpa-R row
};

} // namespace

// Formats shared by the rows; the units come in through an opaque pointer so
// that the table stays a plain array.
namespace {
struct Fmt {
    int p;
    int pressureUnit;
    // Used by length and temperature rows; not owned.
    const convert_unit *convert;
};

QString fixed(double v, int decimals)
{
    return ShownNumber::fixed(v, 0, decimals);
}
QString general(double v)
{
    // Six significant digits; for example 45.123456 shows as 45.1235.
    return QString::number(v, 'g', 6);
}
const Fmt &fmt(const void *f)
{
    return *static_cast<const Fmt *>(f);
}
Cell flagCell(bool value, bool trueIsBad)
{
    const QString text = value ? DiagnosisWnd::tr("True") : DiagnosisWnd::tr("False");
    // Red when the value equals trueIsBad: a true error flag is red, and so is a false True IFM.
    return {text, (value == trueIsBad) ? QColor(Qt::red) : QColor(Qt::black)};
}
Cell modeCell(int mode)
{
    // Each mode has its own colour; codes outside the list show "Unknown" in red.
    switch (mode) {
    case ModeIdle:
        return {DiagnosisWnd::tr("Idle"), Qt::red};
    case ModePosition:
        return {DiagnosisWnd::tr("Position"), Qt::green};
    case ModeTrack:
        return {DiagnosisWnd::tr("Track"), Qt::black};
    case ModeTrackIdle:
        return {DiagnosisWnd::tr("TrackIdle"), kOrange};
    case ModeIndexSearch:
        return {DiagnosisWnd::tr("Index Search"), kGrey};
    case ModeTargetSearch:
        return {DiagnosisWnd::tr("Target Search"), Qt::cyan};
    case ModeCameraSearch:
        return {DiagnosisWnd::tr("Camera Search"), Qt::black};
    default:
        return {DiagnosisWnd::tr("Unknown"), Qt::red};
    }
}
QString orqModeText(int mode)
{
    // Same names as modeCell except idle, shown as "OIdle", with no colour.
    switch (mode) {
    case ModeIdle:
        return DiagnosisWnd::tr("OIdle");
    case ModePosition:
        return DiagnosisWnd::tr("Position");
    case ModeTrack:
        return DiagnosisWnd::tr("Track");
    case ModeTrackIdle:
        return DiagnosisWnd::tr("TrackIdle");
    case ModeIndexSearch:
        return DiagnosisWnd::tr("Index Search");
    case ModeTargetSearch:
        return DiagnosisWnd::tr("Target Search");
    case ModeCameraSearch:
        return DiagnosisWnd::tr("Camera Search");
    default:
        return DiagnosisWnd::tr("Unknown");
    }
}
Cell length(float mm, const void *f)
{
    // Converts millimetres to the display unit and shows p decimals.
    return {fixed(fmt(f).convert->toDisplayLength(mm), fmt(f).p)};
}
Cell plain(double v, const void *f)
{
    return {fixed(v, fmt(f).p)};
}
Cell volts(double v, const void *f)
{
    // p decimals followed by "(V)".
    return {QStringLiteral("%1(V)").arg(fixed(v, fmt(f).p))};
}

using D = DiagnosisWnd;
// clang-format off
const Row kRows[] = {
    // Tracker: General Info
    {D::Tracker, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Time Stamp :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Time Stamp :"), NoUnit,
     [](const REALTIME_INFO &r, const void *) { return Cell{QString::number(uint32_t(r.timeStamp))}; }},
    {D::Tracker, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Operation Mode :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Operation Mode :"), NoUnit,
     [](const REALTIME_INFO &r, const void *) { return modeCell(r.operationMode); }},
    {D::Tracker, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Distance Error :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Distance Error :"), NoUnit,
     [](const REALTIME_INFO &r, const void *) { return flagCell(r.distanceError, true); }},
    {D::Tracker, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Path Error :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Path Error :"), NoUnit,
     [](const REALTIME_INFO &r, const void *) { return flagCell(r.pathError, true); }},
    {D::Tracker, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Target Velocity: "), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return Cell{fixed(r.targetVelocity, fmt(f).p - 1)}; }},
    // Spherical
    {D::Tracker, 1, QT_TRANSLATE_NOOP("DiagnosisWnd", "Distance (%1) :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Distance (%1) :"), LengthUnit,
     [](const REALTIME_INFO &r, const void *f) {
         // Shown in orange while the interferometer is not the distance source (trueIfm false).
         Cell c = length(r.distance, f);
         c.colour = r.trueIfm ? QColor(Qt::black) : kOrange;
         return c;
     }},
    {D::Tracker, 1, QT_TRANSLATE_NOOP("DiagnosisWnd", "Azimuth (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.azimuth, f); }},
    {D::Tracker, 1, QT_TRANSLATE_NOOP("DiagnosisWnd", "Elevation (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.elevation, f); }},
    // Cartesian
    {D::Tracker, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "X (%1):"), QT_TRANSLATE_NOOP("DiagnosisWnd", "X (%1):"), LengthUnit,
     [](const REALTIME_INFO &r, const void *f) { return length(r.x, f); }},
    {D::Tracker, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Y (%1):"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Y (%1):"), LengthUnit,
     [](const REALTIME_INFO &r, const void *f) { return length(r.y, f); }},
    {D::Tracker, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Z (%1):"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Z (%1):"), LengthUnit,
     [](const REALTIME_INFO &r, const void *f) { return length(r.z, f); }},
    // ADM IFM Diagnosis
    {D::Tracker, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "ADM Distance (%1) :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "ADM Distance (%1) :"), LengthUnit,
     [](const REALTIME_INFO &r, const void *f) { return length(r.admDistance, f); }},
    {D::Tracker, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "ADM Intensity (V) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return volts(r.admIntensity, f); }},
    {D::Tracker, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "Laser Intensity (V) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return volts(r.laserIntensity, f); }},
    {D::Tracker, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "True IFM :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *) { return flagCell(r.trueIfm, false); }},
    {D::Tracker, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "ADM Temp1 (V) :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "ADM Temp1 (V) :"), NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.admTemp1, f); }},
    {D::Tracker, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "ADM Temp2 (V) :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "ADM Temp2 (V) :"), NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.admTemp2, f); }},
    {D::Tracker, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "Tube Intensity (V) :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Tube Intensity (V) :"), NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.tubeIntensity, f); }},
    {D::Tracker, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "Tube Temperature (%1) :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Tube Temp (%1) :"), TemperatureUnit,
     [](const REALTIME_INFO &r, const void *f) {
         // Converted to the display temperature unit, with p decimals.
         return Cell{fixed(fmt(f).convert->toDisplayTemperature(r.tubeTemperature), fmt(f).p)};
     }},
    // Level
    {D::Tracker, 4, QT_TRANSLATE_NOOP("DiagnosisWnd", "LevelX :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.levelX, f); }},
    {D::Tracker, 4, QT_TRANSLATE_NOOP("DiagnosisWnd", "LevelY :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.levelY, f); }},
    // Environmental
    {D::Tracker, 5, QT_TRANSLATE_NOOP("DiagnosisWnd", "Air Temperature (%1) :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Air Temperature (%1) :"), TemperatureUnit,
     [](const REALTIME_INFO &r, const void *f) {
         // Fixed at three decimals, whatever the length unit's decimals are.
         return Cell{fixed(fmt(f).convert->toDisplayTemperature(r.airTemperature), 3)};
     }},
    {D::Tracker, 5, QT_TRANSLATE_NOOP("DiagnosisWnd", "Air Pressure (%1) :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Air Pressure (%1) :"), PressureUnit,
     [](const REALTIME_INFO &r, const void *f) {
         // Converted with the main window's pressure unit, not through m_convert.
         return Cell{fixed(DisplayUnits::pressureInUnit(r.airPressure, fmt(f).pressureUnit), 3)};
     }},
    {D::Tracker, 5, QT_TRANSLATE_NOOP("DiagnosisWnd", "Air Humidity (%) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *) { return Cell{general(r.airHumidity)}; }},
    {D::Tracker, 5, QT_TRANSLATE_NOOP("DiagnosisWnd", "Mat Temperature (%1) :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Mat Temperature (%1) :"), TemperatureUnit,
     [](const REALTIME_INFO &r, const void *f) {
         // Six significant digits after conversion, not a fixed number of decimals.
         return Cell{general(fmt(f).convert->toDisplayTemperature(r.materialTemperature))};
     }},
    {D::Tracker, 5, QT_TRANSLATE_NOOP("DiagnosisWnd", "Body Temperature (%1) :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Body Temperature (%1) :"), TemperatureUnit,
     [](const REALTIME_INFO &r, const void *f) {
         // Readings at or below zero are shown as the conversion of 0.
         return Cell{general(fmt(f).convert->toDisplayTemperature(r.bodyTemperature > 0 ? r.bodyTemperature : 0.0f))};
     }},

    // Zirpa-R, and Zirpa with its own roll label
    {D::ZirpaR, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Level X :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accLevelX, f); }},
    {D::ZirpaR, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Indicator :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *) { return Cell{QString::number(r.accIndicator)}; }},
    {D::ZirpaR, 1, QT_TRANSLATE_NOOP("DiagnosisWnd", "Yaw (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accEncoderYaw, f); }},
    {D::ZirpaR, 1, QT_TRANSLATE_NOOP("DiagnosisWnd", "Roll (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accEncoderRoll, f); }},
    {D::ZirpaR, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Pitch (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.x, f); }},
    {D::ZirpaR, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Yaw (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.y, f); }},
    {D::ZirpaR, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Roll (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.z, f); }, QT_TRANSLATE_NOOP("DiagnosisWnd", "IRoll (deg) :")},
    {D::ZirpaR, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod X :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod X :"), NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return length(r.centroidX, f); }},
    {D::ZirpaR, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod Y :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod Y :"), NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return length(r.centroidY, f); }},
    // ORQ
    {D::Orq, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "ORQ LevelX (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accLevelX, f); }},
    {D::Orq, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "ORQ LevelY (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.orqLevelY, f); }},
    {D::Orq, 1, QT_TRANSLATE_NOOP("DiagnosisWnd", "Pitch (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.x, f); }},
    {D::Orq, 1, QT_TRANSLATE_NOOP("DiagnosisWnd", "Yaw (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.y, f); }},
    {D::Orq, 1, QT_TRANSLATE_NOOP("DiagnosisWnd", "IRoll (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.z, f); }},
    {D::Orq, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "ORQ AZ (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.orqAzimuth, f); }},
    {D::Orq, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "ORQ EL (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.orqElevation, f); }},
    {D::Orq, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "Operation Mode :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *) { return Cell{orqModeText(r.orqOperationMode)}; }},
    // Morvel
    {D::Morvel, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Level X :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accLevelX, f); }},
    {D::Morvel, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Indicator :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *) { return Cell{QString::number(r.accIndicator)}; }},
    {D::Morvel, 1, QT_TRANSLATE_NOOP("DiagnosisWnd", "Roll (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accEncoderRoll, f); }},
    {D::Morvel, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Pitch (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.x, f); }},
    {D::Morvel, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Yaw (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.y, f); }},
    {D::Morvel, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Roll (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.z, f); }},
    {D::Morvel, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod X :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod X :"), NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return length(r.centroidX, f); }},
    {D::Morvel, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod Y :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod Y :"), NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return length(r.centroidY, f); }},
    // Morvel2: no rows under Probe_Encoders
    {D::Morvel2, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Probe Trigger :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *) {
         // Plain black text; unlike flagCell, neither state is red.
         return Cell{r.probeTrigger ? DiagnosisWnd::tr("True") : DiagnosisWnd::tr("False")};
     }},
    {D::Morvel2, 0, QT_TRANSLATE_NOOP("DiagnosisWnd", "Probe Stylus :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.probeStylus, f); }},
    {D::Morvel2, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Pitch (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.x, f); }},
    {D::Morvel2, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Yaw (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.y, f); }},
    {D::Morvel2, 2, QT_TRANSLATE_NOOP("DiagnosisWnd", "Roll (deg) :"), nullptr, NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return plain(r.accAngles.z, f); }},
    {D::Morvel2, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod X :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod X :"), NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return length(r.centroidX, f); }},
    {D::Morvel2, 3, QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod Y :"), QT_TRANSLATE_NOOP("DiagnosisWnd", "Centriod Y :"), NoUnit,
     [](const REALTIME_INFO &r, const void *f) { return length(r.centroidY, f); }},
};
// clang-format on
constexpr int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));
// The Zirpa-R rows serve the Zirpa too: 67 rows in all.
static_assert(kRowCount == 58, "the window's value rows");

QString labelText(const char *label, LabelUnit unit, const QString &lengthName,
                  const QString &temperatureName, const QString &pressureName)
{
    // Translated first, then %1 is filled; for example "Distance (%1) :" with "mm" becomes
    // "Distance (mm) :". NoUnit labels come back as translated.
    const QString text = DiagnosisWnd::tr(label);
    switch (unit) {
    case LengthUnit:
        return text.arg(lengthName);
    case TemperatureUnit:
        return text.arg(temperatureName);
    case PressureUnit:
        return text.arg(pressureName);
    default:
        return text;
    }
}
// The tracker's "Operation Mode :" row.
constexpr int kModeRow = 1;
} // namespace

DiagnosisWnd::Top DiagnosisWnd::accessoryTop(int model)
{
    // Both Zirpa-R models share one subtree; any other model gives TopCount, meaning no accessory.
    switch (model) {
    case ZEM_MODEL_ZIRPA_R:
    case ZEM_MODEL_FALDER_R:
        return ZirpaR;
    case ZEM_MODEL_ZIRPA:
        return Zirpa;
    case ZEM_MODEL_ORQ:
        return Orq;
    case ZEM_MODEL_MORVEL:
        return Morvel;
    case ZEM_MODEL_MORVEL2:
        return Morvel2;
    default:
        return TopCount;
    }
}

DiagnosisWnd::DiagnosisWnd(DataSampler *sampler, QWidget *parent)
    : QDialog(parent), m_window(MainWindowAccess::servicesOf(parent)), m_sampler(sampler)
{
    // Starts from a cleared record so a failed first read shows cleared values rather than
    // whatever the record held.
    m_record.clear();
    buildForm();
    // The rows stand even when the first read fails: the next tick fills them.
    if (CZEMDevice *device = m_window.device) {
        // A failed model read is reported once here; the tree is still built from whatever m_model
        // holds.
        DeviceFailure::tell(this, device, tr("Reading the attached accessory"), device->getModel(m_model),
                            tr("No accessory values are shown."));
        // Without a device no value rows are built, and each tick skips the read.
        buildDiagnosisTree();
        // One read now fills the values before the first tick; on failure they wait for the timer.
        if (device->getRTData(m_record) == 0)
            updateDiagnosisTree();
    }
    // The refresh runs whether or not a device is present.
    m_timer.start(appClock().scaledMs(kRefreshMs), this);
}

DiagnosisWnd::~DiagnosisWnd() = default;

void DiagnosisWnd::buildForm()
{
    setObjectName(QStringLiteral("DiagnosisWndClass"));
    setWindowTitle(tr("Diagnosis"));
    resize(468, 582);
    setMinimumSize(460, 566);
    QFont bold = font();
    bold.setPointSize(10);
    bold.setBold(true);
    // The bold 10-point font applies to the whole dialog, tree included.
    setFont(bold);
    setWindowIcon(QIcon(QStringLiteral(":/rsc/image/ZUQA_icon.png")));

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *inner = new QGridLayout;
    inner->setObjectName(QStringLiteral("gridLayout"));
    inner->setSpacing(6);
    outer->addLayout(inner, 0, 0);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("DeviceList"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Device List"), tr("Value")});
    inner->addWidget(m_tree, 0, 0);
    m_stopButton = new QPushButton(tr("Pause < > Resume"), this);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    m_stopButton->setIconSize(QSize(96, 32));
    m_stopButton->setAutoDefault(false);
    m_stopButton->setDefault(false);
    inner->addWidget(m_stopButton, 1, 0);
    connect(m_stopButton, &QPushButton::clicked, this, &DiagnosisWnd::on_stopButton_clicked);

    // Every top and group is created here, including hidden accessories; Morvel2's second group
    // has no rows.
    for (const TopRow &top : kTops) {
        auto *item = new QTreeWidgetItem(m_tree, {tr(top.title)});
        item->setForeground(0, top.colour);
        for (const char *group : top.groups)
            if (group)
                (new QTreeWidgetItem(item, {tr(group)}))->setForeground(0, top.colour);
        // m_tops[t] is the top item of Top t.
        m_tops.append(item);
    }

    m_tree->setAlternatingRowColors(true);
    m_tree->expandAll();
    QPalette palette = m_tree->palette();
    // Set in all colour groups so the tree looks the same when the window is inactive.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(g, QPalette::Base, QColor(232, 232, 232));
    m_tree->setPalette(palette);
    m_tree->resizeColumnToContents(0);
    // The fixed width of 290 replaces the width fitted just before.
    m_tree->setColumnWidth(0, 290);
}

DiagnosisWnd::Units DiagnosisWnd::units() const
{
    Units u;
    // lengthUnitName fills the name and returns the display decimals; two more are shown.
    u.p = m_convert.lengthUnitName(u.length) + 2;
    m_convert.temperatureUnitName(u.temperature);
    m_convert.pressureUnitName(u.pressure);
    u.pressureUnit = m_window.pressureUnit;
    u.convert = &m_convert;
    return u;
}

// Rows only for the Tracker and the accessory the model selects; the other
// accessory subtrees are hidden.
void DiagnosisWnd::buildDiagnosisTree()
{
    const Units u = units();
    const Top shown = accessoryTop(m_model);
    // With TopCount from an unknown model, every accessory subtree is hidden.
    for (int t = ZirpaR; t < TopCount; ++t)
        m_tops[t]->setHidden(t != shown);
    for (int i = 0; i < kRowCount; ++i) {
        const Row &row = kRows[i];
        // Zirpa-R rows serve the Zirpa: when the Zirpa is shown they go under its top, whose
        // groups have the same order.
        const Top top = row.top == ZirpaR && shown == Zirpa ? Zirpa : row.top;
        if (top != Tracker && top != shown)
            continue;
        // Under the Zirpa a row with a zirpaLabel uses it; for example "Roll (deg) :" becomes
        // "IRoll (deg) :".
        const char *label = top == Zirpa && row.zirpaLabel ? row.zirpaLabel : row.label;
        QTreeWidgetItem *group = m_tops[top]->child(row.group);
        auto *item =
            new QTreeWidgetItem(group, {labelText(label, row.unit, u.length, u.temperature, u.pressure)});
        // Pairs of table index and item, so a refresh touches only built rows. Called once from
        // the constructor; m_rows is only appended to.
        m_rows.append({i, item});
    }
    m_tree->expandAll();
}

void DiagnosisWnd::updateDiagnosisTree()
{
    const Units u = units();
    // Lives for the loop only; each value function reads it through the opaque pointer.
    const Fmt f{u.p, u.pressureUnit, u.convert};
    QTreeWidgetItem *modeItem = nullptr;
    for (const auto &entry : m_rows) {
        const Row &row = kRows[entry.first];
        QTreeWidgetItem *item = entry.second;
        if (row.relabel)
            item->setText(0, labelText(row.relabel, row.unit, u.length, u.temperature, u.pressure));
        const Cell cell = row.value(m_record, &f);
        item->setText(1, cell.text);
        item->setForeground(1, cell.colour);
        // kModeRow is the table index of the tracker's "Operation Mode :" row; Tracker rows are
        // always built, so it is found whenever rows exist.
        if (entry.first == kModeRow)
            modeItem = item;
    }
    // The ORQ's camera search shows on the tracker's mode.
    if (modeItem && accessoryTop(m_model) == Orq && m_record.orqOperationMode == ModeCameraSearch)
        modeItem->setForeground(1, QColor(Qt::cyan));
}

void DiagnosisWnd::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    // A failed read keeps the last values shown; no message is given.
    if (m_window.device && m_window.device->getRTData(m_record) == 0)
        updateDiagnosisTree();
}

void DiagnosisWnd::on_stopButton_clicked()
{
    // m_running tracks whether the refresh runs; each click flips it and plays the toggle sound.
    if (m_running)
        m_timer.stop();
    else
        m_timer.start(appClock().scaledMs(kRefreshMs), this);
    m_running = !m_running;
    sound().playSync(QLatin1String(kToggleSound));
}
