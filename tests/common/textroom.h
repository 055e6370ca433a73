// How much of a text a widget shows, measured as the style lays the widget
// out: the width a line edit leaves for its text.
#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

// The pixels inside the edit's frame, less its text margins and the two
// pixels QLineEdit keeps free on either side.
inline int lineEditTextRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

// Whether the edit shows text whole with its font.
inline bool lineEditShowsWhole(const QLineEdit *edit, const QString &text)
{
    return QFontMetrics(edit->font()).horizontalAdvance(text) <= lineEditTextRoom(edit);
}

// Empty when a readout paints its whole text inside itself with its font
// (the font's full height and the text's width); else what does not fit.
template <typename Readout> QString readoutCut(const Readout *readout, const QString &text)
{
    const QFontMetrics fm(readout->font());
    const QRect room = readout->contentsRect();
    if (fm.ascent() + fm.descent() <= room.height() && fm.horizontalAdvance(text) <= room.width())
        return QString();
    return QStringLiteral("'%1' %2 x %3 px in %4 x %5")
        .arg(text)
        .arg(fm.horizontalAdvance(text))
        .arg(fm.ascent() + fm.descent())
        .arg(room.width())
        .arg(room.height());
}

// Empty when a large-text readout (text, textColor, painted character by
// character) shows all the ink of its text: as many pixels in its colour as
// the same text draws, with the same font, on a canvas with room around it.
// Else the text, its font's bounding height and the readout's height.
template <typename Readout> QString inkCut(Readout *readout)
{
    const QString text = readout->text;
    if (text.isEmpty())
        return QString();
    const QFont font = readout->font();
    const QFontMetrics fm(font);
    const QRgb ink = readout->textColor.rgb() & 0xffffff;
    const auto inked = [ink](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xffffff) == ink;
        return n;
    };
    const int margin = 2 * fm.height();
    QImage canvas(fm.horizontalAdvance(text) + 2 * margin, fm.height() + 2 * margin, QImage::Format_RGB32);
    // A font given in points takes its pixels from the device's resolution.
    canvas.setDotsPerMeterX(qRound(readout->logicalDpiX() / 0.0254));
    canvas.setDotsPerMeterY(qRound(readout->logicalDpiY() / 0.0254));
    canvas.fill(readout->palette().color(QPalette::Midlight));
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(readout->textColor);
        int x = margin;
        for (const QChar ch : text) {
            painter.drawText(x, margin + fm.ascent(), QString(ch));
            x += fm.horizontalAdvance(ch);
        }
    }
    const int whole = inked(canvas);
    const int shown = inked(readout->grab().toImage().convertToFormat(QImage::Format_RGB32));
    if (shown == whole)
        return QString();
    return QStringLiteral("'%1': %2 of %3 pixels shown, %4 px high in %5 px")
        .arg(text)
        .arg(shown)
        .arg(whole)
        .arg(fm.tightBoundingRect(text).height())
        .arg(readout->height());
}
