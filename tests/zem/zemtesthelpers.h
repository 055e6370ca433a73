// Shared fixtures for the simulated tracker tests: a report recorder that
// works across threads, and a capture of stderr.
#pragma once

#include "common/progresswait.h"
#include "zem/ZEMDevice.h"
#include "zem/ZEMSimControl.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace zemtest {

struct Report {
    TASK_RESULT result;
    std::thread::id thread;
};

// Collects task reports; an optional handler runs inside the callback.
class Recorder {
public:
    std::function<void(const TASK_RESULT &)> handler;

    static void callback(void *result, void *context)
    {
        auto *self = static_cast<Recorder *>(context);
        const TASK_RESULT r = *static_cast<TASK_RESULT *>(result);
        if (self->handler)
            self->handler(r);
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_reports.push_back({r, std::this_thread::get_id()});
        self->m_cv.notify_all();
    }

    // Waits until n reports arrived; false once none has come for a long span.
    bool waitFor(size_t n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            const size_t had = m_reports.size();
            if (m_cv.wait_for(lock, std::chrono::milliseconds(progress::kStallMs),
                              [&] { return m_reports.size() >= n || m_reports.size() > had; })) {
                if (m_reports.size() >= n)
                    return true;
                continue;
            }
            return false;
        }
    }
    std::vector<Report> reports()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Report> m_reports;
};

// The ADM referenced at the nest the tracker is homed to, as the linear
// calibration leaves it.
inline void referenceAdm(CZEMDevice &device)
{
    CDevController controller(&device);
    float p[4] = {0, 0, 0, 0};
    float offset = 0;
    controller.getAdmUserParam(p);
    controller.getABCOffset(offset);
    p[3] = offset;
    controller.updateAdmUserParam(p);
    controller.call_InitADM();
}

// A task just started (started: the start's code) run to its end on a
// stepping clock: its report, or a failed one with the refusal's code. The
// task must take time, so that its report cannot come before the count.
inline TASK_RESULT runTask(CZEMDevice &device, Recorder &recorder, int started, double seconds = 5)
{
    TASK_RESULT refused{};
    refused.errorCode = started;
    if (started != 0)
        return refused;
    const size_t before = recorder.count();
    zemsim::control(&device).advance(seconds);
    if (!recorder.waitFor(before + 1))
        return refused;
    return recorder.reports().back().result;
}

// The real-time record as getRTData gives it, zeros when it fails.
inline REALTIME_INFO record(CZEMDevice &device)
{
    REALTIME_INFO r;
    r.clear();
    device.getRTData(r);
    return r;
}

// Connects without a parameter directory or address.
inline int connect(CZEMDevice &device, Recorder &recorder)
{
    return device.Connect(nullptr, 0, &Recorder::callback, &recorder, nullptr);
}

// A stepping tracker connected and homed into nest 0, the clock moved on
// past both tasks (their default times); false when either failed.
inline bool connectAndHome(CZEMDevice &device, Recorder &recorder)
{
    zemsim::Control c = zemsim::control(&device);
    if (connect(device, recorder) != 0)
        return false;
    c.advance(2);
    if (!recorder.waitFor(1) || device.Home(0) != 0)
        return false;
    c.advance(3);
    return recorder.waitFor(2) && recorder.reports().back().result.success;
}

// Redirects stderr into a temporary file for its lifetime.
class StderrCapture {
public:
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QByteArray text()
    {
        restore();
        QFile f(m_file.fileName());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace zemtest
