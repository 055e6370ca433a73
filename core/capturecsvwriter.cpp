#include "core/capturecsvwriter.h"

#include "core/convertunit.h"
#include "core/mainwindowservices.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

using Column = CaptureVocabulary::Column;
using Kind = CaptureVocabulary::ValueKind;

constexpr int kChunk = 1 << 20; // bytes handed to the device at a time

// Accessory columns (bit indices) the capture CSV names, by accessory model.
bool namedAccessoryColumn(int bitIndex, int accessoryModel)
{
    switch (accessoryModel) {
    case ZEM_MODEL_ZIRPA:
    case ZEM_MODEL_ZIRPA_R:
    case ZEM_MODEL_FALDER_R:
        return bitIndex >= 28 && bitIndex <= 34;
    case ZEM_MODEL_ORQ:
    case ZEM_MODEL_ORQ2:
        return (bitIndex >= 28 && bitIndex <= 34) || bitIndex == 36 || bitIndex == 37;
    default:
        return false;
    }
}

// The operation modes' texts, made once.
const QByteArray &modeText(int code)
{
    static const std::vector<QByteArray> texts = [] {
        std::vector<QByteArray> t;
        for (int c = 0; !CaptureVocabulary::operationModeText(c).isEmpty(); ++c)
            t.push_back(CaptureVocabulary::operationModeText(c).toLatin1());
        return t;
    }();
    static const QByteArray none;
    return code >= 0 && std::size_t(code) < texts.size() ? texts[std::size_t(code)] : none;
}

// value with precision decimals as QString::arg writes it: correctly
// rounded, a value exactly half way rounded away from zero (where printf
// would round to even). Returns the length.
int fixedText(char *buf, std::size_t size, double value, int precision)
{
    char *end = std::to_chars(buf, buf + size, value, std::chars_format::fixed, precision).ptr;
    if (!std::isfinite(value))
        return int(end - buf);
    // Half way only when the exact value ends in a 5 one digit further on.
    char more[400];
    char *moreEnd =
        std::to_chars(more, more + sizeof more, value, std::chars_format::fixed, precision + 1).ptr;
    if (moreEnd[-1] != '5')
        return int(end - buf);
    int exponent = 0;
    std::frexp(value, &exponent);
    const int exactDigits = std::max(precision + 1, std::min(1100, 53 - exponent));
    std::string exact(std::size_t(exactDigits) + 330, '\0');
    char *exactEnd =
        std::to_chars(&exact[0], &exact[0] + exact.size(), value, std::chars_format::fixed, exactDigits).ptr;
    const std::size_t tail = std::size_t(moreEnd - more);
    for (const char *c = exact.data() + tail; c < exactEnd; ++c) {
        if (*c != '0')
            return int(end - buf);
    }
    // Away from zero: the digits without the 5, one up in the last place.
    int length = int(tail) - 1;
    std::copy(more, more + length, buf);
    if (precision == 0)
        --length; // the point before the dropped digit
    int i = length - 1;
    for (; i >= 0 && buf[i] != '-'; --i) {
        if (buf[i] == '.')
            continue;
        if (buf[i] != '9') {
            ++buf[i];
            return length;
        }
        buf[i] = '0';
    }
    // 9.99... carried into a new leading digit.
    std::copy_backward(buf + i + 1, buf + length, buf + length + 1);
    buf[i + 1] = '1';
    return length + 1;
}

void appendInteger(QByteArray &out, long long value)
{
    char buf[24];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, int(r.ptr - buf));
}

} // namespace

CaptureCsvWriter::CaptureCsvWriter(const TCKDATAMASK &mask, int precision, const Layout &layout)
    : m_precision(precision)
{
    for (const Column &column : CaptureVocabulary::columns(mask)) {
        Field field = layout(column);
        if (field.kind != Field::Skipped && field.header.isEmpty())
            field.header = genericHeader(column.bitIndex);
        if (field.kind != Field::Skipped)
            m_header += field.header;
        m_fields.push_back(field);
    }
    m_header += '\n';
}

CaptureCsvWriter CaptureCsvWriter::captureCsv(const TCKDATAMASK &mask, const Units &units, int accessoryModel)
{
    return CaptureCsvWriter(mask, units.precision, [&units, accessoryModel](const Column &column) {
        Field field;
        const bool accessory = column.bitIndex >= 28;
        if (!accessory || namedAccessoryColumn(column.bitIndex, accessoryModel))
            field.header = CaptureVocabulary::headerText(column, units.length, units.temperature).toUtf8();
        switch (column.kind) {
        case Kind::Integer:
            field.kind = Field::Integer;
            break;
        case Kind::ModeText:
            field.kind = Field::ModeText;
            break;
        case Kind::Boolean:
            field.kind = Field::Boolean;
            break;
        case Kind::DisplayLength:
            field.scale = units.lengthScale;
            break;
        case Kind::DisplayTemperature:
            field.scale = units.temperatureScale;
            field.offset = units.temperatureOffset;
            break;
        case Kind::AsCaptured:
        case Kind::NotWritten:
            // A word the vocabulary does not write still has its field.
            field.kind = column.isInteger ? Field::Integer : Field::Number;
            break;
        }
        return field;
    });
}

CaptureCsvWriter::Units CaptureCsvWriter::unitsOnScreen(const MainWindowServices &mainWindow)
{
    Units units;
    const convert_unit convert;
    units.precision = convert.lengthUnitName(units.length) + 2;
    convert.temperatureUnitName(units.temperature);
    units.lengthScale = mainWindow.lengthScale;
    mainWindow.temperatureConversion(units.temperatureScale, units.temperatureOffset);
    return units;
}

QByteArray CaptureCsvWriter::genericHeader(int bitIndex)
{
    return "Bit" + QByteArray::number(bitIndex) + ',';
}

void CaptureCsvWriter::appendNumber(QByteArray &out, double value, int precision)
{
    char buf[400]; // the largest double in fixed notation fits
    // QString::arg writes no sign for a negative zero.
    if (value == 0.0)
        value = 0.0;
    const int length = fixedText(buf, sizeof buf, value, precision);
    if (length < kFieldWidth)
        out.append(kFieldWidth - length, ' ');
    out.append(buf, length);
}

void CaptureCsvWriter::appendRow(QByteArray &out, const GDATCAP_TYPE *sample) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field &field = m_fields[i];
        const GDATCAP_TYPE word = sample[i];
        switch (field.kind) {
        case Field::Skipped:
            continue;
        case Field::Integer:
            appendInteger(out, word.i);
            break;
        case Field::ModeText: {
            const QByteArray &text = modeText(word.i);
            if (text.isEmpty())
                appendInteger(out, word.i);
            else
                out += text;
            break;
        }
        case Field::Boolean:
            if (word.i == 0 || word.i == 1)
                out += word.i ? "True" : "False";
            else
                appendInteger(out, word.i);
            break;
        case Field::Number:
            // As the display conversion rounds: to single precision.
            appendNumber(out, double(float(double(word.f) * field.scale + field.offset)), m_precision);
            break;
        }
        out += ',';
    }
    out += '\n';
}

bool CaptureCsvWriter::write(QIODevice &out, const GDATCAP_TYPE *buffer, unsigned count) const
{
    QByteArray chunk;
    chunk.reserve(kChunk + 4096);
    chunk += m_header;
    const std::size_t words = m_fields.size();
    for (unsigned k = 0; k < count; ++k) {
        appendRow(chunk, buffer + std::size_t(k) * words);
        if (chunk.size() >= kChunk) {
            if (out.write(chunk) != chunk.size())
                return false;
            chunk.resize(0);
        }
    }
    // A write may take fewer bytes than it was given without an error.
    return out.write(chunk) == chunk.size();
}
