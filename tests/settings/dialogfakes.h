// A main window stand-in for the settings dialogs: inert services, except
// that it records the precisions the pages set and answers the built-in
// administrator test as told (setting admin, as the main window does). Installed as
// g_captureData.mainWindow for its lifetime.
#pragma once

#include "core/capturedata.h"
#include "tests/common/stubmainwindowservices.h"

#include <QList>

class RecordingMainWindow : public StubMainWindowServices {
public:
    RecordingMainWindow() : m_previous(g_captureData.mainWindow) { g_captureData.mainWindow = this; }
    ~RecordingMainWindow() override { g_captureData.mainWindow = m_previous; }

    QList<int> precisionCalls;
    bool builtinAdministrator = false;

    void setPrecision(int decimals) override
    {
        precisionCalls.append(decimals);
        displayPrecision = decimals;
    }
    bool isBuiltinAdministrator() override
    {
        if (builtinAdministrator)
            admin = true;
        return builtinAdministrator;
    }

private:
    MainWindowServices *m_previous;
};
