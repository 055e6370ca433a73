/*
 * Checks CaptureVocabulary, the static description of the 64 capture mask bits, against an
 * expected table. For each bit it covers the name, whether the word is int32 or float, the header
 * text, and which mask word and bit it uses. For a mask it covers which words a sample holds and
 * in what order, and how a flat buffer of GDATCAP_TYPE words is sized, guarded and decoded. The
 * helpers below derive names and tagged words from plain bit lists, so each data row states only a
 * mask and its expected order. decodeTaggedBuffer reuses sampleOrder's rows, so a row added there
 * is checked both ways.
 */
#include "core/capturevocabulary.h"

#include <QtTest>

#include <set>
#include <string>

using CV = CaptureVocabulary;

namespace {

// Column names in bit order, bits 0..37.
const char *const kNames[] = {"timeStamp",
                              "operationMode",
                              "elevation",
                              "azimuth",
                              "laserDistance",
                              "photoXInt",
                              "photoXDif",
                              "photoYInt",
                              "photoYDif",
                              "tiltX",
                              "tiltY",
                              "distanceError",
                              "pathError",
                              "x",
                              "y",
                              "z",
                              "airTemperature",
                              "airPressure",
                              "materialTemperature1",
                              "materialTemperature2",
                              "materialTemperature3",
                              "admIntensity",
                              "admDistance",
                              "admTemperature1",
                              "admTemperature2",
                              "tubeIntensity",
                              "tubeTemperature",
                              "targetVelocity",
                              "accPitch",
                              "accYaw",
                              "accRoll",
                              "accElevation",
                              "accAzimuth",
                              "accLevelX",
                              "accLevelY",
                              "accTipZ",
                              "accPsdX",
                              "accPsdY"};

// Inclusive at both ends: bitRange(4, 20) gives the 17 bits 4 to 20, which is how the rows splice
// runs of unswapped columns around the reordered pairs.
QList<int> bitRange(int first, int last)
{
    QList<int> bits;
    for (int b = first; b <= last; ++b)
        bits << b;
    return bits;
}

// Keeps the order of the bit list; callers pass only bits 0 to 37, the ones kNames covers.
QStringList namesOf(const QList<int> &bits)
{
    QStringList names;
    for (int b : bits)
        names << QString::fromLatin1(kNames[b]);
    return names;
}

// Word 0 holds bits 0 to 31 and word 1 bits 32 to 63, so maskOf(0, 0x40u) sets bit 38.
TCKDATAMASK maskOf(quint32 word0, quint32 word1)
{
    TCKDATAMASK mask;
    mask.word[0] = word0;
    mask.word[1] = word1;
    return mask;
}

// Tag a capture word the way the simulator's tagged mode does.
qint32 tagOf(int bitIndex, int sample)
{
    // Bit 22 in sample 2 gives 22002, so a decoded value names both its column and its sample
    // while samples stay below 1000.
    return bitIndex * 1000 + sample;
}

} // namespace

class TestCaptureVocabulary : public QObject {
    Q_OBJECT
private slots:
    void sampleOrder_data();
    void sampleOrder();
    void decodeTaggedBuffer_data() { sampleOrder_data(); }
    void decodeTaggedBuffer();
    void decodeKeepsFloatBits();
    void integerColumns();
    void everyBitIsDescribed();
    void bufferGuard_data();
    void bufferGuard();
    void headerText_data();
    void headerText();
    void operationModeText_data();
    void operationModeText();
};

void TestCaptureVocabulary::sampleOrder_data()
{
    QTest::addColumn<quint32>("word0");
    QTest::addColumn<quint32>("word1");
    QTest::addColumn<QList<int>>("bits");

    // 0xE01C sets bits 2, 3, 4, 13, 14 and 15, yet azimuth (3) comes before elevation (2): the
    // sample order is not plain bit order.
    QTest::newRow("angles, laser, XYZ") << 0xE01Cu << 0u << QList<int>{3, 2, 4, 13, 14, 15};
    QTest::newRow("+ time stamp") << 0xE01Du << 0u << QList<int>{0, 3, 2, 4, 13, 14, 15};
    QTest::newRow("+ time stamp, mode") << 0xE01Fu << 0u << QList<int>{0, 1, 3, 2, 4, 13, 14, 15};
    // 0x600010 sets bits 4, 21 and 22, and ADM distance (22) precedes ADM intensity (21), the
    // second swapped pair.
    QTest::newRow("laser and both ADM") << 0x600010u << 0u << QList<int>{4, 22, 21};
    QTest::newRow("time stamp, XYZ, air") << 0x3E001u << 0u << QList<int>{0, 13, 14, 15, 16, 17};
    QTest::newRow("XYZ, ADM intensity") << 0x20E000u << 0u << QList<int>{13, 14, 15, 21};
    QTest::newRow("elevation alone") << 0x4u << 0u << QList<int>{2};
    QTest::newRow("azimuth alone") << 0x8u << 0u << QList<int>{3};

    // Bits 0 to 26 in sample order: 0, 1, the swapped 3 and 2, then 4 to 20, the swapped 22 and
    // 21, then 23 to 26, 27 words in all.
    const QList<int> tracker =
        QList<int>{0, 1, 3, 2} + bitRange(4, 20) + QList<int>{22, 21} + bitRange(23, 26);
    QTest::newRow("27 tracker columns") << 0x7FFFFFFu << 0u << tracker;
    // With word 1 at 0xF the mask reaches bit 35; bits 27 to 35 follow the tracker columns in
    // plain order, 36 words a sample.
    QTest::newRow("every column of both words") << 0xFFFFFFFFu << 0xFu << (tracker + bitRange(27, 35));
}

void TestCaptureVocabulary::sampleOrder()
{
    QFETCH(quint32, word0);
    QFETCH(quint32, word1);
    QFETCH(QList<int>, bits);
    const TCKDATAMASK mask = maskOf(word0, word1);

    // Word count, column list and offsets must agree; a bit outside the mask has offset -1,
    // checked for all 64 bits below.
    QCOMPARE(CV::wordsPerSample(mask), bits.size());
    QList<int> gotBits;
    QStringList gotNames;
    for (const CV::Column &c : CV::columns(mask)) {
        gotBits << c.bitIndex;
        gotNames << QString::fromLatin1(c.name);
    }
    QCOMPARE(gotBits, bits);
    QCOMPARE(gotNames, namesOf(bits));

    for (int i = 0; i < bits.size(); ++i)
        QCOMPARE(CV::wordOffset(mask, bits[i]), i);
    for (int b = 0; b < 64; ++b) {
        if (!bits.contains(b))
            QCOMPARE(CV::wordOffset(mask, b), -1);
    }
}

void TestCaptureVocabulary::decodeTaggedBuffer()
{
    QFETCH(quint32, word0);
    QFETCH(quint32, word1);
    QFETCH(QList<int>, bits);
    const TCKDATAMASK mask = maskOf(word0, word1);
    const int samples = 3;

    // Built from the walker here; against the simulator's tagged capture the
    // same check runs where the capture calls are tested.
    std::vector<GDATCAP_TYPE> buffer = CV::allocateBuffer(mask, samples);
    // Samples times words per sample, e.g. 3 × 6 = 18 for the angles, laser and XYZ row.
    QCOMPARE(buffer.size(), std::size_t(samples * bits.size()));
    const std::vector<CV::Column> cols = CV::columns(mask);
    for (int s = 0; s < samples; ++s) {
        for (std::size_t w = 0; w < cols.size(); ++w) {
            // Samples lie back to back, so word w of sample s sits at s × columns + w;
            // decodeSample must index the same way.
            GDATCAP_TYPE &word = buffer[std::size_t(s) * cols.size() + w];
            if (cols[w].isInteger)
                word.i = tagOf(cols[w].bitIndex, s);
            else
                word.f = float(tagOf(cols[w].bitIndex, s));
        }
    }

    for (int s = 0; s < samples; ++s) {
        // number() widens each word through the member its column's kind names, so integer and
        // float tags both compare to the same exact value.
        const std::vector<CV::Value> values = CV::decodeSample(mask, buffer.data(), zulong(s));
        QCOMPARE(int(values.size()), bits.size());
        for (int i = 0; i < bits.size(); ++i) {
            QCOMPARE(values[std::size_t(i)].column.bitIndex, bits[i]);
            QCOMPARE(values[std::size_t(i)].number(), double(tagOf(bits[i], s)));
        }
    }
}

void TestCaptureVocabulary::decodeKeepsFloatBits()
{
    // A hand-laid sample: laser distance, ADM distance, ADM intensity.
    const TCKDATAMASK mask = maskOf(0x600010u, 0u);
    GDATCAP_TYPE buffer[6];
    const float words[6] = {1000.25f, 1000.5f, 2.75f, -3.5f, 0.0f, 1e-6f};
    for (int i = 0; i < 6; ++i)
        buffer[i].f = words[i];

    // Sample 1 starts at word 3, giving -3.5, 0.0 and 1e-6 as exact float copies in the order
    // laser distance, ADM distance, ADM intensity.
    const std::vector<CV::Value> second = CV::decodeSample(mask, buffer, 1);
    QCOMPARE(int(second.size()), 3);
    QCOMPARE(QString(second[0].column.name), QString("laserDistance"));
    QCOMPARE(second[0].word.f, -3.5f);
    QCOMPARE(QString(second[1].column.name), QString("admDistance"));
    QCOMPARE(second[1].word.f, 0.0f);
    QCOMPARE(QString(second[2].column.name), QString("admIntensity"));
    QCOMPARE(second[2].word.f, 1e-6f);

    // A null buffer yields no values.
    QVERIFY(CV::decodeSample(mask, nullptr, 0).empty());
}

void TestCaptureVocabulary::integerColumns()
{
    // Time stamp, mode and the two error flags are int32; every other word is a float.
    const std::set<int> integers = {0, 1, 11, 12};
    for (int b = 0; b < 64; ++b)
        QVERIFY2(CV::column(b).isInteger == (integers.count(b) == 1), qPrintable(QString::number(b)));

    // An int word must not be read through its float bits, nor the reverse.
    const TCKDATAMASK mask = maskOf(CV::TimeStamp | CV::Azimuth | CV::PathError, 0u);
    // The mask sets bits 0, 3 and 12, so the words are time stamp, azimuth and path error in that
    // order.
    GDATCAP_TYPE sample[3];
    sample[0].i = 123456;
    sample[1].f = 45.5f;
    sample[2].i = 1;
    const std::vector<CV::Value> values = CV::decodeSample(mask, sample, 0);
    // The int 123456 read through .f would not give 123456.0, nor would 45.5f read through .i give
    // 45.5.
    QCOMPARE(values[0].number(), 123456.0);
    QCOMPARE(values[1].number(), 45.5);
    QCOMPARE(values[2].number(), 1.0);
}

void TestCaptureVocabulary::everyBitIsDescribed()
{
    std::set<std::string> names;
    for (int b = 0; b < 64; ++b) {
        const CV::Column c = CV::column(b);
        QCOMPARE(c.bitIndex, b);
        QCOMPARE(c.maskWord(), b / 32);
        QCOMPARE(c.bit(), zulong(1) << (b % 32));
        if (b < 38) {
            QCOMPARE(QString(c.name), QString(kNames[b]));
            names.insert(c.name);
        } else {
            QCOMPARE(QString(c.name), QString());
            QVERIFY(c.header == nullptr);
        }
    }
    QCOMPARE(int(names.size()), 38);

    // A bit no page sets still takes its word, so later words stay in place.
    const TCKDATAMASK mask = maskOf(CV::X, 0x40u);
    // X (bit 13) and the unnamed bit 38 make two words, with bit 38 after X at offset 1.
    QCOMPARE(CV::wordsPerSample(mask), 2);
    QCOMPARE(CV::wordOffset(mask, 38), 1);
}

void TestCaptureVocabulary::bufferGuard_data()
{
    QTest::addColumn<quint32>("word0");
    QTest::addColumn<quint32>("word1");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qulonglong>("words");

    QTest::newRow("six points") << 0xE01Cu << 0u << 6u << true << 36ull;
    QTest::newRow("no samples") << 0xE01Cu << 0u << 0u << false << 0ull;
    QTest::newRow("empty mask") << 0u << 0u << 6u << false << 0ull;
    // 0x3FFFFFFF one-word samples are 4 294 967 292 bytes, the largest count whose byte total
    // stays below 2^32.
    QTest::newRow("one word, last byte count that fits")
        << 0x1u << 0u << 0x3FFFFFFFu << true << 0x3FFFFFFFull;
    QTest::newRow("one word, 2^32 bytes") << 0x1u << 0u << 0x40000000u << false << 0ull;
    // 27 words = 108 bytes a sample.
    QTest::newRow("27 words, fits") << 0x7FFFFFFu << 0u << 39768215u << true << 39768215ull * 27;
    // 39 768 215 × 108 = 4 294 967 220 bytes fits below 2^32; one sample more makes 4 294 967 328,
    // which is refused.
    QTest::newRow("27 words, one sample more") << 0x7FFFFFFu << 0u << 39768216u << false << 0ull;
    // Both rows lie far beyond 2^32 bytes, so the largest count with a wide mask is refused.
    QTest::newRow("36 words, largest count") << 0xFFFFFFFFu << 0xFu << 0xFFFFFFFFu << false << 0ull;
    QTest::newRow("64 words, largest count") << 0xFFFFFFFFu << 0xFFFFFFFFu << 0xFFFFFFFFu << false << 0ull;
    // Bits 32 to 37 alone still cost 6 words a sample: 6 × 10 = 60.
    QTest::newRow("word 1 only") << 0u << 0x3Fu << 10u << true << 60ull;
}

void TestCaptureVocabulary::bufferGuard()
{
    QFETCH(quint32, word0);
    QFETCH(quint32, word1);
    QFETCH(quint32, count);
    QFETCH(bool, accepted);
    QFETCH(qulonglong, words);
    const TCKDATAMASK mask = maskOf(word0, word1);

    // Starting non-zero shows that a refused request writes 0 instead of leaving the old value.
    std::size_t got = 12345;
    QCOMPARE(CV::bufferWords(mask, count, got), accepted);
    QCOMPARE(qulonglong(got), words);

    // Only small requests are really allocated here.
    if (!accepted || words < 1000) {
        // A refused request gives an empty vector; large accepted rows are skipped so the test
        // never allocates gigabytes, e.g. 0x3FFFFFFF words.
        const std::vector<GDATCAP_TYPE> buffer = CV::allocateBuffer(mask, count);
        QCOMPARE(qulonglong(buffer.size()), words);
        for (const GDATCAP_TYPE &w : buffer)
            QCOMPARE(w.i, 0);
    }
}

void TestCaptureVocabulary::headerText_data()
{
    QTest::addColumn<int>("bitIndex");
    QTest::addColumn<QString>("header");

    QTest::newRow("time stamp") << 0 << "Time_Stamp,";
    QTest::newRow("mode") << 1 << "Operation_Mode,";
    QTest::newRow("elevation") << 2 << "Elevation(Deg),";
    QTest::newRow("azimuth") << 3 << "Azimuth(Deg),";
    QTest::newRow("laser distance") << 4 << "Laser_Distance(inch),";
    QTest::newRow("distance error") << 11 << "Distance_Error,";
    QTest::newRow("X") << 13 << "X-axis(inch),";
    QTest::newRow("air temperature") << 16 << "Air_Temp(F),";
    QTest::newRow("air pressure") << 17 << "Air_Pressure(mmHg),";
    QTest::newRow("ADM intensity") << 21 << "ADM_Intensity(V),";
    QTest::newRow("ADM distance") << 22 << "ADM_Distance(inch),";
    QTest::newRow("tube temperature") << 26 << "Tube_Temperature(F),";
    // Target velocity and tip Z have names but no header text, so the result is empty, as for the
    // unused bit 40.
    QTest::newRow("target velocity") << 27 << "";
    QTest::newRow("accessory elevation") << 31 << "Elevation(deg),";
    QTest::newRow("accessory azimuth") << 32 << "Azimuth(deg),";
    QTest::newRow("level X") << 33 << "Level_X,";
    QTest::newRow("tip Z") << 35 << "";
    QTest::newRow("position sensor Y") << 37 << "ORQPsdY,";
    QTest::newRow("unused bit") << 40 << "";
}

void TestCaptureVocabulary::headerText()
{
    QFETCH(int, bitIndex);
    QFETCH(QString, header);
    // The length and temperature units passed in fill the brackets of headers that carry them; air
    // pressure stays in mmHg, and every non-empty header ends in a comma.
    QCOMPARE(CV::headerText(CV::column(bitIndex), "inch", "F"), header);
}

void TestCaptureVocabulary::operationModeText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // Codes 0 to 8 map to these names in this order.
    const char *const texts[] = {"Idle",         "Position",      "Track",         "Track_Idle", "Tach_Tune",
                                 "Index_Search", "Init_Position", "Spiral_Search", "ADM_Search"};
    for (int code = 0; code < 9; ++code)
        QTest::newRow(texts[code]) << code << QString(texts[code]);
    // Code 9 and anything outside 0 to 8 give an empty string.
    QTest::newRow("camera search") << 9 << QString();
    QTest::newRow("negative") << -1 << QString();
    QTest::newRow("large") << 1000 << QString();
}

void TestCaptureVocabulary::operationModeText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(CV::operationModeText(code), text);
}

QTEST_GUILESS_MAIN(TestCaptureVocabulary)
#include "tst_capturevocabulary.moc"
