// What dialogs and wizards of every subsystem use of the main window: the
// shared members and the main window's services. MainWindow (app/) derives
// from this, so code below app/ reaches the main window without including it.
#pragma once

#include "core/taskreportrelay.h"
#include "zem/ZEMDevice.h"

#include <QString>
#include <cstdint>
#include <mutex>

class DataSampler;
class memFile;
class QStatusBar;
class configuration;

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // Connection and tasks.
    virtual bool isConnectedOrWarn() = 0;
    virtual void setCurrentTask(int taskCode) = 0;
    virtual void showWait() = 0;
    virtual void showWaitWithText(int intervalMs, const QString &text) = 0;
    virtual void hideWait() = 0;
    virtual void homeDevice() = 0;
    virtual void homeDeviceWith(int smrIndex) = 0;
    // Aborts the tracker's running task. The aborted task reports nothing,
    // so nothing goes on waiting for its report. The library's result.
    virtual int abortTask() = 0;

    // Tray menu enable/disable around modal dialogs; polling timer pause.
    virtual void setTrayMenuEnabled(bool enabled) = 0;
    virtual void stopPolling() = 0;
    virtual void restartPolling() = 0;

    // Services.
    virtual int pushStabilitySample(float sample) = 0;
    virtual memFile *reportBuffer() = 0;
    virtual int precision() const = 0;
    virtual void setPrecision(int decimals) = 0;
    virtual void readModuleVersions(uint32_t library[4], uint32_t application[4]) = 0;
    virtual void temperatureConversion(double &scale, double &offset) const = 0;
    virtual int trackerTypeIndex() = 0;
    virtual bool isUlvarinOrDalvinPlus() = 0;
    virtual bool isBuiltinAdministrator() = 0;
    virtual QStatusBar *getStatusBar() = 0;
    // Saves count samples of a capture as CSV in the units on screen, to a
    // file the user names. False for a null buffer and for a file that could
    // not be written (reported; the caller keeps its samples); true once the
    // file is written and closed, or when the user cancelled the dialog.
    virtual bool writeCaptureCsv(const TCKDATAMASK *mask, int wordsPerSample, const GDATCAP_TYPE *buffer,
                                 unsigned count) = 0;

    // The window's taskReport signal, for type-checked connections from
    // below app/ (MainWindowAccess::onTaskReport).
    TaskReportRelay taskReports;

    // Shared members (read and written by dialogs and wizards).
    CZEMDevice *device = nullptr;
    DataSampler *dataSampler = nullptr;
    configuration *configDialog = nullptr;
    // Guards currentTask and the task flags (std::mutex: visible to ThreadSanitizer).
    std::mutex taskMutex;
    int currentTask = 0;
    int currentSmrIndex = 0;
    bool procedureRunning = false;
    bool goToFbAfter1PQvc = false;
    bool admin = false;
    uint32_t customFlags = 0;
    bool dataLoggingFlags[7] = {};
    QString lastSavePath;
    bool utilityMode = false;
    bool ulvarinWithOpticalSwitch = false;
    int lengthUnit = 0;
    int temperatureUnit = 0;
    int pressureUnit = 0;
    int languageIndex = 0;
    int deviceType = 0;
    double lengthScale = 1.0;
    double tempScale = 1.0;
    double tempOffset = 0.0;
    int displayPrecision = 3;
    float stabilityThreshold = 0.005f;
    float smrAdmOffset = 0.0f;
    int dataCollectionKind = 0;
};
