#include "core/aclabel.h"

#include "core/readoutfont.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>

AcLabel::AcLabel(QWidget *parent)
    : QWidget(parent), title(tr("Title")), textColor(Qt::green), background(Qt::NoBrush)
{
    setAutoFillBackground(true);
    // The paint fills the whole label black, so what lies behind it (the
    // window's tiled picture) need not be drawn first at every repaint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    labelFont.setFamily(QStringLiteral("Helvetica"));
    labelFont.setPointSize(QFont().pointSize() + 20);
    setFont(labelFont);
    preferredPointSize = labelFont.pointSize();
}

QSize AcLabel::sizeFor(int pointSize) const
{
    // The fit takes the size from the height less frame and margin, and
    // keeps the margin free beside the text.
    QFont font = labelFont;
    font.setPointSize(pointSize);
    return QSize(QFontMetrics(font).horizontalAdvance(widestText()) + margin,
                 pointSize + frameWidth + margin);
}

QSize AcLabel::minimumSizeHint() const
{
    return sizeFor(ReadoutFont::legiblePointSize());
}

QSize AcLabel::sizeHint() const
{
    return sizeFor(qMax(preferredPointSize, ReadoutFont::legiblePointSize()));
}

void AcLabel::setText(QString newText)
{
    text = newText;
    textUnshown = true;
}

void AcLabel::setColor(QColor newColor)
{
    textColor = newColor;
}

void AcLabel::setBkColor(QColor newBkColor)
{
    bkColor = newBkColor;
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(newBkColor, Qt::SolidPattern));
    setPalette(pal);
}

void AcLabel::setFrameWidth(int width)
{
    frameWidth = width > 0 ? width : 1;
}

void AcLabel::setTitle(QString newTitle)
{
    title = newTitle;
}

void AcLabel::setFrame(bool hasFrame)
{
    this->hasFrame = hasFrame;
}

void AcLabel::fitFontToWidget()
{
    const int w = frameRect.width();
    const int h = frameRect.height();
    if (w <= margin || h <= margin)
        return;
    // The fit depends only on these; the readouts are fed new values five
    // times a second.
    const FitInputs inputs{frameRect.size(), frameWidth, margin, text};
    if (lastFit == inputs)
        return;
    lastFit = inputs;
    fontSize = h - (frameWidth + margin);
    if (fontSize <= 0)
        return;
    textWidth = w - margin;
    if (textWidth <= 0)
        return;
    labelFont.setPointSize(fontSize);

    // Measure at the candidate size: measuring with whatever font the widget
    // last had makes consecutive fits alternate between two sizes.
    const int measured = QFontMetrics(labelFont).horizontalAdvance(text);
    if (measured > textWidth)
        fontSize = qMax(1, textWidth * fontSize / measured);

    labelFont.setPointSize(fontSize);
    // The same size again: sheet and font as they are. Applying them anew
    // would re-polish the label and lay out the window around it.
    if (fontSize != appliedFontSize) {
        appliedFontSize = fontSize;
        const QString sheet = tr("font-size:%1px;font-weight:normal").arg(fontSize);
        if (styleSheet() != sheet)
            setStyleSheet(sheet);
        setFont(labelFont);
    }

    if (autoFrameWidth)
        frameWidth = fontSize / 8;
}

QRect AcLabel::textArea() const
{
    if (!hasFrame)
        return rect();
    const int fw = frameWidth;
    return QRect(fw + 1, fw + 1, labelWidth - 2 * fw - 2, labelHeight - 2 * fw - 2);
}

void AcLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The client area: a top-level's frame would count its decorations.
    frameRect = geometry();
    labelWidth = width();
    labelHeight = height();

    // Black at both ends of the diagonal is a plain black fill; a solid
    // brush paints the same pixels at a fraction of a gradient's cost.
    background = QBrush(Qt::black, Qt::SolidPattern);

    fitFontToWidget();
}

void AcLabel::paintEvent(QPaintEvent *event)
{
    const int w = labelWidth;
    const int h = labelHeight;
    const int fw = frameWidth;

    QPainter painter(this);
    painter.fillRect(event->rect(), background);

    // A repaint of the text alone leaves the frame as it is.
    if (hasFrame && !textArea().contains(event->rect())) {
        pen.setColor(Qt::red);
        pen.setWidth(1);
        painter.setPen(pen);
        painter.drawLine(fw, fw, w - fw, fw);
        painter.drawLine(fw, fw, fw, h - fw);
        painter.drawLine(w - 1, 1, w - 1, h - 1);
        painter.drawLine(1, h - 1, w - 1, h - 1);
        pen.setColor(Qt::red);
        painter.setPen(pen);
        painter.drawLine(0, 0, w, 0);
        painter.drawLine(0, 0, 0, h);
        painter.drawLine(w - fw - 1, fw + 1, w - fw - 1, h - fw - 1);
        painter.drawLine(fw + 1, h - fw - 1, w - fw - 1, h - fw - 1);
    }

    // Before the first fit there is no size to apply (a point size of 0 is invalid).
    if (fontSize > 0)
        labelFont.setPointSize(fontSize);
    // Only the painter takes the font: a widget font set while painting
    // fights the size sheet and asks for the next paint at once.
    painter.setFont(labelFont);

    const QFontMetrics fm(labelFont);
    if (w > margin && h > margin) {
        int x = (w - fm.horizontalAdvance(text)) / 2;
        const int y = (h - fm.descent() + fm.ascent()) / 2;
        for (const QChar ch : qAsConst(text)) {
            // The field's padding blanks leave no ink.
            if (!ch.isSpace()) {
                painter.setPen(textColor);
                painter.drawText(x, y, QString(ch));
            }
            x += fm.horizontalAdvance(ch);
        }
    }
}
