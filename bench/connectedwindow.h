// What the CPU benchmarks share: the event loop run for a while, the
// process CPU clock, and a main window connected to a settled tracker.
#pragma once

#include "app/mainwindow.h"
#include "core/waitdlg.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>

namespace bench {

// Runs the event loop for ms without polling it.
inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline bool runUntil(const std::function<bool()> &done, int timeoutMs)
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

inline double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Connects and waits for the first home; false, said on stderr, when not.
inline bool connectAndSettle(MainWindow &window)
{
    if (window.connectTracker() != 0) {
        std::fprintf(stderr, "connect refused\n");
        return false;
    }
    // Connect and the first home take a few simulated seconds.
    if (!runUntil(
            [&] { return window.connectedReady && !window.homingInProgress && !window.waitDlg->isVisible(); },
            30000)) {
        std::fprintf(stderr, "tracker did not settle\n");
        return false;
    }

    return true;
}

} // namespace bench
