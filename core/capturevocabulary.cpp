/*
 * Describes each capture mask bit as a column and derives the buffer layout from a two-word mask.
 * A sample is one word per set bit, in bit order except for two swapped pairs, and a buffer is
 * count such samples back to back. The table covers 38 known bits. Any other set bit gets a
 * nameless, unwritten column, so column counts and offsets still match the mask. Buffer sizing
 * refuses totals whose byte count exceeds 32 bits or that cannot be allocated, and decoding pairs
 * each word of a sample with its column.
 */
#include "core/capturevocabulary.h"

#include <array>
#include <cstdint>
#include <new>
#include <utility>

namespace {

using Unit = CaptureVocabulary::Unit;
using Kind = CaptureVocabulary::ValueKind;
using Column = CaptureVocabulary::Column;

constexpr int kKnownBits = 38; // all of word 0 and the six accessory bits of word 1
constexpr int kMaskBits = 64;

// Indexed by bit index.
const Column kColumns[kKnownBits] = {
    {0, "timeStamp", "Time_Stamp,", Unit::DeviceCounter, Kind::Integer, true},
    {1, "operationMode", "Operation_Mode,", Unit::ModeCode, Kind::ModeText, true},
    {2, "elevation", "Elevation(Deg),", Unit::Degrees, Kind::AsCaptured, false},
    {3, "azimuth", "Azimuth(Deg),", Unit::Degrees, Kind::AsCaptured, false},
    {4, "laserDistance", "Laser_Distance(%1),", Unit::Millimetres, Kind::DisplayLength, false},
    {5, "photoXInt", "Photo_XInt,", Unit::AsDelivered, Kind::AsCaptured, false},
    {6, "photoXDif", "Photo_XDif,", Unit::AsDelivered, Kind::AsCaptured, false},
    {7, "photoYInt", "Photo_YInt,", Unit::AsDelivered, Kind::AsCaptured, false},
    {8, "photoYDif", "Photo_YDif,", Unit::AsDelivered, Kind::AsCaptured, false},
    {9, "tiltX", "TiltX,", Unit::AsDelivered, Kind::AsCaptured, false},
    {10, "tiltY", "TiltY,", Unit::AsDelivered, Kind::AsCaptured, false},
    {11, "distanceError", "Distance_Error,", Unit::Boolean, Kind::Boolean, true},
    {12, "pathError", "Path_Error,", Unit::Boolean, Kind::Boolean, true},
    {13, "x", "X-axis(%1),", Unit::Millimetres, Kind::DisplayLength, false},
    {14, "y", "Y-axis(%1),", Unit::Millimetres, Kind::DisplayLength, false},
    {15, "z", "Z-axis(%1),", Unit::Millimetres, Kind::DisplayLength, false},
    {16, "airTemperature", "Air_Temp(%1),", Unit::Celsius, Kind::DisplayTemperature, false},
    {17, "airPressure", "Air_Pressure(mmHg),", Unit::MmHg, Kind::AsCaptured, false},
    {18, "materialTemperature1", "Material_Temp1(%1),", Unit::Celsius, Kind::DisplayTemperature, false},
    {19, "materialTemperature2", "Material_Temp2(%1),", Unit::Celsius, Kind::DisplayTemperature, false},
    {20, "materialTemperature3", "Material_Temp3(%1),", Unit::Celsius, Kind::DisplayTemperature, false},
    {21, "admIntensity", "ADM_Intensity(V),", Unit::Volts, Kind::AsCaptured, false},
    {22, "admDistance", "ADM_Distance(%1),", Unit::Millimetres, Kind::DisplayLength, false},
    {23, "admTemperature1", "ADM_Temp1(V),", Unit::Volts, Kind::AsCaptured, false},
    {24, "admTemperature2", "ADM_Temp2(V),", Unit::Volts, Kind::AsCaptured, false},
    {25, "tubeIntensity", "Tube_Intensity(V),", Unit::Volts, Kind::AsCaptured, false},
    {26, "tubeTemperature", "Tube_Temperature(%1),", Unit::Celsius, Kind::DisplayTemperature, false},
    {27, "targetVelocity", nullptr, Unit::MetresPerSecond, Kind::NotWritten, false},
    {28, "accPitch", "Pitch(deg),", Unit::Degrees, Kind::AsCaptured, false},
    {29, "accYaw", "Yaw(deg),", Unit::Degrees, Kind::AsCaptured, false},
    {30, "accRoll", "Roll(deg),", Unit::Degrees, Kind::AsCaptured, false},
    // Sensor target: its elevation and azimuth; probes: encoder roll and yaw.
    {31, "accElevation", "Elevation(deg),", Unit::Degrees, Kind::AsCaptured, false},
    {32, "accAzimuth", "Azimuth(deg),", Unit::Degrees, Kind::AsCaptured, false},
    // Sensor target: level angles; probes: tip X and Y in mm.
    {33, "accLevelX", "Level_X,", Unit::DegreesOrMillimetres, Kind::AsCaptured, false},
    {34, "accLevelY", "Level_Y,", Unit::DegreesOrMillimetres, Kind::AsCaptured, false},
    {35, "accTipZ", nullptr, Unit::Millimetres, Kind::NotWritten, false},
    {36, "accPsdX", "ORQPsdX,", Unit::AsDelivered, Kind::AsCaptured, false},
    {37, "accPsdY", "ORQPsdY,", Unit::AsDelivered, Kind::AsCaptured, false},
};

// Bit order with the library's two swaps: azimuth before elevation, ADM
// distance before ADM intensity.
std::array<int, kMaskBits> makeSampleOrder()
{
    std::array<int, kMaskBits> order{};
    for (int i = 0; i < kMaskBits; ++i)
        order[std::size_t(i)] = i;
    // Example: a mask with bits 2, 3 and 4 set lays out a sample as azimuth, elevation, then laser
    // distance.
    std::swap(order[2], order[3]);
    std::swap(order[21], order[22]);
    return order;
}

// Built once. columns and wordOffset both walk this order, so they always agree on where a bit's
// word lies.
const std::array<int, kMaskBits> kSampleOrder = makeSampleOrder();

bool isSet(const TCKDATAMASK &mask, int bitIndex)
{
    // The mask word is chosen by bitIndex / 32; for example, bit 35 is bit 3 of word 1.
    return (mask.word[bitIndex / 32] >> (bitIndex % 32)) & 1u;
}

int popCount(zulong word)
{
    int n = 0;
    // Each step clears the lowest set bit; for example, 0b1011 takes three steps.
    for (; word != 0; word &= word - 1)
        ++n;
    return n;
}

} // namespace

Column CaptureVocabulary::column(int bitIndex)
{
    if (bitIndex >= 0 && bitIndex < kKnownBits)
        return kColumns[bitIndex];
    // Bits beyond the table still get a column, with an empty name and no header, so callers keep
    // one column per set bit.
    return Column{bitIndex, "", nullptr, Unit::AsDelivered, Kind::NotWritten, false};
}

std::vector<Column> CaptureVocabulary::columns(const TCKDATAMASK &mask)
{
    std::vector<Column> result;
    // kSampleOrder holds each of the 64 bits exactly once, so the result has exactly
    // wordsPerSample entries.
    result.reserve(std::size_t(wordsPerSample(mask)));
    for (int bitIndex : kSampleOrder) {
        if (isSet(mask, bitIndex))
            result.push_back(column(bitIndex));
    }
    return result;
}

int CaptureVocabulary::wordsPerSample(const TCKDATAMASK &mask)
{
    // All 64 bits count, known or not, matching the layout of one word per set bit.
    return popCount(mask.word[0]) + popCount(mask.word[1]);
}

int CaptureVocabulary::wordOffset(const TCKDATAMASK &mask, int bitIndex)
{
    // Example: with bits 2, 3 and 4 set, bit 3 is at offset 0, bit 2 at offset 1 and bit 4 at
    // offset 2; an unset bit gives -1.
    if (bitIndex < 0 || bitIndex >= kMaskBits || !isSet(mask, bitIndex))
        return -1;
    int offset = 0;
    for (int b : kSampleOrder) {
        if (b == bitIndex)
            return offset;
        if (isSet(mask, b))
            ++offset;
    }
    return -1;
}

bool CaptureVocabulary::bufferWords(const TCKDATAMASK &mask, zulong count, std::size_t &words)
{
    // words is zeroed first, so a false return never leaves a stale size behind.
    words = 0;
    const std::uint64_t perSample = std::uint64_t(wordsPerSample(mask));
    if (count == 0 || perSample == 0)
        return false;
    // At most 64 words per sample and a 32-bit count: the product cannot wrap.
    const std::uint64_t total = std::uint64_t(count) * perSample;
    // The limit is on bytes, not words, so the largest count allowed shrinks as more bits are set.
    if (total * sizeof(GDATCAP_TYPE) > UINT32_MAX)
        return false;
    words = std::size_t(total);
    return true;
}

std::vector<GDATCAP_TYPE> CaptureVocabulary::allocateBuffer(const TCKDATAMASK &mask, zulong count)
{
    std::size_t words = 0;
    if (!bufferWords(mask, count, words))
        return {};
    // A failed allocation gives an empty vector, the same result as a refused size. CaptureSession
    // tells the two apart by calling bufferWords again.
    try {
        // Every word starts zeroed, so words the library has not yet written read as 0.
        return std::vector<GDATCAP_TYPE>(words, GDATCAP_TYPE{0});
    } catch (const std::bad_alloc &) {
        return {};
    }
}

std::vector<CaptureVocabulary::Value>
CaptureVocabulary::decodeSample(const TCKDATAMASK &mask, const GDATCAP_TYPE *buffer, zulong sampleIndex)
{
    // The stride between samples is the column count, which equals the number of set bits.
    const std::vector<Column> cols = columns(mask);
    std::vector<Value> values;
    if (buffer == nullptr)
        return values;
    values.reserve(cols.size());
    // Example: with three set bits, sample 2 starts at word 6. The caller keeps sampleIndex within
    // the buffer; CaptureSession::sample checks it against its count.
    const GDATCAP_TYPE *sample = buffer + std::size_t(sampleIndex) * cols.size();
    for (std::size_t i = 0; i < cols.size(); ++i)
        values.push_back(Value{cols[i], sample[i]});
    return values;
}

QString CaptureVocabulary::operationModeText(int code)
{
    static const char *const texts[] = {"Idle",          "Position",      "Track",
                                        "Track_Idle",    "Tach_Tune",     "Index_Search",
                                        "Init_Position", "Spiral_Search", "ADM_Search"};
    // A code outside the nine texts gives an empty string. That empty string ends the CSV writer's
    // loop that builds mode texts, and makes the writer print such a code as a number.
    if (code < 0 || code >= int(sizeof(texts) / sizeof(texts[0])))
        return QString();
    return QString::fromLatin1(texts[code]);
}

QString CaptureVocabulary::headerText(const Column &column, const QString &lengthUnit,
                                      const QString &temperatureUnit)
{
    // Bits 27 and 35, and bits beyond the table, have no header and give an empty string.
    if (column.header == nullptr)
        return QString();
    const QString header = QString::fromLatin1(column.header);
    switch (column.kind) {
    case ValueKind::DisplayLength:
        // Only length and temperature headers carry %1; for example, "X-axis(%1)," with unit "mm"
        // gives "X-axis(mm),".
        return header.arg(lengthUnit);
    case ValueKind::DisplayTemperature:
        return header.arg(temperatureUnit);
    default:
        return header;
    }
}
