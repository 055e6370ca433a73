// Birdbath calibration against the simulated tracker: the station set-ups and
// the operator script, the correction through the parameter file, and uploads.
#include "zem/zemtesthelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using zemsim::OperatorEvent;
using zemsim::OperatorStep;
using zemsim::Placement;
using zemtest::Recorder;

namespace {

// Runs the birdbath calibration against the simulated tracker and checks the offset it exposes:
// nest 0 is believed kE0 farther than it is, so spacings measured from the outside station match
// the truth, and those from the inside station come out 2·kE0 larger. Each test builds a Fixture,
// which connects a deterministic tracker to a temporary parameter directory. home() and measure()
// drive the device and controller, and zemsim::control reads and sets the simulation's hidden
// state. A correction moves in steps: updateBirdBathCalib changes the working set, uploadPRMFile
// changes the stored set and the file, and only the next Home changes the IFM.
constexpr double kP0 = 158.762; // default belief of nest 0
// With the correction applied, the nest value becomes kP0 - kE0 = 158.762 - 0.012 = 158.750, which
// the parameter-file test expects after the upload and the next Home.
constexpr double kE0 = 0.012;   // its birdbath error, belief minus truth

struct Point {
    // The zero defaults matter: measure() returns this all-zero point whenever capture or trigger
    // fails.
    double az = 0, el = 0, ifm = 0, x = 0, y = 0, z = 0;
};

// Euclidean distance of the XYZ parts only; angles and IFM are ignored.
double distance(const Point &a, const Point &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

double distance(const zemsim::Vec3 &a, const zemsim::Vec3 &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// A deterministic tracker connected with its parameter files in dir.
class Fixture {
public:
    explicit Fixture(const QString &dir)
    {
        // The profile is chosen before Connect, so the connection already runs on the stepping
        // clock.
        control().useDeterministicProfile();
        const QString path = dir;
        // The directory is passed as its UTF-16 units reinterpreted as zchar, with device type 0
        // and no address; the first report is awaited only if Connect accepted the call.
        if (device.Connect(reinterpret_cast<const zchar *>(path.utf16()), 0, &Recorder::callback, &recorder,
                           nullptr) == 0)
            recorder.waitFor(1);
    }
    zemsim::Control control() { return zemsim::control(&device); }
    bool home(int nest)
    {
        // Counting the reports first makes home() wait for this Home's report, not an earlier one;
        // with 3 reports stored it waits for a fourth.
        const size_t before = recorder.count();
        if (device.Home(nest) != 0)
            return false;
        // advance(0) lets the stepping simulation process the started Home without moving its
        // clock.
        control().advance(0);
        return recorder.waitFor(before + 1) && recorder.reports().back().result.success;
    }
    // One triggered sample of azimuth, elevation, IFM and XYZ.
    Point measure()
    {
        // Six capture words receive the sample; they are copied into the Point in field order az,
        // el, ifm, x, y, z.
        std::vector<GDATCAP_TYPE> words(6);
        void *handle = nullptr;
        Point p;
        // Arms a triggered capture of one sample, then fires the trigger; if either call fails,
        // the zero Point is returned.
        if (controller.TrackerCapturingOperation(CaptureTriggered, words.data(), TCKDATAMASK{{0xE01C, 0}}, 1,
                                                 1, handle, false) != 0 ||
            device.TrackerCommandTrigger() != 0)
            return p;
        FIFO_INFO info{};
        controller.TrackerFIFOinformation(info);
        // Exactly one sample must be in the FIFO; otherwise the zero Point is returned.
        if (info.sampleCount != 1)
            return p;
        p = {words[0].f, words[1].f, words[2].f, words[3].f, words[4].f, words[5].f};
        return p;
    }
    double ifm()
    {
        REALTIME_INFO rt;
        // The return code is ignored; right after a Home in nest 0 the distance equals the stored
        // birdbath value.
        device.getRTData(rt);
        return rt.distance;
    }

    // Members are destroyed in reverse order, so this recorder is destroyed after the device and
    // the controller.
    Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    CDevController controller{&device};
};

// Both set-ups through the operator script: outside, then inside after a
// re-home; returns the two spacings.
std::pair<double, double> runBirdbath(Fixture &f)
{
    f.control().applyPlacement(Placement::station("outside"));
    f.control().applyPlacement(Placement::inNest(0));
    // Each measure() consumes one Trigger step. The Home step re-homes at the inside station, and
    // WithPrevious puts the SMR back in nest 0 during that same Home. The calls below must follow
    // this script in order.
    f.control().setOperatorScript({{OperatorEvent::Trigger, Placement::atTarget("T1")},
                                   {OperatorEvent::Trigger, Placement::atTarget("T2")},
                                   {OperatorEvent::Home, Placement::station("inside")},
                                   {OperatorEvent::WithPrevious, Placement::inNest(0)},
                                   {OperatorEvent::Trigger, Placement::atTarget("T1")},
                                   {OperatorEvent::Trigger, Placement::atTarget("T2")}});
    if (!f.home(0))
        return {0, 0}; // the Home step does not fire: the script waits for a trigger
    const Point o1 = f.measure(), o2 = f.measure();
    // This Home consumes the Home and WithPrevious steps.
    if (!f.home(0))
        return {0, 0};
    const Point i1 = f.measure(), i2 = f.measure();
    return {distance(o1, o2), distance(i1, i2)};
}

} // namespace

class TestZemBirdbath : public QObject {
    Q_OBJECT

private slots:
    // The offset cancels outside and doubles inside.
    void insideMinusOutsideIsTwiceTheError()
    {
        QTemporaryDir dir;
        Fixture f(dir.path());
        const auto spacing = runBirdbath(f);
        // Zero steps left shows that every scripted event was consumed.
        QCOMPARE(f.control().operatorStepsLeft(), 0);
        const double trueSpacing =
            distance(f.control().targetPosition("T1"), f.control().targetPosition("T2"));
        QVERIFY2(std::fabs(spacing.first - trueSpacing) < 1e-3,
                 qPrintable(QString::number(spacing.first, 'f', 5)));
        // Inside minus outside must equal 2 * kE0 = 0.024, within 1e-3.
        QVERIFY2(std::fabs(spacing.second - spacing.first - 2 * kE0) < 1e-3,
                 qPrintable(QString::number(spacing.second - spacing.first, 'f', 5)));
    }

    // Carried targets keep the IFM counting; a scripted break loses it.
    void carriedSmrKeepsTheBeam()
    {
        QTemporaryDir dir;
        Fixture f(dir.path());
        QVERIFY(f.home(0));
        f.control().setOperatorScript({{OperatorEvent::Step, Placement::atTarget("T2")},
                                       {OperatorEvent::Step, Placement::breakBeam()}});
        // The first Step carries the SMR from nest 0 to T2 without breaking the beam.
        QVERIFY(f.control().operatorStep());
        REALTIME_INFO rt;
        QCOMPARE(f.device.getRTData(rt), 0);
        QCOMPARE(rt.operationMode, int(ModeTrack));
        QVERIFY(rt.trueIfm);
        // The tracker stands at the world's origin.
        const double range = distance(f.control().targetPosition("T2"), zemsim::Vec3{});
        // The IFM started from the nest belief, which is kE0 too large, and kept counting during
        // the carry; so the reading is the true range to T2 plus 0.012.
        QVERIFY(std::fabs(rt.distance - (range + kE0)) < 1e-3);
        QVERIFY(f.control().operatorStep());
        QCOMPARE(f.device.getRTData(rt), 0);
        QCOMPARE(rt.operationMode, int(ModeTrackIdle));
        QVERIFY(!rt.trueIfm);
        // The script is now empty, so a further step returns false.
        QVERIFY(!f.control().operatorStep());
    }

    // The scale bar is seen wide enough apart to solve the offset from its length.
    void scaleBarRecoversTheError()
    {
        QTemporaryDir dir;
        Fixture f(dir.path());
        // The tracker's angles are compensated: the bar, seen about 100
        // degrees wide, then measures the distance offset alone.
        zemsim::HiddenErrors errors = f.control().errors();
        // Only the geometric terms are cleared; the birdbath offset stays as the profile set it.
        errors.geometric = zemsim::GeometricErrors{0, 0, 0, 0, 0, 0};
        f.control().setErrors(errors);
        f.control().applyPlacement(Placement::station("scaleBar"));
        f.control().applyPlacement(Placement::inNest(0));
        QVERIFY(f.home(0));
        f.control().applyPlacement(Placement::atTarget("bar1"));
        const Point a = f.measure();
        f.control().applyPlacement(Placement::atTarget("bar2"));
        const Point b = f.measure();
        const zemsim::Vec3 n1 = f.control().targetPosition("bar1"), n2 = f.control().targetPosition("bar2");
        const double length = distance(n1, n2);
        QVERIFY(std::fabs(length - 2300.0) < 1e-9);
        // A wide angle makes the length sensitive to the offset. For equal ranges r seen θ apart,
        // the length is 2(r - e)·sin(θ/2), so at 100 degrees an offset of kE0 shifts it by about
        // 0.018.
        QVERIFY(std::fabs(a.az - b.az) >= 80.0);
        auto unitOf = [](const Point &p) {
            // Dividing XYZ by the IFM gives each sample's unit direction, with the tracker at the
            // origin.
            return std::array<double, 3>{p.x / p.ifm, p.y / p.ifm, p.z / p.ifm};
        };
        const auto u = unitOf(a), v = unitOf(b);
        // The bar length rebuilt with both ranges reduced by a trial offset e, minus the true
        // length; its root is the offset.
        auto excess = [&](double e) {
            double s = 0;
            for (int i = 0; i < 3; ++i) {
                const double d = (a.ifm - e) * u[i] - (b.ifm - e) * v[i];
                s += d * d;
            }
            return std::sqrt(s) - length;
        };
        double lo = -1, hi = 1;
        // Bisection needs a sign change on [-1, 1].
        QVERIFY(excess(lo) * excess(hi) < 0);
        for (int i = 0; i < 60; ++i)
            (excess(lo) * excess(0.5 * (lo + hi)) <= 0 ? hi : lo) = 0.5 * (lo + hi);
        QVERIFY2(std::fabs(lo - kE0) < 2e-3, qPrintable(QString::number(lo, 'f', 5)));
    }

    // The correction waits for the upload and then for the next Home; a new
    // connection reads the uploaded file.
    void correctionGoesThroughTheParameterFile()
    {
        QTemporaryDir dir;
        QString uploaded;
        {
            Fixture f(dir.path());
            QVERIFY(f.home(0));
            QVERIFY(std::fabs(f.ifm() - kP0) < 1e-4);
            QCOMPARE(f.controller.updateBirdBathCalibTemp(21.5f, 0), 0);
            // Only the working set changes to 158.750; the stored set keeps kP0, so the next Home
            // still reads kP0.
            QCOMPARE(f.controller.updateBirdBathCalib(float(kE0), 0), 0);
            // Nest 3 and NaN are refused, and the working value checked below stays untouched.
            QCOMPARE(f.controller.updateBirdBathCalib(0.0f, 3), int(ZS_INVALID_ARGUMENT));
            QCOMPARE(f.controller.updateBirdBathCalib(NAN, 1), int(ZS_INVALID_ARGUMENT));
            QVERIFY(std::fabs(f.control().workingPrm().birdbath[0] - (kP0 - kE0)) < 1e-6);
            QVERIFY(std::fabs(f.control().storedPrm().birdbath[0] - kP0) < 1e-9);
            QVERIFY(f.home(0));
            QVERIFY(std::fabs(f.ifm() - kP0) < 1e-4); // not uploaded yet

            QCOMPARE(f.controller.parsePRMFile(), 0); // no file yet; the working set stays
            QVERIFY(std::fabs(f.control().workingPrm().birdbath[0] - (kP0 - kE0)) < 1e-6);
            // The upload copies the working set into the stored set, writes the file and counts
            // one upload.
            QCOMPARE(f.controller.uploadPRMFile(), 0);
            QCOMPARE(f.control().uploadCount(), 1);
            QVERIFY(f.control().storedPrm() == f.control().workingPrm());
            QVERIFY(std::fabs(f.ifm() - kP0) < 1e-4); // until the next Home
            QVERIFY(f.home(0));
            QVERIFY(std::fabs(f.ifm() - (kP0 - kE0)) < 1e-4);

            // The file is named with the number the default tracker reports as its ID, and it is
            // written in the directory and again under uploaded/.
            QFile file(dir.filePath("123456.prm")), copy(dir.filePath("uploaded/123456.prm"));
            QVERIFY(file.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
            uploaded = QString::fromStdString(f.control().lastUploadedPrm());
            QCOMPARE(QString::fromUtf8(file.readAll()), uploaded);
            QCOMPARE(QString::fromUtf8(copy.readAll()), uploaded);
            QVERIFY(uploaded.contains("[Birdbath]"));

            const auto spacing = runBirdbath(f);
            QVERIFY(std::fabs(spacing.second - spacing.first) < 2e-3); // a repeat run passes
            QCOMPARE(f.controller.parsePRMFile(), 0);
        }
        // The first fixture was destroyed at the end of its block, so this connection must get the
        // corrected value and 21.5 from the files alone.
        Fixture again(dir.path());
        QVERIFY(std::fabs(again.control().storedPrm().birdbath[0] - (kP0 - kE0)) < 1e-6);
        QCOMPARE(again.control().storedPrm().birdbathTemp[0], 21.5);
        QVERIFY(again.home(0));
        QVERIFY(std::fabs(again.ifm() - (kP0 - kE0)) < 1e-4);
    }

    // A failed upload changes nothing the tracker holds.
    void uploadFailure_data()
    {
        QTest::addColumn<bool>("injected");
        QTest::addColumn<int>("expected");
        QTest::newRow("injected") << true << int(ZS_INJECTED);
        QTest::newRow("directory not writable") << false << int(ZS_FILE);
    }
    void uploadFailure()
    {
        QFETCH(bool, injected);
        QFETCH(int, expected);
        QTemporaryDir dir;
        // A regular file where the directory should be: nothing can be written below it.
        QString prmDir = dir.path();
        // Only the second row creates the blocking file; the injected row uses the temporary
        // directory itself.
        if (!injected) {
            prmDir = dir.filePath("blocked");
            QFile blocker(prmDir);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        Fixture f(prmDir);
        QVERIFY(f.home(0));
        QCOMPARE(f.controller.updateBirdBathCalib(float(kE0), 0), 0);
        // failNext makes only the next uploadPRMFile fail, with ZS_INJECTED.
        if (injected)
            f.control().failNext("uploadPRMFile");
        {
            zemtest::StderrCapture quiet;
            QCOMPARE(f.controller.uploadPRMFile(), expected);
        }
        // Nothing of the failed upload may remain: no count, no text, kP0 still stored, no file,
        // and a Home still reads kP0.
        QCOMPARE(f.control().uploadCount(), 0);
        QVERIFY(f.control().lastUploadedPrm().empty());
        QVERIFY(std::fabs(f.control().storedPrm().birdbath[0] - kP0) < 1e-9);
        QVERIFY(!QFile::exists(dir.filePath("123456.prm")));
        QVERIFY(f.home(0));
        QVERIFY(std::fabs(f.ifm() - kP0) < 1e-4);
        if (injected)
            QCOMPARE(f.controller.uploadPRMFile(), 0); // only the next call failed
    }

    void unreadableFileFailsParse()
    {
        QTemporaryDir dir;
        Fixture f(dir.path());
        // The upload creates the file, which is then overwritten with a non-numeric Birdbath
        // value.
        QCOMPARE(f.controller.uploadPRMFile(), 0);
        QFile file(dir.filePath("123456.prm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Birdbath]\nP0=not a number\n");
        file.close();
        zemtest::StderrCapture quiet;
        QCOMPARE(f.controller.parsePRMFile(), int(ZS_FILE));
        // A failed parse leaves the working set equal to the stored set.
        QVERIFY(f.control().workingPrm() == f.control().storedPrm());
    }

    void disconnectedCallsChangeNothing()
    {
        CZEMDevice device;
        CDevController controller(&device);
        const zemsim::PrmSet before = zemsim::control(&device).workingPrm();
        QCOMPARE(controller.updateBirdBathCalib(1.0f, 0), int(ZS_NOT_CONNECTED));
        QCOMPARE(controller.updateBirdBathCalibTemp(1.0f, 0), int(ZS_NOT_CONNECTED));
        QCOMPARE(controller.uploadPRMFile(), int(ZS_NOT_CONNECTED));
        QCOMPARE(controller.parsePRMFile(), int(ZS_NOT_CONNECTED));
        QVERIFY(zemsim::control(&device).workingPrm() == before);
    }
};

// Runs with a core application and no GUI; the moc include is needed because the Q_OBJECT class is
// defined in this file.
QTEST_GUILESS_MAIN(TestZemBirdbath)
#include "tst_zembirdbath.moc"
