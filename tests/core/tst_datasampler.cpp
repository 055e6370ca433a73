/*
 * Checks, without a thread or a device, how the sampler converts a record to display units, what
 * the demo generator writes into a record, and how read failures are reported. Conversion is
 * checked twice: once word by word over the whole record, so a field scaled by mistake shows up at
 * its offset, and once by named fields for millimetres with Celsius and for inches with
 * Fahrenheit. The demo tests call DemoRecordGenerator's fill, clock and nextRandom directly.
 * ReadHealth is driven by a scripted list of record, take and restart calls.
 */
#include "core/datasampler.h"
#include "core/demorecordgenerator.h"
#include "core/displayunits.h"

#include <QtTest>
#include <cmath>
#include <cstring>

class TestDataSampler : public QObject {
    Q_OBJECT
private slots:
    void conversionTouchesExactlyTheLengthAndTemperatureFields();
    void displayUnits_data();
    void displayUnits();
    void demoRecordRules();
    void demoRecordRandomsAreFifteenBit();
    void newSamplerReadsZeroedRecord();
    void readFailureTold_data();
    void readFailureTold();
};

namespace {
using namespace DisplayUnits;

// Byte offsets of the 4-byte words converted as lengths and temperatures,
// and of the 8-byte length words.
const int kLengthFloats[] = {20, 64, 68, 72, 112, 148, 296, 300, 304};
const int kTemperatureFloats[] = {44, 100};
const int kLengthDoubles[] = {272, 280, 288};

template <typename T> T at(const REALTIME_INFO &rec, int offset)
{
    T v;
    std::memcpy(&v, reinterpret_cast<const char *>(&rec) + offset, sizeof v);
    return v;
}

template <typename T> void put(REALTIME_INFO &rec, int offset, T v)
{
    std::memcpy(reinterpret_cast<char *>(&rec) + offset, &v, sizeof v);
}

bool contains(const int *begin, const int *end, int value)
{
    return std::find(begin, end, value) != end;
}
} // namespace

void TestDataSampler::conversionTouchesExactlyTheLengthAndTemperatureFields()
{
    REALTIME_INFO rec;
    // Each 4-byte word gets its own value, 10 plus its offset, so a word converted that should not
    // be, or converted by the wrong rule, fails at exactly that offset; for example offset 20
    // holds 30 and must become 60.
    for (int off = 0; off < int(sizeof rec); off += 4)
        put(rec, off, 10.0f + off);
    // The 8-byte length words are written over the float pattern as doubles, which is why the
    // check below skips offsets 272 to 295 and tests them as doubles instead.
    for (int off : kLengthDoubles)
        put(rec, off, 1000.0 + off);
    const REALTIME_INFO before = rec;

    // Length factor 2, temperature scale 3 and offset 5 are chosen to differ, so a temperature
    // scaled like a length (times 2) or a length treated as a temperature (times 3 plus 5) gives a
    // different value.
    DataSampler::convertForDisplay(rec, 2.0, 3.0, 5.0);

    for (int off = 0; off < int(sizeof rec); off += 4) {
        if (off >= 272 && off < 296) // the doubles, checked below
            continue;
        const float was = at<float>(before, off);
        float expected = was;
        if (contains(std::begin(kLengthFloats), std::end(kLengthFloats), off))
            expected = was * 2.0f;
        else if (contains(std::begin(kTemperatureFloats), std::end(kTemperatureFloats), off))
            expected = was * 3.0f + 5.0f;
        // Every word in neither list must come back unchanged.
        QVERIFY2(at<float>(rec, off) == expected, qPrintable(QString("offset %1").arg(off)));
    }
    for (int off : kLengthDoubles)
        QCOMPARE(at<double>(rec, off), 2.0 * (1000.0 + off));
}

void TestDataSampler::displayUnits_data()
{
    QTest::addColumn<double>("lengthFactor");
    QTest::addColumn<double>("tempScale");
    QTest::addColumn<double>("tempOffset");
    QTest::addColumn<float>("distance");
    QTest::addColumn<float>("airTemperature");
    QTest::newRow("mm, C") << 1.0 << 1.0 << 0.0 << 1000.0f << 20.0f;
    // 1000 mm becomes 39.37007874 inches (1000 / 25.4), and 20 degrees Celsius becomes 68 degrees
    // Fahrenheit (20 * 1.8 + 32).
    QTest::newRow("inch, F") << kInchPerMm << kFahrenheitScale << kFahrenheitOffset << 39.37007874f << 68.0f;
}

void TestDataSampler::displayUnits()
{
    QFETCH(double, lengthFactor);
    QFETCH(double, tempScale);
    QFETCH(double, tempOffset);
    REALTIME_INFO rec;
    rec.clear();
    rec.distance = 1000.0f;
    rec.azimuth = 45.125f;
    rec.elevation = -12.5f;
    rec.airTemperature = 20.0f;
    rec.airPressure = 760.0f;
    // tipPosition holds doubles, so its expected values below are computed in double with the same
    // factor.
    rec.tipPosition = D_VECTOR3(25.4, 0.0, -254.0);
    DataSampler::convertForDisplay(rec, lengthFactor, tempScale, tempOffset);
    QTEST(rec.distance, "distance");
    QTEST(rec.airTemperature, "airTemperature");
    // Angles and pressure are neither lengths nor temperatures, so they must pass through
    // unchanged for either set of units.
    QCOMPARE(rec.azimuth, 45.125f);
    QCOMPARE(rec.elevation, -12.5f);
    QCOMPARE(rec.airPressure, 760.0f);
    QCOMPARE(rec.tipPosition.x, 25.4 * lengthFactor);
    QCOMPARE(rec.tipPosition.z, -254.0 * lengthFactor);
}

void TestDataSampler::demoRecordRules()
{
    DemoRecordGenerator demo;
    REALTIME_INFO rec;
    rec.clear();
    rec.reserved24 = 7.0f; // not a demo field
    rec.bodyTemperature = 8.0f;
    int positionCycles = 0;
    // The clock is read before the first fill, so the step check below also covers the first
    // cycle.
    double previous = demo.clock();
    // About two periods of the demo sine.
    for (int i = 0; i < 1300; ++i) {
        demo.fill(rec);
        const double t = demo.clock();
        // Each fill advances the clock by 0.01f widened to double, so 1300 fills cover about 13
        // time units, which is about two periods of sin (2π ≈ 6.28).
        QCOMPARE(t - previous, double(0.01f));
        previous = t;
        const double s = std::sin(t);
        // Where sin exceeds 0.9 the position counts as broken: the mode is 1 and both error flags
        // are set. Otherwise the mode is 2 and both flags are clear.
        const bool broken = s > 0.9;
        positionCycles += broken;
        QCOMPARE(rec.operationMode, broken ? 1 : 2);
        QCOMPARE(rec.pathError, broken);
        QCOMPARE(rec.distanceError, broken);
        // The time stamp is the clock times 5, truncated. It rises by one every 20 fills; for
        // example t = 0.4 gives 2.
        QCOMPARE(rec.timeStamp, int(t * 5));
        QCOMPARE(rec.distance, float(s * 1000));
        QCOMPARE(rec.admDistance, float(s * 900));
        QCOMPARE(rec.tipPosition.y, s * 800);
        for (float c : {rec.x, rec.y, rec.z}) {
            QVERIFY(c >= -100000.0f);
            QVERIFY(c <= float(16384 * 100000.0 / 16383));
        }
    }
    // At least one broken cycle and at least one normal cycle, so both branches of the rule were
    // checked.
    QVERIFY(positionCycles > 0 && positionCycles < 1300);
    // Fields the generator sets, next to fields it must leave alone: reserved24 and
    // bodyTemperature keep the 7 and 8 written before the loop.
    QCOMPARE(int(rec.reserved0), 0);
    QCOMPARE(int(rec.reserved3), 0);
    QCOMPARE(int(rec.reserved4), 1);
    QCOMPARE(int(rec.reserved357), 1);
    QCOMPARE(rec.airPressure, 760.0f);
    QCOMPARE(rec.airTemperature, 20.0f);
    QCOMPARE(rec.reserved24, 7.0f);
    QCOMPARE(rec.bodyTemperature, 8.0f);
}

void TestDataSampler::demoRecordRandomsAreFifteenBit()
{
    DemoRecordGenerator demo;
    // low starts at the top of the range and high at the bottom, so the first draw sets both of
    // them.
    int low = 32767, high = 0;
    QSet<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int r = demo.nextRandom();
        QVERIFY(r >= 0 && r <= 32767);
        low = std::min(low, r);
        high = std::max(high, r);
        seen.insert(r);
    }
    // Spread over the whole range, not stuck.
    QVERIFY(low < 100);
    QVERIFY(high > 32667);
    // More than 4000 distinct values in 5000 draws rules out a generator caught in a short
    // repeating cycle.
    QVERIFY(seen.size() > 4000);
}

void TestDataSampler::newSamplerReadsZeroedRecord()
{
    DataSampler sampler(nullptr);
    REALTIME_INFO out;
    // Filling with 0xAB makes any byte that getData leaves unwritten differ from the cleared
    // record.
    std::memset(static_cast<void *>(&out), 0xAB, sizeof out);
    sampler.getData(out);
    REALTIME_INFO zero;
    zero.clear();
    QVERIFY(std::memcmp(&out, &zero, sizeof out) == 0);
    sampler.getData(nullptr); // tolerated
}

// Read results in order, the sampler started again (kRestart) and the
// polling loop's looks (kLook); what the last look is told.
void TestDataSampler::readFailureTold_data()
{
    // Negative values mark control steps in the script. Values of zero or more are read results,
    // with 0 a good read.
    constexpr int kRestart = -1;
    constexpr int kLook = -2;
    QTest::addColumn<QVector<int>>("steps");
    QTest::addColumn<int>("told");
    // As the rows require, take reports 0 if any read since the previous take succeeded, and the
    // last failure code otherwise. With no read since the previous take, it repeats what that take
    // reported, and restart forgets any failure.
    QTest::newRow("nothing read yet") << QVector<int>{kLook} << 0;
    QTest::newRow("fails from the start") << QVector<int>{7, kLook} << 7;
    QTest::newRow("the last code") << QVector<int>{7, 9, kLook} << 9;
    QTest::newRow("one good read among failures") << QVector<int>{7, 0, 7, kLook} << 0;
    QTest::newRow("every read since the last look failed") << QVector<int>{0, kLook, 7, 7, kLook} << 7;
    QTest::newRow("no read since a failing look") << QVector<int>{7, kLook, kLook} << 7;
    QTest::newRow("no read since a good look") << QVector<int>{0, kLook, kLook} << 0;
    QTest::newRow("recovered") << QVector<int>{7, kLook, 7, 0, kLook} << 0;
    QTest::newRow("a new start forgets the failure") << QVector<int>{7, kLook, kRestart, kLook} << 0;
}

void TestDataSampler::readFailureTold()
{
    QFETCH(QVector<int>, steps);
    QFETCH(int, told);
    DataSampler::ReadHealth health;
    // -1 is a value no row expects, so the comparison proves that the final take ran.
    int last = -1;
    for (int step : steps) {
        if (step == -1)
            health.restart();
        else if (step == -2)
            last = health.take();
        else
            health.record(step);
    }
    QCOMPARE(last, told);
}

QTEST_GUILESS_MAIN(TestDataSampler)
#include "tst_datasampler.moc"
