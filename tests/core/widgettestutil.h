// Helpers shared by the widget tests.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QtGlobal>

// Resizes a hidden widget and delivers the resize event at once.
inline void resizeNow(QWidget &w, int width, int height)
{
    const QSize old = w.size();
    w.resize(width, height);
    QResizeEvent ev(w.size(), old);
    QCoreApplication::sendEvent(&w, &ev);
}

inline int countPixels(const QImage &image, const QColor &colour)
{
    const QRgb want = colour.rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (want & 0xffffff))
                ++n;
    return n;
}

// What the screen shows of a shown widget: the window's backing store, as
// the last repaints left it (a grab of the widget paints it afresh).
inline QImage onScreen(QWidget &w)
{
    const QPoint at = w.mapTo(w.window(), QPoint(0, 0));
    return w.screen()->grabWindow(w.window()->winId(), at.x(), at.y(), w.width(), w.height()).toImage();
}

// Counts the paint events a widget receives while it lives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget &w) : m_widget(w) { w.installEventFilter(this); }
    ~PaintCounter() override { m_widget.removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget &m_widget;
};

// Counts the warnings Qt prints while it lives.
class WarningCounter {
public:
    WarningCounter()
    {
        previous = qInstallMessageHandler(&WarningCounter::handler);
        count() = 0;
    }
    ~WarningCounter() { qInstallMessageHandler(previous); }
    static int &count()
    {
        static int n = 0;
        return n;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            ++count();
    }
    QtMessageHandler previous;
};
