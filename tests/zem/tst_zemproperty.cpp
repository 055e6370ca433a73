// Whatever a user does, and in whatever order, the simulated tracker only
// reports what a tracker could: seeded random sequences of procedure-like
// call runs and single calls against the default tracker with its demo
// operator and its noise, the operator's own moves of the SMR and station,
// reconnects and the clock moved on by random steps. Every value delivered
// is checked: each real-time record, each capture word, each task report,
// the QVC and sight-check results, the sigma results and the FIFO counts.
//
// By hand: QV_PROPERTY_SEQUENCES=n runs n sequences from the seed
// QV_PROPERTY_SEED (default 1), QV_PROPERTY_STEPS their length. A failure
// prints its seed, what the sequence did and the journal's tail.
#include "zem/zemtesthelpers.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using zemtest::Recorder;

namespace {

constexpr zulong kBirdbathMask = 0xE01C;
constexpr zulong kSmrCheckMask = 0x20E000;
constexpr zulong kAdmMask = 0x600010;
constexpr zulong kStaticMask = 0xE01D;
constexpr zulong kTtlMask = 0xE01F;
constexpr zulong kDynamicMask = 0x3E001;
constexpr zulong kThermalMask = 0x7FFFFFF;

// How far a float computed from the record's own float angles and distance
// may stray from the record's x, y, z: the rounding of its inputs.
double xyzTolerance(double r)
{
    return 1e-6 * std::fabs(r) + 1e-3;
}

constexpr double kRad = 3.14159265358979323846 / 180.0;
// Written after each capture buffer; the tracker never writes past its end.
constexpr int32_t kCanary = 0x5A5A5A5A;
constexpr std::size_t kCanaryWords = 4;

// One sequence: a connected default tracker in stepping time, the SMR held
// into each homed nest as the demo operator holds it, and the checks of
// everything it delivers.
class Bench {
public:
    Bench(uint64_t seed, QString prmDir) : m_rng(seed), m_dir(std::move(prmDir))
    {
        zemsim::Control c = control();
        c.setTimeMode(zemsim::TimeMode::Stepping);
        c.setQuantum(0.01);
        c.setSeed(seed);
        // As the demo operator does for a page that homes.
        c.setHomingCarriesSmr(true);
        m_reach = c.tracker().reach;
        connect();
    }
    ~Bench() { device.DisConnect(); }

    zemsim::Control control() { return zemsim::control(&device); }
    const std::vector<std::string> &steps() const { return m_steps; }
    const std::vector<std::string> &violations() const { return m_violations; }
    bool failed() const { return !m_violations.empty(); }
    void note(const std::string &step) { m_steps.push_back(step); }

    // ---- random values --------------------------------------------------
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(m_rng)); }
    bool chance(double p) { return uniform(0, 1) < p; }
    // Mostly what a program sends, now and then an extreme but finite value.
    float wild(double lo, double hi)
    {
        switch (pick(12)) {
        case 0:
            return std::numeric_limits<float>::max() * (chance(0.5) ? 1 : -1);
        case 1:
            return float(uniform(-1e12, 1e12));
        case 2:
            return 0.0f;
        case 3:
            return std::numeric_limits<float>::denorm_min();
        default:
            return float(uniform(lo, hi));
        }
    }

    // ---- what the tracker delivers -----------------------------------------
    void fail(const std::string &what)
    {
        if (m_violations.size() < 20)
            m_violations.push_back(what);
    }

    void checkRecord(const REALTIME_INFO &rt, const char *from)
    {
        std::ostringstream why;
        const auto finiteField = [&](float v, const char *name) {
            if (!std::isfinite(v))
                why << name << '=' << v << ' ';
        };
        finiteField(rt.laserIntensity, "laserIntensity");
        finiteField(rt.distance, "distance");
        finiteField(rt.azimuth, "azimuth");
        finiteField(rt.elevation, "elevation");
        finiteField(rt.airTemperature, "airTemperature");
        finiteField(rt.airPressure, "airPressure");
        finiteField(rt.airHumidity, "airHumidity");
        finiteField(rt.x, "x");
        finiteField(rt.y, "y");
        finiteField(rt.z, "z");
        finiteField(rt.targetVelocity, "targetVelocity");
        finiteField(rt.materialTemperature, "materialTemperature");
        finiteField(rt.bodyTemperature, "bodyTemperature");
        finiteField(rt.levelX, "levelX");
        finiteField(rt.levelY, "levelY");
        finiteField(rt.admIntensity, "admIntensity");
        finiteField(rt.admTemp1, "admTemp1");
        finiteField(rt.admTemp2, "admTemp2");
        finiteField(rt.tubeIntensity, "tubeIntensity");
        finiteField(rt.tubeTemperature, "tubeTemperature");
        finiteField(rt.admDistance, "admDistance");
        finiteField(rt.accLevelX, "accLevelX");
        finiteField(rt.orqLevelY, "orqLevelY");
        finiteField(rt.orqAzimuth, "orqAzimuth");
        finiteField(rt.orqElevation, "orqElevation");
        if (!(rt.azimuth > -180.0f && rt.azimuth <= 180.0f))
            why << "azimuth " << rt.azimuth << " out of (-180, 180] ";
        if (!(rt.elevation >= -90.0f && rt.elevation <= 90.0f))
            why << "elevation " << rt.elevation << " out of [-90, 90] ";
        if (!(rt.distance >= 0 && rt.distance <= m_reach))
            why << "distance " << rt.distance << " out of [0, reach] ";
        if (!(rt.admDistance >= 0 && rt.admDistance <= m_reach))
            why << "admDistance " << rt.admDistance << " out of [0, reach] ";
        if (!(rt.laserIntensity >= 0) || !(rt.admIntensity >= 0) || !(rt.tubeIntensity >= 0))
            why << "negative intensity ";
        if (!(rt.targetVelocity >= 0))
            why << "targetVelocity " << rt.targetVelocity << ' ';
        if (rt.operationMode < ModeIdle || rt.operationMode > ModeCameraSearch)
            why << "operationMode " << rt.operationMode << ' ';
        if (rt.timeStamp <= 0)
            why << "timeStamp " << rt.timeStamp << ' ';
        if (rt.sightFlag > 1)
            why << "sightFlag " << int(rt.sightFlag) << ' ';
        // x, y, z are the conversion of the reported angles and distance.
        const double a = rt.azimuth * kRad, e = rt.elevation * kRad, r = rt.distance;
        const double x = r * std::cos(e) * std::sin(a), y = r * std::cos(e) * std::cos(a),
                     z = r * std::sin(e);
        if (std::isfinite(r) &&
            (std::fabs(x - rt.x) > xyzTolerance(r) || std::fabs(y - rt.y) > xyzTolerance(r) ||
             std::fabs(z - rt.z) > xyzTolerance(r)))
            why << "x, y, z (" << rt.x << ", " << rt.y << ", " << rt.z << ") are not the polar reading (" << x
                << ", " << y << ", " << z << ") ";
        const double doubles[6] = {rt.accAngles.x,   rt.accAngles.y,   rt.accAngles.z,
                                   rt.tipPosition.x, rt.tipPosition.y, rt.tipPosition.z};
        for (double d : doubles) {
            if (!std::isfinite(d))
                why << "accessory value " << d << ' ';
        }
        if (!why.str().empty())
            fail(std::string(from) + ": " + why.str() + recordText(rt));
    }

    static std::string recordText(const REALTIME_INFO &rt)
    {
        char buf[256];
        std::snprintf(buf, sizeof buf, "[mode %d, az %.6f, el %.6f, d %.6f, adm %.6f, xyz %.4f %.4f %.4f]",
                      rt.operationMode, double(rt.azimuth), double(rt.elevation), double(rt.distance),
                      double(rt.admDistance), double(rt.x), double(rt.y), double(rt.z));
        return buf;
    }

    void read()
    {
        REALTIME_INFO rt;
        if (device.getRTData(rt) == 0)
            checkRecord(rt, "getRTData");
        checkCourse();
    }

    // While set, the SMR must go its way without jumps: it is carried along
    // (never faster than the tracker can follow) or put onto a target or
    // into a nest. Only the demo operator may move it then.
    void followCourse(bool on)
    {
        m_course = on;
        m_courseKnown = false;
    }
    void checkCourse()
    {
        if (!m_course)
            return;
        zemsim::Control c = control();
        const zemsim::Vec3 p = c.smrPosition();
        const double t = c.now();
        if (m_courseKnown) {
            constexpr double kFastest = 4000.0; // mm/s, the tracker's radial limit
            const double moved =
                std::sqrt((p.x - m_last.x) * (p.x - m_last.x) + (p.y - m_last.y) * (p.y - m_last.y) +
                          (p.z - m_last.z) * (p.z - m_last.z));
            bool placed = c.smrNest() >= 0;
            // A placement seats the SMR within its re-seating scatter (µm) of the target.
            constexpr double kSeated = 0.05; // mm
            for (const std::string &name : c.targetNames()) {
                const zemsim::Vec3 q = c.targetPosition(name);
                placed = placed || (std::fabs(q.x - p.x) <= kSeated && std::fabs(q.y - p.y) <= kSeated &&
                                    std::fabs(q.z - p.z) <= kSeated);
            }
            if (!(moved <= kFastest * (t - m_lastTime) + 1.0) && !placed) {
                char buf[200];
                std::snprintf(buf, sizeof buf, "the SMR jumped %g mm in %g s to (%g, %g, %g)", moved,
                              t - m_lastTime, p.x, p.y, p.z);
                fail(buf);
            }
        }
        m_last = p;
        m_lastTime = t;
        m_courseKnown = true;
    }
    void readStatus()
    {
        REALTIME_INFO rt;
        int status = -1;
        if (controller.GetRTData(rt, status) == 0) {
            checkRecord(rt, "GetRTData");
            if (status != 0 && status != ZS_RT_INVALID)
                fail("GetRTData status " + std::to_string(status));
        }
    }

    // The words of a sample: integer columns as they are, float columns
    // finite and within what their quantity can be.
    void checkWord(int bit, GDATCAP_TYPE w, uint32_t sample)
    {
        const auto bad = [&](const char *why) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "capture sample %u bit %d: %s (%g)", sample, bit, why,
                          double(w.f));
            fail(buf);
        };
        switch (bit) {
        case 0:
        case 1:
        case 11:
        case 12:
            return;
        default:
            break;
        }
        const double v = w.f;
        if (!std::isfinite(v))
            return bad("not finite");
        switch (bit) {
        case 3:
            if (!(v > -180 && v <= 180))
                bad("azimuth out of range");
            break;
        case 2:
            if (!(v >= -90 && v <= 90))
                bad("elevation out of range");
            break;
        case 4:
        case 22:
            if (!(v >= 0 && v <= m_reach))
                bad("distance out of range");
            break;
        case 13:
        case 14:
        case 15:
            if (!(std::fabs(v) <= m_reach))
                bad("coordinate beyond reach");
            break;
        case 5:
        case 7:
        case 21:
        case 25:
            if (!(v >= 0))
                bad("negative intensity");
            break;
        default:
            break;
        }
    }

    // Order of the words in a sample: ascending bits with the two swaps.
    static std::vector<int> order(zulong mask)
    {
        std::vector<int> out;
        for (int bit = 0; bit < 32; ++bit) {
            int b = bit;
            if (bit == 2 || bit == 3)
                b = 5 - bit;
            else if (bit == 21 || bit == 22)
                b = 43 - bit;
            if ((mask >> b) & 1u)
                out.push_back(b);
        }
        return out;
    }

    // ---- captures -------------------------------------------------------------
    // A fresh buffer for count samples of mask, canary words after it.
    GDATCAP_TYPE *arm(zulong mask, zulong count)
    {
        m_mask = mask;
        m_count = count;
        m_checked = 0;
        m_words = std::size_t(count) * order(mask).size();
        GDATCAP_TYPE canary;
        canary.i = kCanary;
        m_buffer.assign(m_words + kCanaryWords, canary);
        return m_buffer.data();
    }
    int armed(int rc)
    {
        if (rc != 0)
            m_buffer.clear();
        return rc;
    }
    int startCapture(TCK_CAPTUREMODE mode, zulong mask, zulong count, zulong rate)
    {
        void *handle = nullptr;
        return armed(controller.TrackerCapturingOperation(mode, arm(mask, count), TCKDATAMASK{{mask, 0}},
                                                          count, rate, handle, false));
    }
    int startStepCapture(zulong mask, zulong count)
    {
        void *handle = nullptr;
        const int rc = armed(controller.TrackerCapturingOperation(CaptureStepResponse, TCKDATAMASK{{mask, 0}},
                                                                  arm(mask, count), count, 1, handle));
        checkCaptured(control().capture().committed);
        return rc;
    }
    int startTtlCapture(zulong count)
    {
        void *handle = nullptr;
        return armed(device.TrackerCapturingOperation(CaptureTtl, arm(kTtlMask, count),
                                                      TCKDATAMASK{{kTtlMask, 0}}, 0, 0, count, 0, 0, handle));
    }
    void checkCaptured(uint32_t committed)
    {
        if (m_buffer.empty())
            return;
        for (std::size_t k = m_words; k < m_buffer.size(); ++k) {
            if (m_buffer[k].i != kCanary) {
                fail("a capture wrote past its buffer");
                break;
            }
        }
        const std::vector<int> words = order(m_mask);
        if (committed > m_count) {
            fail("FIFO sampleCount " + std::to_string(committed) + " beyond the count " +
                 std::to_string(m_count));
            committed = m_count;
        }
        if (committed < m_checked) {
            fail("FIFO sampleCount went back from " + std::to_string(m_checked) + " to " +
                 std::to_string(committed));
            return;
        }
        for (uint32_t s = m_checked; s < committed; ++s)
            for (std::size_t k = 0; k < words.size(); ++k)
                checkWord(words[k], m_buffer[s * words.size() + k], s);
        m_checked = committed;
    }
    void fifo()
    {
        FIFO_INFO info{};
        if (controller.TrackerFIFOinformation(info) == 0)
            checkCaptured(info.sampleCount);
    }
    // A stop commits what was due; the buffer is the caller's from then on.
    void stopped()
    {
        checkCaptured(control().capture().committed);
        m_buffer.clear();
    }

    // A disconnect ends the capture with what the caller had.
    void forget() { m_buffer.clear(); }

    // ---- task reports -------------------------------------------------------------
    void checkReports()
    {
        // Reports due are handed over before the count is looked at, so a
        // run does not depend on the worker thread's timing.
        control().advance(0);
        const std::vector<zemtest::Report> all = recorder.reports();
        for (std::size_t i = m_reportsChecked; i < all.size(); ++i) {
            const TASK_RESULT &r = all[i].result;
            static const int codes[] = {
                TaskConnect,         TaskHome,         TaskJogBy,      TaskJogTo, TaskTargetSearch,
                TaskAccessorySearch, TaskVirtualLevel, TaskSightCheck, TaskQvc,   TaskProbeMeasure};
            bool known = false;
            for (int c : codes)
                known = known || c == r.taskCode;
            std::ostringstream why;
            if (!known)
                why << "task code " << r.taskCode << ' ';
            if (r.success != (r.errorCode == 0))
                why << "success " << r.success << " with error " << r.errorCode << ' ';
            if (r.errorCode < 0 || r.errorCode > ZS_TARGET_NOT_FOUND)
                why << "error code " << r.errorCode << ' ';
            if (r.reserved0 || r.reserved1 || r.reserved2 || r.reserved4)
                why << "reserved words set ";
            if (!why.str().empty())
                fail("task report: " + why.str());
        }
        m_reportsChecked = all.size();
    }
    // Reports handed over by now.
    std::size_t reportsSoFar()
    {
        control().advance(0);
        return recorder.count();
    }
    // The next report after `before`; the clock runs on while waiting.
    bool awaitReport(std::size_t before, double limit, TASK_RESULT *out = nullptr)
    {
        for (double t = 0; t < limit; t += 0.05) {
            control().advance(0);
            if (recorder.count() > before)
                break;
            tick(0.05);
        }
        checkReports();
        const std::vector<zemtest::Report> all = recorder.reports();
        if (all.size() <= before)
            return false;
        if (out)
            *out = all[before].result;
        return true;
    }

    // ---- results ----------------------------------------------------------------
    // A sigma result, when one is in: true then.
    bool takeSigma()
    {
        D_VECTOR3 p;
        bool held = false, clipped = false;
        double average = -1, maximum = -1, rms = -1;
        if (device.getSigmaMeasurement(p, held, clipped, average, maximum, rms) != 0)
            return false;
        std::ostringstream why;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
            std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) > m_reach)
            why << "position (" << p.x << ", " << p.y << ", " << p.z << ") ";
        if (!(average >= 0 && rms >= average - 1e-12 && maximum >= rms - 1e-12 && std::isfinite(maximum)))
            why << "errors avg " << average << " rms " << rms << " max " << maximum << ' ';
        if (!why.str().empty())
            fail("sigma result: " + why.str());
        return true;
    }
    void checkQvcResult()
    {
        float r[6], e[8];
        qvcValues.clear();
        if (controller.getQVCResult(r, e) != 0)
            return;
        for (int i = 0; i < 6; ++i) {
            // Degrees for the squareness and the beam deviations, mm for the offsets.
            const bool angle = i == 0 || i == 3 || i == 4;
            if (!std::isfinite(r[i]) || std::fabs(r[i]) > (angle ? 1.0f : 10.0f))
                fail("QVC result " + std::to_string(i) + " = " + std::to_string(r[i]));
        }
        // The picks' two-face differences, degrees.
        for (float v : e) {
            if (!std::isfinite(v) || std::fabs(v) > 180.0f)
                fail("QVC extra " + std::to_string(v));
        }
        qvcValues.assign(r, r + 6);
        qvcValues.insert(qvcValues.end(), e, e + 8);
    }
    bool checkSight(double *daz, double *del)
    {
        D_VECTOR4 a;
        D_VECTOR2 d;
        bool valid = false;
        if (device.getBKCheckingResult(a, d, valid) != 0)
            return false;
        const double angles[4] = {a.a, a.b, a.c, a.d};
        for (int i = 0; i < 4; ++i) {
            const bool az = i % 2 == 0;
            if (!std::isfinite(angles[i]) ||
                (az ? !(angles[i] > -180 && angles[i] <= 180) : !(angles[i] >= -90 && angles[i] <= 90)))
                fail("sight-check angle " + std::to_string(i) + " = " + std::to_string(angles[i]));
        }
        if (!std::isfinite(d.x) || !std::isfinite(d.y) || std::fabs(d.x) > 180 || std::fabs(d.y) > 180)
            fail("sight-check differences " + std::to_string(d.x) + ", " + std::to_string(d.y));
        if (daz)
            *daz = d.x;
        if (del)
            *del = d.y;
        return valid;
    }
    void checkInformation()
    {
        POLAR_REF ref{};
        const int nest = pick(3);
        if (device.getHomePosition(ref, nest) == 0 &&
            (!std::isfinite(ref.azimuth) || !std::isfinite(ref.elevation) || !(ref.homeDistance > 0) ||
             !(ref.homeDistance < m_reach)))
            fail("home position of nest " + std::to_string(nest));
        REALTIMEINFOINTERNAL internal{};
        if (controller.GetRTDataInternal(internal) == 0 &&
            !(internal.fDistance2De >= 0 && internal.fDistance2De < m_reach))
            fail("fDistance2De " + std::to_string(internal.fDistance2De));
        float offset = 0;
        if (controller.getABCOffset(offset) == 0 && !(std::fabs(offset) < m_reach))
            fail("ABC offset " + std::to_string(offset));
        bool done = false;
        float bb = 0;
        int code = 0;
        if (controller.AdmBBCalibration(done, false, bb, code, nest) == 0 && !(bb > 0 && bb < m_reach))
            fail("birdbath distance " + std::to_string(bb));
        TCKDIAGDATA diag;
        if (controller.GetRTDiagData(diag) == 0) {
            const double values[] = {
                diag.curPosX,      diag.curPosY,           diag.photoYIntensity,    diag.elDiff,
                diag.azDiff,       diag.shaftAdmDistance,  diag.laserDistance,      diag.levelSensorX,
                diag.levelSensorY, diag.shaftAdmIntensity, diag.shaftTubeIntensity, diag.envAirTemperature};
            for (double v : values) {
                if (!std::isfinite(v))
                    fail("diagnostic value " + std::to_string(v));
            }
            if (!(diag.laserDistance >= 0 && diag.laserDistance < m_reach) ||
                !(diag.shaftAdmDistance >= 0 && diag.shaftAdmDistance < m_reach))
                fail("diagnostic distances " + std::to_string(diag.laserDistance) + ", " +
                     std::to_string(diag.shaftAdmDistance));
        }
    }

    // ---- time ----------------------------------------------------------------------
    // The page's ticks: a read every 50 ms while the clock runs on.
    void tick(double seconds)
    {
        double left = seconds;
        do {
            const double dt = std::min(0.05, left);
            control().advance(dt);
            read();
            left -= dt;
        } while (left > 1e-9);
        fifo();
        checkReports();
    }
    // Until the tracker follows the SMR at rest (or the limit).
    bool waitTracking(double limit)
    {
        int still = 0;
        float last = -1;
        for (double t = 0; t < limit; t += 0.05) {
            REALTIME_INFO rt;
            control().advance(0.05);
            if (device.getRTData(rt) != 0)
                return false;
            checkRecord(rt, "getRTData");
            checkCourse();
            const bool tracking = rt.operationMode == ModeTrack && !rt.distanceError;
            still = tracking && std::fabs(rt.distance - last) < 0.01f ? still + 1 : 0;
            last = rt.distance;
            if (still >= 45)
                return true;
        }
        return false;
    }

    void connect()
    {
        const std::size_t before = reportsSoFar();
        const QString dir = m_dir;
        if (device.Connect(reinterpret_cast<const zchar *>(dir.utf16()), 0, &Recorder::callback, &recorder,
                           nullptr) == 0)
            awaitReport(before, 5);
        home(0);
    }
    bool home(int nest)
    {
        const std::size_t before = reportsSoFar();
        if (device.Home(nest) != 0)
            return false;
        TASK_RESULT r{};
        return awaitReport(before, 10, &r) && r.success;
    }

    Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    CDevController controller{&device};
    std::vector<float> qvcValues;

private:
    std::mt19937_64 m_rng;
    QString m_dir;
    double m_reach = 0;
    std::vector<std::string> m_steps;
    std::vector<std::string> m_violations;
    std::vector<GDATCAP_TYPE> m_buffer;
    zulong m_mask = 0;
    uint32_t m_count = 0;
    std::size_t m_words = 0;
    uint32_t m_checked = 0;
    std::size_t m_reportsChecked = 0;
    bool m_course = false, m_courseKnown = false;
    zemsim::Vec3 m_last;
    double m_lastTime = 0;
};

// ---- procedure-like runs: the call patterns of the program's pages ---------------

void birdbath(Bench &b)
{
    b.home(0);
    zulong major = 0, minor = 0;
    b.device.getFirmwareVersion(major, minor);
    for (int side = 0; side < 2 && !b.failed(); ++side) {
        b.waitTracking(20);
        if (b.startCapture(CaptureTriggered, kBirdbathMask, 6, 1) != 0)
            return;
        for (int k = 0; k < 6; ++k) {
            b.waitTracking(15);
            b.device.TrackerCommandTrigger();
            b.tick(b.uniform(0.5, 2.5));
        }
        b.tick(2);
    }
    if (b.chance(0.8))
        b.device.AbortTask();
}

void smrCheck(Bench &b)
{
    b.home(b.chance(0.8) ? 0 : b.pick(3));
    if (b.startCapture(CaptureTriggered, kSmrCheckMask, 6, b.chance(0.5) ? 6 : 1) != 0)
        return;
    for (int k = 0; k < 6; ++k) {
        b.device.TrackerCommandTrigger();
        b.tick(b.uniform(0.2, 2));
    }
    b.tick(7);
    if (b.startCapture(CaptureTriggered, kSmrCheckMask, 1, 1) == 0) {
        b.waitTracking(20);
        b.device.TrackerCommandTrigger();
        b.tick(3);
    }
    b.device.AbortTask();
}

// The stable-point or manual picks along the rail, stopped after a few; a
// cancel aborts, a finish does not.
void admVerification(Bench &b)
{
    if (b.startCapture(b.chance(0.5) ? CaptureOpticalSwitch : CaptureTriggered, kAdmMask, 5000, 2) != 0)
        return;
    b.home(0);
    const int points = 1 + b.pick(5);
    for (int k = 0; k < points; ++k) {
        for (int t = 0; t < 400; ++t) {
            b.readStatus();
            b.control().advance(0.05);
            if (b.chance(0.02))
                break;
        }
        b.device.TrackerCommandTrigger();
        b.tick(b.uniform(0.5, 4));
    }
    const int end = b.pick(3);
    if (end == 0)
        b.device.AbortTask();
    else if (end == 1)
        b.home(0);
}

// The linear calibration: its mode, points along the rail, then a fit of
// ADM - IFM against the ADM distance that the Finish applies (or Cancel).
void admCalibration(Bench &b)
{
    CDevController &c = b.controller;
    float p[4] = {0, 0, 0, 0};
    c.getAdmUserParam(p);
    c.setADMCalibFlag(true);
    c.setADMCalibrationSwitch(true);
    c.AdmBirdbathCalibSwitch(false);
    const float zeroed[4] = {0, 0, p[2], p[3]};
    c.updateAdmUserParam(zeroed);
    c.parsePRMFile();
    c.call_InitADM();
    b.home(0);
    const int points = 2 + b.pick(5);
    std::vector<double> adm, diff;
    for (int k = 0; k < points; ++k) {
        b.waitTracking(b.uniform(1, 30));
        REALTIME_INFO rt;
        int status = 0;
        if (c.GetRTData(rt, status) == 0) {
            b.checkRecord(rt, "GetRTData");
            adm.push_back(rt.admDistance);
            diff.push_back(double(rt.admDistance) - double(rt.distance));
        }
        if (b.startCapture(CaptureTriggered, kAdmMask, zulong(1 + b.pick(20)), 2) == 0) {
            b.device.TrackerCommandTrigger();
            b.tick(3);
        }
    }
    if (b.chance(0.25)) {
        const float saved[4] = {p[0], p[1], p[2], p[3]};
        c.updateAdmUserParam(saved);
        c.instanceABCfromPrm(saved);
    } else {
        // The slope and intercept of the points, however poorly they span.
        const double n = double(adm.size());
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (std::size_t i = 0; i < adm.size(); ++i) {
            sx += adm[i];
            sy += diff[i];
            sxx += adm[i] * adm[i];
            sxy += adm[i] * diff[i];
        }
        const double den = n * sxx - sx * sx;
        const double slope = den != 0 ? (n * sxy - sx * sy) / den : 0;
        const double intercept = n > 0 ? (sy - slope * sx) / n : 0;
        float fit[4] = {float(intercept), float(slope), p[2], 0};
        if (b.chance(0.2)) {
            fit[0] = b.wild(-1, 1);
            fit[1] = b.wild(-1e-3, 1e-3);
        }
        float offset = 0;
        REALTIMEINFOINTERNAL internal{};
        c.getABCOffset(offset);
        c.GetRTDataInternal(internal);
        fit[3] = float(double(offset) - (double(fit[1]) * internal.fDistance2De + fit[0]));
        c.updateAdmUserParam(fit);
        c.instanceABCfromPrm(fit);
        c.uploadPRMFile();
    }
    c.setADMCalibFlag(false);
    c.setADMCalibrationSwitch(false);
    c.AdmBirdbathCalibSwitch(true);
    c.skipABCalibration(false);
    c.parsePRMFile();
    c.call_InitADM();
    b.home(0);
}

// The full QVC from its menu: a pick on each position page once offered,
// with the SMR at rest or (an impatient user) at once, perhaps clicked twice;
// Update on the result page, or an abort on a position page.
struct QvcRun {
    int abortAt = -1;
    bool atRest = true;
    bool twice = false;
    bool update = true;
};

void fullQvc(Bench &b, const QvcRun &run)
{
    b.home(0);
    if (b.controller.startQVC(2) != 0)
        return;
    for (int k = 0; k < 4; ++k) {
        if (k == run.abortAt) {
            b.device.AbortTask();
            b.home(0);
            return;
        }
        int n = 0;
        bool ready = false, done = false;
        for (int t = 0; t < 600 && !ready; ++t) {
            b.tick(0.05);
            b.controller.getQVCStatus(n, ready, done);
        }
        // The position the QVC page shows, where its operator sets the SMR.
        const std::string position = std::string("qvc") + char('A' + k);
        b.control().seatSmrAtTarget(position);
        b.control().note("SMR to " + position);
        if (run.atRest)
            b.waitTracking(30);
        const std::size_t before = b.reportsSoFar();
        b.controller.QVCPick();
        if (run.twice)
            b.controller.QVCPick();
        for (int t = 0; t < 100 && !done; ++t) {
            b.tick(0.05);
            b.controller.getQVCStatus(n, ready, done);
        }
        if (k == 3)
            b.awaitReport(before, 5);
    }
    b.checkQvcResult();
    if (run.update && !b.qvcValues.empty() && b.controller.updateQVC(b.qvcValues.data()) == 0)
        b.controller.uploadPRMFile();
    // Accepted or not, the wizard homes and aborts.
    b.device.Home(0);
    b.device.AbortTask();
    b.tick(3);
}

void anyFullQvc(Bench &b)
{
    QvcRun run;
    run.abortAt = b.chance(0.2) ? b.pick(4) : -1;
    run.atRest = b.chance(0.8);
    run.twice = b.chance(0.1);
    run.update = b.chance(0.7);
    fullQvc(b, run);
}

// The front/back check or the one-point QVC: the far point, the two faces,
// and for the one-point QVC the update of the beam deviations.
void sightCheck(Bench &b)
{
    if (b.chance(0.5))
        b.home(0);
    b.waitTracking(30);
    const std::size_t before = b.reportsSoFar();
    if (b.device.BKSightChecking() == 0) {
        if (b.chance(0.15)) {
            b.tick(b.uniform(0, 6));
            b.device.AbortTask();
            b.device.Home(0);
        } else {
            b.awaitReport(before, 10);
        }
    }
    double daz = 0, del = 0;
    if (b.checkSight(&daz, &del) && b.chance(0.5)) {
        const float t[2] = {float(daz / 2), float(del / 2)};
        if (b.controller.updateOnePointQVC(t) == 0)
            b.controller.uploadPRMFile();
    }
    b.tick(1);
}

void staticPoints(Bench &b)
{
    if (b.startCapture(CaptureTriggered, kStaticMask, zulong(1 + b.pick(8)), 1) != 0)
        return;
    const int triggers = 1 + b.pick(8);
    for (int k = 0; k < triggers; ++k) {
        b.waitTracking(b.uniform(1, 20));
        b.device.TrackerCommandTrigger();
        b.tick(b.uniform(0.2, 2));
    }
    b.device.stopMeasure();
    b.stopped();
}

void sigma(Bench &b)
{
    void *handle = nullptr;
    if (b.device.startSigmaMeasure(zulong(50 + b.pick(3000)), handle, b.chance(0.5) ? 7 : 0, false) != 0)
        return;
    const int triggers = 1 + b.pick(6);
    for (int k = 0; k < triggers; ++k) {
        b.device.TrackerCommandTrigger();
        for (int t = 0; t < 20 + b.pick(300); ++t) {
            b.tick(0.05);
            b.takeSigma();
        }
    }
    b.device.stopMeasure();
    b.stopped();
}

void ttl(Bench &b)
{
    if (b.startTtlCapture(zulong(1 + b.pick(50))) != 0)
        return;
    b.device.startTTL();
    b.tick(b.uniform(0.1, 5));
    b.device.stopTTL();
    b.stopped();
}

void dynamic(Bench &b)
{
    if (b.startCapture(CaptureContinuous, kDynamicMask, zulong(1 + b.pick(500)), zulong(b.pick(200))) != 0)
        return;
    b.device.TrackerCommandTrigger();
    b.tick(b.uniform(0.1, 10));
    if (b.chance(0.5))
        b.device.stopMeasure();
    else
        b.controller.TrackerStopDataCollection();
    b.stopped();
}

// A step response of one loop, or a capture with no step armed.
void servoStep(Bench &b)
{
    const int loop = 1 + b.pick(4);
    PIDBLK blk{};
    b.controller.GetSystemParams(&blk, loop);
    if (b.chance(0.3)) {
        PIDBLK changed{b.wild(0, 2000), b.wild(0, 10), b.wild(0, 10000), std::fabs(b.wild(1, 2000)) + 1e-3f};
        b.controller.SetSystemParams(&changed, loop);
    }
    if (b.chance(0.7))
        b.controller.SetControllerAction(b.wild(-5, 5), zulong(1 + b.pick(500)), loop);
    static const zulong bits[4] = {0x8, 0x4, 0x40, 0x100};
    if (b.startStepCapture(bits[b.pick(4)], zulong(1 + b.pick(500))) == 0) {
        b.device.TrackerCommandTrigger();
        b.stopped();
    }
    if (b.chance(0.5))
        b.controller.SetSystemParams(&blk, loop);
}

void thermal(Bench &b)
{
    CDevController &c = b.controller;
    bool supported = false;
    float t0 = 0, params[2] = {0, 0}, slopes[2] = {0, 0};
    c.getNewThermalCompValues(supported, t0, params, slopes);
    const float zeros[2] = {0, 0};
    c.resetThermalCoef(0, params, zeros);
    REALTIME_INFO rt;
    DTCKESSENTIALDATA essential{};
    if (c.GetRTData(rt, essential) == 0)
        b.checkRecord(rt, "GetRTData");
    if (b.startCapture(CaptureTriggered, kThermalMask, zulong(1 + b.pick(10)), 1) == 0) {
        for (int k = 0; k < 3; ++k) {
            b.device.TrackerCommandTrigger();
            b.tick(b.uniform(0.5, 3));
        }
        b.device.stopMeasure();
        b.stopped();
    }
    if (b.chance(0.5)) {
        const float p[2] = {b.wild(50, 150), b.wild(0, 2)};
        const float s[2] = {b.wild(0, 1), b.wild(0, 1)};
        if (c.updateThermalCoef(b.wild(0, 30), p, s) == 0)
            c.uploadPRMFile();
    } else {
        c.resetThermalCoef(t0, params, slopes);
    }
}

void diagnostics(Bench &b)
{
    b.controller.SetDiagnostic(true);
    b.tick(b.uniform(0.1, 2));
    if (b.chance(0.5)) {
        HDPARAMS hd;
        hd.vxOffset = b.wild(0, 3.3);
        hd.vyOffset = b.wild(0, 3.3);
        b.controller.SetHD(hd);
    }
    static const ENCODER_MODE modes[] = {EncoderAzHeads, EncoderCalAzR1, EncoderElHeads,
                                         EncoderCalElR2, EncoderDisable, EncoderDualEnable};
    b.controller.SetEncoderMode(modes[b.pick(6)]);
    b.checkInformation();
    if (b.chance(0.5))
        b.controller.SetDiagnostic(false);
}

void remoteHome(Bench &b)
{
    RESET_CARTESIAN p{};
    REALTIME_INFO rt;
    b.device.getRTData(rt);
    switch (b.pick(4)) {
    case 0: // where the tracker is now
        p = {rt.x, rt.y, rt.z, rt.azimuth, rt.elevation, true, {}, 1};
        break;
    case 1: // at the tracker itself
        p = {0, 0, 0, float(b.uniform(-180, 180)), float(b.uniform(-90, 90)), b.chance(0.5), {}, 1};
        break;
    default: {
        const float x = b.wild(-200000, 200000), y = b.wild(-200000, 200000), z = b.wild(-200000, 200000);
        p = {x, y, z, float(b.uniform(-360, 360)), float(b.uniform(-90, 90)), b.chance(0.5), {}, 1};
        break;
    }
    }
    const std::size_t before = b.reportsSoFar();
    if (b.device.RemoteHome(p) == 0)
        b.awaitReport(before, 10);
}

void jogOrSearch(Bench &b)
{
    const std::size_t before = b.reportsSoFar();
    int rc = 0;
    switch (b.pick(3)) {
    case 0: {
        TARGET_EXTENDED t{};
        t.valid = 1;
        t.az = b.wild(-360, 360);
        t.el = float(b.uniform(-90, 90));
        rc = b.device.JogTo(t);
        break;
    }
    case 1: {
        TARGET_JOG j{};
        j.dAz = b.wild(-90, 90);
        j.dEl = float(b.uniform(-180, 180));
        j.flag = 1;
        rc = b.device.JogBy(j);
        break;
    }
    default:
        rc = b.device.TargetSearch(b.wild(0.1f, 30), b.wild(1, 500), 40.0f);
        break;
    }
    if (rc == 0)
        b.awaitReport(before, 10);
}

void reconnect(Bench &b)
{
    b.device.DisConnect();
    b.forget();
    b.tick(b.uniform(0, 2));
    b.connect();
}

// ---- single calls and the operator's own moves -----------------------------------

void singleCall(Bench &b)
{
    CZEMDevice &d = b.device;
    CDevController &c = b.controller;
    switch (b.pick(16)) {
    case 0:
        d.Home(b.pick(4) - (b.chance(0.1) ? 1 : 0));
        break;
    case 1:
        d.AbortTask();
        break;
    case 2:
        d.SwitchToTrack();
        break;
    case 3:
        d.SwitchToIdle();
        break;
    case 4:
        d.SwitchToPosition();
        break;
    case 5:
        d.PowerDisable();
        break;
    case 6:
        d.PowerEnable();
        break;
    case 7:
        d.IndexSearch();
        break;
    case 8:
        d.setSMRADMOffset(b.wild(-5, 5));
        break;
    case 9:
        c.setIFMOnly(b.chance(0.3));
        break;
    case 10: {
        const int nest = b.pick(3);
        if (c.updateBirdBathCalib(b.wild(-0.05, 0.05), nest) == 0 && b.chance(0.7))
            c.uploadPRMFile();
        break;
    }
    case 11:
        c.setADMCalibrationSwitch(b.chance(0.5));
        break;
    case 12: {
        float p[4] = {0, 0, 0, 0};
        c.getAdmUserParam(p);
        p[b.pick(4)] = b.wild(-1, 1);
        c.updateAdmUserParam(p);
        c.call_InitADM();
        break;
    }
    case 13:
        c.startQVC(2);
        break;
    case 14:
        c.QVCPick();
        break;
    default: {
        float v[14];
        for (float &x : v)
            x = b.wild(-0.01, 0.01);
        if (c.updateQVC(v) == 0)
            c.uploadPRMFile();
        break;
    }
    }
}

void operatorMove(Bench &b)
{
    zemsim::Control c = b.control();
    static const char *setups[] = {"outside", "inside", "scaleBar", "rail", "qvc"};
    const std::vector<std::string> targets = c.targetNames();
    switch (b.pick(8)) {
    case 0:
        c.applyPlacement(zemsim::Placement::station(setups[b.pick(5)]));
        break;
    case 1:
        c.applyPlacement(zemsim::Placement::atTarget(targets[std::size_t(b.pick(int(targets.size())))]));
        break;
    case 2:
        c.applyPlacement(zemsim::Placement::inNest(b.pick(3)));
        break;
    case 3:
        c.applyPlacement(zemsim::Placement::pose(b.uniform(-360, 360), b.uniform(-40, 40)));
        break;
    case 4:
        c.applyPlacement(b.chance(0.5) ? zemsim::Placement::breakBeam() : zemsim::Placement::restoreBeam());
        break;
    case 5: {
        // Where a station stands, or anywhere in the laboratory.
        const zemsim::Vec3 at =
            b.chance(0.5)
                ? zemsim::Vec3{}
                : zemsim::Vec3{b.uniform(-30000, 30000), b.uniform(-30000, 30000), b.uniform(-5000, 5000)};
        c.applyPlacement(zemsim::Placement::at(at));
        break;
    }
    case 6: {
        // A walk, sometimes nowhere.
        const zemsim::Vec3 here = c.smrPosition();
        std::vector<zemsim::Vec3> path{here};
        if (b.chance(0.5))
            path.push_back(c.targetPosition(targets[std::size_t(b.pick(int(targets.size())))]));
        c.moveSmr(path, b.uniform(1, 3000));
        break;
    }
    default:
        c.placeSmrInNest(b.pick(3));
        break;
    }
}

// Walks begun while the SMR is still on its way, each from where it is: it
// goes on without a jump, whatever walk it was on.
void walkOnWalk(Bench &b)
{
    zemsim::Control c = b.control();
    const std::vector<std::string> targets = c.targetNames();
    // The demo operator would put the SMR elsewhere at its own turns.
    const bool demo = c.demoOperator();
    c.setDemoOperator(false);
    b.followCourse(true);
    b.read();
    const int walks = 2 + b.pick(3);
    for (int k = 0; k < walks; ++k) {
        const zemsim::Vec3 here = c.smrPosition();
        // Far enough, and cut short early enough, that a start elsewhere
        // than where the SMR is shows as a jump.
        const double length = b.uniform(1000, 5000), speed = b.uniform(200, 3000);
        const double az = b.uniform(0, 2 * 3.14159265358979323846), el = b.uniform(-0.3, 0.3);
        std::vector<zemsim::Vec3> path{{here.x + length * std::cos(el) * std::cos(az),
                                        here.y + length * std::cos(el) * std::sin(az),
                                        here.z + length * std::sin(el)}};
        if (b.chance(0.3))
            path.push_back(c.targetPosition(targets[std::size_t(b.pick(int(targets.size())))]));
        c.moveSmr(path, speed);
        b.tick(b.uniform(0.3, 0.8) * length / speed);
    }
    b.tick(b.uniform(0, 2));
    b.followCourse(false);
    c.setDemoOperator(demo);
}

// ---- the reported sequence ---------------------------------------------------------

// The stable-point page: a point each time the SMR rests on the rail; its
// Finish, unlike its Cancel, aborts nothing.
void admVerificationFinished(Bench &b, int points)
{
    b.startCapture(CaptureOpticalSwitch, kAdmMask, 5000, 2);
    b.home(0);
    for (int k = 0; k < points; ++k) {
        b.waitTracking(60);
        b.device.TrackerCommandTrigger();
        b.tick(3);
    }
    b.forget();
}

// Trigger, and again as soon as each result is in. carry: after each result the SMR is carried on to the next
// measuring place, as the demo operator does for the sigma page, and the next trigger comes while it is on
// its way.
void sigmaTriggeredOnEachResult(Bench &b, double seconds, bool carry = false)
{
    static const char *const kPlaces[] = {"T1", "away", "T2", "far"};
    void *handle = nullptr;
    int results = 0;
    b.device.startSigmaMeasure(1000, handle, 7, false);
    b.device.TrackerCommandTrigger();
    for (double t = 0; t < seconds; t += 0.05) {
        b.tick(0.05);
        if (!b.takeSigma())
            continue;
        if (carry) {
            // Out of a nest it is set onto the place: a walk from there turns
            // the beam faster than the tracker follows.
            const char *place = kPlaces[results++ % 4];
            if (b.control().smrNest() >= 0) {
                b.control().seatSmrAtTarget(place);
                b.control().note(std::string("SMR to ") + place);
            } else {
                b.control().moveSmr({b.control().targetPosition(place)}, 250.0);
                b.control().note(std::string("SMR along to ") + place);
            }
        }
        b.device.TrackerCommandTrigger();
    }
    b.device.stopMeasure();
}

struct Action {
    const char *name;
    int weight;
    std::function<void(Bench &)> run;
};

const std::vector<Action> &actions()
{
    static const std::vector<Action> all{
        {"birdbath", 2, birdbath},
        {"SMR check", 2, smrCheck},
        {"ADM verification", 3, admVerification},
        {"ADM calibration", 2, admCalibration},
        {"full QVC", 3, anyFullQvc},
        {"sight check", 3, sightCheck},
        {"static", 2, staticPoints},
        {"sigma", 3, sigma},
        {"TTL", 1, ttl},
        {"dynamic", 1, dynamic},
        {"servo step", 2, servoStep},
        {"thermal", 1, thermal},
        {"diagnostics", 1, diagnostics},
        {"remote home", 2, remoteHome},
        {"jog or search", 2, jogOrSearch},
        {"reconnect", 2, reconnect},
        {"single call", 8, singleCall},
        {"operator move", 6, operatorMove},
        {"walk on a walk", 3, walkOnWalk},
        {"clock", 4, [](Bench &b) { b.tick(b.uniform(0, 30)); }},
    };
    return all;
}

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

// What a failed run did and saw, so that it can be replayed.
std::string failureReport(Bench &b, const std::string &title)
{
    std::ostringstream out;
    out << title << '\n';
    for (const std::string &v : b.violations())
        out << "  " << v << '\n';
    out << "the sequence:\n";
    for (const std::string &s : b.steps())
        out << "  " << s << '\n';
    out << "the journal's tail (polls left out):\n";
    const std::vector<zemsim::JournalEntry> journal = b.control().journal();
    const std::size_t from = journal.size() > 400 ? journal.size() - 400 : 0;
    for (std::size_t i = from; i < journal.size(); ++i) {
        const zemsim::JournalEntry &e = journal[i];
        const bool poll = e.name == "getRTData" || e.name == "GetRTData" ||
                          e.name == "TrackerFIFOinformation" || e.name == "getQVCStatus" ||
                          e.name == "getSigmaMeasurement";
        if (poll && i + 3 < journal.size())
            continue;
        char line[512];
        std::snprintf(line, sizeof line, "  %10.3f %-8s %-26s %s -> %d\n", e.simTime, e.thread.c_str(),
                      e.name.c_str(), e.args.c_str(), e.result);
        out << line;
    }
    return out.str();
}

// Runs one sequence; an empty text when every value was in range.
std::string runSequence(uint64_t seed, int steps)
{
    QTemporaryDir dir;
    Bench b(seed, dir.path());
    int total = 0;
    for (const Action &a : actions())
        total += a.weight;
    for (int s = 0; s < steps && !b.failed(); ++s) {
        int r = b.pick(total);
        const Action *chosen = &actions().front();
        for (const Action &a : actions()) {
            if (r < a.weight) {
                chosen = &a;
                break;
            }
            r -= a.weight;
        }
        char at[64];
        std::snprintf(at, sizeof at, "%9.3f s  ", b.control().now());
        b.note(at + std::string(chosen->name));
        chosen->run(b);
        b.tick(b.uniform(0, 1));
        b.checkInformation();
        b.checkQvcResult();
        b.checkSight(nullptr, nullptr);
    }
    if (!b.failed())
        return {};
    return failureReport(b, "seed " + std::to_string(seed) +
                                " (replay: QV_PROPERTY_SEED=" + std::to_string(seed) +
                                " QV_PROPERTY_SEQUENCES=1 QV_PROPERTY_STEPS=" + std::to_string(steps) + ")");
}

} // namespace

class TestZemProperty : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qunsetenv("ZEMSIM_SCENARIO"); }

    // A fixed set of seeds in the default run; more by hand.
    void randomSequences()
    {
        const int sequences = environmentNumber("QV_PROPERTY_SEQUENCES", 20);
        const int first = environmentNumber("QV_PROPERTY_SEED", 1);
        const int steps = environmentNumber("QV_PROPERTY_STEPS", 25);
        int failures = 0;
        for (int k = 0; k < sequences; ++k) {
            const std::string report = runSequence(uint64_t(first + k), steps);
            if (!report.empty()) {
                ++failures;
                std::fprintf(stderr, "%s\n", report.c_str());
            }
        }
        QCOMPARE(failures, 0);
    }

    // The fault as a user met it: after a restart, a full QVC with Update,
    // an ADM verification finished after three points, then a sigma
    // measurement. A result that came while the operator still carried the
    // SMR sent it on from a start read off the path just replaced: the
    // distance "inf" at azimuth 90, or the SMR inside the tracker.
    void reportedSequence()
    {
        QTemporaryDir dir;
        Bench b(1, dir.path());
        b.followCourse(true);
        reconnect(b);
        fullQvc(b, QvcRun{});
        admVerificationFinished(b, 3);
        const int before = b.control().uploadCount();
        sigmaTriggeredOnEachResult(b, 60, true);
        if (b.failed())
            std::fprintf(stderr, "%s\n", failureReport(b, "the reported sequence").c_str());
        QVERIFY(!b.failed());
        // It ran as the user's did: the QVC updated, the SMR carried between the sigma points.
        QCOMPARE(before, 1);
        int carried = 0;
        for (const zemsim::JournalEntry &e : b.control().journal())
            carried += e.thread == "operator" && e.args.rfind("SMR along to", 0) == 0 && e.simTime > 0;
        QVERIFY(carried >= 3);
    }
};

QTEST_GUILESS_MAIN(TestZemProperty)
#include "tst_zemproperty.moc"
