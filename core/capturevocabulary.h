// What a capture mask asks for and how a captured sample is laid out. Every
// page that records samples sizes, reads and names its buffer through here, so
// the library's word order (which is not plain bit order) lives in one place.
#pragma once

#include "zem/ZEMDevice.h"

#include <QString>

#include <cstddef>
#include <vector>

class CaptureVocabulary {
public:
    CaptureVocabulary() = delete;

    // Bits of mask word 0.
    static constexpr zulong TimeStamp = 0x00000001;
    static constexpr zulong OperationMode = 0x00000002;
    static constexpr zulong Elevation = 0x00000004;
    static constexpr zulong Azimuth = 0x00000008;
    static constexpr zulong LaserDistance = 0x00000010;
    static constexpr zulong PhotoXIntensity = 0x00000020;
    static constexpr zulong PhotoXOffset = 0x00000040;
    static constexpr zulong PhotoYIntensity = 0x00000080;
    static constexpr zulong PhotoYOffset = 0x00000100;
    static constexpr zulong TiltX = 0x00000200;
    static constexpr zulong TiltY = 0x00000400;
    static constexpr zulong DistanceError = 0x00000800;
    static constexpr zulong PathError = 0x00001000;
    static constexpr zulong X = 0x00002000;
    static constexpr zulong Y = 0x00004000;
    static constexpr zulong Z = 0x00008000;
    static constexpr zulong AirTemperature = 0x00010000;
    static constexpr zulong AirPressure = 0x00020000;
    static constexpr zulong MaterialTemperature1 = 0x00040000;
    static constexpr zulong MaterialTemperature2 = 0x00080000;
    static constexpr zulong MaterialTemperature3 = 0x00100000;
    static constexpr zulong AdmIntensity = 0x00200000;
    static constexpr zulong AdmDistance = 0x00400000;
    static constexpr zulong AdmTemperature1 = 0x00800000;
    static constexpr zulong AdmTemperature2 = 0x01000000;
    static constexpr zulong TubeIntensity = 0x02000000;
    static constexpr zulong TubeTemperature = 0x04000000;
    static constexpr zulong TargetVelocity = 0x08000000;
    static constexpr zulong AccPitch = 0x10000000;
    static constexpr zulong AccYaw = 0x20000000;
    static constexpr zulong AccRoll = 0x40000000;
    static constexpr zulong AccElevation = 0x80000000;
    // Bits of mask word 1 (accessory columns).
    static constexpr zulong AccAzimuth = 0x00000001;
    static constexpr zulong AccLevelX = 0x00000002;
    static constexpr zulong AccLevelY = 0x00000004;
    static constexpr zulong AccTipZ = 0x00000008;
    static constexpr zulong AccPsdX = 0x00000010;
    static constexpr zulong AccPsdY = 0x00000020;

    // Unit of a word as the library delivers it.
    enum class Unit {
        AsDelivered, // no unit given by the library
        DeviceCounter,
        ModeCode,
        Boolean,
        Degrees,
        DegreesOrMillimetres, // accessory words whose meaning depends on the accessory
        Millimetres,
        Celsius,
        MmHg,
        Volts,
        MetresPerSecond,
    };

    // How the capture CSV writes a column's value.
    enum class ValueKind {
        Integer,
        ModeText,
        Boolean, // "True," or "False,"
        AsCaptured,
        DisplayLength,      // converted to the display length unit
        DisplayTemperature, // converted to the display temperature unit
        NotWritten,
    };

    struct Column {
        int bitIndex;       // 0..63 over both mask words: word = bitIndex / 32
        const char *name;   // identifier, unique per bit; empty for a bit with no meaning
        const char *header; // capture CSV header; "%1" is the display unit; null when not written
        Unit unit;
        ValueKind kind;
        bool isInteger; // read as int32, else as float

        int maskWord() const { return bitIndex / 32; }
        zulong bit() const { return zulong(1) << (bitIndex % 32); }
    };

    struct Value {
        Column column;
        GDATCAP_TYPE word;

        // The word as its column reads it.
        double number() const { return column.isInteger ? double(word.i) : double(word.f); }
    };

    // Description of one mask bit (0..63), set or not.
    static Column column(int bitIndex);
    // The set bits of mask in sample order: the order of the words in a sample.
    static std::vector<Column> columns(const TCKDATAMASK &mask);
    static int wordsPerSample(const TCKDATAMASK &mask);
    // Position of a bit's word within a sample; -1 when the bit is not set.
    static int wordOffset(const TCKDATAMASK &mask, int bitIndex);

    // Words a buffer of count samples needs. False, with words 0, when the
    // request is empty or its byte count does not fit 32 bits: such a request
    // must fail rather than yield a shorter buffer.
    static bool bufferWords(const TCKDATAMASK &mask, zulong count, std::size_t &words);
    // A zeroed buffer of count samples; empty when bufferWords refuses or the
    // memory is not there.
    static std::vector<GDATCAP_TYPE> allocateBuffer(const TCKDATAMASK &mask, zulong count);

    // The words of sample sampleIndex, in sample order. The caller keeps
    // sampleIndex below the samples the library reported.
    static std::vector<Value> decodeSample(const TCKDATAMASK &mask, const GDATCAP_TYPE *buffer,
                                           zulong sampleIndex);

    // File text of a tracker operation mode; empty for codes without one.
    static QString operationModeText(int code);
    // The column's capture CSV header with its display unit filled in; empty
    // for a column the CSV does not write.
    static QString headerText(const Column &column, const QString &lengthUnit,
                              const QString &temperatureUnit);
};
