// The servo loops of the simulated tracker: the live gain blocks, the armed
// step and its second-order response in a step response capture, the live
// signal without a step, and scripted responses.
#include "zem/zemtesthelpers.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

using zemtest::Recorder;

namespace {

constexpr zulong kN = 1000;

class Fixture {
public:
    Fixture()
    {
        m_device = std::make_unique<CZEMDevice>();
        control().useDeterministicProfile();
        const QString dir = m_dir.path();
        if (m_device->Connect(reinterpret_cast<const zchar *>(dir.utf16()), 0, &Recorder::callback, &recorder,
                              nullptr) == 0)
            recorder.waitFor(1);
    }
    CZEMDevice &device() { return *m_device; }
    zemsim::Control control() { return zemsim::control(m_device.get()); }
    CDevController controller() { return CDevController(m_device.get()); }

    // One capture of the loop's channel; with a step armed first when step is set.
    std::vector<float> capture(int loop, const float *step)
    {
        static const zulong bits[5] = {0, 0x8, 0x4, 0x40, 0x100};
        CDevController c = controller();
        if (step && c.SetControllerAction(*step, kN, loop) != 0)
            return {};
        m_buffer.assign(kN, GDATCAP_TYPE{});
        void *handle = nullptr;
        if (c.TrackerCapturingOperation(CaptureStepResponse, TCKDATAMASK{{bits[loop], 0}}, m_buffer.data(),
                                        kN, 1, handle) != 0)
            return {};
        if (step)
            device().TrackerCommandTrigger();
        FIFO_INFO fifo{};
        c.TrackerFIFOinformation(fifo);
        std::vector<float> v;
        for (zulong k = 0; k < fifo.sampleCount; ++k)
            v.push_back(m_buffer[k].f);
        device().stopMeasure();
        return v;
    }

    Recorder recorder;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CZEMDevice> m_device;
    std::vector<GDATCAP_TYPE> m_buffer;
};

// Largest value over the final value, relative to the step.
double overshoot(const std::vector<float> &v, double step)
{
    double peak = v.front();
    for (float x : v)
        peak = std::max(peak, double(x));
    return (peak - (double(v.front()) + step)) / step;
}

} // namespace

class TestZemServo : public QObject {
    Q_OBJECT

private slots:
    void blocksAreLiveAndKeptByTheUpload()
    {
        Fixture f;
        CDevController c = f.controller();
        PIDBLK b{};
        QCOMPARE(c.GetSystemParams(&b, 1), 0);
        QCOMPARE(b.proportional, 1000.0f);
        QCOMPARE(b.windup, 1000.0f);
        QCOMPARE(c.GetSystemParams(&b, 4), 0);
        QCOMPARE(b.proportional, 75.0f);
        QCOMPARE(b.derivative, 500.0f);

        PIDBLK set{80, 7, 450, 150};
        QCOMPARE(c.SetSystemParams(&set, 3), 0);
        QCOMPARE(c.GetSystemParams(&b, 3), 0);
        QCOMPARE(b.integral, 7.0f);
        QCOMPARE(f.control().storedPrm().servo[2].proportional, 75.0f);
        QCOMPARE(c.uploadPRMFile(), 0);
        QCOMPARE(f.control().storedPrm().servo[2].proportional, 80.0f);
    }

    void refusesWhatNoLoopTakes_data()
    {
        QTest::addColumn<int>("loop");
        QTest::addColumn<float>("windup");
        QTest::addColumn<float>("p");
        QTest::newRow("loop 0") << 0 << 100.0f << 1000.0f;
        QTest::newRow("loop 5") << 5 << 100.0f << 1000.0f;
        QTest::newRow("windup 0") << 1 << 0.0f << 1000.0f;
        QTest::newRow("negative windup") << 2 << -1.0f << 1000.0f;
        QTest::newRow("P no number") << 3 << 100.0f << std::nanf("");
    }
    void refusesWhatNoLoopTakes()
    {
        QFETCH(int, loop);
        QFETCH(float, windup);
        QFETCH(float, p);
        Fixture f;
        CDevController c = f.controller();
        const zemsim::PrmSet before = f.control().workingPrm();
        PIDBLK b{p, 4, 5000, windup};
        QCOMPARE(c.SetSystemParams(&b, loop), int(ZS_INVALID_ARGUMENT));
        QVERIFY(f.control().workingPrm() == before);
        PIDBLK untouched{1, 2, 3, 4};
        if (loop < 1 || loop > 4) {
            QCOMPARE(c.GetSystemParams(&untouched, loop), int(ZS_INVALID_ARGUMENT));
            QCOMPARE(untouched.windup, 4.0f);
        }
    }

    // A servo step of one degree from where the axis is; more damping (D)
    // means less overshoot, and the response ends on the step.
    void servoStepFollowsTheGains()
    {
        Fixture f;
        const float step = 1.0f;
        REALTIME_INFO rt{};
        f.device().getRTData(rt);
        const std::vector<float> nominal = f.capture(1, &step);
        QCOMPARE(nominal.size(), size_t(kN));
        QCOMPARE(nominal.front(), float(std::round(rt.azimuth * 1e5) / 1e5));
        QVERIFY(std::abs(double(nominal.back()) - double(nominal.front()) - 1.0) < 1e-4);
        const double nominalOvershoot = overshoot(nominal, 1.0);
        // zeta 0.65: about 6.8 percent.
        QVERIFY2(nominalOvershoot > 0.06 && nominalOvershoot < 0.075,
                 qPrintable(QString::number(nominalOvershoot)));

        PIDBLK damped{1000, 4, 7000, 1000};
        f.controller().SetSystemParams(&damped, 1);
        QVERIFY(overshoot(f.capture(1, &step), 1.0) < nominalOvershoot / 2);
        PIDBLK light{1000, 4, 1000, 1000};
        f.controller().SetSystemParams(&light, 1);
        QVERIFY(overshoot(f.capture(1, &step), 1.0) > 0.5);

        // A capture without a step shows the axis where it is; in this profile
        // its samples fall due at once.
        const std::vector<float> still = f.capture(2, nullptr);
        QCOMPARE(still.size(), size_t(kN));
        QCOMPARE(still.front(), still.back());
        QCOMPARE(double(still.front()), double(float(rt.elevation)));
    }

    // Track loops: the set point moves to the step in whole counts and stays
    // there for the next step.
    void trackStepMovesTheSetPoint()
    {
        Fixture f;
        const float forward = 2000.0f, back = 0.001f;
        const std::vector<float> out = f.capture(3, &forward);
        QCOMPARE(out.front(), 0.0f);
        QCOMPARE(out.back(), 2000.0f);
        for (float x : out)
            QCOMPARE(x, std::round(x));
        const std::vector<float> in = f.capture(3, &back);
        QCOMPARE(in.front(), 2000.0f);
        QCOMPARE(in.back(), 0.0f);
        // The other axis kept its own set point.
        QCOMPARE(f.capture(4, &forward).front(), 0.0f);
    }

    void scriptedResponsesComeFirst()
    {
        Fixture f;
        f.control().queueStepResponse(2, {5, 6, 7});
        const float step = 1.0f;
        const std::vector<float> scripted = f.capture(2, &step);
        QCOMPARE(scripted.size(), size_t(kN));
        QCOMPARE(scripted[0], 5.0f);
        QCOMPARE(scripted[2], 7.0f);
        QCOMPARE(scripted.back(), 7.0f);
        // Only for its loop, and only once.
        QVERIFY(f.capture(1, &step).front() != 5.0f);
        QVERIFY(f.capture(2, &step).front() != 5.0f);
        // A cut response ends the capture with its last sample.
        f.control().queueCutStepResponse(2, {5, 6, 7});
        QCOMPARE(f.capture(2, &step), (std::vector<float>{5, 6, 7}));
    }

    // The diagnostic record only while it is on; the preload moves the beam
    // on the photo sensor in proportion, azimuth along X.
    void diagnosticRecordAndPreload()
    {
        Fixture f;
        CDevController c = f.controller();
        TCKDIAGDATA d{};
        d.heartBeat = -7;
        QCOMPARE(c.GetRTDiagData(d), int(ZS_DIAG_OFF));
        QCOMPARE(d.heartBeat, -7);
        QCOMPARE(c.SetDiagnostic(true), 0);
        QCOMPARE(c.GetRTDiagData(d), 0);
        const int beat = d.heartBeat;
        QCOMPARE(c.GetRTDiagData(d), 0);
        QCOMPARE(d.heartBeat, beat + 1);
        QCOMPARE(d.curPosX, 0.0f);
        QCOMPARE(c.SwitchToPreload(), 0);
        QCOMPARE(c.SetPreload(I_VECTOR2{-6826, 13652}), 0);
        QCOMPARE(c.GetRTDiagData(d), 0);
        QCOMPARE(d.curPosX, 200.0f);
        QCOMPARE(d.curPosY, -100.0f);
        QVERIFY(f.control().switches().preloadMode);
        // A test's edit comes last; the record kept is the one delivered.
        f.control().setDiagnosticRecordEdit([](TCKDIAGDATA &r) {
            r.distanceAlarm = 1;
            r.curPosY = 5.5f;
        });
        QCOMPARE(c.GetRTDiagData(d), 0);
        QCOMPARE(d.distanceAlarm, uint8_t(1));
        QCOMPARE(d.curPosY, 5.5f);
        QCOMPARE(d.curPosX, 200.0f);
        QCOMPARE(f.control().diagnostics().last.curPosX, 200.0f);
        QCOMPARE(f.control().diagnostics().last.distanceAlarm, uint8_t(1));
        QCOMPARE(c.SetDiagnostic(false), 0);
        QCOMPARE(c.GetRTDiagData(d), int(ZS_DIAG_OFF));
    }

    // The photo detector's fields each carry their own signal, read while
    // the tracker tracks the SMR in its nest with the interactive noise:
    // CurPosX and CurPosY are the spot's offset on each axis (jittering by
    // about one count apart from each other, shifted by the preload:
    // 100 counts per 6826, azimuth along X); BasePhotoY and Y-Distance
    // are the detector's raw difference signals, which follow the spot on
    // their own axis scaled by the light (the sums, BasePhotoX and
    // Y-Intensity) over the 2048-count half width, each with readout noise.
    void photoFieldsFollowTheirOwnSignals_data()
    {
        QTest::addColumn<int>("azimuth");
        QTest::addColumn<int>("elevation");
        QTest::newRow("no preload") << 0 << 0;
        QTest::newRow("azimuth preload") << 13652 << 0;
        QTest::newRow("elevation preload") << 0 << -6826;
    }
    void photoFieldsFollowTheirOwnSignals()
    {
        QFETCH(int, azimuth);
        QFETCH(int, elevation);
        Fixture f;
        QCOMPARE(f.device().Home(0), 0);
        f.control().advance(0);
        QVERIFY(f.recorder.waitFor(2));
        f.control().setNoise(zemsim::NoiseSettings{});
        CDevController c = f.controller();
        QCOMPARE(c.SetDiagnostic(true), 0);
        QCOMPARE(c.SetPreload(I_VECTOR2{elevation, azimuth}), 0);
        constexpr int kReads = 400;
        double sum[6] = {};
        double xy = 0, xx = 0, yy = 0;
        int same = 0;
        std::vector<TCKDIAGDATA> records;
        for (int k = 0; k < kReads; ++k) {
            f.control().advance(0.001);
            TCKDIAGDATA d{};
            QCOMPARE(c.GetRTDiagData(d), 0);
            QCOMPARE(d.mode, int32_t(ModeTrack));
            const double v[6] = {d.curPosX,    d.curPosY,         d.basePhotoX,
                                 d.basePhotoY, d.photoYIntensity, d.photoYDistance};
            for (int i = 0; i < 6; ++i)
                sum[i] += v[i] / kReads;
            records.push_back(d);
            same += d.basePhotoY == d.curPosX || d.curPosX == d.curPosY || d.curPosX == -d.curPosY ||
                    d.basePhotoY == d.photoYDistance;
        }
        QCOMPARE(same, 0);
        const double shiftX = azimuth * 100.0 / 6826, shiftY = elevation * 100.0 / 6826;
        for (const TCKDIAGDATA &d : records) {
            xy += (d.curPosX - sum[0]) * (d.curPosY - sum[1]);
            xx += (d.curPosX - sum[0]) * (d.curPosX - sum[0]);
            yy += (d.curPosY - sum[1]) * (d.curPosY - sum[1]);
        }
        // The two axes jitter apart: no correlation to speak of.
        QVERIFY2(std::fabs(xy / std::sqrt(xx * yy)) < 0.3,
                 qPrintable(QString::number(xy / std::sqrt(xx * yy))));
        QVERIFY(xx / kReads > 0.5 && yy / kReads > 0.5);
        // Each mean within four standard errors of its signal.
        const double spot = 4 / std::sqrt(double(kReads)); // one count of jitter
        QVERIFY2(std::fabs(sum[0] - shiftX) < spot, qPrintable(QString::number(sum[0])));
        QVERIFY2(std::fabs(sum[1] - shiftY) < spot, qPrintable(QString::number(sum[1])));
        // The light: about 3 V on the sensor, 1000 counts per volt, 5 counts of noise.
        QVERIFY(sum[2] > 2500 && sum[2] < 3100);
        QVERIFY(sum[4] > 2000 && sum[4] < sum[2]);
        const double readout = 5 * 4 / std::sqrt(double(kReads)) + 3000.0 / 2048 * spot;
        QVERIFY2(std::fabs(sum[3] - sum[2] * shiftX / 2048) < readout, qPrintable(QString::number(sum[3])));
        QVERIFY2(std::fabs(sum[5] - sum[4] * shiftY / 2048) < readout, qPrintable(QString::number(sum[5])));
    }

    void emptyMaskCapturesNothing()
    {
        Fixture f;
        GDATCAP_TYPE buf[4]{};
        void *handle = nullptr;
        QCOMPARE(f.controller().TrackerCapturingOperation(CaptureStepResponse, TCKDATAMASK{{0, 0}}, buf, 4, 1,
                                                          handle),
                 0);
        QVERIFY(!f.control().capture().armed);
        QCOMPARE(f.controller().TrackerCapturingOperation(CaptureTriggered, TCKDATAMASK{{0x8, 0}}, buf, 4, 1,
                                                          handle),
                 int(ZS_INVALID_ARGUMENT));
    }
};

QTEST_GUILESS_MAIN(TestZemServo)
#include "tst_zemservo.moc"
