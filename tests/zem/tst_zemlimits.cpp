// What the simulated tracker holds and shows stays within what a tracker
// can: the update calls and switches refuse values beyond their limits and
// keep what they had; the beam finds the SMR only between the tracker's head
// (100 mm) and its reach; a remote home needs the SMR at its position; a
// reading over the zenith is reported as the direction it is.
#include "zem/zemtesthelpers.h"

#include <QtTest>

#include <cmath>

using zemsim::Placement;
using zemtest::Recorder;

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// A deterministic tracker without geometric or centring errors, tasks of one
// second, connected and homed on the 1.5" SMR in nest 0.
class Fixture {
public:
    Fixture()
    {
        zemsim::Control c = control();
        c.useDeterministicProfile();
        // Tasks take their time: no report before the clock runs.
        for (int task : {TaskHome, TaskJogTo})
            c.setTaskDuration(task, 1.0);
        zemsim::HiddenErrors e = c.errors();
        e.geometric = zemsim::GeometricErrors{0, 0, 0, 0, 0, 0};
        e.centring = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
        c.setErrors(e);
        if (zemtest::connect(device, recorder) == 0 && recorder.waitFor(1))
            homed = run(device.Home(0)).success;
    }
    zemsim::Control control() { return zemsim::control(&device); }
    TASK_RESULT run(int started) { return zemtest::runTask(device, recorder, started); }
    REALTIME_INFO rt() { return zemtest::record(device); }
    bool tracking()
    {
        const REALTIME_INFO r = rt();
        return r.operationMode == ModeTrack && !r.distanceError;
    }

    Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    CDevController controller{&device};
    bool homed = false;
};

bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

enum class Call {
    Birdbath,
    AdmOffset,
    AdmSlope,
    QvcBeam,
    QvcTvDistance,
    OnePoint,
    ThermalSlope,
    SmrOffset,
    ServoStep,
    TrackStep
};

} // namespace

Q_DECLARE_METATYPE(Call)

class TestZemLimits : public QObject {
    Q_OBJECT

private slots:
    // Each limit at its edge and just beyond; a refused value leaves the
    // working set as it was.
    void updatesKeepToWhatATrackerHolds_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("code");
        QTest::newRow("nest at 100 mm") << Call::Birdbath << 50.0f << 0;
        QTest::newRow("nest inside the head") << Call::Birdbath << 50.001f << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("ADM B at 10 mm") << Call::AdmOffset << -10.0f << 0;
        QTest::newRow("ADM B beyond") << Call::AdmOffset << 10.001f << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("ADM A at 100 ppm") << Call::AdmSlope << 1e-4f << 0;
        QTest::newRow("ADM A beyond") << Call::AdmSlope << -1.001e-4f << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("T beam at 1 degree") << Call::QvcBeam << -1.0f << 0;
        QTest::newRow("T beam beyond") << Call::QvcBeam << 1.0001f << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("T-V at 10 mm") << Call::QvcTvDistance << 10.0f << 0;
        QTest::newRow("T-V beyond") << Call::QvcTvDistance << -10.001f << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("one-point Z at 1 degree") << Call::OnePoint << 1.0f << 0;
        QTest::newRow("one-point Z beyond") << Call::OnePoint << -1.0001f << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("thermal slope at 10 mm/V") << Call::ThermalSlope << -10.0f << 0;
        QTest::newRow("thermal slope beyond") << Call::ThermalSlope << 10.001f << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("SMR ADM offset at 20 mm") << Call::SmrOffset << -20.0f << 0;
        QTest::newRow("SMR ADM offset beyond") << Call::SmrOffset << 20.001f << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("servo step half round") << Call::ServoStep << 180.0f << 0;
        QTest::newRow("servo step beyond") << Call::ServoStep << -180.001f << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("track step on the sensor") << Call::TrackStep << -32767.0f << 0;
        QTest::newRow("track step beyond") << Call::TrackStep << 32768.0f << int(ZS_INVALID_ARGUMENT);
    }
    void updatesKeepToWhatATrackerHolds()
    {
        QFETCH(Call, call);
        QFETCH(float, value);
        QFETCH(int, code);
        Fixture f;
        QVERIFY(f.homed);
        zemsim::PrmSet start = f.control().workingPrm();
        start.birdbath[0] = 150.0;
        f.control().setWorkingPrm(start);
        CDevController &c = f.controller;
        zemsim::PrmSet expected = start;
        int rc = -1;
        switch (call) {
        case Call::Birdbath: // P0 - correction
            rc = c.updateBirdBathCalib(value, 0);
            expected.birdbath[0] = 150.0 - double(value);
            break;
        case Call::AdmOffset:
        case Call::AdmSlope: {
            float p[4] = {0, 0, 0, 0};
            p[call == Call::AdmOffset ? 0 : 1] = value;
            rc = c.updateAdmUserParam(p);
            std::copy(p, p + 4, expected.adm.begin());
            break;
        }
        case Call::QvcBeam:
        case Call::QvcTvDistance: {
            float v[14] = {};
            const int i = call == Call::QvcBeam ? 3 : 5;
            v[i] = value;
            rc = c.updateQVC(v);
            expected.qvc[std::size_t(i)] = value;
            break;
        }
        case Call::OnePoint: {
            const float t[2] = {0, value};
            rc = c.updateOnePointQVC(t);
            expected.onePoint[1] = value;
            break;
        }
        case Call::ThermalSlope: {
            const float params[2] = {100, 1}, slopes[2] = {0.5f, value};
            rc = c.updateThermalCoef(9, params, slopes);
            expected.thermal = {9, {{100, 1}}, {{0.5f, value}}};
            break;
        }
        case Call::SmrOffset:
            rc = f.device.setSMRADMOffset(value);
            QCOMPARE(f.control().switches().smrAdmOffset, rc == 0 ? value : 0.0f);
            break;
        case Call::ServoStep:
        case Call::TrackStep:
            rc = c.SetControllerAction(value, 100, call == Call::ServoStep ? 1 : 3);
            break;
        }
        QCOMPARE(rc, code);
        QVERIFY(f.control().workingPrm() == (code == 0 ? expected : start));
    }

    // The SMR carried with the beam following: lost inside the tracker's
    // head and beyond its reach, where the record keeps the last reading.
    void theBeamReachesFromTheHeadToItsReach_data()
    {
        QTest::addColumn<double>("range"); // mm, along the y axis
        QTest::addColumn<bool>("followed");
        QTest::newRow("just outside the head") << 100.5 << true;
        QTest::newRow("inside the head") << 99.5 << false;
        QTest::newRow("at the tracker itself") << 0.0 << false;
        QTest::newRow("just within reach") << 79999.5 << true;
        QTest::newRow("beyond reach") << 80000.5 << false;
    }
    void theBeamReachesFromTheHeadToItsReach()
    {
        QFETCH(double, range);
        QFETCH(bool, followed);
        Fixture f;
        QVERIFY(f.homed);
        QCOMPARE(f.control().tracker().reach, 80000.0);
        const double offset = f.control().workingPrm().birdbath[0] - f.control().errors().birdbath[0];
        f.control().applyPlacement(Placement::at({0, 1000, 0}));
        const REALTIME_INFO before = f.rt();
        QVERIFY(f.tracking());
        f.control().applyPlacement(Placement::at({0, range, 0}));
        f.control().advance(0.1);
        const REALTIME_INFO r = f.rt();
        QCOMPARE(f.tracking(), followed);
        QVERIFY2(near(r.distance, followed ? range + offset : before.distance, 0.01),
                 qPrintable(QString::number(r.distance, 'f', 4)));
        QVERIFY(r.admDistance >= 0);
        if (followed)
            return;
        // Nothing to find there: neither a search nor the hand-over.
        QCOMPARE(f.device.SwitchToTrack(), int(ZS_NO_TARGET));
        QVERIFY(!f.tracking());
    }

    // The IFM starts from the position's distance: the SMR must be there.
    void remoteHomeNeedsTheSmrAtItsPosition_data()
    {
        QTest::addColumn<float>("stored"); // mm, along the y axis; the SMR at 1000 mm
        QTest::addColumn<bool>("found");
        QTest::newRow("at the SMR") << 1000.0f << true;
        QTest::newRow("within the capture radius") << 1000.9f << true;
        QTest::newRow("beyond it, on the same line") << 998.9f << false;
        QTest::newRow("at the tracker itself") << 0.0f << false;
    }
    void remoteHomeNeedsTheSmrAtItsPosition()
    {
        QFETCH(float, stored);
        QFETCH(bool, found);
        Fixture f;
        QVERIFY(f.homed);
        f.control().placeSmrAt({0, 1000, 0});
        RESET_CARTESIAN p{};
        p.Y = stored;
        p.IFM = true;
        p.flag = 1;
        const TASK_RESULT r = f.run(f.device.RemoteHome(p));
        QCOMPARE(r.taskCode, int(TaskHome));
        QCOMPARE(bool(r.success), found);
        QCOMPARE(f.tracking(), found);
        if (found)
            QVERIFY(near(f.rt().distance, stored, 1e-3));
    }

    // Past the zenith the reading is the direction over the top: the
    // elevation within 90 degrees, the azimuth turned half round, and x, y,
    // z the same point.
    void aReadingOverTheZenith()
    {
        Fixture f;
        QVERIFY(f.homed);
        zemsim::HiddenErrors e = f.control().errors();
        e.geometric.indexOffset = 0.01;
        f.control().setErrors(e);
        const double a = 30.0, el = 89.995, range = 2000.0;
        const zemsim::Vec3 p{range * std::cos(el * kRad) * std::sin(a * kRad),
                             range * std::cos(el * kRad) * std::cos(a * kRad), range * std::sin(el * kRad)};
        f.control().placeSmrAt(p);
        TARGET_EXTENDED t{};
        t.valid = 1;
        t.az = float(a);
        t.el = float(el);
        QVERIFY(f.run(f.device.JogTo(t)).success);
        QCOMPARE(f.device.SwitchToTrack(), 0);
        const REALTIME_INFO r = f.rt();
        QVERIFY2(near(r.elevation, 180.0 - (el + 0.01), 1e-4),
                 qPrintable(QString::number(r.elevation, 'f', 6)));
        QVERIFY2(near(r.azimuth, a - 180.0, 1e-4), qPrintable(QString::number(r.azimuth, 'f', 6)));
        const double ce = std::cos(r.elevation * kRad);
        QVERIFY(near(r.x, r.distance * ce * std::sin(r.azimuth * kRad), 1e-3));
        QVERIFY(near(r.y, r.distance * ce * std::cos(r.azimuth * kRad), 1e-3));
        QVERIFY(near(r.z, r.distance * std::sin(r.elevation * kRad), 1e-3));
    }
};

QTEST_GUILESS_MAIN(TestZemLimits)
#include "tst_zemlimits.moc"
