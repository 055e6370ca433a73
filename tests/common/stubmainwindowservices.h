// Main window services that do nothing: a not-connected tracker, no report
// buffer, no status bar. Test doubles derive from it and override only what
// their tests look at.
#pragma once

#include "core/mainwindowservices.h"

class StubMainWindowServices : public MainWindowServices {
public:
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
};
