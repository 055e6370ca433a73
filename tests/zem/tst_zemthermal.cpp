// The simulated tracker's ADM thermal drift and its compensation calls:
// the drift's slopes each side of the knee with the compensation off, none
// left with a compensation that matches it, and the calls' refusals.
#include "zemtesthelpers.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

using zemtest::Recorder;

namespace {

constexpr double kAir = 20.0;

class Fixture {
public:
    explicit Fixture(bool supported = true)
    {
        m_device = std::make_unique<CZEMDevice>();
        zemsim::Control c = control();
        c.useDeterministicProfile();
        zemsim::TrackerInfo t = c.tracker();
        t.thermalCompensation = supported;
        c.setTracker(t);
        if (zemtest::connect(*m_device, recorder) == 0 && recorder.waitFor(1) && m_device->Home(0) == 0)
            recorder.waitFor(2);
    }
    CZEMDevice &device() { return *m_device; }
    zemsim::Control control() { return zemsim::control(m_device.get()); }
    CDevController controller() { return CDevController(m_device.get()); }

    // ADM temperature 1 (V) and ADM minus laser distance (mm) at t.
    QPointF at(double t)
    {
        control().advance(t - control().now());
        REALTIME_INFO rt;
        device().getRTData(rt);
        return {double(rt.admTemp1), double(rt.admDistance) - double(rt.distance)};
    }

    Recorder recorder;

private:
    std::unique_ptr<CZEMDevice> m_device;
};

double slope(const QPointF &a, const QPointF &b)
{
    return (b.y() - a.y()) / (b.x() - a.x());
}

} // namespace

class TestZemThermal : public QObject {
    Q_OBJECT

private slots:
    void driftWithoutCompensation();
    void matchedCompensationLeavesNone();
    void calls();
};

// Switched off, the ADM runs away from the laser by 0.5 mm/V below the
// knee (reached an hour after a cold start) and by 0.3 mm/V above it.
void TestZemThermal::driftWithoutCompensation()
{
    Fixture f;
    const float params[2] = {100.0f, 1.0f}, off[2] = {0.0f, 0.0f};
    QCOMPARE(f.controller().resetThermalCoef(0.0f, params, off), 0);
    const QPointF a = f.at(600), b = f.at(3000), c = f.at(4200), d = f.at(7200);
    QVERIFY2(std::abs(slope(a, b) - 0.5) < 1e-3, qPrintable(QString::number(slope(a, b))));
    QVERIFY2(std::abs(slope(c, d) - 0.3) < 1e-3, qPrintable(QString::number(slope(c, d))));
    QVERIFY(a.x() < b.x() && b.x() < c.x() && c.x() < d.x());
}

// A compensation whose knee (T0 + air)/params[0] and slopes are the drift's
// leaves the ADM on the laser all along.
void TestZemThermal::matchedCompensationLeavesNone()
{
    Fixture f;
    const double knee = 0.24 + 0.08 * (1.0 - std::exp(-1.5));
    const float params[2] = {100.0f, 1.0f}, slopes[2] = {0.5f, 0.3f};
    const QPointF start = f.at(1);
    QCOMPARE(f.controller().updateThermalCoef(float(100.0 * knee - kAir), params, slopes), 0);
    for (double t : {1800.0, 3600.0, 5400.0, 10800.0})
        QVERIFY2(std::abs(f.at(t).y() - start.y()) < 1e-3, qPrintable(QString::number(t)));
}

// Reads give the stored values whatever is live; live values change at
// once; a tracker without the compensation and values that are not numbers
// are refused, changing nothing.
void TestZemThermal::calls()
{
    Fixture f;
    CDevController c = f.controller();
    const zemsim::ThermalSet stored = f.control().storedPrm().thermal;
    const float params[2] = {100.0f, 1.0f}, slopes[2] = {0.45f, 0.25f};
    QCOMPARE(c.updateThermalCoef(12.5f, params, slopes), 0);
    QCOMPARE(f.control().workingPrm().thermal.slopes[1], 0.25f);
    bool supported = false;
    float t0 = 0, p[2] = {0, 0}, s[2] = {0, 0};
    QCOMPARE(c.getNewThermalCompValues(supported, t0, p, s), 0);
    QVERIFY(supported);
    QCOMPARE(t0, stored.t0);
    QCOMPARE(s[0], stored.slopes[0]);
    QCOMPARE(p[0], stored.params[0]);

    const float nan[2] = {std::nanf(""), 0.3f};
    QCOMPARE(c.updateThermalCoef(1.0f, params, nan), int(ZS_INVALID_ARGUMENT));
    QCOMPARE(c.resetThermalCoef(std::nanf(""), params, slopes), int(ZS_INVALID_ARGUMENT));
    QCOMPARE(f.control().workingPrm().thermal.t0, 12.5f);

    Fixture without(false);
    CDevController w = without.controller();
    QCOMPARE(w.getNewThermalCompValues(supported, t0, p, s), 0);
    QVERIFY(!supported);
    QCOMPARE(w.resetThermalCoef(0.0f, params, slopes), int(ZS_NOT_SUPPORTED));
    QCOMPARE(w.updateThermalCoef(0.0f, params, slopes), int(ZS_NOT_SUPPORTED));
    QCOMPARE(without.control().workingPrm().thermal.slopes, stored.slopes);
}

QTEST_APPLESS_MAIN(TestZemThermal)
#include "tst_zemthermal.moc"
