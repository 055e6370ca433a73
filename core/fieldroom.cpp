#include "core/fieldroom.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kEditMargin = 2;
} // namespace

int FieldRoom::lineEditWidthFor(const QLineEdit *edit, const QString &text)
{
    // Its own size hint counts the same parts, for 17 'x' instead of text.
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    const int width = QFontMetrics(edit->font()).horizontalAdvance(text) + 2 * kEditMargin + margins.left() +
                      margins.right();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return edit->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, edit->sizeHint().height()), edit)
        .width();
}

void FieldRoom::fitLineEdit(QLineEdit *edit, const QString &widest)
{
    // The style sheet's font and frame apply once the edit is polished.
    edit->ensurePolished();
    edit->setMinimumWidth(lineEditWidthFor(edit, widest));
}
