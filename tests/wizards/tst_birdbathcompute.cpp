// The birdbath wizard's computations without widgets: the scale-bar solver,
// the alignment checks, the series statistics, the verdict and the report.
#include "wizards/distance/bbalignmentcheck.h"
#include "wizards/distance/bbdistanceoffset.h"
#include "wizards/distance/bbreportsection.h"
#include "wizards/distance/bbresultverdict.h"
#include "wizards/distance/bbseriesstatistics.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {
// Quiet NaN and infinity feed the invalid readings; any comparison with NaN is false, so these
// rows check how each routine treats an unusable value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const float kNaNf = std::numeric_limits<float>::quiet_NaN();
const float kInff = std::numeric_limits<float>::infinity();

// Elevation 0, azimuths 0 and gamma: K = 1 - cos(gamma), so 2K = 4 sin^2(gamma/2).
double azimuthForTwoK(double twoK)
{
    // Inverts 2K = 4 sin^2(gamma/2) to gamma = 2 asin(sqrt(2K/4)), in degrees. For example, 2K = 2
    // gives asin(sqrt(0.5)) = 45, so gamma = 90, the right angle with K = 1.
    return 2.0 * std::asin(std::sqrt(twoK / 4.0)) * 180.0 / 3.141592653589793;
}
} // namespace

// Data-driven QtTest suite: each _data slot fills a table of named columns, and its partner slot
// runs once per row, fetching the columns by name and type.
class TestBirdbathCompute : public QObject {
    Q_OBJECT

private slots:
    void solver_data()
    {
        QTest::addColumn<double>("bar");
        QTest::addColumn<double>("d1");
        QTest::addColumn<double>("az2");
        QTest::addColumn<double>("el2");
        QTest::addColumn<double>("d2");
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("correction");
        QTest::addColumn<double>("estimate");
        // Right angle: K = 1, u = 3000 solves 3000-4000-5000.
        QTest::newRow("error 0.01") << 5000.0 << 3000.01 << 90.0 << 0.0 << 4000.01 << 1 << 0.01 << 1499.99;
        // The bar equals hypot(3000, 4000) exactly, so the correction is 0. Across rows, the
        // expected estimate is the record's starting 1500 minus the correction, e.g. 1500 - 0.01 =
        // 1499.99 above.
        QTest::newRow("no error") << 5000.0 << 3000.0 << 90.0 << 0.0 << 4000.0 << 1 << 0.0 << 1500.0;
        // Azimuth 0 with elevation 90 is also a right angle to the first target. Both ranges read
        // 0.02 short, so the correction is -0.02 and the estimate 1500.02.
        QTest::newRow("elevated second target") << std::sqrt(3000.0 * 3000 + 4000.0 * 4000) << 2999.98 << 0.0
                                                << 90.0 << 3999.98 << 1 << -0.02 << 1500.02;
        // Both targets in one direction give K = 0; the solver returns 0 and leaves the correction
        // and estimate as they were.
        QTest::newRow("same direction") << 5000.0 << 3000.0 << 0.0 << 0.0 << 4000.0 << 0 << 0.0 << 0.0;
        // 0.9e-7 sits under the 2K threshold, so the solver returns 0 whatever the bar; its 10 is
        // never used.
        QTest::newRow("2K just below 1e-7")
            << 10.0 << 3000.0 << azimuthForTwoK(0.9e-7) << 0.0 << 3000.0 << 0 << 0.0 << 0.0;
        // With equal ranges of 3000, the chord is 2*3000*sin(gamma/2) = 3000*sqrt(2K), so this bar
        // matches the measured points and the solved correction is 0.
        QTest::newRow("2K just above 1e-7") << 3000.0 * std::sqrt(1.1e-7) << 3000.0 << azimuthForTwoK(1.1e-7)
                                            << 0.0 << 3000.0 << 1 << 0.0 << 1500.0;
        // The ranges differ by 1000, more than the 100 bar, and the expected result is -1, unlike
        // the degenerate-angle 0.
        QTest::newRow("bar too short") << 100.0 << 3000.0 << 90.0 << 0.0 << 4000.0 << -1 << 0.0 << 0.0;
        // A NaN angle is expected to yield 0, like a degenerate angle; a NaN distance or bar below
        // yields -1 instead.
        QTest::newRow("angle not a number") << 5000.0 << 3000.0 << kNaN << 0.0 << 4000.0 << 0 << 0.0 << 0.0;
        QTest::newRow("distance not a number") << 5000.0 << kNaN << 90.0 << 0.0 << 4000.0 << -1 << 0.0 << 0.0;
        QTest::newRow("bar not a number") << kNaN << 3000.0 << 90.0 << 0.0 << 4000.0 << -1 << 0.0 << 0.0;
    }
    void solver()
    {
        QFETCH(double, bar);
        QFETCH(double, d1);
        QFETCH(double, az2);
        QFETCH(double, el2);
        QFETCH(double, d2);
        QFETCH(int, result);
        QFETCH(double, correction);
        QFETCH(double, estimate);
        // Unsolved records keep what they held.
        DistanceOffsetRecord r{bar, 1500.0, d1, 0.0, 0.0, d2, az2, el2, 0.0, 0.0};
        // The return code is compared exactly; the doubles that follow use an absolute tolerance
        // of 1e-6 and print 12 significant digits on failure.
        QCOMPARE(solveDistanceOffset(&r), result);
        QVERIFY2(std::fabs(r.correction - correction) < 1e-6,
                 qPrintable(QString::number(r.correction, 'g', 12)));
        QVERIFY2(std::fabs(r.estimate - estimate) < 1e-6, qPrintable(QString::number(r.estimate, 'g', 12)));
    }

    // The bar before any correction: how far apart the two measured points lie.
    void measuredLength_data()
    {
        QTest::addColumn<double>("d1");
        QTest::addColumn<double>("az2");
        QTest::addColumn<double>("el2");
        QTest::addColumn<double>("d2");
        QTest::addColumn<double>("length");
        // At a right angle the two points are the legs of a triangle, so their separation is the
        // hypotenuse of the two ranges.
        QTest::newRow("right angle, read 0.01 long")
            << 3000.01 << 90.0 << 0.0 << 4000.01 << std::hypot(3000.01, 4000.01);
        QTest::newRow("second target straight up")
            << 2999.98 << 0.0 << 90.0 << 3999.98 << std::hypot(2999.98, 3999.98);
        // (1000, 0, 0) and (500, 866.03, 0): an equilateral triangle.
        QTest::newRow("60 degrees, equal ranges") << 1000.0 << 60.0 << 0.0 << 1000.0 << 1000.0;
        // On one line the separation is the range difference, 4000 - 3000 = 1000; in opposite
        // directions (next row) it is the sum, 7000.
        QTest::newRow("same direction") << 3000.0 << 0.0 << 0.0 << 4000.0 << 1000.0;
        QTest::newRow("opposite directions") << 3000.0 << 180.0 << 0.0 << 4000.0 << 7000.0;
    }
    void measuredLength()
    {
        QFETCH(double, d1);
        QFETCH(double, az2);
        QFETCH(double, el2);
        QFETCH(double, d2);
        QFETCH(double, length);
        // Bar and estimate are the same in every row; only the second target's angles and the two
        // ranges change.
        const DistanceOffsetRecord r{5000.0, 1500.0, d1, 0.0, 0.0, d2, az2, el2, 0.0, 0.0};
        QVERIFY2(std::fabs(measuredBarLength(r) - length) < 1e-6,
                 qPrintable(QString::number(measuredBarLength(r), 'g', 12)));
    }

    void alignment_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("az1");
        QTest::addColumn<float>("el1");
        QTest::addColumn<float>("az2");
        QTest::addColumn<float>("el2");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<float>("divAZ");
        // The kind goes into the table as an int and is cast back to BbAlignmentCheck::Kind when
        // the row runs.
        const int out = BbAlignmentCheck::Outside, in = BbAlignmentCheck::Inside,
                  bar = BbAlignmentCheck::ScaleBar;
        // For the same point, Outside passes with divAZ 0; Inside reports 180 and fails because it
        // wants the targets half a turn apart; ScaleBar reports 0 and fails because it wants them
        // at least 80 apart.
        QTest::newRow("outside, same spot") << out << 10.f << 1.f << 10.f << 1.f << true << 0.f;
        QTest::newRow("inside, same spot") << in << 10.f << 1.f << 10.f << 1.f << false << 180.f;
        QTest::newRow("bar, same spot") << bar << 10.f << 1.f << 10.f << 1.f << false << 0.f;
        // -179.5 - 179.5 = -359, expected back as 1 after wrapping into the half-turn range.
        QTest::newRow("outside, across +-180") << out << 179.5f << 0.f << -179.5f << 0.f << true << 1.f;
        QTest::newRow("outside, 11 degrees") << out << 0.f << 0.f << 11.f << 0.f << false << 11.f;
        QTest::newRow("outside, exactly 10") << out << 0.f << 0.f << 10.f << 0.f << true << 10.f;
        QTest::newRow("outside, elevation 10.5") << out << 0.f << 0.f << 0.f << 10.5f << false << 0.f;
        // 95 - (-90) = 185, less the expected 180, leaves 5.
        QTest::newRow("inside, 185") << in << -90.f << 2.f << 95.f << -2.f << true << 5.f;
        // -85 - 90 = -175, which wraps to 185 and so is also 5 off the half turn.
        QTest::newRow("inside, -175") << in << 90.f << 0.f << -85.f << 0.f << true << 5.f;
        // -10 - 175 = -185 wraps to 175, which is 5 short of 180, so divAZ is -5.
        QTest::newRow("inside, across +-180") << in << 175.f << 0.f << -10.f << 0.f << true << -5.f;
        // -170 - 170 = -340 wraps to 20, under the bar's 80, so the check fails.
        QTest::newRow("bar, 170 and -170 are 20 apart")
            << bar << 170.f << 0.f << -170.f << 0.f << false << 20.f;
        QTest::newRow("bar, exactly 80") << bar << -40.f << 0.f << 40.f << 0.f << true << 80.f;
        // The bar check goes by magnitude: -100 passes as 100 is at least 80.
        QTest::newRow("bar, -100") << bar << 50.f << 0.f << -50.f << 0.f << true << -100.f;
        QTest::newRow("outside, not a number") << out << 0.f << 0.f << kNaNf << 0.f << false << kNaNf;
        QTest::newRow("bar, not a number") << bar << kNaNf << 0.f << 90.f << 0.f << false << kNaNf;
    }
    void alignment()
    {
        QFETCH(int, kind);
        QFETCH(float, az1);
        QFETCH(float, el1);
        QFETCH(float, az2);
        QFETCH(float, el2);
        QFETCH(bool, passed);
        QFETCH(float, divAZ);
        const auto v = BbAlignmentCheck::check(BbAlignmentCheck::Kind(kind), az1, el1, az2, el2);
        QCOMPARE(v.passed, passed);
        // NaN equals nothing, not even NaN, so a NaN expectation is checked with isnan instead of
        // the tolerance.
        if (std::isnan(divAZ))
            QVERIFY(std::isnan(v.divAZ));
        else
            QVERIFY2(std::fabs(v.divAZ - divAZ) < 1e-3f, qPrintable(QString::number(double(v.divAZ))));
    }

    // Each alignment limit at its edge: the limit itself passes, the next
    // float beyond it fails, on both sides of zero.
    void alignmentEdges_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("az2"); // the first pick at azimuth 0, elevation 0
        QTest::addColumn<float>("el2");
        QTest::addColumn<bool>("passed");
        const int out = BbAlignmentCheck::Outside, in = BbAlignmentCheck::Inside,
                  bar = BbAlignmentCheck::ScaleBar;
        // Stepping toward twice the limit moves away from zero for either sign (10 toward 20, -10
        // toward -20), giving the next float just outside the limit.
        const auto beyond = [](float limit) { return std::nextafter(limit, 2 * limit); };
        QTest::newRow("outside, azimuth 10") << out << 10.f << 0.f << true;
        QTest::newRow("outside, azimuth beyond 10") << out << beyond(10.f) << 0.f << false;
        QTest::newRow("outside, azimuth -10") << out << -10.f << 0.f << true;
        QTest::newRow("outside, azimuth beyond -10") << out << beyond(-10.f) << 0.f << false;
        QTest::newRow("outside, elevation 10") << out << 0.f << 10.f << true;
        QTest::newRow("outside, elevation beyond 10") << out << 0.f << beyond(10.f) << false;
        QTest::newRow("outside, elevation -10") << out << 0.f << -10.f << true;
        QTest::newRow("outside, elevation beyond -10") << out << 0.f << beyond(-10.f) << false;
        // Inside the pair 180 degrees apart: 190 and 170 are 10 off.
        QTest::newRow("inside, azimuth 190") << in << 190.f << 0.f << true;
        QTest::newRow("inside, azimuth beyond 190") << in << beyond(190.f) << 0.f << false;
        QTest::newRow("inside, azimuth 170") << in << 170.f << 0.f << true;
        // Stepping toward 0 puts the pick one float under 170, just over 10 off the half turn.
        QTest::newRow("inside, azimuth short of 170") << in << std::nextafter(170.f, 0.f) << 0.f << false;
        QTest::newRow("inside, elevation 10") << in << 180.f << 10.f << true;
        QTest::newRow("inside, elevation beyond 10") << in << 180.f << beyond(10.f) << false;
        QTest::newRow("inside, elevation beyond -10") << in << 180.f << beyond(-10.f) << false;
        QTest::newRow("bar, 80") << bar << 80.f << 0.f << true;
        // For the bar, 80 is a minimum, so the failing float is the one just inside it, toward
        // zero.
        QTest::newRow("bar, short of 80") << bar << std::nextafter(80.f, 0.f) << 0.f << false;
        QTest::newRow("bar, -80") << bar << -80.f << 0.f << true;
        QTest::newRow("bar, short of -80") << bar << std::nextafter(-80.f, 0.f) << 0.f << false;
    }
    void alignmentEdges()
    {
        QFETCH(int, kind);
        QFETCH(float, az2);
        QFETCH(float, el2);
        QFETCH(bool, passed);
        // The first pick is fixed at azimuth 0, elevation 0, so the second pick's angles are the
        // divergence itself.
        QCOMPARE(BbAlignmentCheck::check(BbAlignmentCheck::Kind(kind), 0.f, 0.f, az2, el2).passed, passed);
    }

    // The result's corrections: exactly 0.005 mm is within tolerance, the
    // next float beyond it is not.
    void toleranceEdges_data()
    {
        QTest::addColumn<float>("correction");
        QTest::addColumn<bool>("within");
        QTest::newRow("0.005") << 0.005f << true;
        QTest::newRow("beyond 0.005") << std::nextafter(0.005f, 1.f) << false;
        QTest::newRow("-0.005") << -0.005f << true;
        QTest::newRow("beyond -0.005") << std::nextafter(-0.005f, -1.f) << false;
    }
    void toleranceEdges()
    {
        QFETCH(float, correction);
        QFETCH(bool, within);
        // The single-value check and the three-size check must agree on each edge value.
        QCOMPARE(BbResultVerdict::within(correction), within);
        // Each size alone decides the verdict.
        for (int size = 0; size < 3; ++size) {
            // The other two slots stay 0, well within tolerance, and all three sizes are chosen,
            // so only the slot under test can change the verdict.
            std::array<float, 3> corrections{{0.f, 0.f, 0.f}};
            corrections[std::size_t(size)] = correction;
            QCOMPARE(BbResultVerdict::allWithin(corrections, {{true, true, true}}), within);
        }
    }

    void series_data()
    {
        QTest::addColumn<double>("second");   // target 2 of pair 2; pair 1 is 1000.000 apart
        QTest::addColumn<double>("lastPair"); // the third pair's distance: never used
        QTest::addColumn<bool>("passes");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("rms");
        // Pair 1 is 1000.000 and pair 2 is 1000.008: the mean is 1000.004, and both deviations are
        // 0.004, so the RMS is 0.004.
        QTest::newRow("rms 0.004 passes") << 1000.008 << 1000.0 << true << 1000.004 << 0.004;
        // A 0.012 gap gives an RMS of 0.006, above the 0.005 limit that seriesLimits checks.
        QTest::newRow("rms 0.006 fails") << 1000.012 << 1000.0 << false << 1000.006 << 0.006;
        // Changing the third pair to 1234.5 leaves the mean and RMS of the first row unchanged.
        QTest::newRow("third pair ignored") << 1000.008 << 1234.5 << true << 1000.004 << 0.004;
    }
    void series()
    {
        QFETCH(double, second);
        QFETCH(double, lastPair);
        QFETCH(bool, passes);
        QFETCH(double, mean);
        QFETCH(double, rms);
        // Targets along X at 3 m from the tracker, as captured (single precision).
        std::array<BbSeriesStatistics::Point, 6> picks{};
        // Pair 1 is picks 0 and 1, exactly 1000 apart in X; floats hold these values exactly.
        picks[0] = {100.0f, 2000.0f, 5.0f};
        picks[1] = {100.0f + 1000.0f, 2000.0f, 5.0f};
        picks[2] = {-900.0f, 1000.0f, 0.0f};
        // -900 + 1000.008 rounds to a float, which is why mean and RMS are compared to 1e-4, not
        // 1e-6.
        picks[3] = {float(-900.0 + second), 1000.0f, 0.0f};
        picks[4] = {0.0f, 0.0f, 0.0f};
        picks[5] = {float(lastPair), 0.0f, 0.0f};
        const auto r = BbSeriesStatistics::compute(picks);
        QVERIFY2(std::fabs(r.mean - mean) < 1e-4, qPrintable(QString::number(r.mean, 'f', 6)));
        QVERIFY2(std::fabs(r.rms - rms) < 1e-4, qPrintable(QString::number(r.rms, 'f', 6)));
        QCOMPARE(BbSeriesStatistics::passes(r.rms), passes);
    }
    void seriesLimits()
    {
        // The 0.005 limit is inclusive; anything above it fails, and so does NaN.
        QVERIFY(BbSeriesStatistics::passes(0.005));
        QVERIFY(!BbSeriesStatistics::passes(0.0050001));
        QVERIFY(!BbSeriesStatistics::passes(kNaN));
    }

    void verdict_data()
    {
        QTest::addColumn<float>("c15");
        QTest::addColumn<float>("c05");
        QTest::addColumn<float>("c78");
        QTest::addColumn<int>("chosenMask"); // bit i: size index i chosen
        QTest::addColumn<bool>("within");
        // correctionArithmetic checks that 200.000 and 200.004 give about 0.002; c006 comes from a
        // gap three times as wide.
        const float c002 = BbResultVerdict::conventionalCorrection(200.000f, 200.004f);
        const float c006 = BbResultVerdict::conventionalCorrection(200.000f, 200.012f);
        // Mask 1 chooses only the first slot (1.5"); mask 2 the second (0.5"), mask 7 all three.
        QTest::newRow("1.5 only, 0.002") << c002 << 0.f << 0.f << 1 << true;
        QTest::newRow("1.5 only, 0.006") << c006 << 0.f << 0.f << 1 << false;
        QTest::newRow("0.5 alone, -0.006") << 0.f << -0.006f << 0.f << 2 << false;
        // Every chosen correction sits exactly on a ±0.005 edge, and the verdict still holds.
        QTest::newRow("exactly 0.005") << 0.005f << -0.005f << 0.005f << 7 << true;
        QTest::newRow("not a number") << 0.001f << kNaNf << 0.f << 3 << false;
        QTest::newRow("infinite") << kInff << 0.f << 0.f << 1 << false;
        // The NaN and the 0.5 sit in unchosen slots and are ignored, so only the 0 decides.
        QTest::newRow("not chosen does not count") << 0.f << kNaNf << 0.5f << 1 << true;
    }
    void verdict()
    {
        QFETCH(float, c15);
        QFETCH(float, c05);
        QFETCH(float, c78);
        QFETCH(int, chosenMask);
        QFETCH(bool, within);
        // Bit 0 chooses the first size, bit 1 the second, bit 2 the third.
        const std::array<bool, 3> chosen{{bool(chosenMask & 1), bool(chosenMask & 2), bool(chosenMask & 4)}};
        QCOMPARE(BbResultVerdict::allWithin({{c15, c05, c78}}, chosen), within);
    }
    void correctionArithmetic()
    {
        QVERIFY(std::fabs(BbResultVerdict::conventionalCorrection(200.0f, 200.004f) - 0.002f) < 1e-5f);
        // Only a finite correction is applicable: NaN and -infinity are refused, a finite negative
        // one is accepted.
        QVERIFY(!BbResultVerdict::applicable(kNaNf));
        QVERIFY(!BbResultVerdict::applicable(-kInff));
        QVERIFY(BbResultVerdict::applicable(-0.02f));
    }

    void report_data()
    {
        QTest::addColumn<bool>("scaleBar");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("updated");
        QTest::addColumn<QString>("expected");
        // The time in the head is the one report() sets, printed in 12-hour form without zero
        // padding.
        const QString head =
            QStringLiteral("\r\n<html><body><b>Operation : Birdbath Calibration.</b></body></html>\r\n"
                           "\r\n<html><body><b>Done at : </b>2:7:9 pm on Tue Mar 5 2024</body></html>");
        // Each number is right-aligned in 12 characters with the row's decimals, so 2000.000 gets
        // four leading spaces.
        QTest::newRow("conventional, mm")
            << false << "mm" << 3 << true
            << head + "<html><body><table border=\"1\"><tr><th>Targets Outside Distance(mm)</th><th>Targets "
                      "Inside "
                      "Distance(mm)</th></tr><tr><td>    2000.000</td><td>    2000.024</td></tr></table></br>"
                      "</body></html>Difference: (Outside Dist - Inside Dist)(mm) :       -0.024";
        // build() converts nothing: the same numbers appear with four decimals and the unit name
        // in the headers.
        QTest::newRow("conventional, inch")
            << false << "inch" << 4 << true
            << head +
                   "<html><body><table border=\"1\"><tr><th>Targets Outside Distance(inch)</th><th>Targets "
                   "Inside "
                   "Distance(inch)</th></tr><tr><td>   2000.0000</td><td>   2000.0240</td></tr></table></br>"
                   "</body></html>Difference: (Outside Dist - Inside Dist)(inch) :      -0.0240";
        // The scale bar changes the column headers and difference label; only parametersUpdated
        // false adds the note that the PRM file was not updated.
        QTest::newRow("scale bar, not updated")
            << true << "mm" << 3 << false
            << head +
                   "<html><body><table border=\"1\"><tr><th>Scalebar Length(mm)</th><th>Measured Length(mm)"
                   "</th></tr><tr><td>    2000.000</td><td>    2000.024</td></tr></table></br></body></html>"
                   "Difference(mm) :       -0.024<html><body><b>The PRM file was not "
                   "updated.</b></body></html>";
    }
    void report()
    {
        QFETCH(bool, scaleBar);
        QFETCH(QString, unit);
        QFETCH(int, decimals);
        QFETCH(bool, updated);
        QFETCH(QString, expected);
        BbReportSection::Input in;
        in.when = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        in.unitName = unit;
        in.decimals = decimals;
        in.scaleBar = scaleBar;
        in.first = 2000.0;
        in.second = 2000.024;
        in.difference = -0.024;
        in.parametersUpdated = updated;
        QCOMPARE(BbReportSection::build(in), expected);
    }
};

// No widget is built here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestBirdbathCompute)
#include "tst_birdbathcompute.moc"
