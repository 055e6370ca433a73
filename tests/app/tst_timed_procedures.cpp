// Each built procedure once through the main window against a tracker whose
// tasks and samples take (scaled) time and whose demo operator carries the
// SMR: the picks come as soon as the page has what it asks for (a series'
// target once its last sample is in, the SMR check's pose once the operator
// has turned it; the operator holds still while a sample is taken), and
// every home of a run meets the one before it still running. Results equal
// the errors put into the tracker, and each run ends with the tracker homed
// on the nest the program records.
#include "common/progresswait.h"
#include "core/logfile.h"
#include "proceduredrivers.h"
#include "qvcdriver.h"
#include "sightdriver.h"
#include "wizards/distance/bbresultwzd.h"

#include <QtTest>
#include <array>
#include <cmath>

using namespace mwtest;

namespace {

// Simulated seconds per wall second.
constexpr double kScale = 100;
const std::array<double, 3> kBelief{{158.762, 171.442, 166.710}}; // the default parameter set
constexpr double kAdmOffset = 0.031;                              // B, mm
constexpr double kAdmSlope = 1.9e-5;                              // A

// The tracker's true nest distances: belief minus these. The operator sets
// the SMR down exactly on each target, so the results are these errors to
// within the noise.
std::function<void(zemsim::Control &)> tracker(std::array<double, 3> birdbathErrors,
                                               bool compensatedAngles = false)
{
    return [=](zemsim::Control &c) {
        c.setTimeMode(zemsim::TimeMode::RealTime, kScale);
        zemsim::NoiseSettings noise = c.noise();
        noise.seating = 0;
        c.setNoise(noise);
        zemsim::HiddenErrors e = c.errors();
        for (std::size_t i = 0; i < 3; ++i)
            e.birdbath[i] = kBelief[i] - birdbathErrors[i];
        e.admOffset = kAdmOffset;
        e.admSlope = kAdmSlope;
        if (compensatedAngles)
            e.geometric = zemsim::GeometricErrors{0, 0, 0, 0, 0, 0};
        c.setErrors(e);
    };
}

} // namespace

class TestTimedProcedures : public QObject, public WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void birdbathConventional();
    void birdbathScaleBar();
    void smrCheck();
    void admVerification();
    void admCalibration();
    void fullQvc();
    void sightChecks();

private:
    void open(std::function<void(zemsim::Control &)> configure);
    void runBirdbath(drive::BirdbathRun &run);
    void expectHomedOnRecordedNest();
};

void TestTimedProcedures::init()
{
    openServices();
    services->clock().setScale(10);
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
}

void TestTimedProcedures::cleanup()
{
    if (window && QTest::currentTestFailed())
        drive::printTrace(sim(*window));
    closeAll();
    g_logFile.close();
}

void TestTimedProcedures::open(std::function<void(zemsim::Control &)> configure)
{
    buildWindow(std::move(configure), false);
    QVERIFY(connectAndSettle(*window));
    QVERIFY(drive::waitForRest(*window));
}

void TestTimedProcedures::runBirdbath(drive::BirdbathRun &run)
{
    QVERIFY2(drive::birdbathFromMenu(*window, run), qPrintable(run.failure));
}

// Once the last home is over, the tracker tracks the SMR in the nest the
// main window names, its distance the one the tracker believes of it.
void TestTimedProcedures::expectHomedOnRecordedNest()
{
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    QTRY_VERIFY_WITH_TIMEOUT(c.currentTask() == 0 && !w.homingInProgress, drive::kStepMs);
    QVERIFY(drive::waitForRest(w));
    QCOMPARE(c.smrNest(), w.currentSmrIndex);
    REALTIME_INFO rt;
    rt.clear();
    QCOMPARE(w.device->getRTData(rt), 0);
    QCOMPARE(rt.operationMode, int(ModeTrack));
    QVERIFY(rt.trueIfm);
    const double belief = c.storedPrm().birdbath[std::size_t(w.currentSmrIndex)];
    QVERIFY2(std::fabs(rt.distance - belief) < 0.005, qPrintable(QString::number(rt.distance, 'f', 4)));
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
}

// 0.5" and 7/8" without 1.5": the run moves the main window's nest away
// from the one it began with and back.
void TestTimedProcedures::birdbathConventional()
{
    const std::array<double, 3> errors{{0.0, -0.007, 0.016}};
    open(tracker(errors));
    if (QTest::currentTestFailed())
        return;
    drive::BirdbathRun run;
    run.sizes = {{false, true, true}};
    runBirdbath(run);
    if (QTest::currentTestFailed())
        return;
    for (std::size_t i : {1u, 2u})
        QVERIFY2(std::fabs(run.corrections[i] - errors[i]) < 0.001,
                 qPrintable(QStringLiteral("size %1: %2").arg(i).arg(double(run.corrections[i]))));
    QCOMPARE(sim(*window).uploadCount(), 1);
    QCOMPARE(window->currentSmrIndex, 0);
    expectHomedOnRecordedNest();
}

void TestTimedProcedures::birdbathScaleBar()
{
    const std::array<double, 3> errors{{0.013, 0.0, 0.0}};
    open(tracker(errors, true));
    if (QTest::currentTestFailed())
        return;
    drive::BirdbathRun run;
    run.scaleBar = true;
    runBirdbath(run);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(std::fabs(run.corrections[0] - errors[0]) < 0.001,
             qPrintable(QString::number(run.corrections[0])));
    expectHomedOnRecordedNest();
}

// The 0.5" SMR checked: its centring error shows between opposite rolls.
void TestTimedProcedures::smrCheck()
{
    open(tracker({{0, 0, 0}}));
    if (QTest::currentTestFailed())
        return;
    MainWindow &w = *window;
    const zemsim::Vec3 c = sim(w).errors().centring[1];
    const double centring = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    drive::SmrCheckRun run;
    run.size = 1;
    QVERIFY2(drive::smrCheckFromMenu(w, run), qPrintable(run.failure));
    for (std::size_t pair : {0u, 1u}) {
        const double apart = drive::apart(run.records[pair], run.records[pair + 2]);
        QVERIFY2(std::fabs(apart - 2 * centring) < 0.001, qPrintable(QString::number(apart, 'f', 5)));
    }
    QCOMPARE(w.sessionReport.text.count(QStringLiteral("Tracker System Check : SMR Quality Check.")), 1);
    QCOMPARE(w.currentSmrIndex, 0);
    expectHomedOnRecordedNest();
}

// Manual picks while the SMR goes along the rail: each point's IFM - ADM
// falls with the ADM distance by the ADM's slope error.
void TestTimedProcedures::admVerification()
{
    open(tracker({{0, 0, 0}}));
    if (QTest::currentTestFailed())
        return;
    const QString failure = drive::admVerification(*window, true, 8, false);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const AdmCaptureArea &area = drive::verificationArea();
    QCOMPARE(int(area.collected), 8);
    QVERIFY(area.admDistances[8] - area.admDistances[1] > 1000);
    const double found = drive::verificationSlope();
    QVERIFY2(std::fabs(found + kAdmSlope) < drive::slopeTolerance(area), qPrintable(QString::number(found)));
    QCOMPARE(window->sessionReport.text.count(QStringLiteral("Tracker System Check : ADM Verification")), 1);
}

// Stable points along the rail: the fit finds the slope error; afterwards a
// verification finds the ADM agreeing with the IFM.
void TestTimedProcedures::admCalibration()
{
    open(tracker({{0, 0, 0}}));
    if (QTest::currentTestFailed())
        return;
    drive::AdmCalibrationRun run;
    run.manual = false;
    run.points = 5;
    run.paced = false;
    drive::admCalibration(*window, run);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    QVERIFY2(std::fabs(run.coefficientA - kAdmSlope) < drive::slopeTolerance(g_captureData.admCalibration),
             qPrintable(QString::number(run.coefficientA)));
    QCOMPARE(sim(*window).uploadCount(), 1);
    expectHomedOnRecordedNest();

    const QString failure = drive::admVerification(*window, false, 5, false);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const AdmCaptureArea &area = drive::verificationArea();
    for (zulong k = 1; k <= area.collected; ++k)
        QVERIFY2(std::fabs(area.ifmDistances[k] - area.admDistances[k]) < 0.01,
                 qPrintable(QStringLiteral("at %1: %2")
                                .arg(area.ifmDistances[k])
                                .arg(area.ifmDistances[k] - area.admDistances[k])));
}

// The operator walks the SMR from position to position once the tracker
// follows it after a pick, and the page mostly notices the point is in only
// after the SMR has left. The errors put into the tracker come back within
// the noise; Finish/Update writes them and the tracker ends homed.
void TestTimedProcedures::fullQvc()
{
    const std::array<double, 6> truth{{-0.0021, 0.034, 0.012, 0.0031, -0.0017, -0.052}};
    open([&](zemsim::Control &c) {
        tracker({{0, 0, 0}})(c);
        zemsim::HiddenErrors e = c.errors();
        e.geometric = {truth[0], truth[1], truth[2], truth[3], truth[4], truth[5]};
        c.setErrors(e);
    });
    if (QTest::currentTestFailed())
        return;
    drive::QvcRun run;
    QVERIFY2(drive::qvcFromMenu(*window, run), qPrintable(run.failure));
    QCOMPARE(run.status, 0);
    // Angles in degrees, offsets in mm: ten times the noise's spread.
    const double within[6] = {1e-4, 3e-3, 3e-3, 1e-4, 1e-4, 3e-3};
    for (std::size_t i = 0; i < 6; ++i)
        QVERIFY2(std::fabs(run.values[i] - truth[i]) < within[i],
                 qPrintable(QStringLiteral("result %1: %2").arg(i).arg(double(run.values[i]))));
    QCOMPARE(sim(*window).uploadCount(), 1);
    // The update's confirmation is the program's own, the only box: no error
    // box, no warning of the switch to Track the still homing tracker refused.
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{QStringLiteral(
                 "The PRM file was updated with the full QVC result and uploaded to the tracker.")});
    services->prompts().clear();
    expectHomedOnRecordedNest();
}

// The operator carries the SMR out to the far point while the measuring page
// waits; the user measures once it rests. Between each sight check's report
// and the page's read of its result the SMR is carried on, which must not
// change the result. The check fails on the tracker's beam deviations; half
// the differences at the far point are those, the one-point update takes
// them in and the check that follows passes.
void TestTimedProcedures::sightChecks()
{
    open(tracker({{0, 0, 0}}));
    if (QTest::currentTestFailed())
        return;
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const zemsim::GeometricErrors g = c.errors().geometric;
    const double rho = 180.0 / M_PI;
    const double far = 5000.0;
    const double t = g.beamTilt + g.beamOffsetT / far * rho;
    const double z = g.indexOffset + g.beamOffsetZ / far * rho;
    int carried = 0;
    QObject::connect(&w.taskReports, &TaskReportRelay::taskReport, &w, [&](TASK_RESULT *report) {
        if (report->taskCode != TaskSightCheck)
            return;
        c.applyPlacement(zemsim::Placement::atTarget(carried++ % 2 ? "far" : "away"));
    });
    drive::FrontBackRun before;
    QVERIFY2(drive::frontBackFromMenu(w, before), qPrintable(before.failure));
    QVERIFY(!before.results[0].azimuthWithin);
    drive::OnePointRun run;
    QVERIFY2(drive::onePointFromMenu(w, run), qPrintable(run.failure));
    QCOMPARE(carried, 3);
    // Ten times the noise's spread.
    QVERIFY2(std::fabs(run.beamDeviationT - t) < 1e-4,
             qPrintable(QString::number(double(run.beamDeviationT))));
    QVERIFY2(std::fabs(run.beamDeviationZ - z) < 1e-4,
             qPrintable(QString::number(double(run.beamDeviationZ))));
    QCOMPARE(c.uploadCount(), 1);
    QVERIFY(run.followOnRan);
    QVERIFY(run.followOn.results[0].azimuthWithin && run.followOn.results[0].elevationWithin);
    const QString messages = drive::deviceMessages(services->prompts());
    QVERIFY2(messages.isEmpty(), qPrintable(messages));
}

QTEST_MAIN(TestTimedProcedures)
#include "tst_timed_procedures.moc"
