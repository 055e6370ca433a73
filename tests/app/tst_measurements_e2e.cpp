// The data collection wizards through the main window against a tracker
// that reports the SMR where the test puts it: static, sigma, TTL and
// dynamic measurements write the injected positions in the units on screen;
// a file that cannot be written keeps the data for a second Save; the
// intro pages, Save before any data, Esc and a second Start.
#include "common/progresswait.h"
#include "core/textwidget.h"
#include "datacollection/dynamicmeasure.h"
#include "measurementdrivers.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace mwtest;
using namespace measure;
using namespace measure::wizards;

namespace {

// Turns an azimuth and elevation in degrees and a range into tracker X, Y, Z. Azimuth is measured
// from +Y toward +X, and elevation from the XY plane. For example, fromPolar(0, 0, r) gives (0, r,
// 0) and fromPolar(90, 0, r) gives about (r, 0, 0).
zemsim::Vec3 fromPolar(double azDeg, double elDeg, double r)
{
    // The degree-to-radian factor; 10° becomes about 0.1745 rad.
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double a = azDeg * kRad, e = elDeg * kRad;
    // x = r·cos e·sin a, y = r·cos e·cos a, z = r·sin e, so the result's length is r whatever the
    // angles. That is why all three kPoints lie 2500 from the tracker.
    return {r * std::cos(e) * std::sin(a), r * std::cos(e) * std::cos(a), r * std::sin(e)};
}

// Places at one range: carried from one to the next, the SMR shows the
// stability window no move, so the pages take no point by themselves.
const zemsim::Vec3 kPoints[3] = {fromPolar(10, 2, 2500), fromPolar(-20, 5, 2500), fromPolar(35, -3, 2500)};
// Same direction as kPoints[0] (10°, 2°) but 1000 farther out; the automatic-point tests move the
// SMR here and expect exactly one row at this place.
const zemsim::Vec3 kFarther = fromPolar(10, 2, 3500);
constexpr double kMmPerInch = 25.4; // the inch's definition

// Whether a readout shows its dark text whole, as the screen has it: ink
// at least half its height, none in its two outermost rows and columns.
QString shownWhole(QWidget *readout)
{
    // grab() renders the widget at its current size, so a readout too small for its text shows up
    // here as cut ink.
    const QImage image = readout->grab().toImage();
    // The bounds start past the far edges so the first dark pixel sets all four; bottom still at
    // -1 after the scan means no ink at all.
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A pixel counts as ink only when its gray level is under 100 of 255; background and
            // light antialiasing are skipped.
            if (qGray(image.pixel(x, y)) >= 100)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    // With a 30-pixel-high image, the ink must span at least 15 rows (bottom - top >= 15), or the
    // text is taken as too small.
    if (bottom < 0 || bottom - top < image.height() / 2)
        return QStringLiteral("text too small or missing");
    // With height 30, ink may sit only in rows 2 to 27; the same two-pixel margin applies to
    // columns.
    if (top < 2 || bottom > image.height() - 3 || left < 2 || right > image.width() - 3)
        return QStringLiteral("text cut at the edge (ink rows %1 to %2 of %3)")
            .arg(top)
            .arg(bottom)
            .arg(image.height());
    // An empty string means the text is shown whole; the dynamic test stores the result in failure
    // and passes on isEmpty.
    return QString();
}

} // namespace

// Lets the Wizard enum be a QTest data column and come back out through QFETCH.
Q_DECLARE_METATYPE(Wizard)

class TestMeasurementsE2E : public QObject, public WindowRig {
    Q_OBJECT

private slots:
    // QtTest runs init before and cleanup after every test function, so each test gets fresh
    // services and a window of its own.
    void init();
    void cleanup();
    void sigmaIsOnTheMenu();
    void sigmaSaysTriggerTakesTheFirstPoint();
    // Each _data slot fills the rows that QtTest feeds, one run per row, to the test of the same
    // name without the suffix.
    void pagesShowTheirPictures_data();
    void pagesShowTheirPictures();
    void staticTriggeredPoints_data();
    void staticTriggeredPoints();
    void staticPointWhenTheTargetComesToRest();
    void staticAutomaticPointNeedsAMoveAndAHeldBeam();
    void staticSensorTargetInUtilityMode();
    void sigmaThreePoints_data();
    void sigmaThreePoints();
    void sigmaErrorsShownAndWritten_data();
    void sigmaErrorsShownAndWritten();
    void ttlFivePulses();
    void ttlPulsesSpreadOverTime();
    void dynamicHundredPointsAtHundredHertz_data();
    void dynamicHundredPointsAtHundredHertz();
    void dynamicWeatherFromTheSecondSample_data();
    void dynamicWeatherFromTheSecondSample();
    void failedSaveKeepsTheData_data();
    void failedSaveKeepsTheData();
    void fifoFailureKeepsTheCount_data();
    void fifoFailureKeepsTheCount();
    void introRefusesBadNumbers_data();
    void introRefusesBadNumbers();
    void saveWithoutData_data();
    void saveWithoutData();
    void cancelledFileDialogWritesNothing();
    void savesOfferTheLastFolderUsed();
    void escapeStopsTheCapture_data();
    void escapeStopsTheCapture();
    void secondStartRefusedWhileCapturing_data();
    void secondStartRefusedWhileCapturing();

private:
    // Builds the main window with exact() applied to the simulator, then any extra setting, and
    // waits until it is connected.
    void open(std::function<void(zemsim::Control &)> more = {});
    // The wizard from its menu entry, drive run inside its modal loop;
    // true once it is closed.
    bool runWizard(Wizard wizard, std::function<void(QWizard *)> drive);
    // The tests read fifoCount, watermark and countBox through the page this returns; the sigma
    // tests cast it further to sigmaMeasure for resultCount and stablePoints.
    static datacollection::MeasurementPage *measurePage(QWizard *wz)
    {
        return static_cast<datacollection::staticWzd *>(wz)->measurePage();
    }
    // Names are resolved by services->filePath, so relative names such as runs/sigma.csv land in
    // the services' folder, whose subfolders savesOfferTheLastFolderUsed creates.
    QString file(const QString &name) { return services->filePath(name); }
    // Carries the SMR to p with the beam on it.
    void carryTo(const zemsim::Vec3 &p) { sim(*window).applyPlacement(zemsim::Placement::at(p)); }
    // Checks the three fields from firstXyz against p times scale, so one helper serves the static
    // (4), TTL (5) and sigma (0) column layouts.
    void expectXyz(const QStringList &f, int firstXyz, const zemsim::Vec3 &p, double scale);
};

// Services come up before any window, so buildWindow in open() finds them in place.
void TestMeasurementsE2E::init()
{
    openServices();
    // The services clock runs at scale 10 for every test.
    services->clock().setScale(10);
}

void TestMeasurementsE2E::cleanup()
{
    // Closes the window and services that init and open made, so no wizard or simulator outlives
    // its test.
    closeAll();
}

void TestMeasurementsE2E::open(std::function<void(zemsim::Control &)> more)
{
    // The caller's setting runs after exact(c), so a test's noise, quantum, model or queued
    // results go on top of exact's.
    buildWindow([more](zemsim::Control &c) {
        exact(c);
        if (more)
            more(c);
    });
    // A failing QVERIFY here records the failure and returns from open.
    QVERIFY(connectAndSettle(*window));
}

bool TestMeasurementsE2E::runWizard(Wizard wizard, std::function<void(QWizard *)> drive)
{
    // Forwards to measure::runWizard with this test's window, so the tests can pass only the
    // Wizard and their driver.
    return measure::runWizard(*window, wizard, std::move(drive));
}

void TestMeasurementsE2E::expectXyz(const QStringList &f, int firstXyz, const zemsim::Vec3 &p, double scale)
{
    // For inch, scale is 1/25.4: an x of 2500 mm is expected as about 98.4252, within 0.001·scale,
    // which is still 0.001 mm.
    const double expected[3] = {p.x * scale, p.y * scale, p.z * scale};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::fabs(f[firstXyz + i].toDouble() - expected[i]) < 0.001 * scale,
                 qPrintable(f.join(QLatin1Char(' '))));
}

// Sigma's entry is shown beside the other measurements.
void TestMeasurementsE2E::sigmaIsOnTheMenu()
{
    // Plain open(): the menu's entries exist once the window is connected.
    open();
    QAction *sigma = act(*window, "actionSigmaMeasurement");
    QVERIFY(sigma->isVisible() && sigma->isEnabled());
    // Visible and enabled is not enough on its own; the action must also sit in menu_Measurement.
    QVERIFY(child<QMenu>(*window, "menu_Measurement")->actions().contains(sigma));
}

// The SMR at rest: the sigma page takes no point by itself, and it says,
// whole and on the page, that Trigger takes the first one.
void TestMeasurementsE2E::sigmaSaysTriggerTakesTheFirstPoint()
{
    open();
    QString failure;
    QVERIFY(runWizard(Sigma, [&](QWizard *wz) {
        // Intro values: 3, then a period of 1, which introRefusesBadNumbers shows must lie between
        // 1 and 10 seconds.
        if (!introduce(wz, {QStringLiteral("3"), QStringLiteral("1")}))
            return void(failure = QStringLiteral("intro page"));
        auto *page = static_cast<datacollection::sigmaMeasure *>(measurePage(wz));
        // More than 100 good ticks gives the page time to take a point by itself if it would.
        if (!progress::waitFor([&] { return page->stablePoints().okCount() > 100; }, kStepMs))
            return void(failure = QStringLiteral("no ticks"));
        // No startSigmaMeasure call in the journal proves that no point was started without
        // Trigger.
        if (calls(sim(*window), "startSigmaMeasure") != 0)
            return void(failure = QStringLiteral("a point without Trigger"));
        const auto *hint = page->findChild<QLabel *>(QStringLiteral("triggerHint"));
        // heightForWidth is the height the wrapped label needs at its current width; a shorter
        // label clips the hint's second line.
        if (!hint || !hint->isVisible() || !page->rect().contains(hint->geometry()) ||
            hint->height() < hint->heightForWidth(hint->width()))
            return void(failure = QStringLiteral("the hint is not shown whole"));
        if (hint->text() != QLatin1String("Press Trigger to take the first point. After it, a point is also "
                                          "taken each time the target comes to rest after a move."))
            return void(failure = hint->text());
        // reject closes the wizard, so runWizard's modal loop ends and the test can check failure.
        wz->reject();
    }));
    // Failures inside the driver are kept in failure and reported here, since QVERIFY inside the
    // lambda would return only from it.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestMeasurementsE2E::pagesShowTheirPictures_data()
{
    QTest::addColumn<Wizard>("wizard");
    QTest::newRow("static") << Static;
    QTest::newRow("sigma") << Sigma;
    QTest::newRow("TTL") << Ttl;
    QTest::newRow("dynamic") << Dynamic;
}

// Every page's picture is among the program's resources, and so is the
// last one a measuring page shows.
void TestMeasurementsE2E::pagesShowTheirPictures()
{
    // The same picture check runs for each of the four wizards.
    QFETCH(Wizard, wizard);
    open();
    QStringList missing;
    const auto look = [&](QWizard *wz) {
        const auto watermark = [wz](QWizardPage *page) {
            // A page with no watermark of its own shows the wizard's, so the check falls back to
            // that.
            const QPixmap own = page->pixmap(QWizard::WatermarkPixmap);
            return own.isNull() ? wz->pixmap(QWizard::WatermarkPixmap) : own;
        };
        // The banner is set on the wizard as a whole, not per page.
        if (wz->pixmap(QWizard::BannerPixmap).isNull())
            missing << QStringLiteral("banner");
        if (watermark(wz->page(0)).isNull())
            missing << QStringLiteral("intro");
        // The TTL intro has a single box (the point count); the other wizards have two.
        if (!introduce(wz, wizard == Ttl ? QStringList{"1"} : QStringList{"1", "1"}))
            return void(missing << QStringLiteral("Next"));
        auto *page = measurePage(wz);
        // The page's watermark() path is recorded when its picture does not load, so the failure
        // names the resource.
        if (watermark(page).isNull())
            missing << page->watermark();
        // TTL and dynamic change their picture only after a sample arrives, so one must come in
        // and the page's timer stop first.
        if (wizard == Ttl || wizard == Dynamic) {
            if (drive::waitEnabled(custom(wz)))
                custom(wz)->click();
            if (wizard == Ttl) {
                // One pulse, then one second of simulated time so the capture takes it.
                sim(*window).injectTtlPulses(1, 0.1);
                sim(*window).advance(1);
            }
            if (!progress::waitFor([&] { return page->fifoCount() == 1 && !page->timerRunning(); }, kStepMs))
                missing << QStringLiteral("no sample");
        } else if (drive::waitEnabled(custom(wz))) {
            custom(wz)->click();
            progress::pass(100);
        }
        // A QPixmap built from the path loads the resource; a null pixmap means the picture the
        // page now names is not among the resources.
        if (QPixmap(page->watermark()).isNull())
            missing << page->watermark();
        wz->reject();
    };
    // The look driver collects names in missing rather than failing at once, so one run reports
    // every absent picture.
    QVERIFY(runWizard(wizard, look));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

void TestMeasurementsE2E::staticTriggeredPoints_data()
{
    QTest::addColumn<bool>("inch");
    QTest::newRow("mm") << false;
    QTest::newRow("inch") << true;
}

// Three points by Trigger, each at another place: the file's rows are where
// the SMR was, in the unit on screen, with the unit's decimals and two more.
void TestMeasurementsE2E::staticTriggeredPoints()
{
    QFETCH(bool, inch);
    open();
    // The test passes 1 and 0 to chooseUnits for inch; the rows below then expect an "inch"
    // header.
    if (inch)
        QVERIFY(chooseUnits(*window, 1, 0));
    const QString path = file(QStringLiteral("static.csv"));
    // The next Save dialog answers with this path, so the file lands where the checks read it.
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(fromMenu<datacollection::staticWzd>(
        *window, "actionStatic_Measurement", [&](datacollection::staticWzd *wz) {
            if (!introduce(wz, {QStringLiteral("3"), QStringLiteral("1")}))
                return void(failure = QStringLiteral("intro page"));
            auto *page = static_cast<datacollection::staticMeasure *>(wz->measurePage());
            for (int k = 0; k < 3; ++k) {
                // Each point sits at its own place, so a row in the wrong order or a repeated
                // point fails the position checks.
                carryTo(kPoints[k]);
                if (!drive::waitEnabled(custom(wz)))
                    return void(failure = QStringLiteral("no Trigger"));
                custom(wz)->click();
                // The unsigned cast matches fifoCount's type; each click must add exactly one
                // point before the next carry.
                if (!progress::waitFor([&] { return page->fifoCount() == unsigned(k + 1); }, kStepMs))
                    return void(failure = QStringLiteral("point %1").arg(k + 1));
            }
            // After the third of 3 points, Trigger turns off, the count box reads complete and the
            // watermark changes to the finished picture.
            if (!progress::waitFor([&] { return !custom(wz)->isEnabled(); }, kStepMs) ||
                page->countBox()->text() != QLatin1String("Static data collection complete") ||
                page->watermark() != QLatin1String(":/rsc/image/static_data_finished.png"))
                return void(failure = QStringLiteral("not complete"));
            save(wz);
        }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // A successful Save records its path on the window; savesOfferTheLastFolderUsed relies on
    // this.
    QCOMPARE(window->lastSavePath, path);
    const QStringList rows = lines(path);
    // One header row and three point rows.
    QCOMPARE(rows.size(), 4);
    const QString unit = inch ? QStringLiteral("inch") : QStringLiteral("mm");
    QCOMPARE(rows[0], QStringLiteral("Time_Stamp,Azimuth(Deg),Elevation(Deg),Laser_Distance(%1),X-axis(%1),"
                                     "Y-axis(%1),Z-axis(%1),")
                          .arg(unit));
    // Distances and X, Y, Z are scaled for inch; azimuth and elevation stay in degrees either way.
    const double scale = inch ? 1.0 / kMmPerInch : 1.0;
    for (int k = 0; k < 3; ++k) {
        const QStringList f = fields(rows[k + 1]);
        QCOMPARE(f.size(), 7);
        // Decimals of the X field: 5 for mm, 6 for inch, so 2500 mm is written as 2500.xxxxx and
        // about 98.425197 inch with six.
        QCOMPARE(f[4].section(QLatin1Char('.'), 1).size(), inch ? 6 : 5);
        const Polar p = polarOf(kPoints[k]);
        // Angles are compared unscaled to 1e-4 degree against polarOf, the inverse of fromPolar.
        QVERIFY(std::fabs(f[1].toDouble() - p.az) < 1e-4 && std::fabs(f[2].toDouble() - p.el) < 1e-4);
        QVERIFY(std::fabs(f[3].toDouble() - p.r * scale) < 0.001 * scale);
        expectXyz(f, 4, kPoints[k], scale);
    }
    // Each of the three Trigger clicks plays the Triggered sound once; Connected is played last,
    // after the procedure ends.
    QCOMPARE(services->sound().procedureFiles().count(QStringLiteral("ZEM_Sound/Triggered.wav")), 3);
    QCOMPARE(services->sound().procedureFiles().last(), QStringLiteral("ZEM_Sound/Connected.wav"));
    QVERIFY(!window->procedureRunning);
}

// Held still, the target gives no point; moved and come to rest, it gives
// one where it rests.
void TestMeasurementsE2E::staticPointWhenTheTargetComesToRest()
{
    // A finer quantum than exact() gives the rest-detection something to see; the value is passed
    // as it stands.
    open([](zemsim::Control &c) { c.setQuantum(0.01); });
    // Carrying the SMR before the wizard opens keeps the stability window from seeing a move once
    // the page is up.
    carryTo(kPoints[0]);
    const QString path = file(QStringLiteral("rest.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(fromMenu<datacollection::staticWzd>(
        *window, "actionStatic_Measurement", [&](datacollection::staticWzd *wz) {
            if (!introduce(wz, {QStringLiteral("5"), QStringLiteral("1")}))
                return void(failure = QStringLiteral("intro page"));
            auto *page = static_cast<datacollection::staticMeasure *>(wz->measurePage());
            // Long enough at rest for the trigger's count of good ticks.
            if (!progress::waitFor([&] { return page->stablePoints().okCount() > 120; }, kStepMs))
                return void(failure = QStringLiteral("no ticks"));
            // After more than 120 good ticks at rest there must still be no point.
            if (page->fifoCount() != 0)
                return void(failure = QStringLiteral("a point without a move"));
            // The 1000 mm move at 400 mm/s takes 2.5 simulated seconds; the point comes once the
            // SMR rests at kFarther.
            sim(*window).moveSmr({kFarther}, 400.0);
            if (!progress::waitFor([&] { return page->fifoCount() == 1; }, kStepMs))
                return void(failure = QStringLiteral("no point at rest"));
            save(wz);
        }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 2);
    // The single row is at kFarther, not somewhere along the way.
    expectXyz(fields(rows[1]), 4, kFarther, 1.0);
}

// In a world with noise, the page takes a point only after a move of more
// than 1 mm and once the beam has held for more than 80 ticks: not for the
// SMR held still, nor for a nudge under 1 mm that unsettles the readings
// without moving the target, nor for a reading that failed, nor for a move
// that comes to rest too soon after a broken beam. A move with the beam held gives one point, where
// the SMR rests, not on its way.
void TestMeasurementsE2E::staticAutomaticPointNeedsAMoveAndAHeldBeam()
{
    open([](zemsim::Control &c) {
        // Default NoiseSettings turn on the simulator's noise, so readings jitter even at rest.
        c.setNoise(zemsim::NoiseSettings{});
        c.setQuantum(0.01);
    });
    carryTo(kPoints[0]);
    const QString path = file(QStringLiteral("noisy.csv"));
    services->prompts().queueSaveFileName(path);
    // The same direction from the tracker, farther by mm.
    const auto farther = [](const zemsim::Vec3 &p, double mm) {
        // Scaling every coordinate by (r + mm)/r keeps the direction and adds mm to the range:
        // with r 2500 and mm 0.5, f is 1.0002.
        const double r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        const double f = (r + mm) / r;
        return zemsim::Vec3{p.x * f, p.y * f, p.z * f};
    };
    QString failure;
    QVERIFY(runWizard(Static, [&](QWizard *wz) {
        if (!introduce(wz, {QStringLiteral("5"), QStringLiteral("1")}))
            return void(failure = QStringLiteral("intro page"));
        auto *page = static_cast<datacollection::staticMeasure *>(measurePage(wz));
        // A reference, so each wait below reads the trigger's live counts and stability.
        const StablePointTrigger &trigger = page->stablePoints();
        const auto until = [&](std::function<bool()> seen) { return progress::waitFor(seen, kStepMs); };
        // A point could show either in the page's count or as a TrackerCommandTrigger call; both
        // must be zero. The lambda returns false after setting failure.
        const auto noPointYet = [&](const char *when) {
            if (page->fifoCount() != 0 || calls(sim(*window), "TrackerCommandTrigger") != 0)
                failure = QStringLiteral("a point %1").arg(QLatin1String(when));
            return failure.isEmpty();
        };
        // More than 120 good ticks with the SMR still must give no point.
        if (!until([&] { return trigger.okCount() > 120; }) || !noPointYet("held still"))
            return;
        // A 0.5 mm step is under the 1 mm a point needs.
        carryTo(farther(kPoints[0], 0.5));
        // The test reads a prevStability of 2 as unsettled readings, as its failure text says;
        // returning to 1 then marks them settled again.
        if (!until([&] { return trigger.prevStability() == 2; }))
            return void(failure = QStringLiteral("the nudge did not unsettle the readings"));
        if (!until([&] { return trigger.prevStability() == 1; }) ||
            !until([&] { return trigger.okCount() > 200; }) || !noPointYet("after a nudge"))
            return;
        // A reading that failed says nothing of where the target is.
        sim(*window).failNext("getRTData", ZS_INJECTED, 1, {0, "GUI"});
        // The fault must fire and the good count climb past 300, so the page went on reading after
        // the failure without taking a point.
        if (!until([&] { return sim(*window).faultsFired() == 1 && trigger.okCount() > 300; }) ||
            !noPointYet("after a failed reading"))
            return;
        // A broken beam must bring the trigger's good count back to zero.
        sim(*window).setPathError(true);
        if (!until([&] { return trigger.okCount() == 0; }))
            return void(failure = QStringLiteral("the broken beam was not seen"));
        sim(*window).setPathError(false);
        // A 5 mm move, over the 1 mm limit, made right after the beam returns, so the held-beam
        // rule is what must hold the point back.
        carryTo(farther(kPoints[0], 5.0));
        if (!until([&] { return trigger.prevStability() == 0; }) ||
            !until([&] { return trigger.prevStability() == 1 && trigger.okCount() > 120; }) ||
            !noPointYet("before the beam held 80 ticks"))
            return;
        // Only this last move, with the beam held throughout, may give the point.
        sim(*window).moveSmr({kFarther}, 400.0);
        if (!until([&] { return page->fifoCount() == 1; }))
            return void(failure = QStringLiteral("no point at rest"));
        save(wz);
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Only the failed reading produced a message; the nudge, the beam break and the moves were
    // silent.
    QCOMPARE(services->prompts().messageTexts().size(), 1); // the failed reading, said
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 2);
    // Within 0.01 mm: the noise averaged over the second of the point.
    const QStringList f = fields(rows[1]);
    const double expected[3] = {kFarther.x, kFarther.y, kFarther.z};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::fabs(f[4 + i].toDouble() - expected[i]) < 0.01, qPrintable(rows[1]));
}

// The sensor target ORQ in utility mode: sixteen words a sample, the
// position sensor's columns named.
void TestMeasurementsE2E::staticSensorTargetInUtilityMode()
{
    open([](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        // Only the model changes; the rest of the tracker info stays as exact() set it.
        info.model = ZEM_MODEL_ORQ;
        c.setTracker(info);
    });
    // Set on the window directly before the wizard opens, so the page is built in utility mode.
    window->utilityMode = true;
    const QString path = file(QStringLiteral("orq.csv"));
    services->prompts().queueSaveFileName(path);
    QVERIFY(fromMenu<datacollection::staticWzd>(
        *window, "actionStatic_Measurement", [&](datacollection::staticWzd *wz) {
            // The driver just returns on any failure; the file checks below then fail on a missing
            // or short file.
            if (!introduce(wz, {QStringLiteral("1"), QStringLiteral("1")}))
                return;
            auto *page = static_cast<datacollection::staticMeasure *>(wz->measurePage());
            // In utility mode with this model, a sample is 16 words; anything else stops before
            // Trigger.
            if (page->wordsPerSample() != 16 || !drive::waitEnabled(custom(wz)))
                return;
            custom(wz)->click();
            if (progress::waitFor([&] { return page->fifoCount() == 1; }, kStepMs))
                save(wz);
        }));
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 2);
    // The last four header names are the level and position-sensor columns, each followed by a
    // trailing comma.
    QVERIFY(rows[0].endsWith(QLatin1String("Level_X,Level_Y,ORQPsdX,ORQPsdY,")));
    // fields() gives 16 for the header and for the data row alike, so each word is one column.
    QCOMPARE(fields(rows[0]).size(), 16);
    QCOMPARE(fields(rows[1]).size(), 16);
}

void TestMeasurementsE2E::sigmaThreePoints_data()
{
    QTest::addColumn<bool>("inch");
    QTest::newRow("mm") << false;
    QTest::newRow("inch") << true;
}

// Three points by Trigger: the results arrive one each, and the file holds
// them in that order in the unit on screen.
void TestMeasurementsE2E::sigmaThreePoints()
{
    QFETCH(bool, inch);
    open();
    // The test passes 1 and 0 to chooseUnits for inch, as in staticTriggeredPoints.
    if (inch)
        QVERIFY(chooseUnits(*window, 1, 0));
    const QString path = file(QStringLiteral("sigma.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(fromMenu<datacollection::sigmaWzd>(
        *window, "actionSigmaMeasurement", [&](datacollection::sigmaWzd *wz) {
            if (!introduce(wz, {QStringLiteral("3"), QStringLiteral("1")}))
                return void(failure = QStringLiteral("intro page"));
            auto *page = static_cast<datacollection::sigmaMeasure *>(wz->measurePage());
            for (int k = 0; k < 3; ++k) {
                carryTo(kPoints[k]);
                if (!drive::waitEnabled(custom(wz)))
                    return void(failure = QStringLiteral("no Trigger for %1").arg(k + 1));
                custom(wz)->click();
                // A sigma point is counted in resultCount, not fifoCount; each Trigger must add
                // exactly one.
                if (!progress::waitFor([&] { return page->resultCount() == k + 1; }, kStepMs))
                    return void(failure = QStringLiteral("result %1").arg(k + 1));
            }
            save(wz);
        }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // One startSigmaMeasure for three points: the measurement starts once, and each later Trigger
    // yields one more result.
    QCOMPARE(calls(sim(*window), "startSigmaMeasure"), 1);
    // The 1-second period from the intro page is passed as 1000 ms.
    QCOMPARE(QString::fromStdString(entries(sim(*window), "startSigmaMeasure")[0].args),
             QStringLiteral("periodMs=1000, band=3, flag=false"));
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], QStringLiteral("X(%1),Y(%1),Z(%1),Avg_Error(%1),Max_Error(%1),RMS_Error(%1)")
                          .arg(inch ? QStringLiteral("inch") : QStringLiteral("mm")));
    for (int k = 0; k < 3; ++k) {
        // The sigma header has no trailing comma, so a plain split gives exactly six fields.
        const QStringList f = rows[k + 1].split(QLatin1Char(','));
        QCOMPARE(f.size(), 6);
        // Six decimals in both units, unlike the static file, whose decimals depend on the unit.
        QCOMPARE(f[0].trimmed().section(QLatin1Char('.'), 1).size(), 6);
        expectXyz(f, 0, kPoints[k], inch ? 1.0 / kMmPerInch : 1.0);
        for (int e = 3; e < 6; ++e)
            QCOMPARE(f[e].trimmed().toDouble(), 0.0);
    }
}

void TestMeasurementsE2E::sigmaErrorsShownAndWritten_data()
{
    QTest::addColumn<bool>("inch");
    QTest::newRow("mm") << false;
    QTest::newRow("inch") << true;
}

// Three results whose errors differ from each other and from point to point,
// as the tracker reports them: the page shows the latest in the unit chosen
// on the Units page, four decimals; the file holds each in its order, six.
void TestMeasurementsE2E::sigmaErrorsShownAndWritten()
{
    QFETCH(bool, inch);
    struct Result {
        zemsim::Vec3 p;
        double average, maximum, rms; // mm
    };
    // Every error differs from the other two and between results, so a swapped column or a result
    // taken from the wrong point fails.
    const Result results[3] = {{{812.5, 1650.25, -95.75}, 0.125, 0.375, 0.2},
                               {{-1250.0, 2100.5, 310.0}, 0.0625, 0.3125, 0.1},
                               {{1500.75, -820.5, 45.25}, 0.25, 0.8125, 0.4}};
    // The results are queued in order before the window connects, so the first Trigger gets the
    // first result.
    open([&results](zemsim::Control &c) {
        for (const Result &r : results)
            c.queueSigmaResult(r.p, r.average, r.maximum, r.rms);
    });
    if (inch)
        QVERIFY(chooseUnits(*window, 1, 0));
    const double scale = inch ? 1.0 / kMmPerInch : 1.0;
    const QString unit = inch ? QStringLiteral("inch") : QStringLiteral("mm");
    const QString path = file(QStringLiteral("errors.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QStringList shown;
    QVERIFY(runWizard(Sigma, [&](QWizard *wz) {
        if (!introduce(wz, {QStringLiteral("3"), QStringLiteral("1")}))
            return void(failure = QStringLiteral("intro page"));
        auto *page = static_cast<datacollection::sigmaMeasure *>(measurePage(wz));
        for (int k = 0; k < 3; ++k) {
            if (!drive::waitEnabled(custom(wz)))
                return void(failure = QStringLiteral("no Trigger for %1").arg(k + 1));
            custom(wz)->click();
            if (!progress::waitFor([&] { return page->resultCount() == k + 1; }, kStepMs))
                return void(failure = QStringLiteral("result %1").arg(k + 1));
        }
        // Each name is looked up first as a QLabel, for the captions, then as a TextWidget, for
        // the values; neither found gives an empty string, which fails the compare.
        for (const char *name : {"lbl_avg", "avg_error", "lbl_max", "max_error", "lbl_rms", "rms_error"}) {
            auto *label = page->findChild<QLabel *>(QLatin1String(name));
            auto *value = page->findChild<TextWidget *>(QLatin1String(name));
            shown << (label ? label->text() : value ? value->text : QString());
        }
        save(wz);
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const Result &last = results[2];
    // Width 6, 4 decimals: 0.375 mm shows as "0.3750"; in inch 0.8125/25.4 ≈ 0.031988 shows as
    // "0.0320".
    const auto four = [scale](double mm) { return QStringLiteral("%1").arg(mm * scale, 6, 'f', 4); };
    // The page shows only the third result's errors, the latest.
    QCOMPARE(shown, (QStringList{QStringLiteral("Average Error(%1)").arg(unit), four(last.average),
                                 QStringLiteral("Maximum Error(%1)").arg(unit), four(last.maximum),
                                 QStringLiteral("RMS Error(%1)").arg(unit), four(last.rms)}));
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0],
             QStringLiteral("X(%1),Y(%1),Z(%1),Avg_Error(%1),Max_Error(%1),RMS_Error(%1)").arg(unit));
    for (int k = 0; k < 3; ++k) {
        const Result &r = results[k];
        const double expected[6] = {r.p.x, r.p.y, r.p.z, r.average, r.maximum, r.rms};
        const QStringList f = rows[k + 1].split(QLatin1Char(','));
        QCOMPARE(f.size(), 6);
        for (int i = 0; i < 6; ++i) {
            // Each field is padded to 15 characters, so the trimmed value follows its leading
            // spaces.
            QCOMPARE(f[i].size(), 15);
            QCOMPARE(f[i].trimmed().section(QLatin1Char('.'), 1).size(), 6);
            // Each value passed a 32-bit float on its way.
            QVERIFY2(std::fabs(f[i].toDouble() - expected[i] * scale) < 2e-5, qPrintable(rows[k + 1]));
        }
    }
}

// Five pulses on the trigger input: five rows of eight columns, tracking
// where the SMR is.
void TestMeasurementsE2E::ttlFivePulses()
{
    open();
    carryTo(kPoints[2]);
    const QString path = file(QStringLiteral("ttl.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    // The TTL wizard opens from actionTTL_On; its intro takes only the point count.
    QVERIFY(fromMenu<datacollection::ttlWzd>(*window, "actionTTL_On", [&](datacollection::ttlWzd *wz) {
        if (!introduce(wz, {QStringLiteral("5")}))
            return void(failure = QStringLiteral("intro page"));
        auto *page = static_cast<datacollection::ttlMeasure *>(wz->measurePage());
        if (!drive::waitEnabled(custom(wz)))
            return void(failure = QStringLiteral("no Start"));
        custom(wz)->click();
        // Five pulses 0.1 s apart span 0.5 s, well inside the one simulated second that follows.
        sim(*window).injectTtlPulses(5, 0.1);
        sim(*window).advance(1);
        if (!progress::waitFor(
                [&] { return page->watermark() == QLatin1String(":/rsc/image/TTL_Result.PNG"); }, kStepMs))
            return void(failure = QStringLiteral("count not reached"));
        // The count box must show the 5 points.
        if (!page->countBox()->toPlainText().contains(QLatin1String("5")))
            return void(failure = page->countBox()->toPlainText());
        save(wz);
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // After Save the tracker's trigger input is switched off again.
    QVERIFY(!sim(*window).switches().ttl);
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows[0],
             QStringLiteral("Time_Stamp,Operation_Mode,Azimuth(Deg),Elevation(Deg),Laser_Distance(mm),"
                            "X-axis(mm),Y-axis(mm),Z-axis(mm),"));
    // The SMR never moved, so every row is at kPoints[2].
    for (int k = 1; k <= 5; ++k) {
        const QStringList f = fields(rows[k]);
        QCOMPARE(f.size(), 8);
        // Each row carries the operation mode, "Track" here.
        QCOMPARE(f[1], QStringLiteral("Track"));
        expectXyz(f, 5, kPoints[2], 1.0);
    }
}

// Five pulses 0.2 s apart while the SMR is carried at 100 mm/s: each row
// is where the SMR was at its pulse, 20 mm on from the one before, its time
// stamp 200 ms on.
void TestMeasurementsE2E::ttlPulsesSpreadOverTime()
{
    open();
    const zemsim::Vec3 start = kPoints[2];
    carryTo(start);
    constexpr double kPeriod = 0.2, kSpeed = 100.0;
    const QString path = file(QStringLiteral("spread.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(runWizard(Ttl, [&](QWizard *wz) {
        if (!introduce(wz, {QStringLiteral("5")}) || !drive::waitEnabled(custom(wz)))
            return void(failure = QStringLiteral("intro page"));
        custom(wz)->click();
        zemsim::Control c = sim(*window);
        // A 300 mm move at 100 mm/s takes 3 s, longer than the pulses, so every pulse comes while
        // the SMR is still moving.
        c.moveSmr({{start.x + 300, start.y, start.z}}, kSpeed);
        // The move is queued before the pulses, so both start from the same moment.
        c.injectTtlPulses(5, kPeriod);
        // 1.5 simulated seconds covers the five pulses at 0.2 to 1.0 s.
        c.advance(1.5);
        if (!progress::waitFor([&] { return measurePage(wz)->fifoCount() == 5; }, kStepMs))
            return void(failure = QStringLiteral("count not reached"));
        save(wz);
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 6);
    for (int k = 1; k <= 5; ++k) {
        const QStringList f = fields(rows[k]);
        QCOMPARE(f.size(), 8);
        // The k-th pulse comes at k·0.2 s, so the SMR is k·20 mm along X from start: for k = 3,
        // start.x + 60.
        const zemsim::Vec3 p{start.x + kSpeed * kPeriod * k, start.y, start.z};
        const Polar polar = polarOf(p);
        QVERIFY2(std::fabs(f[2].toDouble() - polar.az) < 1e-4 &&
                     std::fabs(f[3].toDouble() - polar.el) < 1e-4 &&
                     std::fabs(f[4].toDouble() - polar.r) < 0.001,
                 qPrintable(rows[k]));
        expectXyz(f, 5, p, 1.0);
        if (k > 1)
            QCOMPARE(f[0].toInt() - fields(rows[k - 1])[0].toInt(), int(kPeriod * 1000));
    }
}

void TestMeasurementsE2E::dynamicHundredPointsAtHundredHertz_data()
{
    QTest::addColumn<int>("pressureUnit");
    QTest::addColumn<QString>("pressureLine");
    // 760 mmHg is 760 × 133.322 = 101324.72 Pa, the same air in the two units.
    QTest::newRow("mmHg") << 0 << QStringLiteral("Air_Pressure(mmHg),      760.00000");
    QTest::newRow("Pa") << 1 << QStringLiteral("Air_Pressure(Pa),   101324.72000");
}

// 100 points at 100 per second while the SMR moves at 100 mm/s: a sample
// every 10 ms, each 1 mm on from the one before; the head gives the start
// time and the weather of the capture.
void TestMeasurementsE2E::dynamicHundredPointsAtHundredHertz()
{
    QFETCH(int, pressureUnit);
    QFETCH(QString, pressureLine);
    // Capture time scale 1 here, the same setting fifoFailureKeepsTheCount and
    // secondStartRefusedWhileCapturing use.
    open([](zemsim::Control &c) { c.setCaptureTimeScale(1); });
    // Length choice 0 keeps mm; only the pressure unit changes between rows.
    QVERIFY(chooseUnits(*window, 0, pressureUnit));
    carryTo(kPoints[1]);
    const QString path = file(QStringLiteral("dynamic.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(
        fromMenu<datacollection::dynamicWzd>(*window, "actionDynamic", [&](datacollection::dynamicWzd *wz) {
            if (!introduce(wz, {QStringLiteral("100"), QStringLiteral("100")}))
                return void(failure = QStringLiteral("intro page"));
            if (!drive::waitEnabled(custom(wz)))
                return void(failure = QStringLiteral("no Start"));
            zemsim::Control c = sim(*window);
            // A 500 mm move at 100 mm/s lasts 5 s, longer than the 1 s capture of 100 points at
            // 100 per second, so every sample sees it moving.
            c.moveSmr({{kPoints[1].x + 500, kPoints[1].y, kPoints[1].z}}, 100.0);
            // The move is queued before Start so the first sample is already on its way.
            custom(wz)->click();
            c.advance(1.5);
            // Start turning back on is the sign that the capture is complete.
            if (!progress::waitFor([&] { return custom(wz)->isEnabled(); }, kStepMs))
                return void(failure = QStringLiteral("not complete"));
            auto *page = static_cast<datacollection::dynamicMeasure *>(measurePage(wz));
            // The count box's text must show whole once the capture ends; shownWhole's message
            // becomes the failure.
            if (!(failure = shownWhole(page->countBox())).isEmpty())
                return;
            save(wz);
        }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = lines(path);
    // 4 head lines (start time, temperature, pressure, blank), the column header and 100 samples
    // make 105.
    QCOMPARE(rows.size(), 105);
    QCOMPARE(rows[0], QStringLiteral("Data collection started time,03-05-2024 14:07:09:000 "));
    QCOMPARE(rows[1], QStringLiteral("Air_Temp(C),       20.00000"));
    QCOMPARE(rows[2], pressureLine);
    QCOMPARE(rows[3], QString());
    QCOMPARE(rows[4], QStringLiteral("Time_Stamp,X-axis(mm),Y-axis(mm),Z-axis(mm),"));
    // Rows 5 to 104 are the samples; starting at 6 compares each with the one before.
    for (int k = 6; k < 105; ++k) {
        const QStringList before = fields(rows[k - 1]), now = fields(rows[k]);
        QCOMPARE(now.size(), 4);
        QCOMPARE(now[0].toInt() - before[0].toInt(), 10);
        // 100 mm/s for 10 ms is 1 mm along X per sample, within 0.002 mm.
        QVERIFY2(std::fabs(now[1].toDouble() - before[1].toDouble() - 1.0) < 0.002, qPrintable(rows[k]));
        // The move is along X only, so Y is compared as text with the first sample's.
        QCOMPARE(now[2], fields(rows[5])[2]);
    }
}

void TestMeasurementsE2E::dynamicWeatherFromTheSecondSample_data()
{
    QTest::addColumn<int>("pressureUnit");
    QTest::addColumn<QString>("unitName");
    QTest::addColumn<double>("perMmHg");
    QTest::newRow("mmHg") << 0 << QStringLiteral("mmHg") << 1.0;
    // Pa rows multiply the mmHg pressure by 133.322.
    QTest::newRow("Pa") << 1 << QStringLiteral("Pa") << 133.322; // pascal in a millimetre of mercury
}

// Three samples whose air temperature and pressure change from one to the
// next: the head gives the second sample's, in the pressure unit chosen on
// the Units page; the rows every sample's time stamp and X, Y, Z as
// captured, without the weather.
void TestMeasurementsE2E::dynamicWeatherFromTheSecondSample()
{
    QFETCH(int, pressureUnit);
    QFETCH(QString, unitName);
    QFETCH(double, perMmHg);
    // Time stamp, X, Y, Z, air temperature, air pressure.
    const std::vector<double> samples[3] = {{5001, 100.5, 200.25, -50.125, 18.5, 750.0},
                                            {5011, 101.75, 200.5, -50.25, 21.25, 760.0},
                                            {5021, 103.0, 200.75, -50.375, 23.75, 770.0}};
    open([&samples](zemsim::Control &c) {
        // One queued sample per entry, in order, so the capture returns them first to third.
        for (const std::vector<double> &sample : samples)
            c.queueSamples(1, sample);
    });
    QVERIFY(chooseUnits(*window, 0, pressureUnit));
    const QString path = file(QStringLiteral("weather.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(runWizard(Dynamic, [&](QWizard *wz) {
        // 3 points at 100 per second; 100 lies within the limit that the row of 1001 in
        // introRefusesBadNumbers exceeds.
        if (!introduce(wz, {QStringLiteral("3"), QStringLiteral("100")}) || !drive::waitEnabled(custom(wz)))
            return void(failure = QStringLiteral("intro page"));
        custom(wz)->click();
        if (!progress::waitFor([&] { return measurePage(wz)->fifoCount() == 3; }, kStepMs))
            return void(failure = QStringLiteral("not complete"));
        save(wz);
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Width 15, 5 decimals: 21.25 becomes "       21.25000".
    const auto number = [](double v) { return QStringLiteral("%1").arg(v, 15, 'f', 5); };
    const QStringList rows = lines(path);
    // 4 head lines, the column header and 3 samples.
    QCOMPARE(rows.size(), 8);
    // The head uses the second sample's 21.25 °C, not the first's or the last's.
    QCOMPARE(rows[1], QStringLiteral("Air_Temp(C),") + number(samples[1][4]));
    // For Pa: 760 × 133.322 = 101324.72.
    QCOMPARE(rows[2], QStringLiteral("Air_Pressure(%1),").arg(unitName) + number(samples[1][5] * perMmHg));
    QCOMPARE(rows[4], QStringLiteral("Time_Stamp,X-axis(mm),Y-axis(mm),Z-axis(mm),"));
    for (int k = 0; k < 3; ++k) {
        const std::vector<double> &v = samples[k];
        // The time stamp comes as a whole number followed by X, Y, Z; the temperature and pressure
        // that each sample carried are not written.
        QCOMPARE(rows[5 + k], QStringLiteral("%1,").arg(int(v[0])) + number(v[1]) + QLatin1Char(',') +
                                  number(v[2]) + QLatin1Char(',') + number(v[3]) + QLatin1Char(','));
    }
}

void TestMeasurementsE2E::failedSaveKeepsTheData_data()
{
    QTest::addColumn<Wizard>("wizard");
    QTest::addColumn<QString>("badPath"); // empty: the tracker refuses to end the measurement
    QTest::addColumn<QString>("said");
    // Relative, so file() puts it under the services' folder, where "no such folder" does not
    // exist.
    const QString missing = QStringLiteral("no such folder/data.csv");
    const QString refused = QStringLiteral("Ending the measurement failed");
    // A row with an empty said expects the bad path itself in the message.
    QTest::newRow("static, missing folder") << Static << missing << QString();
    QTest::newRow("static, disk full") << Static << QStringLiteral("/dev/full") << QString();
    QTest::newRow("sigma, missing folder") << Sigma << missing << QString();
    QTest::newRow("TTL, missing folder") << Ttl << missing << QString();
    QTest::newRow("dynamic, missing folder") << Dynamic << missing << QString();
    QTest::newRow("static, stop refused") << Static << QString() << refused;
    QTest::newRow("sigma, stop refused") << Sigma << QString() << refused;
    QTest::newRow("dynamic, stop refused") << Dynamic << QString() << refused;
}

// The first Save fails (a file that cannot be written, or the tracker
// refuses to end the measurement): the message says so, the wizard stays
// with its data, and a second Save writes them.
void TestMeasurementsE2E::failedSaveKeepsTheData()
{
    QFETCH(Wizard, wizard);
    QFETCH(QString, badPath);
    QFETCH(QString, said);
    open();
    carryTo(kPoints[0]);
    const bool stopRefused = badPath.isEmpty();
    // Absolute paths such as /dev/full are used as they stand; a relative name goes under the
    // services' folder.
    const QString bad = badPath.startsWith(QLatin1Char('/')) ? badPath : file(badPath);
    const QString good = file(QStringLiteral("second.csv"));
    // When the stop is refused, the first Save fails before any dialog, so only the good name is
    // queued and one dialog is shown.
    if (!stopRefused)
        services->prompts().queueSaveFileName(bad);
    services->prompts().queueSaveFileName(good);
    QString failure;
    const auto twoSaves = [&](QWizard *wz) {
        // Only the first stopMeasure fails, so the second Save can end the measurement.
        if (stopRefused)
            sim(*window).failNext("stopMeasure", ZS_INJECTED);
        save(wz);
        const QStringList messages = services->prompts().messageTexts();
        // The wizard must still be open after the failure, and the last message must carry the bad
        // path in native separators or the refusal text.
        if (!wz->isVisible() || messages.isEmpty() ||
            !messages.last().contains(stopRefused ? said : QDir::toNativeSeparators(bad)))
            return void(failure = QStringLiteral("no message, or the wizard closed"));
        // The second Save takes the next queued name, the good file.
        save(wz);
    };
    // One point of each kind, then the two saves.
    const auto point = [&](QWizard *wz, const QStringList &intro, std::function<bool()> done) {
        if (!introduce(wz, intro) || !drive::waitEnabled(custom(wz)))
            return void(failure = QStringLiteral("intro page"));
        custom(wz)->click();
        if (wizard == Ttl) {
            sim(*window).injectTtlPulses(1, 0.1);
            sim(*window).advance(1);
        }
        if (!progress::waitFor(done, kStepMs))
            return void(failure = QStringLiteral("no data"));
        twoSaves(wz);
    };
    QVERIFY(runWizard(wizard, [&](QWizard *wz) {
        const bool ttl = wizard == Ttl, sigma = wizard == Sigma;
        auto *page = measurePage(wz);
        const QStringList intro =
            ttl ? QStringList{"1"} : QStringList{sigma ? "3" : "1", wizard == Dynamic ? "10" : "1"};
        // Sigma's datum is a result, the others' a fifo sample; exactly one must arrive before the
        // saves.
        point(wz, intro, [&] {
            return sigma ? static_cast<datacollection::sigmaMeasure *>(page)->resultCount() == 1
                         : page->fifoCount() == 1;
        });
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Two dialogs for a bad file: one for the bad name, one for the good.
    QCOMPARE(services->prompts().shown(ScriptedPrompts::SaveFile).size(), stopRefused ? 1 : 2);
    const QStringList rows = lines(good);
    // The dynamic file has its 4-line head and a column header; the others have only the header.
    QCOMPARE(rows.size(), wizard == Dynamic ? 6 : 2); // the dynamic file's head has four lines
    QVERIFY(!rows.last().isEmpty());
    if (stopRefused)
        QCOMPARE(calls(sim(*window), "stopMeasure"), 2);
}

void TestMeasurementsE2E::fifoFailureKeepsTheCount_data()
{
    QTest::addColumn<Wizard>("wizard");
    QTest::newRow("static") << Static;
    QTest::newRow("TTL") << Ttl;
    QTest::newRow("dynamic") << Dynamic;
}

// Two samples in, then the tracker stops answering the count while more
// arrive: the page keeps its two, says the failure once, and Save writes
// them.
void TestMeasurementsE2E::fifoFailureKeepsTheCount()
{
    QFETCH(Wizard, wizard);
    // Capture time scale 1, as in the dynamic hundred-point test.
    open([](zemsim::Control &c) { c.setCaptureTimeScale(1); });
    carryTo(kPoints[0]);
    const QString path = file(QStringLiteral("kept.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    const auto moreSamples = [&](QWizard *wz, int n) {
        // Static takes a sample per Trigger, with a second each to arrive; TTL takes pulses;
        // dynamic runs at 10 per second.
        if (wizard == Static) {
            for (int k = 0; k < n; ++k) {
                if (!drive::waitEnabled(custom(wz)))
                    return;
                custom(wz)->click();
                sim(*window).advance(1);
            }
        } else if (wizard == Ttl) {
            sim(*window).injectTtlPulses(n, 0.1);
            sim(*window).advance(1);
        } else {
            // At 10 samples a second, n samples take 0.1·n seconds.
            sim(*window).advance(0.1 * n); // ten a second
        }
    };
    QVERIFY(runWizard(wizard, [&](QWizard *wz) {
        const QStringList intro =
            wizard == Ttl ? QStringList{"5"} : QStringList{"5", wizard == Static ? "1" : "10"};
        if (!introduce(wz, intro))
            return void(failure = QStringLiteral("intro page"));
        auto *page = measurePage(wz);
        // Static has no Start; its samples come from Trigger inside moreSamples.
        if (wizard != Static) {
            if (!drive::waitEnabled(custom(wz)))
                return void(failure = QStringLiteral("no Start"));
            custom(wz)->click();
        }
        moreSamples(wz, 2);
        // The page's count and the simulator's committed samples must both be 2 before the count
        // query starts failing.
        if (!progress::waitFor([&] { return page->fifoCount() == 2; }, kStepMs) ||
            sim(*window).capture().committed != 2)
            return void(failure = QStringLiteral("not two samples: %1").arg(page->fifoCount()));
        // From here TrackerFIFOinformation fails with -1 as its count; the wait below expects at
        // least five failed replies.
        sim(*window).failNext("TrackerFIFOinformation", ZS_INJECTED, -1);
        moreSamples(wz, 2);
        // Counts journal entries whose result is nonzero, the failed count queries.
        const auto failed = [&] {
            int n = 0;
            for (const zemsim::JournalEntry &e : entries(sim(*window), "TrackerFIFOinformation"))
                n += e.result != 0;
            return n;
        };
        // Five failures show that the page kept asking after the first one failed.
        if (!progress::waitFor([&] { return failed() >= 5; }, kStepMs))
            return void(failure = QStringLiteral("the count was not asked again"));
        // The two samples taken before the failure must be kept, not reset or lost.
        if (page->fifoCount() != 2)
            return void(failure = QStringLiteral("count %1 after the failure").arg(page->fifoCount()));
        save(wz);
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QStringList told;
    // Repeated failed queries must bring only one message.
    for (const QString &text : services->prompts().messageTexts())
        if (text.contains(QLatin1String("Reading the count of captured samples failed")))
            told << text;
    QCOMPARE(told.size(), 1);
    const QStringList rows = lines(path);
    // Dynamic: 4 head lines and the column header; the others: the header only.
    QCOMPARE(rows.size(), (wizard == Dynamic ? 5 : 1) + 2); // the head, then the two samples
}

void TestMeasurementsE2E::introRefusesBadNumbers_data()
{
    QTest::addColumn<Wizard>("wizard");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message"); // empty: none
    const QString period = QStringLiteral("The input value should be between 1 to 10 second.");
    const QString points =
        QStringLiteral("Enter the number of points to measure, a whole number greater than 0.");
    // Static and dynamic refuse silently, with no message.
    QTest::newRow("static, no points") << Static << QStringList{"0", "2"} << QString();
    QTest::newRow("static, empty period") << Static << QStringList{"100", ""} << QString();
    QTest::newRow("static, no number") << Static << QStringList{"x", "2"} << QString();
    QTest::newRow("sigma, period 0") << Sigma << QStringList{"3", "0"} << period;
    QTest::newRow("sigma, period 11") << Sigma << QStringList{"3", "11"} << period;
    QTest::newRow("sigma, no number") << Sigma << QStringList{"3", "x"} << period;
    QTest::newRow("TTL, empty") << Ttl << QStringList{""} << points;
    QTest::newRow("TTL, 0") << Ttl << QStringList{"0"} << points;
    // 1001 per second is refused, so the dynamic rate has an upper limit below it.
    QTest::newRow("dynamic, 1001 per second") << Dynamic << QStringList{"5", "1001"} << QString();
    QTest::newRow("dynamic, no points") << Dynamic << QStringList{"0", "10"} << QString();
}

// Next leaves the wizard on its intro page; the sigma and TTL pages say why.
void TestMeasurementsE2E::introRefusesBadNumbers()
{
    QFETCH(Wizard, wizard);
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    open();
    int stayed = -1;
    const auto tryNext = [&](QWizard *wz) {
        // findChildren gives the boxes in creation order, and the values fill them in that order.
        const QList<QLineEdit *> boxes = wz->page(0)->findChildren<QLineEdit *>();
        for (int i = 0; i < values.size(); ++i)
            boxes[i]->setText(values[i]);
        wz->button(QWizard::NextButton)->click();
        // Read before reject; currentId 0 means Next left the wizard on its intro page.
        stayed = wz->currentId();
        wz->reject();
    };
    QVERIFY(runWizard(wizard, tryNext));
    QCOMPARE(stayed, 0);
    // Only the sigma and TTL rows expect a message, exactly one.
    QCOMPARE(services->prompts().messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestMeasurementsE2E::saveWithoutData_data()
{
    QTest::addColumn<Wizard>("wizard");
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("warning");
    QTest::newRow("static, no point")
        << Static << false << QStringLiteral("No Static Measurement Data Collected.");
    QTest::newRow("sigma, no point") << Sigma << false
                                     << QStringLiteral("No Sigma Measurement Data Collected.");
    QTest::newRow("TTL before Start") << Ttl << false << QStringLiteral("No TTL Measurement Data Collected.");
    // After Start but before any pulse, TTL saves without a warning.
    QTest::newRow("TTL before the first pulse") << Ttl << true << QString();
    QTest::newRow("dynamic before Start") << Dynamic << false << QString();
}

// Nothing to save: the warning (or nothing at all), no file dialog, and the
// wizard closes.
void TestMeasurementsE2E::saveWithoutData()
{
    QFETCH(Wizard, wizard);
    QFETCH(bool, start);
    QFETCH(QString, warning);
    open();
    const auto drive = [&](QWizard *wz) {
        const QStringList intro = wizard == Ttl ? QStringList{"3"} : QStringList{"3", "1"};
        if (!introduce(wz, intro))
            return;
        // Start is clicked only for the row that asks for it.
        if (start && drive::waitEnabled(custom(wz)))
            custom(wz)->click();
        save(wz);
    };
    QVERIFY(runWizard(wizard, drive));
    // Each row expects either its one warning or no message at all.
    QCOMPARE(services->prompts().messageTexts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    // With nothing to save, no Save dialog is opened.
    QVERIFY(services->prompts().shown(ScriptedPrompts::SaveFile).isEmpty());
}

// The dialog cancelled: no file, the last save path cleared, the points let
// go and the wizard closed.
void TestMeasurementsE2E::cancelledFileDialogWritesNothing()
{
    open();
    // A path from an earlier save, to see that the dialog is offered it and that cancelling clears
    // it.
    window->lastSavePath = file(QStringLiteral("earlier.csv"));
    QVERIFY(fromMenu<datacollection::staticWzd>(*window, "actionStatic_Measurement", [&](auto *wz) {
        if (!introduce(wz, {QStringLiteral("1"), QStringLiteral("1")}) || !drive::waitEnabled(custom(wz)))
            return;
        custom(wz)->click();
        // One point must exist before Save, or the no-data path from saveWithoutData would run
        // instead.
        if (progress::waitFor([wz] { return wz->measurePage()->fifoCount() == 1; }, kStepMs))
            save(wz);
    }));
    QCOMPARE(services->prompts().shown(ScriptedPrompts::SaveFile).size(), 1);
    // The dialog's dir is the last save path, whole file name included.
    QCOMPARE(services->prompts().shown(ScriptedPrompts::SaveFile)[0].dir,
             file(QStringLiteral("earlier.csv")));
    // Unlike the sigma case in the next test, a static cancel clears the last save path.
    QVERIFY(window->lastSavePath.isEmpty());
    QVERIFY(services->prompts().messageTexts().isEmpty());
    // Nothing was written, not even at the offered path.
    QVERIFY(!QFile::exists(file(QStringLiteral("earlier.csv"))));
}

// Every measurement's Save offers the folder the user saved in last:
// sigma, which names its file untitled.csv, in that folder (in the working
// folder before any save), and a sigma file saved becomes the last one, as
// a static one does. A cancelled sigma dialog forgets nothing.
void TestMeasurementsE2E::savesOfferTheLastFolderUsed()
{
    open();
    // Both folders must exist before the sigma and static saves into them.
    for (const char *folder : {"runs", "other"})
        QVERIFY(QDir(services->dir()).mkpath(QLatin1String(folder)));
    // Queues the dialog's answer, takes one sigma point and saves; an empty answer cancels the
    // dialog.
    const auto sigma = [&](const QString &answer) {
        services->prompts().queueSaveFileName(answer);
        return fromMenu<
            datacollection::sigmaWzd>(*window, "actionSigmaMeasurement", [&](datacollection::sigmaWzd *wz) {
            auto *page = static_cast<datacollection::sigmaMeasure *>(wz->measurePage());
            if (!introduce(wz, {QStringLiteral("3"), QStringLiteral("1")}) || !drive::waitEnabled(custom(wz)))
                return;
            custom(wz)->click();
            if (progress::waitFor([&] { return page->resultCount() == 1; }, kStepMs))
                save(wz);
        });
    };
    const auto staticSave = [&](const QString &answer) {
        services->prompts().queueSaveFileName(answer);
        return fromMenu<datacollection::staticWzd>(*window, "actionStatic_Measurement", [&](auto *wz) {
            if (!introduce(wz, {QStringLiteral("1"), QStringLiteral("1")}) || !drive::waitEnabled(custom(wz)))
                return;
            custom(wz)->click();
            if (progress::waitFor([wz] { return wz->measurePage()->fifoCount() == 1; }, kStepMs))
                save(wz);
        });
    };
    // The dir of the latest Save dialog, the thing each step checks.
    const auto offered = [&] { return services->prompts().shown(ScriptedPrompts::SaveFile).last().dir; };
    carryTo(kPoints[0]);

    QVERIFY(sigma(file(QStringLiteral("runs/sigma.csv"))));
    // Before any save, sigma offers untitled.csv in the working folder.
    QCOMPARE(offered(), file(QStringLiteral("untitled.csv")));
    // A header and the one sigma point.
    QCOMPARE(lines(file(QStringLiteral("runs/sigma.csv"))).size(), 2);
    QCOMPARE(window->lastSavePath, file(QStringLiteral("runs/sigma.csv")));

    QVERIFY(staticSave(file(QStringLiteral("other/static.csv"))));
    // Static offers the last file itself, here the sigma one, not the folder with untitled.csv.
    QCOMPARE(offered(), file(QStringLiteral("runs/sigma.csv")));

    // An empty answer cancels the third dialog.
    QVERIFY(sigma(QString()));
    // Sigma offers untitled.csv in the folder of the last save, the static one's.
    QCOMPARE(offered(), file(QStringLiteral("other/untitled.csv")));
    // The cancelled sigma dialog leaves the last save path as it was.
    QCOMPARE(window->lastSavePath, file(QStringLiteral("other/static.csv")));
    // One dialog per save, three in all, and no messages.
    QCOMPARE(services->prompts().shown(ScriptedPrompts::SaveFile).size(), 3);
    QVERIFY(services->prompts().messageTexts().isEmpty());
}

void TestMeasurementsE2E::escapeStopsTheCapture_data()
{
    QTest::addColumn<Wizard>("wizard");
    QTest::addColumn<bool>("titleBar");
    QTest::addColumn<bool>("inputQueryFails");
    QTest::newRow("static, Esc") << Static << false << false;
    QTest::newRow("TTL, title bar") << Ttl << true << false;
    QTest::newRow("TTL, Esc, the input's state not read") << Ttl << false << true;
    QTest::newRow("dynamic, Esc") << Dynamic << false << false;
}

// Leaving by Esc or the title bar ends the capture before its buffer goes,
// and switches the trigger input off (also when the tracker does not say
// whether it is on: the page switched it on).
void TestMeasurementsE2E::escapeStopsTheCapture()
{
    QFETCH(Wizard, wizard);
    QFETCH(bool, titleBar);
    QFETCH(bool, inputQueryFails);
    open();
    // Read inside the wizard, while it is still open, since the check is that leaving disarms the
    // capture.
    bool armed = false;
    const auto drive = [&](QWizard *wz) {
        const QStringList intro = wizard == Ttl ? QStringList{"3"} : QStringList{"3", "1"};
        if (!introduce(wz, intro))
            return;
        // Static arms its capture without Start; the others need Start clicked first.
        if (wizard != Static && drive::waitEnabled(custom(wz)))
            custom(wz)->click();
        armed = sim(*window).capture().armed;
        // -1 as the count for isTTLMode; the trigger input must still end up off.
        if (inputQueryFails)
            sim(*window).failNext("isTTLMode", ZS_INJECTED, -1);
        // close() comes through the title bar's path; Esc is sent as a key click to the wizard.
        if (titleBar)
            wz->close();
        else
            QTest::keyClick(wz, Qt::Key_Escape);
    };
    QVERIFY(runWizard(wizard, drive));
    // The capture had to be armed for its ending to mean anything.
    QVERIFY(armed);
    QVERIFY(!sim(*window).capture().armed);
    // The trigger input is off after leaving, whichever way the wizard was left.
    QVERIFY(!sim(*window).switches().ttl);
}

void TestMeasurementsE2E::secondStartRefusedWhileCapturing_data()
{
    QTest::addColumn<Wizard>("wizard");
    QTest::newRow("TTL") << Ttl;
    QTest::newRow("dynamic") << Dynamic;
}

// While the library fills the buffer, Start is off and a click does
// nothing; once the capture is complete Start begins a new one.
void TestMeasurementsE2E::secondStartRefusedWhileCapturing()
{
    QFETCH(Wizard, wizard);
    open([](zemsim::Control &c) { c.setCaptureTimeScale(1); });
    int startsWhileCapturing = -1, startsAfter = -1;
    const auto drive = [&](QWizard *wz) {
        // TTL asks for 2 pulses; dynamic for 20 points at 10 per second, two seconds of capture.
        if (!introduce(wz, wizard == Ttl ? QStringList{"2"} : QStringList{"20", "10"}) ||
            !drive::waitEnabled(custom(wz)))
            return;
        custom(wz)->click();
        // Start must be off right after the click, while the capture fills.
        const bool off = !custom(wz)->isEnabled();
        // The page's own slot, as a click that came through would reach it.
        measurePage(wz)->on_CustomBtn_clicked(QWizard::CustomButton1);
        // -1 when Start stayed on, which fails the compare with 1.
        startsWhileCapturing = off ? calls(sim(*window), "TrackerCapturingOperation") : -1;
        if (wizard == Ttl)
            sim(*window).injectTtlPulses(2, 0.1);
        // Three simulated seconds covers the 2-second dynamic capture and the two TTL pulses.
        sim(*window).advance(3);
        if (!drive::waitEnabled(custom(wz)))
            return;
        custom(wz)->click();
        // The count includes the first start, so 2 means exactly one new capture began.
        startsAfter = calls(sim(*window), "TrackerCapturingOperation");
        wz->reject();
    };
    QVERIFY(runWizard(wizard, drive));
    QCOMPARE(startsWhileCapturing, 1);
    QCOMPARE(startsAfter, 2);
}

// QTEST_MAIN makes the application object and runs the private slots in order, each between init
// and cleanup.
QTEST_MAIN(TestMeasurementsE2E)
#include "tst_measurements_e2e.moc"
