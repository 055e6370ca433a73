// The parameter file on hostile ground: failed writes (full disk, every step
// of the write), damaged files at Connect, a FIFO, a symbolic link or a
// read-only file in its place, and temporary files left by a crash.
#include "common/filecontent.h"
#include "common/filesizelimit.h"
#include "common/progresswait.h"
#include "zem/zemtesthelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>

using zemsim::FileStep;
using zemtest::Recorder;

// Registering the enum as a metatype lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(zemsim::FileStep)

namespace {

// The tracker's own parameter file; temporaryFiles skips exactly this name in both folders.
const char kFile[] = "123456.prm";
// The copy kept under uploaded/, compared with the original when a failed upload must leave it
// alone.
const char kCopy[] = "uploaded/123456.prm";

// A deterministic tracker connected with its parameter files in dir.
struct Tracker {
    // A null dir: not connected yet.
    explicit Tracker(const QString &dir)
    {
        zemsim::control(&device).useDeterministicProfile();
        // A null QString (QString{}) skips the Connect, so a test can connect later inside a
        // stderr capture and check the returned code itself.
        if (!dir.isNull())
            connect(dir);
    }
    int connect(const QString &dir)
    {
        // The folder goes over as UTF-16 through zchar; the recorder is the callback's context, so
        // task reports land in it. The code is kept in result for callers that only construct.
        result = device.Connect(reinterpret_cast<const zchar *>(dir.utf16()), 0, &Recorder::callback,
                                &recorder, nullptr);
        // Only a successful Connect waits for its first report; a refused one returns at once with
        // no report to wait for.
        if (result == 0)
            recorder.waitFor(1);
        return result;
    }
    zemsim::Control control() { return zemsim::control(&device); }
    // Sets P0 in the working set and uploads it.
    int upload(double p0)
    {
        // Only P0 of the working set changes; the upload's code is returned as is: 0 when written,
        // ZS_FILE in the failures below.
        zemsim::PrmSet set = control().workingPrm();
        set.birdbath[0] = p0;
        control().setWorkingPrm(set);
        CDevController controller(&device);
        return controller.uploadPRMFile();
    }

    // Declared before the device, so it is destroyed after it and outlives any callback the device
    // still makes.
    Recorder recorder;
    CZEMDevice device;
    // -1 until a Connect is tried.
    int result = -1;
};

// Lists every entry but 123456.prm in the folder and in uploaded/, hidden and system entries (such
// as FIFOs) included; a folder that does not exist adds nothing.
QStringList temporaryFiles(const QString &dir)
{
    QStringList found;
    for (const QString &folder : {dir, dir + "/uploaded"})
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden))
            if (name != QLatin1String("123456.prm"))
                found << folder + "/" + name;
    return found;
}

} // namespace

class TestZemPrmFile : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function, so an injected write failure never reaches the next test.
    void cleanup() { zemsim::setPrmWriteHook(nullptr); }

    // A failed write leaves both files, the stored set and the upload count
    // as they were, says why, and leaves no temporary file behind.
    void failedUploadKeepsEverything_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<FileStep>("step");
        QTest::addColumn<int>("occurrence"); // 1: the copy in uploaded/, 2: the tracker's file
        QTest::addColumn<bool>("copyKept");
        // Occurrence 0 never matches, since seen is at least 1 when compared, so the hook stays
        // idle and only the file size limit fails the write.
        QTest::newRow("full disk") << "size limit" << FileStep::Write << 0 << true;
        QTest::newRow("/dev/full") << "dev full" << FileStep::Write << 1 << true;
        // Each step gets two rows: its first occurrence hits the copy, its second the tracker's
        // own file.
        const QList<QPair<const char *, FileStep>> steps = {{"create", FileStep::Create},
                                                            {"write", FileStep::Write},
                                                            {"sync", FileStep::Sync},
                                                            {"close", FileStep::Close},
                                                            {"rename", FileStep::Rename}};
        for (const auto &s : steps) {
            QTest::addRow("%s copy", s.first) << "inject" << s.second << 1 << true;
            // Once the copy is in place only the tracker's own file is kept.
            QTest::addRow("%s own", s.first) << "inject" << s.second << 2 << (s.second != FileStep::Rename);
        }
    }
    void failedUploadKeepsEverything()
    {
        QFETCH(QString, how);
        QFETCH(FileStep, step);
        QFETCH(int, occurrence);
        QFETCH(bool, copyKept);
        QTemporaryDir dir;
        Tracker t(dir.path());
        QCOMPARE(t.result, 0);
        // The first upload sets the baseline: P0=150.25 on disk and an upload count of 1.
        QCOMPARE(t.upload(150.25), 0);
        const QByteArray before = readAll(dir.filePath(kFile));
        QVERIFY(before.contains("P0=150.25"));
        const zemsim::PrmSet stored = t.control().storedPrm();

        // Counts how often the chosen step has been reached in this upload; the hook lets every
        // other step through by returning 0.
        int seen = 0;
        zemsim::setPrmWriteHook([&](FileStep at, int fd) {
            if (at != step || ++seen != occurrence)
                return 0;
            if (how == QLatin1String("dev full")) {
                // For this case the hook returns 0 and lets the real write run on the swapped
                // descriptor; in the other cases it returns EIO itself.
                const int full = ::open("/dev/full", O_WRONLY);
                ::dup2(full, fd); // the real write now fails with ENOSPC
                ::close(full);
                return 0;
            }
            return EIO;
        });
        int rc = 0;
        QByteArray err;
        {
            // Scoped so the capture ends before its text is checked; the limit lives only for the
            // one upload.
            zemtest::StderrCapture capture;
            if (how == QLatin1String("size limit")) {
                FileSizeLimit limit(512); // room for the message, not for the file
                rc = t.upload(140.5);
            } else {
                rc = t.upload(140.5);
            }
            err = capture.text();
        }
        // A failed upload must report ZS_FILE, keep the count at 1 and the stored set and last
        // upload as they were, and leave no temporary file.
        QCOMPARE(rc, int(ZS_FILE));
        QVERIFY2(err.startsWith("parameter file upload: ") && err.contains("123456.prm"), err.constData());
        QCOMPARE(readAll(dir.filePath(kFile)), before);
        if (copyKept)
            QCOMPARE(readAll(dir.filePath(kCopy)), before);
        QCOMPARE(t.control().uploadCount(), 1);
        QVERIFY(t.control().storedPrm() == stored);
        QVERIFY(QString::fromStdString(t.control().lastUploadedPrm()).contains("P0=150.25"));
        QCOMPARE(temporaryFiles(dir.path()), QStringList());
    }

    // A damaged file is refused with its reason; no defaults take its place.
    void damagedFileRefusedAtConnect_data()
    {
        QTest::addColumn<QByteArray>("edit"); // applied to a complete file
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray("empty") << "the file is empty";
        // Keeps the text up to the first line end at or after byte 600, so the file ends on a
        // whole line with keys missing.
        QTest::newRow("cut at a line end") << QByteArray("cut 600") << "missing ";
        // A negative count drops that many bytes from the end, e.g. the last 3, leaving a line
        // without its newline.
        QTest::newRow("cut inside a line") << QByteArray("cut -3") << "the last line is incomplete";
        // Removes from the section header up to the next '[', that is the whole ADM section.
        QTest::newRow("no ADM section") << QByteArray("drop [ADM]") << "missing ADM/p0 and 3 more";
        QTest::newRow("nan") << QByteArray("P0=nan") << "bad value for Birdbath/P0";
        QTest::newRow("infinite") << QByteArray("P1=-inf") << "bad value for Birdbath/P1";
        QTest::newRow("overflow") << QByteArray("P2=1e999") << "bad value for Birdbath/P2";
        QTest::newRow("beyond float") << QByteArray("p1=3.5e38") << "bad value for ADM/p1";
        QTest::newRow("unit suffix") << QByteArray("p3=0.25mm") << "bad value for ADM/p3";
        QTest::newRow("negative word") << QByteArray("Word3=-1") << "bad value for HD/Word3";
        // A number, but none a tracker holds.
        QTest::newRow("nest inside the tracker")
            << QByteArray("P0=99.999") << "bad value for Birdbath/P0 (beyond what a tracker can hold)";
        QTest::newRow("ADM slope") << QByteArray("p1=-0.0001001") << "bad value for ADM/p1 (beyond";
        QTest::newRow("T beam") << QByteArray("TBeam=1.0001") << "bad value for QVC/TBeam (beyond";
        QTest::newRow("T-V distance")
            << QByteArray("TVDistance=-10.001") << "bad value for QVC/TVDistance (beyond";
        QTest::newRow("thermal slope")
            << QByteArray("Slope1=10.001") << "bad value for Thermal/Slope1 (beyond";
    }

    // Each value a tracker holds loads, up to its limits.
    void valuesAtTheirLimitsLoad()
    {
        QTemporaryDir dir;
        {
            // The first tracker writes a complete file and is destroyed at the block's end, before
            // the file is edited.
            Tracker first(dir.path());
            QCOMPARE(first.upload(150.25), 0);
        }
        const QList<QPair<QByteArray, double>> limits = {
            {"P0", 100},    {"P1", 1000},       {"P2", 100},       {"p0", -10},      {"p1", 1e-4},
            {"p3", 10},     {"Squareness", -1}, {"TOffset", 10},   {"ZOffset", -10}, {"TBeam", 1},
            {"ZBeam", -1},  {"TVDistance", 10}, {"OnePointT", -1}, {"OnePointZ", 1}, {"Param1", -10},
            {"Slope0", 10}, {"Slope1", -10},
        };
        QByteArray text = readAll(dir.filePath(kFile));
        for (const auto &limit : limits) {
            // The key is searched as newline, name, '=' and is case-sensitive, so P0 and p0, or P1
            // and P10, never match each other; +1 skips the newline.
            const int at = text.indexOf("\n" + limit.first + "=") + 1;
            // The value replaces the rest of the line; 'g' with 9 digits writes 1e-4 as 0.0001.
            text.replace(at, text.indexOf('\n', at) - at,
                         limit.first + "=" + QByteArray::number(limit.second, 'g', 9));
        }
        writeAll(dir.filePath(kFile), text);
        Tracker t(dir.path());
        QCOMPARE(t.result, 0);
        const zemsim::PrmSet loaded = t.control().storedPrm();
        // The ADM, QVC and thermal fields compare as floats, hence the f-suffixed limits.
        QCOMPARE(loaded.birdbath[1], 1000.0);
        QCOMPARE(loaded.adm[1], 1e-4f);
        QCOMPARE(loaded.qvc[3], 1.0f);
        QCOMPARE(loaded.thermal.slopes[1], -10.0f);
    }
    void damagedFileRefusedAtConnect()
    {
        QFETCH(QByteArray, edit);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        {
            Tracker first(dir.path());
            QCOMPARE(first.upload(150.25), 0);
        }
        QByteArray text = readAll(dir.filePath(kFile));
        if (edit == "empty") {
            text.clear();
        } else if (edit.startsWith("cut ")) {
            const int n = edit.mid(4).toInt();
            // For "cut 600" the cut is at the line end found from byte 600; for "cut -3" the size
            // shrinks by 3.
            text = n > 0 ? text.left(text.indexOf('\n', n) + 1) : text.left(text.size() + n);
        } else if (edit.startsWith("drop ")) {
            const int from = text.indexOf(edit.mid(5));
            text.remove(from, text.indexOf('[', from + 1) - from);
        } else {
            // The key includes its '=', e.g. "P0=", so the whole line is replaced by the edit.
            const QByteArray key = edit.left(edit.indexOf('=') + 1);
            const int at = text.indexOf("\n" + key) + 1;
            text.replace(at, text.indexOf('\n', at) - at, edit);
        }
        writeAll(dir.filePath(kFile), text);

        // Not connected yet, so the Connect and its message happen inside the capture.
        Tracker t(QString{});
        QByteArray err;
        {
            zemtest::StderrCapture capture;
            QCOMPARE(t.connect(dir.path()), int(ZS_FILE));
            err = capture.text();
        }
        // The message starts with the file's full path and then carries the row's reason.
        QVERIFY2(err.startsWith("parameter file " + QFile::encodeName(dir.filePath(kFile)) + ": ") &&
                     err.contains(reason.toUtf8()),
                 err.constData());
        QVERIFY(!t.control().connected());
        // The refused file is left byte for byte as written, not replaced by defaults.
        QCOMPARE(readAll(dir.filePath(kFile)), text);
    }

    // Nothing waits on a FIFO, and none replaces it.
    void fifoInPlaceOfTheFile()
    {
        QTemporaryDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath(kFile));
        // The FIFO stands where the parameter file is looked for.
        QCOMPARE(::mkfifo(fifo.constData(), 0644), 0);
        Tracker t(QString{});
        // Connect runs on its own thread, so a blocking open of the FIFO cannot hang the test.
        auto connecting = std::async(std::launch::async, [&] {
            zemtest::StderrCapture capture;
            const int rc = t.connect(dir.path());
            return std::make_pair(rc, capture.text());
        });
        if (!progress::ready(connecting)) {
            // Opening for writing releases a reader blocked in open on the FIFO, so the future can
            // be joined before the test fails.
            const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK); // lets the reader go
            ::close(writer);
            connecting.wait();
            QFAIL("Connect waited on the FIFO");
        }
        const auto refused = connecting.get();
        QCOMPARE(refused.first, int(ZS_FILE));
        QVERIFY2(refused.second.contains("not a regular file"), refused.second.constData());

        // Connected without the FIFO, then it appears: the re-read and the upload refuse it too.
        QVERIFY(QFile::remove(dir.filePath(kFile)));
        // With no file at all the Connect succeeds.
        QCOMPARE(t.connect(dir.path()), 0);
        QCOMPARE(::mkfifo(fifo.constData(), 0644), 0);
        CDevController controller(&t.device);
        // Kept to the end so the refusals' messages stay off stderr.
        zemtest::StderrCapture quiet;
        QCOMPARE(controller.parsePRMFile(), int(ZS_FILE));
        QCOMPARE(t.upload(150.25), int(ZS_FILE));
        QCOMPARE(t.control().uploadCount(), 0);
        struct stat st;
        // lstat shows the path is still the FIFO, not a regular file written in its place.
        QVERIFY(::lstat(fifo.constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }

    // A link is read through; an upload replaces its target and the link stays.
    void symbolicLinkKeepsPointing_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("to a file") << false;
        QTest::newRow("dangling") << true;
    }
    void symbolicLinkKeepsPointing()
    {
        QFETCH(bool, dangling);
        QTemporaryDir dir, elsewhere;
        const QString target = elsewhere.filePath("tracker.prm");
        if (!dangling) {
            // A real file is written elsewhere and renamed, so the link has a target that is not
            // named 123456.prm.
            Tracker first(elsewhere.path());
            QCOMPARE(first.upload(150.25), 0);
            QVERIFY(QFile::rename(elsewhere.filePath(kFile), target));
        }
        QVERIFY(QFile::link(target, dir.filePath(kFile)));

        // A fresh device gives the scenario's P0: a dangling link loads nothing and leaves that
        // value.
        CZEMDevice fresh;
        const double scenarioP0 = zemsim::control(&fresh).storedPrm().birdbath[0];
        Tracker t(dir.path());
        QCOMPARE(t.result, 0);
        QCOMPARE(t.control().storedPrm().birdbath[0], dangling ? scenarioP0 : 150.25);
        QCOMPARE(t.upload(140.5), 0);
        // The upload writes through the link: the link stays and its target gets the new P0.
        QCOMPARE(QFileInfo(dir.filePath(kFile)).symLinkTarget(), target);
        QVERIFY(readAll(target).contains("P0=140.5"));
        QCOMPARE(temporaryFiles(dir.path()), QStringList{});
        // No temporary file is left beside the target either.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"tracker.prm"});
    }

    // Read-only means read-only, also for root.
    void readOnlyFileIsNotReplaced()
    {
        QTemporaryDir dir;
        Tracker t(dir.path());
        QCOMPARE(t.upload(150.25), 0);
        const QByteArray before = readAll(dir.filePath(kFile));
        // Root may still write to such a file, so the refusal must come from the tracker reading
        // the permissions itself.
        QVERIFY(QFile::setPermissions(dir.filePath(kFile), QFile::ReadOwner | QFile::ReadGroup));
        zemtest::StderrCapture capture;
        QCOMPARE(t.upload(140.5), int(ZS_FILE));
        QVERIFY(capture.text().contains("read-only"));
        QCOMPARE(readAll(dir.filePath(kFile)), before);
        QCOMPARE(t.control().uploadCount(), 1);
    }

    // Temporary files of an upload interrupted by a crash go at the next Connect.
    void leftoversRemovedAtConnect()
    {
        QTemporaryDir dir;
        {
            Tracker first(dir.path());
            QCOMPARE(first.upload(150.25), 0);
        }
        // Two leftovers under this tracker's name, one in each folder, and one under another name,
        // which must stay.
        writeAll(dir.filePath("123456.prm.tmp"), "[Birdbath]\nP0=1");
        writeAll(dir.filePath("uploaded/123456.prm.tmp"), "");
        writeAll(dir.filePath("654321.prm.tmp"), "another tracker's");
        Tracker t(dir.path());
        QCOMPARE(t.result, 0);
        // The leftover holding P0=1 is not loaded; the file of the first upload is.
        QCOMPARE(t.control().storedPrm().birdbath[0], 150.25);
        QCOMPARE(temporaryFiles(dir.path()), QStringList{dir.filePath("654321.prm.tmp")});
    }

    // A file of 1 GiB (sparse) is no parameter file: refused by its size at
    // Connect and at a re-read, with the reason.
    void oversizedFileRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kFile);
        Tracker t(dir.path());
        QCOMPARE(t.result, 0);
        QFile file(path);
        // resize makes a sparse file of 1 GiB without writing its data.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 30));
        file.close();
        CDevController controller(&t.device);
        QByteArray reread;
        {
            zemtest::StderrCapture capture;
            // The re-read on a connected tracker is refused by size as well.
            QCOMPARE(controller.parsePRMFile(), int(ZS_FILE));
            reread = capture.text();
        }
        QVERIFY2(reread.contains("the file is larger than 256 KiB"), reread.constData());

        Tracker again(QString{});
        QByteArray err;
        {
            zemtest::StderrCapture capture;
            QCOMPARE(again.connect(dir.path()), int(ZS_FILE));
            err = capture.text();
        }
        QVERIFY2(
            err.startsWith("parameter file " + QFile::encodeName(path) + ": the file is larger than 256 KiB"),
            err.constData());
        // Neither refusal truncates or replaces the file.
        QCOMPARE(QFileInfo(path).size(), qint64(1) << 30);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestZemPrmFile)
#include "tst_zemprmfile.moc"
