// The simulated tracker every procedure test runs against: deterministic,
// configured before it connects, connected, and installed as the program's
// device (g_captureData.device) while it lives. The program's ADM areas stop
// their captures on it before it goes.
#pragma once

#include "common/progresswait.h"
#include "core/capturedata.h"
#include "zem/ZEMSimControl.h"
#include "zem/zemtesthelpers.h"

#include <QString>
#include <QStringList>
#include <QtTest>
#include <functional>
#include <string>

class TestTracker {
public:
    using Configure = std::function<void(zemsim::Control &)>;

    enum Setup {
        Connected,
        OnRail, // the ADM procedures' rail: station "rail", the SMR in nest 0, homed there
    };

    explicit TestTracker(const Configure &configure = {}, Setup setup = Connected, const QString &prmDir = {})
        : m_previous(g_captureData.device)
    {
        zemsim::Control c = control();
        c.useDeterministicProfile();
        if (configure)
            configure(c);
        const std::u16string dir = prmDir.toStdU16String();
        if (device.Connect(prmDir.isEmpty() ? nullptr : reinterpret_cast<const zchar *>(dir.c_str()), 0,
                           &zemtest::Recorder::callback, &recorder, nullptr) == 0)
            connected = recorder.waitFor(1) && recorder.reports().front().result.success;
        if (setup == OnRail) {
            c.applyPlacement(zemsim::Placement::station("rail"));
            c.applyPlacement(zemsim::Placement::inNest(0));
            homed = home(0);
        }
        g_captureData.device = &device;
    }
    ~TestTracker()
    {
        stopCapturesOn(&device);
        g_captureData.device = m_previous;
    }
    TestTracker(const TestTracker &) = delete;
    TestTracker &operator=(const TestTracker &) = delete;

    // A change of the tracker's own facts, made before it connects.
    static Configure withInfo(const std::function<void(zemsim::TrackerInfo &)> &change)
    {
        return [change](zemsim::Control &c) {
            zemsim::TrackerInfo info = c.tracker();
            change(info);
            c.setTracker(info);
        };
    }

    zemsim::Control control() { return zemsim::control(&device); }

    // Homes to nest; true once the home reported success.
    bool home(int nest)
    {
        const size_t before = recorder.count();
        if (device.Home(nest) != 0)
            return false;
        control().advance(0);
        return recorder.waitFor(before + 1) && recorder.reports().back().result.success;
    }
    // The SMR of that size in its nest, homed there and locked.
    bool homeWithSmrIn(int nest)
    {
        control().placeSmrInNest(nest);
        return home(nest) && waitForLock();
    }
    bool waitForLock()
    {
        return progress::waitFor(
            [this] {
                REALTIME_INFO rt;
                rt.clear();
                device.getRTData(rt);
                return rt.operationMode == ModeTrack && !rt.distanceError && !rt.pathError;
            },
            5000);
    }

    // Calls of name in the journal, with or without the class.
    int calls(const std::string &name)
    {
        int n = 0;
        for (const auto &e : control().journal())
            if (e.name == name || e.name == "CDevController::" + name || e.name == "CZEMDevice::" + name)
                ++n;
        return n;
    }
    // Home calls as the journal has them, e.g. {"2", "0"}.
    QStringList homeArguments()
    {
        QStringList out;
        for (const auto &e : control().journal())
            if (e.name == "Home" || e.name == "CZEMDevice::Home")
                out << QString::fromStdString(e.args);
        return out;
    }

    zemtest::Recorder recorder; // outlives the device and its worker
    CZEMDevice device;
    bool connected = false;
    bool homed = false;

private:
    CZEMDevice *m_previous;
};
