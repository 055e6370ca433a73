// The sigma measurement's results file: a header naming the columns in the
// length unit, then one line per result in the order they arrived.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace datacollection {

class SigmaCsv {
public:
    // One result, every value in the display length unit.
    struct Result {
        double x = 0, y = 0, z = 0;
        double average = 0, maximum = 0, rms = 0;
    };

    static constexpr int kDecimals = 6;

    static QByteArray text(const std::vector<Result> &results, const QString &lengthUnit);
};

} // namespace datacollection
