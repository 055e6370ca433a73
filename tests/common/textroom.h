// How much of a text a widget shows, measured as the style lays the widget
// out: the width a line edit leaves for its text.
#pragma once

#include <QFontMetrics>
#include <QLineEdit>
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
