// The physical model as seen through the real-time record: homing, the
// birdbath error on the IFM, beam lock and break, searches and noise.
#include "zem/zemtesthelpers.h"

#include <QtTest>

#include <cmath>
#include <cstring>

using zemtest::Recorder;

namespace {

constexpr double kP0 = 158.762; // default belief of nest 0
constexpr double kT0 = 158.75;  // its true distance

// A deterministic tracker, connected, with its connect report handed over.
class Fixture {
public:
    Fixture()
    {
        zemsim::control(&device).useDeterministicProfile();
        zemsim::control(&device).setTaskDuration(TaskHome, 2.0);
        zemsim::control(&device).setTaskDuration(TaskTargetSearch, 2.0);
        // A jog of no time could report before run() counts the reports.
        zemsim::control(&device).setTaskDuration(TaskJogTo, 2.0);
        if (zemtest::connect(device, recorder) == 0)
            recorder.waitFor(1);
    }
    zemsim::Control control() { return zemsim::control(&device); }
    // Starts a task, runs the clock past it and returns its report.
    TASK_RESULT run(int started)
    {
        const size_t before = recorder.count();
        if (started != 0) {
            TASK_RESULT refused{};
            refused.errorCode = started;
            return refused;
        }
        control().advance(10);
        recorder.waitFor(before + 1);
        return recorder.reports().back().result;
    }
    REALTIME_INFO rt()
    {
        REALTIME_INFO r;
        device.getRTData(r);
        return r;
    }

    Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
};

bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace

class TestZemModel : public QObject {
    Q_OBJECT

private slots:
    void homeInNestLocksWithBeliefDistance()
    {
        Fixture f;
        const TASK_RESULT home = f.run(f.device.Home(0));
        QVERIFY(home.success);
        QCOMPARE(home.taskCode, int(TaskHome));
        zemtest::referenceAdm(f.device);
        const REALTIME_INFO rt = f.rt();
        QCOMPARE(rt.operationMode, int(ModeTrack));
        QVERIFY(rt.trueIfm);
        QVERIFY(!rt.distanceError);
        QVERIFY(!rt.pathError);
        QVERIFY(rt.weatherStation);
        QVERIFY2(near(rt.distance, kP0, 1e-4), qPrintable(QString::number(rt.distance, 'f', 6)));
        QVERIFY(near(rt.admDistance, kP0, 1e-3));
        QVERIFY(near(rt.azimuth, -135.0, 0.05)); // residual geometric errors
        QVERIFY(near(rt.elevation, -25.0, 0.05));
        const double a = rt.azimuth * M_PI / 180, e = rt.elevation * M_PI / 180;
        QVERIFY(near(rt.x, rt.distance * std::cos(e) * std::sin(a), 1e-3));
        QVERIFY(near(rt.y, rt.distance * std::cos(e) * std::cos(a), 1e-3));
        QVERIFY(near(rt.z, rt.distance * std::sin(e), 1e-3));
        QCOMPARE(rt.reserved0, uint8_t(0));
        QCOMPARE(rt.reserved3, uint8_t(0));
        QCOMPARE(rt.reserved4, uint8_t(1));
        QCOMPARE(rt.reserved357, uint8_t(1));
        QVERIFY(rt.timeStamp >= 1);
        QCOMPARE(rt.airTemperature, 20.0f);
        QCOMPARE(rt.airPressure, 760.0f);
        QCOMPARE(rt.airHumidity, 45.0f);
        QVERIFY(rt.admIntensity > 1.5f && rt.laserIntensity > 2.0f);
        POLAR_REF ref{};
        QCOMPARE(f.device.getHomePosition(ref, 0), 0);
        QVERIFY(near(ref.homeDistance, kP0, 1e-4));
        QCOMPARE(f.device.getHomePosition(ref, 3), int(ZS_INVALID_ARGUMENT));
    }

    // The 1.5" SMR sits in nest 0: homing to nest 1 finds nothing.
    void homeToEmptyNestFails()
    {
        Fixture f;
        const TASK_RESULT home = f.run(f.device.Home(1));
        QVERIFY(!home.success);
        QCOMPARE(home.errorCode, int(ZS_NO_TARGET));
        const REALTIME_INFO rt = f.rt();
        QCOMPARE(rt.operationMode, int(ModePosition));
        QVERIFY(rt.distanceError);
        QVERIFY(rt.pathError);
        QVERIFY(!rt.trueIfm);
    }

    // During the homing move the mode is 6; the time stamp counts internal samples.
    void homingModeAndTimeStamp()
    {
        Fixture f;
        const int32_t before = f.rt().timeStamp;
        QCOMPARE(f.device.Home(0), 0);
        f.control().advance(1.0);
        const REALTIME_INFO moving = f.rt();
        QCOMPARE(moving.operationMode, int(ModeInitPosition));
        QCOMPARE(moving.timeStamp, before + 1000);
        QCOMPARE(f.rt().timeStamp, moving.timeStamp); // no time passed: same sample
    }

    // After a nest home the IFM carries the birdbath error P - T everywhere.
    void slowMoveIsTrackedWithBirdbathOffset()
    {
        Fixture f;
        QVERIFY(f.run(f.device.Home(0)).success);
        f.control().moveSmr({{0, 1000, 0}});
        f.control().advance(10);
        const REALTIME_INFO rt = f.rt();
        QCOMPARE(rt.operationMode, int(ModeTrack));
        QVERIFY(rt.trueIfm);
        QVERIFY2(near(rt.distance, 1000.0 + (kP0 - kT0), 5e-4),
                 qPrintable(QString::number(rt.distance, 'f', 5)));
        QVERIFY(near(rt.x, 0.0, 0.1) && near(rt.y, 1000.012, 0.1) && near(rt.z, 0.0, 0.1));
        // The ADM has its own linear error, uncalibrated here.
        QVERIFY(rt.admDistance - rt.distance > 0.005);
    }

    // A walk begun while the SMR is still on its way starts where the SMR is,
    // and the tracker follows it on. Its start was once read off the path it
    // replaced, already cleared: the distance "inf" at azimuth 90, or the SMR
    // inside the tracker.
    void walkBegunOnTheWayStartsWhereTheSmrIs()
    {
        Fixture f;
        QVERIFY(f.run(f.device.Home(0)).success);
        const zemsim::Vec3 nest = f.control().smrPosition();
        f.control().moveSmr({{0, 1000, 0}, {0, 3000, 0}}); // 250 mm/s
        f.control().advance(5);
        // 1250 mm along: past the first point, on the way to the second.
        const double first = std::hypot(nest.x, 1000 - nest.y, nest.z);
        const zemsim::Vec3 onTheWay = f.control().smrPosition();
        QVERIFY(near(onTheWay.x, 0, 1e-6) && near(onTheWay.y, 1000 + (1250 - first), 1e-6) &&
                near(onTheWay.z, 0, 1e-6));
        f.control().moveSmr({{onTheWay.x + 3000, onTheWay.y, 0}});
        const zemsim::Vec3 start = f.control().smrPosition();
        QVERIFY(near(start.x, onTheWay.x, 1e-9) && near(start.y, onTheWay.y, 1e-9) &&
                near(start.z, onTheWay.z, 1e-9));
        f.control().advance(2);
        const REALTIME_INFO rt = f.rt();
        QCOMPARE(rt.operationMode, int(ModeTrack));
        const double range = std::hypot(500.0, onTheWay.y);
        QVERIFY2(near(rt.distance, range + (kP0 - kT0), 0.01),
                 qPrintable(QString::number(rt.distance, 'f', 4)));
    }

    void fastMoveBreaksBeam()
    {
        Fixture f;
        QVERIFY(f.run(f.device.Home(0)).success);
        f.control().moveSmr({{0, 1000, 0}});
        f.control().advance(10);
        f.control().moveSmr({{0, 3000, 0}}, 5000.0); // radially faster than 4 m/s
        f.control().advance(1);
        const REALTIME_INFO rt = f.rt();
        QCOMPARE(rt.operationMode, int(ModeTrackIdle));
        QVERIFY(rt.distanceError);
        QVERIFY(!rt.trueIfm);
        QVERIFY(rt.distance < 1001.0); // frozen at the last locked point
        QCOMPARE(rt.admIntensity, 0.0f);
        // Back in the nest, a home locks again.
        f.control().placeSmrInNest(0);
        QVERIFY(f.run(f.device.Home(0)).success);
        QVERIFY(f.rt().trueIfm);
    }

    // A scripted break stays broken; SwitchToTrack hands over from the ADM.
    void scriptedBreakAndAdmHandOff()
    {
        Fixture f;
        QVERIFY(f.run(f.device.Home(0)).success);
        f.control().breakBeam(true, 0.5);
        QCOMPARE(f.rt().operationMode, int(ModeTrackIdle));
        f.control().advance(1.0);
        QCOMPARE(f.rt().operationMode, int(ModeTrackIdle));
        QCOMPARE(f.device.SwitchToTrack(), 0);
        const REALTIME_INFO rt = f.rt();
        QCOMPARE(rt.operationMode, int(ModeTrack));
        QVERIFY(!rt.distanceError);
        QVERIFY(!rt.trueIfm);
        QVERIFY(near(rt.distance, rt.admDistance, 1e-4));
        // IFM-only: no hand-off.
        f.control().breakBeam(true);
        f.control().breakBeam(false);
        QCOMPARE(CDevController(&f.device).setIFMOnly(true), 0);
        QCOMPARE(f.device.SwitchToTrack(), int(ZS_NO_TARGET));
    }

    void abortedHome_data()
    {
        QTest::addColumn<bool>("smrInNest");
        QTest::addColumn<int>("mode");
        QTest::newRow("beam stays on the SMR") << true << int(ModeTrack);
        QTest::newRow("stops where it was") << false << int(ModePosition);
    }
    void abortedHome()
    {
        QFETCH(bool, smrInNest);
        QFETCH(int, mode);
        Fixture f;
        QVERIFY(f.run(f.device.Home(0)).success);
        if (!smrInNest) {
            f.control().moveSmr({{0, 1000, 0}});
            f.control().advance(10);
        }
        QCOMPARE(f.device.Home(0), 0);
        f.control().advance(0.5);
        QCOMPARE(f.device.AbortTask(), 0);
        const REALTIME_INFO rt = f.rt();
        QCOMPARE(rt.operationMode, mode);
        QCOMPARE(bool(rt.distanceError), !smrInNest);
    }

    void targetSearch_data()
    {
        QTest::addColumn<float>("distanceM");
        QTest::addColumn<bool>("found");
        QTest::newRow("at the SMR") << 1.0f << true;
        QTest::newRow("too far") << 3.0f << false;
    }
    void targetSearch()
    {
        QFETCH(float, distanceM);
        QFETCH(bool, found);
        Fixture f;
        f.control().placeSmrAt({0, 1000, 0});
        TARGET_EXTENDED aim{};
        aim.valid = 1;
        QVERIFY(f.run(f.device.JogTo(aim)).success);
        QCOMPARE(f.rt().operationMode, int(ModePosition));
        QCOMPARE(f.device.TargetSearch(distanceM, 50.0f, 40.0f), 0);
        QCOMPARE(f.rt().operationMode, int(ModeTargetSearch));
        const TASK_RESULT r = f.run(0);
        QCOMPARE(bool(r.success), found);
        const REALTIME_INFO rt = f.rt();
        QCOMPARE(rt.operationMode, found ? int(ModeTrack) : int(ModePosition));
        if (!found)
            QCOMPARE(r.errorCode, int(ZS_TARGET_NOT_FOUND));
        QVERIFY(!rt.trueIfm);
    }

    void remoteHome_data()
    {
        QTest::addColumn<float>("az");
        QTest::addColumn<bool>("found");
        QTest::newRow("at the SMR") << 0.0f << true;
        QTest::newRow("beside it") << 1.0f << false;
    }
    // Aims at az/el; the IFM takes the distance of X, Y, Z and the validity flag.
    void remoteHome()
    {
        QFETCH(float, az);
        QFETCH(bool, found);
        Fixture f;
        f.control().placeSmrAt({0, 1000, 0});
        RESET_CARTESIAN p{};
        p.Y = 1000.0f;
        p.az = az;
        p.IFM = true;
        p.flag = 1;
        const TASK_RESULT r = f.run(f.device.RemoteHome(p));
        QCOMPARE(r.taskCode, int(TaskHome));
        QCOMPARE(bool(r.success), found);
        const REALTIME_INFO rt = f.rt();
        QCOMPARE(bool(rt.trueIfm), found);
        if (found)
            QVERIFY(near(rt.distance, 1000.0, 1e-3));
        const zemsim::Switches sw = f.control().switches();
        QVERIFY(sw.hasRemoteHome);
        QCOMPARE(sw.lastRemoteHome.az, az);
        p.el = std::nanf("");
        QCOMPARE(f.device.RemoteHome(p), int(ZS_INVALID_ARGUMENT));
    }

    // Same seed and calls: the same records, noise included; another seed differs.
    void noiseRepeatsWithSeed()
    {
        auto sample = [](uint64_t seed) {
            Fixture f;
            zemsim::NoiseSettings noise;
            noise.seed = seed;
            f.control().setNoise(noise);
            f.run(f.device.Home(0));
            f.control().advance(0.123);
            return f.rt();
        };
        const REALTIME_INFO a = sample(7), b = sample(7), c = sample(8);
        QVERIFY(std::memcmp(&a, &b, sizeof a) == 0);
        QVERIFY(a.distance != c.distance);
        QVERIFY(near(a.distance, kP0, 0.003));
    }
};

QTEST_GUILESS_MAIN(TestZemModel)
#include "tst_zemmodel.moc"
