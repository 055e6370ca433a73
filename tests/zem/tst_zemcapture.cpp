// Captures: word order, buffer bounds, detaching, refused starts and triggers,
// the FIFO count, the values sampled from the model, and step response
// captures with and without a step.
#include "zem/zemtesthelpers.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

using zemtest::Recorder;

namespace {

constexpr double kP0 = 158.762; // default belief of nest 0
constexpr int32_t kSentinel = 0x5A5A5A5A;

// A deterministic tracker, connected and locked in nest 0.
class Fixture {
public:
    Fixture()
    {
        control().useDeterministicProfile();
        if (zemtest::connect(device, recorder) == 0)
            recorder.waitFor(1);
        if (device.Home(0) == 0) {
            control().advance(0);
            recorder.waitFor(2);
        }
    }
    zemsim::Control control() { return zemsim::control(&device); }
    int start(TCK_CAPTUREMODE mode, std::vector<GDATCAP_TYPE> &buffer, zulong w0, zulong count,
              zulong rate = 1, zulong w1 = 0)
    {
        void *handle = nullptr;
        const int rc = controller.TrackerCapturingOperation(mode, buffer.data(), TCKDATAMASK{{w0, w1}}, count,
                                                            rate, handle, false);
        if (rc == 0 && handle == nullptr)
            return -1;
        return rc;
    }
    zulong fifo()
    {
        FIFO_INFO info{};
        info.sampleCount = 9999;
        controller.TrackerFIFOinformation(info);
        return info.sampleCount;
    }

    Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    CDevController controller{&device};
};

std::vector<GDATCAP_TYPE> buffer(size_t words)
{
    GDATCAP_TYPE w;
    w.i = kSentinel;
    return std::vector<GDATCAP_TYPE>(words, w);
}

bool untouched(const std::vector<GDATCAP_TYPE> &b, size_t from = 0)
{
    for (size_t i = from; i < b.size(); ++i) {
        if (b[i].i != kSentinel)
            return false;
    }
    return true;
}

bool isInteger(int bit)
{
    return bit == 0 || bit == 1 || bit == 11 || bit == 12;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestZemCapture : public QObject {
    Q_OBJECT

private slots:
    // With tagged values every word names its column and sample.
    void sampleWordOrder_data()
    {
        QTest::addColumn<quint32>("w0");
        QTest::addColumn<quint32>("w1");
        QTest::addColumn<std::vector<int>>("bits");
        QTest::newRow("az el IFM XYZ") << 0xE01Cu << 0u << std::vector<int>{3, 2, 4, 13, 14, 15};
        QTest::newRow("IFM ADM") << 0x600010u << 0u << std::vector<int>{4, 22, 21};
        QTest::newRow("XYZ ADM intensity") << 0x20E000u << 0u << std::vector<int>{13, 14, 15, 21};
        std::vector<int> all{0, 1, 3, 2};
        for (int b = 4; b <= 20; ++b)
            all.push_back(b);
        all.insert(all.end(), {22, 21, 23, 24, 25, 26});
        QTest::newRow("27 columns") << 0x7FFFFFFu << 0u << all;
        QTest::newRow("both words") << 0x80000001u << 0x3u << std::vector<int>{0, 31, 32, 33};
    }
    void sampleWordOrder()
    {
        QFETCH(quint32, w0);
        QFETCH(quint32, w1);
        QFETCH(std::vector<int>, bits);
        Fixture f;
        f.control().setTaggedSamples(true);
        const size_t words = bits.size();
        std::vector<GDATCAP_TYPE> b = buffer(3 * words);
        QCOMPARE(f.start(CaptureTriggered, b, w0, 3, 1, w1), 0);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        QCOMPARE(f.fifo(), zulong(3));
        for (int k = 0; k < 3; ++k) {
            for (size_t j = 0; j < words; ++j) {
                const GDATCAP_TYPE w = b[k * words + j];
                const int bit = bits[j];
                if (isInteger(bit))
                    QCOMPARE(w.i, bit * 1000 + k);
                else
                    QCOMPARE(w.f, float(bit * 1000 + k));
            }
        }
        const zemsim::CaptureState state = f.control().capture();
        QCOMPARE(state.committed, 3u);
        QCOMPARE(state.samples.size(), 3 * words);
        QCOMPARE(state.samples.back().i, b.back().i);
    }

    // Triggers past the count, streams and stops never write beyond count samples.
    void neverWritesPastTheCount_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("triggered") << int(CaptureTriggered);
        QTest::newRow("optical switch") << int(CaptureOpticalSwitch);
        QTest::newRow("continuous") << int(CaptureContinuous);
    }
    void neverWritesPastTheCount()
    {
        QFETCH(int, mode);
        Fixture f;
        const size_t words = 6, count = 4;
        std::vector<GDATCAP_TYPE> b = buffer(count * words + 8); // canary words after the buffer
        QCOMPARE(f.start(TCK_CAPTUREMODE(mode), b, 0xE01C, count), 0);
        for (int k = 0; k < 9; ++k)
            QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        f.control().advance(5);
        QCOMPARE(f.fifo(), zulong(count));
        TCK_CAPTUREMODE running = CaptureNone;
        QCOMPARE(f.device.getDataCaptureMode(running), 0);
        QCOMPARE(int(running), mode);
        QCOMPARE(f.device.stopMeasure(), 0);
        QVERIFY(untouched(b, count * words));
        QVERIFY(!untouched(std::vector<GDATCAP_TYPE>(b.begin(), b.begin() + words)));
        QCOMPARE(f.device.getDataCaptureMode(running), 0);
        QCOMPARE(int(running), int(CaptureNone));
    }

    // A new start (accepted or not) and the stop calls detach the buffer for good.
    void detachedBufferIsNeverWritten_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("new start") << 0;
        QTest::newRow("refused start") << 1;
        QTest::newRow("stopMeasure") << 2;
        QTest::newRow("TrackerStopDataCollection") << 3;
        QTest::newRow("DisConnect") << 4;
    }
    void detachedBufferIsNeverWritten()
    {
        QFETCH(int, how);
        Fixture f;
        f.control().setCaptureTimeScale(1.0); // samples fall due 2 s after their trigger
        std::vector<GDATCAP_TYPE> old = buffer(3 * 6);
        QCOMPARE(f.start(CaptureTriggered, old, 0xE01C, 3, 2), 0);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        f.control().advance(2.5);
        QCOMPARE(f.fifo(), zulong(1));
        QCOMPARE(f.device.TrackerCommandTrigger(), 0); // pending at the detach
        const std::vector<GDATCAP_TYPE> before = old;
        std::vector<GDATCAP_TYPE> next = buffer(3 * 6);
        switch (how) {
        case 0:
            QCOMPARE(f.start(CaptureTriggered, next, 0xE01C, 3, 2), 0);
            QCOMPARE(f.device.TrackerCommandTrigger(), 0);
            break;
        case 1:
            QCOMPARE(f.start(CaptureTriggered, next, 0, 3, 2), int(ZS_INVALID_ARGUMENT));
            break;
        case 2:
            QCOMPARE(f.device.stopMeasure(), 0);
            break;
        case 3:
            QCOMPARE(f.controller.TrackerStopDataCollection(), 0);
            break;
        case 4:
            QCOMPARE(f.device.DisConnect(), 0);
            break;
        }
        f.control().advance(5);
        f.fifo();
        TCK_CAPTUREMODE mode = CaptureNone;
        f.device.getDataCaptureMode(mode);
        f.device.TrackerCommandTrigger();
        f.device.stopMeasure();
        QVERIFY(std::memcmp(old.data(), before.data(), old.size() * sizeof(GDATCAP_TYPE)) == 0);
        if (how == 0)
            QVERIFY(!untouched(next));
        else
            QVERIFY(untouched(next));
        if (how == 2 || how == 3)
            QCOMPARE(f.fifo(), zulong(1)); // frozen
    }

    // A refused start writes nothing, leaves the handle alone and leaves no capture armed.
    void refusedStarts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("nullBuffer");
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<bool>("disconnected");
        QTest::addColumn<int>("expected");
        const int bad = ZS_INVALID_ARGUMENT;
        QTest::newRow("null buffer") << 2 << true << 0xE01Cu << 6u << false << bad;
        QTest::newRow("count 0") << 2 << false << 0xE01Cu << 0u << false << bad;
        QTest::newRow("empty mask") << 2 << false << 0u << 6u << false << bad;
        QTest::newRow("mode 1") << 1 << false << 0xE01Cu << 6u << false << bad;
        QTest::newRow("mode 13") << 13 << false << 0xE01Cu << 6u << false << bad;
        QTest::newRow("byte count beyond 32 bits")
            << 2 << false << 0xFFFFFFFFu << 0x40000000u << false << bad;
        QTest::newRow("not connected") << 2 << false << 0xE01Cu << 6u << true << int(ZS_NOT_CONNECTED);
    }
    void refusedStarts()
    {
        QFETCH(int, mode);
        QFETCH(bool, nullBuffer);
        QFETCH(quint32, mask);
        QFETCH(quint32, count);
        QFETCH(bool, disconnected);
        QFETCH(int, expected);
        Fixture f;
        if (disconnected)
            f.device.DisConnect();
        std::vector<GDATCAP_TYPE> b = buffer(6 * 6);
        int marker = 0;
        void *handle = &marker;
        const int rc =
            f.controller.TrackerCapturingOperation(TCK_CAPTUREMODE(mode), nullBuffer ? nullptr : b.data(),
                                                   TCKDATAMASK{{mask, 0}}, count, 1, handle, false);
        QCOMPARE(rc, expected);
        QCOMPARE(handle, static_cast<void *>(&marker));
        QVERIFY(untouched(b));
        QCOMPARE(f.device.TrackerCommandTrigger(), disconnected ? int(ZS_NOT_CONNECTED) : int(ZS_NO_CAPTURE));
        QVERIFY(untouched(b));
        QVERIFY(!f.control().capture().armed);
    }

    // The mask-first form takes step responses only; any other mode writes
    // nothing.
    void maskFirstFormOnlyForStepResponses()
    {
        Fixture f;
        std::vector<GDATCAP_TYPE> b = buffer(16);
        void *handle = nullptr;
        QCOMPARE(f.controller.TrackerCapturingOperation(CaptureTriggered, TCKDATAMASK{{0x8, 0}}, b.data(), 16,
                                                        1, handle),
                 int(ZS_INVALID_ARGUMENT));
        QVERIFY(untouched(b));
        QVERIFY(!f.control().capture().armed);
    }

    void triggerNeedsTheBeam()
    {
        Fixture f;
        QCOMPARE(f.device.TrackerCommandTrigger(), int(ZS_NO_CAPTURE));
        std::vector<GDATCAP_TYPE> b = buffer(2 * 3);
        QCOMPARE(f.start(CaptureTriggered, b, 0x600010, 2), 0);
        f.control().breakBeam(true);
        QCOMPARE(f.device.TrackerCommandTrigger(), int(ZS_NO_TARGET));
        QCOMPARE(f.fifo(), zulong(0));
        QVERIFY(untouched(b));
        f.control().setTriggerRequiresLock(false);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        QCOMPARE(f.fifo(), zulong(1));
        QCOMPARE(b[2].f, 0.0f); // no light back while the beam is broken
    }

    // Samples fall due rate × scale after their trigger; pending ones queue.
    void fifoCountFollowsTheClock()
    {
        Fixture f;
        f.control().setCaptureTimeScale(1.0);
        std::vector<GDATCAP_TYPE> b = buffer(5 * 6);
        QCOMPARE(f.start(CaptureTriggered, b, 0xE01C, 5, 2), 0);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        QCOMPARE(f.fifo(), zulong(0));
        QVERIFY(untouched(b));
        f.control().advance(1.0);
        QCOMPARE(f.fifo(), zulong(0));
        f.control().advance(1.5);
        QVERIFY(untouched(b)); // only a capture call writes
        QCOMPARE(f.fifo(), zulong(2));
        QVERIFY(untouched(b, 2 * 6));
    }

    void continuousStreamFromFirstTrigger()
    {
        Fixture f;
        f.control().setCaptureTimeScale(1.0);
        std::vector<GDATCAP_TYPE> b = buffer(100);
        QCOMPARE(f.start(CaptureContinuous, b, 0x1, 100, 10), 0); // one sample per 10 ms
        f.control().advance(1.0);
        QCOMPARE(f.fifo(), zulong(0));
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        f.control().advance(0.055);
        QCOMPARE(f.fifo(), zulong(5));
        QVERIFY(b[1].i > b[0].i); // time stamps advance with the samples
        QCOMPARE(b[4].i - b[0].i, 40);
        QCOMPARE(f.device.stopMeasure(), 0);
        f.control().advance(1.0);
        QCOMPARE(f.fifo(), zulong(5));
        QVERIFY(untouched(b, 5));
    }

    // Values come from the model; queued values are written as given.
    void valuesFromModelAndQueue()
    {
        Fixture f;
        std::vector<GDATCAP_TYPE> b = buffer(3 * 4);
        QCOMPARE(f.start(CaptureTriggered, b, 0x1812, 3), 0); // mode, IFM, error flags
        f.control().queueSamples(1, {7, 123.5, 1});
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        QCOMPARE(b[0].i, 7);
        QCOMPARE(b[1].f, 123.5f);
        QCOMPARE(b[2].i, 1);
        QCOMPARE(b[3].i, 0); // beyond the queued values: the model
        QCOMPARE(b[4].i, int(ModeTrack));
        QVERIFY(std::fabs(b[5].f - kP0) < 1e-4);
        QCOMPARE(b[6].i, 0);
        QCOMPARE(b[7].i, 0);
    }

    // A step response capture started with no step armed is the loop as it
    // holds, full at once: the controller hands over its last N samples at
    // the capture's rate, the latest at the start, each the channel as the
    // tracker reports it at its own moment: the angle it holds (exactly
    // without noise, within the angle noise otherwise), or the beam's spot
    // on the photo sensor, the preload's shift included. A capture started
    // m samples later holds the same moments shifted by m.
    void unsteppedCaptureIsFullAtOnce_data()
    {
        QTest::addColumn<quint32>("bit");
        QTest::addColumn<bool>("noise");
        QTest::addColumn<int>("rate");
        for (bool noise : {false, true}) {
            const char *profile = noise ? "angle noise" : "deterministic";
            QTest::addRow("azimuth, %s", profile) << 0x8u << noise << 1;
            QTest::addRow("elevation, %s", profile) << 0x4u << noise << 1;
            QTest::addRow("spot X, %s", profile) << 0x40u << noise << 1;
            QTest::addRow("spot Y, %s", profile) << 0x100u << noise << 1;
        }
        QTest::newRow("azimuth, angle noise, every 2 ms") << 0x8u << true << 2;
        QTest::newRow("spot Y, every 3 ms") << 0x100u << false << 3;
    }
    void unsteppedCaptureIsFullAtOnce()
    {
        QFETCH(quint32, bit);
        QFETCH(bool, noise);
        QFETCH(int, rate);
        Fixture f;
        REALTIME_INFO held{}; // read while the tracker has no noise
        QCOMPARE(f.device.getRTData(held), 0);
        QCOMPARE(held.operationMode, int32_t(ModeTrack));
        const zemsim::NoiseSettings sigma; // the interactive profile's
        if (noise)
            f.control().setNoise(sigma);
        CDevController &c = f.controller;
        QCOMPARE(c.SetDiagnostic(true), 0);
        // Azimuth 13652 and elevation -6826: the spot 200 counts along X, -100 along Y.
        QCOMPARE(c.SetPreload(I_VECTOR2{-6826, 13652}), 0);
        const float shift = bit == 0x40u ? 200.0f : -100.0f;
        f.control().advance(5.0); // a history longer than the capture

        constexpr zulong kCount = 1000;
        constexpr zulong kLater = 7; // samples between the two starts
        std::vector<GDATCAP_TYPE> b[2] = {buffer(kCount + 4), buffer(kCount + 4)}; // canary words after
        TCKDIAGDATA d[2] = {};
        REALTIME_INFO rt[2] = {};
        for (int i = 0; i < 2; ++i) {
            if (i == 1)
                f.control().advance(kLater * rate * 1e-3);
            void *handle = nullptr;
            QCOMPARE(c.TrackerCapturingOperation(CaptureStepResponse, TCKDATAMASK{{bit, 0}}, b[i].data(),
                                                 kCount, zulong(rate), handle),
                     0);
            QVERIFY(handle != nullptr);
            QCOMPARE(c.GetRTDiagData(d[i]), 0);
            QCOMPARE(f.device.getRTData(rt[i]), 0);
            QCOMPARE(f.fifo(), kCount); // all at once
            QVERIFY(untouched(b[i], kCount));
        }
        QCOMPARE(f.control().capture().committed, kCount);
        // The latest sample is the live channel.
        const bool angle = bit == 0x8u || bit == 0x4u;
        for (int i = 0; i < 2; ++i) {
            const float live = bit == 0x8u    ? rt[i].azimuth
                               : bit == 0x4u  ? rt[i].elevation
                               : bit == 0x40u ? d[i].curPosX
                                              : d[i].curPosY;
            QCOMPARE(b[i][kCount - 1].f, live);
        }
        // The same moments in both captures.
        for (zulong k = kLater; k < kCount; ++k)
            QCOMPARE(b[1][k - kLater].f, b[0][k].f);
        std::set<float> values;
        for (zulong k = 0; k < kCount; ++k) {
            const float v = b[0][k].f;
            values.insert(v);
            if (angle) {
                const float at = bit == 0x8u ? held.azimuth : held.elevation;
                QVERIFY2(std::fabs(double(v) - double(at)) <= (noise ? 5 * sigma.angle + 1e-5 : 0.0),
                         qPrintable(QString::number(double(v) - double(at))));
            } else {
                QVERIFY2(std::fabs(v - shift) < 6.0f, qPrintable(QString::number(double(v - shift))));
            }
        }
        // The loop holds still without noise; it jitters with it, and the
        // spot always does.
        // (A float angle near 135 degrees has steps of 1.5e-5.)
        const size_t least = angle ? (noise ? 3 : 1) : 100;
        QVERIFY2(angle && !noise ? values.size() == 1 : values.size() >= least,
                 qPrintable(QString::number(values.size())));
    }

    // A step armed before the start keeps that capture for the step, also
    // where live samples fall due over time and carry noise: nothing before
    // the trigger, then all N samples at once, quantised and without noise
    // (the response settles on one value).
    void steppedCaptureWritesItsStepAtTheTrigger_data()
    {
        QTest::addColumn<int>("loop");
        QTest::addColumn<quint32>("bit");
        QTest::addColumn<float>("step");
        QTest::addColumn<double>("quantum");
        QTest::newRow("servo elevation") << 2 << 0x4u << 1.0f << 1e-5;
        QTest::newRow("track azimuth") << 3 << 0x40u << 2000.0f << 1.0;
    }
    void steppedCaptureWritesItsStepAtTheTrigger()
    {
        QFETCH(int, loop);
        QFETCH(quint32, bit);
        QFETCH(float, step);
        QFETCH(double, quantum);
        Fixture f;
        f.control().setNoise(zemsim::NoiseSettings{});
        f.control().setCaptureTimeScale(1.0);
        CDevController &c = f.controller;
        constexpr zulong kN = 1000;
        std::vector<GDATCAP_TYPE> b = buffer(kN + 4);
        QCOMPARE(c.SetControllerAction(step, kN, loop), 0);
        void *handle = nullptr;
        QCOMPARE(
            c.TrackerCapturingOperation(CaptureStepResponse, TCKDATAMASK{{bit, 0}}, b.data(), kN, 1, handle),
            0);
        f.control().advance(0.5);
        QCOMPARE(f.fifo(), zulong(0));
        QVERIFY(untouched(b));
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        QCOMPARE(f.fifo(), kN);
        QVERIFY(untouched(b, kN));
        for (zulong k = 0; k < kN; ++k) {
            const double q = double(b[k].f) / quantum;
            QVERIFY2(std::fabs(q - std::round(q)) < 0.2, qPrintable(QString::number(k)));
        }
        // Settled after 0.7 s on one value, the step's end.
        const float end = b[kN - 1].f;
        for (zulong k = 700; k < kN; ++k)
            QCOMPARE(b[k].f, end);
        QVERIFY(std::fabs(double(end) - double(b[0].f) - double(step)) <= quantum * 1.5);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        f.control().advance(0.5);
        QCOMPARE(f.fifo(), kN);
        QVERIFY(untouched(b, kN));
    }
};

QTEST_GUILESS_MAIN(TestZemCapture)
#include "tst_zemcapture.moc"
