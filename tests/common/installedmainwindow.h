// Main window services that do nothing, installed as the program's main
// window (g_captureData.mainWindow) for their lifetime. The stand-ins of the
// tests derive from it and override what they watch.
#pragma once

#include "core/capturedata.h"
#include "tests/common/stubmainwindowservices.h"

class InstalledMainWindow : public StubMainWindowServices {
public:
    InstalledMainWindow() : m_previous(g_captureData.mainWindow) { g_captureData.mainWindow = this; }
    ~InstalledMainWindow() override { g_captureData.mainWindow = m_previous; }
    InstalledMainWindow(const InstalledMainWindow &) = delete;
    InstalledMainWindow &operator=(const InstalledMainWindow &) = delete;

private:
    MainWindowServices *m_previous;
};
