// Custom-painted label: large text on black, optional red double frame, font
// fitted to the widget's size.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QSize>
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

    // Room for the text at a legible size inside the margin; more when the
    // layout has it.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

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
    // The text the size hints make room for.
    virtual QString widestText() const { return text; }
    // Inside both frames: all a new text repaints.
    QRect textArea() const;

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
    // setText changed the text without a refit or repaint.
    bool textUnshown = false;
    // Size the sheet and widget font were last set for.
    int appliedFontSize = 0;

private:
    struct FitInputs {
        QSize size;
        int frameWidth = 0;
        int margin = 0;
        QString text;
        bool operator==(const FitInputs &o) const
        {
            return size == o.size && frameWidth == o.frameWidth && margin == o.margin && text == o.text;
        }
    };
    QSize sizeFor(int pointSize) const;

    // What the last fit was computed for.
    FitInputs lastFit;
    int preferredPointSize = 0;
};
