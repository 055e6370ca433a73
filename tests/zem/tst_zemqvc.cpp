// The full QVC of the simulated tracker: each pick measures the SMR in both
// faces through the hidden geometric errors, the fourth starts task 17, whose
// least squares finds the errors, and the update moves the compensation so a
// second QVC finds nothing left.
#include "zem/zemtesthelpers.h"

#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cmath>
#include <memory>

using zemsim::Placement;
using zemtest::Recorder;

namespace {

// The four targets that each session picks in this order; the fourth pick starts task 17, so every
// full QVC in these tests walks the whole list.
const char *const kPositions[4] = {"qvcA", "qvcB", "qvcC", "qvcD"};
// Multiplying radians by this gives degrees: pi/2 rad times kDeg is 90.
constexpr double kDeg = 180.0 / 3.14159265358979323846;

using Six = std::array<double, 6>; // squareness, T offset, Z offset, T beam, Z beam, T-V

// Puts the hidden errors in the order of the six results that getQVCResult fills, so within() can
// compare them index by index against what task 17 found.
Six asSix(const zemsim::GeometricErrors &g)
{
    return {{g.transitTilt, g.beamOffsetT, g.beamOffsetZ, g.beamTilt, g.indexOffset, g.transitOffset}};
}

// Brace initialisation is positional, so s[i] goes to the i-th declared field of GeometricErrors;
// the test rows rely on this to set the hidden errors from a Six.
zemsim::GeometricErrors fromSix(const Six &s)
{
    return {s[0], s[1], s[2], s[3], s[4], s[5]};
}

// A deterministic tracker in the QVC set-up, homed on the SMR in nest 0.
// timing: scenario text for the time section (picks and tasks that take time).
class Fixture {
public:
    // The order matters. The scenario file is written, and the variable set, before the device is
    // made. The variable is cleared right after, so a later Fixture without timing does not pick
    // up this file. Centring and geometric errors are edited on a copy and then written back. Only
    // after that does the tracker connect, stand in the QVC station, take the SMR in nest 0 and
    // home. The timing text becomes the value of the "time" key in a deterministic profile.
    explicit Fixture(const QByteArray &timing = {}, const Six *errors = nullptr)
    {
        if (!timing.isEmpty()) {
            QFile file(m_dir.filePath("timing.json"));
            if (file.open(QIODevice::WriteOnly))
                file.write(R"({"profile": "deterministic", "time": )" + timing + "}");
            file.close();
            qputenv("ZEMSIM_SCENARIO", file.fileName().toLocal8Bit());
        }
        m_device = std::make_unique<CZEMDevice>();
        // Cleared straight after the device exists, so the next Fixture built in the same process
        // starts from the default scenario.
        qunsetenv("ZEMSIM_SCENARIO");
        zemsim::Control c = control();
        if (timing.isEmpty())
            c.useDeterministicProfile();
        // The errors are read as a copy, so nothing changes until setErrors below.
        zemsim::HiddenErrors e = c.errors();
        // The SMR's centre is its optical centre: the points are the targets.
        for (auto &centring : e.centring)
            centring = zemsim::Vec3{};
        // Without errors the simulator keeps its default geometric errors, which the first test
        // reads back through control().
        if (errors)
            e.geometric = fromSix(*errors);
        c.setErrors(e);
        const QString dir = m_dir.path();
        // The temporary directory path is passed as UTF-16 and the recorder as the callback
        // context. On a 0 return the constructor waits until the recorder holds one report before
        // placing the tracker.
        if (device().Connect(reinterpret_cast<const zchar *>(dir.utf16()), 0, &Recorder::callback, &recorder,
                             nullptr) == 0)
            recorder.waitFor(1);
        // The station placement comes first, then the SMR goes into nest 0, where home() looks for
        // it.
        c.applyPlacement(Placement::station("qvc"));
        c.applyPlacement(Placement::inNest(0));
        // Kept rather than asserted here, so each test checks it with QVERIFY itself.
        homed = home();
    }

    CZEMDevice &device() { return *m_device; }
    zemsim::Control control() { return zemsim::control(m_device.get()); }
    CDevController controller() { return CDevController(m_device.get()); }

    // Counts the reports first, so that waitFor waits for one new report. The simulated clock is
    // moved by exactly the home task's duration so the task can finish, and the last report must
    // be a success.
    bool home()
    {
        const size_t before = recorder.count();
        if (device().Home(0) != 0)
            return false;
        control().advance(control().taskDuration(TaskHome));
        return recorder.waitFor(before + 1) && recorder.reports().back().result.success;
    }

    // The SMR carried to the target with the beam following.
    void carryTo(const char *target) { control().applyPlacement(Placement::atTarget(target)); }

    struct Status {
        int points = -1;
        bool ready = false, done = false;
    };
    Status status()
    {
        Status s;
        controller().getQVCStatus(s.points, s.ready, s.done);
        return s;
    }

    // One pick at the target, over once its time has passed.
    bool pickAt(const char *target, double seconds = 0)
    {
        carryTo(target);
        if (!status().ready || controller().QVCPick() != 0)
            return false;
        control().advance(seconds);
        return status().done;
    }

    // Four picks, then the report of task 17; its outcome.
    bool runQvc(TASK_RESULT &report)
    {
        if (controller().startQVC(2) != 0)
            return false;
        const size_t before = recorder.count();
        for (const char *position : kPositions)
            if (!pickAt(position))
                return false;
        // A zero advance gives the simulator one step to run the computation that the fourth pick
        // started when that computation is given no time.
        control().advance(0);
        if (!recorder.waitFor(before + 1))
            return false;
        report = recorder.reports().back().result;
        return report.taskCode == TaskQvc;
    }

    // A 0 return means the device had results to give. Here r takes the six results and extras the
    // eight per-pick differences.
    bool results(std::array<float, 6> &r, std::array<float, 8> &extras)
    {
        return controller().getQVCResult(r.data(), extras.data()) == 0;
    }
    // A QVC whose task 17 succeeded, and its results.
    bool succeeds(std::array<float, 6> &r, std::array<float, 8> &extras)
    {
        TASK_RESULT report{};
        return runQvc(report) && report.success && results(r, extras);
    }

    // Where a target lies from the tracker: azimuth, elevation (degrees), range (mm).
    std::array<double, 3> polarOf(const char *target)
    {
        const zemsim::Vec3 t = control().targetPosition(target);
        const double x = t.x - kStation.x, y = t.y - kStation.y, z = t.z - kStation.z;
        const double r = std::sqrt(x * x + y * y + z * z);
        return {{std::atan2(x, y) * kDeg, std::asin(z / r) * kDeg, r}};
    }

    // polarOf subtracts this. At the origin, a target's own coordinates are already its offsets
    // from the tracker.
    static constexpr zemsim::Vec3 kStation{0, 0, 0}; // the QVC set-up: where the tracker stands

    // Declared before m_device, so it is destroyed after the device that was connected to its
    // path. It is also built before the constructor body writes timing.json into it.
    QTemporaryDir m_dir;
    Recorder recorder; // outlives the device and its worker
    bool homed = false;

private:
    std::unique_ptr<CZEMDevice> m_device;
};

// Out-of-class definition of the static constexpr member. Code before C++17 needs it when the
// member is ODR-used; C++17 accepts it as redundant.
constexpr zemsim::Vec3 Fixture::kStation;

// The test is written as not(<=), so a NaN in either value counts as a mismatch. It stops at the
// first bad index and writes it into *why, which must not be null.
bool within(const std::array<float, 6> &found, const Six &expected, double tolerance, QString *why)
{
    for (std::size_t i = 0; i < 6; ++i) {
        if (!(std::fabs(found[i] - expected[i]) <= tolerance)) {
            *why = QStringLiteral("result %1: %2, expected %3")
                       .arg(i)
                       .arg(double(found[i]), 0, 'g', 10)
                       .arg(expected[i]);
            return false;
        }
    }
    return true;
}

} // namespace

// Lets QTest data columns and QFETCH carry Six, that is std::array<double, 6>.
Q_DECLARE_METATYPE(Six)

class TestZemQvc : public QObject {
    Q_OBJECT

private slots:
    // The extras are each pick's azimuth and elevation differences, front
    // minus back: twice the terms of one face.
    void picksDifferByTwiceTheFaceTerms()
    {
        Fixture f;
        QVERIFY(f.homed);
        std::array<float, 6> r{};
        std::array<float, 8> extras{};
        QVERIFY(f.succeeds(r, extras));
        const zemsim::GeometricErrors g = f.control().errors().geometric;
        for (int k = 0; k < 4; ++k) {
            const auto p = f.polarOf(kPositions[k]);
            // e goes back to radians for the trigonometry, and r is the range in mm.
            const double e = p[1] / kDeg, r = p[2];
            // Only the offset terms are converted with kDeg, so the tilts enter in the same
            // angular unit as the extras. For example, a level target at 1000 mm with beamOffsetT
            // 0.1 gives 0.1/1000 rad, about 0.00573 degrees, doubled to about 0.01146.
            const double da = 2 * (g.beamTilt / std::cos(e) + g.transitTilt * std::tan(e) +
                                   g.beamOffsetT / (r * std::cos(e)) * kDeg);
            const double de =
                2 * (g.indexOffset + (g.beamOffsetZ + g.transitOffset * std::sin(e)) / r * kDeg);
            // The extras are interleaved: pick k's azimuth difference sits at 2k and its elevation
            // difference at 2k+1.
            QVERIFY2(std::fabs(extras[std::size_t(2 * k)] - da) < 1e-7, qPrintable(QString::number(k)));
            QVERIFY2(std::fabs(extras[std::size_t(2 * k + 1)] - de) < 1e-7, qPrintable(QString::number(k)));
        }
    }

    void recoversTheErrorsAndTheUpdateRemovesThem_data()
    {
        QTest::addColumn<Six>("errors");
        // A value-initialised GeometricErrors: the row checks recovery of whatever those defaults
        // hold.
        QTest::newRow("default tracker") << asSix(zemsim::GeometricErrors{});
        QTest::newRow("none") << Six{{0, 0, 0, 0, 0, 0}};
        QTest::newRow("all negative") << Six{{-0.004, -0.07, -0.05, -0.003, -0.0025, -0.2}};
        QTest::newRow("mixed, large") << Six{{0.01, -0.3, 0.25, -0.008, 0.006, 0.5}};
    }
    void recoversTheErrorsAndTheUpdateRemovesThem()
    {
        QFETCH(Six, errors);
        // fromSix makes these the hidden errors, which task 17 must then recover within 1e-6.
        Fixture f({}, &errors);
        QVERIFY(f.homed);
        std::array<float, 6> r{};
        std::array<float, 8> extras{};
        QVERIFY(f.succeeds(r, extras));
        QString why;
        QVERIFY2(within(r, errors, 1e-6, &why), qPrintable(why));

        // Effective from the upload: the working set first.
        std::array<float, 14> values{};
        std::copy(r.begin(), r.end(), values.begin());
        std::copy(extras.begin(), extras.end(), values.begin() + 6);
        QCOMPARE(f.controller().updateQVC(values.data()), 0);
        // updateQVC touches only the working set. The stored set stays all zero until
        // uploadPRMFile.
        QCOMPARE(f.control().storedPrm().qvc, (std::array<float, 6>{{0, 0, 0, 0, 0, 0}}));
        QCOMPARE(f.control().workingPrm().qvc, r);
        QCOMPARE(f.control().workingPrm().qvcExtra, extras);
        QCOMPARE(f.controller().uploadPRMFile(), 0);

        // The hidden errors are unchanged, so with the uploaded compensation every recovered value
        // must be zero within 1e-6.
        QVERIFY(f.succeeds(r, extras));
        QVERIFY2(within(r, Six{{0, 0, 0, 0, 0, 0}}, 1e-6, &why), qPrintable(why));
    }

    // A pick of its time: front face, turnover in Position mode (never a
    // distance error), back face (the range short by twice the transit
    // offset at A, level), turnover back; done only at its end. The fourth
    // pick's computation reports after its own time.
    void aPickTurnsTheTrackerOver()
    {
        // A pick takes 0.6 s and the computation 0.5 s, so both can be watched partway through.
        Fixture f(R"({"tasks": {"qvcPick": 0.6, "qvcSolve": 0.5}})");
        QVERIFY(f.homed);
        QCOMPARE(f.controller().startQVC(2), 0);
        f.carryTo("qvcA");
        Fixture::Status s = f.status();
        QVERIFY(s.ready && !s.done);
        QCOMPARE(s.points, 0);
        // Each look is timed from this start, so advancing by start + at - now lands at the
        // absolute time of the look whatever earlier steps took.
        const double start = f.control().now();
        const double transitOffset = f.control().errors().geometric.transitOffset;
        double frontRange = 0;
        QCOMPARE(f.controller().QVCPick(), 0);
        struct Look {
            double at;
            int mode;
            int sightFlag;
        };
        // The looks run as follows. At 0.05 s the front face tracks. At 0.2 s the tracker turns
        // over in Position mode. At 0.35 s the back face tracks with sightFlag 0. At 0.5 s it
        // turns back.
        for (const Look look : {Look{0.05, ModeTrack, 1}, Look{0.2, ModePosition, 1},
                                Look{0.35, ModeTrack, 0}, Look{0.5, ModePosition, 1}}) {
            f.control().advance(start + look.at - f.control().now());
            REALTIME_INFO rt;
            rt.clear();
            QCOMPARE(f.device().getRTData(rt), 0);
            QCOMPARE(rt.operationMode, look.mode);
            QCOMPARE(int(rt.sightFlag), look.sightFlag);
            QVERIFY(!rt.distanceError);
            // The first look records the front range. The back-face look then checks that front
            // minus back is twice transitOffset within 1e-4.
            if (look.at < 0.1)
                frontRange = rt.distance;
            else if (rt.sightFlag == 0)
                QVERIFY2(std::fabs(frontRange - rt.distance - 2 * transitOffset) < 1e-4,
                         qPrintable(QString::number(frontRange - rt.distance, 'f', 6)));
            s = f.status();
            QVERIFY(!s.ready && !s.done);
            // While a pick runs, the status is neither ready nor done and a second pick is refused
            // with ZS_BUSY.
            QCOMPARE(f.controller().QVCPick(), int(ZS_BUSY));
        }
        // 0.5 s plus 0.1 s reaches the 0.6 s end of the pick, the first moment it counts as done.
        f.control().advance(0.1);
        s = f.status();
        QVERIFY(s.ready && s.done);
        QCOMPARE(s.points, 1);

        const size_t before = f.recorder.count();
        for (const char *position : {"qvcB", "qvcC", "qvcD"})
            QVERIFY(f.pickAt(position, 0.6));
        s = f.status();
        QVERIFY(!s.ready && s.done);
        QCOMPARE(s.points, 4);
        std::array<float, 6> r{};
        std::array<float, 8> extras{};
        // After the fourth pick the computation's 0.5 s has not passed yet. Results are still
        // ZS_NO_DATA and task 17 is current.
        QCOMPARE(f.controller().getQVCResult(r.data(), extras.data()), int(ZS_NO_DATA));
        QCOMPARE(f.control().currentTask(), int(TaskQvc));
        f.control().advance(0.5);
        QVERIFY(f.recorder.waitFor(before + 1));
        const TASK_RESULT report = f.recorder.reports().back().result;
        QCOMPARE(report.taskCode, int(TaskQvc));
        QVERIFY(report.success);
        QVERIFY(f.results(r, extras));
    }

    void unrepeatablePicksFailTheTask_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("code");
        QTest::newRow("two picks at one place") << "same place" << int(ZS_QVC_REPEATABILITY);
        QTest::newRow("beam broken during a pick") << "break" << int(ZS_QVC_REPEATABILITY);
        QTest::newRow("SMR moved during a pick") << "move" << int(ZS_QVC_REPEATABILITY);
        QTest::newRow("failure injected") << "inject" << int(ZS_INJECTED);
    }
    void unrepeatablePicksFailTheTask()
    {
        QFETCH(QString, fault);
        QFETCH(int, code);
        // Picks take 0.3 s, which each loop pass advances.
        Fixture f(R"({"tasks": {"qvcPick": 0.3}})");
        QVERIFY(f.homed);
        // Arms an injected failure for task 17 before the session starts, so the four good picks
        // still end in ZS_INJECTED.
        if (fault == "inject")
            f.control().failTask(TaskQvc, ZS_INJECTED, 1);
        QCOMPARE(f.controller().startQVC(2), 0);
        const size_t before = f.recorder.count();
        // In the "same place" row, the second pick repeats qvcA.
        const char *const places[4] = {"qvcA", fault == "same place" ? "qvcA" : "qvcB", "qvcC", "qvcD"};
        for (int k = 0; k < 4; ++k) {
            f.carryTo(places[k]);
            QCOMPARE(f.controller().QVCPick(), 0);
            // Each fault is applied during the third pick, after QVCPick has already accepted it.
            if (k == 2 && fault == "break") {
                f.control().breakBeam(true, 0.1);
            } else if (k == 2 && fault == "move") {
                zemsim::Vec3 p = f.control().smrPosition();
                p.z += 0.2;
                f.control().applyPlacement(Placement::at(p));
            }
            f.control().advance(0.3);
            // The extra 0.1 s and SwitchToTrack relock the beam, because the fourth QVCPick must
            // still return 0.
            if (k == 2 && fault == "break") {
                // The tracker needs the SMR found again before the last pick.
                f.control().advance(0.1);
                QCOMPARE(f.device().SwitchToTrack(), 0);
            }
        }
        f.control().advance(0);
        QVERIFY(f.recorder.waitFor(before + 1));
        const TASK_RESULT report = f.recorder.reports().back().result;
        QCOMPARE(report.taskCode, int(TaskQvc));
        QVERIFY(!report.success);
        QCOMPARE(report.errorCode, code);
        std::array<float, 6> r{};
        std::array<float, 8> extras{};
        // A failed task 17 leaves no results to read.
        QCOMPARE(f.controller().getQVCResult(r.data(), extras.data()), int(ZS_NO_DATA));
    }

    // A tracker holds at most 1 degree and 10 mm of each compensation: a
    // computation beyond that is as unrepeatable as picks at one place.
    void resultsBeyondATrackerFailTheTask_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("error");
        QTest::addColumn<bool>("found");
        // Results 0 and 3 are angles limited to 1 degree, and result 5 is a distance limited to 10
        // mm. Each row sits just inside or just beyond its limit.
        QTest::newRow("T beam at its limit") << 3 << -0.9999 << true;
        QTest::newRow("T beam beyond") << 3 << 1.0001 << false;
        QTest::newRow("squareness beyond") << 0 << -1.0001 << false;
        QTest::newRow("T-V distance at its limit") << 5 << 9.999 << true;
        QTest::newRow("T-V distance beyond") << 5 << -10.001 << false;
    }
    void resultsBeyondATrackerFailTheTask()
    {
        QFETCH(int, result);
        QFETCH(double, error);
        QFETCH(bool, found);
        Six errors{{0, 0, 0, 0, 0, 0}};
        // Only the chosen result is nonzero, so a failure can be traced to that one limit.
        errors[std::size_t(result)] = error;
        Fixture f({}, &errors);
        QVERIFY(f.homed);
        TASK_RESULT report{};
        QVERIFY(f.runQvc(report));
        QCOMPARE(bool(report.success), found);
        QCOMPARE(report.errorCode, found ? 0 : int(ZS_QVC_REPEATABILITY));
        std::array<float, 6> r{};
        std::array<float, 8> extras{};
        QCOMPARE(f.results(r, extras), found);
        QString why;
        if (found)
            QVERIFY2(within(r, errors, 1e-5, &why), qPrintable(why));
    }

    // The session's calls need an open session and a locked beam.
    void picksNeedASessionAndTheBeam()
    {
        Fixture f;
        QVERIFY(f.homed);
        f.carryTo("qvcA");
        // Before startQVC there is no session, so a pick is ZS_NOT_SUPPORTED.
        QCOMPARE(f.controller().QVCPick(), int(ZS_NOT_SUPPORTED));
        QCOMPARE(f.controller().startQVC(2), 0);
        f.control().breakBeam(true);
        Fixture::Status s = f.status();
        QVERIFY(!s.ready);
        QCOMPARE(f.controller().QVCPick(), int(ZS_NO_TARGET));
        f.control().breakBeam(false);
        // Restoring the beam is not enough: ready returns only after SwitchToTrack relocks.
        QCOMPARE(f.device().SwitchToTrack(), 0);
        QVERIFY(f.status().ready);
    }

    // AbortTask ends the session and drops its computation, but leaves a
    // home alone: the accepted wizard homes, then aborts.
    void abortEndsTheSessionButNotAHome()
    {
        // Homing takes 1.0 s and the computation 0.5 s. Picks take no time, so pickAt uses its
        // default of 0.
        Fixture f(R"({"tasks": {"home": 1.0, "qvcSolve": 0.5}})");
        QVERIFY(f.homed);
        QCOMPARE(f.controller().startQVC(2), 0);
        QVERIFY(f.pickAt("qvcA"));
        QVERIFY(f.pickAt("qvcB"));
        // The SMR goes back into nest 0 before Home, which needs it there.
        f.control().applyPlacement(Placement::inNest(0));
        const size_t before = f.recorder.count();
        QCOMPARE(f.device().Home(0), 0);
        // The abort comes while Home is running. The session closes and picks are refused, but
        // Home stays the current task and still reports after its second.
        QCOMPARE(f.device().AbortTask(), 0);
        QCOMPARE(f.control().switches().qvcSession, 0);
        QCOMPARE(f.control().currentTask(), int(TaskHome));
        QCOMPARE(f.controller().QVCPick(), int(ZS_NOT_SUPPORTED));
        f.control().advance(1.0);
        QVERIFY(f.recorder.waitFor(before + 1));
        QCOMPARE(f.recorder.reports().back().result.taskCode, int(TaskHome));
        QVERIFY(f.recorder.reports().back().result.success);

        // During the computation: task 17 never reports.
        QCOMPARE(f.controller().startQVC(2), 0);
        for (const char *position : kPositions)
            QVERIFY(f.pickAt(position));
        QCOMPARE(f.control().currentTask(), int(TaskQvc));
        QCOMPARE(f.device().AbortTask(), 0);
        QCOMPARE(f.control().currentTask(), 0);
        // The wait is longer than the 0.5 s computation. Nothing is queued, and the count still
        // shows only the home report.
        f.control().advance(1.0);
        QCOMPARE(f.control().waitingReports(), 0);
        QCOMPARE(f.recorder.count(), before + 1);
    }

    void tolerancesAndUpdateChecks()
    {
        Fixture f;
        QVERIFY(f.homed);
        std::array<float, 6> tolerances{};
        QCOMPARE(f.controller().getQVCTolerance(tolerances.data()), 0);
        QCOMPARE(tolerances, (std::array<float, 6>{{0.05f, 0.002f, 0.0f, 0.002f, 0.0f, 0.1f}}));

        std::array<float, 14> values{};
        // A nonzero working value, so a partly applied update would show as a change at qvc[3].
        values[3] = 0.001f;
        for (float bad : {std::nanf(""), INFINITY}) {
            // Index 9 is the fourth extra. A NaN or infinity there rejects the whole update, and
            // working qvc[3] stays 0.
            values[9] = bad;
            QCOMPARE(f.controller().updateQVC(values.data()), int(ZS_INVALID_ARGUMENT));
            QCOMPARE(f.control().workingPrm().qvc[3], 0.0f);
        }

        // Queued results come back as they are, a value that is not a number too.
        const std::array<float, 6> queued{{0.001f, std::nanf(""), 0, 0, 0, 0}};
        // The next computation returns these values as they are and still reports success. The NaN
        // passes through untouched.
        f.control().queueQvcResult(queued);
        std::array<float, 6> r{};
        std::array<float, 8> extras{};
        QVERIFY(f.succeeds(r, extras));
        QCOMPARE(r[0], 0.001f);
        QVERIFY(std::isnan(r[1]));
    }
};

// The class is declared in this .cpp, so its moc output has to be included here, after QTEST_MAIN
// builds main.
QTEST_MAIN(TestZemQvc)
#include "tst_zemqvc.moc"
