/*
 * Reads the firmware version and the weather data from the tracker, records for each whether it
 * was read, gathers every failure into one warning, and turns the stored values into log text.
 */
#include "core/trackerloghead.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "zem/ZEMDevice.h"

#include <QStringList>

TrackerLogHead TrackerLogHead::read(QWidget *parent, CZEMDevice *device)
{
    TrackerLogHead head;
    // No device: a default head with both flags false, and no warning.
    if (!device)
        return head;
    QStringList failures;
    zulong major = 0, minor = 0;
    const int firmware = device->getFirmwareVersion(major, minor);
    head.firmwareRead = firmware == 0;
    if (head.firmwareRead) {
        head.firmwareMajor = unsigned(major);
        head.firmwareMinor = unsigned(minor);
    } else {
        failures << DeviceFailure::describe(device, tr("Reading the firmware version"), firmware);
    }
    REALTIME_INFO rt;
    rt.clear();
    const int weather = device->getRTData(rt);
    head.weatherRead = weather == 0;
    if (head.weatherRead) {
        head.weatherStation = rt.weatherStation;
        head.airTemperature = rt.airTemperature;
        head.airPressure = rt.airPressure;
    } else {
        failures << DeviceFailure::describe(device, tr("Reading the air temperature and pressure"), weather);
    }
    // One warning per call, listing each failure's description and how the log shows the missing
    // values.
    if (!failures.isEmpty())
        prompts().warning(parent, QLatin1String(g_appCaption),
                          failures.join(QLatin1Char(' ')) + QLatin1Char(' ') +
                              tr("The log shows these values as \"%1\".").arg(notRead()));
    return head;
}

QString TrackerLogHead::firmware(bool read, unsigned major, unsigned minor)
{
    // Major 3, minor 12 gives "3.12"; when not read, the not-read text, whatever the numbers.
    return read ? QStringLiteral("%1.%2").arg(major).arg(minor) : notRead();
}

QString TrackerLogHead::notRead()
{
    return tr("could not be read");
}

namespace {
QString weatherText(const TrackerLogHead &head, float value)
{
    // The order matters: a failed read wins over a missing station, because weatherStation is only
    // set after a successful read.
    if (!head.weatherRead)
        return TrackerLogHead::notRead();
    if (!head.weatherStation)
        return TrackerLogHead::tr("No Weather Station Attached");
    // Six significant digits: 21.456789 becomes 21.4568.
    return QString::number(double(value), 'g', 6);
}
} // namespace

QString TrackerLogHead::airTemperatureText() const
{
    return weatherText(*this, airTemperature);
}

QString TrackerLogHead::airPressureText() const
{
    return weatherText(*this, airPressure);
}
