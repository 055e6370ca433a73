// The sight check of the simulated tracker: the SMR measured in front sight,
// the turnover in Position mode, back sight and the turnover back, as the
// real-time record shows them; the result from the hidden beam deviations;
// and the one-point QVC's update that takes them out.
#include "zem/zemtesthelpers.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using zemsim::Placement;
using zemtest::Recorder;

namespace {

constexpr double kCheck = 6.0; // seconds

// A deterministic tracker homed on nest 0, then following the SMR to the
// far point; only the beam deviations are wrong.
class Fixture {
public:
    Fixture(double beamTilt, double indexOffset)
    {
        m_device = std::make_unique<CZEMDevice>();
        zemsim::Control c = control();
        c.useDeterministicProfile();
        c.setTaskDuration(TaskSightCheck, kCheck);
        zemsim::HiddenErrors e = c.errors();
        e.geometric = {0.0007, 0, 0, beamTilt, indexOffset, 0.03};
        c.setErrors(e);
        const QString dir = m_dir.path();
        if (device().Connect(reinterpret_cast<const zchar *>(dir.utf16()), 0, &Recorder::callback, &recorder,
                             nullptr) == 0)
            recorder.waitFor(1);
        c.applyPlacement(Placement::inNest(0));
        if (device().Home(0) == 0) {
            c.advance(c.taskDuration(TaskHome));
            recorder.waitFor(2);
        }
        c.applyPlacement(Placement::atTarget("far"));
    }

    CZEMDevice &device() { return *m_device; }
    zemsim::Control control() { return zemsim::control(m_device.get()); }

    REALTIME_INFO read()
    {
        REALTIME_INFO rt;
        rt.clear();
        device().getRTData(rt);
        return rt;
    }

    // A whole check; true when it reported success.
    bool check()
    {
        const size_t before = recorder.count();
        if (device().BKSightChecking() != 0)
            return false;
        control().advance(kCheck);
        return recorder.waitFor(before + 1) && recorder.reports().back().result.taskCode == TaskSightCheck &&
               recorder.reports().back().result.success;
    }

    Recorder recorder;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CZEMDevice> m_device;
};

} // namespace

class TestZemSightCheck : public QObject {
    Q_OBJECT

private slots:
    void phasesAsTheRecordShowsThem();
    void backSightAsTheRecordShowsIt_data();
    void backSightAsTheRecordShowsIt();
    void differencesAreTwiceTheDeviations();
    void refusedWithoutTracking();
    void abortedMidTurnover();
    void onePointUpdateTakesThemOut();
};

// Front (Track, front sight), turnover (Position, no error the main window
// would re-home on), back (Track, back sight), turnover back, then Track in
// front sight with the report.
void TestZemSightCheck::phasesAsTheRecordShowsThem()
{
    Fixture f(0.002, -0.001);
    QCOMPARE(f.device().BKSightChecking(), 0);
    struct Expect {
        double at;
        int mode;
        int sightFlag;
    };
    const Expect phases[] = {
        {0.5, ModeTrack, 1}, {1.5, ModePosition, 1}, {3.5, ModeTrack, 0}, {5.0, ModePosition, 1}};
    double now = 0;
    for (const Expect &e : phases) {
        f.control().advance(e.at - now);
        now = e.at;
        const REALTIME_INFO rt = f.read();
        QCOMPARE(int(rt.operationMode), e.mode);
        QCOMPARE(int(rt.sightFlag), e.sightFlag);
        QVERIFY(!rt.distanceError && !rt.pathError);
        QCOMPARE(f.device().getCurrentTask(), int(TaskSightCheck));
    }
    QCOMPARE(f.recorder.count(), size_t(2));
    f.control().advance(kCheck - now);
    QVERIFY(f.recorder.waitFor(3));
    QCOMPARE(f.recorder.reports().back().result.taskCode, int(TaskSightCheck));
    QVERIFY(f.recorder.reports().back().result.success);
    const REALTIME_INFO rt = f.read();
    QCOMPARE(int(rt.operationMode), int(ModeTrack));
    QCOMPARE(int(rt.sightFlag), 1);
}

void TestZemSightCheck::backSightAsTheRecordShowsIt_data()
{
    QTest::addColumn<double>("transitOffset"); // o_TV, mm
    QTest::addColumn<double>("elevation");     // of the SMR, degrees
    QTest::newRow("none, level") << 0.0 << 0.0;
    QTest::newRow("0.03 mm, level") << 0.03 << 0.0;
    QTest::newRow("0.05 mm, 40 degrees up") << 0.05 << 40.0;
    QTest::newRow("-0.08 mm, 25 degrees down") << -0.08 << -25.0;
}

// The record in back sight is the back face's reading: every angular term
// with the other sign, and the range short by twice the transit offset's
// share, r_B = r - 2 o_TV cos e. Front minus back, in the record itself.
void TestZemSightCheck::backSightAsTheRecordShowsIt()
{
    QFETCH(double, transitOffset);
    QFETCH(double, elevation);
    const double beamTilt = 0.002, indexOffset = -0.001;
    Fixture f(beamTilt, indexOffset);
    zemsim::Control c = f.control();
    zemsim::HiddenErrors e = c.errors();
    e.geometric.transitOffset = transitOffset;
    c.setErrors(e);
    const double rho = 180.0 / M_PI, range = 2500.0;
    const double el = elevation / rho, az = 30.0 / rho;
    c.applyPlacement(Placement::at(
        {range * std::cos(el) * std::sin(az), range * std::cos(el) * std::cos(az), range * std::sin(el)}));
    QCOMPARE(f.device().BKSightChecking(), 0);
    c.advance(0.5);
    const REALTIME_INFO front = f.read();
    c.advance(3.0);
    const REALTIME_INFO back = f.read();
    QCOMPARE(int(front.sightFlag), 1);
    QCOMPARE(int(back.sightFlag), 0);
    const zemsim::GeometricErrors &g = e.geometric;
    const double da = 2 * (g.beamTilt / std::cos(el) + g.transitTilt * std::tan(el) +
                           g.beamOffsetT / (range * std::cos(el)) * rho);
    const double de = 2 * (g.indexOffset + (g.beamOffsetZ + g.transitOffset * std::sin(el)) / range * rho);
    const double dr = 2 * transitOffset * std::cos(el);
    QVERIFY2(std::fabs(double(front.distance) - double(back.distance) - dr) < 3e-4,
             qPrintable(QString::number(double(front.distance) - double(back.distance), 'f', 6)));
    QVERIFY2(std::fabs(double(front.azimuth) - double(back.azimuth) - da) < 1e-5,
             qPrintable(QString::number(double(front.azimuth) - double(back.azimuth), 'f', 7)));
    QVERIFY2(std::fabs(double(front.elevation) - double(back.elevation) - de) < 1e-5,
             qPrintable(QString::number(double(front.elevation) - double(back.elevation), 'f', 7)));
    // X, Y and Z are those of the back face's angles and range.
    const double bAz = double(back.azimuth) / rho, bEl = double(back.elevation) / rho;
    const double bR = double(back.distance);
    QVERIFY(std::fabs(double(back.z) - bR * std::sin(bEl)) < 1e-3);
    QVERIFY(std::fabs(double(back.x) - bR * std::cos(bEl) * std::sin(bAz)) < 1e-3);
    // Front again after the turnover back.
    c.advance(kCheck);
    QVERIFY(f.recorder.waitFor(3));
    const REALTIME_INFO after = f.read();
    QVERIFY(std::fabs(double(after.distance) - double(front.distance)) < 3e-4);
}

// Level at the far point the differences are twice the beam deviations,
// whatever the squareness; the angles are the front and back readings.
void TestZemSightCheck::differencesAreTwiceTheDeviations()
{
    Fixture f(0.0031, -0.0022);
    QVERIFY(f.check());
    D_VECTOR4 angles;
    D_VECTOR2 differences;
    bool flag = false;
    QCOMPARE(f.device().getBKCheckingResult(angles, differences, flag), 0);
    QVERIFY(flag);
    QVERIFY(std::fabs(differences.x - 0.0062) < 1e-9);
    QVERIFY(std::fabs(differences.y + 0.0044) < 1e-9);
    QVERIFY(std::fabs(angles.a - angles.c - 0.0062) < 1e-9);
    QVERIFY(std::fabs(angles.b - angles.d + 0.0044) < 1e-9);
    QVERIFY(std::fabs((angles.a + angles.c) / 2 - 30.0) < 0.01);
}

void TestZemSightCheck::refusedWithoutTracking()
{
    Fixture f(0.001, 0.001);
    QCOMPARE(f.device().SwitchToIdle(), 0);
    QCOMPARE(f.device().BKSightChecking(), int(ZS_NO_TARGET));
    D_VECTOR4 angles;
    D_VECTOR2 differences;
    bool flag = true;
    QCOMPARE(f.device().getBKCheckingResult(angles, differences, flag), 0);
    QVERIFY(!flag);
}

// Stopped in the turnover: no report, the tracker follows the SMR in front
// sight again, and no result is made up.
void TestZemSightCheck::abortedMidTurnover()
{
    Fixture f(0.001, 0.001);
    QCOMPARE(f.device().BKSightChecking(), 0);
    f.control().advance(2.0);
    QCOMPARE(f.device().AbortTask(), 0);
    f.control().advance(kCheck);
    QCOMPARE(f.recorder.count(), size_t(2));
    const REALTIME_INFO rt = f.read();
    QCOMPARE(int(rt.operationMode), int(ModeTrack));
    QCOMPARE(int(rt.sightFlag), 1);
    QCOMPARE(f.device().getCurrentTask(), 0);
    D_VECTOR4 angles;
    D_VECTOR2 differences;
    bool flag = true;
    f.device().getBKCheckingResult(angles, differences, flag);
    QVERIFY(!flag);
}

// Half the differences, uploaded, leave nothing to find; a value that is no
// number is refused and changes nothing.
void TestZemSightCheck::onePointUpdateTakesThemOut()
{
    Fixture f(0.0031, -0.0022);
    CDevController controller(&f.device());
    const float bad[2] = {NAN, 0.001f};
    QCOMPARE(controller.updateOnePointQVC(bad), int(ZS_INVALID_ARGUMENT));
    const float halves[2] = {0.0031f, -0.0022f};
    QCOMPARE(controller.updateOnePointQVC(halves), 0);
    QVERIFY(f.check());
    D_VECTOR4 angles;
    D_VECTOR2 differences;
    bool flag = false;
    f.device().getBKCheckingResult(angles, differences, flag);
    QVERIFY2(std::fabs(differences.x - 0.0062) < 1e-9, "the update waits for the upload");
    QCOMPARE(controller.uploadPRMFile(), 0);
    QVERIFY(f.check());
    f.device().getBKCheckingResult(angles, differences, flag);
    QVERIFY(std::fabs(differences.x) < 1e-7 && std::fabs(differences.y) < 1e-7);
}

QTEST_MAIN(TestZemSightCheck)
#include "tst_zemsightcheck.moc"
