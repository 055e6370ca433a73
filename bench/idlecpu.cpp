// CPU used by the program while connected to a tracker and idle: the sampler
// reading at 100 Hz and the 200 ms polling loop, over 10 s of wall time.
// Prints the process CPU time as a percentage of one core (target: 1 %).
#include "app/startup.h"
#include "bench/connectedwindow.h"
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

using namespace bench;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    Startup::initResources();
    TestServices services; // no sound device, no prompts, its own directory
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;

    MainWindow window;
    window.show();
    if (!connectAndSettle(window))
        return 1;

    QElapsedTimer wall;
    const double cpuStart = processCpuSeconds();
    wall.start();
    runFor(int(seconds * 1000));
    const double cpu = processCpuSeconds() - cpuStart;
    const double elapsed = wall.elapsed() / 1000.0;
    const double percent = 100.0 * cpu / elapsed;
    std::printf("idle CPU while connected: %.2f %% of one core (%.3f s CPU over %.1f s; target <= 1 %%)\n",
                percent, cpu, elapsed);
    return 0;
}
