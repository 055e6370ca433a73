// A main window stand-in for the settings dialogs: inert services, except
// that it records the precisions the pages set and answers the built-in
// administrator test as told (setting admin, as the main window does). Installed as
// g_captureData.mainWindow for its lifetime.
#pragma once

#include "core/capturedata.h"
#include "core/mainwindowservices.h"

#include <QList>

class RecordingMainWindow : public MainWindowServices {
public:
    RecordingMainWindow() : m_previous(g_captureData.mainWindow) { g_captureData.mainWindow = this; }
    ~RecordingMainWindow() override { g_captureData.mainWindow = m_previous; }

    QList<int> precisionCalls;
    bool builtinAdministrator = false;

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
    void setPrecision(int decimals) override
    {
        precisionCalls.append(decimals);
        displayPrecision = decimals;
    }
    void readModuleVersions(uint32_t *, uint32_t *) override {}
    void temperatureConversion(double &scale, double &offset) const override
    {
        scale = tempScale;
        offset = tempOffset;
    }
    int trackerTypeIndex() override { return 4; }
    bool isUlvarinOrDalvinPlus() override { return false; }
    bool isBuiltinAdministrator() override
    {
        if (builtinAdministrator)
            admin = true;
        return builtinAdministrator;
    }
    QStatusBar *getStatusBar() override { return nullptr; }

private:
    MainWindowServices *m_previous;
};
