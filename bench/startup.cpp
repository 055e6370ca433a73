// Times start-up to the main window shown (offscreen, simulated tracker)
// against a bare Qt Widgets program linking the same libraries. Both run as
// child processes of this one, alternately, so that loading the libraries
// counts for both; the time runs from the child's start to the line it
// prints once its window's first frame is painted. The main window should
// take at most 1.5 times as long.
//
// Usage: bench_startup [runs]
#include "app/startup.h"
#include "app/mainwindow.h"
#include "platform/testservices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QElapsedTimer g_since;

void trace(const QElapsedTimer &since, const char *step);
void saveScreen();

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The window counts as shown once its first frame is painted: children
// paint in the same pass as the window itself, and the frame is handed to
// the platform before the event loop runs the next zero timer.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget &window) { window.installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                trace(g_since, "painted");
                saveScreen();
                std::printf("shown\n");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool seen = false;
};

// QV_BENCH_SHOT=<prefix> set: the child saves each window shown by then as
// the first frame left it, in <prefix>-<class>.png, so that two builds can be
// compared picture for picture.
void saveScreen()
{
    const QString prefix = qEnvironmentVariable("QV_BENCH_SHOT");
    QScreen *screen = QGuiApplication::primaryScreen();
    if (prefix.isEmpty() || !screen)
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->windowHandle())
            continue;
        const QString name = QString::fromLatin1(window->metaObject()->className());
        screen->grabWindow(window->winId()).save(prefix + QLatin1Char('-') + name + QStringLiteral(".png"));
    }
}

// QV_BENCH_TRACE set: the child prints when each step ended.
void trace(const QElapsedTimer &since, const char *step)
{
    if (qEnvironmentVariableIsSet("QV_BENCH_TRACE"))
        std::fprintf(stderr, "  %-12s %6.1f ms\n", step, double(since.nsecsElapsed()) / 1e6);
}

int runMainWindow(int argc, char **argv)
{
    QElapsedTimer &since = g_since;
    since.start();
    Startup::initResources();
    Startup::applyHighDpiRule();
    Startup::selectStyle();
    QApplication app(argc, argv);
    trace(since, "application");
    // Test doubles: a temporary working folder, nothing read from $HOME.
    TestServices services;
    trace(since, "services");
    Startup::setWindowIcon();
    trace(since, "icon");
    MainWindow window;
    trace(since, "constructed");
    window.connectTracker();
    trace(since, "connecting");
    FirstFrame firstFrame(window);
    window.show();
    trace(since, "shown");
    return app.exec();
}

int runBare(int argc, char **argv)
{
    QElapsedTimer &since = g_since;
    since.start();
    QApplication app(argc, argv);
    trace(since, "application");
    QLabel window(QStringLiteral("bare"));
    FirstFrame firstFrame(window);
    window.show();
    trace(since, "shown");
    return app.exec();
}

double timeChild(const QString &program, const QString &mode)
{
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    // The child reports how long it took to reach main (QV_BENCH_TRACE).
    qputenv("QV_BENCH_START_NS", QByteArray::number(qint64(monotonicNs())));
    if (qEnvironmentVariableIsSet("QV_BENCH_TRACE"))
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--child"), mode});
    double ms = -1;
    while (child.waitForReadyRead(30000)) {
        if (child.readAllStandardOutput().contains("shown")) {
            ms = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
    }
    child.waitForFinished(30000);
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && QByteArray(argv[1]) == "--child") {
        if (qEnvironmentVariableIsSet("QV_BENCH_TRACE") && qEnvironmentVariableIsSet("QV_BENCH_START_NS"))
            std::fprintf(stderr, "  %-12s %6.1f ms\n", "main()",
                         double(monotonicNs() - qgetenv("QV_BENCH_START_NS").toLongLong()) / 1e6);
        return QByteArray(argv[2]) == "main" ? runMainWindow(argc, argv) : runBare(argc, argv);
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 11;
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> mainMs, bareMs;
    // Run 0 warms the file cache and is not counted.
    for (int run = 0; run <= runs; ++run) {
        const double m = timeChild(self, QStringLiteral("main"));
        const double b = timeChild(self, QStringLiteral("bare"));
        if (m < 0 || b < 0) {
            std::fprintf(stderr, "a child did not show its window\n");
            return 1;
        }
        if (run == 0)
            continue;
        if (qEnvironmentVariableIsSet("QV_BENCH_TRACE"))
            std::fprintf(stderr, "  run %2d: main %6.1f ms, bare %6.1f ms\n", run, m, b);
        mainMs.push_back(m);
        bareMs.push_back(b);
    }
    // The machine's speed drifts between runs (both programs slow down
    // together); the fastest runs show each program's own cost best.
    const double m = median(mainMs);
    const double b = median(bareMs);
    const double mMin = *std::min_element(mainMs.begin(), mainMs.end());
    const double bMin = *std::min_element(bareMs.begin(), bareMs.end());
    std::printf("start-up to the first frame, %d runs each (median / fastest)\n", runs);
    std::printf("  main window (simulated tracker): %8.1f / %6.1f ms\n", m, mMin);
    std::printf("  bare Qt Widgets window:          %8.1f / %6.1f ms\n", b, bMin);
    std::printf("  ratio: %.2f / %.2f (target at most 1.50)\n", m / b, mMin / bMin);
    return 0;
}
