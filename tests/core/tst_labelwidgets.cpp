#include "core/acformatlabel.h"
#include "core/aclabel.h"
#include "core/convertunit.h"
#include "core/textwidget.h"
#include "tests/common/installedmainwindow.h"
#include "widgettestutil.h"

#include <QFontMetrics>
#include <QImage>
#include <QtTest>

namespace {
// A length as the program shows it with inches chosen on the Units page.
float inches(float mm)
{
    InstalledMainWindow window;
    window.chooseUnits(true, false, false);
    return convert_unit().toDisplayLength(mm);
}
} // namespace

class TestLabelWidgets : public QObject {
    Q_OBJECT

private slots:
    void formatValue_data();
    void formatValue();
    void decimalsApplyAtNextValue();
    void frameWidthNeverBelowOne_data();
    void frameWidthNeverBelowOne();
    void setTextWaitsForRefit();
    void fittedFontFitsAndIsStable();
    void smallerWidgetSmallerFont();
    void labelWithinMarginShowsNoText();
    void labelPaintsTextAndFrame();
    void textWidgetFitsHeightAndWidth();
    void textWidgetTooLowKeepsFont();
    void textWidgetSetTextKeepsFont();
    void textWidgetPaintsText();
};

void TestLabelWidgets::formatValue_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default precision") << 3.14159f << 4 << "      3.1416";
    QTest::newRow("three decimals") << 111.111f << 3 << "     111.111";
    QTest::newRow("negative") << -2.5f << 3 << "      -2.500";
    QTest::newRow("zero") << 0.0f << 3 << "       0.000";
    QTest::newRow("rounds up") << 1.23456f << 4 << "      1.2346";
    QTest::newRow("rounds into next unit") << 0.99996f << 4 << "      1.0000";
    QTest::newRow("negative rounds away") << -0.99996f << 4 << "     -1.0000";
    QTest::newRow("inch of 25.4 mm") << inches(25.4f) << 4 << "      1.0000";
    QTest::newRow("inch of 1000 mm") << inches(1000.0f) << 4 << "     39.3701";
    QTest::newRow("no decimals") << 2.6f << 0 << "           3";
    // Single precision: 12345.678 is held as 12345.677734...
    QTest::newRow("range in mm") << 12345.678f << 3 << "   12345.678";
    QTest::newRow("large negative") << -98765.4321f << 4 << " -98765.4297";
    // Wider than the field: nothing is cut off.
    QTest::newRow("overflows field") << 123456789.0f << 4 << "123456792.0000";
}

void TestLabelWidgets::formatValue()
{
    QFETCH(float, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);

    AcFormatLabel label;
    label.setDecimals(decimals);
    label.setValue(value);
    QCOMPARE(label.currentText(), expected);
}

void TestLabelWidgets::decimalsApplyAtNextValue()
{
    AcFormatLabel label;
    label.setValue(1.5f);
    label.setDecimals(2);
    QCOMPARE(label.currentText(), QString("      1.5000"));
    label.setValue(1.5f);
    QCOMPARE(label.currentText(), QString("        1.50"));
}

void TestLabelWidgets::frameWidthNeverBelowOne_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -5 << 1;
    QTest::newRow("positive") << 3 << 3;
}

void TestLabelWidgets::frameWidthNeverBelowOne()
{
    QFETCH(int, width);
    QFETCH(int, expected);
    AcLabel label;
    label.setFrameWidth(width);
    QCOMPARE(label.currentFrameWidth(), expected);
}

void TestLabelWidgets::setTextWaitsForRefit()
{
    AcFormatLabel label;
    label.setValue(1.0f);
    resizeNow(label, 300, 80);
    const int fitted = label.currentFontSize();
    QVERIFY(fitted > 0);

    label.setText(QString(40, QLatin1Char('8')));
    QCOMPARE(label.currentFontSize(), fitted);

    label.setValue(12345678.0f);
    QVERIFY(label.currentFontSize() < fitted);
}

void TestLabelWidgets::fittedFontFitsAndIsStable()
{
    AcFormatLabel label;
    label.setValue(-1234.5678f);
    resizeNow(label, 240, 120);

    int sizes[3];
    for (int &size : sizes) {
        label.setValue(-1234.5678f);
        label.grab(); // painting applies the fitted size to the widget font
        size = label.currentFontSize();
    }
    QCOMPARE(sizes[1], sizes[0]);
    QCOMPARE(sizes[2], sizes[0]);

    // Scaling is proportional but hinting is not: the text may eat into the
    // 20-pixel margin a little, never into the frame.
    QFont font = label.font();
    font.setPointSize(sizes[0]);
    QVERIFY(QFontMetrics(font).horizontalAdvance(label.currentText()) <= 240 - 2 * 3);
}

void TestLabelWidgets::smallerWidgetSmallerFont()
{
    const QString longText = QStringLiteral("Collect points along the whole bench");

    AcLabel bigLabel;
    AcLabel smallLabel;
    bigLabel.setText(longText);
    smallLabel.setText(longText);
    resizeNow(bigLabel, 1200, 200);
    resizeNow(smallLabel, 200, 200);
    QVERIFY(smallLabel.currentFontSize() > 0);
    QVERIFY(smallLabel.currentFontSize() < bigLabel.currentFontSize());

    TextWidget bigText;
    TextWidget smallText;
    bigText.setText(longText);
    smallText.setText(longText);
    resizeNow(bigText, 1200, 100);
    resizeNow(smallText, 200, 100);
    QVERIFY(smallText.font().pointSize() < bigText.font().pointSize());
}

void TestLabelWidgets::labelWithinMarginShowsNoText()
{
    for (const QSize &size : {QSize(20, 200), QSize(200, 20), QSize(12, 12)}) {
        AcLabel label;
        label.setText(QStringLiteral("888"));
        resizeNow(label, size.width(), size.height());
        WarningCounter warnings;
        const QImage image = label.grab().toImage();
        QCOMPARE(WarningCounter::count(), 0);
        QCOMPARE(countPixels(image, Qt::green), 0);
        QVERIFY(countPixels(image, Qt::red) > 0);
    }
}

void TestLabelWidgets::labelPaintsTextAndFrame()
{
    AcFormatLabel label;
    label.setValue(42.0f);
    resizeNow(label, 300, 90);
    QImage image = label.grab().toImage();
    QVERIFY(countPixels(image, Qt::green) > 0);
    QVERIFY(countPixels(image, Qt::red) > 0);
    // Inside the frame the background is black.
    QCOMPARE(image.pixel(6, 45), QColor(Qt::black).rgb());

    label.setFrame(false);
    label.setColor(Qt::cyan);
    image = label.grab().toImage();
    QCOMPARE(countPixels(image, Qt::red), 0);
    QCOMPARE(countPixels(image, Qt::green), 0);
    QVERIFY(countPixels(image, Qt::cyan) > 0);
}

void TestLabelWidgets::textWidgetFitsHeightAndWidth()
{
    TextWidget widget;
    widget.setText(QStringLiteral("1"));
    resizeNow(widget, 400, 30);
    QCOMPARE(widget.font().pointSize(), 26);

    // A long text at 26 points is far wider than 96 pixels: shrunk in proportion.
    const QString longText = QStringLiteral("Distance 12345.678 mm");
    QFont at26;
    at26.setPointSize(26);
    const int measured = QFontMetrics(at26).horizontalAdvance(longText);
    QVERIFY(measured > 96);
    widget.setText(longText);
    resizeNow(widget, 100, 30);
    QCOMPARE(widget.font().pointSize(), 26 * 96 / measured);
}

void TestLabelWidgets::textWidgetTooLowKeepsFont()
{
    TextWidget widget;
    widget.setText(QStringLiteral("12"));
    resizeNow(widget, 200, 50);
    const int fitted = widget.font().pointSize();
    QCOMPARE(fitted, 46);
    resizeNow(widget, 200, 4);
    QCOMPARE(widget.font().pointSize(), fitted);
}

void TestLabelWidgets::textWidgetSetTextKeepsFont()
{
    TextWidget widget;
    widget.setText(QStringLiteral("1"));
    resizeNow(widget, 120, 60);
    const int fitted = widget.font().pointSize();
    widget.setText(QString(50, QLatin1Char('W')));
    QCOMPARE(widget.font().pointSize(), fitted);
    QCOMPARE(widget.text, QString(50, QLatin1Char('W')));
}

void TestLabelWidgets::textWidgetPaintsText()
{
    TextWidget widget;
    widget.textColor = Qt::red;
    widget.setText(QStringLiteral("42"));
    resizeNow(widget, 200, 80);
    const QImage image = widget.grab().toImage();
    QVERIFY(countPixels(image, Qt::red) > 0);
    // The corners show the plain background, not text.
    QCOMPARE(image.pixel(1, 1), widget.palette().color(QPalette::Midlight).rgb());
}

QTEST_MAIN(TestLabelWidgets)
#include "tst_labelwidgets.moc"
