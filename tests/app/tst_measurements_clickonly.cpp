// The data collection wizards on the default tracker, as a person meets
// them: no scenario, the real clock, no control of the simulated tracker at
// all. The wizards run from the menu by clicks and the numbers a user
// types; the demo operator shows the SMR at places about the room, resting
// at each, and connects a signal generator to the trigger input.
#include "common/progresswait.h"
#include "defaulttrackerrig.h"
#include "measurementdrivers.h"

#include <QtTest>

using namespace mwtest;
using namespace measure;

namespace {

// The places of the default world, as the tracker sees them from its own
// place: azimuth, elevation (degrees), range (mm).
const Polar kPlaces[] = {
    {12.0, -2.0, 1187.35}, {-32.7, 1.6, 3041.8}, {12.0, -2.0, 3213.62}, {30.0, 0.0, 5000.0}};

// Seen within the default tracker's own angle and range errors.
bool atAPlace(double az, double el, double r)
{
    for (const Polar &p : kPlaces) {
        if (std::fabs(az - p.az) < 0.02 && std::fabs(el - p.el) < 0.02 && std::fabs(r - p.r) < 0.1)
            return true;
    }
    return false;
}

} // namespace

class TestMeasurementsClickOnly : public QObject, public DefaultTrackerRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void staticPoints();
    void sigmaPoints();
    void ttlPulses();
    void dynamicPoints();
};

void TestMeasurementsClickOnly::init()
{
    openDefaultTracker(false);
}

void TestMeasurementsClickOnly::cleanup()
{
    closeDefaultTracker();
}

// The default 100 points of 2 s; three taken as the SMR comes to rest at
// the places it is shown, then Save.
void TestMeasurementsClickOnly::staticPoints()
{
    const QString path = services->filePath(QStringLiteral("static.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(fromMenu<datacollection::staticWzd>(
        *window, "actionStatic_Measurement", [&](datacollection::staticWzd *wz) {
            if (!drive::next(wz) || wz->currentId() != 1)
                return void(failure = QStringLiteral("intro page"));
            if (!progress::waitFor([&] { return wz->measurePage()->fifoCount() >= 3; }, drive::kStepMs))
                return void(failure = QStringLiteral("points not taken"));
            save(wz);
        }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = lines(path);
    QVERIFY(rows.size() >= 4);
    for (int k = 1; k < rows.size(); ++k) {
        const QStringList f = fields(rows[k]);
        QVERIFY2(atAPlace(f[1].toDouble(), f[2].toDouble(), f[3].toDouble()), qPrintable(rows[k]));
    }
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
}

// The first point by Trigger with the SMR in its nest, the next ones as it
// comes to rest at the places it is shown.
void TestMeasurementsClickOnly::sigmaPoints()
{
    const QString path = services->filePath(QStringLiteral("sigma.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(fromMenu<datacollection::sigmaWzd>(
        *window, "actionSigmaMeasurement", [&](datacollection::sigmaWzd *wz) {
            if (!drive::next(wz) || wz->currentId() != 1 || !drive::waitEnabled(custom(wz)))
                return void(failure = QStringLiteral("intro page"));
            custom(wz)->click();
            auto *page = static_cast<datacollection::sigmaMeasure *>(wz->measurePage());
            if (!progress::waitFor([&] { return page->resultCount() >= 3; }, drive::kStepMs))
                return void(failure = QStringLiteral("points not taken"));
            save(wz);
        }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = lines(path);
    QVERIFY(rows.size() >= 4);
    for (int k = 2; k < rows.size(); ++k) {
        const QStringList f = rows[k].split(QLatin1Char(','));
        const zemsim::Vec3 p{f[0].toDouble(), f[1].toDouble(), f[2].toDouble()};
        const Polar seen = polarOf(p);
        QVERIFY2(atAPlace(seen.az, seen.el, seen.r), qPrintable(rows[k]));
        // Errors of a few noise steps, in their order.
        const double avg = f[3].toDouble(), max = f[4].toDouble(), rms = f[5].toDouble();
        QVERIFY2(avg <= rms && rms <= max && max < 0.05, qPrintable(rows[k]));
    }
}

// Five pulses from the signal generator: five rows with the SMR tracked in
// its nest.
void TestMeasurementsClickOnly::ttlPulses()
{
    const QString path = services->filePath(QStringLiteral("ttl.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(fromMenu<datacollection::ttlWzd>(*window, "actionTTL_On", [&](datacollection::ttlWzd *wz) {
        if (!introduce(wz, {QStringLiteral("5")}) || !drive::waitEnabled(custom(wz)))
            return void(failure = QStringLiteral("intro page"));
        custom(wz)->click();
        if (!progress::waitFor([&] { return wz->measurePage()->fifoCount() == 5; }, drive::kStepMs))
            return void(failure = QStringLiteral("pulses not counted"));
        save(wz);
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 6);
    for (int k = 1; k <= 5; ++k) {
        const QStringList f = fields(rows[k]);
        QCOMPARE(f[1], QStringLiteral("Track"));
        QVERIFY(std::fabs(f[2].toDouble() + 135.0) < 0.02 && std::fabs(f[3].toDouble() + 25.0) < 0.02);
    }
}

// 200 points at 100 per second while the SMR is carried about.
void TestMeasurementsClickOnly::dynamicPoints()
{
    const QString path = services->filePath(QStringLiteral("dynamic.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    QVERIFY(fromMenu<
            datacollection::dynamicWzd>(*window, "actionDynamic", [&](datacollection::dynamicWzd *wz) {
        if (!introduce(wz, {QStringLiteral("200"), QStringLiteral("100")}) || !drive::waitEnabled(custom(wz)))
            return void(failure = QStringLiteral("intro page"));
        custom(wz)->click();
        if (!progress::waitFor([&] { return custom(wz)->isEnabled(); }, drive::kStepMs))
            return void(failure = QStringLiteral("not complete"));
        save(wz);
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 205);
    QVERIFY(rows[1].startsWith(QLatin1String("Air_Temp(C),")));
    for (int k = 6; k < 205; ++k)
        QCOMPARE(fields(rows[k])[0].toInt() - fields(rows[k - 1])[0].toInt(), 10);
    QVERIFY(fields(rows[5])[1] != fields(rows[204])[1]);
}

QTEST_MAIN(TestMeasurementsClickOnly)
#include "tst_measurements_clickonly.moc"
