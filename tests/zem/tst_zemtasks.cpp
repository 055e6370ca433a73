// Task reports, concurrency and lifetime of the simulated tracker. Standard
// threads only, so ThreadSanitizer can follow every hand-over.
#include "zem/zemtesthelpers.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using zemtest::Recorder;

namespace {

// Stepping time, no noise; every task takes the given simulated time.
void stepping(CZEMDevice &device, double taskSeconds)
{
    // Every task code in the list gets the same simulated duration under the deterministic
    // profile. With 0.0, reports follow without any clock advance, which the slots that wait on
    // the recorder straight after a call rely on.
    zemsim::Control c = zemsim::control(&device);
    c.useDeterministicProfile();
    for (int code : {TaskConnect, TaskHome, TaskJogBy, TaskJogTo, TaskTargetSearch, TaskAccessorySearch,
                     TaskVirtualLevel, TaskProbeMeasure})
        c.setTaskDuration(code, taskSeconds);
}

// Connects and hands over the connect report.
void connected(CZEMDevice &device, Recorder &recorder)
{
    // The connect must be accepted and its report delivered. Advancing 10 s covers any duration
    // stepping sets up to that. Callers can then count their own reports from index 1. A failed
    // check here returns only from this helper: the calling slot goes on, but it is already marked
    // failed.
    QCOMPARE(zemtest::connect(device, recorder), 0);
    zemsim::control(&device).advance(10);
    QVERIFY(recorder.waitFor(1));
}

} // namespace

// Each slot builds its own Recorder and CZEMDevice. Locals die in reverse order, so a Recorder
// declared first outlives the device whose reports arrive on another thread. The heap device in
// destructorWaitsForRunningCallback is deleted before its Recorder goes out of scope.
class TestZemTasks : public QObject {
    Q_OBJECT

private slots:
    // Reports come from the library's own thread, once each, in order, with
    // the record filled as {taskCode, success, errorCode, rest 0}.
    void reportsOnWorkerThreadInOrder()
    {
        Recorder recorder;
        CZEMDevice device;
        // With zero durations, waiting for each report before the next call keeps the earlier task
        // from still running, which would make Home answer ZS_BUSY.
        stepping(device, 0.0);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(device.Home(0), 0);
        QVERIFY(recorder.waitFor(2));
        // Home(1) is expected to end with a failed report carrying ZS_NO_TARGET, checked below as
        // the third record.
        QCOMPARE(device.Home(1), 0);
        QVERIFY(recorder.waitFor(3));
        // The extra 10 s come after all three reports, so the size check below also proves that no
        // stray report follows.
        zemsim::control(&device).advance(10);
        const auto reports = recorder.reports();
        QCOMPARE(reports.size(), size_t(3));
        const int codes[3] = {TaskConnect, TaskHome, TaskHome};
        const bool success[3] = {true, true, false};
        for (int i = 0; i < 3; ++i) {
            // Compared against the test thread: each callback must run on another thread.
            QVERIFY(reports[i].thread != std::this_thread::get_id());
            QCOMPARE(reports[i].result.taskCode, codes[i]);
            QCOMPARE(reports[i].result.success, success[i]);
            QCOMPARE(reports[i].result.reserved0, 0);
            QCOMPARE(reports[i].result.reserved4, 0);
        }
        QCOMPARE(reports[0].result.errorCode, 0);
        QCOMPARE(reports[2].result.errorCode, int(ZS_NO_TARGET));
    }

    // A second task while one runs: ZS_BUSY at once and no report for it.
    void secondTaskIsBusyWithoutReport()
    {
        Recorder recorder;
        CZEMDevice device;
        // A 1 s duration keeps the connect running until the clock is advanced.
        stepping(device, 1.0);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        // The clock has not moved, so connect is still the current task: Home is refused at once
        // and nothing is queued.
        QCOMPARE(device.Home(0), int(ZS_BUSY));
        QCOMPARE(device.getCurrentTask(), int(TaskConnect));
        // Exactly 1.0 s reaches the connect's end, so the next Home is accepted.
        zemsim::control(&device).advance(1.0);
        QCOMPARE(device.Home(0), 0);
        QCOMPARE(device.Home(0), int(ZS_BUSY));
        // The value-initialized TARGET_JOG is never used, since the busy check refuses the call
        // first.
        QCOMPARE(device.JogBy(*std::make_unique<TARGET_JOG>()), int(ZS_BUSY));
        zemsim::control(&device).advance(5.0);
        const auto reports = recorder.reports();
        // Two reports, connect and the one accepted home, show that the three refused calls
        // produced none.
        QCOMPARE(reports.size(), size_t(2));
        QCOMPARE(reports[0].result.taskCode, int(TaskConnect));
        QCOMPARE(reports[1].result.taskCode, int(TaskHome));
    }

    // The connect handler starts Home inside its report: not busy.
    void runningTaskClearedBeforeReport()
    {
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 0.0);
        // These are atomics because the handler writes them on the library's thread while the test
        // thread reads them.
        std::atomic<int> taskSeen{-1}, homeResult{-1};
        recorder.handler = [&](const TASK_RESULT &r) {
            if (r.taskCode == TaskConnect) {
                // Read inside the connect report: 0 here means the finished task was cleared
                // before the callback ran.
                taskSeen = device.getCurrentTask();
                homeResult = device.Home(0);
            }
        };
        QCOMPARE(zemtest::connect(device, recorder), 0);
        // Both tasks have zero duration, so the home started from inside the handler reports
        // without any clock advance.
        QVERIFY(recorder.waitFor(2));
        QCOMPARE(taskSeen.load(), 0);
        QCOMPARE(homeResult.load(), 0);
        const auto reports = recorder.reports();
        QCOMPARE(reports[1].result.taskCode, int(TaskHome));
        QVERIFY(reports[1].result.success);
    }

    // One row lets an abort pass silently; the other makes it produce a failure report.
    void abort_data()
    {
        QTest::addColumn<bool>("failureReport");
        QTest::newRow("silent") << false;
        QTest::newRow("failure report") << true;
    }
    void abort()
    {
        QFETCH(bool, failureReport);
        Recorder recorder;
        CZEMDevice device;
        // With 2 s per task and 0.5 s advanced below, the home is aborted halfway through.
        stepping(device, 2.0);
        connected(device, recorder);
        zemsim::Control c = zemsim::control(&device);
        if (failureReport)
            c.setAbortPolicy(zemsim::AbortPolicy::FailureReport);
        QCOMPARE(device.Home(1), 0);
        c.advance(0.5);
        QCOMPARE(device.AbortTask(), 0);
        // The current task is cleared as soon as AbortTask returns, not at the task's planned end.
        QCOMPARE(device.getCurrentTask(), 0);
        // Advancing 5 s runs well past the home's original 2 s end. A report can now only come
        // from the abort policy, never from the home finishing.
        c.advance(5);
        QCOMPARE(device.AbortTask(), 0); // nothing to abort
        const auto reports = recorder.reports();
        // One report is the connect alone; two adds the aborted home, reported as failed with
        // ZS_ABORTED.
        QCOMPARE(reports.size(), size_t(failureReport ? 2 : 1));
        if (failureReport) {
            QCOMPARE(reports[1].result.taskCode, int(TaskHome));
            QVERIFY(!reports[1].result.success);
            QCOMPARE(reports[1].result.errorCode, int(ZS_ABORTED));
        }
        // A new task starts at once after the abort.
        QCOMPARE(device.Home(0), 0);
    }

    // A motion task accepted, the tracker keeps what it had (the beam on the
    // SMR, its intensity, the tracking mode) for the motion latency; the head
    // then starts to move and the beam leaves the SMR. The report comes the
    // task's time after that. Stopped before then, nothing moved.
    void motionWaitsForTheLatency_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<double>("latency");
        QTest::addColumn<bool>("abort");
        QTest::addColumn<int>("moving"); // the mode once the head moves
        // Each task gets a row with 50 ms latency and a row with none. Only the abort row below
        // depends on a latency, since with none the head already moves on acceptance.
        for (double latency : {0.05, 0.0}) {
            const char *which = latency > 0 ? "50 ms" : "none";
            QTest::addRow("home, %s", which) << int(TaskHome) << latency << false << int(ModeInitPosition);
            QTest::addRow("jog, %s", which) << int(TaskJogBy) << latency << false << int(ModePosition);
            QTest::addRow("target search, %s", which)
                << int(TaskTargetSearch) << latency << false << int(ModeTargetSearch);
        }
        // Aborted within the latency, the head never moves, so the mode stays ModeTrack and the
        // intensity is kept.
        QTest::newRow("home stopped before it moves") << int(TaskHome) << 0.05 << true << int(ModeTrack);
    }
    void motionWaitsForTheLatency()
    {
        QFETCH(int, task);
        QFETCH(double, latency);
        QFETCH(bool, abort);
        QFETCH(int, moving);
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 1.0);
        connected(device, recorder);
        zemsim::Control c = zemsim::control(&device);
        // A first home, waited for, means the task under test starts with two reports already in.
        QCOMPARE(device.Home(0), 0);
        c.advance(1.0);
        QVERIFY(recorder.waitFor(2));
        c.applyPlacement(zemsim::Placement::atTarget("T1")); // carried there, the beam following
        c.setMotionLatency(latency);
        QCOMPARE(c.motionLatency(), latency);
        const REALTIME_INFO before = zemtest::record(device);
        // Tracking mode and some ADM intensity confirm that the beam is on the SMR before the
        // task.
        QCOMPARE(before.operationMode, int32_t(ModeTrack));
        QVERIFY(before.admIntensity > 1.0f);

        TARGET_JOG jog{};
        jog.dAz = 5;
        // The ternary picks the call for the row's task; any other code falls through to
        // TargetSearch with its arguments as they stand.
        const int rc = task == TaskHome    ? device.Home(0)
                       : task == TaskJogBy ? device.JogBy(jog)
                                           : device.TargetSearch(3, 10, 0);
        QCOMPARE(rc, 0);
        if (abort)
            QCOMPARE(device.AbortTask(), 0);
        const auto sameAsBefore = [&](const REALTIME_INFO &r) {
            return r.operationMode == before.operationMode && r.admIntensity == before.admIntensity &&
                   r.distance == before.distance && r.azimuth == before.azimuth;
        };
        // Read right after the task was accepted.
        QCOMPARE(sameAsBefore(zemtest::record(device)), latency > 0);
        if (latency > 0) {
            // Stopping 0.1 ms short of the latency must still show the old state. The next 0.1 ms
            // lands exactly on it.
            c.advance(latency - 1e-4);
            QVERIFY(sameAsBefore(zemtest::record(device)));
            c.advance(1e-4);
        }
        const REALTIME_INFO after = zemtest::record(device);
        QCOMPARE(after.operationMode, int32_t(moving));
        // Once the head moves, the beam leaves the SMR and the intensity drops to 0. Aborted, it
        // keeps the value it had.
        QCOMPARE(after.admIntensity == 0.0f, !abort);
        // The report is due latency + 1.0 s after acceptance. Here the clock sits at latency +
        // 0.9999 s, so only two reports exist and the task is still current, or 0 once aborted.
        c.advance(1.0 - 1e-4);
        QCOMPARE(recorder.count(), size_t(2));
        QCOMPARE(device.getCurrentTask(), abort ? 0 : task);
        c.advance(1e-4);
        // Aborted, no third report ever comes, so the wait is skipped by short-circuit.
        QVERIFY(abort || recorder.waitFor(3));
        QCOMPARE(recorder.count(), size_t(abort ? 2 : 3));
    }

    // In stepping mode a report comes only once the clock has reached the end.
    void steppingReportsOnlyAfterAdvance()
    {
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 1.0);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        zemsim::Control c = zemsim::control(&device);
        // Half of the 1 s connect: no report yet, and the connect is still current.
        c.advance(0.5);
        QCOMPARE(recorder.count(), size_t(0));
        QCOMPARE(device.getCurrentTask(), int(TaskConnect));
        // The count is read with no wait, so the report must have been handed to the recorder by
        // the time advance returns.
        c.advance(0.5);
        QCOMPARE(recorder.count(), size_t(1));
        QCOMPARE(device.getCurrentTask(), 0);
    }

    // A per-call quantum moves the clock, so a loop polling the current task ends.
    void quantumEndsBusyWait()
    {
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 0.5);
        // Each device call moves the simulated clock by 0.01 s, so polling alone advances time.
        zemsim::control(&device).setQuantum(0.01);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        int polls = 0;
        // A 0.5 s connect at 0.01 s per poll takes about 50 polls. The bounds allow for other
        // calls moving the clock too, while the 1000 cap keeps a stuck clock from hanging the
        // test.
        while (device.getCurrentTask() != 0 && polls < 1000)
            ++polls;
        QVERIFY(polls > 10 && polls < 1000);
        QVERIFY(recorder.waitFor(1));
    }

    // Real time at scale 1000: a two-second home reports almost at once.
    void timeScale()
    {
        Recorder recorder;
        CZEMDevice device;
        zemsim::Control c = zemsim::control(&device);
        // No stepping profile here. At scale 1000, a task of two simulated seconds takes about 2
        // ms of wall time.
        c.setTimeMode(zemsim::TimeMode::RealTime, 1000.0);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(device.Home(0), 0);
        QVERIFY(recorder.waitFor(2));
        QVERIFY(recorder.reports()[1].result.success);
    }

    void faultFailNext()
    {
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 0.0);
        connected(device, recorder);
        // The next two getTrackerID calls fail with ZS_QUERY_FAILED; the third is past the count
        // and goes through.
        zemsim::control(&device).failNext("getTrackerID", ZS_QUERY_FAILED, 2);
        int id = -7;
        QCOMPARE(device.getTrackerID(id), int(ZS_QUERY_FAILED));
        QCOMPARE(device.getTrackerID(id), int(ZS_QUERY_FAILED));
        // A failed query leaves the out parameter untouched.
        QCOMPARE(id, -7);
        QCOMPARE(device.getTrackerID(id), 0);
        QCOMPARE(id, 123456);
    }

    void faultFailTask()
    {
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 0.0);
        connected(device, recorder);
        // The fault acts on the report: Home itself still returns 0, and only the first home's
        // report fails.
        zemsim::control(&device).failTask(TaskHome, ZS_HOME_FAILED, 1);
        QCOMPARE(device.Home(0), 0);
        zemsim::control(&device).advance(1);
        QCOMPARE(device.Home(0), 0);
        zemsim::control(&device).advance(1);
        const auto reports = recorder.reports();
        QCOMPARE(reports.size(), size_t(3));
        QVERIFY(!reports[1].result.success);
        QCOMPARE(reports[1].result.errorCode, int(ZS_HOME_FAILED));
        QVERIFY(reports[2].result.success);
    }

    // A fault placed later lets the first calls through; calls of other
    // threads neither count nor fail.
    void faultStartsLater()
    {
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 0.0);
        connected(device, recorder);
        zemsim::Control c = zemsim::control(&device);
        // Faults filtered by "main" count only calls made from a thread carrying that tag.
        zemsim::tagCurrentThread("main");
        // The pair {1, "main"} skips one call of the tagged thread and then fails the next. Calls
        // from untagged threads neither count nor fail.
        c.failNext("getTrackerID", ZS_QUERY_FAILED, 1, {1, "main"});
        int id = 0;
        const auto elsewhere = [&] {
            int rc = -1;
            // A fresh thread carries no tag, so its calls are outside the fault's filter.
            std::thread([&] { rc = device.getTrackerID(id); }).join();
            return rc;
        };
        QCOMPARE(elsewhere(), 0);
        QCOMPARE(device.getTrackerID(id), 0);
        QCOMPARE(elsewhere(), 0);
        // This is the tagged thread's second call: the first was skipped, so this one fails, and
        // the third passes again.
        QCOMPARE(device.getTrackerID(id), int(ZS_QUERY_FAILED));
        QCOMPARE(device.getTrackerID(id), 0);
        // Clearing the tag lets the empty-filter faults below count this thread's calls.
        zemsim::tagCurrentThread("");

        // Of four homes the second fails and the third never reports.
        c.failTask(TaskHome, ZS_HOME_FAILED, 1, {1, ""});
        c.neverReport(TaskHome, 1, {2, ""});
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(device.Home(0), 0);
            // Zero durations make each home end within the advance, so the next home is accepted
            // even after the silent one.
            c.advance(1);
        }
        const auto reports = recorder.reports();
        // Four reports: the connect, then homes one, two and four, with only the second failing.
        QCOMPARE(reports.size(), size_t(4)); // the connect's and three homes'
        const bool success[4] = {true, true, false, true};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(bool(reports[std::size_t(i)].result.success), success[i]);
    }

    void faultNeverReport()
    {
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 1.0);
        connected(device, recorder);
        // Without a report, the home still ends: the current task is cleared after the clock
        // passes its duration.
        zemsim::control(&device).neverReport(TaskHome, 1);
        QCOMPARE(device.Home(0), 0);
        zemsim::control(&device).advance(10);
        QCOMPARE(device.getCurrentTask(), 0);
        QCOMPARE(recorder.count(), size_t(1));
    }

    // A fault counts as fired only once it took effect: an armed fault the
    // calls never reached, or a task aborted before its end, does not.
    void faultsFired_data()
    {
        QTest::addColumn<int>("fault"); // 0 call, 1 failed report, 2 no report
        QTest::addColumn<bool>("abort");
        QTest::addColumn<int>("fired");
        QTest::newRow("call fails") << 0 << false << 1;
        QTest::newRow("task fails") << 1 << false << 1;
        QTest::newRow("task never reports") << 2 << false << 1;
        QTest::newRow("failing task aborted") << 1 << true << 0;
        QTest::newRow("silent task aborted") << 2 << true << 0;
    }
    void faultsFired()
    {
        QFETCH(int, fault);
        QFETCH(bool, abort);
        QFETCH(int, fired);
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 1.0);
        connected(device, recorder);
        zemsim::Control c = zemsim::control(&device);
        // The pair {1, ""} lets this Home through and fails the next Home call, made after the
        // advance.
        if (fault == 0)
            c.failNext("Home", ZS_INJECTED, 1, {1, ""});
        else if (fault == 1)
            c.failTask(TaskHome, ZS_INJECTED, 1);
        else
            c.neverReport(TaskHome, 1);
        QCOMPARE(device.Home(0), 0);
        // Zero straight after the start: a call fault has only skipped so far, and a task fault
        // acts only at the task's end.
        QCOMPARE(c.faultsFired(), 0);
        if (abort)
            QCOMPARE(device.AbortTask(), 0);
        // 10 s passes the 1 s home, so a task fault not cancelled by an abort fires now.
        c.advance(10);
        if (fault == 0)
            QCOMPARE(device.Home(0), int(ZS_INJECTED));
        // Aborted tasks never reach their end, so their faults stay unfired at 0.
        QCOMPARE(c.faultsFired(), fired);
    }

    void faultRefuseStart()
    {
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 0.0);
        connected(device, recorder);
        // Home is refused at the start: no task runs and no report is queued. The next Home is
        // past the count of one and is accepted.
        zemsim::control(&device).refuseStart(TaskHome, ZS_INJECTED, 1);
        QCOMPARE(device.Home(0), int(ZS_INJECTED));
        QCOMPARE(device.getCurrentTask(), 0);
        zemsim::control(&device).advance(10);
        QCOMPARE(recorder.count(), size_t(1));
        QCOMPARE(device.Home(0), 0);
    }

    // A failed query of the running task is told apart from no task: its
    // code comes negated. Disconnected, no task runs.
    void failedCurrentTaskQuery()
    {
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 1.0);
        zemsim::Control c = zemsim::control(&device);
        // Before any connect, 0 means no task.
        QCOMPARE(device.getCurrentTask(), 0);
        connected(device, recorder);
        QCOMPARE(device.Home(0), 0);
        c.failNext("getCurrentTask", ZS_INJECTED, 1);
        // A failed query returns its error code negated, so it cannot be taken for a task code.
        QCOMPARE(device.getCurrentTask(), -int(ZS_INJECTED));
        QCOMPARE(device.getCurrentTask(), int(TaskHome));
        c.advance(1.0);
        // Even ZS_NOT_CONNECTED comes back negated, keeping it apart from a real 0.
        c.failNext("getCurrentTask", ZS_NOT_CONNECTED, 1);
        QCOMPARE(device.getCurrentTask(), -int(ZS_NOT_CONNECTED));
        QCOMPARE(device.getCurrentTask(), 0);
    }

    void faultReleaseMode()
    {
        Recorder recorder;
        CZEMDevice device;
        stepping(device, 0.0);
        zemsim::Control c = zemsim::control(&device);
        // Finished tasks hold their reports until each is released by hand.
        c.setReleaseMode(true);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        c.advance(5);
        QCOMPARE(recorder.count(), size_t(0));
        // The connect has ended and is no longer current, yet its report waits in the queue.
        QCOMPARE(device.getCurrentTask(), 0); // finished, report held
        QCOMPARE(c.waitingReports(), 1);
        QVERIFY(c.releaseNextReport());
        QVERIFY(recorder.waitFor(1));
        // With the queue empty, release returns false.
        QVERIFY(!c.releaseNextReport());
    }

    // Deleting the device with a report pending: no callback ever runs.
    void destructorDropsPendingReports()
    {
        Recorder recorder;
        {
            CZEMDevice device;
            stepping(device, 0.0);
            // The report is held, so it is still waiting when the device goes out of scope below.
            zemsim::control(&device).setReleaseMode(true);
            QCOMPARE(zemtest::connect(device, recorder), 0);
            zemsim::control(&device).advance(1);
            QCOMPARE(zemsim::control(&device).waitingReports(), 1);
        }
        {
            CZEMDevice device;
            // At scale 1.0, the connect takes its full duration in wall time, while the device is
            // destroyed right after the call.
            zemsim::control(&device).setTimeMode(zemsim::TimeMode::RealTime, 1.0);
            QCOMPARE(zemtest::connect(device, recorder), 0);
        }
        // Neither device delivered its report, whether it was held or not yet due.
        QCOMPARE(recorder.count(), size_t(0));
    }

    // A callback already running when destruction starts is waited for.
    void destructorWaitsForRunningCallback()
    {
        // The device is on the heap so another thread can delete it while the callback holds this
        // thread's test open.
        auto *device = new CZEMDevice;
        stepping(*device, 0.0);
        std::mutex m;
        std::condition_variable cv;
        bool entered = false, release = false;
        std::atomic<bool> finished{false};
        Recorder recorder;
        // The handler announces that it has entered, then blocks until released. This keeps a
        // callback running while deletion starts.
        recorder.handler = [&](const TASK_RESULT &) {
            std::unique_lock<std::mutex> lock(m);
            entered = true;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
            finished = true;
        };
        QCOMPARE(zemtest::connect(*device, recorder), 0);
        {
            std::unique_lock<std::mutex> lock(m);
            cv.wait(lock, [&] { return entered; });
        }
        std::atomic<bool> finishedWhenDeleted{false};
        // delete must block until the running callback returns. So finished, read just after it,
        // shows whether the destructor waited.
        std::thread deleter([&] {
            delete device;
            finishedWhenDeleted = finished.load();
        });
        {
            // release is set under the mutex so the handler's predicate cannot miss it between its
            // check and its wait.
            std::lock_guard<std::mutex> lock(m);
            release = true;
        }
        cv.notify_all();
        deleter.join();
        QVERIFY(finishedWhenDeleted.load());
    }

    // Two samplers read live data while a third thread starts and aborts tasks.
    void concurrentRealtimeReads()
    {
        Recorder recorder;
        CZEMDevice device;
        // At scale 200, tasks finish in wall time while the threads below keep calling.
        zemsim::control(&device).setTimeMode(zemsim::TimeMode::RealTime, 200.0);
        std::atomic<int> homesFromCallback{0};
        // The handler reads live data from the report thread and starts one home, only from the
        // connect's report.
        recorder.handler = [&](const TASK_RESULT &r) {
            REALTIME_INFO rt;
            device.getRTData(rt);
            if (r.taskCode == TaskConnect && device.Home(0) == 0)
                ++homesFromCallback;
        };
        QCOMPARE(zemtest::connect(device, recorder), 0);
        // Two reports: the connect and the home that its handler started.
        QVERIFY(recorder.waitFor(2));
        std::atomic<bool> stop{false};
        std::atomic<int> bad{0};
        std::atomic<int> reads{0};
        auto sampler = [&] {
            zemsim::tagCurrentThread("sampler");
            int32_t last = 0;
            while (!stop) {
                REALTIME_INFO rt;
                // A read is bad if the call fails, the timestamp goes backwards, or reserved4 is
                // not 1.
                if (device.getRTData(rt) != 0 || rt.timeStamp < last || rt.reserved4 != 1)
                    ++bad;
                last = rt.timeStamp;
                ++reads;
            }
        };
        // Under load a sampler may not be scheduled before the tasks are done:
        // the tasks start only once both read, and stop only after a read more.
        const auto awaitReads = [&](int atLeast) {
            while (reads.load() < atLeast)
                std::this_thread::yield();
        };
        std::thread s1(sampler), s2(sampler);
        std::thread tasks([&] {
            // The task loop starts after at least two reads in total, counted across both
            // samplers.
            awaitReads(2);
            for (int i = 0; i < 200; ++i) {
                // Return codes are ignored: busy refusals and aborts are expected while tasks
                // overlap.
                device.Home(i % 3);
                TARGET_JOG jog{};
                jog.dAz = 1.0f;
                device.JogBy(jog);
                // Aborts on i = 0, 7, 14 and so on, cutting tasks short at varied points.
                if (i % 7 == 0)
                    device.AbortTask();
                device.getCurrentTask();
            }
            // Two more reads after the loop ensure the samplers still ran while the last calls
            // settled.
            awaitReads(reads.load() + 2);
            stop = true;
        });
        tasks.join();
        s1.join();
        s2.join();
        QCOMPARE(bad.load(), 0);
        // Exactly one home came from a callback, because only the connect report starts one.
        QCOMPARE(homesFromCallback.load(), 1);
        bool sawSampler = false;
        // The journal records the thread tag and call name, showing that getRTData ran on a
        // sampler thread.
        for (const auto &e : zemsim::control(&device).journal())
            sawSampler = sawSampler || (e.thread == "sampler" && e.name == "getRTData");
        QVERIFY(sawSampler);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The moc include supplies the
// Q_OBJECT code for a class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestZemTasks)
#include "tst_zemtasks.moc"
