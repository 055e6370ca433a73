// The default tracker, as a person meets it: no scenario, the real clock, no
// control of the simulated tracker at all. The built procedures run from the
// main window by clicks (and the few fields a user types), the demo operator
// carrying the SMR and the tracker as the pages ask. The results are the
// default tracker's own errors. The ADM procedures: tst_clickonly_adm.
#include "defaulttrackerrig.h"
#include "proceduredrivers.h"
#include "qvcdriver.h"
#include "sightdriver.h"

#include <QGroupBox>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cmath>

using namespace mwtest;

namespace {

// The default tracker's errors: believed minus true nest distance, mm; the
// 1.5" SMR's centring error, mm.
const std::array<double, 3> kBirdbathErrors{{0.012, -0.008, 0.020}};
constexpr double kCentring = 0.003;
constexpr double kBeamTilt = 0.0025; // degrees: the T beam deviation
// Each time the operator sets the SMR onto a target it sits off it by this
// much on each axis (one standard deviation), mm.
constexpr double kSeating = 0.002;
// A target distance joins two seatings: off by sqrt(2) kSeating along the
// line. A series' mean of two distances is off by kSeating, and the
// correction, half the inside mean minus the outside one, by kSeating /
// sqrt(2). Four of those, and the noise's share.
const double kCorrectionTolerance = 0.001 + 4 * kSeating / std::sqrt(2.0);

// The spread readout of a birdbath measuring page after its series.
void collectRms(QWizard *wz, QStringList &seen)
{
    QWizardPage *page = wz->currentPage();
    auto *box = page->findChild<QGroupBox *>(QStringLiteral("trk1"));
    auto *value = page->findChild<TextWidget *>(QStringLiteral("trk1Val"));
    if (box && value && box->title() == QCoreApplication::translate("BbMeasurePage", "RMS Value"))
        seen << value->text.trimmed();
}

} // namespace

class TestClickOnlyProcedures : public QObject, public DefaultTrackerRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void birdbathConventional();
    void birdbathScaleBar();
    void smrCheck();
    void fullQvc();
    void sightChecks_data();
    void sightChecks();

private:
    void runBirdbath(drive::BirdbathRun &run);
};

void TestClickOnlyProcedures::init()
{
    openDefaultTracker(true);
}

void TestClickOnlyProcedures::cleanup()
{
    closeDefaultTracker();
}

void TestClickOnlyProcedures::runBirdbath(drive::BirdbathRun &run)
{
    QVERIFY2(drive::birdbathFromMenu(*window, run), qPrintable(run.failure));
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
}

// The operator seats the SMR anew on each target at every pick: each
// series shows the spread of its distances, and the correction is the
// default tracker's birdbath error within what the seating leaves.
void TestClickOnlyProcedures::birdbathConventional()
{
    drive::BirdbathRun run;
    QStringList rms;
    run.onValues = [&](QWizard *wz) { collectRms(wz, rms); };
    runBirdbath(run);
    if (QTest::currentTestFailed())
        return;
    // The operator sets the SMR on target 1 for the first pick and on
    // target 2 for the second: each alignment passes on its first pair.
    QCOMPARE(run.alignAttempts, 2);
    QVERIFY2(rms.size() >= 2, qPrintable(rms.join(QLatin1String(", "))));
    QVERIFY2(std::any_of(rms.begin(), rms.end(), [](const QString &v) { return v.toDouble() > 0; }),
             qPrintable(rms.join(QLatin1String(", "))));
    QVERIFY2(std::fabs(run.corrections[0] - kBirdbathErrors[0]) < kCorrectionTolerance,
             qPrintable(QString::number(run.corrections[0])));
    QCOMPARE(window->sessionReport.text.count(QStringLiteral("Operation : Birdbath Calibration.")), 1);
}

// The bar's nests are seen about 100 degrees apart, so the tracker's own
// angle errors (its QVC is not done) enter the result beside the birdbath
// error: within the wizard's tolerance, not within the noise. So does the
// seating of the SMR on the two nests, off the bar's length by sqrt(2)
// kSeating; with L^2 = r1^2 + r2^2 - 2 r1 r2 cos(gamma) of the ranges less
// the error, the error moves by L / ((r1 + r2)(1 - cos(gamma))) per mm of
// length: L = 2300, r1 + r2 about 3000 mm, gamma 100 degrees.
void TestClickOnlyProcedures::birdbathScaleBar()
{
    drive::BirdbathRun run;
    run.scaleBar = true;
    runBirdbath(run);
    if (QTest::currentTestFailed())
        return;
    // The bar's alignment passes on its first pair of picks.
    QCOMPARE(run.alignAttempts, 1);
    const double perLength = 2300.0 / (3000.0 * (1 - std::cos(100.0 * M_PI / 180.0)));
    const double tolerance = 0.005 + 4 * perLength * std::sqrt(2.0) * kSeating;
    QVERIFY2(std::fabs(run.corrections[0] - kBirdbathErrors[0]) < tolerance,
             qPrintable(QString::number(run.corrections[0])));
}

// The 1.5" SMR's centring error shows between opposite rolls.
void TestClickOnlyProcedures::smrCheck()
{
    MainWindow &w = *window;
    drive::SmrCheckRun run;
    QVERIFY2(drive::smrCheckFromMenu(w, run), qPrintable(run.failure));
    for (std::size_t pair : {0u, 1u}) {
        const double apart = drive::apart(run.records[pair], run.records[pair + 2]);
        QVERIFY2(std::fabs(apart - 2 * kCentring) < 0.001, qPrintable(QString::number(apart, 'f', 5)));
    }
    QCOMPARE(w.sessionReport.text.count(QStringLiteral("Tracker System Check : SMR Quality Check.")), 1);
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
}

// The operator takes the tracker to its QVC place and the SMR to the four
// positions. The default tracker's T beam deviation is out of tolerance; the
// update takes it in, and a second QVC finds every result within tolerance.
void TestClickOnlyProcedures::fullQvc()
{
    MainWindow &w = *window;
    drive::QvcRun run;
    QVERIFY2(drive::qvcFromMenu(w, run), qPrintable(run.failure));
    QCOMPARE(run.status, 0);
    QVERIFY2(std::fabs(run.values[3] - kBeamTilt) < 1e-4, qPrintable(QString::number(double(run.values[3]))));
    QCOMPARE(zemsim::control(w.device).uploadCount(), 1);
    // Back home in the birdbath before the next.
    QVERIFY(drive::waitForRest(w));
    drive::QvcRun again;
    again.updatePresses = 0;
    QVERIFY2(drive::qvcFromMenu(w, again), qPrintable(again.failure));
    QCOMPARE(again.status, 1);
    // The update's confirmation is the program's own, the only box shown.
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{QStringLiteral(
                 "The PRM file was updated with the full QVC result and uploaded to the tracker.")});
}

// The operator takes the SMR out beyond 2 m for each sight check. The
// default tracker's T beam deviation fails the front/back check; the
// one-point QVC takes half the differences in, and the check it runs next
// passes. Opened first after connecting, the one-point QVC's home and reads
// must not pass for another procedure's.
void TestClickOnlyProcedures::sightChecks_data()
{
    QTest::addColumn<bool>("frontBackFirst");
    QTest::newRow("front/back check first") << true;
    QTest::newRow("one-point QVC first after connecting") << false;
}

void TestClickOnlyProcedures::sightChecks()
{
    QFETCH(bool, frontBackFirst);
    MainWindow &w = *window;
    if (frontBackFirst) {
        drive::FrontBackRun before;
        QVERIFY2(drive::frontBackFromMenu(w, before), qPrintable(before.failure));
        QVERIFY(!before.results[0].azimuthWithin);
    }
    drive::OnePointRun run;
    QVERIFY2(drive::onePointFromMenu(w, run), qPrintable(run.failure));
    QVERIFY(run.valid);
    QVERIFY2(run.beamDeviationT > kBeamTilt && run.beamDeviationT < kBeamTilt + 5e-4,
             qPrintable(QString::number(double(run.beamDeviationT))));
    QCOMPARE(zemsim::control(w.device).uploadCount(), 1);
    QVERIFY(run.followOnRan);
    QVERIFY(run.followOn.results[0].azimuthWithin && run.followOn.results[0].elevationWithin);
    const QString messages = drive::deviceMessages(services->prompts());
    QVERIFY2(messages.isEmpty(), qPrintable(messages));
}

QTEST_MAIN(TestClickOnlyProcedures)
#include "tst_clickonly_procedures.moc"
