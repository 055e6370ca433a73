/*
 * Reads and writes the window's stored values in two places. The INI file holds group
 * "Parameters", read through QSettings with range checks and written through IniFileEdit::apply.
 * The registry key programKey under the current user holds the paths and the level frame. Each
 * getter opens its store afresh and nothing is cached, so a value written is seen by the next
 * read. The file writes report success as a bool, and setPrmDirectory does too; the other registry
 * writes return nothing.
 */
#include "app/appsettings.h"

#include "platform/inifileedit.h"
#include "platform/registrystore.h"
#include "platform/services.h"

#include <QDir>
#include <QPair>
#include <QSettings>

namespace {
const char kGroup[] = "Parameters";

// An integer within [low, high]; anything else gives the default.
int readInt(const QSettings &settings, const char *name, int def, int low, int high)
{
    bool ok = false;
    // Trace: " 2 " trims to 2, which is out of range for Unit (0–1) and gives 0. "abc" fails toInt
    // and also gives the default.
    const int value = settings.value(QLatin1String(name)).toString().trimmed().toInt(&ok);
    return ok && value >= low && value <= high ? value : def;
}

bool readBool(const QSettings &settings, const char *name, bool def)
{
    // Matching is case-insensitive, so "True" reads as true, while "yes" falls back to the
    // default.
    const QString text = settings.value(QLatin1String(name)).toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return def;
}

QVariant userValue(const char *name)
{
    // An absent value comes back as an invalid QVariant, which callers turn into an empty string
    // or a failed number.
    return registry().value(RegistryStore::CurrentUser, QLatin1String(AppSettings::programKey),
                            QLatin1String(name));
}

void setUserValue(const char *name, const QVariant &value)
{
    registry().setValue(RegistryStore::CurrentUser, QLatin1String(AppSettings::programKey),
                        QLatin1String(name), value);
}

// Writes the values into group "Parameters" through a checked copy that
// replaces the file only once complete: a full disk keeps the old settings.
bool writeParameters(const QList<QPair<QString, QVariant>> &values)
{
    return IniFileEdit::apply(
        AppSettings::fileName(),
        [&](QSettings &settings) {
            settings.beginGroup(QLatin1String(kGroup));
            for (const auto &value : values)
                settings.setValue(value.first, value.second);
            settings.endGroup();
        },
        {}, nullptr);
}

double userDouble(const char *name)
{
    bool ok = false;
    const double value = userValue(name).toString().toDouble(&ok);
    // An absent or non-numeric value reads as 0.0, the same as a stored 0.
    return ok ? value : 0.0;
}
} // namespace

const char *const AppSettings::programKey = "Software\\Quornell\\Quenvalis-4";

QString AppSettings::fileName()
{
    return QStringLiteral("Quenvalis-4.ini");
}

StoredSettings AppSettings::load()
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kGroup));
    StoredSettings s;
    s.unit = readInt(settings, "Unit", 0, 0, 1);
    s.smr = readInt(settings, "SMR", 0, 0, 2);
    s.temperature = readInt(settings, "Temperature", 0, 0, 1);
    s.language = readInt(settings, "Language", 0, 0, 99);
    s.device = readInt(settings, "Device", 0, 0, 1);
    // Trace: a stored Precision of "12" lies outside 0–9 and reads as 3.
    s.precision = readInt(settings, "Precision", 3, 0, 9);
    s.pressure = readInt(settings, "Pressure", 0, 0, 1);
    s.siUnit = readBool(settings, "SIUnit", false);
    return s;
}

bool AppSettings::save(const StoredSettings &s)
{
    return writeParameters({{QStringLiteral("Unit"), s.unit},
                            {QStringLiteral("Temperature"), s.temperature},
                            {QStringLiteral("SMR"), s.smr},
                            {QStringLiteral("Language"), s.language},
                            {QStringLiteral("Precision"), s.precision},
                            {QStringLiteral("Device"), s.device},
                            {QStringLiteral("Pressure"), s.pressure},
                            {QStringLiteral("SIUnit"), s.siUnit ? 1 : 0}});
}

QString AppSettings::trackerIp()
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kGroup));
    const QVariant value = settings.value(QStringLiteral("DEFAULT_TRACKER_IP"));
    return value.isValid() ? value.toString() : QString();
}

bool AppSettings::setTrackerIp(const QString &text)
{
    return writeParameters({{QStringLiteral("DEFAULT_TRACKER_IP"), text}});
}

QString AppSettings::prmDirectory()
{
    // A number 1 stored by setPrmDirectory converts to the text "1" and matches here.
    if (userValue("Directory_Value").toString().compare(QLatin1String("1"), Qt::CaseInsensitive) == 0)
        return userValue("Directory").toString();
    return QDir::currentPath();
}

bool AppSettings::setPrmDirectory(const QString &directory)
{
    // An empty directory stores Directory_Value 0, so prmDirectory then falls back to the working
    // directory.
    return registry().setValues(RegistryStore::CurrentUser, QLatin1String(programKey),
                                {{QStringLiteral("Directory"), directory},
                                 {QStringLiteral("Directory_Value"), directory.isEmpty() ? 0 : 1}});
}

QString AppSettings::savePath()
{
    return userValue("Path").toString();
}

void AppSettings::setSavePath(const QString &path)
{
    setUserValue("Path", path);
}

StoredLevelFrame AppSettings::levelFrame()
{
    StoredLevelFrame f;
    bool ok = false;
    const int model = userValue("ModelNumber").toString().toInt(&ok);
    // The connection controller stores the tracker ID in this field, so a failed parse gives 0.
    f.modelNumber = ok ? model : 0;
    f.xx = userDouble("Level_XX");
    f.yy = userDouble("Level_YY");
    f.zz = userDouble("Level_ZZ");
    return f;
}

void AppSettings::storeLevelFrame(const StoredLevelFrame &f)
{
    // The four writes are separate and give no result, so a failed write is not reported.
    setUserValue("Level_XX", f.xx);
    setUserValue("Level_YY", f.yy);
    setUserValue("Level_ZZ", f.zz);
    setUserValue("ModelNumber", f.modelNumber);
}
