// Display conversion constants and the conversions the Units page's codes
// select. Values inside the program stay in mm, degrees Celsius and mmHg;
// only displays, logs and reports are converted, always with these.
#pragma once

class MainWindowServices;

namespace DisplayUnits {
// The exact factors: an inch is 25.4 mm, a millimetre of mercury 133.322 Pa.
constexpr double kInchPerMm = 1.0 / 25.4;
constexpr double kPascalPerMmHg = 133.322;
constexpr double kFahrenheitScale = 1.8;
constexpr double kFahrenheitOffset = 32.0;

// Codes of the Units page: length 0 mm, 1 inch; temperature 0 Celsius,
// 1 Fahrenheit; pressure 0 mmHg, 1 Pa. An unknown code leaves the window's
// conversion as it was.
void applyLengthUnit(MainWindowServices &window, int code);
void applyTemperatureUnit(MainWindowServices &window, int code);
// An air pressure given in mmHg, in the unit of a pressure code.
double pressureInUnit(double mmHg, int code);
} // namespace DisplayUnits
