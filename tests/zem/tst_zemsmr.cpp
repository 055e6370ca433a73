// The SMR's centring error and orientation: the six picks of the SMR check
// spread by the optical-centre offset; the ADM intensity follows the pose.
// Where a person sets the SMR down: off the target by the re-seating scatter.
#include "zem/zemtesthelpers.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

using zemtest::Recorder;

namespace {

struct Pick {
    double x, y, z, intensity;
};

// Six triggered picks of XYZ and ADM intensity with the SMR in nest 0, posed
// by the SMR check's script.
std::vector<Pick> sixPicks(double centring, int *mode = nullptr)
{
    Recorder recorder;
    CZEMDevice device;
    CDevController controller(&device);
    zemsim::Control control = zemsim::control(&device);
    control.useDeterministicProfile();
    zemsim::HiddenErrors errors = control.errors();
    errors.centring[0] = {centring, 0, 0};
    control.setErrors(errors);
    if (zemtest::connect(device, recorder) != 0 || !recorder.waitFor(1) || device.Home(0) != 0)
        return {};
    control.advance(0);
    recorder.waitFor(2);
    control.setOperatorScript(zemsim::smrCheckScript());
    std::vector<GDATCAP_TYPE> words(6 * 4);
    void *handle = nullptr;
    if (controller.TrackerCapturingOperation(CaptureTriggered, words.data(), TCKDATAMASK{{0x20E000, 0}}, 6, 1,
                                             handle, false) != 0)
        return {};
    for (int k = 0; k < 6; ++k) {
        if (device.TrackerCommandTrigger() != 0)
            return {};
    }
    FIFO_INFO info{};
    controller.TrackerFIFOinformation(info);
    if (info.sampleCount != 6)
        return {};
    if (mode) {
        REALTIME_INFO rt;
        device.getRTData(rt);
        *mode = rt.operationMode;
    }
    std::vector<Pick> picks;
    for (int k = 0; k < 6; ++k)
        picks.push_back({words[4 * k].f, words[4 * k + 1].f, words[4 * k + 2].f, words[4 * k + 3].f});
    return picks;
}

double spread(const std::vector<Pick> &picks)
{
    double worst = 0;
    for (const Pick &a : picks) {
        for (const Pick &b : picks)
            worst = std::max(worst, std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                                              (a.z - b.z) * (a.z - b.z)));
    }
    return worst;
}

// The SMR seated n times on T1 (or into nest `nest`) by a tracker built
// from the scenario text: each seat's offset from the target (the nest's
// centre, where the exact placement puts it), world mm.
std::vector<zemsim::Vec3> seats(const QByteArray &scenario, int n, int nest = -1)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seating.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(scenario) != scenario.size())
        return {};
    file.close();
    qputenv("ZEMSIM_SCENARIO", path.toLocal8Bit());
    CZEMDevice device;
    qunsetenv("ZEMSIM_SCENARIO");
    zemsim::Control control = zemsim::control(&device);
    if (nest >= 0)
        control.placeSmrInNest(nest);
    const zemsim::Vec3 target = nest >= 0 ? control.smrPosition() : control.targetPosition("T1");
    std::vector<zemsim::Vec3> offsets;
    for (int k = 0; k < n; ++k) {
        if (nest >= 0)
            control.seatSmrInNest(nest);
        else if (!control.seatSmrAtTarget("T1"))
            return {};
        const zemsim::Vec3 p = control.smrPosition();
        offsets.push_back({p.x - target.x, p.y - target.y, p.z - target.z});
    }
    return offsets;
}

bool sameSeats(const std::vector<zemsim::Vec3> &a, const std::vector<zemsim::Vec3> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].x != b[k].x || a[k].y != b[k].y || a[k].z != b[k].z)
            return false;
    }
    return true;
}

} // namespace

class TestZemSmr : public QObject {
    Q_OBJECT

private slots:
    // Rolled half a turn the offset points the other way: the spread is 2|c|.
    void spreadReflectsTheCentringError_data()
    {
        QTest::addColumn<double>("centring");
        QTest::newRow("none") << 0.0;
        QTest::newRow("default 3 um") << 0.003;
        QTest::newRow("10 um") << 0.010;
    }
    void spreadReflectsTheCentringError()
    {
        QFETCH(double, centring);
        int mode = -1;
        const std::vector<Pick> picks = sixPicks(centring, &mode);
        QCOMPARE(picks.size(), size_t(6));
        QCOMPARE(mode, int(ModeTrack)); // locked through all six poses
        const double s = spread(picks);
        QVERIFY2(std::fabs(s - 2 * centring) < 1e-4, qPrintable(QString::number(s, 'f', 6)));
        // The four rolls average out to the ball centre.
        double mx = 0, my = 0, mz = 0;
        for (int k = 0; k < 4; ++k) {
            mx += picks[k].x / 4;
            my += picks[k].y / 4;
            mz += picks[k].z / 4;
        }
        const double c = std::sqrt(mx * mx + my * my + mz * mz);
        QVERIFY2(std::fabs(c - 158.762) < 1e-4, qPrintable(QString::number(c, 'f', 6)));
    }

    void seatingScatters_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<double>("sigma"); // mm on each axis
        QTest::addColumn<int>("nest");     // -1: on target T1
        for (int nest : {-1, 0, 2}) {
            const QString where = nest < 0 ? QStringLiteral("T1") : QStringLiteral("nest %1").arg(nest);
            QTest::addRow("default, %s", qPrintable(where))
                << QByteArray(R"({"noise": {"seed": 7}})") << 0.002 << nest;
            QTest::addRow("5 um, %s", qPrintable(where))
                << QByteArray(R"({"noise": {"seed": 7, "seating": 0.005}})") << 0.005 << nest;
            QTest::addRow("key set to 0, %s", qPrintable(where))
                << QByteArray(R"({"noise": {"seed": 7, "seating": 0}})") << 0.0 << nest;
            QTest::addRow("deterministic profile, %s", qPrintable(where))
                << QByteArray(R"({"profile": "deterministic"})") << 0.0 << nest;
        }
    }
    // Each seat on a target or into a nest is a new draw: spread about the
    // target (the nest's centre) by the configured standard deviation on
    // every axis, each axis drawn apart from the others, the same seats again for the same seed, others for
    // another seed; exactly on it without scatter.
    void seatingScatters()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(double, sigma);
        QFETCH(int, nest);
        constexpr int kSeats = 400;
        const std::vector<zemsim::Vec3> offsets = seats(scenario, kSeats, nest);
        QCOMPARE(int(offsets.size()), kSeats);
        const auto axis = [](const zemsim::Vec3 &o, int i) { return i == 0 ? o.x : i == 1 ? o.y : o.z; };
        for (int i = 0; i < 3; ++i) {
            double mean = 0, squares = 0;
            for (const zemsim::Vec3 &o : offsets)
                mean += axis(o, i) / kSeats;
            for (const zemsim::Vec3 &o : offsets)
                squares += (axis(o, i) - mean) * (axis(o, i) - mean);
            const double sd = std::sqrt(squares / kSeats);
            // Four standard errors of the mean; the spread's within 15 %.
            QVERIFY2(std::fabs(mean) <= 4 * sigma / std::sqrt(double(kSeats)),
                     qPrintable(QString("axis %1: mean %2").arg(i).arg(mean)));
            QVERIFY2(std::fabs(sd - sigma) <= 0.15 * sigma,
                     qPrintable(QString("axis %1: sd %2").arg(i).arg(sd)));
        }
        // Each axis its own draw: no two axes go together beyond four
        // standard errors of a correlation.
        for (int i = 0; sigma > 0 && i < 3; ++i) {
            const int j = (i + 1) % 3;
            double mi = 0, mj = 0;
            for (const zemsim::Vec3 &o : offsets) {
                mi += axis(o, i) / kSeats;
                mj += axis(o, j) / kSeats;
            }
            double sij = 0, sii = 0, sjj = 0;
            for (const zemsim::Vec3 &o : offsets) {
                sij += (axis(o, i) - mi) * (axis(o, j) - mj);
                sii += (axis(o, i) - mi) * (axis(o, i) - mi);
                sjj += (axis(o, j) - mj) * (axis(o, j) - mj);
            }
            const double correlation = sij / std::sqrt(sii * sjj);
            QVERIFY2(std::fabs(correlation) <= 4 / std::sqrt(double(kSeats)),
                     qPrintable(QString("axes %1 and %2: correlation %3").arg(i).arg(j).arg(correlation)));
        }
        QVERIFY(sameSeats(seats(scenario, kSeats, nest), offsets));
        QByteArray reseeded = scenario;
        reseeded.replace("\"seed\": 7", "\"seed\": 8");
        QCOMPARE(sameSeats(seats(reseeded, kSeats, nest), offsets), sigma == 0 || reseeded == scenario);
    }

    // The tracker sees each seat in the nest: two seats read coordinates
    // apart by the scatter (at most five standard deviations per axis), the
    // exact placement the nest's own again; without scatter every seat reads
    // the same.
    void trackerSeesTheNestSeat_data()
    {
        QTest::addColumn<double>("sigma");
        QTest::newRow("default scatter") << zemsim::NoiseSettings{}.seating;
        QTest::newRow("none") << 0.0;
    }
    void trackerSeesTheNestSeat()
    {
        QFETCH(double, sigma);
        Recorder recorder;
        CZEMDevice device;
        zemsim::Control control = zemsim::control(&device);
        control.useDeterministicProfile();
        zemsim::NoiseSettings noise = control.noise();
        noise.seating = sigma;
        control.setNoise(noise);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(device.Home(0), 0);
        control.advance(0);
        QVERIFY(recorder.waitFor(2));
        const auto xyz = [&] {
            const REALTIME_INFO rt = zemtest::record(device);
            return std::vector<double>{rt.x, rt.y, rt.z};
        };
        const std::vector<double> exact = xyz();
        std::vector<std::vector<double>> seated;
        for (int k = 0; k < 2; ++k) {
            control.seatSmrInNest(0);
            QCOMPARE(control.smrNest(), 0);
            QCOMPARE(zemtest::record(device).operationMode, int32_t(ModeTrack));
            seated.push_back(xyz());
        }
        for (int i = 0; i < 3; ++i) {
            for (const std::vector<double> &s : seated)
                QVERIFY2(std::fabs(s[i] - exact[i]) <= 5 * sigma + 1e-5,
                         qPrintable(QString::number(s[i] - exact[i])));
        }
        QCOMPARE(seated[0] != seated[1], sigma > 0);
        control.placeSmrInNest(0);
        QCOMPARE(xyz(), exact);
    }

    // Rolling costs a little light; tilting costs more, by the acceptance law.
    void intensityFollowsThePose()
    {
        const std::vector<Pick> picks = sixPicks(0.003);
        QCOMPARE(picks.size(), size_t(6));
        const double level = picks[0].intensity;
        QVERIFY(level > 1.9);
        QVERIFY(std::fabs(picks[2].intensity - level * 0.95) < 1e-4); // 5 % lost at 180°
        QVERIFY(std::fabs(picks[1].intensity - level * 0.975) < 1e-4);
        const double tilted = 1 - (20.0 / 30.0) * (20.0 / 30.0);
        QVERIFY(std::fabs(picks[4].intensity - level * tilted) < 1e-4);
        QVERIFY(std::fabs(picks[5].intensity - level * tilted) < 1e-4);
    }
};

QTEST_GUILESS_MAIN(TestZemSmr)
#include "tst_zemsmr.moc"
