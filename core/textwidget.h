// Plain readout: one black, centred text as large as the widget allows.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

class TextWidget : public QWidget {
    Q_OBJECT

public:
    explicit TextWidget(QWidget *parent = nullptr);

    // Owners set the colour directly; the text goes through setText.
    QString text;
    QColor textColor = Qt::black;

    // Room for the widest text so far at a legible size; more when the
    // layout has it.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // A count or value that must show whole: the font's full height in
    // pixels (ascent and descent), not its point size, is fitted to the
    // widget's height, and the text's width to its width, so no digit is
    // cut at the top, the bottom or a side.
    void setWholeGlyphFit(bool on);

public slots:
    // A new text is fitted to the size the widget has.
    void setText(QString newText);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize sizeFor(int pointSize) const;
    void fitFont();
    QFont wholeGlyphFont(int h, int w) const;

    // What the font was last fitted for.
    QSize m_fittedSize;
    QString m_fittedText;
    // The widest text shown so far: the room the size hints ask for.
    QString m_roomFor;
    int m_preferredPointSize = 0;
    bool m_wholeGlyphs = false;
};
