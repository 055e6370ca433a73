// Shared set-up for main window tests: the platform doubles with a fresh
// working directory, and a simulated tracker in its deterministic profile
// configured before the main window builds its device.
#pragma once

#include "app/mainwindow.h"
#include "common/progresswait.h"
#include "core/datasampler.h"
#include "core/waitdlg.h"
#include "demo/pageoperator.h"
#include "platform/fixeduseridentity.h"
#include "platform/manualclock.h"
#include "platform/memoryregistrystore.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "settings/configuration.h"
#include "zem/ZEMSimControl.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mwtest {

// Configures every device built while it lives: deterministic, or as the
// default tracker has it (real time, noise, the demo operator).
class DeviceSetup {
public:
    explicit DeviceSetup(std::function<void(zemsim::Control &)> configure = {}, bool deterministic = true)
    {
        zemsim::setDeviceCreatedHook([configure, deterministic](CZEMDevice *device) {
            zemsim::Control control = zemsim::control(device);
            if (deterministic)
                control.useDeterministicProfile();
            if (configure)
                configure(control);
        });
    }
    ~DeviceSetup() { zemsim::setDeviceCreatedHook({}); }
    DeviceSetup(const DeviceSetup &) = delete;
    DeviceSetup &operator=(const DeviceSetup &) = delete;
};

// The doubles, the device set-up and one main window, torn down in reverse.
// Test classes derive from it beside QObject and call it from init() and
// cleanup().
class WindowRig {
protected:
    void openServices() { services = new TestServices; }

    void buildWindow(std::function<void(zemsim::Control &)> configure = {}, bool deterministic = true)
    {
        setup = new DeviceSetup(std::move(configure), deterministic);
        window = new MainWindow;
        demoOperator = demo::PageOperator::startFor(*window);
    }
    // No DeviceSetup: the scenario named in the environment sets the tracker up.
    void buildScenarioWindow()
    {
        window = new MainWindow;
        demoOperator = demo::PageOperator::startFor(*window);
    }
    // The doubles, then the window.
    MainWindow &openRig(std::function<void(zemsim::Control &)> configure = {})
    {
        openServices();
        buildWindow(std::move(configure));
        return *window;
    }

    void closeWindow()
    {
        demoOperator.reset();
        delete window;
        window = nullptr;
        delete setup;
        setup = nullptr;
    }

    void closeAll()
    {
        closeWindow();
        delete services;
        services = nullptr;
    }

    TestServices *services = nullptr;
    DeviceSetup *setup = nullptr;
    MainWindow *window = nullptr;
    // The program's demo operator, for a tracker set up to want one.
    std::unique_ptr<demo::PageOperator> demoOperator;
};

inline QAction *act(MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

template <typename T> T *child(MainWindow &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

inline zemsim::Control sim(MainWindow &window)
{
    return zemsim::control(window.device);
}

// Releases the next report the tracker holds back (release mode) and waits
// until the window has delivered it to its receivers, so that a check that
// nothing follows from it looks once it is in.
inline bool releaseAndDeliver(MainWindow &window)
{
    int delivered = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&window, &MainWindow::taskReport, [&delivered] { ++delivered; });
    const bool in = sim(window).releaseNextReport() && progress::waitFor([&] { return delivered > 0; });
    QObject::disconnect(counting);
    return in;
}

// Journal names with or without their class.
inline bool sameCall(const std::string &journalName, const std::string &name)
{
    const auto plain = [](const std::string &n) {
        const auto colon = n.rfind("::");
        return colon == std::string::npos ? n : n.substr(colon + 2);
    };
    return plain(journalName) == plain(name);
}

inline std::vector<zemsim::JournalEntry> entries(const zemsim::Control &control, const std::string &name)
{
    std::vector<zemsim::JournalEntry> out;
    for (const auto &e : control.journal())
        if (sameCall(e.name, name))
            out.push_back(e);
    return out;
}

inline int calls(const zemsim::Control &control, const std::string &name)
{
    return static_cast<int>(entries(control, name).size());
}

// The number of the journal's last call: the calls after it are new.
inline uint64_t journalMark(const zemsim::Control &control)
{
    const auto journal = control.journal();
    return journal.empty() ? 0 : journal.back().seq;
}

// Calls of name after mark; with result given, those that returned it.
inline int callsSince(const zemsim::Control &control, const std::string &name, uint64_t mark,
                      std::optional<int> result = std::nullopt)
{
    int count = 0;
    for (const auto &e : control.journal())
        if (e.seq > mark && sameCall(e.name, name) && (!result || e.result == *result))
            ++count;
    return count;
}

// The calls appear in this order; others may come between.
inline bool inOrder(const zemsim::Control &control, const std::vector<std::string> &names)
{
    size_t next = 0;
    for (const auto &e : control.journal())
        if (next < names.size() && sameCall(e.name, names[next]))
            ++next;
    return next == names.size();
}

// Connected, homed and idle: the state every procedure starts from.
inline bool connectAndSettle(MainWindow &window)
{
    if (window.connectTracker() != 0)
        return false;
    if (!progress::waitFor(
            [&] {
                std::lock_guard<std::mutex> lock(window.taskMutex);
                return window.connectedReady && !window.homingInProgress && window.currentTask == 0 &&
                       !window.waitDlg->isVisible();
            },
            10000))
        return false;
    // A stopped clock gives no new sample, and the display shows only new
    // ones: one more millisecond shows the homed tracker, whatever sample the
    // display took while it was homing.
    zemsim::Control control = sim(window);
    if (control.timeMode() == zemsim::TimeMode::RealTime)
        return true;
    // A reconnected tracker counts its samples anew: a step may land on the
    // number shown last, so it steps again.
    const int shown = window.polling.lastTimeStamp;
    for (int step = 0; step < 5; ++step) {
        control.advance(0.001);
        if (progress::waitFor([&] { return window.polling.lastTimeStamp != shown; }, 2000))
            return true;
    }
    return false;
}

inline void writeIni(const QString &group, const QString &key, const QVariant &value)
{
    QSettings settings(QStringLiteral("Quenvalis-4.ini"), QSettings::IniFormat);
    settings.setValue(group + QLatin1Char('/') + key, value);
}

inline QString readFile(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromLatin1(file.readAll());
}

} // namespace mwtest
