// The ADM temperature compensation's collection. First the CPU the program
// uses while the dialog waits between samples (one a second on the default
// tracker in real time), over 60 s of wall time, as a percentage of one core
// (target: 2 %), beside the connected window alone over the same time. Then a three-hour collection on a
// tracker whose clock steps from sample to sample: the resident memory after each quarter of the samples,
// which should grow no faster than the samples do.
#include "app/startup.h"
#include "bench/connectedwindow.h"
#include "platform/manualclock.h"
#include "platform/testservices.h"
#include "tuning/tempcompstart.h"
#include "zem/ZEMSimControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace bench;

namespace {

double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void start(TempCompStart &dialog, int duration)
{
    dialog.findChild<QComboBox *>(QStringLiteral("DurationComboBox"))->setCurrentIndex(duration);
    dialog.findChild<QAbstractButton *>(QStringLiteral("StartDataCollectButton"))->click();
}

int waitingCpu(double seconds)
{
    MainWindow window;
    window.show();
    if (!connectAndSettle(window))
        return 1;
    const auto cpuOver = [seconds](double &cpu) {
        QElapsedTimer wall;
        const double cpuStart = processCpuSeconds();
        wall.start();
        runFor(int(seconds * 1000));
        cpu = processCpuSeconds() - cpuStart;
        return wall.elapsed() / 1000.0;
    };
    double idleCpu = 0;
    const double idleWall = cpuOver(idleCpu);
    std::printf("connected, no dialog: %.2f %% of one core (%.3f s CPU over %.1f s)\n",
                100.0 * idleCpu / idleWall, idleCpu, idleWall);
    TempCompStart dialog(&window);
    dialog.show();
    start(dialog, 0);
    if (dialog.state() != TempCompStart::State::Collecting) {
        std::fprintf(stderr, "the collection did not start\n");
        return 1;
    }
    runFor(2000); // the SMR carried to its stand, the first samples in
    double cpu = 0;
    const double elapsed = cpuOver(cpu);
    std::printf("collecting, between samples: %.2f %% of one core (%.3f s CPU over %.1f s; target <= 2 %%)\n",
                100.0 * cpu / elapsed, cpu, elapsed);
    return 0;
}

int threeHours()
{
    zemsim::setDeviceCreatedHook([](CZEMDevice *device) {
        zemsim::Control c = zemsim::control(device);
        c.useDeterministicProfile();
        c.setCaptureTimeScale(1.0);
    });
    MainWindow window;
    if (!connectAndSettle(window))
        return 1;
    zemsim::Control c = zemsim::control(window.device);
    c.applyPlacement(zemsim::Placement::atTarget("atc"));
    TempCompStart dialog(&window);
    dialog.show();
    const double before = residentMb();
    start(dialog, 0);
    const double armed = residentMb();
    std::printf("three hours: %.1f MB before the start, %.1f MB once armed\n", before, armed);
    int reported = 0;
    int samples = 0;
    while (dialog.state() == TempCompStart::State::Collecting) {
        const double due = c.nextSampleDue();
        if (std::isfinite(due)) {
            c.advance(due - c.now() + 1e-6);
            ++samples;
        }
        if (samples >= (reported + 1) * 2700 && reported < 4) {
            ++reported;
            std::printf("  %5d samples: %.1f MB (%+.1f MB since armed)\n", samples, residentMb(),
                        residentMb() - armed);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    std::printf("  completed: %.1f MB\n", residentMb());
    zemsim::setDeviceCreatedHook({});
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    Startup::initResources();
    TestServices services; // no sound device, no prompts, its own directory
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    services.clock().setScale(1);
    if (const int rc = waitingCpu(seconds))
        return rc;
    services.clock().setScale(100);
    return threeHours();
}
