// The simulated encoder read heads: signed head samples, the head switches,
// and head commands that act only right after their axis's code.
#include "zem/ZEMDevice.h"
#include "zem/ZEMSimControl.h"
#include "zemtesthelpers.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using zemtest::Recorder;

namespace {

class Fixture {
public:
    Fixture()
    {
        control().useDeterministicProfile();
        const QString dir = m_dir.path();
        if (m_device.Connect(reinterpret_cast<const zchar *>(dir.utf16()), 0, &Recorder::callback, &recorder,
                             nullptr) == 0)
            recorder.waitFor(1);
        controller().SetDiagnostic(true);
    }
    zemsim::Control control() { return zemsim::control(&m_device); }
    CDevController controller() { return CDevController(&m_device); }

    // Per head (record order), the largest and smallest radius of its signed
    // samples over one turn, counts.
    std::array<std::pair<double, double>, 4> radii()
    {
        std::array<std::pair<double, double>, 4> out;
        out.fill({0.0, 1e9});
        for (int i = 0; i < 36; ++i) {
            TCKDIAGDATA d;
            if (controller().GetRTDiagData(d) != 0)
                return {};
            const uint8_t bytes[8] = {d.elR1Sin, d.elR1Cos, d.elR2Sin, d.elR2Cos,
                                      d.azR1Sin, d.azR1Cos, d.azR2Sin, d.azR2Cos};
            for (size_t h = 0; h < 4; ++h) {
                const double r = std::hypot(double(int8_t(bytes[2 * h])), double(int8_t(bytes[2 * h + 1])));
                out[h].first = std::max(out[h].first, r);
                out[h].second = std::min(out[h].second, r);
            }
        }
        return out;
    }

    Recorder recorder;

private:
    QTemporaryDir m_dir;
    CZEMDevice m_device;
};

} // namespace

class TestZemEncoder : public QObject {
    Q_OBJECT

private slots:
    // Heads on both, R1 only or none; only two heads have a difference.
    void switches_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("r1");
        QTest::addColumn<bool>("r2");
        QTest::newRow("dual") << int(EncoderDualEnable) << true << true;
        QTest::newRow("R1 only") << int(EncoderEnableR1) << true << false;
        QTest::newRow("off") << int(EncoderDisable) << false << false;
    }
    void switches()
    {
        QFETCH(int, code);
        QFETCH(bool, r1);
        QFETCH(bool, r2);
        Fixture f;
        QCOMPARE(f.controller().SetEncoderMode(ENCODER_MODE(code)), 0);
        const auto radii = f.radii();
        for (size_t h = 0; h < 4; ++h)
            QCOMPARE(radii[h].first > 50.0, h % 2 == 0 ? r1 : r2);
        TCKDIAGDATA d;
        QCOMPARE(f.controller().GetRTDiagData(d), 0);
        QCOMPARE(d.azDiff > 1.0f, r1 && r2);
        QCOMPARE(d.elDiff > 1.0f, r1 && r2);
    }

    // A head's calibration right after its axis's code makes its samples a
    // centred circle; any other code between, or the other axis's code, and
    // it is refused with nothing changed.
    void calibrationNeedsItsAxis_data()
    {
        QTest::addColumn<QVector<int>>("before");
        QTest::addColumn<int>("result");
        QTest::newRow("after its axis") << QVector<int>{EncoderAzHeads} << 0;
        QTest::newRow("alone") << QVector<int>{} << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("after the other axis") << QVector<int>{EncoderElHeads} << int(ZS_INVALID_ARGUMENT);
        QTest::newRow("a switch between")
            << QVector<int>{EncoderAzHeads, EncoderDualEnable} << int(ZS_INVALID_ARGUMENT);
    }
    void calibrationNeedsItsAxis()
    {
        QFETCH(QVector<int>, before);
        QFETCH(int, result);
        Fixture f;
        for (int code : before)
            QCOMPARE(f.controller().SetEncoderMode(ENCODER_MODE(code)), 0);
        QCOMPARE(f.controller().SetEncoderMode(EncoderCalAzR2), result);
        const auto radii = f.radii();
        const zemsim::EncoderState s = f.control().encoders();
        QCOMPARE(s.calibrations, (std::array<int, 4>{{0, 0, 0, result == 0 ? 1 : 0}}));
        for (size_t h = 0; h < 4; ++h) {
            const bool circle = radii[h].first - radii[h].second < 2.0;
            QCOMPARE(circle, h == 3 && result == 0);
        }
        QVERIFY(std::abs(radii[3].first - 100.0) < 1.0 || result != 0);
    }
};

QTEST_GUILESS_MAIN(TestZemEncoder)
#include "tst_zemencoder.moc"
