// The one-point QVC and the front/back sight check end to end from the real
// main window: their menu entries, the home first, the production wizards
// driven page by page, and a deterministic simulated tracker whose beam
// deviations the test chooses. The test carries the SMR to the far point.
#include "common/progresswait.h"
#include "core/logfile.h"
#include "core/memfile.h"
#include "sightdriver.h"

#include <QtTest>
#include <algorithm>
#include <array>
#include <cmath>

using namespace mwtest;
using zemsim::Placement;

namespace {

const char kLog[] = "123456.log";
using Six = std::array<double, 6>; // front az, el, back az, el, differences az, el

QString logText()
{
    g_logFile.stream()->flush();
    return readFile(QString::fromLatin1(kLog));
}

// Each text found after the one before.
bool inOrder(const QString &text, const QStringList &parts, QString *why)
{
    int at = 0;
    for (const QString &part : parts) {
        const int found = text.indexOf(part, at);
        if (found < 0) {
            *why = QStringLiteral("not in order: ") + part;
            return false;
        }
        at = found + part.size();
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Six)

class TestSightChecksE2e : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onePointCorrectsWhatTheCheckFound();
    void frontBackJudgement_data();
    void frontBackJudgement();
    void frontBackLogsTheRangeDifference_data();
    void frontBackLogsTheRangeDifference();
    void onePointValidity_data();
    void onePointValidity();
    void timeOut_data();
    void timeOut();
    void updateFailures_data();
    void updateFailures();
    void frontBackCancelAddsNothing();

private:
    void open(double beamTilt, double indexOffset, std::function<void(zemsim::Control &)> more = {});
};

void TestSightChecksE2e::init()
{
    openServices();
    services->clock().setScale(10);
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
}

void TestSightChecksE2e::cleanup()
{
    if (window && QTest::currentTestFailed())
        drive::printTrace(sim(*window));
    closeAll();
    g_logFile.close();
}

// Only the beam deviations: at the far point (level) the two-face
// differences are exactly twice them.
void TestSightChecksE2e::open(double beamTilt, double indexOffset,
                              std::function<void(zemsim::Control &)> more)
{
    buildWindow([=](zemsim::Control &c) {
        zemsim::HiddenErrors e = c.errors();
        e.geometric = {0.0009, 0, 0, beamTilt, indexOffset, 0.04};
        c.setErrors(e);
        if (more)
            more(c);
    });
    QVERIFY(connectAndSettle(*window));
}

// The check finds the beam deviations out; the one-point QVC shows half the
// differences, writes them, and the check that follows passes. The log and
// the report keep the runs in order; notes move into the report once each.
void TestSightChecksE2e::onePointCorrectsWhatTheCheckFound()
{
    open(0.0031, -0.0022);
    MainWindow &w = *window;
    zemsim::Control c = sim(w);

    drive::FrontBackRun before;
    before.scripted = true;
    before.measures = 2;
    before.notes = QStringLiteral("before <%1>");
    QVERIFY2(drive::frontBackFromMenu(w, before), qPrintable(before.failure));
    QVERIFY(before.procedureRunning);
    QCOMPARE(before.results.size(), 2);
    QVERIFY(!before.results[0].azimuthWithin);
    QVERIFY(!before.results[0].elevationWithin);
    QCOMPARE(before.results[0].fields[4], QStringLiteral("      0.0062"));
    QCOMPARE(before.results[0].fields[5], QStringLiteral("     -0.0044"));
    QVERIFY(before.results[0].prompt.startsWith(QStringLiteral("The result is out of spec.")));

    c.applyPlacement(Placement::inNest(0));
    drive::OnePointRun run;
    run.scripted = true;
    run.notes = QStringLiteral("one <point>");
    run.followOn.notes = QStringLiteral("after");
    QVERIFY2(drive::onePointFromMenu(w, run), qPrintable(run.failure));
    QVERIFY(run.procedureRunning && run.valid && run.updateEnabled);
    QCOMPARE(run.beamDeviationT, 0.0031f);
    QCOMPARE(run.beamDeviationZ, -0.0022f);
    QCOMPARE(run.seen.fields[4], QStringLiteral("       0.006200"));
    QCOMPARE(run.seen.fields[5], QStringLiteral("      -0.004400"));
    QVERIFY(std::fabs(c.storedPrm().onePoint[0] - 0.0031f) < 1e-9);
    QVERIFY(std::fabs(c.storedPrm().onePoint[1] + 0.0022f) < 1e-9);
    QCOMPARE(c.uploadCount(), 1);
    QVERIFY(run.followOnRan);
    QCOMPARE(run.followOn.results.size(), 1);
    QVERIFY(run.followOn.results[0].azimuthWithin && run.followOn.results[0].elevationWithin);
    QCOMPARE(run.followOn.results[0].fields[4].trimmed().toDouble(), 0.0);
    QVERIFY(run.followOn.results[0].prompt.startsWith(QStringLiteral("The result is within spec.")));
    QVERIFY(
        c.expectSequence({"Home", "getRTData", "BKSightChecking", "getBKCheckingResult", "getFirmwareVersion",
                          "updateOnePointQVC", "uploadPRMFile", "BKSightChecking", "getBKCheckingResult"}));
    QVERIFY(c.displayedCodes().empty());

    // The one-point page hears its own result only.
    QCOMPARE(services->sound().procedureFiles().count(QStringLiteral("ZEM_Sound/MeasureDone")), 4);

    QString why;
    QVERIFY2(
        inOrder(logText(),
                {QStringLiteral("FrontBack Sight Check at: 14:7:9, 3/5/2024\n"),
                 QStringLiteral("Firmware version used : 3.14\n"), QStringLiteral("Count\t1\n"),
                 QStringLiteral("F/B Check\tAzimuth(deg)\tElevation(deg)\tDistance(mm)\n"),
                 QStringLiteral("Difference\t      0.0062\t     -0.0044\t"), QStringLiteral("Count\t2\n"),
                 QStringLiteral("One Point QVC started at: 14:7:9, 3/5/2024\n"),
                 QStringLiteral("Home Position AZ = "),
                 QStringLiteral("Result of One Point QVC at: 14:7:9, 3/5/2024\n"
                                "Firmware version used : 3.14\n"),
                 // The simulated tracker's air: 20 degrees C, 760 mmHg.
                 QStringLiteral("Air Temperature-Centigrade : 20\nAir Pressure-mm/Hg : 760\n"),
                 QStringLiteral("T-axis Beam Deviation(deg) : \t0.0031\n"
                                "Z-axis Beam Deviation(deg) : \t-0.0022\n\n"),
                 QStringLiteral("FrontBack Sight Check at: "),
                 QStringLiteral("Air Temperature(deg C) : 20\nAir Pressure-mm/Hg : 760\n"),
                 QStringLiteral("Count\t1\n")},
                &why),
        qPrintable(why));

    const QString report = w.sessionReport.text;
    QVERIFY2(
        inOrder(report,
                {QStringLiteral("Tracker System Check : Front-Back Sight Check."),
                 QStringLiteral("<tr><th>Azimuth Difference(deg)</th><td><font color = red>       0.0062 "
                                "</font></td></tr>"),
                 QStringLiteral("Remark:</b></body></html> Azimuth is out of specification. Do Full QVC."),
                 QStringLiteral("<html><br/><b>Notes:</b> before &lt;1&gt;</html><html><br><br></br></br>"),
                 QStringLiteral("Tracker System Check : Front-Back Sight Check."),
                 QStringLiteral("<html><br/><b>Notes:</b> before &lt;2&gt;</html>"),
                 QStringLiteral("Tracker System Check : </b></body></html>One Point QVC"),
                 QStringLiteral("<tr><th>T-axis Beam Deviation(deg)</th><td>       0.003100</td></tr>"
                                "<tr><th>Z-axis Beam Deviation(deg)</th><td>      -0.002200</td></tr>"),
                 QStringLiteral("<html><b>Notes:</b> one &lt;point&gt;<br><br></br></br></html>"),
                 QStringLiteral("Tracker System Check : Front-Back Sight Check."),
                 QStringLiteral("The front-back check result is good."),
                 QStringLiteral("<html><br/><b>Notes:</b> after</html>")},
                &why),
        qPrintable(why + QStringLiteral("\n") + report));
    QCOMPARE(report.count(QStringLiteral("before &lt;1&gt;")), 1);
    QCOMPARE(report.count(QStringLiteral("Tracker System Check : Front-Back Sight Check.")), 3);
}

void TestSightChecksE2e::frontBackJudgement_data()
{
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<QString>("remark");
    QTest::newRow("both at the limit") << 0.003 << -0.003 << "The front-back check result is good.";
    QTest::newRow("both just inside, negative")
        << -0.0029 << -0.0029 << "The front-back check result is good.";
    QTest::newRow("azimuth just out") << 0.0031 << 0.0 << "Azimuth is out of specification. Do Full QVC.";
    QTest::newRow("elevation just out, negative")
        << 0.001 << -0.0031 << "Elevation is out of specification. Do Full QVC.";
    QTest::newRow("both out: the azimuth is named")
        << -0.0031 << 0.0031 << "Azimuth is out of specification. Do Full QVC.";
}

// Each axis by the size of its difference; the report shows the signed
// value, red when out, and a remark naming the azimuth before the elevation.
void TestSightChecksE2e::frontBackJudgement()
{
    QFETCH(double, azimuth);
    QFETCH(double, elevation);
    QFETCH(QString, remark);
    open(0, 0, [=](zemsim::Control &c) {
        c.queueSightResult({{30.001, 0.002, 29.999, 0.001, azimuth, elevation}});
    });
    drive::FrontBackRun run;
    run.scripted = true;
    QVERIFY2(drive::frontBackFromMenu(*window, run), qPrintable(run.failure));
    const bool azimuthWithin = std::fabs(azimuth) <= 0.003;
    const bool elevationWithin = std::fabs(elevation) <= 0.003;
    QCOMPARE(run.results[0].azimuthWithin, azimuthWithin);
    QCOMPARE(run.results[0].elevationWithin, elevationWithin);
    QCOMPARE(run.results[0].fields[0], QStringLiteral("     30.0010"));
    QCOMPARE(run.results[0].fields[4].trimmed().toDouble(), std::round(azimuth * 1e4) / 1e4);
    QCOMPARE(run.results[0].prompt.startsWith(QStringLiteral("The result is within spec.")),
             azimuthWithin && elevationWithin);
    const QString report = window->sessionReport.text;
    QVERIFY(report.contains(QStringLiteral("<html><body><b>Remark:</b></body></html> ") + remark));
    QCOMPARE(report.count(QStringLiteral("<font color = red>")), int(!azimuthWithin) + int(!elevationWithin));
    const QString az = QString::number(azimuth, 'f', 4).rightJustified(12);
    QVERIFY(report.contains(QStringLiteral("<tr><th>Azimuth Difference(deg)</th><td>") +
                            (azimuthWithin ? az : QStringLiteral("<font color = red> %1 </font>").arg(az))));
}

void TestSightChecksE2e::frontBackLogsTheRangeDifference_data()
{
    QTest::addColumn<double>("transitOffset"); // o_TV, mm
    QTest::addColumn<double>("elevation");     // of the SMR, degrees
    QTest::newRow("none") << 0.0 << 20.0;
    QTest::newRow("0.05 mm, 40 degrees up") << 0.05 << 40.0;
    QTest::newRow("-0.08 mm, 25 degrees down") << -0.08 << -25.0;
}

// The log block's distances: the one read as "Measure" starts (front
// sight) and the last one the page read while the tracker followed the SMR
// in back sight. The back sight's range is short by 2 o_TV cos e, and that
// is their difference.
void TestSightChecksE2e::frontBackLogsTheRangeDifference()
{
    QFETCH(double, transitOffset);
    QFETCH(double, elevation);
    constexpr double kCheck = 6.0; // s: front, turnover, back, turnover back in 1 : 2 : 1 : 2
    open(0.001, -0.001, [=](zemsim::Control &c) {
        zemsim::HiddenErrors e = c.errors();
        e.geometric.transitOffset = transitOffset;
        c.setErrors(e);
        c.setTaskDuration(TaskSightCheck, kCheck);
    });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const double rho = 180.0 / M_PI, range = 2500.0;
    const double el = elevation / rho, az = 30.0 / rho;
    const zemsim::Vec3 point{range * std::cos(el) * std::sin(az), range * std::cos(el) * std::cos(az),
                             range * std::sin(el)};
    bool measured = false;
    drive::WhenShown<FbCheck> driver(w, [&](FbCheck *wz) {
        if (!drive::next(wz) || wz->currentId() != FbCheck::MeasureId)
            return;
        c.applyPlacement(Placement::at(point));
        FbMeasure *page = wz->measurePage();
        QAbstractButton *measure = wz->button(QWizard::CustomButton2);
        if (!drive::waitEnabled(measure))
            return;
        measure->click();
        if (!page->measuring())
            return;
        // A look in the middle of back sight, then the rest of the check.
        c.advance(kCheck * 7 / 12);
        page->tick();
        c.advance(kCheck);
        measured = progress::waitFor([&] { return wz->currentId() == FbCheck::ResultId; }, drive::stepMs);
        wz->button(QWizard::FinishButton)->click();
    });
    act(w, "actionFront_Back_Sight_Check")->trigger();
    QVERIFY(progress::waitFor([&] { return driver.ran() && !w.findChild<FbCheck *>(); }, drive::stepMs));
    QVERIFY(measured);
    const QStringList lines = logText().split(QLatin1Char('\n'));
    const auto difference = std::find_if(lines.rbegin(), lines.rend(), [](const QString &line) {
        return line.startsWith(QLatin1String("Difference\t"));
    });
    QVERIFY(difference != lines.rend());
    const QStringList fields = difference->split(QLatin1Char('\t'));
    QCOMPARE(fields.size(), 4);
    // Single-precision distances near 2.5 m, written with 3 decimals.
    const double expected = 2 * transitOffset * std::cos(el);
    QVERIFY2(std::fabs(fields[3].trimmed().toDouble() - expected) < 1e-3,
             qPrintable(*difference + QStringLiteral(" expected %1").arg(expected, 0, 'f', 4)));
}

void TestSightChecksE2e::onePointValidity_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a full turn") << 360.0 << true;
    QTest::newRow("a full turn, negative") << -360.0 << true;
    QTest::newRow("beyond a turn") << 360.000001 << false;
    QTest::newRow("not a number") << double(NAN) << false;
    QTest::newRow("infinite") << double(INFINITY) << false;
}

// A value the tracker cannot have measured makes the result invalid:
// nothing to write, and the Finish button ("Cancel") leaves without it.
void TestSightChecksE2e::onePointValidity()
{
    QFETCH(double, value);
    QFETCH(bool, valid);
    open(0.001, 0.001, [=](zemsim::Control &c) {
        c.queueSightResult({{value, 0.5, 30, 0.5, 0.002, value}});
    });
    drive::OnePointRun run;
    run.scripted = true;
    run.updatePresses = 0;
    QVERIFY2(drive::onePointFromMenu(*window, run), qPrintable(run.failure));
    QCOMPARE(run.valid, valid);
    QCOMPARE(run.offered, valid);
    QCOMPARE(run.seen.fields[0] == QStringLiteral("Invalid value"), !valid);
    QCOMPARE(run.beamDeviationT, valid ? 0.001f : 0.0f);
    QVERIFY(!run.followOnRan);
    QCOMPARE(calls(sim(*window), "updateOnePointQVC"), 0);
    QVERIFY(!window->sessionReport.text.contains(QStringLiteral("One Point QVC")));
}

void TestSightChecksE2e::timeOut_data()
{
    QTest::addColumn<bool>("onePoint");
    QTest::newRow("one-point QVC") << true;
    QTest::newRow("front/back check") << false;
}

// The task never reports: the page aborts it after its time, and the result
// page says there was no SMR. The one-point page homes with the main
// window's SMR and offers nothing to write; the front/back result page homes
// on the first nest whatever SMR is chosen, and logs nothing.
void TestSightChecksE2e::timeOut()
{
    QFETCH(bool, onePoint);
    services->clock().setScale(100);
    open(0.0031, -0.0022, [](zemsim::Control &c) { c.neverReport(TaskSightCheck); });
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const qint64 logBefore = logText().size();
    if (onePoint) {
        drive::OnePointRun run;
        run.scripted = true;
        QVERIFY2(drive::onePointFromMenu(w, run), qPrintable(run.failure));
        QVERIFY(!run.valid && !run.offered && !run.updateEnabled);
        for (const QString &field : run.seen.fields)
            QCOMPARE(field, QStringLiteral("Invalid value"));
        QVERIFY(run.seen.prompt.startsWith(QStringLiteral("There was no SMR or tracker took too long")));
        QVERIFY(!run.followOnRan);
        QCOMPARE(calls(c, "updateOnePointQVC"), 0);
        QVERIFY(inOrder(c, {"BKSightChecking", "AbortTask", "Home"}));
        QCOMPARE(entries(c, "Home").back().args, std::string("0"));
        QVERIFY(logText()
                    .mid(int(logBefore))
                    .contains(QStringLiteral("T-axis Beam Deviation(deg) : \t0\n"
                                             "Z-axis Beam Deviation(deg) : \t0\n")));
        QVERIFY(!w.sessionReport.text.contains(QStringLiteral("One Point QVC")));
    } else {
        w.currentSmrIndex = 2;
        drive::FrontBackRun run;
        run.scripted = true;
        QVERIFY2(drive::frontBackFromMenu(w, run), qPrintable(run.failure));
        QCOMPARE(run.results.size(), 1);
        QCOMPARE(run.results[0].prompt,
                 QStringLiteral("There was no SMR at the position. Redo Front-Back Sight Check."));
        QVERIFY(inOrder(c, {"BKSightChecking", "AbortTask", "Home"}));
        QCOMPARE(entries(c, "Home").back().args, std::string("0"));
        QVERIFY(!logText().mid(int(logBefore)).contains(QStringLiteral("FrontBack Sight Check at: ")));
        QVERIFY(!w.sessionReport.text.contains(QStringLiteral("Front-Back Sight Check.")));
    }
    QCOMPARE(calls(c, "getBKCheckingResult"), 0);
    QTRY_VERIFY(!w.waitDlg->isVisible());
}

void TestSightChecksE2e::updateFailures_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("uploads");
    QTest::addColumn<bool>("followOn");
    QTest::newRow("update refused") << "updateOnePointQVC" << 2 << 0 << false;
    QTest::newRow("upload failed, then Cancel") << "uploadPRMFile" << 1 << 0 << false;
    QTest::newRow("upload failed, then pressed again") << "uploadPRMFile" << 2 << 1 << true;
}

// The library's message says what failed; a refused update leaves the
// parameter file alone and offers nothing more; a failed upload is offered
// again and only a good one closes the wizard and runs the check. The
// section reaches the report once, when the wizard ends, with the notes
// typed until then; values that did not reach the parameter file say so.
void TestSightChecksE2e::updateFailures()
{
    QFETCH(QString, failing);
    QFETCH(int, presses);
    QFETCH(int, uploads);
    QFETCH(bool, followOn);
    open(0.0031, -0.0022, [&](zemsim::Control &c) { c.failNext(failing.toStdString(), ZS_INJECTED); });
    drive::OnePointRun run;
    run.scripted = true;
    run.updatePresses = presses;
    run.notes = QStringLiteral("typed first");
    run.lateNotes = QStringLiteral("typed after the failure");
    QVERIFY2(drive::onePointFromMenu(*window, run), qPrintable(run.failure));
    zemsim::Control c = sim(*window);
    QCOMPARE(c.displayedCodes(), std::vector<int>{ZS_INJECTED});
    QCOMPARE(c.uploadCount(), uploads);
    QCOMPARE(calls(c, "updateOnePointQVC"), 1);
    QCOMPARE(run.followOnRan, followOn);
    QCOMPARE(c.storedPrm().onePoint[0], followOn ? 0.0031f : 0.0f);
    const QString report = window->sessionReport.text;
    QCOMPARE(report.count(QStringLiteral("One Point QVC")), 1);
    const QString head = QStringLiteral("<tr><th>Parameter</th><td>%1</td></tr>")
                             .arg(followOn ? QStringLiteral("Calibration Result")
                                           : QStringLiteral("Calibration Result (not written to the "
                                                            "tracker's PRM file)"));
    QVERIFY2(report.contains(head), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("<html><b>Notes:</b> typed after the failure<br>")));
    QVERIFY(!report.contains(QStringLiteral("typed first")));
}

// Cancel after two measurements with notes: the report buffer gets nothing
// of the check; its log blocks stay.
void TestSightChecksE2e::frontBackCancelAddsNothing()
{
    open(0.0031, -0.0022);
    drive::FrontBackRun run;
    run.scripted = true;
    run.measures = 2;
    run.notes = QStringLiteral("notes %1");
    run.finish = false;
    const QString before = window->sessionReport.text;
    QVERIFY2(drive::frontBackFromMenu(*window, run), qPrintable(run.failure));
    QCOMPARE(run.results.size(), 2);
    QCOMPARE(window->sessionReport.text, before);
    QCOMPARE(logText().count(QStringLiteral("Count\t")), 2);
}

QTEST_MAIN(TestSightChecksE2e)
#include "tst_sightchecks_e2e.moc"
