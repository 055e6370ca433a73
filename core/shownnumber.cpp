/*
 * Fixed-notation text whose minus sign is dropped when a negative value rounds to zeros.
 */
#include "core/shownnumber.h"

#include <cmath>

QString ShownNumber::fixed(double value, int width, int decimals, QChar fill)
{
    const QString text = QStringLiteral("%1").arg(value, width, 'f', decimals, fill);
    if (!std::signbit(value) || !std::isfinite(value))
        return text;
    // -0.0004 at three decimals gives "-0.000": no digit 1 to 9, so it is reformatted as zero.
    for (const QChar c : text) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return text;
    }
    return QStringLiteral("%1").arg(0.0, width, 'f', decimals, fill);
}
