#include "core/acformatlabel.h"

AcFormatLabel::AcFormatLabel(QWidget *parent) : AcLabel(parent) {}

void AcFormatLabel::setValue(float value)
{
    text = tr("%1").arg(double(value), fieldWidth, 'f', decimals, QLatin1Char(' '));
    fitFontToWidget();
    update();
}

void AcFormatLabel::setDecimals(int decimals)
{
    this->decimals = decimals;
}
