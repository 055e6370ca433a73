// An external program run without blocking: its outcome, the data handed to
// it on standard input, and the limit after which it is killed.
#include "common/externalprogram.h"
#include "common/progresswait.h"
#include "core/boundedprocess.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Q_DECLARE_METATYPE lets the spy's QVariant arguments be read back with value<Outcome>(); the
// registration in initTestCase lets the spy record them.
Q_DECLARE_METATYPE(BoundedProcess::Outcome)

namespace {
QString python()
{
    return externalProgram(QStringLiteral("python3"));
}

// Whether the process of that id still exists (a zombie counts).
bool alive(const QString &pid)
{
    // Relies on Linux /proc. An empty pid, such as a pid file that was never written, counts as
    // not alive.
    return !pid.isEmpty() && QFile::exists(QStringLiteral("/proc/") + pid);
}
} // namespace

class TestBoundedProcess : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void outcomes_data();
    void outcomes();
    void killedAtTheLimitAndWhenDestroyed();
    void capturedInMemory_data();
    void capturedInMemory();
    void capturedUpToTheLimitWhenKilled();
};

// If python3 cannot be found, every test stops here with the reason externalProgram gives.
void TestBoundedProcess::initTestCase()
{
    qRegisterMetaType<BoundedProcess::Outcome>();
    QString why;
    QVERIFY2(!externalProgram(QStringLiteral("python3"), &why).isEmpty(), qPrintable(why));
}

void TestBoundedProcess::outcomes_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("exitCode");
    // The script exits 0 only when standard input is exactly the six bytes a "b" followed by a
    // newline, and exits 5 otherwise.
    const QString echoBack =
        QStringLiteral("import sys; sys.exit(0 if sys.stdin.read() == 'a \"b\"\\n' else 5)");
    QTest::newRow("input arrives") << python() << echoBack << QByteArray("a \"b\"\n")
                                   << int(BoundedProcess::Succeeded) << 0;
    QTest::newRow("input differs") << python() << echoBack << QByteArray("a") << int(BoundedProcess::Failed)
                                   << 5;
    // The script exits with the length it read. Reaching exit 0 rather than the time limit shows
    // that standard input was closed and read as empty.
    QTest::newRow("no input: end of file")
        << python() << QStringLiteral("import sys; sys.exit(len(sys.stdin.read()))") << QByteArray()
        << int(BoundedProcess::Succeeded) << 0;
    // A row's exit code of -1 means the code is not compared, as for a process killed by a signal
    // or one that never started.
    QTest::newRow("killed by a signal")
        << python() << QStringLiteral("import os, signal; os.kill(os.getpid(), signal.SIGKILL)")
        << QByteArray() << int(BoundedProcess::Failed) << -1;
    QTest::newRow("not installed") << QStringLiteral("/nonexistent/program") << QString() << QByteArray()
                                   << int(BoundedProcess::NotStarted) << -1;
}

void TestBoundedProcess::outcomes()
{
    QFETCH(QString, program);
    QFETCH(QString, script);
    QFETCH(QByteArray, input);
    QFETCH(int, outcome);
    QFETCH(int, exitCode);
    BoundedProcess process;
    QSignalSpy finished(&process, &BoundedProcess::finished);
    process.start(program, {QStringLiteral("-c"), script}, input, 60000);
    // had holds the count when the wait began, so the wait ends on the first new finished signal.
    QVERIFY(progress::waitFor([&, had = finished.count()] { return finished.count() > had; }, 60000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(int(finished.first().at(0).value<BoundedProcess::Outcome>()), outcome);
    if (outcome != BoundedProcess::NotStarted && exitCode >= 0)
        QCOMPARE(process.exitCode(), exitCode);
    QVERIFY(!process.isRunning());
    // Reported once only.
    progress::pass(50);
    QCOMPARE(finished.count(), 1);
}

void TestBoundedProcess::killedAtTheLimitAndWhenDestroyed()
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // The sleeper writes its pid to the file named as its first argument, then sleeps 600 s, so
    // any earlier end must come from a kill.
    const QString sleeper = QStringLiteral(
        "import os, sys, time\nopen(sys.argv[1], 'w').write(str(os.getpid()))\ntime.sleep(600)\n");
    auto pidOf = [&] {
        QFile f(pidFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };

    BoundedProcess process;
    QSignalSpy finished(&process, &BoundedProcess::finished);
    // The limit is 5 s, well inside the 30 s waits, so only a timeout can end this run.
    process.start(python(), {QStringLiteral("-c"), sleeper, pidFile}, QByteArray(), 5000);
    QVERIFY(progress::waitFor([&] { return !pidOf().isEmpty(); }, 30000));
    QVERIFY(process.isRunning());
    QVERIFY(progress::waitFor([&, had = finished.count()] { return finished.count() > had; }, 30000));
    QCOMPARE(finished.first().at(0).value<BoundedProcess::Outcome>(), BoundedProcess::TimedOut);
    // alive counts zombies, so this also shows that the killed process has been reaped.
    QVERIFY(!alive(pidOf()));

    // The pid file is removed so that pidOf cannot return the first run's pid.
    QFile::remove(pidFile);
    auto running = std::make_unique<BoundedProcess>();
    // With a 600 s limit, only destroying the object can end this run.
    running->start(python(), {QStringLiteral("-c"), sleeper, pidFile}, QByteArray(), 600000);
    QVERIFY(progress::waitFor([&] { return !pidOf().isEmpty(); }, 30000));
    const QString pid = pidOf();
    QVERIFY(alive(pid));
    running.reset();
    // This is checked straight after reset with no wait, so the destructor must have ended and
    // reaped the child by the time it returns.
    QVERIFY(!alive(pid));
}

// Kept apart, up to the limit, afresh at each start; nothing kept unless
// asked for.
void TestBoundedProcess::capturedInMemory_data()
{
    QTest::addColumn<bool>("capture");
    QTest::addColumn<int>("outBytes");
    QTest::addColumn<int>("keptOut");
    // A stream one byte over kCaptureLimit is cut to exactly kCaptureLimit bytes.
    const int limit = BoundedProcess::kCaptureLimit;
    QTest::newRow("not asked for") << false << 5 << 0;
    QTest::newRow("small") << true << 5 << 5;
    QTest::newRow("at the limit") << true << limit << limit;
    QTest::newRow("one byte beyond") << true << limit + 1 << limit;
}

void TestBoundedProcess::capturedInMemory()
{
    QFETCH(bool, capture);
    QFETCH(int, outBytes);
    QFETCH(int, keptOut);
    BoundedProcess process;
    process.setCapture(capture);
    QSignalSpy finished(&process, &BoundedProcess::finished);
    // Four bytes go to standard error and argv[1] bytes of 'o' go to standard output, so the two
    // captures can be told apart.
    const QString script = QStringLiteral(
        "import sys; sys.stderr.write('said'); sys.stderr.flush(); sys.stdout.write('o' * int(sys.argv[1]))");
    // Running twice shows that each start clears the earlier capture; otherwise the second run
    // would see the output doubled.
    for (int run = 0; run < 2; ++run) {
        process.start(python(), {QStringLiteral("-c"), script, QString::number(outBytes)}, QByteArray(),
                      60000);
        QVERIFY(progress::waitFor([&, had = finished.count()] { return finished.count() > had; }, 60000));
        QCOMPARE(finished.last().at(0).value<BoundedProcess::Outcome>(), BoundedProcess::Succeeded);
        QCOMPARE(process.output(), QByteArray(keptOut, 'o'));
        QCOMPARE(process.errors(), capture ? QByteArray("said") : QByteArray());
    }
    process.wipeCaptured();
    // Wiping overwrites the captured bytes with zeros but keeps their length: "said" becomes four
    // zero bytes.
    QCOMPARE(process.errors(), capture ? QByteArray(4, '\0') : QByteArray());
}

void TestBoundedProcess::capturedUpToTheLimitWhenKilled()
{
    BoundedProcess process;
    process.setCapture(true);
    QSignalSpy finished(&process, &BoundedProcess::finished);
    // The line is flushed before the sleep, so it has reached the capture before the 3 s limit
    // kills the process.
    process.start(python(),
                  {QStringLiteral("-c"),
                   QStringLiteral("import sys, time; print('begun', flush=True); time.sleep(600)")},
                  QByteArray(), 3000);
    QVERIFY(progress::waitFor([&, had = finished.count()] { return finished.count() > had; }, 60000));
    QCOMPARE(finished.first().at(0).value<BoundedProcess::Outcome>(), BoundedProcess::TimedOut);
    QCOMPARE(process.output(), QByteArray("begun\n"));
}

QTEST_MAIN(TestBoundedProcess)
#include "tst_boundedprocess.moc"
