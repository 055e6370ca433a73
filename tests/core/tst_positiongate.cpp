// The position test of a page that guides the SMR to a place: tracking, the
// limits with their edges, and the guidance picture.
#include "core/positiongate.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// An infinite bound turns that side off: kHigh and kLow accept distances of 10 and 2500 alike.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Near and far at level, high and low: the full QVC's four places.
const PositionGate::Limits kNear{1000.0, -kInf, -0.5, 0.5};
// From the rows: the first field is an upper distance that excludes its value (1000 fails for
// kNear), the second a lower one that includes it (3000 passes for kFar), and the elevation band
// includes both ends (50 and 60 pass for kHigh).
const PositionGate::Limits kFar{kInf, 3000.0, -0.5, 0.5};
const PositionGate::Limits kHigh{kInf, -kInf, 50.0, 60.0};
const PositionGate::Limits kLow{kInf, -kInf, -60.0, -50.0};

// picture() returns one of these five strings; each row names the one it expects.
const PositionGate::Pictures kPictures{"good", "down", "up", "band", "picking"};

REALTIME_INFO record(float distance, float elevation, int mode = ModeTrack, bool distanceError = false)
{
    REALTIME_INFO rt;
    // clear() resets every other field, so only the four set below vary between rows.
    rt.clear();
    rt.operationMode = mode;
    rt.distanceError = distanceError;
    rt.distance = distance;
    rt.elevation = elevation;
    return rt;
}

} // namespace

// Needed so QTest::addColumn can hold Limits values.
Q_DECLARE_METATYPE(PositionGate::Limits)

class TestPositionGate : public QObject {
    Q_OBJECT

private slots:
    void judgesDistanceAndElevation_data()
    {
        QTest::addColumn<PositionGate::Limits>("limits");
        QTest::addColumn<float>("distance");
        QTest::addColumn<float>("elevation");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("distanceError");
        QTest::addColumn<bool>("distanceGood");
        QTest::addColumn<bool>("elevationGood");
        QTest::addColumn<QString>("picture"); // no pick running

        QTest::newRow("near, inside") << kNear << 800.f << 0.1f << 2 << false << true << true << "good";
        // 1000 equals kNear's upper bound and fails, while elevation 0 lies in the band, so the
        // picture is neither up nor down.
        QTest::newRow("near, exactly 1000 mm")
            << kNear << 1000.f << 0.f << 2 << false << false << true << "band";
        QTest::newRow("near, band edges") << kNear << 999.f << -0.5f << 2 << false << true << true << "good";
        QTest::newRow("near, too high") << kNear << 800.f << 0.6f << 2 << false << true << false << "down";
        QTest::newRow("near, too low") << kNear << 800.f << -0.6f << 2 << false << true << false << "up";
        QTest::newRow("far, exactly 3000 mm")
            << kFar << 3000.f << 0.5f << 2 << false << true << true << "good";
        QTest::newRow("far, too close") << kFar << 2999.f << 0.f << 2 << false << false << true << "band";
        QTest::newRow("high, edges") << kHigh << 10.f << 60.f << 2 << false << true << true << "good";
        QTest::newRow("high, 50 degrees") << kHigh << 10.f << 50.f << 2 << false << true << true << "good";
        QTest::newRow("high, above") << kHigh << 2500.f << 61.f << 2 << false << true << false << "down";
        QTest::newRow("low, edges") << kLow << 2500.f << -60.f << 2 << false << true << true << "good";
        // -49 lies above kLow's band of -60 to -50, giving down; -61 below it gives up.
        QTest::newRow("low, above the band")
            << kLow << 2500.f << -49.f << 2 << false << true << false << "down";
        QTest::newRow("low, below the band")
            << kLow << 2500.f << -61.f << 2 << false << true << false << "up";
        // Not tracking: nothing is good, the picture still follows the elevation.
        QTest::newRow("distance error") << kNear << 800.f << 0.f << 2 << true << false << false << "band";
        QTest::newRow("track idle") << kHigh << 2500.f << 55.f << 3 << false << false << false << "band";
        QTest::newRow("position mode, low") << kNear << 800.f << -3.f << 1 << false << false << false << "up";
        // NaN fails every comparison, so both judgements fail and the elevation is neither above
        // nor below the band.
        QTest::newRow("no number") << kNear << std::nanf("") << std::nanf("") << 2 << false << false << false
                                   << "band";
    }
    void judgesDistanceAndElevation()
    {
        QFETCH(PositionGate::Limits, limits);
        QFETCH(float, distance);
        QFETCH(float, elevation);
        QFETCH(int, mode);
        QFETCH(bool, distanceError);
        QFETCH(bool, distanceGood);
        QFETCH(bool, elevationGood);
        QFETCH(QString, picture);
        const REALTIME_INFO rt = record(distance, elevation, mode, distanceError);
        const PositionGate::Verdict v = PositionGate::judge(rt, limits);
        // Tracking needs ModeTrack and no distance error; every other row field leaves it
        // unchanged.
        QCOMPARE(v.tracking, mode == ModeTrack && !distanceError);
        QCOMPARE(v.distanceGood, distanceGood);
        QCOMPARE(v.elevationGood, elevationGood);
        QCOMPARE(v.good(), distanceGood && elevationGood);
        // First without a pick running; the next check repeats it with one.
        QCOMPARE(QString::fromLatin1(PositionGate::picture(v, elevation, false, limits, kPictures)), picture);
        // While a pick runs: good stays good, anything else shows the pick.
        QCOMPARE(QString::fromLatin1(PositionGate::picture(v, elevation, true, limits, kPictures)),
                 v.good() ? QStringLiteral("good") : QStringLiteral("picking"));
    }
};

QTEST_MAIN(TestPositionGate)
#include "tst_positiongate.moc"
