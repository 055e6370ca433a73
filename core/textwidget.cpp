#include "core/textwidget.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

TextWidget::TextWidget(QWidget *parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Midlight);
    setAutoFillBackground(true);
    QFont inherited = font();
    if (inherited.pointSize() > 0)
        inherited.setPointSize(inherited.pointSize() + 20);
    setFont(inherited);
}

void TextWidget::setText(QString newText)
{
    text = newText;
    update();
}

void TextWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The client area: a top-level's frame would count its decorations.
    const int h = height() - 4;
    const int w = width() - 4;
    if (h <= 0 || w <= 0)
        return;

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

void TextWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics fm(font());
    int x = (width() - fm.horizontalAdvance(text)) / 2;
    const int y = (height() + fm.ascent() - fm.descent()) / 2 - fm.height() / 400;
    for (const QChar ch : qAsConst(text)) {
        painter.setPen(textColor);
        painter.drawText(x, y, QString(ch));
        x += fm.horizontalAdvance(ch);
    }
}
