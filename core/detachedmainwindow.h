// Main window services that do nothing: no tracker, no report buffer, no
// status bar, a target always at rest. Stands in where a procedure is built
// without a main window, so that pages taking the services by reference need
// no null checks; test doubles derive from it and override what they watch.
#pragma once

#include "core/mainwindowservices.h"

class DetachedMainWindow : public MainWindowServices {
public:
    bool isConnectedOrWarn() override { return false; }
    void setCurrentTask(int) override {}
    void showWait() override {}
    void showWaitWithText(int, const QString &) override {}
    void hideWait() override {}
    void homeDevice() override {}
    void homeDeviceWith(int) override {}
    int abortTask() override { return device ? device->AbortTask() : 0; }
    void setTrayMenuEnabled(bool) override {}
    void stopPolling() override {}
    void restartPolling() override {}
    int pushStabilitySample(float) override;
    memFile *reportBuffer() override { return nullptr; }
    int precision() const override { return displayPrecision; }
    void setPrecision(int) override {}
    void readModuleVersions(uint32_t *, uint32_t *) override {}
    void temperatureConversion(double &scale, double &offset) const override;
    int trackerTypeIndex() override;
    bool isUlvarinOrDalvinPlus() override { return false; }
    bool isBuiltinAdministrator() override { return false; }
    QStatusBar *getStatusBar() override { return nullptr; }
    bool writeCaptureCsv(const TCKDATAMASK *, int, const GDATCAP_TYPE *, unsigned) override { return false; }
};
