// Times CZEMDevice::getRTData: one thread alone, then two threads at once
// (the sampler and the GUI thread both poll it in the program).
#include "zem/ZEMDevice.h"
#include "zem/ZEMSimControl.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// onReport may be called on another thread, so g_reports is guarded by g_mutex. g_cv wakes
// waitReports.
std::mutex g_mutex;
std::condition_variable g_cv;
int g_reports = 0;

void onReport(void *, void *)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_reports;
    g_cv.notify_all();
}

// Blocks until at least n callbacks have come: 1 after Connect, 2 after Home.
void waitReports(int n)
{
    std::unique_lock<std::mutex> lock(g_mutex);
    g_cv.wait(lock, [n] { return g_reports >= n; });
}

// Nanoseconds per call over calls calls on each of threads threads.
double timeCalls(CZEMDevice &device, int threads, int calls)
{
    // Atomic because every thread of the pool may increment it at the same time.
    std::atomic<int> failures{0};
    // The clock starts before the threads are made, so their creation and joining fall inside the
    // span.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            REALTIME_INFO rt;
            for (int i = 0; i < calls; ++i) {
                if (device.getRTData(rt) != 0)
                    ++failures;
            }
        });
    }
    for (auto &t : pool)
        t.join();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    if (failures)
        std::fprintf(stderr, "%d calls failed\n", failures.load());
    // Divides by calls, not by threads × calls. For example, 200000 calls on each of two threads
    // over 0.1 s gives 500 ns, the wall time per call of one thread.
    return elapsed.count() / calls;
}

} // namespace

int main()
{
    const int calls = 200000;
    CZEMDevice device;
    zemsim::control(&device).setTimeMode(zemsim::TimeMode::RealTime, 1000.0);
    if (device.Connect(nullptr, 0, &onReport, nullptr, nullptr) != 0)
        return 1;
    waitReports(1);
    if (device.Home(0) != 0)
        return 1;
    waitReports(2);
    // Cleared before each timing, so neither timing starts with what connecting, homing or the
    // other timing left.
    zemsim::control(&device).clearJournal();

    const double one = timeCalls(device, 1, calls);
    zemsim::control(&device).clearJournal();
    const double two = timeCalls(device, 2, calls);
    std::printf("getRTData, 1 thread : %8.0f ns per call\n", one);
    std::printf("getRTData, 2 threads: %8.0f ns per call (wall time per call of one thread)\n", two);
    return 0;
}
