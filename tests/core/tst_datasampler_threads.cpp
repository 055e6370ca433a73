/*
 * Runs the sampler on its own thread, first against the demo simulation and then against a
 * connected CZEMDevice. The tests check that stop and start in either timing leave it sampling,
 * that destroying it while it runs returns, and that the GUI thread can read snapshots and call
 * the device while the sampler polls it. Progress is measured by the record time stamp read
 * through getData, and the waits go through progress::waitWhileProgressingNoEvents, given a done
 * test and a progress value.
 */
#include "common/progresswait.h"
#include "core/datasampler.h"
#include "core/displayunits.h"

#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

class TestDataSamplerThreads : public QObject {
    Q_OBJECT
private slots:
    void stopThenStartResumes();
    void quickStopStartKeepsSampling();
    void destroyedWhileRunning();
    void readsTheDeviceWhileTheGuiReadsSnapshots();
};

namespace {
int timeStamp(DataSampler &sampler)
{
    REALTIME_INFO rec;
    sampler.getData(rec);
    return rec.timeStamp;
}

// The demo clock advances the time stamp every 20 cycles.
bool advances(DataSampler &sampler)
{
    // The done test is a stamp later than this first one, and the stamp itself serves as the
    // progress value.
    const int first = timeStamp(sampler);
    return progress::waitWhileProgressingNoEvents([&] { return timeStamp(sampler) > first; },
                                                  [&] { return timeStamp(sampler); });
}
} // namespace

void TestDataSamplerThreads::stopThenStartResumes()
{
    DataSampler sampler(nullptr);
    sampler.startSimulation();
    sampler.start();
    QVERIFY(advances(sampler));

    sampler.requestStop();
    QVERIFY(progress::finished(sampler));
    // After the thread has finished, two reads that give the same stamp show that records are no
    // longer written.
    const int stopped = timeStamp(sampler);
    QCOMPARE(timeStamp(sampler), stopped);

    sampler.start();
    QVERIFY(advances(sampler));
    // The stamp rises past the stopped value, so sampling really resumed rather than leaving the
    // last record in place.
    QVERIFY(timeStamp(sampler) > stopped);
    QVERIFY(sampler.isRunning());
}

void TestDataSamplerThreads::quickStopStartKeepsSampling()
{
    DataSampler sampler(nullptr);
    sampler.startSimulation();
    sampler.start();
    for (int i = 0; i < 50; ++i) {
        sampler.requestStop();
        // Sometimes the loop sees the stop first.
        for (int k = 0; i % 2 && k < i * 20; ++k)
            std::this_thread::yield();
        sampler.start();
    }
    // The common case: the loop is mid-sleep when both calls arrive.
    sampler.requestStop();
    sampler.start();
    QVERIFY(advances(sampler));
    QVERIFY(sampler.isRunning());
    sampler.requestStop();
    QVERIFY(progress::finished(sampler));
}

void TestDataSamplerThreads::destroyedWhileRunning()
{
    auto sampler = std::make_unique<DataSampler>(nullptr);
    sampler->startSimulation();
    sampler->start();
    QVERIFY(advances(*sampler));
    sampler.reset(); // must stop and join, not abort
}

namespace {
struct ConnectWait {
    // Written by onTask and polled by the test. They are atomic so that the reads stay well
    // defined across threads.
    std::atomic<int> reports{0};
    std::atomic<bool> success{false};
};

void onTask(void *result, void *context)
{
    auto *wait = static_cast<ConnectWait *>(context);
    const auto *report = static_cast<const TASK_RESULT *>(result);
    // Only connect reports are counted; every other task code is ignored.
    if (report->taskCode == TaskConnect) {
        wait->success = report->success;
        ++wait->reports;
    }
}
} // namespace

void TestDataSamplerThreads::readsTheDeviceWhileTheGuiReadsSnapshots()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ConnectWait connectWait;
    CZEMDevice device;
    const QString prmDir = dir.path();
    // Connect is given the temporary directory as UTF-16 text and must return 0. Its outcome
    // arrives later through onTask, hence the wait of up to 20 seconds.
    QCOMPARE(
        device.Connect(reinterpret_cast<const zchar *>(prmDir.utf16()), 0, onTask, &connectWait, nullptr), 0);
    QTRY_VERIFY_WITH_TIMEOUT(connectWait.reports > 0, 20000);
    QVERIFY(connectWait.success);

    DataSampler sampler(&device);
    // The length factor is set before the thread starts. The temperature conversion is changed on
    // the second look, while sampling runs.
    sampler.setLengthFactor(DisplayUnits::kInchPerMm);
    sampler.start();

    // The GUI thread keeps using the library while the sampler reads it.
    REALTIME_INFO snapshot, direct;
    int changes = 0;
    int looks = 0;
    bool answered = true;
    int last = timeStamp(sampler);
    const bool sampled = progress::waitWhileProgressingNoEvents(
        [&] {
            sampler.getData(snapshot);
            direct.clear();
            int id = 0;
            // answered stays true only if every direct device call made during sampling returned
            // 0.
            answered = answered && device.getTrackerID(id) == 0 && device.getRTData(direct) == 0;
            if (snapshot.timeStamp != last) {
                ++changes;
                last = snapshot.timeStamp;
            }
            if (++looks == 2)
                sampler.setTemperatureConversion(DisplayUnits::kFahrenheitScale,
                                                 DisplayUnits::kFahrenheitOffset);
            // Sampling counts as done after five changes of the snapshot's time stamp.
            return changes >= 5;
        },
        [&] { return changes; });
    sampler.requestStop();
    QVERIFY(progress::finished(sampler));
    QVERIFY(sampled);
    QVERIFY(answered);
    // A cleared record holds 0 here, so a positive pressure shows that the snapshot was filled
    // from the device.
    QVERIFY(snapshot.airPressure > 0.0f);
    device.DisConnect();
}

QTEST_GUILESS_MAIN(TestDataSamplerThreads)
#include "tst_datasampler_threads.moc"
