// CPU used by the diagnosis window refreshing its tree every 100 ms: the
// program connected and idle is measured first, then with the window open,
// each over 10 s of wall time. Prints both as percentages of one core and
// the window's share (target: 5 %).
#include "wizards/diagnostics/diagnosiswnd.h"
#include "app/startup.h"
#include "bench/connectedwindow.h"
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
