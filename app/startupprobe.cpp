#include "app/startupprobe.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QSet>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct Note {
    const char *kind;
    QByteArray name;
    long long ns;
};

// Noted first, printed at the end: printing on the way would be timed too.
QVector<Note> &notes()
{
    static QVector<Note> list;
    return list;
}

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

QWidget *widgetOf(const QObject *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

// A window's frame is out once the platform window's expose or update
// request was handled: the widgets painted and the backing store flushed in
// it. The event is handled here, then, so that the time is taken after it.
class FrameWatch : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow())
                m_painted.insert(widget);
            return false;
        }
        if (m_inside || !watched->isWindowType() || (type != QEvent::Expose && type != QEvent::UpdateRequest))
            return false;
        QWidget *widget = widgetOf(watched);
        if (!widget || m_framed.contains(widget))
            return false;
        m_inside = true;
        watched->event(event);
        m_inside = false;
        if (m_painted.contains(widget)) {
            m_framed.insert(widget);
            notes().append({"frame", widget->metaObject()->className(), monotonicNs()});
            if (qobject_cast<QMainWindow *>(widget))
                finish(*widget);
        }
        return true;
    }

private:
    static void finish(const QWidget &window)
    {
        for (const Note &note : qAsConst(notes()))
            std::printf("qv-startup %s %s %lld\n", note.kind, note.name.constData(), note.ns);
        std::printf("qv-startup size %dx%d 0\n", window.width(), window.height());
        std::fflush(stdout);
        // Also when the frame came before the event loop ran.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

    QSet<const QWidget *> m_painted;
    QSet<const QWidget *> m_framed;
    bool m_inside = false;
};

} // namespace

bool StartupProbe::enabled()
{
    static const bool on = std::getenv("QV_STARTUP_PROBE") != nullptr;
    return on;
}

void StartupProbe::mark(const char *step)
{
    if (enabled())
        notes().append({"step", step, monotonicNs()});
}

void StartupProbe::watchFrames()
{
    if (enabled())
        qApp->installEventFilter(new FrameWatch);
}
