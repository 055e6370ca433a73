// Numbers with fixed decimals as the program shows them: a negative value
// that rounds to zero loses its sign; every other value, the infinities and
// NaNs included, is shown as QString::arg writes it.
#include "core/shownnumber.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestShownNumber : public QObject {
    Q_OBJECT
private slots:
    void fixed_data();
    void fixed();
};

void TestShownNumber::fixed_data()
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QChar>("fill");
    QTest::addColumn<QString>("shown");
    const QChar space(QLatin1Char(' ')), zero(QLatin1Char('0'));
    // The rounding edge, both sides: -0.0005 is shown as -0.001.
    QTest::newRow("-0.00049999") << -0.00049999 << 0 << 3 << space << "0.000";
    QTest::newRow("-0.0005") << -0.0005 << 0 << 3 << space << "-0.001";
    QTest::newRow("-0.0") << -0.0 << 0 << 3 << space << "0.000";
    QTest::newRow("+0.0004") << 0.0004 << 0 << 3 << space << "0.000";
    QTest::newRow("-0.0001 at six decimals") << -0.0001 << 0 << 6 << space << "-0.000100";
    QTest::newRow("-0.49 at no decimals") << -0.49 << 0 << 0 << space << "0";
    QTest::newRow("-0.51 at no decimals") << -0.51 << 0 << 0 << space << "-1";
    QTest::newRow("-10.0004") << -10.0004 << 0 << 3 << space << "-10.000";
    // Padded right, left and with zeros: the width stays, the sign goes.
    QTest::newRow("right-aligned") << -0.0004 << 8 << 3 << space << "   0.000";
    QTest::newRow("left-aligned") << -0.0004 << -8 << 3 << space << "0.000   ";
    QTest::newRow("zero fill") << -0.0004 << 8 << 3 << zero << "0000.000";
    QTest::newRow("zero fill, -0.002") << -0.002 << 8 << 3 << zero << "-000.002";
    // Not numbers to round: each as it is, whatever its sign bit.
    QTest::newRow("+inf") << inf << 0 << 3 << space << "inf";
    QTest::newRow("-inf") << -inf << 0 << 3 << space << "-inf";
    QTest::newRow("-inf padded") << -inf << 8 << 3 << space << "    -inf";
    QTest::newRow("NaN") << nan << 0 << 3 << space << "nan";
    QTest::newRow("NaN with its sign bit") << std::copysign(nan, -1.0) << 0 << 3 << space << "nan";
    QTest::newRow("NaN with its sign bit, padded")
        << std::copysign(nan, -1.0) << -6 << 3 << space << "nan   ";
}

void TestShownNumber::fixed()
{
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(QChar, fill);
    QFETCH(QString, shown);
    QCOMPARE(ShownNumber::fixed(value, width, decimals, fill), shown);
}

QTEST_GUILESS_MAIN(TestShownNumber)
#include "tst_shownnumber.moc"
