// The default tracker, as a person meets it: no scenario, the real clock, no
// control of the simulated tracker at all. The built procedures run from the
// main window by clicks (and the few fields a user types), the demo operator
// carrying the SMR and the tracker as the pages ask. The results are the
// default tracker's own errors. The ADM procedures: tst_clickonly_adm.
#include "defaulttrackerrig.h"
#include "common/nestseats.h"
#include "proceduredrivers.h"
#include "qvcdriver.h"
#include "sightdriver.h"

#include <QGroupBox>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cmath>

using namespace mwtest;
using namespace nestseat;

namespace {

// The default tracker's errors: believed minus true nest distance, mm; the
// 1.5" SMR's centring error, mm.
const std::array<double, 3> kBirdbathErrors{{0.012, -0.008, 0.020}};
constexpr double kCentring = 0.003;
constexpr double kBeamTilt = 0.0025; // degrees: the T beam deviation
// How far a pick's record of the SMR at rest in its nest strays on an axis,
// mm: the mean of its samples' noise.
constexpr double kRecordNoise = 0.0003;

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
    QVERIFY2(std::fabs(run.corrections[0] - kBirdbathErrors[0]) < kSeatedCorrectionTolerance,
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

// The 1.5" SMR's centring error shows between opposite rolls. The first
// check reads the SMR where it stands at the start, on the nest's centre;
// the operator then takes it away, and the second check's home has it set
// into the nest again: its readings move across the beam by where that seat
// holds it (along the beam the IFM takes the nest's distance wherever the
// SMR sits), and the centring still shows between opposite rolls.
void TestClickOnlyProcedures::smrCheck()
{
    MainWindow &w = *window;
    QCOMPARE(sim(w).smrNest(), 0);
    const zemsim::Vec3 nestCentre = sim(w).smrInStation();
    std::array<drive::SmrCheckRun, 2> runs;
    std::array<uint64_t, 2> from{};
    for (std::size_t k = 0; k < runs.size(); ++k) {
        drive::SmrCheckRun &run = runs[k];
        const std::vector<zemsim::JournalEntry> before = sim(w).journal();
        from[k] = before.empty() ? 0 : before.back().seq;
        QVERIFY2(drive::smrCheckFromMenu(w, run), qPrintable(run.failure));
        // The check homes back as it closes; its wait box holds the user
        // until that home ends.
        QVERIFY(drive::waitHomeEnds(w));
        for (std::size_t pair : {0u, 1u}) {
            const double apart = drive::apart(run.records[pair], run.records[pair + 2]);
            QVERIFY2(std::fabs(apart - 2 * kCentring) < 0.001, qPrintable(QString::number(apart, 'f', 5)));
        }
    }
    // The seat each check's picks read.
    const std::vector<zemsim::JournalEntry> journal = sim(w).journal();
    QVERIFY(!seatAtCall(journal, "TrackerCommandTrigger", from[0]));
    const std::optional<NestSeat> seat = seatAtCall(journal, "TrackerCommandTrigger", from[1]);
    QVERIFY(seat && seat->nest == 0);
    const zemsim::Vec3 moved = across(seat->offset, nestCentre);
    // The draw moves the SMR well beyond what the readings' noise could hide.
    QVERIFY2(length(moved) > 4 * kRecordNoise, qPrintable(QString::number(length(moved), 'f', 6)));
    for (std::size_t pick = 0; pick < runs[0].records.size(); ++pick) {
        const REALTIME_INFO &a = runs[0].records[pick], &b = runs[1].records[pick];
        const double off[3] = {b.x - a.x - moved.x, b.y - a.y - moved.y, b.z - a.z - moved.z};
        for (double d : off)
            QVERIFY2(std::fabs(d) < kRecordNoise, qPrintable(QStringLiteral("pick %1: %2 %3 %4 mm off the seat")
                                                                 .arg(pick)
                                                                 .arg(off[0], 0, 'f', 6)
                                                                 .arg(off[1], 0, 'f', 6)
                                                                 .arg(off[2], 0, 'f', 6)));
    }
    QCOMPARE(w.sessionReport.text.count(QStringLiteral("Tracker System Check : SMR Quality Check.")), 2);
    const QString messages = drive::deviceMessages(services->prompts());
    QVERIFY2(messages.isEmpty(), qPrintable(messages));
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
