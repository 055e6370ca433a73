// CPU used by the program while connected to a tracker and idle: the sampler
// reading at 100 Hz and the 200 ms polling loop, over 10 s of wall time.
// Prints the process CPU time as a percentage of one core (target: 2 %).
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/waitdlg.h"
#include "platform/testservices.h"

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

    QElapsedTimer wall;
    const double cpuStart = processCpuSeconds();
    wall.start();
    runFor(int(seconds * 1000));
    const double cpu = processCpuSeconds() - cpuStart;
    const double elapsed = wall.elapsed() / 1000.0;
    const double percent = 100.0 * cpu / elapsed;
    std::printf("idle CPU while connected: %.2f %% of one core (%.3f s CPU over %.1f s; target <= 2 %%)\n",
                percent, cpu, elapsed);
    return 0;
}
