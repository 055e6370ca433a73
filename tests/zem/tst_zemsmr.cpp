// The SMR's centring error and orientation: the six picks of the SMR check
// spread by the optical-centre offset; the ADM intensity follows the pose.
#include "zem/zemtesthelpers.h"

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
