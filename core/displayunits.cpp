/*
 * Converts the Units page's codes into the window's length and temperature factors, and converts
 * pressures from mmHg; code 1 is the only code that changes the unit.
 */
#include "core/displayunits.h"

#include "core/mainwindowservices.h"

void DisplayUnits::applyLengthUnit(MainWindowServices &window, int code)
{
    if (code == 0)
        window.lengthScale = 1.0;
    else if (code == 1)
        window.lengthScale = kInchPerMm;
}

void DisplayUnits::applyTemperatureUnit(MainWindowServices &window, int code)
{
    if (code == 0) {
        window.tempScale = 1.0;
        window.tempOffset = 0.0;
    } else if (code == 1) {
        window.tempScale = kFahrenheitScale;
        window.tempOffset = kFahrenheitOffset;
    }
}

double DisplayUnits::pressureInUnit(double mmHg, int code)
{
    // For example, 760 mmHg with code 1 gives 101324.72.
    return code == 1 ? mmHg * kPascalPerMmHg : mmHg;
}
