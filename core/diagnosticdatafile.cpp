/*
 * Writes diagnostic data as text: columnName maps a capture bit index to its header name, header
 * joins the names of a mask's columns, line formats one sample, and write streams the header and
 * then count samples. Names come from fixed tables for bits 0 to 27 and, depending on the model,
 * for bits 28 to 35. Bit 5 takes its name from the capture vocabulary, and save hands write to the
 * checked file writer.
 */
#include "core/diagnosticdatafile.h"

#include <QIODevice>
#include <QTextStream>

namespace {
// Names by bit index of word 0 (the accessory bits follow separately).
const char *const kBaseNames[28] = {
    "Time_Stamp,",
    "Operation_Mode,",
    "Elevation(Deg),",
    "Azimuth(Deg),",
    "Laser_Distance(mm),",
    nullptr,
    "Photo_XDif,",
    "Photo_YInt,",
    "Photo_YDif,",
    "TiltX,",
    "TiltY,",
    "Distance_Error,",
    "Path_Error,",
    "X-axis(mm),",
    "Y-axis(mm),",
    "Z-axis(mm),",
    "Air_Temp(C),",
    "Air_Pressure(%0),",
    "Material_Temp1(C),",
    "Material_Temp2(C),",
    "Material_Temp3(C),",
    "ADM_Intensity(V),",
    "ADM_Distance(mm),",
    "ADM_Temp1(V),",
    "ADM_Temp2,",
    "Tube_Intensity(V),",
    "Tube_Temperature(C),",
    "Target_Velocity(mps),",
};
// Bit indices 28 to 35: the ORQ sensor target's names, then a probe's.
const char *const kOrqNames[8] = {"ORQ_Pitch(deg),", "ORQ_Yaw(deg),",    "ORQ_Roll(deg),",   "ORQ_El(deg),",
                                  "ORQ_Az(deg),",    "ORQ_LevelX(deg),", "ORQ_LevelY(deg),", "Unused"};
const char *const kProbeNames[8] = {"Pitch(deg),",  "Yaw(deg),",  "Roll(deg),", "EncRoll(deg),",
                                    "EncYaw(deg),", "Tip_X(mm),", "Tip_Y(mm),", "Tip_Z(mm)"};
// Bit 5 has no entry in the base table.
constexpr int kPhotoXIntensityBit = 5;
constexpr int kTimeStampBit = 0, kModeBit = 1, kDistanceErrorBit = 11, kPathErrorBit = 12;
constexpr int kFirstAccessoryBit = 28, kLastAccessoryBit = 35;
} // namespace

DiagnosticDataFile::DiagnosticDataFile(int model, int decimals, const QString &pressureUnit)
    : m_model(model), m_decimals(decimals), m_pressureUnit(pressureUnit)
{
}

QString DiagnosticDataFile::columnName(int bitIndex) const
{
    if (bitIndex == kPhotoXIntensityBit)
        return CaptureVocabulary::headerText(CaptureVocabulary::column(bitIndex), QString(), QString());
    // The pressure unit replaces the placeholder; for example, unit Pa gives Air_Pressure(Pa),.
    if (bitIndex >= 0 && bitIndex < kFirstAccessoryBit)
        return QString::fromLatin1(kBaseNames[bitIndex]).replace(QLatin1String("%0"), m_pressureUnit);
    if (bitIndex <= kLastAccessoryBit) {
        const int k = bitIndex - kFirstAccessoryBit;
        // Bit 28 gives the first name of either the ORQ table or the probe table.
        return QString::fromLatin1(m_model == ZEM_MODEL_ORQ ? kOrqNames[k] : kProbeNames[k]);
    }
    // Indices above 35 name nothing and give an empty column name.
    return QString();
}

QStringList DiagnosticDataFile::columnNames(const TCKDATAMASK &mask) const
{
    QStringList names;
    for (const CaptureVocabulary::Column &column : CaptureVocabulary::columns(mask))
        names << columnName(column.bitIndex);
    return names;
}

QString DiagnosticDataFile::header(const TCKDATAMASK &mask) const
{
    // Each name already ends in a comma, so the names are joined with no separator.
    QString names = columnNames(mask).join(QString());
    if (!m_headerCommaAtEnd && names.endsWith(QLatin1Char(',')))
        names.chop(1);
    return names;
}

// A mode or flag word without a text of its own is written as its number, so
// that every line keeps one field per column.
QString DiagnosticDataFile::line(const std::vector<CaptureVocabulary::Value> &sample) const
{
    QString out;
    for (const CaptureVocabulary::Value &value : sample) {
        const int bit = value.column.bitIndex;
        QString field;
        if (bit == kTimeStampBit) {
            field = QString::number(value.word.i);
        } else if (bit == kModeBit) {
            field = CaptureVocabulary::operationModeText(value.word.i);
            if (field.isEmpty())
                field = QString::number(value.word.i);
        } else if (bit == kDistanceErrorBit || bit == kPathErrorBit) {
            // A value of 1 is written as True and 0 as False.
            field = value.word.i == 1   ? QStringLiteral("True")
                    : value.word.i == 0 ? QStringLiteral("False")
                                        : QString::number(value.word.i);
        } else {
            // Right-aligned in 15 characters; for example, 3.5 with 3 decimals becomes 3.500 after
            // ten spaces.
            field = QStringLiteral("%1").arg(double(value.word.f), 15, 'f', m_decimals);
        }
        // The last field also ends in a comma, unlike a header whose final comma was chopped.
        out += field + QLatin1Char(',');
    }
    return out;
}

bool DiagnosticDataFile::write(QIODevice &file, const CaptureSession &session, int count) const
{
    QTextStream out(&file);
    out << header(session.mask()) << '\n';
    for (int i = 0; i < count; ++i)
        out << line(session.sample(i)) << '\n';
    out.flush();
    // The status is checked after the flush, so a failed final write also returns false.
    return out.status() == QTextStream::Ok;
}

bool DiagnosticDataFile::save(const QString &path, const CaptureSession &session, int count,
                              CsvFileSave::Form form, QString *error) const
{
    // The result is whatever writeFile returns, with form passed through.
    return CsvFileSave::writeFile(
        path, [&](QIODevice &file) { write(file, session, count); }, error, form);
}
