#include "core/textwidget.h"

#include "core/readoutfont.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

namespace {
// Kept free around the text, px: the fit works on the size less this.
constexpr int kInset = 4;
} // namespace

TextWidget::TextWidget(QWidget *parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Midlight);
    setAutoFillBackground(true);
    QFont inherited = font();
    if (inherited.pointSize() > 0)
        inherited.setPointSize(inherited.pointSize() + 20);
    setFont(inherited);
    m_preferredPointSize = qMax(inherited.pointSize(), ReadoutFont::legiblePointSize());
}

QSize TextWidget::sizeFor(int pointSize) const
{
    // The fit takes the point size from the height less the inset.
    QFont fitted;
    fitted.setPointSize(pointSize);
    return QSize(QFontMetrics(fitted).horizontalAdvance(m_roomFor) + kInset, pointSize + kInset);
}

QSize TextWidget::minimumSizeHint() const
{
    return sizeFor(ReadoutFont::legiblePointSize());
}

QSize TextWidget::sizeHint() const
{
    // As large as the font the readout starts with, not the one fitted since.
    return sizeFor(m_preferredPointSize);
}

void TextWidget::setText(QString newText)
{
    text = newText;
    fitFont();
    // A wider text asks its layout for more room; a narrower one keeps it,
    // so that a page of changing values does not move about.
    QFont legible;
    legible.setPointSize(ReadoutFont::legiblePointSize());
    const QFontMetrics fm(legible);
    if (fm.horizontalAdvance(text) > fm.horizontalAdvance(m_roomFor)) {
        m_roomFor = text;
        updateGeometry();
    }
    update();
}

void TextWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitFont();
}

void TextWidget::fitFont()
{
    // The client area: a top-level's frame would count its decorations.
    const int h = height() - kInset;
    const int w = width() - kInset;
    if (h <= 0 || w <= 0)
        return;
    if (size() == m_fittedSize && text == m_fittedText)
        return;
    m_fittedSize = size();
    m_fittedText = text;

    if (m_wholeGlyphs) {
        setFont(wholeGlyphFont(h, w));
        return;
    }
    QFont fitted;
    fitted.setPointSize(h);
    setFont(fitted);
    const int measured = QFontMetrics(font()).horizontalAdvance(text);
    if (measured > w) {
        // A very long text would give 0, which is no valid point size.
        fitted.setPointSize(qMax(1, h * w / measured));
        setFont(fitted);
    }
}

void TextWidget::setWholeGlyphFit(bool on)
{
    m_wholeGlyphs = on;
    m_fittedSize = QSize();
    fitFont();
    update();
}

namespace {
// Above and below the baseline, px: the font's full height, and more where a
// glyph reaches past it (a fallback font's Chinese strokes, parentheses).
struct Extent {
    int above;
    int below;
};

Extent extentOf(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font);
    const QRect ink = text.isEmpty() ? QRect() : fm.tightBoundingRect(text);
    return {qMax(fm.ascent(), -ink.top()), qMax(fm.descent(), ink.bottom() + 1)};
}
} // namespace

QFont TextWidget::wholeGlyphFont(int h, int w) const
{
    QFont fitted;
    fitted.setPixelSize(h);
    const Extent full = extentOf(fitted, text);
    int pixels = qMax(1, h * h / qMax(1, full.above + full.below));
    fitted.setPixelSize(pixels);
    const int wide = QFontMetrics(fitted).horizontalAdvance(text);
    if (wide > w)
        pixels = qMax(1, pixels * w / wide);
    // The metrics round to whole pixels: step down until both fit.
    for (;; --pixels) {
        fitted.setPixelSize(pixels);
        const Extent e = extentOf(fitted, text);
        if (pixels == 1 || (e.above + e.below <= h && QFontMetrics(fitted).horizontalAdvance(text) <= w))
            return fitted;
    }
}

void TextWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics fm(font());
    int x = (width() - fm.horizontalAdvance(text)) / 2;
    int y = (height() + fm.ascent() - fm.descent()) / 2 - fm.height() / 400;
    if (m_wholeGlyphs) {
        // Centred on what the glyphs cover, which the fit made room for.
        const Extent e = extentOf(font(), text);
        y = (height() + e.above - e.below) / 2;
    }
    for (const QChar ch : qAsConst(text)) {
        painter.setPen(textColor);
        painter.drawText(x, y, QString(ch));
        x += fm.horizontalAdvance(ch);
    }
}
