// AcLabel that shows a number with a fixed count of decimals in a fixed,
// blank-padded field.
#pragma once

#include "core/aclabel.h"

class AcFormatLabel : public AcLabel {
    Q_OBJECT

public:
    explicit AcFormatLabel(QWidget *parent = nullptr);

    void setValue(float value);
    // Takes effect at the next setValue.
    void setDecimals(int decimals);
    int currentDecimals() const { return decimals; }

protected:
    // A full field of digits: the values that come later fill the field.
    QString widestText() const override;

private:
    int decimals = 4;
    int fieldWidth = 12;
};
