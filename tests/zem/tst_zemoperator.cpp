// What the simulated tracker offers the demo operator: the wish for one
// (the scenario's operator.demo), the SMR held into the nest a Home turns
// to while the operator asks for it, and the read-backs it acts on. The
// operator itself reads the program's pages (tests/demo, the click-only
// tests); the simulated tracker moves nothing by itself, whatever is called.
#include "common/nestseats.h"
#include "zem/zemtesthelpers.h"

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

using zemtest::Recorder;

namespace {

// Deterministic, connected, the 1.5" SMR in nest 0; homes take 2 s.
class Fixture {
public:
    Fixture()
    {
        zemsim::Control c = control();
        c.useDeterministicProfile();
        c.setTaskDuration(TaskHome, 2.0);
        if (zemtest::connect(device, recorder) == 0) {
            c.advance(2);
            recorder.waitFor(1);
        }
    }
    zemsim::Control control() { return zemsim::control(&device); }
    // The seating scatter of the hand's placements, mm per axis.
    void setSeating(double sigma)
    {
        zemsim::NoiseSettings noise = control().noise();
        noise.seating = sigma;
        control().setNoise(noise);
    }
    // Starts a Home and runs it to its report; true when it found the SMR.
    bool home(int nest, int *nestDuring = nullptr)
    {
        const size_t before = recorder.count();
        if (device.Home(nest) != 0)
            return false;
        if (nestDuring)
            *nestDuring = control().smrNest();
        control().advance(3);
        return recorder.waitFor(before + 1) && recorder.reports().back().result.success;
    }
    int operatorLines()
    {
        int n = 0;
        for (const zemsim::JournalEntry &e : control().journal())
            n += e.thread == "operator";
        return n;
    }

    CZEMDevice device;
    Recorder recorder;
};

// The default seating scatter, and none.
void scatterRows()
{
    QTest::addColumn<double>("sigma");
    QTest::newRow("default scatter") << zemsim::NoiseSettings{}.seating;
    QTest::newRow("none") << 0.0;
}

} // namespace

class TestZemOperator : public QObject {
    Q_OBJECT

private slots:
    void homeCarriesTheSmrWhileAsked_data()
    {
        QTest::addColumn<bool>("carry");
        QTest::addColumn<int>("nest");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("lines");
        QTest::newRow("asked, another nest") << true << 2 << true << 1;
        QTest::newRow("asked, the nest it sits in") << true << 0 << true << 0;
        QTest::newRow("not asked, another nest") << false << 2 << false << 0;
        QTest::newRow("not asked, the nest it sits in") << false << 0 << true << 0;
    }
    // The 1.5" SMR sits in nest 0. Asked to, the operator holds it into the
    // nest a Home turns to as the homing starts (it becomes that nest's
    // size) and says so in the journal; else the SMR stays where it is.
    void homeCarriesTheSmrWhileAsked()
    {
        QFETCH(bool, carry);
        QFETCH(int, nest);
        QFETCH(bool, found);
        QFETCH(int, lines);
        Fixture f;
        QCOMPARE(f.control().smrNest(), 0);
        f.control().setHomingCarriesSmr(carry);
        int during = -1;
        QCOMPARE(f.home(nest, &during), found);
        QCOMPARE(during, carry ? nest : 0);
        QCOMPARE(f.control().smrNest(), carry ? nest : 0);
        QCOMPARE(f.operatorLines(), lines);
    }

    void carriedHomeSeatsTheSmr_data() { scatterRows(); }
    // Held into the nest by hand, the SMR sits off its centre by a new draw
    // of the seating scatter each time, as the journal line says. The home
    // sets the IFM to the nest's believed distance wherever the SMR sits, so
    // the readings move across the beam only.
    void carriedHomeSeatsTheSmr()
    {
        QFETCH(double, sigma);
        Fixture f;
        f.setSeating(sigma);
        zemsim::Control c = f.control();
        const zemsim::Vec3 centre = c.smrInStation();
        QVERIFY(f.home(0));
        const REALTIME_INFO exact = zemtest::record(f.device);
        c.setHomingCarriesSmr(true);
        std::vector<zemsim::Vec3> drawn;
        for (int k = 0; k < 2; ++k) {
            QVERIFY(c.seatSmrAtTarget("T1"));
            QVERIFY(f.home(0));
            QCOMPARE(c.smrNest(), 0);
            const std::vector<nestseat::NestSeat> seats = nestseat::nestSeats(c.journal());
            QCOMPARE(seats.size(), std::size_t(k + 1));
            const zemsim::Vec3 seat = seats.back().offset;
            drawn.push_back(seat);
            const zemsim::Vec3 at = c.smrInStation();
            const double truth[3][3] = {{at.x, centre.x + seat.x, seat.x},
                                        {at.y, centre.y + seat.y, seat.y},
                                        {at.z, centre.z + seat.z, seat.z}};
            const zemsim::Vec3 moved = nestseat::across(seat, centre);
            const REALTIME_INFO rt = zemtest::record(f.device);
            const double read[3][2] = {{double(rt.x) - exact.x, moved.x},
                                       {double(rt.y) - exact.y, moved.y},
                                       {double(rt.z) - exact.z, moved.z}};
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(std::fabs(truth[i][0] - truth[i][1]) < 1e-6, qPrintable(QString::number(i)));
                // The line rounds to the nanometre; the record is a float.
                QVERIFY2(std::fabs(read[i][0] - read[i][1]) < 3e-5,
                         qPrintable(QStringLiteral("axis %1: %2 read, %3 across")
                                        .arg(i)
                                        .arg(read[i][0])
                                        .arg(read[i][1])));
                QVERIFY(std::fabs(truth[i][2]) <= 5 * sigma);
            }
            QCOMPARE(rt.distance, exact.distance);
        }
        QCOMPARE(drawn[0].x != drawn[1].x, sigma > 0);
    }

    void walkEndsSeated_data() { scatterRows(); }
    // Walked onto a stand, the SMR goes along a straight line at the speed
    // asked and is set down off the stand by a new draw of the seating
    // scatter each time it arrives, as when set there by hand: two arrivals
    // at one stand sit apart.
    void walkEndsSeated()
    {
        QFETCH(double, sigma);
        Fixture f;
        f.setSeating(sigma);
        zemsim::Control c = f.control();
        constexpr double kSpeed = 500.0;
        const zemsim::Vec3 stand = c.targetPosition("T2");
        std::vector<zemsim::Vec3> arrived;
        for (int k = 0; k < 2; ++k) {
            c.placeSmrAtTarget("T1");
            const zemsim::Vec3 from = c.smrPosition();
            const double way =
                std::sqrt((stand.x - from.x) * (stand.x - from.x) + (stand.y - from.y) * (stand.y - from.y) +
                          (stand.z - from.z) * (stand.z - from.z));
            QVERIFY(c.walkSmrToTarget("T2", kSpeed));
            // Half way there after half the time.
            c.advance(way / kSpeed / 2);
            const zemsim::Vec3 half = c.smrPosition();
            QVERIFY2(std::fabs(half.x - (from.x + stand.x) / 2) < 0.01 &&
                         std::fabs(half.y - (from.y + stand.y) / 2) < 0.01 &&
                         std::fabs(half.z - (from.z + stand.z) / 2) < 0.01,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(half.x).arg(half.y).arg(half.z)));
            c.advance(way / kSpeed);
            const zemsim::Vec3 at = c.smrPosition();
            const double off[3] = {at.x - stand.x, at.y - stand.y, at.z - stand.z};
            for (double d : off)
                QVERIFY2(std::fabs(d) <= 5 * sigma, qPrintable(QString::number(d)));
            arrived.push_back(at);
        }
        QVERIFY(!c.walkSmrToTarget("nowhere", kSpeed));
        // Apart by more than a tenth of a micron on some axis, or exactly alike.
        const double apart =
            std::max({std::fabs(arrived[0].x - arrived[1].x), std::fabs(arrived[0].y - arrived[1].y),
                      std::fabs(arrived[0].z - arrived[1].z)});
        QVERIFY2(sigma > 0 ? apart > 1e-4 : apart == 0.0, qPrintable(QString::number(apart)));
    }

    // Out of the nest, a Home with the carry on brings it back; switched
    // off again, the next Home leaves the SMR on its target.
    void carryEndsWhenSwitchedOff()
    {
        Fixture f;
        f.control().setHomingCarriesSmr(true);
        QVERIFY(f.control().seatSmrAtTarget("T1"));
        QVERIFY(f.home(0));
        QCOMPARE(f.control().smrNest(), 0);
        f.control().setHomingCarriesSmr(false);
        QVERIFY(f.control().seatSmrAtTarget("T1"));
        QVERIFY(!f.home(0));
        QCOMPARE(f.control().smrNest(), -1);
    }

    // Tracking: locked on the SMR with no task running; not before the
    // first Home, nor while one runs, nor with the beam broken.
    void trackingReadBack()
    {
        Fixture f;
        zemsim::Control c = f.control();
        QVERIFY(!c.tracking());
        QCOMPARE(f.device.Home(0), 0);
        QVERIFY(!c.tracking());
        c.advance(3);
        QVERIFY(f.recorder.waitFor(2));
        QVERIFY(c.tracking());
        c.breakBeam(true);
        QVERIFY(!c.tracking());
    }

    // The station at a set-up by its place: the default world's own is
    // "outside", where the rail and QVC set-ups stand too; "inside" is
    // elsewhere, and "" names the world's own.
    void stationReadBack()
    {
        Fixture f;
        zemsim::Control c = f.control();
        QVERIFY(c.stationAt("") && c.stationAt("outside") && c.stationAt("rail"));
        QVERIFY(!c.stationAt("inside"));
        QVERIFY(c.moveStation("inside"));
        QVERIFY(c.stationAt("inside") && !c.stationAt(""));
        QVERIFY(c.moveStation(""));
        QVERIFY(c.stationAt("outside"));
    }

    // Calls alone move nothing: captures, triggers and reads of every kind
    // leave the SMR in its nest, even with the operator wished for.
    void callsMoveNothing()
    {
        Fixture f;
        zemsim::Control c = f.control();
        c.setDemoOperator(true);
        QVERIFY(f.home(0));
        CDevController controller(&f.device);
        std::vector<GDATCAP_TYPE> buffer(64 * 6);
        void *handle = nullptr;
        QCOMPARE(controller.TrackerCapturingOperation(CaptureTriggered, buffer.data(),
                                                      TCKDATAMASK{{0xE01C, 0}}, 6, 1, handle, false),
                 0);
        for (int k = 0; k < 6; ++k) {
            REALTIME_INFO rt;
            f.device.getRTData(rt);
            QCOMPARE(f.device.TrackerCommandTrigger(), 0);
            c.advance(1);
        }
        QVERIFY(f.home(0));
        QCOMPARE(c.smrNest(), 0);
        QCOMPARE(f.operatorLines(), 0);
    }

    void scenarioSwitchesTheOperator_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("on");
        QTest::newRow("default tracker") << QByteArray() << true;
        QTest::newRow("switched off") << QByteArray(R"({"operator": {"demo": false}})") << false;
        QTest::newRow("deterministic") << QByteArray(R"({"profile": "deterministic"})") << false;
        QTest::newRow("deterministic, asked for")
            << QByteArray(R"({"profile": "deterministic", "operator": {"demo": true}})") << true;
    }
    void scenarioSwitchesTheOperator()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, on);
        QTemporaryDir dir;
        if (!text.isEmpty()) {
            QFile file(dir.filePath("operator.json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
            file.close();
            qputenv("ZEMSIM_SCENARIO", file.fileName().toLocal8Bit());
        }
        CZEMDevice device;
        qunsetenv("ZEMSIM_SCENARIO");
        QCOMPARE(zemsim::control(&device).demoOperator(), on);
    }
};

QTEST_MAIN(TestZemOperator)
#include "tst_zemoperator.moc"
