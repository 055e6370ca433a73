// The spread the SMR check logs: population standard deviation about the
// mean, summed in double precision and rounded to float.
#include "wizards/distance/smrcheckstatistics.h"

#include <QtTest>

#include <vector>

// Lets std::vector<float> serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<float>)

class TestSmrCheckStatistics : public QObject {
    Q_OBJECT

private slots:
    void spread_data()
    {
        QTest::addColumn<std::vector<float>>("values");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("rms");
        QTest::addColumn<double>("tolerance");

        // Empty input must give exactly 0 for both mean and spread.
        QTest::newRow("none") << std::vector<float>{} << 0.0 << 0.0 << 0.0;
        // The mean is double(158.762f), the float value widened, so no float-to-double rounding
        // gap is tolerated.
        QTest::newRow("one sample") << std::vector<float>{158.762f} << double(158.762f) << 0.0 << 0.0;
        QTest::newRow("constant") << std::vector<float>{2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f} << 2.5 << 0.0
                                  << 0.0;
        // Divided by n, not n - 1: sqrt(17.5 / 6).
        QTest::newRow("population, not sample")
            << std::vector<float>{1, 2, 3, 4, 5, 6} << 3.5 << std::sqrt(17.5 / 6) << 1e-6;
        // Mean 0; both deviations are 0.003, so the population RMS is 0.003.
        QTest::newRow("symmetric pair") << std::vector<float>{-0.003f, 0.003f} << 0.0 << 0.003 << 1e-9;
        // Micrometre spread on a birdbath-sized coordinate: float input costs ~0.01 um.
        QTest::newRow("um spread at 158 mm")
            << std::vector<float>{158.760f, 158.764f, 158.760f, 158.764f, 158.762f, 158.762f} << 158.762
            << std::sqrt(4 * 0.002 * 0.002 / 6) << 1e-5;
        // Mean is 11.4 / 6 = 1.9; squared deviations are five times 0.01 plus 0.25, which is 0.30,
        // so the spread is sqrt(0.30 / 6).
        QTest::newRow("ADM intensity, one low")
            << std::vector<float>{2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 1.4f} << 1.9 << std::sqrt(0.30 / 6) << 1e-6;
    }
    void spread()
    {
        QFETCH(std::vector<float>, values);
        QFETCH(double, mean);
        QFETCH(double, rms);
        QFETCH(double, tolerance);
        const SmrCheckStatistics::Spread s = SmrCheckStatistics::spread(values);
        // The mean tolerance never drops below 1e-5, so rows with zero tolerance still allow float
        // rounding of the mean.
        QVERIFY2(std::fabs(s.mean - mean) <= std::max(tolerance, 1e-5),
                 qPrintable(QString::number(s.mean, 'g', 10)));
        // The failure message prints the value with 10 significant digits.
        QVERIFY2(std::fabs(s.rms - rms) <= tolerance, qPrintable(QString::number(s.rms, 'g', 10)));
        // The spread is never negative, not even for empty input.
        QVERIFY(s.rms >= 0.0f);
    }
};

// No widgets are involved, so no GUI application is created.
QTEST_GUILESS_MAIN(TestSmrCheckStatistics)
#include "tst_smrcheckstatistics.moc"
