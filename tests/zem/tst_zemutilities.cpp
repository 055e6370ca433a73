// The tasks of the device utilities on the simulated tracker: jogs to and
// by angles, and the demo operator holding the SMR where a remote home or a
// target search looks for it.
#include "zem/zemtesthelpers.h"

#include <QtTest>

#include <cmath>

using zemtest::Recorder;

namespace {

// A deterministic tracker with tasks of one second, connected, homed on the
// 1.5" SMR in its nest; the demo operator wished for as asked.
class Fixture {
public:
    explicit Fixture(bool demoOperator = false)
    {
        zemsim::Control c = control();
        c.useDeterministicProfile();
        for (int task : {TaskHome, TaskJogBy, TaskJogTo, TaskTargetSearch})
            c.setTaskDuration(task, 1.0);
        c.setDemoOperator(demoOperator);
        if (zemtest::connect(device, recorder) == 0 && recorder.waitFor(1))
            homed = run(device.Home(0)).success;
    }
    zemsim::Control control() { return zemsim::control(&device); }
    // Runs the clock past the task started and returns its report.
    TASK_RESULT run(int started) { return zemtest::runTask(device, recorder, started); }
    REALTIME_INFO rt() { return zemtest::record(device); }
    TASK_RESULT jogTo(float az, float el)
    {
        TARGET_EXTENDED t{};
        t.valid = 1;
        t.az = az;
        t.el = el;
        return run(device.JogTo(t));
    }
    TASK_RESULT jogBy(float dAz, float dEl)
    {
        TARGET_JOG j{};
        j.dAz = dAz;
        j.dEl = dEl;
        j.flag = 1;
        return run(device.JogBy(j));
    }

    Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    bool homed = false;
};

bool near(double a, double b, double tolerance = 1e-4)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace

class TestZemUtilities : public QObject {
    Q_OBJECT

private slots:
    void jogs_data();
    void jogs();
    void abortedJogStopsOnTheWay();
    void refusedJogs_data();
    void refusedJogs();
    void nobodyHoldsTheSmrWhereLooked_data();
    void nobodyHoldsTheSmrWhereLooked();
};

// From nest 0 (az -135, el -25): the beam ends where the jog says, in
// position mode, off the SMR; each jog reports its own task code.
void TestZemUtilities::jogs_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<float>("az");
    QTest::addColumn<float>("el");
    QTest::addColumn<double>("endAz");
    QTest::addColumn<double>("endEl");
    QTest::newRow("to angles") << true << 10.0f << -5.0f << 10.0 << -5.0;
    QTest::newRow("to an azimuth past 180") << true << 190.0f << 0.0f << -170.0 << 0.0;
    QTest::newRow("by angles") << false << 10.0f << 5.0f << -125.0 << -20.0;
    QTest::newRow("by angles across 180") << false << -50.0f << 0.0f << 175.0 << -25.0;
    QTest::newRow("elevation stops at the zenith") << false << 0.0f << 150.0f << -135.0 << 90.0;
}

void TestZemUtilities::jogs()
{
    QFETCH(bool, absolute);
    QFETCH(float, az);
    QFETCH(float, el);
    QFETCH(double, endAz);
    QFETCH(double, endEl);
    Fixture f;
    QVERIFY(f.homed);
    const REALTIME_INFO start = f.rt();
    QVERIFY2(near(start.azimuth, -135.0, 0.05), qPrintable(QString::number(start.azimuth)));
    const TASK_RESULT r = absolute ? f.jogTo(az, el) : f.jogBy(az, el);
    QVERIFY(r.success);
    QCOMPARE(r.taskCode, absolute ? int(TaskJogTo) : int(TaskJogBy));
    const REALTIME_INFO rt = f.rt();
    // By angles: from where the beam stood, the nest's reading.
    const double expectAz = absolute ? endAz : std::remainder(double(start.azimuth) + az, 360.0);
    const double expectEl = absolute ? endEl : std::min(90.0, double(start.elevation) + el);
    QVERIFY2(near(rt.azimuth, expectAz) && near(rt.elevation, expectEl),
             qPrintable(QStringLiteral("%1 %2").arg(rt.azimuth).arg(rt.elevation)));
    QVERIFY(near(expectAz, endAz, 0.05) && near(expectEl, endEl, 0.05));
    QCOMPARE(rt.operationMode, int(ModePosition));
    QVERIFY(rt.distanceError);
    QVERIFY(!rt.trueIfm);
}

// Stopped halfway: no report, the beam where the motion was cut.
void TestZemUtilities::abortedJogStopsOnTheWay()
{
    Fixture f;
    TARGET_EXTENDED t{};
    t.az = -115.f;
    t.el = -25.f;
    QCOMPARE(f.device.JogTo(t), 0);
    QCOMPARE(f.device.getCurrentTask(), int(TaskJogTo));
    f.control().advance(0.5);
    QCOMPARE(f.device.AbortTask(), 0);
    f.control().advance(5);
    QCOMPARE(f.recorder.count(), size_t(2));
    const REALTIME_INFO rt = f.rt();
    QVERIFY2(near(rt.azimuth, -125.0, 0.01), qPrintable(QString::number(rt.azimuth)));
    QCOMPARE(rt.operationMode, int(ModePosition));
    QCOMPARE(f.device.getCurrentTask(), 0);
}

void TestZemUtilities::refusedJogs_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("code");
    QTest::newRow("to no number") << "JogTo" << std::nanf("") << int(ZS_INVALID_ARGUMENT);
    QTest::newRow("to below the nadir") << "JogTo" << -91.0f << int(ZS_INVALID_ARGUMENT);
    QTest::newRow("by infinity") << "JogBy" << float(INFINITY) << int(ZS_INVALID_ARGUMENT);
    QTest::newRow("search no distance") << "TargetSearch" << 0.0f << int(ZS_INVALID_ARGUMENT);
    QTest::newRow("while homing") << "busy" << 0.0f << int(ZS_BUSY);
}

// Refused at once: no task, no report, the beam where it was.
void TestZemUtilities::refusedJogs()
{
    QFETCH(QString, call);
    QFETCH(float, value);
    QFETCH(int, code);
    Fixture f;
    const REALTIME_INFO before = f.rt();
    int result = 0;
    if (call == QLatin1String("busy")) {
        QCOMPARE(f.device.Home(0), 0);
        TARGET_JOG j{};
        j.dAz = 1;
        result = f.device.JogBy(j);
    } else if (call == QLatin1String("JogTo")) {
        TARGET_EXTENDED t{};
        t.el = value;
        result = f.device.JogTo(t);
    } else if (call == QLatin1String("JogBy")) {
        TARGET_JOG j{};
        j.dAz = value;
        result = f.device.JogBy(j);
    } else {
        result = f.device.TargetSearch(value, 200.0f, 40.0f);
    }
    QCOMPARE(result, code);
    f.control().advance(5);
    if (call != QLatin1String("busy")) {
        QCOMPARE(f.recorder.count(), size_t(2));
        QCOMPARE(f.rt().azimuth, before.azimuth);
    }
}

// The SMR taken out of the nest; a remote home to where it stood, or a
// search 5 m along a jogged beam, finds nothing: the simulated tracker holds
// no SMR where it looks, whether a demo operator is wished for or not (the
// operator reads the program's pages, and the home manager and jog dialog
// ask it for nothing).
void TestZemUtilities::nobodyHoldsTheSmrWhereLooked_data()
{
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("demoOperator");
    QTest::newRow("remote home, operator wished for") << false << true;
    QTest::newRow("remote home, nobody") << false << false;
    QTest::newRow("target search, operator wished for") << true << true;
    QTest::newRow("target search, nobody") << true << false;
}

void TestZemUtilities::nobodyHoldsTheSmrWhereLooked()
{
    QFETCH(bool, search);
    QFETCH(bool, demoOperator);
    Fixture f(demoOperator);
    QVERIFY(f.homed);
    const REALTIME_INFO home = f.rt();
    f.control().placeSmrAt({500, 500, 0});
    TASK_RESULT r{};
    if (search) {
        QVERIFY(f.jogTo(30.0f, 10.0f).success);
        r = f.run(f.device.TargetSearch(5.0f, 200.0f, 40.0f));
        QCOMPARE(r.taskCode, int(TaskTargetSearch));
    } else {
        RESET_CARTESIAN p{};
        p.X = home.x;
        p.Y = home.y;
        p.Z = home.z;
        p.az = home.azimuth;
        p.el = home.elevation;
        p.IFM = true;
        p.flag = 1;
        r = f.run(f.device.RemoteHome(p));
        QCOMPARE(r.taskCode, int(TaskHome));
    }
    QVERIFY(!r.success);
    QCOMPARE(f.rt().operationMode, int(ModePosition));
    QCOMPARE(f.control().smrPosition().x, 500.0);
}

QTEST_GUILESS_MAIN(TestZemUtilities)
#include "tst_zemutilities.moc"
