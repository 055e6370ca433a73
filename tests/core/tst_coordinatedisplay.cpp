/*
 * Checks CoordinateDisplay, a widget of three titled readouts, against a stub main window that
 * init installs in g_captureData.mainWindow and cleanup removes. A display starts with placeholder
 * texts. setUnit, setPrecision, setPolarMode and setValues change decimals, titles, colour and
 * text, some at once and some only with the next values. Titles take their length unit from the
 * main window when one is installed and from the display's own unit otherwise. The last two tests
 * grab the painted widget to see that a colour change reaches the screen.
 */
#include "common/windowwait.h"
#include "core/acformatlabel.h"
#include "core/capturedata.h"
#include "core/coordinatedisplay.h"
#include "core/displayunits.h"
#include "tests/common/stubmainwindowservices.h"
#include "widgettestutil.h"

#include <QImage>
#include <QtTest>
#include <cmath>

namespace {

// The display reads only the length unit of the main window.
using FakeMainWindow = StubMainWindowServices;

// Group titles of the three readouts in display order.
QStringList titles(const CoordinateDisplay &display)
{
    return {display.groupTitle(0), display.groupTitle(1), display.groupTitle(2)};
}

QStringList texts(const CoordinateDisplay &display)
{
    return {display.readout(0)->currentText(), display.readout(1)->currentText(),
            display.readout(2)->currentText()};
}

} // namespace

class TestCoordinateDisplay : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsWithPlaceholders();
    void unitGivenBeforeShownReachesTheReadouts_data();
    void unitGivenBeforeShownReachesTheReadouts();
    void titles_data();
    void titles();
    void titlesWithoutMainWindowFollowDisplayUnit();
    void firstColour_data();
    void firstColour();
    void colourKeptForUnknownType();
    void refreshUnit_data();
    void refreshUnit();
    void precisionShowsAtOnce();
    void valuesShownAsSinglePrecision();
    void negativeValueRoundingToZeroHasNoSign_data();
    void negativeValueRoundingToZeroHasNoSign();
    void rendersReadouts();
    void colourChangeReachesTheScreen();

private:
    // Only lengthUnit is set by the tests.
    FakeMainWindow mainWindow;
};

void TestCoordinateDisplay::init()
{
    // Both the shared unit and the stub start at millimetres, so no test inherits another's
    // choice.
    g_lengthUnit = 0;
    mainWindow.lengthUnit = 0;
    g_captureData.mainWindow = &mainWindow;
}

void TestCoordinateDisplay::cleanup()
{
    // Cleared so the global does not keep pointing at this member once the test is over.
    g_captureData.mainWindow = nullptr;
}

void TestCoordinateDisplay::startsWithPlaceholders()
{
    CoordinateDisplay display;
    QCOMPARE(::titles(display), QStringList({"X", "Y", "Z"}));
    QCOMPARE(::texts(display), QStringList({"111.111", "222.222", "333.333"}));
    // Own default of the readouts until a unit is given.
    QCOMPARE(display.readout(0)->currentDecimals(), 4);
    QCOMPARE(display.readout(0)->currentTextColor(), QColor(Qt::green));

    // The mode shows only with the next values.
    display.setPolarMode(1);
    QCOMPARE(::titles(display), QStringList({"X", "Y", "Z"}));
}

void TestCoordinateDisplay::unitGivenBeforeShownReachesTheReadouts_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("decimals");
    QTest::newRow("mm") << 0 << 3;
    QTest::newRow("inch") << 1 << 4;
}

void TestCoordinateDisplay::unitGivenBeforeShownReachesTheReadouts()
{
    QFETCH(int, unit);
    QFETCH(int, decimals);
    // The main window gives the unit while the display is still hidden; the
    // readouts are made only when it is first shown.
    CoordinateDisplay display;
    display.setUnit(unit);
    // Giving the unit before show creates no readouts; its decimals are applied once they exist.
    QVERIFY(display.findChildren<AcFormatLabel *>().isEmpty());
    display.show();
    const QList<AcFormatLabel *> readouts = display.findChildren<AcFormatLabel *>();
    QCOMPARE(readouts.size(), 3);
    for (const AcFormatLabel *readout : readouts) {
        QVERIFY(readout->isVisible());
        // 3 decimals for mm and 4 for inch, although the unit came before the readouts existed.
        QCOMPARE(readout->currentDecimals(), decimals);
    }
}

void TestCoordinateDisplay::titles_data()
{
    QTest::addColumn<int>("polar");
    QTest::addColumn<int>("lengthUnit");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("cartesian mm") << 0 << 0 << QStringList({"X (mm)", "Y (mm)", "Z (mm)"});
    QTest::newRow("cartesian inch") << 0 << 1 << QStringList({"X (inch)", "Y (inch)", "Z (inch)"});
    QTest::newRow("polar mm") << 1 << 0 << QStringList({"Azimuth (deg)", "Elevation (deg)", "Distance (mm)"});
    QTest::newRow("polar inch") << 1 << 1
                                << QStringList({"Azimuth (deg)", "Elevation (deg)", "Distance (inch)"});
    // Any non-zero mode is polar; an unknown unit keeps the last label.
    QTest::newRow("polar other value, unknown unit")
        << 5 << 9 << QStringList({"Azimuth (deg)", "Elevation (deg)", "Distance (mm)"});
}

void TestCoordinateDisplay::titles()
{
    QFETCH(int, polar);
    QFETCH(int, lengthUnit);
    QFETCH(QStringList, expected);

    CoordinateDisplay display;
    // While a main window is installed, the title unit is read from it when setValues runs.
    mainWindow.lengthUnit = lengthUnit;
    display.setPolarMode(polar);
    display.setValues(1, 2, 3, 1);
    QCOMPARE(::titles(display), expected);

    // Back and forth between the modes.
    display.setPolarMode(0);
    // Returning to mode 0 restores cartesian titles, and a second switch gives the same polar
    // titles again.
    display.setValues(1, 2, 3, 1);
    QVERIFY(display.groupTitle(0).startsWith("X ("));
    display.setPolarMode(polar);
    display.setValues(1, 2, 3, 1);
    QCOMPARE(::titles(display), expected);
}

void TestCoordinateDisplay::titlesWithoutMainWindowFollowDisplayUnit()
{
    g_captureData.mainWindow = nullptr;
    CoordinateDisplay display;
    // With no main window the title unit comes from setUnit, so 1 gives inch.
    display.setUnit(1);
    display.setValues(1, 2, 3, 1);
    QCOMPARE(display.groupTitle(2), QString("Z (inch)"));
}

void TestCoordinateDisplay::firstColour_data()
{
    QTest::addColumn<int>("colourType");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("0 cyan") << 0 << QColor(Qt::cyan);
    QTest::newRow("1 yellow") << 1 << QColor(Qt::yellow);
    QTest::newRow("2 white") << 2 << QColor(Qt::white);
    // Unknown type: the display's own starting colour replaces the readouts' green.
    QTest::newRow("7 keeps yellow") << 7 << QColor(Qt::yellow);
}

void TestCoordinateDisplay::firstColour()
{
    QFETCH(int, colourType);
    QFETCH(QColor, expected);

    CoordinateDisplay display;
    // The fourth argument picks the colour for all three readouts: 0 cyan, 1 yellow, 2 white.
    display.setValues(1, 2, 3, colourType);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(display.readout(i)->currentTextColor(), expected);
}

void TestCoordinateDisplay::colourKeptForUnknownType()
{
    CoordinateDisplay display;
    display.setValues(1, 2, 3, 0);
    // Type 7 keeps the cyan from the call before rather than resetting to yellow or green.
    display.setValues(1, 2, 3, 7);
    QCOMPARE(display.readout(1)->currentTextColor(), QColor(Qt::cyan));
    display.setValues(1, 2, 3, 2);
    QCOMPARE(display.readout(1)->currentTextColor(), QColor(Qt::white));
    display.setValues(1, 2, 3, 0);
    QCOMPARE(display.readout(1)->currentTextColor(), QColor(Qt::cyan));
}

void TestCoordinateDisplay::refreshUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("expectedGlobal");
    QTest::addColumn<int>("expectedDecimals");
    QTest::addColumn<QString>("expectedText");

    // Texts are right-aligned in 12 characters: 1234.5678 at 3 decimals is 1234.568 behind four
    // spaces.
    QTest::newRow("mm") << 0 << 0 << 3 << "    1234.568";
    QTest::newRow("inch") << 1 << 1 << 4 << "     48.6050";
    // Unknown unit: nothing changes, the readouts keep their own 4 decimals
    // and the shared unit stays inches from before.
    QTest::newRow("unknown") << 2 << 1 << 4 << "   1234.5677";
}

void TestCoordinateDisplay::refreshUnit()
{
    QFETCH(int, unit);
    QFETCH(int, expectedGlobal);
    QFETCH(int, expectedDecimals);
    QFETCH(QString, expectedText);

    // Inches are set beforehand, so an unknown unit can be seen to leave the shared unit at 1.
    g_lengthUnit = 1;
    CoordinateDisplay mainDisplay;
    mainDisplay.setUnit(unit);
    QCOMPARE(g_lengthUnit, expectedGlobal);
    // An unknown unit sets no decimals, so those readouts are not checked.
    if (unit != 2) {
        for (int i = 0; i < 3; ++i)
            QCOMPARE(mainDisplay.readout(i)->currentDecimals(), expectedDecimals);
    }

    // A display built later takes the unit over once its page refreshes it.
    CoordinateDisplay pageDisplay;
    QCOMPARE(pageDisplay.readout(0)->currentDecimals(), 4);
    // refreshUnit returns 0 and copies g_lengthUnit into the readouts: 3 decimals for mm, 4
    // otherwise.
    QCOMPARE(pageDisplay.refreshUnit(), 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pageDisplay.readout(i)->currentDecimals(), expectedGlobal == 0 ? 3 : 4);

    // setValues shows values as given, so the inch row passes the converted length, about 48.6050;
    // as a float 1234.5678 is about 1234.567749, hence 1234.5677 at 4 decimals.
    const double value = unit == 1 ? 1234.5678 * DisplayUnits::kInchPerMm : 1234.5678;
    mainDisplay.setValues(value, value, value, 1);
    QCOMPARE(mainDisplay.readout(2)->currentText(), expectedText);
}

void TestCoordinateDisplay::precisionShowsAtOnce()
{
    CoordinateDisplay display;
    display.setUnit(0);
    // Before any values the placeholders stay as they are.
    display.setPrecision(5);
    QCOMPARE(::texts(display), QStringList({"111.111", "222.222", "333.333"}));

    display.setPrecision(3);
    // 1.23456 shows as 1.235 at 3 decimals, 1.2346 at 4 and 1.2 at 1.
    display.setValues(1.23456, -2.5, 1000.0, 1);
    QCOMPARE(::texts(display), QStringList({"       1.235", "      -2.500", "    1000.000"}));
    // A new precision reformats the values already shown without another setValues.
    display.setPrecision(4);
    QCOMPARE(::texts(display), QStringList({"      1.2346", "     -2.5000", "   1000.0000"}));
    display.setPrecision(1);
    QCOMPARE(::texts(display), QStringList({"         1.2", "        -2.5", "      1000.0"}));
}

void TestCoordinateDisplay::valuesShownAsSinglePrecision()
{
    CoordinateDisplay display;
    display.setUnit(0);
    display.setValues(12345.678, 98765.4321, -3.25, 1);
    // In single precision 12345.678 is 12345.677734 and 98765.4321 is 98765.429688.
    QCOMPARE(::texts(display), QStringList({"   12345.678", "   98765.430", "      -3.250"}));
}

// In millimetres (3 decimals) and inches (4 decimals), on both sides of the
// value that rounds to the smallest negative step. The readouts hold floats:
// -0.0005f lies just beyond -0.0005, -0.00005f just inside -0.00005, and Qt
// rounds an exact half away from zero.
void TestCoordinateDisplay::negativeValueRoundingToZeroHasNoSign_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mm -0.0004") << 0 << -0.0004 << "       0.000";
    // nextafter toward zero gives the float just inside -0.0005f, which rounds to zero and must
    // lose its minus sign.
    QTest::newRow("mm inside -0.0005") << 0 << double(std::nextafter(-0.0005f, 0.0f)) << "       0.000";
    QTest::newRow("mm -0.0005") << 0 << -0.0005 << "      -0.001";
    QTest::newRow("inch -0.00004") << 1 << -0.00004 << "      0.0000";
    QTest::newRow("inch -0.00005") << 1 << -0.00005 << "      0.0000";
    // nextafter away from zero lands beyond the half step, so -0.0001 keeps its sign.
    QTest::newRow("inch beyond -0.00005") << 1 << double(std::nextafter(-0.00005f, -1.0f)) << "     -0.0001";
}

void TestCoordinateDisplay::negativeValueRoundingToZeroHasNoSign()
{
    QFETCH(int, unit);
    QFETCH(double, value);
    QFETCH(QString, expected);
    CoordinateDisplay display;
    display.setUnit(unit);
    display.setValues(value, value, value, 1);
    QCOMPARE(::texts(display), QStringList({expected, expected, expected}));
}

void TestCoordinateDisplay::rendersReadouts()
{
    CoordinateDisplay display;
    display.resize(650, 420);
    display.show();
    QVERIFY(progress::waitForExposed(&display));
    display.setValues(1234.567, -89.012, 5.5, 0);
    const QImage image = display.grab().toImage();
    QVERIFY(!image.isNull());
    // Colour type 0 is cyan, so any cyan pixel shows the readouts were painted in that colour.
    QVERIFY(countPixels(image, Qt::cyan) > 0);
    QVERIFY(display.readout(0)->currentFontSize() > 0);
}

// The beam breaks while the SMR stands still: the same values in another
// colour are repainted all the same.
void TestCoordinateDisplay::colourChangeReachesTheScreen()
{
    CoordinateDisplay display;
    display.setUnit(0);
    display.resize(650, 420);
    // White is set before show, so the first painting is white.
    display.setValues(1234.567, -89.012, 5.5, 2);
    display.show();
    QVERIFY(progress::waitForExposed(&display));
    // Lets pending paint events run before onScreen reads the readout.
    QCoreApplication::processEvents();
    // value(2) gives null if fewer than three readouts exist, which the next check catches.
    auto *readout = display.findChildren<AcFormatLabel *>().value(2);
    QVERIFY(readout);
    QVERIFY(countPixels(onScreen(*readout), Qt::white) > 0);

    display.setValues(1234.567, -89.012, 5.5, 0);
    QCoreApplication::processEvents();
    const QImage shown = onScreen(*readout);
    QVERIFY(countPixels(shown, Qt::cyan) > 0);
    // No white left shows the whole readout was repainted, although the values did not change.
    QCOMPARE(countPixels(shown, Qt::white), 0);
}

QTEST_MAIN(TestCoordinateDisplay)
#include "tst_coordinatedisplay.moc"
