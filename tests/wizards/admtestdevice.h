// A connected simulated tracker in its deterministic profile, on the rail
// set-up and homed in nest 0, installed as g_captureData.device while it lives.
#pragma once

#include "core/capturedata.h"
#include "zem/ZEMSimControl.h"
#include "zem/zemtesthelpers.h"

#include <QtTest>
#include <functional>

namespace admtest {

class RailTracker {
public:
    // The previous g_captureData.device is kept for the destructor. configure runs after the
    // deterministic profile is set, so it can change it, and before connecting.
    explicit RailTracker(std::function<void(zemsim::Control &)> configure = {})
        : m_previous(g_captureData.device)
    {
        zemsim::Control c = control();
        c.useDeterministicProfile();
        if (configure)
            configure(c);
        // connected is true only when connect returns 0 and the recorder then sees its first
        // report.
        if (zemtest::connect(device, recorder) == 0)
            connected = recorder.waitFor(1);
        c.applyPlacement(zemsim::Placement::station("rail"));
        c.applyPlacement(zemsim::Placement::inNest(0));
        homed = home();
        // The device becomes the global only after it has been connected, placed and homed.
        g_captureData.device = &device;
    }
    ~RailTracker()
    {
        stopCapturesOn(&device);
        g_captureData.device = m_previous;
    }
    RailTracker(const RailTracker &) = delete;
    RailTracker &operator=(const RailTracker &) = delete;

    zemsim::Control control() { return zemsim::control(&device); }
    bool home()
    {
        // The report count is taken before Home. advance(0) lets the simulation finish the home,
        // and success needs one report more whose result succeeded.
        const size_t before = recorder.count();
        if (device.Home(0) != 0)
            return false;
        control().advance(0);
        return recorder.waitFor(before + 1) && recorder.reports().back().result.success;
    }
    int calls(const std::string &name)
    {
        // A journal entry counts whether it is named bare or qualified with CDevController:: or
        // CZEMDevice::.
        int n = 0;
        for (const auto &e : control().journal())
            if (e.name == name || e.name == "CDevController::" + name || e.name == "CZEMDevice::" + name)
                ++n;
        return n;
    }

    zemtest::Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    bool connected = false;
    bool homed = false;

private:
    CZEMDevice *m_previous;
};

} // namespace admtest
