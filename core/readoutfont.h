// The smallest size a readout paints its value at: what a readout asks of
// its layout, so that a crowded page still shows every value legibly.
#pragma once

#include <QFont>

namespace ReadoutFont {

// Points: the application's font enlarged a little.
inline int legiblePointSize()
{
    const int base = QFont().pointSize();
    return (base > 0 ? base : 9) + 4;
}

} // namespace ReadoutFont
