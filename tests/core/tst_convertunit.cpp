/*
 * Checks how convert_unit and DisplayUnits turn stored millimetres, degrees Celsius and mmHg into
 * the units the main window has chosen, and which names and decimal counts go with them. Each test
 * that depends on a choice builds an InstalledMainWindow and sets its units first; one test runs
 * without any and sees millimetres and Celsius pass unchanged.
 */
#include "core/convertunit.h"
#include "core/displayunits.h"
#include "tests/common/installedmainwindow.h"

#include <QtTest>

class TestConvertUnit : public QObject {
    Q_OBJECT
private slots:
    void lengthFollowsTheMainWindow();
    void lengthUnitName_data();
    void lengthUnitName();
    void temperature_data();
    void temperature();
    void pressureUnitName_data();
    void pressureUnitName();
    void withoutMainWindowShowsMillimetres();
    void pressureInUnit_data();
    void pressureInUnit();
};

void TestConvertUnit::lengthFollowsTheMainWindow()
{
    InstalledMainWindow window;
    convert_unit convert;
    // Before a unit is chosen, lengths pass through unchanged.
    QCOMPARE(convert.toDisplayLength(123.456f), 123.456f);

    window.chooseUnits(true, false, false);
    // One inch is exactly one inch on screen.
    QVERIFY(convert.toDisplayLength(25.4f) == 1.0f);
    QCOMPARE(QString::number(convert.toDisplayLength(25.4f), 'f', 4), QString("1.0000"));
    // Dividing by 25.4 keeps the sign: -254 mm is -10 inch.
    QCOMPARE(convert.toDisplayLength(-254.0f), -10.0f);
    // The exact inch, not the stored 0.039370007874 (39.37001).
    QCOMPARE(QString::number(convert.toDisplayLength(1000.0f), 'f', 5), QString("39.37008"));
}

void TestConvertUnit::lengthUnitName_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("decimals");
    QTest::newRow("mm, default precision") << 0 << 3 << "mm" << 3;
    QTest::newRow("mm, stored precision") << 0 << 5 << "mm" << 5;
    // Inches always show 4 decimals, whatever precision is stored.
    QTest::newRow("inch ignores precision") << 1 << 3 << "inch" << 4;
    // An unknown unit leaves the name as it was yet still returns the stored precision.
    QTest::newRow("unknown keeps the label") << 7 << 2 << "old" << 2;
    QTest::newRow("negative keeps the label") << -1 << 3 << "old" << 3;
}

void TestConvertUnit::lengthUnitName()
{
    QFETCH(int, unit);
    QFETCH(int, precision);
    InstalledMainWindow window;
    window.lengthUnit = unit;
    window.displayPrecision = precision;
    QString name = "old";
    QTEST(convert_unit().lengthUnitName(name), "decimals");
    QTEST(name, "name");
}

void TestConvertUnit::temperature_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("celsius");
    QTest::addColumn<float>("shown");
    QTest::addColumn<QString>("name");
    QTest::newRow("C") << 0 << 21.5f << 21.5f << "C";
    QTest::newRow("F freezing") << 1 << 0.0f << 32.0f << "F";
    QTest::newRow("F boiling") << 1 << 100.0f << 212.0f << "F";
    // F = C × 9/5 + 32, e.g. 100 C gives 180 + 32 = 212; at -40 both scales meet.
    QTest::newRow("F minus 40") << 1 << -40.0f << -40.0f << "F";
}

void TestConvertUnit::temperature()
{
    QFETCH(int, unit);
    QFETCH(float, celsius);
    InstalledMainWindow window;
    window.chooseUnits(false, unit == 1, false);
    convert_unit convert;
    QTEST(convert.toDisplayTemperature(celsius), "shown");
    QString name = "old";
    convert.temperatureUnitName(name);
    QTEST(name, "name");
}

void TestConvertUnit::pressureUnitName_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("name");
    QTest::newRow("mmHg") << 0 << "mmHg";
    QTest::newRow("Pa") << 1 << "Pa";
    QTest::newRow("unknown keeps the label") << 2 << "old";
}

void TestConvertUnit::pressureUnitName()
{
    QFETCH(int, unit);
    InstalledMainWindow window;
    window.pressureUnit = unit;
    QString name = "old";
    // The call returns 0 for known and unknown units alike; only the name differs.
    QCOMPARE(convert_unit().pressureUnitName(name), 0);
    QTEST(name, "name");
}

void TestConvertUnit::withoutMainWindowShowsMillimetres()
{
    // No main window is installed here, so lengthUnitName gives mm with 3 decimals and no length
    // or temperature is converted.
    QVERIFY(!g_captureData.mainWindow);
    convert_unit convert;
    QString name;
    QCOMPARE(convert.lengthUnitName(name), 3);
    QCOMPARE(name, QString("mm"));
    QCOMPARE(convert.toDisplayLength(2.5f), 2.5f);
    QCOMPARE(convert.toDisplayTemperature(20.0f), 20.0f);
}

void TestConvertUnit::pressureInUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("mmHg");
    QTest::addColumn<QString>("shown");
    QTest::newRow("mmHg as read") << 0 << 760.0 << "760.000";
    // 133.322 Pa to the mmHg, not the stored 133.332 (101332.32).
    QTest::newRow("Pa") << 1 << 760.0 << "101324.720";
    // 760 mmHg × 133.322 gives the 101324.72 Pa of the row above.
    QTest::newRow("one mmHg in Pa") << 1 << 1.0 << "133.322";
    QTest::newRow("unknown unit as read") << 2 << 760.0 << "760.000";
}

void TestConvertUnit::pressureInUnit()
{
    QFETCH(int, unit);
    QFETCH(double, mmHg);
    // Formatted to 3 decimals so the result compares as text.
    QTEST(QString::number(DisplayUnits::pressureInUnit(mmHg, unit), 'f', 3), "shown");
}

QTEST_MAIN(TestConvertUnit)
#include "tst_convertunit.moc"
