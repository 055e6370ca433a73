// Measurements beside the plain captures: triggered samples averaged over
// their period, the continuous stream at its divider, TTL pulses, sigma
// results once per trigger and the target model.
#include "zem/zemtesthelpers.h"

#include <QtTest>

#include <cmath>
#include <vector>

using zemtest::Recorder;

namespace {

constexpr zulong kXyz = 0xE000;     // X, Y, Z
constexpr zulong kTtlMask = 0xE01F; // time stamp, mode, angles, laser distance, X, Y, Z

double distance(const zemsim::Vec3 &a, const zemsim::Vec3 &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Stepping time, a tracker without angle or range errors standing at the
// world's origin: it reports the SMR where the world has it. Connected and
// locked on the SMR in nest 0; samples fall due their period after the
// trigger.
class Fixture {
public:
    explicit Fixture(const zemsim::NoiseSettings &noise = zemsim::NoiseSettings::none())
    {
        zemsim::Control c = control();
        c.useDeterministicProfile();
        c.setNoise(noise);
        c.setCaptureTimeScale(1);
        zemsim::HiddenErrors e = c.errors();
        e.geometric = zemsim::GeometricErrors{0, 0, 0, 0, 0, 0};
        e.birdbath = {{158.762, 171.442, 166.710}};
        e.centring = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
        c.setErrors(e);
        zemtest::connectAndHome(device, recorder);
    }
    zemsim::Control control() { return zemsim::control(&device); }
    int start(TCK_CAPTUREMODE mode, zulong mask, zulong count, zulong rate)
    {
        buffer.assign(std::size_t(count) * 16, GDATCAP_TYPE{0});
        void *handle = nullptr;
        return controller.TrackerCapturingOperation(mode, buffer.data(), TCKDATAMASK{{mask, 0}}, count, rate,
                                                    handle, false);
    }
    int startTtl(zulong count)
    {
        buffer.assign(std::size_t(count) * 8, GDATCAP_TYPE{0});
        void *handle = nullptr;
        return device.TrackerCapturingOperation(CaptureTtl, buffer.data(), TCKDATAMASK{{kTtlMask, 0}}, 0.0f,
                                                0.0f, count, 0, 0, handle);
    }
    zulong fifo()
    {
        FIFO_INFO info{};
        controller.TrackerFIFOinformation(info);
        return info.sampleCount;
    }
    // X, Y, Z of sample k of a capture whose samples end with them.
    zemsim::Vec3 xyz(int k, int words)
    {
        const std::size_t at = std::size_t(k * words + words - 3);
        return {buffer[at].f, buffer[at + 1].f, buffer[at + 2].f};
    }
    double range()
    {
        REALTIME_INFO rt;
        device.getRTData(rt);
        return rt.distance;
    }

    Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    CDevController controller{&device};
    std::vector<GDATCAP_TYPE> buffer;
};

zemsim::NoiseSettings rangeNoise(double sigma)
{
    zemsim::NoiseSettings n = zemsim::NoiseSettings::none(7);
    n.ifm = sigma;
    return n;
}

} // namespace

class TestZemMeasure : public QObject {
    Q_OBJECT

private slots:
    void triggeredSampleIsTheMeanOverItsPeriod_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("averaged");
        QTest::newRow("2 s") << 2 << true;
        QTest::newRow("no period") << 0 << false;
    }
    // Five points of a noisy range: averaged over 2000 internal samples each
    // lies within four standard errors of the truth, single readings do not.
    void triggeredSampleIsTheMeanOverItsPeriod()
    {
        QFETCH(int, rate);
        QFETCH(bool, averaged);
        constexpr double kSigma = 0.05; // mm
        Fixture truth;
        truth.control().applyPlacement(zemsim::Placement::at({300, 1200, 40}));
        const double trueRange = truth.range();

        Fixture f(rangeNoise(kSigma));
        f.control().applyPlacement(zemsim::Placement::at({300, 1200, 40}));
        QCOMPARE(f.start(CaptureTriggered, 0x10, 5, zulong(rate)), 0);
        double worst = 0;
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(f.device.TrackerCommandTrigger(), 0);
            f.control().advance(rate + 0.5);
            QCOMPARE(f.fifo(), zulong(k + 1));
            worst = std::max(worst, std::fabs(f.buffer[std::size_t(k)].f - trueRange));
        }
        QCOMPARE(f.fifo(), zulong(5));
        const double bound = 4 * kSigma / std::sqrt(2000.0);
        QVERIFY2((worst < bound) == averaged, qPrintable(QString::number(worst)));
    }

    // The SMR carried at 100 mm/s through the period: the sample is where it
    // was half way.
    void averagedSampleFollowsTheSmrAlongItsPath()
    {
        Fixture f;
        f.control().applyPlacement(zemsim::Placement::at({0, 1500, 0}));
        QCOMPARE(f.start(CaptureTriggered, kXyz, 1, 1), 0);
        f.control().moveSmr({{100, 1500, 0}}, 100.0);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        f.control().advance(1.5);
        QCOMPARE(f.fifo(), zulong(1));
        QVERIFY2(distance(f.xyz(0, 3), {50, 1500, 0}) < 0.2, qPrintable(QString::number(f.xyz(0, 3).x)));
    }

    // Divider 10: a sample every 10 ms from the trigger on.
    void continuousCaptureKeepsItsDivider()
    {
        Fixture f;
        QCOMPARE(f.start(CaptureContinuous, 0x1 | kXyz, 100, 10), 0);
        f.control().advance(1);
        QCOMPARE(f.fifo(), zulong(0));
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        f.control().advance(0.505);
        QCOMPARE(f.fifo(), zulong(50));
        f.control().advance(5);
        QCOMPARE(f.fifo(), zulong(100));
        for (int k = 1; k < 100; ++k)
            QCOMPARE(f.buffer[std::size_t(4 * k)].i - f.buffer[std::size_t(4 * (k - 1))].i, 10);
    }

    void ttlCaptureTakesOneSamplePerPulse_data()
    {
        QTest::addColumn<bool>("inputOn");
        QTest::addColumn<bool>("triggered");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("taken");
        QTest::newRow("listening") << true << true << 8 << 5;
        QTest::newRow("more pulses than samples") << true << true << 3 << 3;
        QTest::newRow("input off") << false << true << 8 << 0;
        QTest::newRow("not triggered") << true << false << 8 << 0;
    }
    void ttlCaptureTakesOneSamplePerPulse()
    {
        QFETCH(bool, inputOn);
        QFETCH(bool, triggered);
        QFETCH(int, count);
        QFETCH(int, taken);
        Fixture f;
        f.control().applyPlacement(zemsim::Placement::at({-200, 2500, 100}));
        QCOMPARE(f.startTtl(zulong(count)), 0);
        if (inputOn)
            QCOMPARE(f.device.startTTL(), 0);
        QCOMPARE(f.device.isTTLMode(), inputOn);
        if (triggered)
            QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        f.control().injectTtlPulses(5, 0.1);
        f.control().advance(0.25);
        QCOMPARE(f.fifo(), zulong(std::min(taken, 2)));
        f.control().advance(1);
        QCOMPARE(f.fifo(), zulong(taken));
        for (int k = 0; k < taken; ++k)
            QVERIFY(distance(f.xyz(k, 8), {-200, 2500, 100}) < 0.01);
        // Switched off, the input takes no more and the buffer is the caller's.
        QCOMPARE(f.device.stopTTL(), 0);
        QVERIFY(!f.device.isTTLMode());
        QVERIFY(!f.control().capture().armed);
    }

    // Pulses before the trigger, and the other modes through the TTL start,
    // take nothing.
    void ttlStartIsForTtlOnly()
    {
        Fixture f;
        QCOMPARE(f.startTtl(4), 0);
        QCOMPARE(f.device.startTTL(), 0);
        f.control().injectTtlPulses(2, 0.1);
        f.control().advance(1);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        f.control().advance(1);
        QCOMPARE(f.fifo(), zulong(0));
        void *handle = nullptr;
        QCOMPARE(f.device.TrackerCapturingOperation(CaptureTriggered, f.buffer.data(),
                                                    TCKDATAMASK{{kTtlMask, 0}}, 0.0f, 0.0f, 4, 0, 0, handle),
                 int(ZS_INVALID_ARGUMENT));
    }

    // Two triggers, two results, each once; the mean is where the SMR is and
    // the errors order as their names say.
    void sigmaGivesOneResultPerTrigger()
    {
        zemsim::NoiseSettings noise = zemsim::NoiseSettings::none(3);
        noise.ifm = 0.002;
        noise.angle = 0.0001;
        Fixture f(noise);
        f.control().applyPlacement(zemsim::Placement::at({500, 3000, -50}));
        D_VECTOR3 p;
        bool held = false, clipped = true;
        double avg = 0, max = 0, rms = 0;
        QCOMPARE(f.device.TrackerCommandTrigger(), int(ZS_NO_CAPTURE));
        void *handle = nullptr;
        QCOMPARE(f.device.startSigmaMeasure(1000, handle, 0, false), 0);
        QVERIFY(handle);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        f.control().advance(0.5);
        QCOMPARE(f.device.getSigmaMeasurement(p, held, clipped, avg, max, rms), int(ZS_NO_DATA));
        f.control().advance(0.6);
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(f.device.getSigmaMeasurement(p, held, clipped, avg, max, rms), 0);
            QVERIFY(distance({p.x, p.y, p.z}, {500, 3000, -50}) < 0.002);
            QVERIFY(held && !clipped);
            QVERIFY2(avg > 0 && avg <= rms && rms <= max && max < 0.05,
                     qPrintable(QString("%1 %2 %3").arg(avg).arg(rms).arg(max)));
        }
        QCOMPARE(f.device.getSigmaMeasurement(p, held, clipped, avg, max, rms), int(ZS_NO_DATA));
        QCOMPARE(f.device.stopMeasure(), 0);
        QCOMPARE(f.device.TrackerCommandTrigger(), int(ZS_NO_CAPTURE));
    }

    // The same readings without a band and with a band of one RMS: the band
    // leaves out what lies beyond it, and says so.
    void sigmaBandLeavesOutliersOut()
    {
        struct Result {
            bool clipped = false;
            double max = 0, rms = 0;
        } results[2];
        for (int band : {0, 1}) {
            Fixture f(rangeNoise(0.01));
            void *handle = nullptr;
            QCOMPARE(f.device.startSigmaMeasure(1000, handle, band, false), 0);
            QCOMPARE(f.device.TrackerCommandTrigger(), 0);
            f.control().advance(1.1);
            D_VECTOR3 p;
            bool held = false;
            double avg = 0;
            Result &r = results[band];
            QCOMPARE(f.device.getSigmaMeasurement(p, held, r.clipped, avg, r.max, r.rms), 0);
        }
        QVERIFY(!results[0].clipped && results[1].clipped);
        QVERIFY(results[1].rms < results[0].rms);
        QVERIFY(results[1].max < results[0].rms * 1.1);
    }

    void targetModelIsTheAccessoryModel_data()
    {
        QTest::addColumn<int>("model");
        for (int m : {320, 330, 340, 380, 400, 370})
            QTest::newRow(qPrintable(QString::number(m))) << m;
    }
    void targetModelIsTheAccessoryModel()
    {
        QFETCH(int, model);
        Fixture f;
        zemsim::TrackerInfo info = f.control().tracker();
        info.model = model;
        f.control().setTracker(info);
        ZEMDEVICE_MODEL accessory = ZEM_MODEL_NONE;
        zulong target = 0;
        QCOMPARE(f.device.getModel(accessory), 0);
        QCOMPARE(f.controller.getTckTargetModelNum(target), 0);
        QCOMPARE(int(accessory), model);
        QCOMPARE(int(target), model);
    }
};

QTEST_MAIN(TestZemMeasure)
#include "tst_zemmeasure.moc"
