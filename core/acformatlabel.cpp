/*
 * Shows a float in a fixed-width field with the set decimals, refitting the font for each new text
 * and repainting only inside the frames when the size holds.
 */
#include "core/acformatlabel.h"

#include "core/shownnumber.h"

AcFormatLabel::AcFormatLabel(QWidget *parent) : AcLabel(parent) {}

void AcFormatLabel::setValue(float value)
{
    const QString shown = tr("%1").arg(ShownNumber::fixed(double(value), fieldWidth, decimals));
    // The same text again changes nothing on screen: no refit, no repaint.
    if (shown == text && !textUnshown)
        return;
    text = shown;
    textUnshown = false;
    // Kept so the refit can tell whether the font size changed.
    const int fitted = fontSize;
    fitFontToWidget();
    if (fontSize == fitted)
        update(textArea());
    else
        update();
}

void AcFormatLabel::setDecimals(int decimals)
{
    this->decimals = decimals;
}

QString AcFormatLabel::widestText() const
{
    return text.size() > fieldWidth ? text : QString(fieldWidth, QLatin1Char('0'));
}
