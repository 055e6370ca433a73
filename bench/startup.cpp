// Times the program's real start, main() as the user runs it, against a
// plain main window of the same size linked to Qt Widgets alone
// (startup_floor). Both run as child processes of this one, in turn, on the
// same platform (offscreen unless QT_QPA_PLATFORM says otherwise), in a
// working folder of their own with the program's pictures and sounds. Each
// prints, through the start-up probe, when its steps ended and when its
// windows' first frames were out; times count from just before the child was
// started. Figures, as medians: the splash's first frame (the first thing the
// user sees) and the main window's, each as a ratio to the floor's start run
// right after it, per set and over the sets; then where the main window's
// time goes. The splash should take at most 1.5 times the floor. A program
// folder that lacks a file the build puts there is named before any start,
// and a start that shows no window is said with how it ended.
//
// Usage: bench_startup [runs per set, 11] [sets, 3]
// QV_BENCH_TRACE set: every run's figures as they come.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// One start: the milliseconds from the child's start to the end of each step
// and to each window's first frame, in the order they came.
struct Start {
    QList<QPair<QByteArray, double>> steps;
    QMap<QByteArray, double> frames;
    int width = 0;
    int height = 0;
    bool ok = false;
    // Why no size line came: how the child ended, and its last words.
    QString failure;

    double step(const QByteArray &name) const
    {
        for (const auto &s : steps)
            if (s.first == name)
                return s.second;
        return -1;
    }
};

// How a child that showed no window ended, with the last lines it wrote.
QString howItEnded(QProcess &child, bool stalled)
{
    QString how;
    if (child.error() == QProcess::FailedToStart)
        how = QStringLiteral("it could not be started (%1)").arg(child.errorString());
    else if (stalled)
        how = QStringLiteral(
            "it went quiet for 60 s without a window and was stopped (a message box waiting?)");
    else if (child.exitStatus() == QProcess::CrashExit)
        how = QStringLiteral("it crashed");
    else
        how = QStringLiteral("it exited with code %1").arg(child.exitCode());
    const QList<QByteArray> said = child.readAllStandardError().trimmed().split('\n');
    if (!said.first().isEmpty())
        how += QStringLiteral("; its last output:\n  ") +
               QString::fromLocal8Bit(said.mid(std::max(0, said.size() - 10)).join("\n  "));
    return how;
}

Start runChild(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_STARTUP_PROBE"), QStringLiteral("1"));
    // Nothing read from or left in the user's own settings.
    env.insert(QStringLiteral("HOME"), folder);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(folder);
    if (qEnvironmentVariableIsSet("QV_BENCH_TRACE"))
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNs();
    child.start(program, arguments);
    Start start;
    QByteArray out;
    while (!out.contains("qv-startup size") && child.waitForReadyRead(60000))
        out += child.readAllStandardOutput();
    const bool stalled = !out.contains("qv-startup size") && child.state() == QProcess::Running;
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished(5000);
    }
    out += child.readAllStandardOutput();
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() != 4 || f[0] != "qv-startup")
            continue;
        const double ms = double(f[3].toLongLong() - started) / 1e6;
        if (f[1] == "step") {
            start.steps.append({f[2], ms});
        } else if (f[1] == "frame") {
            start.frames.insert(f[2], ms);
        } else if (f[1] == "size") {
            const QList<QByteArray> wh = f[2].split('x');
            start.width = wh.value(0).toInt();
            start.height = wh.value(1).toInt();
            start.ok = true;
        }
    }
    if (!start.ok)
        start.failure = howItEnded(child, stalled);
    return start;
}

// What the build should have put in the program's folder and did not.
QStringList missingFromProgramFolder()
{
    QStringList missing;
    for (const QString &file : QStringLiteral(QV_PROGRAM_FILES).split(QLatin1Char(',')))
        if (!QFileInfo::exists(QStringLiteral(QV_PROGRAM_DIR "/") + file))
            missing << file;
    return missing;
}

// The program reads its pictures and sounds relative to the working folder.
bool prepareFolder(const QString &folder)
{
    const QString programDir = QStringLiteral(QV_PROGRAM_DIR);
    for (const QString &name : {QStringLiteral("Images"), QStringLiteral("ZEM_Sound")})
        if (!QFile::link(programDir + QLatin1Char('/') + name, folder + QLatin1Char('/') + name))
            return false;
    return true;
}

struct Figures {
    std::vector<double> splash, window, floor;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 11;
    const int sets = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    const QString program = QStringLiteral(QV_PROGRAM_DIR "/Quenvalis-4");
    const QString floorProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_floor");
    const QStringList missing = missingFromProgramFolder();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "the program's folder %s lacks %s: build the target program_folder\n",
                     QV_PROGRAM_DIR, qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    QTemporaryDir folder;
    if (!folder.isValid() || !prepareFolder(folder.path())) {
        std::fprintf(stderr, "no working folder for the program\n");
        return 1;
    }

    // The first start warms the file cache, leaves the program's settings as
    // a returning user's, and gives the window's size; it is not counted.
    const Start first = runChild(program, {}, folder.path());
    if (!first.ok) {
        std::fprintf(stderr, "the program did not show its main window: %s\n", qPrintable(first.failure));
        return 1;
    }
    const QStringList floorArgs{QString::number(first.width), QString::number(first.height)};
    const Start firstFloor = runChild(floorProgram, floorArgs, folder.path());
    if (!firstFloor.ok) {
        std::fprintf(stderr, "the floor did not show its window: %s\n", qPrintable(firstFloor.failure));
        return 1;
    }

    std::vector<Figures> perSet(size_t(sets), Figures{});
    std::vector<Start> starts;
    std::vector<Start> floorStarts;
    for (int set = 0; set < sets; ++set) {
        for (int run = 0; run < runs; ++run) {
            const Start p = runChild(program, {}, folder.path());
            const Start f = runChild(floorProgram, floorArgs, folder.path());
            if (!p.ok || !f.ok || !p.frames.contains("QSplashScreen")) {
                std::fprintf(stderr, "a start did not show its windows: %s\n",
                             qPrintable(!p.ok   ? QStringLiteral("the program: ") + p.failure
                                        : !f.ok ? QStringLiteral("the floor: ") + f.failure
                                                : QStringLiteral("the program showed no splash")));
                return 1;
            }
            Figures &fig = perSet[size_t(set)];
            fig.splash.push_back(p.frames.value("QSplashScreen"));
            fig.window.push_back(p.frames.value("MainWindow"));
            fig.floor.push_back(f.frames.value("QMainWindow"));
            if (qEnvironmentVariableIsSet("QV_BENCH_TRACE"))
                std::fprintf(stderr, "  set %d run %2d: splash %6.1f, main window %6.1f, floor %6.1f ms\n",
                             set + 1, run + 1, fig.splash.back(), fig.window.back(), fig.floor.back());
            starts.push_back(p);
            floorStarts.push_back(f);
        }
    }

    std::printf("start-up to the first frame, %d set(s) of %d runs, window %dx%d (medians)\n", sets, runs,
                first.width, first.height);
    std::vector<double> splashRatios, windowRatios, splashMs, windowMs, floorMs;
    for (int set = 0; set < sets; ++set) {
        const Figures &fig = perSet[size_t(set)];
        const double s = median(fig.splash), w = median(fig.window), f = median(fig.floor);
        // Each start against the floor's start right after it: the two met
        // the same load.
        std::vector<double> splashToFloor, windowToFloor;
        for (size_t i = 0; i < fig.floor.size(); ++i) {
            splashToFloor.push_back(fig.splash[i] / fig.floor[i]);
            windowToFloor.push_back(fig.window[i] / fig.floor[i]);
        }
        const double sr = median(splashToFloor), wr = median(windowToFloor);
        std::printf("  set %d: splash %6.1f ms, main window %6.1f ms, floor %6.1f ms: ratios %.2f / %.2f\n",
                    set + 1, s, w, f, sr, wr);
        splashMs.push_back(s);
        windowMs.push_back(w);
        floorMs.push_back(f);
        splashRatios.push_back(sr);
        windowRatios.push_back(wr);
    }
    std::printf("  over the sets: splash %6.1f ms, main window %6.1f ms, floor %6.1f ms\n", median(splashMs),
                median(windowMs), median(floorMs));
    std::printf("  splash's first frame:      %.2f x the floor (target at most 1.50)\n",
                median(splashRatios));
    std::printf("  main window's first frame: %.2f x the floor (target 1.50)\n", median(windowRatios));

    // Where the time goes: each step's end and each first frame, and what it
    // took since the one before, as medians over every counted run.
    const auto breakdown = [](const char *title, const std::vector<Start> &list) {
        std::printf("%s (ms from the start: at the end / taken)\n", title);
        QList<QPair<double, QByteArray>> rows;
        for (const auto &step : list.front().steps) {
            std::vector<double> at;
            for (const Start &s : list)
                at.push_back(s.step(step.first));
            rows.append({median(at), step.first});
        }
        for (const QByteArray &frame : list.front().frames.keys()) {
            std::vector<double> at;
            for (const Start &s : list)
                at.push_back(s.frames.value(frame));
            rows.append({median(at), "first frame " + frame});
        }
        std::sort(rows.begin(), rows.end());
        double before = 0;
        for (const auto &row : rows) {
            std::printf("  %-26s %7.1f / %6.1f\n", row.second.constData(), row.first, row.first - before);
            before = row.first;
        }
    };
    breakdown("the program", starts);
    breakdown("the floor", floorStarts);
    return 0;
}
