// Procedures one after another on one connected window, as a user runs
// them on the default tracker: no scenario, no control of the simulated
// tracker, the demo operator carrying the SMR. After each procedure the
// tracker is where that procedure leaves it, and the next one completes on
// its own targets with the default tracker's own errors.
#include "common/nestseats.h"
#include "common/progresswait.h"
#include "defaulttrackerrig.h"
#include "krwdrivers.h"
#include "measurementdrivers.h"
#include "proceduredrivers.h"
#include "qvcdriver.h"
#include "sightdriver.h"
#include "tuningdrivers.h"

#include <QApplication>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>

using namespace mwtest;
using namespace nestseat;

namespace {

// The default tracker: the 1.5" nest's distance as its parameter file
// believes it (the IFM is set to it at each home there), and its birdbath
// error, believed minus true, mm.
constexpr double kNestDistance = 158.762;
constexpr double kBirdbathError = 0.012;
constexpr double kBeamTilt = 0.0025; // degrees: the T beam deviation
const char kLog[] = "123456.log";
// Samples of the main window over which nothing may move: a few seconds.
constexpr int kStillSamples = 20;
// A window that reads is left open this many samples.
constexpr int kOpenSamples = 15;

// The windows that read the tracker on their timers or show what it reads.
const char *const kReadingWindows[] = {"action_Diagnosis",      "actionRtdata",      "actionDynamic_Data",
                                       "actionPID_Calibration", "actionLaseralign",  "actionEncoder_Calib",
                                       "actionHome_Manager",    "action_Jog",        "action_About",
                                       "action_Configuration",  "actionData_Logging"};

QString logText()
{
    g_logFile.stream()->flush();
    return readFile(QString::fromLatin1(kLog));
}

// The laser distance of the last "Home Position ... Laser Distance = d mm"
// line written after `from` characters of the log.
double loggedHomeDistance(const QString &log, int from)
{
    static const QRegularExpression line(QStringLiteral("Laser Distance = (\\S+)mm"));
    double d = -1;
    auto it = line.globalMatch(log.mid(from));
    while (it.hasNext())
        d = it.next().captured(1).toDouble();
    return d;
}

// The places the default world shows the SMR at for a measurement, as the
// tracker sees them: azimuth, elevation (degrees), range (mm).
const measure::Polar kPlaces[] = {
    {12.0, -2.0, 1187.35}, {-32.7, 1.6, 3041.8}, {12.0, -2.0, 3213.62}, {30.0, 0.0, 5000.0}};

bool atAPlace(const measure::Polar &p)
{
    for (const measure::Polar &place : kPlaces) {
        if (std::fabs(p.az - place.az) < 0.02 && std::fabs(p.el - place.el) < 0.02 &&
            std::fabs(p.r - place.r) < 0.1)
            return true;
    }
    return false;
}

} // namespace

class TestClickOnlySequences : public QObject, public DefaultTrackerRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frontBackThenHomeThenBirdbath();
    void onePointThenReconnect();
    void qvcThenShortVerificationThenSigma();
    void pidTuningThenHomeThenStatic();
    void smrCheckThenQvcAtOnce();
    void windowsThatReadLeaveTheSmrAlone_data();
    void windowsThatReadLeaveTheSmrAlone();

private:
    // Watches the SMR on every turn of the event loop while the main window
    // shows `samples` new samples: it stays in the 1.5" nest, where it was,
    // and the operator does nothing. Fails only when no sample comes.
    void staysInNest(int samples);
    // Opens the window of the menu entry, watches it while it reads, closes it.
    void openAndClose(const QString &action);
    // The SMR in the 1.5" nest, the tracker following it there and the
    // display at the nest's distance.
    void checkInNest();
    void home();
    void checkNoDeviceMessage();
};

void TestClickOnlySequences::init()
{
    // The service menu's windows read the tracker too.
    openDefaultTracker(true, 1,
                       QTest::currentTestFunction() == QLatin1String("windowsThatReadLeaveTheSmrAlone"));
}

void TestClickOnlySequences::cleanup()
{
    closeDefaultTracker();
}

void TestClickOnlySequences::checkInNest()
{
    MainWindow &w = *window;
    drive::Seen at;
    QVERIFY(drive::waitForRest(w, nullptr, &at));
    QCOMPARE(sim(w).smrNest(), 0);
    QVERIFY2(std::fabs(at.distance - kNestDistance) < 0.01, qPrintable(QString::number(at.distance, 'f', 4)));
    // The nest's angles as the tracker's own angle errors show them at its
    // short range (a few hundredths of a degree).
    QVERIFY2(std::fabs(at.az + 135.0) < 0.05 && std::fabs(at.el + 25.0) < 0.05,
             qPrintable(QStringLiteral("%1 %2").arg(at.az).arg(at.el)));
}

// Home from the tool bar, as the user presses it, until the wait closes.
void TestClickOnlySequences::home()
{
    MainWindow &w = *window;
    act(w, "action_Home")->trigger();
    QVERIFY(drive::waitHomeEnds(w));
    checkInNest();
}

void TestClickOnlySequences::checkNoDeviceMessage()
{
    const QString messages = drive::deviceMessages(services->prompts());
    QVERIFY2(messages.isEmpty(), qPrintable(messages));
}

// The front/back check leaves the SMR out at its far point; Home brings it
// back to its nest, and stays there; the birdbath then homes in the nest
// and measures the targets of its own set-ups.
void TestClickOnlySequences::frontBackThenHomeThenBirdbath()
{
    MainWindow &w = *window;
    // Where the 1.5" nest's centre is: the SMR stands there, set exactly, at the start.
    QCOMPARE(sim(w).smrNest(), 0);
    const zemsim::Vec3 nestCentre = sim(w).smrInStation();
    drive::FrontBackRun check;
    QVERIFY2(drive::frontBackFromMenu(w, check), qPrintable(check.failure));
    QVERIFY(!check.results.isEmpty());
    drive::Seen out;
    QVERIFY(drive::waitForRest(w, nullptr, &out));
    QVERIFY2(out.distance > 2000, qPrintable(QString::number(out.distance)));
    home();
    if (QTest::currentTestFailed())
        return;
    // Left alone a while, the SMR stays where the home found it.
    staysInNest(kStillSamples);
    checkInNest();
    if (QTest::currentTestFailed())
        return;

    const int logFrom = logText().size();
    drive::BirdbathRun run;
    QVERIFY2(drive::birdbathFromMenu(w, run), qPrintable(run.failure));
    const double homed = loggedHomeDistance(logText(), logFrom);
    QVERIFY2(std::fabs(homed - kNestDistance) < 0.01, qPrintable(QString::number(homed)));
    // The inside series' distances count from where the SMR was seated in
    // the nest at its home: the IFM takes the believed distance there, so
    // the correction found is the error less how much farther out than the
    // centre the seat holds the SMR.
    const std::optional<NestSeat> seat = seatAtCall(sim(w).journal(), "updateBirdBathCalib");
    QVERIFY(seat && seat->nest == 0);
    const double seatedFarther = length(plus(nestCentre, seat->offset)) - length(nestCentre);
    QVERIFY2(std::fabs(run.corrections[0] - (kBirdbathError - seatedFarther)) < kSeatedCorrectionTolerance,
             qPrintable(QStringLiteral("%1 (seated %2 mm farther)")
                            .arg(double(run.corrections[0]), 0, 'f', 6)
                            .arg(seatedFarther, 0, 'f', 6)));
    checkNoDeviceMessage();
}

// The one-point QVC and the front/back check it runs next leave the SMR
// out at the far point; a reconnect homes it into its nest, where it stays.
void TestClickOnlySequences::onePointThenReconnect()
{
    MainWindow &w = *window;
    drive::OnePointRun run;
    QVERIFY2(drive::onePointFromMenu(w, run), qPrintable(run.failure));
    QVERIFY(run.followOnRan);
    services->prompts().queueButton(QMessageBox::Ok);
    act(w, "action_Connect")->trigger();
    QVERIFY(!w.connectedReady);
    QVERIFY(connectAndSettle(w));
    checkInNest();
    if (QTest::currentTestFailed())
        return;
    staysInNest(kStillSamples);
    checkInNest();
    checkNoDeviceMessage();
}

// The full QVC with its update homes when accepted; the ADM verification
// stopped after three points leaves the SMR on the rail; the sigma
// measurement then takes its points at its own places, every value finite.
void TestClickOnlySequences::qvcThenShortVerificationThenSigma()
{
    MainWindow &w = *window;
    drive::QvcRun qvc;
    QVERIFY2(drive::qvcFromMenu(w, qvc), qPrintable(qvc.failure));
    QCOMPARE(qvc.status, 0);
    QVERIFY2(std::fabs(qvc.values[3] - kBeamTilt) < 1e-4, qPrintable(QString::number(double(qvc.values[3]))));
    checkInNest();
    if (QTest::currentTestFailed())
        return;

    const QString stopped = drive::admVerification(w, false, 3, true);
    QVERIFY2(stopped.isEmpty(), qPrintable(stopped));

    const QString path = services->filePath(QStringLiteral("sigma.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(measure::fromMenu<datacollection::sigmaWzd>(
        w, "actionSigmaMeasurement", [&](datacollection::sigmaWzd *wz) {
            if (!drive::next(wz) || wz->currentId() != 1 || !drive::waitEnabled(measure::custom(wz)))
                return void(failure = QStringLiteral("intro page"));
            measure::custom(wz)->click();
            auto *page = static_cast<datacollection::sigmaMeasure *>(wz->measurePage());
            if (!progress::waitFor([&] { return page->resultCount() >= 3; }, drive::kStepMs))
                return void(failure = QStringLiteral("points not taken"));
            measure::save(wz);
        }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = measure::lines(path);
    QVERIFY(rows.size() >= 4);
    // The first point where the SMR was when the user triggered; the next
    // at the places it is carried to.
    for (int k = 1; k < rows.size(); ++k) {
        const QStringList f = rows[k].split(QLatin1Char(','));
        for (const QString &field : f) {
            bool number = false;
            const double v = field.toDouble(&number);
            QVERIFY2(!number || std::isfinite(v), qPrintable(rows[k]));
        }
        if (k >= 2) {
            const measure::Polar seen = measure::polarOf({f[0].toDouble(), f[1].toDouble(), f[2].toDouble()});
            QVERIFY2(atAPlace(seen), qPrintable(rows[k]));
        }
    }
    checkNoDeviceMessage();
}

// PID tuning steps the tracking loop about the SMR; Home brings the tracker
// back to its nest; the static measurement takes its points at its places.
void TestClickOnlySequences::pidTuningThenHomeThenStatic()
{
    MainWindow &w = *window;
    drive::PidRun run;
    run.tune = 1;
    QVERIFY2(drive::pidFromMenu(w, run), qPrintable(run.failure));
    QVERIFY(run.status.contains(QStringLiteral("Tuning Done")));
    home();
    if (QTest::currentTestFailed())
        return;

    const QString path = services->filePath(QStringLiteral("static.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(measure::fromMenu<datacollection::staticWzd>(
        w, "actionStatic_Measurement", [&](datacollection::staticWzd *wz) {
            if (!drive::next(wz) || wz->currentId() != 1)
                return void(failure = QStringLiteral("intro page"));
            if (!progress::waitFor([&] { return wz->measurePage()->fifoCount() >= 3; }, drive::kStepMs))
                return void(failure = QStringLiteral("points not taken"));
            measure::save(wz);
        }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = measure::lines(path);
    QVERIFY(rows.size() >= 4);
    for (int k = 1; k < rows.size(); ++k) {
        const QStringList f = measure::fields(rows[k]);
        QVERIFY2(atAPlace({f[1].toDouble(), f[2].toDouble(), f[3].toDouble()}), qPrintable(rows[k]));
    }
    checkNoDeviceMessage();
}

// The SMR check ends by aborting the tracker's task and homing to the nest
// it had before, behind the wait dialog; the full QVC pressed as soon as
// that closes homes anew and opens on its own home's report.
void TestClickOnlySequences::smrCheckThenQvcAtOnce()
{
    MainWindow &w = *window;
    drive::SmrCheckRun check;
    QVERIFY2(drive::smrCheckFromMenu(w, check), qPrintable(check.failure));
    QVERIFY(drive::waitHomeEnds(w));
    drive::QvcRun qvc;
    QVERIFY2(drive::qvcFromMenu(w, qvc), qPrintable(qvc.failure));
    QVERIFY(qvc.reachedResult);
    QCOMPARE(qvc.status, 0);
    QVERIFY2(std::fabs(qvc.values[3] - kBeamTilt) < 1e-4, qPrintable(QString::number(double(qvc.values[3]))));
    checkInNest();
    checkNoDeviceMessage();
}

void TestClickOnlySequences::staysInNest(int samples)
{
    MainWindow &w = *window;
    const zemsim::Control c = sim(w);
    const zemsim::Vec3 start = c.smrPosition();
    const std::size_t moves = drive::operatorMoves(w);
    int seen = 0;
    int lastSample = w.polling.lastTimeStamp;
    QString moved;
    QVERIFY(progress::waitFor(
        [&] {
            const zemsim::Vec3 now = c.smrPosition();
            if (c.smrNest() != 0 ||
                std::fabs(now.x - start.x) + std::fabs(now.y - start.y) + std::fabs(now.z - start.z) > 1e-9)
                moved = QStringLiteral("nest %1 at (%2, %3, %4)")
                            .arg(c.smrNest())
                            .arg(now.x)
                            .arg(now.y)
                            .arg(now.z);
            if (w.polling.lastTimeStamp != lastSample) {
                lastSample = w.polling.lastTimeStamp;
                ++seen;
            }
            return !moved.isEmpty() || seen >= samples;
        },
        drive::kStepMs));
    QVERIFY2(moved.isEmpty(), qPrintable(moved));
    QCOMPARE(drive::operatorMoves(w), moves);
}

void TestClickOnlySequences::openAndClose(const QString &action)
{
    MainWindow &w = *window;
    const QByteArray name = action.toLatin1();
    // A modal window is deleted once its run returns: watched, not held.
    QPointer<QWidget> opened;
    bool seen = false;
    bool watched = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget *shown = QApplication::activeModalWidget();
        if (!shown) {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top != &w && top->isVisible() && qobject_cast<QDialog *>(top))
                    shown = top;
            }
        }
        if (!shown || seen)
            return;
        seen = true;
        opened = shown;
        // The window reads while it is shown; the SMR stays put throughout.
        staysInNest(kOpenSamples);
        watched = true;
        if (opened)
            opened->close();
    });
    closer.start(50);
    QAction *entry = act(w, name.constData());
    QVERIFY2(entry && entry->isEnabled(), name.constData());
    entry->trigger();
    QVERIFY2(progress::waitFor([&] { return seen && (!opened || !opened->isVisible()); }, drive::kStepMs),
             name.constData());
    closer.stop();
    QVERIFY2(watched, name.constData());
}

void TestClickOnlySequences::windowsThatReadLeaveTheSmrAlone_data()
{
    QTest::addColumn<QStringList>("actions");
    QStringList menuOrder;
    for (const char *action : kReadingWindows)
        menuOrder << QString::fromLatin1(action);
    QStringList reversed(menuOrder.rbegin(), menuOrder.rend());
    // Every other one, then the rest: each window after another neighbour.
    QStringList alternate;
    for (int start : {1, 0}) {
        for (int k = start; k < menuOrder.size(); k += 2)
            alternate << menuOrder[k];
    }
    QTest::newRow("menuOrder") << menuOrder;
    QTest::newRow("reverseOrder") << reversed;
    QTest::newRow("alternateOrder") << alternate;
}

// Windows that read the tracker on their timers, each opened and left open
// a while, then closed, with a Home between each: the operator leaves them
// alone, and the SMR stays in its nest throughout, watched on every turn.
void TestClickOnlySequences::windowsThatReadLeaveTheSmrAlone()
{
    QFETCH(QStringList, actions);
    for (const QString &action : actions) {
        openAndClose(action);
        if (QTest::currentTestFailed())
            return;
        home();
        if (QTest::currentTestFailed())
            return;
        staysInNest(kOpenSamples);
        if (QTest::currentTestFailed())
            return;
    }
    checkInNest();
}

QTEST_MAIN(TestClickOnlySequences)
#include "tst_clickonly_sequences.moc"
