// A main window stand-in for the birdbath wizard: a widget with the main
// window's services and a simulated tracker, connected and homed, installed
// as the program's main window for its lifetime.
#pragma once

#include "core/capturedata.h"
#include "core/memfile.h"
#include "tests/common/stubmainwindowservices.h"
#include "zem/ZEMSimControl.h"

#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <atomic>
#include <functional>

class BbTestWindow : public QWidget, public StubMainWindowServices {
public:
    // The previous main window and device are saved for the destructor. The window installs itself
    // as main window before the device is even created.
    BbTestWindow(const QString &prmDir, const std::function<void(zemsim::Control &)> &configure)
        : m_previous(g_captureData.mainWindow), m_previousDevice(g_captureData.device)
    {
        g_captureData.mainWindow = this;
        device = new CZEMDevice;
        zemsim::Control control = zemsim::control(device);
        control.useDeterministicProfile();
        if (configure)
            configure(control);
        // The parameter directory is passed as UTF-16. taskDone receives this window as its
        // context and counts each report.
        if (device->Connect(reinterpret_cast<const zchar *>(prmDir.utf16()), 0, &BbTestWindow::taskDone, this,
                            nullptr) == 0) {
            // The device is installed globally only after Connect returns 0, and connected waits
            // up to 5 s for the first report.
            g_captureData.device = device;
            connected = QTest::qWaitFor([this] { return m_reports.load() >= 1; }, 5000);
        }
    }
    ~BbTestWindow() override
    {
        stopCapturesOn(device);
        // Captures are stopped before the device is deleted, and the globals are restored only
        // after that.
        delete device;
        g_captureData.mainWindow = m_previous;
        g_captureData.device = m_previousDevice;
    }

    zemsim::Control sim() const { return zemsim::control(device); }

    // Homes to nest with the SMR of that size in it and waits for the lock.
    bool homeWithSmrIn(int nest)
    {
        // currentSmrIndex is recorded so that a later homeDevice() homes to this same nest.
        sim().placeSmrInNest(nest);
        currentSmrIndex = nest;
        if (device->Home(nest) != 0)
            return false;
        return waitForLock();
    }
    bool waitForLock()
    {
        return QTest::qWaitFor(
            [this] {
                REALTIME_INFO rt;
                rt.clear();
                device->getRTData(rt);
                // Lock means tracking mode with neither a distance error nor a path error. The
                // check polls the real-time data for up to 5000 ms.
                return rt.operationMode == ModeTrack && !rt.distanceError && !rt.pathError;
            },
            5000);
    }

    bool isConnectedOrWarn() override { return true; }
    void setCurrentTask(int taskCode) override { currentTask = taskCode; }
    // An empty string is appended, so waitTexts counts every showWait while hides counts the
    // hideWait calls.
    void showWait() override { waitTexts << QString(); }
    void showWaitWithText(int, const QString &text) override { waitTexts << text; }
    void hideWait() override { ++hides; }
    void homeDevice() override { homeDeviceWith(currentSmrIndex); }
    void homeDeviceWith(int smrIndex) override { device->Home(smrIndex); }
    memFile *reportBuffer() override { return &report; }
    void setPrecision(int decimals) override { displayPrecision = decimals; }
    bool isBuiltinAdministrator() override { return admin; }

    memFile report;
    bool connected = false;
    QStringList waitTexts;
    int hides = 0;

private:
    static void taskDone(void *, void *context) { ++static_cast<BbTestWindow *>(context)->m_reports; }

    MainWindowServices *m_previous;
    CZEMDevice *m_previousDevice;
    // m_reports is incremented through taskDone and read by the wait in the constructor; it is
    // atomic so both sides can touch it without a data race.
    std::atomic<int> m_reports{0};
};
