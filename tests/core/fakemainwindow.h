// A main window stand-in for the core services: the shared members with
// inert services, installed as g_captureData.mainWindow for its lifetime.
#pragma once

#include "core/capturedata.h"
#include "core/mainwindowservices.h"

class FakeMainWindow : public MainWindowServices {
public:
    FakeMainWindow() : m_previous(g_captureData.mainWindow) { g_captureData.mainWindow = this; }
    ~FakeMainWindow() override { g_captureData.mainWindow = m_previous; }

    bool isConnectedOrWarn() override { return false; }
    void setCurrentTask(int) override {}
    void showWait() override {}
    void showWaitWithText(int, const QString &) override {}
    void hideWait() override {}
    void homeDevice() override {}
    void homeDeviceWith(int) override {}
    void setTrayMenuEnabled(bool) override {}
    void stopPolling() override {}
    void restartPolling() override {}
    int pushStabilitySample(float) override { return 1; }
    memFile *reportBuffer() override { return nullptr; }
    int precision() const override { return displayPrecision; }
    void setPrecision(int) override {}
    void readModuleVersions(uint32_t *, uint32_t *) override {}
    void temperatureConversion(double &scale, double &offset) const override
    {
        scale = tempScale;
        offset = tempOffset;
    }
    int trackerTypeIndex() override { return 4; }
    bool isUlvarinOrDalvinPlus() override { return false; }
    bool isBuiltinAdministrator() override { return false; }
    QStatusBar *getStatusBar() override { return nullptr; }

private:
    MainWindowServices *m_previous;
};
