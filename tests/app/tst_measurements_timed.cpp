// The data collection wizards through the main window against a tracker
// whose samples take (scaled) time and whose demo operator carries the SMR:
// the points come from the stable-point trigger while the operator walks
// the SMR on after each sample, so it is on its way by the time the page
// reads it; the dynamic capture runs while the SMR is carried round.
#include "common/progresswait.h"
#include "measurementdrivers.h"

#include <QtTest>
#include <cstring>
#include <string>
#include <vector>

using namespace mwtest;
using namespace measure;

namespace {

// Simulated seconds per wall second.
constexpr double kScale = 100;
// A person carrying the SMR, mm/s.
constexpr double kCarrySpeed = 500;

// Where the SMR rested at each trigger: the target the operator last set or
// walked it to before it, as the journal has the person's moves.
std::vector<std::string> placesAtTriggers(const zemsim::Control &c)
{
    std::vector<std::string> places;
    std::string last;
    for (const zemsim::JournalEntry &e : c.journal()) {
        if (e.thread == "operator") {
            for (const char *move : {"SMR to ", "SMR along to "})
                if (e.args.rfind(move, 0) == 0)
                    last = e.args.substr(std::strlen(move));
        } else if (sameCall(e.name, "TrackerCommandTrigger")) {
            places.push_back(last);
        }
    }
    return places;
}

} // namespace

class TestMeasurementsTimed : public QObject, public WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void staticPointsWhileTheSmrMovesOn();
    void dynamicCaptureOfAMovingSmr();

private:
    void open();
};

void TestMeasurementsTimed::init()
{
    openServices();
    services->clock().setScale(10);
}

void TestMeasurementsTimed::cleanup()
{
    if (window && QTest::currentTestFailed())
        drive::printTrace(sim(*window));
    closeAll();
}

void TestMeasurementsTimed::open()
{
    buildWindow(
        [](zemsim::Control &c) {
            c.setTimeMode(zemsim::TimeMode::RealTime, kScale);
            exact(c);
        },
        false);
    QVERIFY(connectAndSettle(*window));
    QVERIFY(drive::waitForRest(*window));
}

// Four points averaged over a second each: every row is the place the SMR
// rested at when its point was triggered.
void TestMeasurementsTimed::staticPointsWhileTheSmrMovesOn()
{
    open();
    if (QTest::currentTestFailed())
        return;
    const QString path = services->filePath(QStringLiteral("static.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(fromMenu<datacollection::staticWzd>(
        *window, "actionStatic_Measurement", [&](datacollection::staticWzd *wz) {
            if (!introduce(wz, {QStringLiteral("4"), QStringLiteral("1")}))
                return void(failure = QStringLiteral("intro page"));
            if (!progress::waitFor([&] { return !custom(wz)->isEnabled(); }, kStepMs))
                return void(failure = QStringLiteral("not complete: %1").arg(wz->measurePage()->fifoCount()));
            save(wz);
        }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 5);
    zemsim::Control c = sim(*window);
    const std::vector<std::string> places = placesAtTriggers(c);
    QCOMPARE(places.size(), std::size_t(4));
    for (int k = 0; k < 4; ++k) {
        const std::string &place = places[std::size_t(k)];
        QVERIFY2(!place.empty(), "a trigger before the operator set the SMR anywhere");
        // Each point is another place: the SMR moved on between them.
        if (k > 0)
            QVERIFY(place != places[std::size_t(k - 1)]);
        const QStringList f = fields(rows[k + 1]);
        const zemsim::Vec3 p = c.targetPosition(place);
        const double expected[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(std::fabs(f[4 + i].toDouble() - expected[i]) < 0.01,
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromStdString(place), rows[k + 1])));
    }
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
}

// 300 points at 100 per second while the SMR is carried about: a sample every
// 10 ms, each a short way on from the one before. The user sets the SMR on
// its stand at T1 first, so no carry out of a nest breaks the beam.
void TestMeasurementsTimed::dynamicCaptureOfAMovingSmr()
{
    open();
    if (QTest::currentTestFailed())
        return;
    const QString path = services->filePath(QStringLiteral("dynamic.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(fromMenu<
            datacollection::dynamicWzd>(*window, "actionDynamic", [&](datacollection::dynamicWzd *wz) {
        if (!introduce(wz, {QStringLiteral("300"), QStringLiteral("100")}) || !drive::waitEnabled(custom(wz)))
            return void(failure = QStringLiteral("intro page"));
        zemsim::Control c = sim(*window);
        c.seatSmrAtTarget("T1");
        if (!progress::waitFor([&] { return c.tracking(); }, kStepMs))
            return void(failure = QStringLiteral("not tracking at T1"));
        // At this clock a person reacts too slowly for a 3 s stream: the
        // user is already carrying the SMR round the places when it starts.
        std::vector<zemsim::Vec3> tour;
        for (const char *place : {"away", "T2", "far", "T1"})
            tour.push_back(c.targetPosition(place));
        c.moveSmr(tour, kCarrySpeed);
        custom(wz)->click();
        if (!progress::waitFor([&] { return custom(wz)->isEnabled(); }, kStepMs))
            return void(failure = QStringLiteral("not complete"));
        save(wz);
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(window->isPolling());
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 305);
    double travelled = 0;
    int carries = 0;
    for (int k = 6; k < 305; ++k) {
        const QStringList a = fields(rows[k - 1]), b = fields(rows[k]);
        QCOMPARE(b[0].toInt() - a[0].toInt(), 10);
        double step = 0;
        for (int i = 1; i <= 3; ++i)
            step += (b[i].toDouble() - a[i].toDouble()) * (b[i].toDouble() - a[i].toDouble());
        step = std::sqrt(step);
        // At the carry's 500 mm/s, with no jump anywhere.
        carries += step > 5.1;
        travelled += step;
    }
    QCOMPARE(carries, 0);
    QVERIFY2(travelled > 500, qPrintable(QString::number(travelled)));
}

QTEST_MAIN(TestMeasurementsTimed)
#include "tst_measurements_timed.moc"
