// CPU used by the diagnosis window refreshing its tree every 100 ms: the
// program connected and idle is measured first, then with the window open,
// each over 10 s of wall time. Prints both as percentages of one core and
// the window's share (target: 5 %).
#include "wizards/diagnostics/diagnosiswnd.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/waitdlg.h"
#include "platform/testservices.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace {
// Runs the event loop for ms without polling it.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        runFor(50);
    }
    return true;
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    Startup::initResources();
    TestServices services; // no sound device, no prompts, its own directory
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;

    MainWindow window;
    window.show();
    if (window.connectTracker() != 0) {
        std::fprintf(stderr, "connect refused\n");
        return 1;
    }
    // Connect and the first home take a few simulated seconds.
    if (!runUntil(
            [&] { return window.connectedReady && !window.homingInProgress && !window.waitDlg->isVisible(); },
            30000)) {
        std::fprintf(stderr, "tracker did not settle\n");
        return 1;
    }

    const auto measure = [&] {
        QElapsedTimer wall;
        const double cpuStart = processCpuSeconds();
        wall.start();
        runFor(int(seconds * 1000));
        return 100.0 * (processCpuSeconds() - cpuStart) / (wall.elapsed() / 1000.0);
    };
    const double idle = measure();
    window.findChild<QAction *>(QStringLiteral("action_Diagnosis"))->trigger();
    auto *diagnosis = window.findChild<DiagnosisWnd *>();
    if (!diagnosis || !diagnosis->isVisible()) {
        std::fprintf(stderr, "the diagnosis window did not open\n");
        return 1;
    }
    const double open = measure();
    std::printf(
        "CPU connected and idle: %.2f %%; with the diagnosis window: %.2f %%; the window: %.2f %% of one "
        "core (target <= 5 %%)\n",
        idle, open, open - idle);
    return 0;
}
