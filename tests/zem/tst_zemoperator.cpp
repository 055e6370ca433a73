// The demo operator against the call patterns of the program's pages: it
// brings the SMR to a nest being homed, to the place each sample of a
// triggered capture needs, turns it for the SMR check, carries it along the
// rail after each sample, and shows an alignment page the targets in turn.
#include "zem/zemtesthelpers.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <thread>
#include <vector>

using zemtest::Recorder;

enum class Pace { Off, Instant, Timed };

namespace {

double distance(const zemsim::Vec3 &a, const zemsim::Vec3 &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// A tracker in stepping time without noise: instant tasks and samples with
// the operator asked for, or homes of 2 s, samples a period after their
// trigger and the operator's own pace; every call takes 10 ms.
class Fixture {
public:
    // seating: the operator's re-seating scatter (timed only), mm.
    explicit Fixture(Pace pace, double seating = 0)
    {
        zemsim::Control c = control();
        if (pace == Pace::Timed) {
            c.setTimeMode(zemsim::TimeMode::Stepping);
            zemsim::NoiseSettings noise = zemsim::NoiseSettings::none();
            noise.seating = seating;
            c.setNoise(noise);
            c.setQuantum(0.01);
        } else {
            c.useDeterministicProfile();
            c.setDemoOperator(pace == Pace::Instant);
        }
        if (zemtest::connect(device, recorder) == 0) {
            c.advance(2);
            recorder.waitFor(1);
        }
    }
    zemsim::Control control() { return zemsim::control(&device); }
    bool home(int nest)
    {
        const size_t before = recorder.count();
        if (device.Home(nest) != 0)
            return false;
        control().advance(3);
        return recorder.waitFor(before + 1) && recorder.reports().back().result.success;
    }
    // The page's tick: a read, and time going on.
    void tick(double seconds = 0.05, bool status = false)
    {
        REALTIME_INFO rt;
        int valid = 0;
        if (status)
            controller.GetRTData(rt, valid);
        else
            device.getRTData(rt);
        control().advance(seconds);
    }
    // A triggered capture of count samples; triggers as fast as calls go.
    std::vector<GDATCAP_TYPE> capture(uint32_t mask, int words, int count, int triggers)
    {
        std::vector<GDATCAP_TYPE> buffer(std::size_t(words * count));
        void *handle = nullptr;
        if (controller.TrackerCapturingOperation(CaptureTriggered, buffer.data(), TCKDATAMASK{{mask, 0}},
                                                 zulong(count), 1, handle, false) != 0)
            return {};
        control().advance(2);
        for (int k = 0; k < triggers; ++k)
            device.TrackerCommandTrigger();
        control().advance(3);
        FIFO_INFO info{};
        controller.TrackerFIFOinformation(info);
        buffer.resize(std::size_t(words) * info.sampleCount);
        return buffer;
    }

    // The ADM verification's capture of 5000 points.
    bool verificationCapture(std::vector<GDATCAP_TYPE> &buffer)
    {
        void *handle = nullptr;
        return controller.TrackerCapturingOperation(CaptureTriggered, buffer.data(),
                                                    TCKDATAMASK{{0x600010, 0}}, 5000, 2, handle, false) == 0;
    }

    Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    CDevController controller{&device};
};

} // namespace

Q_DECLARE_METATYPE(Pace)

class TestZemOperator : public QObject {
    Q_OBJECT

private slots:
    void homeFindsTheSmrInItsNest_data()
    {
        QTest::addColumn<Pace>("pace");
        QTest::addColumn<bool>("found");
        QTest::newRow("no operator") << Pace::Off << false;
        QTest::newRow("instant") << Pace::Instant << true;
        QTest::newRow("timed") << Pace::Timed << true;
    }
    // The 1.5" SMR sits in nest 0; homed to nest 2, the tracker finds the
    // 7/8" SMR the operator put there before the homing ended.
    void homeFindsTheSmrInItsNest()
    {
        QFETCH(Pace, pace);
        QFETCH(bool, found);
        Fixture f(pace);
        QCOMPARE(f.control().smrNest(), 0);
        QCOMPARE(f.home(2), found);
        QCOMPARE(f.control().smrNest(), found ? 2 : 0);
    }

    // Setting the SMR into the nest it is homed to, the operator seats it
    // off the nest's centre by the re-seating scatter (at most five
    // standard deviations per axis), anew each time; without scatter right
    // where the exact placement puts it.
    void homeSeatsTheSmrInItsNest_data()
    {
        QTest::addColumn<double>("seating");
        QTest::newRow("default scatter") << zemsim::NoiseSettings{}.seating;
        QTest::newRow("none") << 0.0;
    }
    void homeSeatsTheSmrInItsNest()
    {
        QFETCH(double, seating);
        Fixture f(Pace::Timed, seating);
        std::vector<zemsim::Vec3> seats;
        for (int k = 0; k < 2; ++k) {
            QVERIFY(f.home(2));
            QCOMPARE(f.control().smrNest(), 2);
            seats.push_back(f.control().smrPosition());
            QVERIFY(f.home(0));
        }
        f.control().placeSmrInNest(2);
        const zemsim::Vec3 centre = f.control().smrPosition();
        for (const zemsim::Vec3 &s : seats) {
            for (double d : {s.x - centre.x, s.y - centre.y, s.z - centre.z})
                QVERIFY2(std::fabs(d) <= 5 * seating, qPrintable(QString::number(d)));
        }
        QCOMPARE(distance(seats[0], seats[1]) > 0, seating > 0);
        QCOMPARE(distance(seats[0], centre) > 0, seating > 0);
    }

    void capturedPicksAlternateTheTargets_data()
    {
        QTest::addColumn<Pace>("pace");
        QTest::addColumn<double>("seating");
        QTest::newRow("instant") << Pace::Instant << 0.0;
        QTest::newRow("timed") << Pace::Timed << 0.0;
        QTest::newRow("timed, seated anew") << Pace::Timed << 0.003;
    }
    // The birdbath measuring pages' capture: six picks clicked one after the
    // other, each sample on its target although the SMR was elsewhere at
    // every click. Seated anew each time, no two picks on a target agree.
    void capturedPicksAlternateTheTargets()
    {
        QFETCH(Pace, pace);
        QFETCH(double, seating);
        Fixture f(pace, seating);
        QVERIFY(f.home(0));
        const std::vector<GDATCAP_TYPE> words = f.capture(0xE01C, 6, 6, 6);
        QCOMPARE(words.size(), std::size_t(36));
        const zemsim::Vec3 targets[2] = {f.control().targetPosition("T1"), f.control().targetPosition("T2")};
        std::vector<zemsim::Vec3> picks;
        for (int k = 0; k < 6; ++k) {
            picks.push_back({words[std::size_t(6 * k + 3)].f, words[std::size_t(6 * k + 4)].f,
                             words[std::size_t(6 * k + 5)].f});
            QVERIFY2(distance(picks.back(), targets[k % 2]) < 1.0, qPrintable(QString("sample %1").arg(k)));
        }
        for (int k = 2; k < 6; ++k) {
            const double apart = distance(picks[std::size_t(k)], picks[std::size_t(k - 2)]);
            QVERIFY2(seating > 0 ? apart > 0.1 * seating : apart == 0,
                     qPrintable(QString("samples %1 and %2: %3").arg(k - 2).arg(k).arg(apart)));
        }
    }

    // The SMR check's capture: one pose per sample, roll 0, 90, 180, 270 in
    // the nest, then tilted; opposite rolls lie twice the centring apart.
    void smrCheckTurnsTheSmrPerSample()
    {
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        const std::vector<GDATCAP_TYPE> words = f.capture(0x20E000, 4, 6, 6);
        QCOMPARE(words.size(), std::size_t(24));
        auto at = [&](int k) {
            return zemsim::Vec3{words[std::size_t(4 * k)].f, words[std::size_t(4 * k + 1)].f,
                                words[std::size_t(4 * k + 2)].f};
        };
        const zemsim::Vec3 c = f.control().errors().centring[0];
        const double centring = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
        QVERIFY(std::fabs(distance(at(0), at(2)) - 2 * centring) < 1e-4);
        QVERIFY(std::fabs(distance(at(1), at(3)) - 2 * centring) < 1e-4);
        // Tilted 20 degrees the SMR returns less light.
        QVERIFY(words[19].f < 0.7f * words[3].f);
        QVERIFY(words[23].f < 0.7f * words[3].f);
    }

    // A page that reads the tracker without a capture after the birdbath's
    // set-up page: the SMR goes to each target in turn and stays a while.
    void alignmentPageSeesTheTargetsInTurn()
    {
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        zulong major = 0, minor = 0;
        f.device.getFirmwareVersion(major, minor);
        std::vector<std::string> visited;
        const std::vector<std::string> names{"T1", "T2"};
        for (int tick = 0; tick < 600 && visited.size() < 3; ++tick) {
            f.tick();
            const zemsim::Vec3 smr = f.control().smrPosition();
            for (const std::string &name : names)
                if (distance(smr, f.control().targetPosition(name)) < 1e-6 &&
                    (visited.empty() || visited.back() != name))
                    visited.push_back(name);
        }
        QCOMPARE(visited, (std::vector<std::string>{"T1", "T2", "T1"}));
    }

    void homedOpeningTellsWhichPage_data()
    {
        QTest::addColumn<int>("pageHomes");
        QTest::addColumn<QString>("target");
        QTest::newRow("reads straight after the record") << 0 << QStringLiteral("far");
        QTest::newRow("homes when shown") << 1 << QStringLiteral("bar1");
        QTest::newRow("homes twice when shown") << 2 << QStringLiteral("bar1");
    }
    // After the main window's home and its one record, a page that waits for
    // a pick: one that homes first is the scale-bar alignment, which sees the
    // bar's targets; one that reads at once is a sight measuring page, which
    // needs the SMR out at the far point.
    void homedOpeningTellsWhichPage()
    {
        QFETCH(int, pageHomes);
        QFETCH(QString, target);
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        f.tick();
        // A second home at once is refused as busy; its call counts all the same.
        for (int k = 0; k < pageHomes; ++k)
            f.device.Home(0);
        const zemsim::Vec3 place = f.control().targetPosition(target.toStdString());
        for (int tick = 0; tick < 600 && distance(f.control().smrPosition(), place) > 1e-6; ++tick)
            f.tick();
        QVERIFY(distance(f.control().smrPosition(), place) < 1e-6);
    }

    // The ADM verification's capture: off to the rail once the page has
    // watched the SMR in the nest, then along the rail after each sample.
    void railPointsFollowTheSamples()
    {
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        std::vector<GDATCAP_TYPE> buffer(3 * 5000);
        QVERIFY(f.verificationCapture(buffer));
        const zemsim::Vec3 first = f.control().targetPosition("rail2000");
        const zemsim::Vec3 second = f.control().targetPosition("rail4000");
        f.tick(0.05, true);
        QCOMPARE(f.control().smrNest(), 0);
        for (int tick = 0; tick < 100 && distance(f.control().smrPosition(), first) > 1e-6; ++tick)
            f.tick(0.05, true);
        QVERIFY(distance(f.control().smrPosition(), first) < 1e-6);
        QCOMPARE(f.device.TrackerCommandTrigger(), 0);
        f.tick(3.0, true);
        const double along = distance(f.control().smrPosition(), first);
        QVERIFY2(along > 1.0 && distance(f.control().smrPosition(), second) > 1.0,
                 qPrintable(QString::number(along)));
        for (int tick = 0; tick < 20; ++tick)
            f.tick(1.0, true);
        QVERIFY(distance(f.control().smrPosition(), second) < 1e-6);
        REALTIME_INFO rt;
        QCOMPARE(f.device.getRTData(rt), 0);
        QCOMPARE(rt.operationMode, int(ModeTrack));
        QVERIFY(rt.trueIfm);
    }

    // A stable-point page takes its first point on the first steady tick (a
    // window of 40 reads) once more than 80 reads in a row saw the SMR
    // tracked. Shown while the tracker homes from the rail, its reads of
    // the homing show no tracked SMR: the SMR leaves the nest only once the
    // page has seen it tracked long enough. Resting on the rail with no
    // sample taken, it is carried on to the next mark.
    void railWaitsForTheTrackedSmrAndMovesOnUnpicked()
    {
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        f.control().applyPlacement(zemsim::Placement::atTarget("rail6000"));
        f.tick(0.05, true);
        QCOMPARE(f.device.Home(0), 0);
        std::vector<GDATCAP_TYPE> buffer(3 * 5000);
        QVERIFY(f.verificationCapture(buffer));
        const zemsim::Vec3 first = f.control().targetPosition("rail2000");
        int tracked = 0;
        int tick = 0;
        for (; tick < 400 && distance(f.control().smrPosition(), first) > 1e-6; ++tick) {
            REALTIME_INFO rt;
            int status = 0;
            f.controller.GetRTData(rt, status);
            tracked = status == 0 && rt.operationMode == ModeTrack && !rt.pathError ? tracked + 1 : 0;
            f.control().advance(0.05);
        }
        QVERIFY(distance(f.control().smrPosition(), first) < 1e-6);
        QVERIFY2(tracked > 80 - 40, qPrintable(QString::number(tracked)));

        const zemsim::Vec3 second = f.control().targetPosition("rail4000");
        for (tick = 0; tick < 2000 && distance(f.control().smrPosition(), second) > 1e-6; ++tick)
            f.tick(0.05, true);
        QVERIFY(distance(f.control().smrPosition(), second) < 1e-6);
    }

    // A sight measuring page: reads with no home of its own before, and the
    // SMR goes out to the far point. The wizard makes no call when it
    // closes; once the program thread is quiet, a Home leaves the SMR in its
    // nest, and the next procedure's log head starts that procedure.
    void sightCheckEndsWhenItsPageCloses()
    {
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        const zemsim::Vec3 far = f.control().targetPosition("far");
        for (int tick = 0; tick < 200 && distance(f.control().smrPosition(), far) > 1.0; ++tick)
            f.tick(0.1);
        QVERIFY(distance(f.control().smrPosition(), far) < 1.0);
        QCOMPARE(f.control().demoProcedure(), std::string("sight checks"));
        // Closed: no call for a while.
        f.control().advance(zemsim::kDemoQuietSeconds);
        QCOMPARE(f.control().demoProcedure(), std::string());
        QVERIFY(f.home(0));
        f.control().advance(10);
        QCOMPARE(f.control().smrNest(), 0);
        zulong major = 0, minor = 0;
        f.device.getFirmwareVersion(major, minor);
        QCOMPARE(f.control().demoProcedure(), std::string("birdbath"));
    }

    void sightCheckQuietEdge_data()
    {
        QTest::addColumn<double>("quiet");
        QTest::addColumn<bool>("ended");
        QTest::newRow("just short of quiet") << zemsim::kDemoQuietSeconds - 0.02 << false;
        QTest::newRow("quiet") << zemsim::kDemoQuietSeconds << true;
    }
    // A page's pause shorter than the quiet time is still the page.
    void sightCheckQuietEdge()
    {
        QFETCH(double, quiet);
        QFETCH(bool, ended);
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        for (int tick = 0; tick < 5; ++tick)
            f.tick(0.1);
        QCOMPARE(f.control().demoProcedure(), std::string("sight checks"));
        // The last read itself took the quantum.
        f.control().advance(quiet - 0.1);
        QCOMPARE(f.control().demoProcedure().empty(), ended);
    }

    void sightCheckWaitsForItsResult_data()
    {
        QTest::addColumn<long>("reads");
        QTest::addColumn<bool>("ended");
        const long after = zemsim::kDemoQuietAfterReportReads;
        QTest::newRow("a pause's worth of reads") << zemsim::kDemoQuietSamplerReads << false;
        QTest::newRow("just short") << after - 1 << false;
        QTest::newRow("quiet after the report") << after << true;
    }
    // The page waits for the check's report and then reads its result: the
    // check's time is no quiet, and a page slow to answer the report (a
    // program thread under load while the sampler reads on) is still open.
    // Its log block after the result is not the birdbath's.
    void sightCheckWaitsForItsResult()
    {
        QFETCH(long, reads);
        QFETCH(bool, ended);
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        const zemsim::Vec3 far = f.control().targetPosition("far");
        for (int tick = 0; tick < 200 && distance(f.control().smrPosition(), far) > 1.0; ++tick)
            f.tick(0.1);
        QCOMPARE(f.control().demoProcedure(), std::string("sight checks"));
        const auto sampler = [&](long n, double step) {
            std::thread([&] {
                for (long k = 0; k < n; ++k) {
                    REALTIME_INFO rt;
                    f.device.getRTData(rt);
                    f.control().advance(step);
                }
            }).join();
        };
        const size_t before = f.recorder.count();
        QCOMPARE(f.device.BKSightChecking(), 0);
        // The check runs some seconds; the sampler reads through them.
        for (int k = 0; k < 40 && f.recorder.count() == before; ++k)
            sampler(100, 0.05);
        QVERIFY(f.recorder.waitFor(before + 1));
        QCOMPARE(f.control().demoProcedure(), std::string("sight checks"));
        sampler(reads, 0.01);
        QCOMPARE(f.control().demoProcedure().empty(), ended);
        if (ended)
            return;
        D_VECTOR4 angles{};
        D_VECTOR2 differences{};
        bool valid = false;
        QCOMPARE(f.device.getBKCheckingResult(angles, differences, valid), 0);
        zulong major = 0, minor = 0;
        f.device.getFirmwareVersion(major, minor);
        f.tick(0.1);
        QCOMPARE(f.control().demoProcedure(), std::string("sight checks"));
    }

    // The sight page's own Home (its button, a re-home after a loss) brings
    // the SMR in; once the page reads the tracked SMR again, out it goes.
    void sightPageHomeBringsTheSmrInAndOut()
    {
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        const zemsim::Vec3 far = f.control().targetPosition("far");
        for (int tick = 0; tick < 200 && distance(f.control().smrPosition(), far) > 1.0; ++tick)
            f.tick(0.1);
        QVERIFY(distance(f.control().smrPosition(), far) < 1.0);
        QCOMPARE(f.device.Home(0), 0);
        bool wasInNest = false;
        for (int tick = 0; tick < 200 && !(wasInNest && distance(f.control().smrPosition(), far) < 1.0);
             ++tick) {
            f.tick(0.1);
            wasInNest = wasInNest || f.control().smrNest() == 0;
        }
        QVERIFY(wasInNest);
        QVERIFY(distance(f.control().smrPosition(), far) < 1.0);
    }

    // The diagnosis window reads the accessory, then the tracker on its
    // timer: the SMR stays in its nest.
    void diagnosisWindowIsNoSightPage()
    {
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        f.control().advance(zemsim::kDemoQuietSeconds);
        ZEMDEVICE_MODEL model{};
        f.device.getModel(model);
        for (int tick = 0; tick < 100; ++tick)
            f.tick(0.1);
        QCOMPARE(f.control().smrNest(), 0);
        QVERIFY(f.control().demoProcedure() != "sight checks");
    }

    // A sigma run's trigger also schedules a sample of a capture left armed
    // (a hidden ADM verification's): the SMR goes on once per sigma result,
    // resting at each of the places in turn.
    void sigmaPlacesFollowTheResultsOnly()
    {
        Fixture f(Pace::Timed);
        QVERIFY(f.home(0));
        std::vector<GDATCAP_TYPE> buffer(3 * 5000);
        QVERIFY(f.verificationCapture(buffer));
        void *handle = nullptr;
        QCOMPARE(f.device.startSigmaMeasure(1000, handle, 3, false), 0);
        const char *const places[] = {"T1", "away"};
        for (const char *place : places) {
            QCOMPARE(f.device.TrackerCommandTrigger(), 0);
            const zemsim::Vec3 target = f.control().targetPosition(place);
            for (int tick = 0; tick < 600 && distance(f.control().smrPosition(), target) > 1e-3; ++tick)
                f.tick(0.05);
            QVERIFY2(distance(f.control().smrPosition(), target) < 1e-3, place);
            // Resting there while the capture's sample of the same trigger falls due.
            for (int tick = 0; tick < 60; ++tick)
                f.tick(0.05);
            QVERIFY2(distance(f.control().smrPosition(), target) < 1e-3, place);
        }
    }

    void scenarioSwitchesTheOperator_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("on");
        QTest::newRow("default tracker") << QByteArray() << true;
        QTest::newRow("switched off") << QByteArray(R"({"operator": {"demo": false}})") << false;
        QTest::newRow("deterministic") << QByteArray(R"({"profile": "deterministic"})") << false;
        QTest::newRow("deterministic, asked for")
            << QByteArray(R"({"profile": "deterministic", "operator": {"demo": true}})") << true;
    }
    void scenarioSwitchesTheOperator()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, on);
        QTemporaryDir dir;
        if (!text.isEmpty()) {
            QFile file(dir.filePath("operator.json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
            file.close();
            qputenv("ZEMSIM_SCENARIO", file.fileName().toLocal8Bit());
        }
        CZEMDevice device;
        qunsetenv("ZEMSIM_SCENARIO");
        QCOMPARE(zemsim::control(&device).demoOperator(), on);
    }
};

QTEST_MAIN(TestZemOperator)
#include "tst_zemoperator.moc"
