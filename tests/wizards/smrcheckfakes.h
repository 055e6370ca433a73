// A main window stand-in for the SMR check: a widget (the wizard's parent)
// with the shared members, a report buffer, and a simulated tracker that is
// connected, in its deterministic profile and homed with the SMR in its nest.
// homeDeviceWith homes that tracker and records the index. Installed as
// g_captureData.mainWindow for its lifetime.
#pragma once

#include "core/capturedata.h"
#include "core/memfile.h"
#include "tests/common/stubmainwindowservices.h"
#include "zem/ZEMSimControl.h"
#include "zem/zemtesthelpers.h"

#include <QList>
#include <QWidget>
#include <functional>

class SmrCheckMainWindow : public QWidget, public StubMainWindowServices {
public:
    explicit SmrCheckMainWindow(int smrIndex, std::function<void(zemsim::Control &)> configure = {})
        : m_previousWindow(g_captureData.mainWindow), m_previousDevice(g_captureData.device)
    {
        zemsim::Control c = control();
        c.useDeterministicProfile();
        if (configure)
            configure(c);
        if (zemtest::connect(tracker, recorder) == 0)
            connected = recorder.waitFor(1);
        c.placeSmrInNest(smrIndex);
        currentSmrIndex = smrIndex;
        homed = tracker.Home(smrIndex) == 0;
        c.advance(0);
        homed = homed && recorder.waitFor(2) && recorder.reports().back().result.success;
        device = &tracker;
        g_captureData.device = &tracker;
        g_captureData.mainWindow = this;
    }
    ~SmrCheckMainWindow() override
    {
        g_captureData.mainWindow = m_previousWindow;
        g_captureData.device = m_previousDevice;
    }

    zemsim::Control control() { return zemsim::control(&tracker); }

    // Home calls as the journal has them, e.g. {"2", "0"}.
    QStringList homeArguments()
    {
        QStringList out;
        for (const auto &e : control().journal())
            if (e.name == "Home" || e.name == "CZEMDevice::Home")
                out << QString::fromStdString(e.args);
        return out;
    }
    int calls(const std::string &name)
    {
        int n = 0;
        for (const auto &e : control().journal())
            if (e.name == name || e.name == "CDevController::" + name || e.name == "CZEMDevice::" + name)
                ++n;
        return n;
    }

    QList<int> homeDeviceWithCalls;
    memFile report;
    zemtest::Recorder recorder; // outlives the tracker and its worker
    CZEMDevice tracker;
    bool connected = false;
    bool homed = false;

    bool isConnectedOrWarn() override { return connected; }
    void homeDevice() override { homeDeviceWith(currentSmrIndex); }
    void homeDeviceWith(int smrIndex) override
    {
        homeDeviceWithCalls.append(smrIndex);
        tracker.Home(smrIndex);
        control().advance(0);
    }
    memFile *reportBuffer() override { return &report; }
    void setPrecision(int decimals) override { displayPrecision = decimals; }
    int trackerTypeIndex() override { return 3; }
    bool isUlvarinOrDalvinPlus() override { return true; }

private:
    MainWindowServices *m_previousWindow;
    CZEMDevice *m_previousDevice;
};
