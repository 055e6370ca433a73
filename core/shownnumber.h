// Numbers as the program shows them with a fixed count of decimals: a
// negative value that rounds to zero is shown as zero, without a sign that
// would say it lies on one side.
#pragma once

#include <QChar>
#include <QString>

namespace ShownNumber {
// value in fixed notation with decimals decimals, padded with fill to width
// characters (right-aligned; left-aligned for a negative width), as
// QString::arg writes it, except that a "-0.000" loses its sign.
QString fixed(double value, int width, int decimals, QChar fill = QLatin1Char(' '));
} // namespace ShownNumber
