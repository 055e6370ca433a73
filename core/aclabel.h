// Custom-painted label: large text on black, optional red double frame, font
// fitted to the widget's size.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QString>
#include <QWidget>

class AcLabel : public QWidget {
    Q_OBJECT

public:
    // Forms pass a parent; code that builds one for a layout passes none.
    explicit AcLabel(QWidget *parent = nullptr);

    QString currentText() const { return text; }
    QColor currentTextColor() const { return textColor; }
    QString currentTitle() const { return title; }
    int currentFrameWidth() const { return frameWidth; }
    int currentFontSize() const { return fontSize; }
    bool framed() const { return hasFrame; }

public slots:
    void setText(QString newText);
    void setColor(QColor newColor);
    void setBkColor(QColor newBkColor);
    void setFrameWidth(int width);
    void setTitle(QString newTitle);
    void setFrame(bool hasFrame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void fitFontToWidget();

    QString text;
    QString title;
    QColor textColor;
    QColor bkColor;
    QRect frameRect;
    QPen pen;
    QBrush background;
    QFont labelFont;
    bool hasFrame = true;
    bool autoFrameWidth = false;
    int margin = 20;
    int frameWidth = 2;
    int labelWidth = 0;
    int labelHeight = 0;
    int fontSize = 0;
    int textWidth = 0;
};
