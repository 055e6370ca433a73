// Plain readout: one black, centred text as large as the widget allows.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class TextWidget : public QWidget {
    Q_OBJECT

public:
    explicit TextWidget(QWidget *parent = nullptr);

    // Owners set the colour directly; the text goes through setText.
    QString text;
    QColor textColor = Qt::black;

public slots:
    // Keeps the font fitted at the last resize.
    void setText(QString newText);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
