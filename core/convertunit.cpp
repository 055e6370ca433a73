/*
 * Converts millimetres and Celsius to the display units and names those units, reading the main
 * window's scale, offset, unit codes and precision on every call. Without a main window, scale 1,
 * offset 0, unit code 0 and three decimals apply.
 */
#include "core/convertunit.h"

#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"

namespace {
// Inches are always shown with this many decimals.
constexpr int kInchDecimals = 4;
// Before the main window exists the units are millimetres, Celsius, mmHg.
constexpr int kDefaultDecimals = 3;

const MainWindowServices *mainWindow()
{
    return MainWindowAccess::program();
}
} // namespace

float convert_unit::toDisplayLength(float mm) const
{
    const MainWindowServices *w = mainWindow();
    const double scale = w ? w->lengthScale : 1.0;
    return static_cast<float>(static_cast<double>(mm) * scale);
}

int convert_unit::lengthUnitName(QString &name) const
{
    const MainWindowServices *w = mainWindow();
    // A missing window reads as unit 0, so the default branch, which uses w, is reached only when
    // a window exists.
    switch (w ? w->lengthUnit : 0) {
    case 0:
        name = tr("mm");
        return w ? w->precision() : kDefaultDecimals;
    case 1:
        name = tr("inch");
        // Inch readouts ignore the window's precision setting.
        return kInchDecimals;
    default:
        return w->precision();
    }
}

int convert_unit::pressureUnitName(QString &name) const
{
    const int unit = mainWindow() ? mainWindow()->pressureUnit : 0;
    if (unit == 0)
        name = tr("mmHg");
    else if (unit == 1)
        name = tr("Pa");
    return 0;
}

float convert_unit::toDisplayTemperature(float celsius) const
{
    double scale = 1.0;
    double offset = 0.0;
    if (const MainWindowServices *w = mainWindow())
        w->temperatureConversion(scale, offset);
    // Example: with scale 1.8 and offset 32, an input of 20 gives 20 * 1.8 + 32 = 68.
    return static_cast<float>(static_cast<double>(celsius) * scale + offset);
}

void convert_unit::temperatureUnitName(QString &name) const
{
    const int unit = mainWindow() ? mainWindow()->temperatureUnit : 0;
    if (unit == 0)
        name = tr("C");
    else if (unit == 1)
        name = tr("F");
}
