// The ADM along the rail: its linear error before calibration, the linear
// calibration through the user parameters, and the calls around it.
#include "zem/zemtesthelpers.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using zemsim::Placement;
using zemtest::Recorder;

namespace {

// The 0.012 mm gap between kP0 and kT0 offsets every IFM reading taken after homing in nest 0, so
// the tests subtract kP0 − kT0 from the IFM to get the true range, or add it to the true range to
// predict the IFM.
constexpr double kP0 = 158.762; // default belief of nest 0
constexpr double kT0 = 158.75;  // its true distance
constexpr double kA = 1.5e-5;   // default ADM slope error
// Floats near 20 m resolve about 0.002 mm.
constexpr double kFloatTolerance = 4e-3;

// The fields stay zero and status stays −1 when GetRTData fails, so a failed read shows up as a
// status check failing rather than as a plausible distance.
struct Reading {
    double adm = 0, ifm = 0;
    int status = -1;
};

// A deterministic tracker on the rail set-up, homed in nest 0.
class Fixture {
public:
    // The steps run in order: deterministic profile, connect, rail station, SMR in nest 0, then
    // home. Homing last means the IFM is referenced to nest 0's default belief kP0. After a
    // successful connect the constructor waits for one report before placing anything.
    Fixture()
    {
        control().useDeterministicProfile();
        if (zemtest::connect(device, recorder) == 0)
            recorder.waitFor(1);
        control().applyPlacement(Placement::station("rail"));
        control().applyPlacement(Placement::inNest(0));
        home();
    }
    zemsim::Control control() { return zemsim::control(&device); }
    // The report count is taken before Home so that waiting for count + 1 waits for this homing's
    // own report. advance(0) lets the simulation deliver it without moving time forward. Returns
    // false if the Home call fails, the report never arrives, or the report says it did not
    // succeed.
    bool home()
    {
        const size_t before = recorder.count();
        if (device.Home(0) != 0)
            return false;
        control().advance(0);
        return recorder.waitFor(before + 1) && recorder.reports().back().result.success;
    }
    // One controller read that copies both the ADM and the IFM distance from the same sample, so
    // their difference has no motion or timing between them.
    Reading read()
    {
        REALTIME_INFO rt;
        Reading r;
        if (controller.GetRTData(rt, r.status) == 0) {
            r.adm = rt.admDistance;
            r.ifm = rt.distance;
        }
        return r;
    }
    // Readings at every second metre of the rail, the SMR carried along it.
    std::vector<Reading> alongTheRail()
    {
        // Ten readings, from 2000 to 20000 mm. Each call moves the SMR through the whole rail
        // again and leaves it at 20 m.
        std::vector<Reading> out;
        for (int d = 2000; d <= 20000; d += 2000) {
            control().applyPlacement(Placement::atTarget("rail" + std::to_string(d)));
            out.push_back(read());
        }
        return out;
    }

    Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    // Declared after device because it is built from &device; members are constructed in
    // declaration order.
    CDevController controller{&device};
};

// Least-squares line y = a + b·x.
void fit(const std::vector<double> &x, const std::vector<double> &y, double &a, double &b)
{
    // Needs at least two distinct x, or the denominator n·sxx − sx² is zero. Example: x = {1,2,3},
    // y = {2,4,6} gives sx = 6, sy = 12, sxx = 14, sxy = 28, so b = (84 − 72)/(42 − 36) = 2 and a
    // = (12 − 2·6)/3 = 0.
    const double n = double(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    b = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    a = (sy - b * sx) / n;
}

} // namespace

class TestZemAdm : public QObject {
    Q_OBJECT

private slots:
    // Referenced at the birdbath, the offset cancels and the slope remains.
    void linearErrorBeforeCalibration()
    {
        // The fixture is homed in nest 0, so the IFM has the default offset before the ADM is
        // referenced.
        Fixture f;
        zemtest::referenceAdm(f.device);
        const Reading nest = f.read();
        QCOMPARE(nest.status, 0);
        // Right after referencing, the ADM at the nest agrees with the IFM's belief kP0, so the
        // ADM error grows from there.
        QVERIFY(std::fabs(nest.adm - kP0) < 1e-3);
        for (const Reading &r : f.alongTheRail()) {
            QCOMPARE(r.status, 0);
            // Removing the 0.012 mm homing offset from the IFM gives the true range.
            const double range = r.ifm - (kP0 - kT0);
            // With the slope error, ADM − IFM = (range − T0)·A/(1 − A). At 2 m this is about
            // 1841.25·1.5e-5 ≈ 0.028 mm. At 20 m it is about 19841.25·1.5e-5 ≈ 0.298 mm.
            const double expected = (range - kT0) * kA / (1 - kA);
            QVERIFY2(std::fabs((r.adm - r.ifm) - expected) < kFloatTolerance,
                     qPrintable(QString("at %1: %2 vs %3").arg(r.ifm).arg(r.adm - r.ifm).arg(expected)));
        }
        // Each alongTheRail call walks the rail again. back() is the 20 m reading, whose error of
        // about 0.298 mm exceeds 0.25 mm.
        QVERIFY(std::fabs(f.alongTheRail().back().adm - f.alongTheRail().back().ifm) > 0.25); // fails at 20 m
    }

    // The calibration wizard's sequence: zero the linear terms, fit ADM − IFM
    // against ADM along the rail, reference at the birdbath, apply.
    void calibrationRemovesTheError()
    {
        Fixture f;
        float p[4];
        QCOMPARE(f.controller.getAdmUserParam(p), 0);
        // The first two user parameters are later set to the fitted intercept and slope. Zeroing
        // them first makes the fit measure the raw error rather than the residual of an earlier
        // calibration.
        p[0] = p[1] = 0;
        QCOMPARE(f.controller.updateAdmUserParam(p), 0);
        QCOMPARE(f.controller.setADMCalibFlag(true), 0);
        QCOMPARE(f.controller.setADMCalibrationSwitch(true), 0);
        QCOMPARE(f.controller.AdmBirdbathCalibSwitch(false), 0);
        QCOMPARE(f.controller.parsePRMFile(), 0);
        QCOMPARE(f.controller.call_InitADM(), 0);

        std::vector<double> x, y;
        for (const Reading &r : f.alongTheRail()) {
            x.push_back(r.adm);
            y.push_back(r.adm - r.ifm);
        }
        double intercept = 0, slope = 0;
        // Fitting ADM − IFM against the ADM, not the IFM, turns A/(1 − A) into exactly A. With e =
        // k·(R − T0) and k = A/(1 − A), ADM = IFM + e, so de/dADM = k/(1 + k) = A.
        fit(x, y, intercept, slope);
        QVERIFY2(std::fabs(slope - kA) < 2e-7, qPrintable(QString::number(slope)));

        f.control().applyPlacement(Placement::inNest(0));
        // The ABC offset and the internal distance read next are taken with the SMR back in nest 0
        // and freshly homed.
        QVERIFY(f.home());
        // Parameters are read again so that only the two fitted terms and p[3] differ from what
        // the device holds.
        QCOMPARE(f.controller.getAdmUserParam(p), 0);
        p[0] = float(intercept);
        p[1] = float(slope);
        QCOMPARE(f.controller.updateAdmUserParam(p), 0);
        QCOMPARE(f.controller.parsePRMFile(), 0);
        QCOMPARE(f.controller.call_InitADM(), 0);
        float offset = 0;
        QCOMPARE(f.controller.getABCOffset(offset), 0);
        REALTIMEINFOINTERNAL internal;
        std::memset(&internal, 0, sizeof internal);
        QCOMPARE(f.controller.GetRTDataInternal(internal), 0);
        // p[3] is what remains of the ABC offset once the new linear term, evaluated at the nest's
        // internal distance, is subtracted.
        p[3] = offset - (p[1] * internal.fDistance2De + p[0]);
        QCOMPARE(f.controller.setADMCalibFlag(false), 0);
        QCOMPARE(f.controller.setADMCalibrationSwitch(false), 0);
        QCOMPARE(f.controller.AdmBirdbathCalibSwitch(true), 0);
        QCOMPARE(f.controller.skipABCalibration(false), 0);
        QCOMPARE(f.controller.updateAdmUserParam(p), 0);
        QCOMPARE(f.controller.instanceABCfromPrm(p), 0);
        QCOMPARE(f.controller.call_InitADM(), 0);
        QCOMPARE(f.controller.uploadPRMFile(), 0);

        // After applying the calibration, the ADM at the nest again reads the IFM's belief, not
        // the true distance.
        QVERIFY(std::fabs(f.read().adm - kP0) < 1e-3); // reads the belief at the nest
        for (const Reading &r : f.alongTheRail())
            QVERIFY2(std::fabs(r.adm - r.ifm) < kFloatTolerance,
                     qPrintable(QString("at %1: %2").arg(r.ifm).arg(r.adm - r.ifm)));
        const zemsim::Switches s = f.control().switches();
        QVERIFY(!s.admCalibFlag && !s.admCalibrationSwitch && s.admBirdbathCalibSwitch &&
                !s.skipAbCalibration);
        // call_InitADM is called three times in this test, and the simulation counted each one.
        QCOMPARE(s.initAdmCalls, 3);
        // Uploading makes the stored PRM's ADM parameters equal to the active ones.
        QVERIFY(f.control().storedPrm().adm == s.admActive);
    }

    // New user parameters wait for call_InitADM.
    void userParametersTakeEffectAtInit()
    {
        Fixture f;
        f.control().applyPlacement(Placement::atTarget("rail10000"));
        const double before = f.read().adm;
        float p[4];
        QCOMPARE(f.controller.getAdmUserParam(p), 0);
        p[0] += 0.5f;
        QCOMPARE(f.controller.updateAdmUserParam(p), 0);
        // An exact comparison: before call_InitADM the updated parameters must not change the
        // reading at all.
        QCOMPARE(f.read().adm, before);
        QCOMPARE(f.controller.call_InitADM(), 0);
        // Adding 0.5 to the first parameter lowers the ADM reading by 0.5 mm once call_InitADM has
        // run.
        QVERIFY(std::fabs(f.read().adm - (before - 0.5)) < kFloatTolerance);
        float q[4] = {0, 0, NAN, 0};
        // A NaN parameter is refused, and the working PRM keeps the earlier accepted p[0].
        QCOMPARE(f.controller.updateAdmUserParam(q), int(ZS_INVALID_ARGUMENT));
        QCOMPARE(f.control().workingPrm().adm[0], p[0]);
    }

    // The ADM's cyclic error is counted from the nest where the ADM is
    // referenced: nothing in nest 0, a + A·sin(2π(r − T0)/period) at range r
    // (T0 the nest's true distance). Read as the ADM with the error less the
    // ADM without it, at the same place and moment.
    void cyclicErrorCountsFromTheNest_data()
    {
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<double>("period");
        const zemsim::HiddenErrors defaults;
        QTest::newRow("the default tracker's") << defaults.admCyclic << defaults.admCyclicPeriod;
        QTest::newRow("20 um every 600 mm") << 0.02 << 600.0;
    }
    void cyclicErrorCountsFromTheNest()
    {
        QFETCH(double, amplitude);
        QFETCH(double, period);
        Fixture f;
        zemsim::HiddenErrors e = f.control().errors();
        // The SMR's centre is what the beam meets.
        e.centring = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
        const double nest = e.birdbath[0];
        // At a quarter period past the nest, sin = 1 and the error equals the amplitude. At a half
        // period it is 0, and at three quarters it is −amplitude. Example: 20 µm every 600 mm
        // gives +0.02 mm at nest + 150.
        const auto cyclic = [&](double range) {
            return amplitude * std::sin(2 * M_PI * (range - nest) / period);
        };
        // Reads without and then with the cyclic error, with the SMR and time unchanged in
        // between, so every other error cancels in the difference. NaN from a failed read makes
        // the caller's comparison fail. The cyclic error is left switched on afterwards.
        const auto withAndWithout = [&] {
            e.admCyclic = 0;
            f.control().setErrors(e);
            const Reading without = f.read();
            e.admCyclic = amplitude;
            e.admCyclicPeriod = period;
            f.control().setErrors(e);
            const Reading with = f.read();
            return with.status == 0 && without.status == 0 ? with.adm - without.adm : NAN;
        };
        QCOMPARE(f.control().smrNest(), 0);
        const zemsim::Vec3 centre = f.control().smrInStation();
        QVERIFY(std::fabs(std::sqrt(centre.x * centre.x + centre.y * centre.y + centre.z * centre.z) - nest) <
                1e-9);
        // Two float readings apart by their resolution at most.
        const auto resolution = [](double range) {
            // Two float ulps at this range: at 2000 mm about 0.00048 mm, and at 20 m about 0.0048
            // mm.
            return 2 * range * std::numeric_limits<float>::epsilon();
        };
        const double atNest = withAndWithout();
        QVERIFY2(std::fabs(atNest) <= resolution(nest), qPrintable(QString::number(atNest, 'g', 6)));
        // Quarter, half and three-quarter periods pin the sine's peak, zero and trough. The 2000
        // and 3500.5 mm ranges are arbitrary points.
        for (double range : {nest + period / 4, nest + period / 2, nest + 3 * period / 4, 2000.0, 3500.5}) {
            f.control().applyPlacement(Placement::at({range, 0, 0}));
            const zemsim::Vec3 p = f.control().smrInStation();
            const double r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            const double read = withAndWithout();
            QVERIFY2(std::fabs(read - cyclic(r)) <= resolution(r),
                     qPrintable(QString("at %1 mm: %2 read, %3 expected").arg(r).arg(read).arg(cyclic(r))));
        }
    }

    // A linear calibration leaves the ADM's cyclic error: the line fitted
    // through five points from 2 m to 8 m, the residuals at every 250 mm
    // between stay at the float's resolution (below 1 µm there) without it,
    // and show a few µm with it, within the verification's 0.01 mm.
    void cyclicErrorOutlivesTheLinearFit_data()
    {
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<double>("period");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("most");
        const zemsim::HiddenErrors defaults;
        QTest::newRow("none") << 0.0 << 1700.0 << 0.0 << 0.001;
        QTest::newRow("the default tracker's")
            << defaults.admCyclic << defaults.admCyclicPeriod << 0.0012 << 0.01;
        QTest::newRow("5 um every metre") << 0.005 << 1000.0 << 0.004 << 0.01;
    }
    void cyclicErrorOutlivesTheLinearFit()
    {
        QFETCH(double, amplitude);
        QFETCH(double, period);
        QFETCH(double, least);
        QFETCH(double, most);
        Fixture f;
        zemsim::HiddenErrors e = f.control().errors();
        // The deterministic profile starts with no cyclic error, so a row's amplitude is the only
        // cyclic term present.
        QCOMPARE(e.admCyclic, 0.0); // the deterministic profile's
        e.admCyclic = amplitude;
        e.admCyclicPeriod = period;
        f.control().setErrors(e);
        const auto at = [&](double range) {
            f.control().applyPlacement(Placement::at({range, 0, 0}));
            return f.read();
        };
        std::vector<double> x, y;
        // Five fit points spaced 1500 mm apart. The check below uses the 25 points at every 250 mm
        // from 2000 to 8000 mm.
        for (double range : {2000.0, 3500.0, 5000.0, 6500.0, 8000.0}) {
            const Reading r = at(range);
            QCOMPARE(r.status, 0);
            x.push_back(r.ifm);
            y.push_back(r.adm - r.ifm);
        }
        double intercept = 0, slope = 0;
        fit(x, y, intercept, slope);
        double largest = 0;
        for (double range = 2000; range <= 8000; range += 250) {
            const Reading r = at(range);
            // The largest absolute residual from the fitted line over the span must fall within
            // the row's least and most.
            largest = std::max(largest, std::fabs(r.adm - r.ifm - (intercept + slope * r.ifm)));
        }
        QVERIFY2(largest >= least && largest <= most, qPrintable(QString::number(largest)));
    }

    // Along a scripted move the SMR is seen moving, then at rest, locked throughout.
    void railMoveThenRest()
    {
        Fixture f;
        // Straight away from the tracker, from 2 m to 6 m.
        f.control().applyPlacement(Placement::at({2000, 0, 0}));
        // The SMR moves from 2000 to 6000 mm at 1000 per time unit. After advance(2.0) it is
        // halfway, at 4000 mm and still moving. After 3 more units (5 in total, 4 needed) it is at
        // rest at 6000 mm.
        f.control().moveSmr({{6000, 0, 0}}, 1000.0);
        f.control().advance(2.0);
        REALTIME_INFO rt;
        // Read straight from the device rather than through the controller, so operationMode and
        // targetVelocity are available.
        QCOMPARE(f.device.getRTData(rt), 0);
        QCOMPARE(rt.operationMode, int(ModeTrack));
        QVERIFY(std::fabs(rt.targetVelocity - 1000.0f) < 1.0f);
        QVERIFY(std::fabs(rt.distance - (4000.0 + kP0 - kT0)) < kFloatTolerance);
        f.control().advance(3.0);
        QCOMPARE(f.device.getRTData(rt), 0);
        QCOMPARE(rt.targetVelocity, 0.0f);
        QVERIFY(std::fabs(rt.distance - (6000.0 + kP0 - kT0)) < kFloatTolerance);
        QVERIFY(rt.admIntensity > 0.3f && rt.admIntensity < 2.0f);
        QCOMPARE(f.read().status, 0);
    }

    void statusAndBirdbathRecords()
    {
        Fixture f;
        // With the beam broken, GetRTData still returns 0 and reports the invalid data only
        // through status.
        f.control().breakBeam(true);
        REALTIME_INFO rt;
        int status = 77;
        QCOMPARE(f.controller.GetRTData(rt, status), 0);
        QCOMPARE(status, int(ZS_RT_INVALID));
        DTCKESSENTIALDATA essential;
        // Filling the record with 0xAB first proves that status 0 was written by the call, not
        // left over.
        std::memset(&essential, 0xAB, sizeof essential);
        QCOMPARE(f.controller.GetRTData(rt, essential), 0);
        QCOMPARE(essential.status, 0);

        unsigned char raw[sizeof(REALTIMEINFOINTERNAL)];
        // The whole buffer is filled with 0xAB, and an int −1 is placed at offset 452. The checks
        // then require that only the four bytes at offset 20, read as a float distance, were
        // written.
        std::memset(raw, 0xAB, sizeof raw);
        const int32_t minusOne = -1;
        std::memcpy(raw + 452, &minusOne, 4);
        unsigned char before[sizeof raw];
        std::memcpy(before, raw, sizeof raw);
        QCOMPARE(f.controller.GetRTDataInternal(*reinterpret_cast<REALTIMEINFOINTERNAL *>(raw)), 0);
        float distance = 0;
        std::memcpy(&distance, raw + 20, 4);
        QVERIFY(std::fabs(distance - (kT0 + 0.040) / (1 - kA)) < 1e-3);
        QVERIFY(std::memcmp(raw, before, 20) == 0);
        QVERIFY(std::memcmp(raw + 24, before + 24, sizeof raw - 24) == 0);

        bool done = false;
        float bb = 0;
        int code = 5;
        // Mode 2 completes the birdbath calibration at once, resetting code from 5 to 0. Mode 3 is
        // refused as an invalid argument.
        QCOMPARE(f.controller.AdmBBCalibration(done, false, bb, code, 2), 0);
        QVERIFY(done);
        QCOMPARE(code, 0);
        QVERIFY(std::fabs(bb - 166.710) < 1e-4);
        QCOMPARE(f.controller.AdmBBCalibration(done, false, bb, code, 3), int(ZS_INVALID_ARGUMENT));

        bool present = false;
        QCOMPARE(f.controller.isADMSplineFilePresent(present), 0);
        QVERIFY(present);
        // failNext injects a failure into the next isADMSplineFilePresent call only. The call then
        // returns ZS_INJECTED and leaves present as it was set.
        f.control().failNext("isADMSplineFilePresent");
        present = false;
        QCOMPARE(f.controller.isADMSplineFilePresent(present), int(ZS_INJECTED));
        QVERIFY(!present);
        QCOMPARE(f.controller.OpticalSwitchMode(4, 24), 0);
        QCOMPARE(f.control().switches().opticalSwitchMode[1], 24);
    }

    void disconnectedLeavesOutputs()
    {
        // The device is never connected, so each call below must fail with ZS_NOT_CONNECTED and
        // leave its output argument holding its earlier value.
        CZEMDevice device;
        CDevController c(&device);
        float p[4] = {1, 2, 3, 4};
        QCOMPARE(c.getAdmUserParam(p), int(ZS_NOT_CONNECTED));
        QCOMPARE(p[3], 4.0f);
        float offset = 9;
        QCOMPARE(c.getABCOffset(offset), int(ZS_NOT_CONNECTED));
        QCOMPARE(offset, 9.0f);
        int status = 9;
        REALTIME_INFO rt;
        QCOMPARE(c.GetRTData(rt, status), int(ZS_NOT_CONNECTED));
        QCOMPARE(status, 9);
        QCOMPARE(c.call_InitADM(), int(ZS_NOT_CONNECTED));
        QCOMPARE(c.setADMCalibrationSwitch(true), int(ZS_NOT_CONNECTED));
        // The refused call must also leave the simulation's switch unset.
        QVERIFY(!zemsim::control(&device).switches().admCalibrationSwitch);
    }
};

// Builds a main without a GUI application. The moc include after it is required because a Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestZemAdm)
#include "tst_zemadm.moc"
