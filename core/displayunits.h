// Display conversion constants. Values inside the program stay in mm, degrees
// Celsius and mmHg; only displays, logs and reports are converted.
#pragma once

namespace DisplayUnits {
constexpr double kInchPerMm = 1.0 / 25.4;
constexpr double kPascalPerMmHg = 133.322;
constexpr double kFahrenheitScale = 1.8;
constexpr double kFahrenheitOffset = 32.0;
}  // namespace DisplayUnits
