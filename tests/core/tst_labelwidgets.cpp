#include "common/progresswait.h"
#include "common/windowwait.h"
#include "core/acformatlabel.h"
#include "core/aclabel.h"
#include "core/convertunit.h"
#include "core/textwidget.h"
#include "tests/common/installedmainwindow.h"
#include "tests/common/textroom.h"
#include "widgettestutil.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>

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
    void textWidgetSetTextRefits();
    void textWidgetPaintsText();
    void wholeGlyphPromptsShowWhole_data();
    void wholeGlyphPromptsShowWhole();
    void sameValueRepaintsNothing();
    void screenShowsEachNewValue();
    void crowdedLayoutKeepsValuesLegible_data();
    void crowdedLayoutKeepsValuesLegible();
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
    // A negative value that rounds to zero is zero, with no sign. The edges
    // as floats hold them: -0.0005f lies just beyond -0.0005, -0.00005f just
    // inside -0.00005; Qt rounds an exact half away from zero.
    QTest::newRow("minus zero") << -0.0f << 3 << "       0.000";
    QTest::newRow("-0.0004, 3 decimals") << -0.0004f << 3 << "       0.000";
    QTest::newRow("inside -0.0005, 3 decimals") << std::nextafter(-0.0005f, 0.0f) << 3 << "       0.000";
    QTest::newRow("beyond -0.0005, 3 decimals") << -0.0005f << 3 << "      -0.001";
    QTest::newRow("-0.00004, 4 decimals") << -0.00004f << 4 << "      0.0000";
    QTest::newRow("inside -0.00005, 4 decimals") << -0.00005f << 4 << "      0.0000";
    QTest::newRow("beyond -0.00005, 4 decimals") << std::nextafter(-0.00005f, -1.0f) << 4 << "     -0.0001";
    QTest::newRow("inside -0.5, no decimals") << std::nextafter(-0.5f, 0.0f) << 0 << "           0";
    QTest::newRow("-0.5, no decimals") << -0.5f << 0 << "          -1";
    // -0.001 mm is -0.0000394 inch, -0.0013 mm is -0.0000512 inch.
    QTest::newRow("inch of -0.001 mm") << inches(-0.001f) << 4 << "      0.0000";
    QTest::newRow("inch of -0.0013 mm") << inches(-0.0013f) << 4 << "     -0.0001";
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
    resizeNow(widget, 4, 50);
    QCOMPARE(widget.font().pointSize(), fitted);
    // One pixel more in each direction is fitted: 5 - 4 leaves one point.
    resizeNow(widget, 200, 5);
    QCOMPARE(widget.font().pointSize(), 1);
    resizeNow(widget, 200, 50);
    QCOMPARE(widget.font().pointSize(), fitted);
}

// A value set after the last resize is fitted to the size the widget has:
// set into a readout laid out while empty, it is not painted past its edges.
void TestLabelWidgets::textWidgetSetTextRefits()
{
    TextWidget widget;
    resizeNow(widget, 200, 50);
    // 200 x 50 leaves 196 x 46: 46 points, less in proportion when wider.
    for (const QString &text : {QStringLiteral("Distance 12345.678 mm"), QStringLiteral("12")}) {
        QFont at46;
        at46.setPointSize(46);
        const int measured = QFontMetrics(at46).horizontalAdvance(text);
        widget.setText(text);
        QCOMPARE(widget.font().pointSize(), measured > 196 ? 46 * 196 / measured : 46);
    }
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

// A prompt fitted by the glyphs' full height shows every stroke, at the
// readout's least height and larger, English and Chinese, and when its
// width decides the size; the top strokes of Chinese characters and the
// parentheses reach above the digits.
void TestLabelWidgets::wholeGlyphPromptsShowWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    const QString prompts[] = {
        QStringLiteral("Pick"),    QStringLiteral("Pick 1 (1.5\")"),    QStringLiteral("Done"),
        QString::fromUtf8("采点"), QString::fromUtf8("采点 1 (1.5\")"), QString::fromUtf8("完成")};
    for (const QString &text : prompts)
        for (const QSize &size : {QSize(500, 40), QSize(500, 41), QSize(700, 150), QSize(90, 60)})
            QTest::addRow("%s, %dx%d", qPrintable(text), size.width(), size.height()) << text << size;
}

void TestLabelWidgets::wholeGlyphPromptsShowWhole()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    TextWidget widget;
    widget.setWholeGlyphFit(true);
    widget.setText(text);
    resizeNow(widget, size.width(), size.height());
    const QString cut = inkCut(&widget);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    const QFontMetrics fm(widget.font());
    QVERIFY(fm.tightBoundingRect(text).height() <= widget.height());
    QVERIFY(fm.ascent() + fm.descent() <= widget.height());
    // Still a large prompt, not a speck.
    QVERIFY(fm.tightBoundingRect(text).height() * 2 >= widget.height() - 4 ||
            fm.horizontalAdvance(text) * 2 >= widget.width());
}

// A readout fed the same value again (the live display, five times a
// second) leaves the screen alone; a new value repaints.
void TestLabelWidgets::sameValueRepaintsNothing()
{
    AcFormatLabel label;
    label.resize(300, 90);
    label.setValue(1.5f);
    label.show();
    QVERIFY(progress::waitForExposed(&label));
    QCoreApplication::processEvents();

    PaintCounter paints(label);
    for (int i = 0; i < 3; ++i) {
        label.setValue(1.5f);
        QCoreApplication::processEvents();
    }
    QCOMPARE(paints.count, 0);
    label.setValue(2.5f);
    QTRY_VERIFY(paints.count > 0);
}

// What each new value leaves on the screen is what a full paint of the
// label shows: text, frame and black around it, whatever came before.
void TestLabelWidgets::screenShowsEachNewValue()
{
    AcFormatLabel label;
    label.setDecimals(3);
    // Low: the digits reach close to the frame.
    label.resize(300, 40);
    label.setValue(111.111f);
    label.show();
    QVERIFY(progress::waitForExposed(&label));
    // Other digits at the same width (the font stays), longer, shorter,
    // negative, and one past the field that shrinks the font.
    for (const float value : {999.999f, 505.5f, -1234.567f, -7654.321f, 5.5f, 123456789.0f, 42.0f}) {
        label.setValue(value);
        QCOMPARE(label.currentText().trimmed(), QString::number(double(value), 'f', 3));
        QCoreApplication::processEvents();
        const QImage shown = onScreen(label).convertToFormat(QImage::Format_RGB32);
        const QImage painted = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(shown == painted, qPrintable(label.currentText()));
    }
}

// A page with more to show than room: the layout gives each readout at
// least its minimum, in which the value fits at no less than the size of
// the program's own text.
void TestLabelWidgets::crowdedLayoutKeepsValuesLegible_data()
{
    QTest::addColumn<bool>("formatLabel");
    QTest::newRow("text widget") << false;
    QTest::newRow("format label") << true;
}

void TestLabelWidgets::crowdedLayoutKeepsValuesLegible()
{
    QFETCH(bool, formatLabel);
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(new QTextEdit(&page));
    auto *box = new QGroupBox(QStringLiteral("Outside Distance"), &page);
    auto *inner = new QVBoxLayout(box);
    layout->addWidget(box);
    QWidget *readout = nullptr;
    QString text;
    if (formatLabel) {
        auto *label = new AcFormatLabel(box);
        label->setDecimals(3);
        readout = label;
        inner->addWidget(label);
        page.resize(1, 1);
        page.show();
        QVERIFY(progress::waitForExposed(&page));
        label->setValue(-2026.27f);
        text = label->currentText();
        QCoreApplication::processEvents();
        QVERIFY(label->currentFontSize() >= QFont().pointSize());
        QFont font = label->font();
        font.setPointSize(label->currentFontSize());
        QVERIFY(QFontMetrics(font).horizontalAdvance(text) <= label->width());
    } else {
        auto *widget = new TextWidget(box);
        readout = widget;
        inner->addWidget(widget);
        page.resize(1, 1);
        page.show();
        QVERIFY(progress::waitForExposed(&page));
        // The value comes after the page is laid out, as on a result page.
        text = QStringLiteral("  2026.270");
        widget->setText(text);
        QCoreApplication::processEvents();
        QVERIFY(widget->font().pointSize() >= QFont().pointSize());
        QVERIFY(QFontMetrics(widget->font()).horizontalAdvance(text) <= widget->width());
    }
    QVERIFY2(readout->height() > QFontMetrics(QFont()).height(),
             qPrintable(QString::number(readout->height())));
}

QTEST_MAIN(TestLabelWidgets)
#include "tst_labelwidgets.moc"
