/*
 * Turns the sigma results into CSV bytes: a header line tagging each of the six columns with the
 * length unit (for "mm" it reads "X(mm),Y(mm),…"), then one row per result in vector order.
 */
#include "datacollection/sigmacsv.h"

#include "core/capturecsvwriter.h"

namespace datacollection {

QByteArray SigmaCsv::text(const std::vector<Result> &results, const QString &lengthUnit)
{
    QByteArray out = QStringLiteral("X(%1),Y(%1),Z(%1),Avg_Error(%1),Max_Error(%1),RMS_Error(%1)\n")
                         .arg(lengthUnit)
                         .toUtf8();
    for (const Result &r : results) {
        // Each of these five values is followed by a comma, and RMS closes the row, so every row
        // has six fields and no trailing comma.
        for (double v : {r.x, r.y, r.z, r.average, r.maximum}) {
            CaptureCsvWriter::appendNumber(out, v, kDecimals);
            out += ',';
        }
        CaptureCsvWriter::appendNumber(out, r.rms, kDecimals);
        out += '\n';
    }
    return out;
}

} // namespace datacollection
