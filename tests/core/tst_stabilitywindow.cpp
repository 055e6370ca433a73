/*
 * Checks the verdicts StabilityWindow::push gives on the latest 40 samples. Each push returns
 * Stable while the window fills. After that the verdict is Moved when the samples span more than 1
 * mm. Otherwise it is Stable only when their sample standard deviation is strictly below the
 * threshold, and Unsteady when it is not. Each case checks the verdict of the last push, so
 * earlier samples matter only through what the window still holds.
 */
#include "core/stabilitywindow.h"

#include <QtTest>
#include <cmath>

using Samples = QVector<float>;
// Lets QTest::addColumn and QFETCH carry a whole window of samples as one value.
Q_DECLARE_METATYPE(Samples)

class TestStabilityWindow : public QObject {
    Q_OBJECT
private slots:
    void fillingAlwaysReturnsStable();
    void judgement_data();
    void judgement();
    void oneFarSampleCountsFor40Pushes();
};

namespace {
Samples repeated(float value, int n)
{
    return Samples(n, value);
}

// Values around 100 mm whose sample standard deviation is exactly 0.25:
// the squared deviations sum to 2.4375 = 39 * 0.25^2, all exact in binary.
Samples spreadOfAQuarter()
{
    Samples s;
    auto add = [&s](float v, int n) { s += Samples(n, v); };
    add(100.5f, 4);
    add(99.5f, 4);
    add(100.25f, 3);
    add(99.75f, 3);
    add(100.125f, 2);
    add(99.875f, 2);
    // The pairs sit symmetrically about 100, so the mean stays exactly 100, and the 22 samples at
    // the mean bring the count to 4+4+3+3+2+2+22 = 40 without adding to the squared deviations.
    add(100.0f, 22);
    return s;
}
} // namespace

void TestStabilityWindow::fillingAlwaysReturnsStable()
{
    StabilityWindow window;
    for (int i = 0; i < StabilityWindow::kSize; ++i)
        QCOMPARE(window.push(i % 2 ? 1.0e6f : -1.0e6f, 0.0f), int(StabilityWindow::Stable));
    QCOMPARE(window.count(), 40);
    // Call 41 is the first real judgement.
    QCOMPARE(window.push(0.0f, 0.005f), int(StabilityWindow::Moved));
}

void TestStabilityWindow::judgement_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<float>("threshold");
    QTest::addColumn<int>("verdict");

    QTest::newRow("all equal") << repeated(1234.5f, 40) << 0.005f << int(StabilityWindow::Stable);
    QTest::newRow("all equal, zero threshold")
        << repeated(1234.5f, 40) << 0.0f << int(StabilityWindow::Unsteady);

    Samples exactlyOne = repeated(100.0f, 39) << 101.0f;
    // 39 samples at 100 and one at 101 give a mean of 100.025 and a spread of sqrt(0.975 / 39) ≈
    // 0.158, which is below the threshold of 1.
    QTest::newRow("range exactly 1 mm is judged by spread")
        << exactlyOne << 1.0f << int(StabilityWindow::Stable);
    // A range one ulp above 1 mm gives Moved even with a threshold of 1000.
    Samples overOne = repeated(100.0f, 39) << std::nextafter(101.0f, 200.0f);
    QTest::newRow("range just over 1 mm moved") << overOne << 1000.0f << int(StabilityWindow::Moved);
    Samples negative = repeated(-5.0f, 39) << -6.5f;
    QTest::newRow("negative values, range 1.5 mm") << negative << 1000.0f << int(StabilityWindow::Moved);

    QTest::newRow("spread equal to threshold")
        << spreadOfAQuarter() << 0.25f << int(StabilityWindow::Unsteady);
    QTest::newRow("threshold just above spread")
        << spreadOfAQuarter() << std::nextafter(0.25f, 1.0f) << int(StabilityWindow::Stable);
    QTest::newRow("spread above threshold") << spreadOfAQuarter() << 0.005f << int(StabilityWindow::Unsteady);
}

void TestStabilityWindow::judgement()
{
    QFETCH(Samples, samples);
    QFETCH(float, threshold);
    QCOMPARE(samples.size(), 40);
    StabilityWindow window;
    // Fill with something else first: only the latest 40 samples count.
    for (int i = 0; i < 40; ++i)
        window.push(-9999.0f, threshold);
    int verdict = -1;
    for (float s : samples)
        verdict = window.push(s, threshold);
    QTEST(verdict, "verdict");
}

void TestStabilityWindow::oneFarSampleCountsFor40Pushes()
{
    StabilityWindow window;
    for (int i = 0; i < 40; ++i)
        window.push(500.0f, 0.005f);
    // One far sample stays in the window for 40 pushes, then drops out.
    QCOMPARE(window.push(510.0f, 0.005f), int(StabilityWindow::Moved));
    for (int i = 0; i < 39; ++i)
        QCOMPARE(window.push(500.0f, 0.005f), int(StabilityWindow::Moved));
    QCOMPARE(window.push(500.0f, 0.005f), int(StabilityWindow::Stable));
    QCOMPARE(window.count(), 40);
}

QTEST_GUILESS_MAIN(TestStabilityWindow)
#include "tst_stabilitywindow.moc"
