// CPU used by the program while connected to a tracker and idle, beside its
// floor: a bare Qt program, no window, that does only the reads the idle
// program must do (the sampler's getRTData at 100 Hz on its own thread, the
// 200 ms tick's copy of the record) on the same simulated tracker.
//
// What a wake-up costs depends on the machine's load and clock, so both run
// as child processes at the same time and are measured over the same spans
// of wall time; the figure is the ratio of their medians. The connected,
// idle window should take at most 1.5 times its floor.
//
// Usage: bench_idlecpu [seconds per round] [rounds]
#include "app/appsettings.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "bench/connectedwindow.h"
#include "core/datasampler.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/testservices.h"
#include "zem/ZEMDevice.h"

#include <QApplication>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

using namespace bench;

namespace {

constexpr int kPollIntervalMs = 200;

// The floor's tracker: connected and homed as the window leaves it.
class FloorTracker {
public:
    bool connectAndHome()
    {
        const StoredSettings stored = AppSettings::load();
        const QString prmDir = AppSettings::prmDirectory();
        if (device.Connect(reinterpret_cast<const zchar *>(prmDir.utf16()), stored.device, &FloorTracker::done,
                           this, nullptr) != 0 ||
            !waitFor(TaskConnect))
            return false;
        device.EnableCameraMode(false);
        sampler.start(QThread::InheritPriority);
        return device.Home(stored.smr) == 0 && waitFor(TaskHome);
    }

    CZEMDevice device;
    // After the device: stopped and waited for before the device goes.
    DataSampler sampler{&device};

private:
    static void done(void *result, void *context)
    {
        auto *self = static_cast<FloorTracker *>(context);
        self->finished = static_cast<const TASK_RESULT *>(result)->taskCode;
    }

    bool waitFor(int task)
    {
        return runUntil([&] { return finished.load() == task; }, 30000);
    }

    std::atomic<int> finished{TaskNone};
};

// The 200 ms tick's read, nothing shown.
class FloorTick : public QObject {
public:
    explicit FloorTick(DataSampler &sampler) : sampler(sampler)
    {
        timer.start(appClock().scaledMs(kPollIntervalMs), this);
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != timer.timerId())
            return;
        REALTIME_INFO rec;
        sampler.getData(rec);
        sampler.takeReadFailure();
    }

private:
    DataSampler &sampler;
    QBasicTimer timer;
};

// Once set up the child says "ready"; at each "go" on its standard input it
// measures its CPU time over the given span and prints it.
void serveRounds(int ms)
{
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line);
        if (n <= 0 || line[0] != 'g') {
            QCoreApplication::quit();
            return;
        }
        QElapsedTimer wall;
        const double cpuStart = processCpuSeconds();
        wall.start();
        runFor(ms);
        const double cpu = processCpuSeconds() - cpuStart;
        std::printf("cpu %.6f %.6f\n", cpu, double(wall.nsecsElapsed()) * 1e-9);
        std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    QCoreApplication::exec();
}

int runChild(const QByteArray &mode, int ms, int argc, char **argv)
{
    QApplication app(argc, argv);
    Startup::initResources();
    TestServices services; // no sound device, no prompts, its own directory
    if (mode == "window") {
        MainWindow window;
        window.show();
        if (!connectAndSettle(window))
            return 1;
        serveRounds(ms);
        return 0;
    }
    FloorTracker tracker;
    if (!tracker.connectAndHome()) {
        std::fprintf(stderr, "floor: tracker did not connect and home\n");
        return 1;
    }
    FloorTick tick(tracker.sampler);
    serveRounds(ms);
    return 0;
}

// A child and the line it last printed.
struct Child {
    QProcess process;

    bool start(const QString &program, const QString &mode, int ms)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {QStringLiteral("--child"), mode, QString::number(ms)});
        return process.waitForStarted(30000);
    }

    QByteArray line(int timeoutMs)
    {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(timeoutMs))
                return {};
        }
        return process.readLine().trimmed();
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Percent of one core from a "cpu <cpu s> <wall s>" line; negative when none.
double percentOf(const QByteArray &line)
{
    const QList<QByteArray> f = line.split(' ');
    if (f.size() != 3 || f[0] != "cpu")
        return -1;
    return 100.0 * f[1].toDouble() / f[2].toDouble();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    if (argc > 3 && QByteArray(argv[1]) == "--child")
        return runChild(argv[2], std::atoi(argv[3]), argc, argv);

    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 3.0;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const int ms = int(seconds * 1000);
    const QString self = QCoreApplication::applicationFilePath();

    Child window, floor;
    if (!window.start(self, QStringLiteral("window"), ms) || !floor.start(self, QStringLiteral("floor"), ms) ||
        window.line(60000) != "ready" || floor.line(60000) != "ready") {
        std::fprintf(stderr, "a child did not get ready\n");
        return 1;
    }
    std::vector<double> windowPct, floorPct, ratios;
    // Round 0 lets both settle after connecting and is not counted.
    for (int round = 0; round <= rounds; ++round) {
        window.process.write("go\n");
        floor.process.write("go\n");
        const double w = percentOf(window.line(ms + 30000));
        const double f = percentOf(floor.line(ms + 30000));
        if (w < 0 || f <= 0) {
            std::fprintf(stderr, "a child did not report\n");
            return 1;
        }
        if (round == 0)
            continue;
        if (qEnvironmentVariableIsSet("QV_BENCH_TRACE"))
            std::fprintf(stderr, "  round %2d: window %.2f %%, floor %.2f %%\n", round, w, f);
        windowPct.push_back(w);
        floorPct.push_back(f);
        ratios.push_back(w / f);
    }
    window.process.write("quit\n");
    floor.process.write("quit\n");
    window.process.waitForFinished(30000);
    floor.process.waitForFinished(30000);

    const double w = median(windowPct);
    const double f = median(floorPct);
    std::printf("idle CPU while connected, %d rounds of %.1f s, both at once (median, %% of one core)\n", rounds,
                seconds);
    std::printf("  main window, connected and idle: %6.2f %%\n", w);
    std::printf("  floor (sampler and tick reads):  %6.2f %%\n", f);
    std::printf("  ratio: %.2f (median of rounds %.2f; target at most 1.50)\n", w / f, median(ratios));
    return 0;
}
