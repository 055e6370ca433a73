// A small window on top of everything showing two texts in large letters,
// readable from a distance while the user walks the SMR.
#pragma once

#include <QDialog>

class TextWidget;

class trkDialog : public QDialog {
    Q_OBJECT

public:
    explicit trkDialog(QWidget *parent = nullptr);
    ~trkDialog() override;

    void setTexts(const QString &top, const QString &bottom);
    void clearTexts();

    TextWidget *topText;
    TextWidget *bottomText;
};
