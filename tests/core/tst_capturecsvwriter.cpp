// The capture CSV: its headers by mask, units and accessory, the fields of
// its rows, the number format, and one field per header whatever the mask.
#include "core/capturecsvwriter.h"
#include "tests/common/installedmainwindow.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

#include <vector>

namespace {

// Inches and Fahrenheit chosen on the Units page, as the file takes them.
CaptureCsvWriter::Units inchAndFahrenheit()
{
    // The units are read from the window after the choice is made; the returned Units value
    // outlives the window.
    InstalledMainWindow window;
    window.chooseUnits(true, true, false);
    return CaptureCsvWriter::unitsOnScreen(window);
}

// Each sample word is set through one member only: i for integer columns and f for the rest.
GDATCAP_TYPE integer(int32_t v)
{
    GDATCAP_TYPE w;
    w.i = v;
    return w;
}

GDATCAP_TYPE real(float v)
{
    GDATCAP_TYPE w;
    w.f = v;
    return w;
}

// appendRow reads words from sample.data(), so the vector must hold at least as many words as the
// mask selects.
QByteArray row(const CaptureCsvWriter &writer, const std::vector<GDATCAP_TYPE> &sample)
{
    QByteArray out;
    writer.appendRow(out, sample.data());
    return out;
}

} // namespace

// Needed for Units to be used as a data column type.
Q_DECLARE_METATYPE(CaptureCsvWriter::Units)

class TestCaptureCsvWriter : public QObject {
    Q_OBJECT

private slots:
    void headers_data()
    {
        QTest::addColumn<zulong>("word0");
        QTest::addColumn<zulong>("word1");
        QTest::addColumn<CaptureCsvWriter::Units>("units");
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("header");
        const CaptureCsvWriter::Units mm;
        // Names follow the mask bits: 0xE01F sets bits 0 to 4 and 13 to 15, which gives eight
        // names.
        QTest::newRow("TTL mask, 0xE01F")
            << zulong(0xE01F) << zulong(0) << mm << 320
            << QByteArray(
                   "Time_Stamp,Operation_Mode,Azimuth(Deg),Elevation(Deg),Laser_Distance(mm),X-axis(mm),"
                   "Y-axis(mm),Z-axis(mm),\n");
        // Lengths and temperatures change unit, but air pressure stays in mmHg and intensity stays
        // in volts.
        QTest::newRow("inch and Fahrenheit")
            << zulong(0x0427E010) << zulong(0) << inchAndFahrenheit() << 320
            << QByteArray("Laser_Distance(inch),X-axis(inch),Y-axis(inch),Z-axis(inch),Air_Temp(F),"
                          "Air_Pressure(mmHg),Material_Temp1(F),ADM_Intensity(V),Tube_Temperature(F),\n");
        QTest::newRow("azimuth before elevation, ADM distance before intensity")
            << zulong(0x60000C) << zulong(0) << mm << 320
            << QByteArray("Azimuth(Deg),Elevation(Deg),ADM_Distance(mm),ADM_Intensity(V),\n");
        QTest::newRow("sensor target 340 with its position sensor")
            << zulong(0xF0000001) << zulong(0x37) << mm << 340
            << QByteArray(
                   "Time_Stamp,Pitch(deg),Yaw(deg),Roll(deg),Elevation(deg),Azimuth(deg),Level_X,Level_Y,"
                   "ORQPsdX,ORQPsdY,\n");
        QTest::newRow("sensor target 380")
            << zulong(0x10000000) << zulong(0x10) << mm << 380 << QByteArray("Pitch(deg),ORQPsdX,\n");
        // Word 1 bits 32 to 37 are set, but model 330 names only three of them; bits 35 to 37 fall
        // back to Bit35, Bit36 and Bit37.
        QTest::newRow("probe 330: no position sensor, no tip Z name")
            << zulong(0x10000000) << zulong(0x3F) << mm << 330
            << QByteArray("Pitch(deg),Azimuth(deg),Level_X,Level_Y,Bit35,Bit36,Bit37,\n");
        // Model 320 gives no accessory names, so bits 30, 31 and word 1's bit 0 are named Bit30,
        // Bit31 and Bit32; word 1 bits are numbered from 32.
        QTest::newRow("no accessory: generic names")
            << zulong(0xC0000000) << zulong(0x1) << mm << 320 << QByteArray("Bit30,Bit31,Bit32,\n");
        QTest::newRow("unknown accessory model")
            << zulong(0x20000000) << zulong(0) << mm << 370 << QByteArray("Bit29,\n");
        // Word 1's 0x80000040 sets bits 6 and 31, which are named Bit38 and Bit63.
        QTest::newRow("target velocity and unknown bits")
            << zulong(0x08000001) << zulong(0x80000040) << mm << 340
            << QByteArray("Time_Stamp,Bit27,Bit38,Bit63,\n");
    }
    void headers()
    {
        QFETCH(zulong, word0);
        QFETCH(zulong, word1);
        QFETCH(CaptureCsvWriter::Units, units);
        QFETCH(int, model);
        QFETCH(QByteArray, header);
        const CaptureCsvWriter writer =
            CaptureCsvWriter::captureCsv(TCKDATAMASK{{word0, word1}}, units, model);
        QCOMPARE(writer.headerLine(), header);
    }

    void fields_data()
    {
        QTest::addColumn<zulong>("word0");
        QTest::addColumn<CaptureCsvWriter::Units>("units");
        QTest::addColumn<QVariantList>("words"); // int for the integer columns, else float
        QTest::addColumn<QByteArray>("line");
        const CaptureCsvWriter::Units mm;
        // Integers print bare and floats print at width 15; 1234.5678f prints as 1234.56775, the
        // float's own value, not the typed decimal.
        QTest::newRow("TTL sample")
            << zulong(0xE01F) << mm << QVariantList{17, 2, 0.815f, -0.815f, 1234.5678f, 1.f, -2.f, 0.f}
            << QByteArray(
                   "17,Track,        0.81500,       -0.81500,     1234.56775,        1.00000,       -2.00000,"
                   "        0.00000,\n");
        // Mode 9 has no text and prints as its number; flag 1 prints True, and a flag of 7 prints
        // as its number.
        QTest::newRow("modes without text, flags other than 0 and 1")
            << zulong(0x1802) << mm << QVariantList{9, 1, 7} << QByteArray("9,True,7,\n");
        QTest::newRow("mode -1, flags clear")
            << zulong(0x1802) << mm << QVariantList{-1, 0, 0} << QByteArray("-1,False,False,\n");
        // 25.4 mm is one inch; 20 °C is 68 °F.
        QTest::newRow("inch and Fahrenheit, as displayed")
            << zulong(0x30010) << inchAndFahrenheit() << QVariantList{25.4f, 20.f, 760.f}
            << QByteArray("       1.000000,      68.000000,     760.000000,\n");
        QTest::newRow("angles and volts as captured")
            << zulong(0x20000C) << inchAndFahrenheit() << QVariantList{-135.0f, -25.0f, 1.5f}
            << QByteArray("    -135.000000,     -25.000000,       1.500000,\n");
    }
    void fields()
    {
        QFETCH(zulong, word0);
        QFETCH(CaptureCsvWriter::Units, units);
        QFETCH(QVariantList, words);
        QFETCH(QByteArray, line);
        const CaptureCsvWriter writer = CaptureCsvWriter::captureCsv(TCKDATAMASK{{word0, 0}}, units, 320);
        std::vector<GDATCAP_TYPE> sample;
        for (const QVariant &w : words)
            sample.push_back(w.userType() == QMetaType::Int ? integer(w.toInt()) : real(w.toFloat()));
        QCOMPARE(row(writer, sample), line);
    }

    // The number format is QString::arg's, whatever the value and decimals.
    void numbersAsQStringArg()
    {
        // The fixed seed keeps the 2000 random values the same on every run.
        QRandomGenerator random(42);
        // Half way values among them: QString::arg rounds them away from zero.
        std::vector<double> values{0.0,     -0.0,    0.5,       2.5,  9.5,         -9.5,   0.125, 0.0625,
                                   -0.0625, 99.9375, -0.000005, 1e-7, 123456789.0, 3.4e38, -1e20};
        for (int i = 0; i < 2000; ++i) {
            // bounded(-3, 7) gives exponents -3 to 6, so magnitudes run up to half of 10^6.
            const float f = float((random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-3, 7)));
            values.push_back(double(f));
        }
        for (double v : values) {
            for (int precision : {0, 3, 5, 6, 8}) {
                QByteArray out;
                CaptureCsvWriter::appendNumber(out, v, precision);
                QCOMPARE(out, QStringLiteral("%1").arg(v, 15, 'f', precision, QLatin1Char(' ')).toLatin1());
            }
        }
    }

    // Any mask, any model: each row has as many fields as the header has
    // names, so the columns cannot drift.
    void oneFieldPerHeader()
    {
        QRandomGenerator random(7);
        for (int i = 0; i < 300; ++i) {
            const TCKDATAMASK mask{{random.generate(), random.generate()}};
            const int model = QList<int>{320, 330, 340, 370, 380}.at(int(random.bounded(5)));
            const CaptureCsvWriter writer = CaptureCsvWriter::captureCsv(mask, {}, model);
            QCOMPARE(writer.wordsPerSample(), CaptureVocabulary::wordsPerSample(mask));
            // The sample has one word more than the mask needs, so a writer that reads one word
            // too many stays in bounds and shows up in the comma count instead.
            std::vector<GDATCAP_TYPE> sample(std::size_t(writer.wordsPerSample()) + 1, integer(1));
            // Every name and every field ends with a comma, so equal comma counts mean equal
            // column counts.
            QCOMPARE(row(writer, sample).count(','), writer.headerLine().count(','));
        }
    }

    // count samples after the header, read in the buffer's order; none: the
    // header alone.
    void writesTheSamplesCounted()
    {
        const CaptureCsvWriter writer = CaptureCsvWriter::captureCsv(TCKDATAMASK{{0x2001, 0}}, {}, 320);
        // The buffer holds three samples of two words each; a count of 2 must write only the first
        // two.
        const std::vector<GDATCAP_TYPE> buffer{integer(1), real(10.f), integer(2),
                                               real(20.f), integer(3), real(30.f)};
        for (unsigned count : {0u, 2u}) {
            QBuffer file;
            file.open(QIODevice::WriteOnly);
            writer.write(file, buffer.data(), count);
            const QByteArray expected = count == 0 ? QByteArray("Time_Stamp,X-axis(mm),\n")
                                                   : QByteArray("Time_Stamp,X-axis(mm),\n1,       10.00000,\n"
                                                                "2,       20.00000,\n");
            QCOMPARE(file.data(), expected);
        }
    }
};

QTEST_MAIN(TestCaptureCsvWriter)
#include "tst_capturecsvwriter.moc"
