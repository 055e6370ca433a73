// The birdbath wizard end to end against the simulated tracker: its real
// pages, buttons and timers, the parameter file, the log and the report.
#include "common/progresswait.h"
#include "core/logfile.h"
#include "core/textwidget.h"
#include "platform/manualclock.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "tests/common/birdbathdriver.h"
#include "tests/common/testmainwindow.h"
#include "wizards/distance/bbmeasout.h"
#include "wizards/distance/bbresultwzd.h"
#include "wizards/distance/bbscalebar.h"
#include "wizards/distance/birdbathwzd.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>
#include <array>
#include <cmath>
#include <memory>

using zemsim::Placement;

namespace {
// Nest distances indexed by size; the report and log tests show index 0 as the 1.5" nest and index
// 2 as the 7/8" one. withErrors subtracts each error from these, so a correct run should report a
// correction equal to the error and store belief minus error.
const std::array<double, 3> kBelief{{158.762, 171.442, 166.710}}; // the default parameter file

// A tracker whose true nest distances differ from its belief by errors.
std::function<void(zemsim::Control &)> withErrors(std::array<double, 3> errors, bool weather = true)
{
    // Captures the errors and flag by value, so the returned setup stays valid after this function
    // returns; it edits the simulator's Control in place.
    return [errors, weather](zemsim::Control &c) {
        // Read, change, write back: hidden errors other than the birdbath distances keep whatever
        // the simulator already holds.
        zemsim::HiddenErrors e = c.errors();
        for (int i = 0; i < 3; ++i)
            e.birdbath[std::size_t(i)] = kBelief[std::size_t(i)] - errors[std::size_t(i)];
        c.setErrors(e);
        // Same read-modify-write for the tracker info; only the weather-station flag changes, and
        // false is used by the no-weather-station test.
        zemsim::TrackerInfo t = c.tracker();
        t.weatherStation = weather;
        c.setTracker(t);
    };
}

// The same, its angles compensated: a scale bar seen about 100 degrees wide
// then measures the distance offset alone.
std::function<void(zemsim::Control &)> withErrorsAndCompensatedAngles(std::array<double, 3> errors)
{
    // withErrors must run first, because it sets the birdbath errors that the following read of
    // c.errors() carries forward.
    return [errors](zemsim::Control &c) {
        withErrors(errors)(c);
        zemsim::HiddenErrors e = c.errors();
        // All six geometric terms are zeroed, so a scale-bar solution can only attribute its
        // mismatch to the distance offset.
        e.geometric = zemsim::GeometricErrors{0, 0, 0, 0, 0, 0};
        c.setErrors(e);
    };
}

// How far apart the two target nests truly are.
double targetSpacing(const zemsim::Control &c)
{
    // Straight-line distance between the two simulated targets, used as the expected outside
    // distance in the report and log checks.
    const zemsim::Vec3 a = c.targetPosition("T1"), b = c.targetPosition("T2");
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Number of journal entries with this exact call name; it gives 0 for a call never made.
int count(const zemsim::Control &c, const std::string &name)
{
    int n = 0;
    for (const auto &e : c.journal())
        n += e.name == name;
    return n;
}

// Arguments of each matching journal entry, in journal order, so tests can check both the order
// and the content of repeated calls.
QStringList args(const zemsim::Control &c, const std::string &name)
{
    QStringList out;
    for (const auto &e : c.journal())
        if (e.name == name)
            out << QString::fromStdString(e.args);
    return out;
}

// One wizard over the test main window, shown, driven as a user would.
class Driver : public BirdbathDriver {
public:
    // The wizard is parented to the test window, and its pointer and the tracker device go to
    // BirdbathDriver, which the page-driving helpers use.
    explicit Driver(TestMainWindow &window) : BirdbathDriver(new birdbathwzd(&window), &window.tracker.device)
    {
        // Shown at once, so later isVisible checks after Finish or Cancel show that the wizard
        // closed itself.
        wz->show();
    }
    // Deleting the wizard at scope end destroys its pages; the cancel test depends on this
    // happening before it inspects the capture state.
    ~Driver() { delete wz; }
    // Past the set-up pages, the outside alignment passed.
    bool alignedOutside()
    {
        // Two Next clicks pass the set-up pages; align then reports whether alignment on T1 and T2
        // succeeded.
        next();
        next();
        return align("T1", "T2");
    }
};

// Gives an empty string when the log cannot be opened, so contains checks fail rather than crash.
QString readLog()
{
    // Flushing first puts everything the wizard has written into the file before it is read back.
    g_logFile.stream()->flush();
    QFile f(QStringLiteral("birdbath.log"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The file bytes are read as Latin-1, so each byte becomes one character.
    return QString::fromLatin1(f.readAll());
}
} // namespace

// Each slot gets fresh services, a fresh parameter directory and a reopened log through init and
// cleanup.
class TestBirdbathWizard : public QObject {
    Q_OBJECT

private:
    // Owned per test; cleanup resets it after closing the log.
    std::unique_ptr<TestServices> services;
    QString prmDir;

private slots:
    void init()
    {
        // Rebuilt for every test, so prompts, sounds and clock never carry over between tests.
        services = std::make_unique<TestServices>();
        services->clock().setScale(10);
        // Trackers in a test read and write the parameter file here; the first test reuses it to
        // check that the correction persists.
        prmDir = services->dir();
        // Opened under the same name that readLog reads.
        QVERIFY(g_logFile.open("birdbath.log"));
    }
    void cleanup()
    {
        // The log is closed before the services are released.
        g_logFile.close();
        services.reset();
    }

    // Two sizes carry errors; the wizard finds them, Finish corrects the
    // parameter file and a second run after reconnecting finds nothing left.
    void conventionalRunCorrectsTheParameterFile()
    {
        // Size 1 carries no error and is not chosen, so its correction must be exactly zero.
        const std::array<double, 3> errors{{0.015, 0.0, -0.011}};
        {
            // Inner scope: tracker, window and wizard are destroyed before the second tracker
            // loads the corrected file.
            TestTracker tracker(withErrors(errors), TestTracker::Connected, prmDir);
            TestMainWindow window(tracker);
            // Homed to nest 0; the temperature update below goes with this nest.
            QVERIFY(window.homeWithSmrIn(0));
            Driver d(window);
            // Sizes 0 and 2 chosen, size 1 skipped.
            QVERIFY(d.runConventional({{true, false, true}}));
            bbresultwzd *r = d.result();
            QVERIFY2(std::fabs(r->correction(0) - errors[0]) < 0.001,
                     qPrintable(QString::number(r->correction(0))));
            QVERIFY2(std::fabs(r->correction(2) - errors[2]) < 0.001,
                     qPrintable(QString::number(r->correction(2))));
            // Exact comparison: an unchosen size gets a literal zero, not a small measured value.
            QCOMPARE(r->correction(1), 0.0f);
            QVERIFY(!r->withinTolerance());
            // The apply flags follow the chosen sizes.
            QVERIFY(r->apply(0) && !r->apply(1) && r->apply(2));
            // Page 11 is the result page, and its checkbox_halfSMR is expected to be disabled in
            // this run.
            QVERIFY(!d.wz->page(11)->findChild<QCheckBox *>(QStringLiteral("checkBox_halfSMR"))->isEnabled());
            // Exactly one message during the run; any extra prompt would fail here.
            QCOMPARE(services->prompts().messageTexts().count(), 1);
            // The note contains HTML specials; the report check below expects them escaped.
            d.wz->page(11)
                ->findChild<QPlainTextEdit *>(QStringLiteral("addNotes"))
                ->setPlainText("a <b> note & more");
            // Snapshot of the report, so only the section Finish appends is checked.
            const QString before = window.report.text;

            d.button(QWizard::FinishButton)->click();
            QVERIFY(!d.wz->isVisible());
            zemsim::Control sim = tracker.control();
            // One upload; the two corrected nests hold belief minus error within 0.001, and the
            // untouched nest is unchanged within 1e-9.
            QCOMPARE(sim.uploadCount(), 1);
            QVERIFY(std::fabs(sim.storedPrm().birdbath[0] - (kBelief[0] - errors[0])) < 0.001);
            QVERIFY(std::fabs(sim.storedPrm().birdbath[1] - kBelief[1]) < 1e-9);
            QVERIFY(std::fabs(sim.storedPrm().birdbath[2] - (kBelief[2] - errors[2])) < 0.001);
            // Required order: temperature, one update per chosen size, one upload, then Home.
            QVERIFY(sim.expectSequence({"updateBirdBathCalibTemp", "updateBirdBathCalib",
                                        "updateBirdBathCalib", "uploadPRMFile", "Home"}));
            // The temperature goes with the nest the tracker was last homed to.
            QCOMPARE(args(sim, "updateBirdBathCalibTemp"), QStringList{"20, 2"});
            // One progress text, hidden once, so the wait shown during the update is closed.
            QCOMPARE(window.waitTexts, QStringList{"Updating PRM file"});
            QCOMPARE(window.hides, 1);
            QVERIFY(services->sound().plays().contains({QStringLiteral("ZEM_Sound/MeasureDone"), true}));

            // Inside distance is spacing plus twice the error: 0.015 gives spacing + 0.030 and a
            // difference of -0.030, printed 12 wide with 3 decimals.
            const QString section = window.report.text.mid(before.size());
            const double spacing = targetSpacing(sim);
            QVERIFY2(section.startsWith(
                         QString("\r\n<html><body><b>Operation : Birdbath Calibration.</b></body></html>\r\n"
                                 "\r\n<html><body><b>Done at : </b>2:7:9 pm on Tue Mar 5 2024</body></html>"
                                 "<html><body><table border=\"1\"><tr><th>Targets Outside Distance(mm)</th>"
                                 "<th>Targets Inside Distance(mm)</th></tr><tr><td>%1</td><td>%2</td></tr>"
                                 "</table></br></body></html>Difference: (Outside Dist - "
                                 "Inside Dist)(mm) :       -0.030\r\n")
                             .arg(spacing, 12, 'f', 3)
                             .arg(spacing + 2 * errors[0], 12, 'f', 3)),
                     qPrintable(section));
            // The note appears escaped, followed by the closing HTML and a CRLF.
            QVERIFY(section.endsWith("<html><br><b>Notes:</b> a &lt;b&gt; note &amp; more</br></html>"
                                     "<html><br><br></br></br></html>\r\n"));

            // Log distances are 10 wide with 3 decimals. The Error column shows 0.015 for 1.5" and
            // -0.011 for 7/8".
            const QString log = readLog();
            const QString outside = QString("%1").arg(spacing, 10, 'f', 3);
            for (const QString &line :
                 {QString("Outside Distance : %1\t\tInside Distance : %2\t\tError :      0.015\r\n")
                      .arg(outside)
                      .arg(spacing + 2 * errors[0], 10, 'f', 3),
                  QString(
                      "Outside Distance (7/8\"): %1\t\tInside Distance (7/8\"): %2\t\tError :     -0.011\r\n")
                      .arg(outside)
                      .arg(spacing + 2 * errors[2], 10, 'f', 3)})
                QVERIFY2(log.contains(line), qPrintable(line));
            // Fixed log lines whose text does not depend on the measured distances; each must
            // appear somewhere in the log.
            for (const char *line : {"Birdbath Calibration at: 14:7:9, 3/5/2024\n",
                                     "Firmware version used : 3.14\n", "Air Temperature-Centigrade : 20\n",
                                     "Air Pressure-mm/Hg : 760\n", "Taking Tracker Outside Alignment\r\n",
                                     "Tracker outside alignment: Divergence Verified ---> TRUE\n",
                                     "Taking Outside Target Measurement\r\n",
                                     "Taking Outside Target Measurement: RMS Distance   0.000000\r\n",
                                     "Taking Tracker Inside Alignment\n",
                                     "Tracker inside alignment: Divergence Verified ---> TRUE\n",
                                     "Taking Inside Target Measurement\n",
                                     "Taking Inside Target Measurement: RMS Distance :   0.000000\r\n",
                                     "Birdbath Calibration Complete\n"})
                QVERIFY2(log.contains(QLatin1String(line)), line);
            // Single-precision distances: six decimals show their last bits.
            const struct {
                // Pattern with capture groups; values holds the expected number for each group, in
                // order.
                const char *pattern; // the numbers in its groups
                std::vector<double> values;
            } lines[] = {
                {"Taking Outside Target Measurement: Distance between targets : (\\d+\\.\\d{6})\r\n",
                 {spacing}},
                {"Taking Inside Target Measurement: Distance between targets : (\\d+\\.\\d{6})\r\n",
                 {spacing + 2 * errors[0]}},
                {"Outside Distance : [ \\d.]{11}\t\tInside Distance : (\\d+\\.\\d{6})\t\tDifference : +"
                 "(-?\\d\\.\\d{6})\r\n",
                 {spacing + 2 * errors[0], errors[0]}},
                {"Outside Distance 7/8\" : [ \\d.]{11}\t\tInside Distance : (\\d+\\.\\d{6})\t\tDifference : +"
                 "(-?\\d\\.\\d{6})\r\n",
                 {spacing + 2 * errors[2], errors[2]}},
            };
            // Each pattern must match, and each captured number must lie within 1e-4 of its value,
            // tight enough to catch single-precision rounding.
            for (const auto &line : lines) {
                const QRegularExpressionMatch m = QRegularExpression(QLatin1String(line.pattern)).match(log);
                QVERIFY2(m.hasMatch(), line.pattern);
                for (std::size_t i = 0; i < line.values.size(); ++i)
                    QVERIFY2(std::fabs(m.captured(int(i) + 1).toDouble() - line.values[i]) < 1e-4,
                             qPrintable(m.captured(0)));
            }
            // The success path never logs the not-updated line.
            QVERIFY(!log.contains("not updated"));
        }
        // The corrected file is what the tracker starts with next time.
        TestTracker againTracker(withErrors(errors), TestTracker::Connected, prmDir);
        TestMainWindow again(againTracker);
        QVERIFY(again.homeWithSmrIn(0));
        Driver d(again);
        QVERIFY(d.runConventional({{true, false, true}}));
        // Near-zero corrections put the result within tolerance.
        QVERIFY(d.result()->withinTolerance());
        QVERIFY(std::fabs(d.result()->correction(0)) < 0.001);
        QVERIFY(std::fabs(d.result()->correction(2)) < 0.001);
    }

    // The tracker was set up for 0.5": the run starts at the 1.5" nest and
    // every size's correction lands on its own size.
    void wrongSizeCorrectionsLandOnTheirOwnSize()
    {
        // Size 2 carries no error and is not chosen, so its stored value must stay exact.
        const std::array<double, 3> errors{{0.012, -0.009, 0.0}};
        TestTracker tracker(withErrors(errors), TestTracker::Connected, prmDir);
        TestMainWindow window(tracker);
        // Homed with nest 1; the window's current SMR index confirms it.
        QVERIFY(window.homeWithSmrIn(1));
        QCOMPARE(window.currentSmrIndex, 1);
        Driver d(window);
        // Sizes 0 and 1 chosen.
        QVERIFY(d.runConventional({{true, true, false}}));
        QVERIFY(std::fabs(d.result()->correction(0) - errors[0]) < 0.001);
        QVERIFY(std::fabs(d.result()->correction(1) - errors[1]) < 0.001);
        d.button(QWizard::FinishButton)->click();
        const zemsim::Control sim = tracker.control();
        // Each update's arguments end with its own size index, 0 first and then 1, so no
        // correction lands on another size.
        const QStringList updates = args(sim, "updateBirdBathCalib");
        QCOMPARE(updates.size(), 2);
        QVERIFY(updates[0].endsWith(", 0") && updates[1].endsWith(", 1"));
        QVERIFY(std::fabs(sim.storedPrm().birdbath[0] - (kBelief[0] - errors[0])) < 0.001);
        QVERIFY(std::fabs(sim.storedPrm().birdbath[1] - (kBelief[1] - errors[1])) < 0.001);
        // Unchosen size 2 unchanged within 1e-9.
        QVERIFY(std::fabs(sim.storedPrm().birdbath[2] - kBelief[2]) < 1e-9);
    }

    // Cancel writes nothing and reports nothing.
    void cancelledWizardLeavesNoTrace()
    {
        // A nonzero error on nest 0, so Finish would have something to write had it run.
        TestTracker tracker(withErrors({{0.02, 0, 0}}), TestTracker::Connected, prmDir);
        TestMainWindow window(tracker);
        QVERIFY(window.homeWithSmrIn(0));
        const QString before = window.report.text;
        {
            // Scoped, so the wizard is deleted before the simulator is inspected.
            Driver d(window);
            QVERIFY(d.runConventional({{true, false, false}}));
            d.button(QWizard::CancelButton)->click();
            QVERIFY(!d.wz->isVisible());
        }
        const zemsim::Control sim = tracker.control();
        // Cancel makes no calibration updates and no upload, and leaves the report unchanged.
        QCOMPARE(count(sim, "updateBirdBathCalib") + count(sim, "updateBirdBathCalibTemp"), 0);
        QCOMPARE(sim.uploadCount(), 0);
        QCOMPARE(window.report.text, before);
        // Destroying the pages stops their capture and sends the tracker home.
        QVERIFY(!sim.capture().armed);
    }

    // Every call of Finish failing in turn is shown; a refused update or
    // upload leaves the file as it was and the report says so.
    void finishFaults_data()
    {
        // call is the tracker call that fails once; updated says whether the file should still end
        // up corrected.
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("updated");
        // A failing live-data read and a failing Home still leave the file updated; only update
        // and upload failures keep it as it was.
        QTest::newRow("live data") << "getRTData" << true;
        QTest::newRow("temperature") << "updateBirdBathCalibTemp" << false;
        QTest::newRow("correction") << "updateBirdBathCalib" << false;
        QTest::newRow("upload") << "uploadPRMFile" << false;
        QTest::newRow("home") << "Home" << true;
    }
    void finishFaults()
    {
        QFETCH(QString, call);
        QFETCH(bool, updated);
        TestTracker tracker(withErrors({{0.02, 0, 0}}), TestTracker::Connected, prmDir);
        TestMainWindow window(tracker);
        QVERIFY(window.homeWithSmrIn(0));
        Driver d(window);
        QVERIFY(d.runConventional({{true, false, false}}));
        const QString before = window.report.text;
        // Injects a failure for the next call of that name; the error is ZS_INJECTED, as the
        // displayed-code check below shows.
        tracker.control().failNext(call.toStdString());
        d.button(QWizard::FinishButton)->click();
        QVERIFY(!d.wz->isVisible());
        const zemsim::Control sim = tracker.control();
        // Only the injected code is shown, once, as one device message.
        QCOMPARE(sim.displayedCodes(), std::vector<int>{int(ZS_INJECTED)});
        QCOMPARE(services->prompts().shown(ScriptedPrompts::DeviceMessage).size(), 1);
        QCOMPARE(sim.uploadCount(), updated ? 1 : 0);
        // A refused update is never followed by an upload.
        QCOMPARE(count(sim, "uploadPRMFile"), call.startsWith("update") ? 0 : 1);
        const double nest = sim.storedPrm().birdbath[0];
        // Updated: belief minus 0.02 within 0.001. Not updated: unchanged within 1e-9.
        QVERIFY(std::fabs(nest - (updated ? kBelief[0] - 0.02 : kBelief[0])) < (updated ? 0.001 : 1e-9));
        const QString section = window.report.text.mid(before.size());
        QVERIFY(section.contains("<b>Operation : Birdbath Calibration.</b>"));
        // The report and log say the file was not updated exactly when it wasn't.
        QCOMPARE(section.contains("<html><body><b>The PRM file was not updated.</b></body></html>"),
                 !updated);
        QCOMPARE(readLog().contains("Birdbath calibration: the PRM file was not updated\n"), !updated);
    }

    // Without a weather station the calibration temperature stays as it was.
    void noWeatherStationKeepsTheTemperature()
    {
        // Second argument false: the tracker reports no weather station.
        TestTracker tracker(withErrors({{0.02, 0, 0}}, false), TestTracker::Connected, prmDir);
        TestMainWindow window(tracker);
        QVERIFY(window.homeWithSmrIn(0));
        Driver d(window);
        QVERIFY(d.runConventional({{true, false, false}}));
        d.button(QWizard::FinishButton)->click();
        const zemsim::Control sim = tracker.control();
        // No temperature update, yet the correction is still uploaded once.
        QCOMPARE(count(sim, "updateBirdBathCalibTemp"), 0);
        QCOMPARE(sim.uploadCount(), 1);
        const QString log = readLog();
        QVERIFY(log.contains("Air Temperature-Centigrade : No Weather Station Attached\n"
                             "Air Pressure-mm/Hg : No Weather Station Attached\n"));
        QVERIFY(log.contains("Birdbath calibration temperature not updated: No Weather Station Attached\n"));
    }

    // A refused capture and a refused trigger are shown; the refused pick counts for nothing.
    void refusedCaptureAndTrigger()
    {
        TestTracker tracker(withErrors({{0.02, 0, 0}}), TestTracker::Connected, prmDir);
        TestMainWindow window(tracker);
        QVERIFY(window.homeWithSmrIn(0));
        Driver d(window);
        // Aligned outside; the next Next arms the outside capture.
        QVERIFY(d.alignedOutside());
        // One failure for the capture start; the page still advances to 3, but nothing is armed.
        tracker.control().failNext("TrackerCapturingOperation");
        d.next();
        QCOMPARE(d.wz->currentId(), 3);
        QCOMPARE(tracker.control().displayedCodes(), std::vector<int>{int(ZS_INJECTED)});
        QVERIFY(!tracker.control().capture().armed);

        // Back and forth starts a new capture; now the trigger is refused once.
        d.button(QWizard::BackButton)->click();
        QVERIFY(d.align("T1", "T2"));
        d.next();
        QVERIFY(tracker.control().capture().armed);
        // Only the next trigger fails; the second displayed code is its error.
        tracker.control().failNext("TrackerCommandTrigger");
        d.button(QWizard::CustomButton2)->click();
        QCOMPARE(tracker.control().displayedCodes().size(), size_t(2));
        // The refused trigger recorded no pick: the page still asks for pick 1 and the second
        // readout stays empty.
        QCOMPARE(d.readout(3, "trk1Val"), QStringLiteral("Pick 1 (1.5\")"));
        QCOMPARE(d.readout(3, "trk2Val"), QString());
        // series completes the picks with CustomButton2.
        QVERIFY(d.series(QWizard::CustomButton2));
        // Float comparison: the outside distance equals the true spacing, because the nest error
        // only lengthens the inside distance.
        QCOMPARE(d.wz->outsidePage()->distanceOneHalf(), float(targetSpacing(tracker.control())));
        QCOMPARE(d.readout(3, "trk2Val"), QStringLiteral("(1.5\") Done"));
    }

    // What the measuring page's poll cannot do is said once per showing: a
    // home refused while the beam is lost, a FIFO query that fails.
    void pollFaultsAreSaidOnce_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("beamLost");
        QTest::addColumn<QString>("told");
        // Home is polled only while the beam is lost, so that row also sets the path error.
        QTest::newRow("home refused") << "Home" << true << "Sending the tracker home failed";
        QTest::newRow("FIFO fails") << "TrackerFIFOinformation" << false
                                    << "Reading the captured points failed";
    }
    void pollFaultsAreSaidOnce()
    {
        QFETCH(QString, call);
        QFETCH(bool, beamLost);
        QFETCH(QString, told);
        TestTracker tracker(withErrors({{0.02, 0, 0}}), TestTracker::Connected, prmDir);
        TestMainWindow window(tracker);
        QVERIFY(window.homeWithSmrIn(0));
        Driver d(window);
        QVERIFY(d.alignedOutside());
        d.next();
        QCOMPARE(d.wz->currentId(), 3);
        // Baseline call count, taken before the fault is set.
        const int polls = count(tracker.control(), call.toStdString());
        // Set with ZS_INJECTED and -1, and cleared below by clearFaults.
        tracker.control().failNext(call.toStdString(), ZS_INJECTED, -1);
        tracker.control().setPathError(beamLost);
        // Waits up to 5000 ms for at least three more polls, so repeated failures happen while
        // only one message may appear.
        QVERIFY(progress::waitFor([&] { return count(tracker.control(), call.toStdString()) >= polls + 3; },
                                  5000));
        // Faults and path error are cleared before the prompts are read and the wizard is
        // cancelled.
        tracker.control().clearFaults();
        tracker.control().setPathError(false);
        const QStringList shown = services->prompts().messageTexts();
        // Exactly one message, and it names the failure.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(told), qPrintable(shown.first()));
        d.button(QWizard::CancelButton)->click();
    }

    // The scale-bar method: a wrong length is refused, parallel picks start
    // over, and the solver recovers the error.
    void scaleBarRun()
    {
        const std::array<double, 3> errors{{0.014, 0, 0}};
        // Angles compensated, so the bar solution recovers only the distance error.
        TestTracker tracker(withErrorsAndCompensatedAngles(errors), TestTracker::Connected, prmDir);
        TestMainWindow window(tracker);
        // Admin is set before the wizard is built.
        window.admin = true;
        QVERIFY(window.homeWithSmrIn(0));
        Driver d(window);
        // No size: Next stays and says so.
        d.chooseSizes({{false, false, false}}, true);
        d.next();
        QCOMPARE(d.wz->currentId(), 0);
        QCOMPARE(services->prompts().messageTexts(),
                 QStringList{"Choose at least one SMR size to calibrate."});
        d.chooseSizes({{true, false, false}}, true);
        d.next();
        // With a size chosen, Next goes to page 7 and then to the length page 8.
        QCOMPARE(d.wz->currentId(), 7);
        d.next();
        auto *length = d.wz->page(8)->findChild<QPlainTextEdit *>(QStringLiteral("inputDist"));
        // Each bad length keeps the wizard on page 8.
        for (const char *bad : {"", "abc", "-5", "0", "inf"}) {
            length->setPlainText(QLatin1String(bad));
            d.next();
            QCOMPARE(d.wz->currentId(), 8);
        }
        // Six messages: the no-size one plus one per bad length; index 1 is the first length
        // refusal.
        QCOMPARE(services->prompts().messageTexts().count(), 6);
        QCOMPARE(services->prompts().messageTexts().at(1),
                 QString("Enter the scale bar length as a positive number of millimeters."));
        // A valid length; the simulator places the scale-bar station and the SMR in nest 0 before
        // Next.
        length->setPlainText(QStringLiteral("2300"));
        tracker.control().applyPlacement(Placement::station("scaleBar"));
        tracker.control().placeSmrInNest(0);
        d.next();
        QCOMPARE(d.wz->currentId(), 9);
        QVERIFY(d.align("bar1", "bar2"));
        d.next();
        QCOMPARE(d.wz->currentId(), 10);

        // Both picks in one direction: no solution, the same size again.
        d.carry("bar1");
        d.button(QWizard::CustomButton3)->click();
        d.button(QWizard::CustomButton3)->click();
        QVERIFY(progress::waitFor([&] { return tracker.control().capture().starts >= 2; }, 5000));
        QCOMPARE(d.readout(10, "trk1Val"), QStringLiteral("Pick (1.5\")"));
        QVERIFY(!d.button(QWizard::NextButton)->isEnabled());

        // A proper pair, bar1 then bar2, enables Next once solved.
        d.button(QWizard::CustomButton3)->click();
        d.carry("bar2");
        d.button(QWizard::CustomButton3)->click();
        QVERIFY(progress::waitFor([&] { return d.button(QWizard::NextButton)->isEnabled(); }, 5000));
        const bbscalebar *bar = d.wz->scaleBarPage();
        // Correction near the error, current distance equal to belief, estimate belief minus
        // error.
        QVERIFY2(std::fabs(bar->correction(0) - errors[0]) < 0.001,
                 qPrintable(QString::number(bar->correction(0))));
        QVERIFY(std::fabs(bar->currentDistance(0) - kBelief[0]) < 1e-4);
        QVERIFY(std::fabs(bar->estimate(0) - (kBelief[0] - errors[0])) < 0.001);
        d.next();
        QCOMPARE(d.wz->currentId(), 11);
        // Page 11 is reached with scaleBarDone set, and the box title names the 1.5" size.
        QVERIFY(d.wz->scaleBarDone);
        QCOMPARE(d.wz->page(11)->findChild<QGroupBox *>(QStringLiteral("out_box"))->title(),
                 QStringLiteral("1.5\" Current BB Distance"));
        const QString before = window.report.text;
        d.button(QWizard::FinishButton)->click();
        // Finish stores the estimate for nest 0.
        QVERIFY(std::fabs(tracker.control().storedPrm().birdbath[0] - (kBelief[0] - errors[0])) < 0.001);
        // The report: the bar as entered and as the picks measured it, each
        // nest read the injected error too long from the tracker.
        const auto read = [&](const char *target) {
            // Pushes the point outward along its ray by the error: at range 2000 mm with 0.014, k
            // = 1.000007.
            const zemsim::Vec3 p = tracker.control().targetPosition(target);
            const double k = 1.0 + errors[0] / std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            return zemsim::Vec3{p.x * k, p.y * k, p.z * k};
        };
        const zemsim::Vec3 a = read("bar1"), b = read("bar2");
        // Expected measured bar length between the two lengthened points.
        const double measured =
            std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
        // Captures the entered length, the measured length and the difference from the report
        // section Finish appended.
        const QRegularExpressionMatch table =
            QRegularExpression(
                QStringLiteral(
                    "<th>Scalebar Length\\(mm\\)</th><th>Measured Length\\(mm\\)</th></tr><tr><td> *(\\S+)"
                    "</td><td> *(\\S+)</td></tr></table></br></body></html>Difference\\(mm\\) : *(\\S+)"))
                .match(window.report.text.mid(before.size()));
        QVERIFY2(table.hasMatch(), qPrintable(window.report.text.mid(before.size())));
        // Entered length printed with three decimals; the difference is entered minus measured.
        QCOMPARE(table.captured(1), QStringLiteral("2300.000"));
        QVERIFY2(std::fabs(table.captured(2).toDouble() - measured) < 0.001,
                 qPrintable(table.captured(2) + " " + QString::number(measured, 'f', 4)));
        QVERIFY2(std::fabs(table.captured(3).toDouble() - (2300.0 - measured)) < 0.001,
                 qPrintable(table.captured(3)));
        const QString log = readLog();
        // The scale-bar log records alignment, the measurement and the current distance.
        QVERIFY(log.contains("Tracker scalebar alignment: Divergence Verified ---> TRUE\n"));
        QVERIFY(log.contains("Birdbath calibration measurement using scalebar\r\nTarget 2: Az = "));
        QVERIFY(log.contains("Current Birdbath Distance : "));
    }

    // A bar too short for the measured distances: said, picked again, never sent.
    void impossibleBarLengthNeverReachesTheTracker()
    {
        TestTracker tracker(withErrors({{0.014, 0, 0}}), TestTracker::Connected, prmDir);
        TestMainWindow window(tracker);
        window.admin = true;
        QVERIFY(window.homeWithSmrIn(0));
        {
            Driver d(window);
            d.chooseSizes({{true, false, false}}, true);
            d.next();
            d.next();
            // 100 mm: far shorter than the distance between the picks made below.
            d.wz->page(8)->findChild<QPlainTextEdit *>(QStringLiteral("inputDist"))->setPlainText("100");
            tracker.control().applyPlacement(Placement::station("scaleBar"));
            tracker.control().placeSmrInNest(0);
            d.next();
            QVERIFY(d.align("bar1", "bar2"));
            d.next();
            // The second pick 2.5 m farther than the first: no 100 mm bar spans them.
            d.carry("bar1");
            d.button(QWizard::CustomButton3)->click();
            const zemsim::Vec3 first = tracker.control().targetPosition("bar1"),
                               second = tracker.control().targetPosition("bar2");
            const auto range = [](const zemsim::Vec3 &v) {
                return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            };
            // Scales bar2 along its ray so its range is bar1's range plus 2500 mm; no 100 mm bar
            // can span that difference in range.
            const double k = (range(first) + 2500.0) / range(second);
            tracker.control().applyPlacement(Placement::at({second.x * k, second.y * k, second.z * k}));
            d.button(QWizard::CustomButton3)->click();
            // One message, and the picks start over, so Next stays disabled and the correction
            // stays zero.
            QVERIFY(progress::waitFor([&] { return services->prompts().messageTexts().count() == 1; }, 5000));
            QCOMPARE(
                services->prompts().messageTexts().first(),
                QStringLiteral("The measured distances do not fit the scale bar length. Check the scale bar "
                               "length and pick again."));
            QVERIFY(progress::waitFor([&] { return d.readout(10, "trk1Val") == "Pick (1.5\")"; }, 5000));
            QVERIFY(!d.button(QWizard::NextButton)->isEnabled());
            QCOMPARE(d.wz->scaleBarPage()->correction(0), 0.0f);
            d.button(QWizard::CancelButton)->click();
        }
        // Cancelling after the refused solve sends nothing: no update and no upload.
        QCOMPARE(count(tracker.control(), "updateBirdBathCalib"), 0);
        QCOMPARE(tracker.control().uploadCount(), 0);
    }
};

// Creates the application and runs each private slot as a test, with init before and cleanup
// after.
QTEST_MAIN(TestBirdbathWizard)
#include "tst_birdbathwizard.moc"
