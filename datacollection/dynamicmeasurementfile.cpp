/*
 * Writes a dynamic capture as CSV. layout() tells CaptureCsvWriter, column by column, how to head
 * and format each captured value, and it leaves the two weather columns out of the rows. write()
 * puts the start time and one sample's weather into a head, then hands every row to that writer.
 * The accessory model chooses the headers of the accessory bits.
 */
#include "datacollection/dynamicmeasurementfile.h"

#include <QIODevice>

namespace datacollection {

namespace {

using Column = CaptureVocabulary::Column;
using Field = CaptureCsvWriter::Field;

// These are compared with each column's bitIndex.
constexpr int kAirTemperature = 16;
constexpr int kAirPressure = 17;
constexpr int kAdmTemperature2 = 24;
constexpr int kFirstAccessory = 28;

// Accessory columns by bit from the pitch on: the sensor target ORQ, and any other.
const char *const kOrqHeaders[] = {"ORQ_Pitch(deg),", "ORQ_Yaw(deg),",    "ORQ_Roll(deg),",   "ORQ_El(deg),",
                                   "ORQ_Az(deg),",    "ORQ_LevelX(deg),", "ORQ_LevelY(deg),", "Unused,"};
const char *const kProbeHeaders[] = {"Pitch(deg),",  "Yaw(deg),",  "Roll(deg),", "EncRoll(deg),",
                                     "EncYaw(deg),", "Tip_X(mm),", "Tip_Y(mm),", "Tip_Z(mm),"};
// Both tables hold eight headers, so bits 28 to 35 each map to an accessory header.
constexpr int kAccessoryHeaders = int(sizeof kOrqHeaders / sizeof kOrqHeaders[0]);

} // namespace

DynamicMeasurementFile::DynamicMeasurementFile(const TCKDATAMASK &mask, int precision, int accessoryModel,
                                               const Head &head)
    : m_mask(mask), m_precision(precision), m_head(head), m_rows(mask, precision, layout(accessoryModel))
{
}

CaptureCsvWriter::Layout DynamicMeasurementFile::layout(int accessoryModel)
{
    // The model is copied into the lambda, so the layout stays valid after this call returns.
    return [accessoryModel](const Column &column) {
        Field field;
        const int bit = column.bitIndex;
        // The weather appears only in the head that write() builds.
        if (bit == kAirTemperature || bit == kAirPressure) {
            field.kind = Field::Skipped;
            return field;
        }
        // For example, bit 30 with the ORQ model gives the header at index 2, "ORQ_Roll(deg),".
        // Each header carries its own trailing comma.
        if (bit >= kFirstAccessory && bit < kFirstAccessory + kAccessoryHeaders)
            field.header =
                (accessoryModel == ZEM_MODEL_ORQ ? kOrqHeaders : kProbeHeaders)[bit - kFirstAccessory];
        else if (bit == kAdmTemperature2)
            field.header = "ADM_Temp2,";
        else
            field.header =
                CaptureVocabulary::headerText(column, QStringLiteral("mm"), QStringLiteral("C")).toUtf8();
        switch (column.kind) {
        case CaptureVocabulary::ValueKind::Integer:
            field.kind = Field::Integer;
            break;
        case CaptureVocabulary::ValueKind::ModeText:
            field.kind = Field::ModeText;
            break;
        case CaptureVocabulary::ValueKind::Boolean:
            field.kind = Field::Boolean;
            break;
        default:
            // Any other kind is written as an integer or a number, according to the column's
            // isInteger flag.
            field.kind = column.isInteger ? Field::Integer : Field::Number;
            break;
        }
        return field;
    };
}

void DynamicMeasurementFile::write(QIODevice &out, const GDATCAP_TYPE *buffer, unsigned count) const
{
    // Never a sample that was not taken.
    const GDATCAP_TYPE *weather = nullptr;
    if (buffer && count > 0)
        weather = buffer + std::size_t(count >= 2 ? 1 : 0) * std::size_t(m_rows.wordsPerSample());
    const auto value = [&](int bit, double scale) {
        QByteArray text;
        // A negative offset means the bit is not in the mask, and the value is then left empty.
        const int offset = CaptureVocabulary::wordOffset(m_mask, bit);
        if (weather && offset >= 0)
            CaptureCsvWriter::appendNumber(text, double(weather[offset].f) * scale, m_precision);
        return text;
    };
    QByteArray head = "Data collection started time," + m_head.startTime.toUtf8() + " \n";
    head += "Air_Temp(C)," + value(kAirTemperature, 1.0) + '\n';
    head += "Air_Pressure(" + m_head.pressureUnit.toUtf8() + ")," +
            value(kAirPressure, m_head.pressureScale) + '\n';
    head += '\n';
    out.write(head);
    // A null buffer is passed with a count of 0.
    m_rows.write(out, buffer, buffer ? count : 0);
}

} // namespace datacollection
