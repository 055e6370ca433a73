// The scenario file (ZEMSIM_SCENARIO) and the parameter file read at Connect.
#include "common/progresswait.h"
#include "zem/zemtesthelpers.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>

using zemtest::Recorder;

// Each test writes its files into m_dir, which lives as long as the test object. init and cleanup
// unset ZEMSIM_SCENARIO so a scenario from one test is never read by the next.
class TestZemScenario : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Creates or truncates a file in m_dir, writes the text and returns its path. Tests use the
    // path as ZEMSIM_SCENARIO or to name the file in expected messages.
    QString write(const QString &name, const QByteArray &text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return path;
    }

    static int connectIn(CZEMDevice &device, Recorder &recorder, const QString &dir)
    {
        // Passes the directory as 16-bit zchar units taken straight from the QString. The
        // parameter file is looked up there, and Recorder::callback gets &recorder back as its
        // context.
        return device.Connect(reinterpret_cast<const zchar *>(dir.utf16()), 0, &Recorder::callback, &recorder,
                              nullptr);
    }

private slots:
    void init() { qunsetenv("ZEMSIM_SCENARIO"); }
    void cleanup() { qunsetenv("ZEMSIM_SCENARIO"); }

    // A partial file overrides only what it names.
    void validScenario()
    {
        const QString path = write("lab.json", R"({
            "profile": "deterministic",
            "tracker": {"id": 777, "ip": "10.0.0.12", "firmware": "3.12", "model": 340,
                        "type": "Dalvin Plus", "abortPolicy": "failureReport"},
            "errors": {"adm": {"slope": 2e-5}, "birdbath": [158.74, 171.45, 166.69]},
            "world": {"smr": {"target": "T1"}},
            "noise": {"seed": 42, "seating": 0.004}
        })");
        // The values are checked through control before Connect, so the variable has to be set
        // before the CZEMDevice is built.
        qputenv("ZEMSIM_SCENARIO", path.toLocal8Bit());
        Recorder recorder;
        CZEMDevice device;
        zemsim::Control c = zemsim::control(&device);
        // The deterministic profile brings stepping time, zero ifm noise, zero motion latency and
        // zero task durations. Keys named in the file override these, as seating does.
        QCOMPARE(c.timeMode(), zemsim::TimeMode::Stepping);
        QCOMPARE(c.noise().seed, uint64_t(42));
        QCOMPARE(c.noise().ifm, 0.0);
        QCOMPARE(c.noise().seating, 0.004);  // named: over the profile's 0
        QCOMPARE(c.errors().admCyclic, 0.0); // the profile's
        // Keys neither the file nor the profile names keep the defaults of HiddenErrors and
        // TrackerInfo.
        QCOMPARE(c.errors().admCyclicPeriod, zemsim::HiddenErrors().admCyclicPeriod);
        QCOMPARE(c.motionLatency(), 0.0);
        QCOMPARE(c.taskDuration(TaskHome), 0.0);
        QCOMPARE(c.errors().admSlope, 2e-5);
        QCOMPARE(c.errors().admOffset, 0.040); // not named: default
        QCOMPARE(c.errors().birdbath[0], 158.74);
        QCOMPARE(c.tracker().licenseOwner, zemsim::TrackerInfo().licenseOwner);
        QCOMPARE(c.smrNest(), -1);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        int id = 0;
        QCOMPARE(device.getTrackerID(id), 0);
        QCOMPARE(id, 777);
        unsigned char ip[4] = {};
        QCOMPARE(device.getTrackerIP(ip), 0);
        QCOMPARE(int(ip[0]), 10);
        QCOMPARE(int(ip[3]), 12);
        zulong major = 0, minor = 0;
        QCOMPARE(device.getFirmwareVersion(major, minor), 0);
        QCOMPARE(minor, zulong(12));
        // The SMR is at T1, not in the nest: the connect home fails.
        QCOMPARE(device.Home(0), 0);
        // Report 0 is the connect's and report 1 is this home's, which fails.
        QVERIFY(recorder.waitFor(2));
        QVERIFY(!recorder.reports()[1].result.success);
    }

    void badScenario_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");
        // Only the position is pinned for a syntax error; the wording after it is not. Lines and
        // columns are counted from 1.
        QTest::newRow("syntax") << QByteArray("{\n  \"tracker\": {\n    \"id\": 5,,\n  }\n}")
                                << "line 3, column 14: ";
        QTest::newRow("unknown key") << QByteArray("{\n  \"time\": {},\n    \"erors\": {}\n}")
                                     << "line 3, column 5: unknown key \"erors\"";
        // Nested unknown keys are named by their dotted path. Column 21 is the quote of "slop" in
        // the one-line text.
        QTest::newRow("unknown nested key") << QByteArray(R"({"errors": {"adm": {"slop": 1}}})")
                                            << "line 1, column 21: unknown key \"errors.adm.slop\"";
        QTest::newRow("wrong type") << QByteArray(R"({"errors": {"adm": {"slope": "steep"}}})")
                                    << "errors.adm.slope: expected a number";
        QTest::newRow("seating not a number")
            << QByteArray(R"({"noise": {"seating": "3 um"}})") << "noise.seating: expected a number";
        QTest::newRow("negative seating")
            << QByteArray(R"({"noise": {"seating": -0.001}})") << "noise.seating: expected a number >= 0";
        QTest::newRow("wrong array") << QByteArray(R"({"prm": {"birdbath": [1, 2]}})")
                                     << "prm.birdbath: expected an array of 3 numbers";
        QTest::newRow("bad enum") << QByteArray(R"({"time": {"mode": "fast"}})")
                                  << "time.mode: expected \"realtime\" or \"stepping\"";
        QTest::newRow("unknown target") << QByteArray(R"({"world": {"smr": {"target": "T9"}}})")
                                        << "world.smr.target: unknown target \"T9\"";
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "expected a JSON object";
        QTest::newRow("negative capture scale")
            << QByteArray(R"({"time": {"captureScale": -1}})") << "time.captureScale: ";
        QTest::newRow("negative cyclic error") << QByteArray(R"({"errors": {"adm": {"cyclic": -0.001}}})")
                                               << "errors.adm.cyclic: expected a number >= 0";
        QTest::newRow("cyclic period 0") << QByteArray(R"({"errors": {"adm": {"cyclicPeriod": 0}}})")
                                         << "errors.adm.cyclicPeriod: expected a number > 0";
        QTest::newRow("negative motion latency") << QByteArray(R"({"time": {"motionLatency": -0.01}})")
                                                 << "time.motionLatency: expected a number >= 0";
        QTest::newRow("short roll loss") << QByteArray(R"({"errors": {"admRollLoss": [0.1]}})")
                                         << "errors.admRollLoss: expected an array of 3 numbers";
        QTest::newRow("key after text and escapes")
            << QByteArray(
                   "{\"tracker\": {\"licenseOwner\": \"J\xc3\xbcrg \\\"\xc3\x96\\\" Lab\"}, \"x\\u00e9\": 1}")
            << QString::fromUtf8("line 1, column 49: unknown key \"x\xc3\xa9\"");
        // Every converted value is range-checked (the conversions are undefined beyond).
        QTest::newRow("word beyond 32 bits") << QByteArray(R"({"prm": {"hd": [0, 0, 5e9, 0]}})")
                                             << "prm.hd[2]: expected an integer from 0 to 4294967295";
        // -1 is below the 0 to 4294967295 range that a word accepts.
        QTest::newRow("negative word") << QByteArray(R"({"prm": {"hd": [0, 0, 0, -1]}})")
                                       << "prm.hd[3]: expected an integer from 0 to 4294967295";
        // 1e39 and -4e38 lie beyond the float range. The path gives each index, down to [1][3] in
        // the nested servo array.
        QTest::newRow("beyond float")
            << QByteArray(R"({"prm": {"adm": [0, 1e39, 0, 0]}})") << "prm.adm[1]: 1e+39 is out of range";
        QTest::newRow("nested beyond float")
            << QByteArray(
                   R"({"prm": {"servo": [[1, 2, 3, 4], [1, 2, 3, -4e38], [1, 2, 3, 4], [1, 2, 3, 4]]}})")
            << "prm.servo[1][3]: -4e+38 is out of range";
        QTest::newRow("thermal t0") << QByteArray(R"({"prm": {"thermal": {"t0": 1e300}}})")
                                    << "prm.thermal.t0: 1e+300 is out of range";
        // The ADM reads (r + offset) / (1 - slope): a slope of 1 makes its terms NaN.
        QTest::newRow("derived ADM term beyond float")
            << QByteArray(R"({"errors": {"birdbath": [1e300, 171.45, 166.69]}})")
            << "prm.adm[3]: the ADM birdbath term (from errors.birdbath, errors.adm and prm.birdbath) is out "
               "of range";
        // A slope of exactly 1 is refused with its own message, ahead of any derived ADM term.
        QTest::newRow("ADM slope of 1") << QByteArray(R"({"errors": {"adm": {"slope": 1}}})")
                                        << "errors.adm.slope: expected a number below 1";
    }

    // Keys the capture, ADM and SMR models read.
    void modelKeysRead()
    {
        const QString path = write("models.json", R"({
            "profile": "deterministic",
            "tracker": {"admSplineFile": false},
            "errors": {"admRollLoss": [0.1, 0.2, 0.3], "adm": {"cyclic": 0.003, "cyclicPeriod": 900}},
            "time": {"captureScale": 0.5, "motionLatency": 0.02}
        })");
        qputenv("ZEMSIM_SCENARIO", path.toLocal8Bit());
        Recorder recorder;
        CZEMDevice device;
        zemsim::Control c = zemsim::control(&device);
        QVERIFY(!c.tracker().admSplineFile);
        QCOMPARE(c.errors().admRollLoss[1], 0.2);
        QCOMPARE(c.errors().admCyclic, 0.003); // named: over the profile's 0
        QCOMPARE(c.errors().admCyclicPeriod, 900.0);
        QCOMPARE(c.motionLatency(), 0.02);
        // Connect must still succeed with these model keys set.
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        CDevController controller(&device);
        bool present = true;
        const int rc = controller.isADMSplineFilePresent(present);
        // With admSplineFile false, the query may fail or report the file absent. Either outcome
        // passes, but a successful "present" fails.
        QVERIFY(rc != 0 || !present);
    }
    // No silent fallback: Connect fails and stderr names the file and the problem.
    void badScenario()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        const QString path = write("bad.json", text);
        qputenv("ZEMSIM_SCENARIO", path.toLocal8Bit());
        Recorder recorder;
        CZEMDevice device;
        zemtest::StderrCapture capture;
        // A bad scenario makes Connect return ZS_SCENARIO. The stderr message starts with the file
        // path followed by the row's problem text.
        QCOMPARE(zemtest::connect(device, recorder), int(ZS_SCENARIO));
        const QString err = QString::fromLocal8Bit(capture.text());
        QVERIFY2(err.startsWith("scenario " + path + ": " + problem), qPrintable(err));
        QVERIFY(!zemsim::control(&device).connected());
        // No report reaches the callback when Connect is refused.
        QCOMPARE(recorder.count(), size_t(0));
    }

    // A path that does not exist gives the same ZS_SCENARIO code, with "cannot read the file".
    void missingScenario()
    {
        const QString path = m_dir.filePath("nowhere.json");
        qputenv("ZEMSIM_SCENARIO", path.toLocal8Bit());
        Recorder recorder;
        CZEMDevice device;
        zemtest::StderrCapture capture;
        QCOMPARE(zemtest::connect(device, recorder), int(ZS_SCENARIO));
        QVERIFY(
            QString::fromLocal8Bit(capture.text()).startsWith("scenario " + path + ": cannot read the file"));
    }

    // Only a regular file of sane size is read; nothing waits on a FIFO.
    void refusedScenarioFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("over 4 MiB") << "large"
                                    << "the file is larger than 4 MiB";
        QTest::newRow("FIFO") << "fifo"
                              << "cannot read the file: not a regular file";
        QTest::newRow("folder") << "folder"
                                << "cannot read the file: not a regular file";
    }
    void refusedScenarioFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        const QString path = m_dir.filePath("scenario." + kind);
        if (kind == "large") {
            QByteArray text = R"({"profile": "deterministic"})";
            // The spaces pad the text to 4 MiB plus one byte and keep it valid JSON, so only its
            // size can cause the refusal.
            text += QByteArray(4 * 1024 * 1024 + 1 - text.size(), ' ');
            write("scenario.large", text);
        } else if (kind == "fifo") {
            // A FIFO blocks a reader's open until some writer opens it, which is why the reader
            // must refuse it before opening.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else {
            QVERIFY(QDir().mkdir(path));
        }
        qputenv("ZEMSIM_SCENARIO", path.toLocal8Bit());
        // The device is built on another thread. If the scenario reader blocks on the FIFO, the
        // test can unblock it and fail instead of hanging.
        auto made = std::async(std::launch::async, [] { return std::make_unique<CZEMDevice>(); });
        if (!progress::ready(made)) {
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK)); // lets the reader go
            // Waits for the freed construction to finish so the future is settled before the test
            // fails.
            made.wait();
            QFAIL("the scenario reader waited on the FIFO");
        }
        // Building the device succeeds for every kind of file here; the refusal shows only when
        // Connect runs.
        const std::unique_ptr<CZEMDevice> device = made.get();
        Recorder recorder;
        zemtest::StderrCapture capture;
        QCOMPARE(zemtest::connect(*device, recorder), int(ZS_SCENARIO));
        const QString err = QString::fromLocal8Bit(capture.text());
        QVERIFY2(err.startsWith("scenario " + path + ": " + problem), qPrintable(err));
    }

    // <trackerID>.prm in the Connect directory becomes the working and stored
    // set; a hand-edited file (comments, spaces, unknown sections) reads too.
    void parameterFileReadAtConnect()
    {
        // The first block connects in prmDir and uploads the parameters, which leaves 123456.prm
        // there. Its device is destroyed at the end of the block, before the file is edited.
        QTemporaryDir prmDir;
        zemsim::PrmSet uploaded;
        {
            Recorder recorder;
            CZEMDevice device;
            zemsim::control(&device).useDeterministicProfile();
            QCOMPARE(connectIn(device, recorder, prmDir.path()), 0);
            QCOMPARE(CDevController(&device).uploadPRMFile(), 0);
            uploaded = zemsim::control(&device).storedPrm();
        }
        QFile f(prmDir.filePath("123456.prm"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        // P0 gets a comment line above it and spaces around the "=". p3 gets a new value followed
        // by an unknown section, so the reader must skip both.
        text.replace(QRegularExpression("\nP0=[^\n]*"), "\n; hand-edited\nP0 = 158.8");
        text.replace(QRegularExpression("\np3=[^\n]*"), "\np3=0.25\n[Unknown]\nX=1");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.close();
        Recorder recorder;
        CZEMDevice device;
        zemsim::control(&device).useDeterministicProfile();
        QCOMPARE(connectIn(device, recorder, prmDir.path()), 0);
        QVERIFY(recorder.waitFor(1));
        const zemsim::PrmSet stored = zemsim::control(&device).storedPrm();
        // P0 lands in birdbath[0] and p3 in adm[3]. A value left unedited keeps what was uploaded,
        // and the working set equals the stored one.
        QCOMPARE(stored.birdbath[0], 158.8);
        QCOMPARE(stored.birdbath[1], uploaded.birdbath[1]);
        QCOMPARE(stored.adm[3], 0.25f);
        QVERIFY(zemsim::control(&device).workingPrm() == stored);
        // After homing, both the live distance and the home distance equal the edited birdbath
        // value of 158.8.
        QCOMPARE(device.Home(0), 0);
        QVERIFY(recorder.waitFor(2));
        REALTIME_INFO rt;
        QCOMPARE(device.getRTData(rt), 0);
        QVERIFY(qAbs(rt.distance - 158.8) < 1e-4);
        POLAR_REF ref{};
        QCOMPARE(device.getHomePosition(ref, 0), 0);
        QVERIFY(qAbs(ref.homeDistance - 158.8) < 1e-4);
    }

    void parameterFileIgnoredWithResetPrm()
    {
        QTemporaryDir prmDir;
        QFile f(prmDir.filePath("123456.prm"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Birdbath]\nP0=158.8\n");
        f.close();
        qputenv(
            "ZEMSIM_SCENARIO",
            write("reset.json", R"({"resetPrm": true, "prm": {"birdbath": [150, 160, 170]}})").toLocal8Bit());
        Recorder recorder;
        CZEMDevice device;
        QCOMPARE(connectIn(device, recorder, prmDir.path()), 0);
        QCOMPARE(zemsim::control(&device).storedPrm().birdbath[0], 150.0);
    }

    void corruptParameterFile()
    {
        QTemporaryDir prmDir;
        QFile f(prmDir.filePath("123456.prm"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Birdbath]\nP0=not a number\n");
        f.close();
        Recorder recorder;
        CZEMDevice device;
        zemtest::StderrCapture capture;
        // A value in the parameter file that cannot be read makes Connect return ZS_FILE. stderr
        // names the file, and the device stays disconnected.
        QCOMPARE(connectIn(device, recorder, prmDir.path()), int(ZS_FILE));
        QVERIFY(capture.text().contains("123456.prm"));
        QVERIFY(!zemsim::control(&device).connected());
    }
};

QTEST_GUILESS_MAIN(TestZemScenario)
#include "tst_zemscenario.moc"
