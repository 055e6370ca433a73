// A main window stand-in for the settings dialogs: inert services, except
// that it records the precisions the pages set and answers the built-in
// administrator test as told (setting admin, as the main window does). Installed as
// g_captureData.mainWindow for its lifetime.
#pragma once

#include "tests/common/installedmainwindow.h"

#include <QList>

class RecordingMainWindow : public InstalledMainWindow {
public:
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
};
