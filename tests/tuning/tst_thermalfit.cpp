// The temperature compensation's fit: lines through each segment, T0 at the
// split, and no result where the samples cannot give one.
#include "tuning/thermalfit.h"

#include <QtTest>
#include <cmath>

using Outcome = ThermalFit::Outcome;

// Registering Outcome as a metatype is what lets noResult_data use it as a QTest column and
// noResult fetch it.
Q_DECLARE_METATYPE(Outcome)

namespace {

// A drift with its knee at sample `knee`: slope s1 below, s2 above, the ADM
// temperature rising by `step` volts a sample from 0.24 V.
std::vector<ThermalFit::Sample> drift(int n, int knee, double s1, double s2, double step, double air)
{
    std::vector<ThermalFit::Sample> out;
    // vk is the knee voltage. Above it, y continues from the first line's value at vk with slope
    // s2, so the drift has no jump at the split.
    const double vk = 0.24 + knee * step;
    for (int i = 0; i < n; ++i) {
        // Each voltage is rounded through float. vk is not rounded, so the sample at index knee
        // may fall on either branch; the continuity at vk makes that harmless.
        const double v = double(float(0.24 + i * step));
        // For example, with knee 2, step 1e-5 and s1 0.5, sample 1 has v ≈ 0.24001 and y ≈ 0.01 +
        // 0.5 * 0.00001 = 0.010005.
        const double y = v < vk ? 0.01 + s1 * (v - 0.24) : 0.01 + s1 * (vk - 0.24) + s2 * (v - vk);
        out.push_back({v, y, air});
    }
    return out;
}

} // namespace

class TestThermalFit : public QObject {
    Q_OBJECT

private slots:
    void polynomial_data();
    void polynomial();
    void segments_data();
    void segments();
    void noResult_data();
    void noResult();
};

void TestThermalFit::polynomial_data()
{
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<QVector<double>>("coefficients"); // of the exact polynomial; empty: no fit
    QTest::addColumn<int>("degree");
    // Coefficients run from the constant term up, as polynomial() evaluates them, so the row
    // "line" is y = 1.5 - 2x.
    QTest::newRow("line") << QVector<double>{0, 1, 2, 3} << QVector<double>{1.5, -2.0} << 1;
    QTest::newRow("parabola") << QVector<double>{-2, -1, 0, 1, 2, 5} << QVector<double>{1, 0.5, -0.25} << 2;
    // Volts near 0.3 with a spread of millivolts: small against the sums,
    // still well determined.
    QTest::newRow("narrow spread far from zero")
        << QVector<double>{0.3020, 0.3021, 0.3023, 0.3026, 0.3030} << QVector<double>{-0.08, 0.3} << 1;
    // Each of these rows has fewer distinct x than degree + 1: one point, one x value, or two x
    // values for a parabola.
    QTest::newRow("one point") << QVector<double>{0.3} << QVector<double>() << 1;
    QTest::newRow("no spread") << QVector<double>{0.3, 0.3, 0.3, 0.3} << QVector<double>() << 1;
    QTest::newRow("two x for a parabola") << QVector<double>{1, 1, 2, 2} << QVector<double>() << 2;
}

void TestThermalFit::polynomial()
{
    QFETCH(QVector<double>, x);
    QFETCH(QVector<double>, coefficients);
    QFETCH(int, degree);
    std::vector<double> y;
    for (double xi : x) {
        double v = 0, power = 1;
        for (double c : coefficients) {
            v += c * power;
            power *= xi;
        }
        // Rows that expect no fit still get a y for every x (y = 2x), so the failure can come only
        // from the x values.
        y.push_back(coefficients.isEmpty() ? xi * 2 : v);
    }
    // The 7s are sentinels showing which entries fitPolynomial writes; a failed fit must leave all
    // three untouched.
    double out[3] = {7, 7, 7};
    const bool fitted = ThermalFit::fitPolynomial(std::vector<double>(x.begin(), x.end()), y, degree, out);
    QCOMPARE(fitted, !coefficients.isEmpty());
    if (!fitted) {
        for (double v : out)
            QCOMPARE(v, 7.0);
        return;
    }
    for (int j = 0; j <= degree; ++j)
        QVERIFY2(std::abs(out[j] - coefficients[j]) < 1e-8, qPrintable(QString::number(out[j], 'g', 12)));
    if (degree < 2)
        QCOMPARE(out[2], 7.0); // no more than degree + 1 values written
}

// The slopes each side of the split, and T0 from the split's sample.
void TestThermalFit::segments_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("split");
    QTest::addColumn<double>("air");
    // The long runs test the fit over thousands of samples; "smallest segments" leaves two samples
    // on each side of the split.
    QTest::newRow("three hours") << 10800 << 3600 << 21.0;
    QTest::newRow("one hour") << 3600 << 1000 << 19.5;
    QTest::newRow("smallest segments") << 4 << 2 << 20.0;
}

void TestThermalFit::segments()
{
    QFETCH(int, n);
    QFETCH(int, split);
    QFETCH(double, air);
    // At 1e-5 V a sample, the 10800-sample run climbs from 0.24 V to about 0.348 V.
    const double step = 1e-5;
    const std::vector<ThermalFit::Sample> samples = drift(n, split, 0.5, 0.3, step, air);
    const ThermalFit::Result r = ThermalFit::fit(samples, unsigned(split), 100.0f);
    QCOMPARE(r.outcome, Outcome::Fitted);
    // The volts are floats: the lines hold to their rounding.
    QVERIFY2(std::abs(r.slopes[0] - 0.5) < 1e-3, qPrintable(QString::number(r.slopes[0])));
    QVERIFY2(std::abs(r.slopes[1] - 0.3) < 1e-3, qPrintable(QString::number(r.slopes[1])));
    // T0 is expected from the first segment's last sample, index split - 1, scaled by 100 and less
    // the air reading. For example, 0.25 V at 21 degrees gives 25 - 21 = 4.
    const float expected = float(100.0f * float(samples[size_t(split - 1)].admTemperature) - air);
    QCOMPARE(r.t0, expected);
}

void TestThermalFit::noResult_data()
{
    QTest::addColumn<QVector<double>>("volts");
    QTest::addColumn<QVector<double>>("air");
    QTest::addColumn<int>("split");
    QTest::addColumn<Outcome>("outcome");
    // Six volts 0.01 apart: a split of 2 to 4 leaves at least two rising samples on each side. The
    // warm rows keep air at 20 throughout.
    const QVector<double> rising{0.24, 0.25, 0.26, 0.27, 0.28, 0.29};
    const QVector<double> warm(6, 20.0);
    QTest::newRow("no air readings") << rising << QVector<double>(6, 0.0) << 3 << Outcome::InvalidAir;
    // The air readings are each nonzero, but they sum to 5 - 20 + 5 + 5 + 2 + 2 = -1.
    QTest::newRow("air below zero in sum")
        << rising << QVector<double>{5, -20, 5, 5, 2, 2} << 3 << Outcome::InvalidAir;
    QTest::newRow("air not a number")
        << rising << QVector<double>{20, 20, qQNaN(), 20, 20, 20} << 3 << Outcome::InvalidAir;
    // A split of 6 puts every sample before the split and leaves none after it; a split of 5
    // leaves one, a split of 1 leaves one before, and a split of 0 leaves none before.
    QTest::newRow("split beyond the samples") << rising << warm << 6 << Outcome::ShortSegment;
    QTest::newRow("second segment of one") << rising << warm << 5 << Outcome::ShortSegment;
    QTest::newRow("first segment of one") << rising << warm << 1 << Outcome::ShortSegment;
    QTest::newRow("no split") << rising << warm << 0 << Outcome::ShortSegment;
    QTest::newRow("flat first segment")
        << QVector<double>{0.3, 0.3, 0.3, 0.31, 0.32, 0.33} << warm << 3 << Outcome::NoTemperatureRise;
    QTest::newRow("flat second segment")
        << QVector<double>{0.24, 0.25, 0.26, 0.3, 0.3, 0.3} << warm << 3 << Outcome::NoTemperatureRise;
    // The middle sample is one float step above 0.3f and the other two equal it, so the segment's
    // rise is a single rounding step and still counts as no rise.
    QTest::newRow("second segment moves by float rounding only")
        << QVector<double>{0.24, 0.25, 0.26, 0.3, double(std::nextafter(0.3f, 1.0f)), 0.3} << warm << 3
        << Outcome::NoTemperatureRise;
}

void TestThermalFit::noResult()
{
    QFETCH(QVector<double>, volts);
    QFETCH(QVector<double>, air);
    QFETCH(int, split);
    QFETCH(Outcome, outcome);
    std::vector<ThermalFit::Sample> samples;
    for (int i = 0; i < volts.size(); ++i)
        samples.push_back({double(float(volts[i])), 0.5 * volts[i], air[i]});
    QCOMPARE(ThermalFit::fit(samples, unsigned(split), 100.0f).outcome, outcome);
}

QTEST_APPLESS_MAIN(TestThermalFit)
#include "tst_thermalfit.moc"
