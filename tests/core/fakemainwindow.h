// A main window stand-in for the core services: the shared members with
// inert services, installed as g_captureData.mainWindow for its lifetime.
#pragma once

#include "core/capturedata.h"
#include "tests/common/stubmainwindowservices.h"

class FakeMainWindow : public StubMainWindowServices {
public:
    FakeMainWindow() : m_previous(g_captureData.mainWindow) { g_captureData.mainWindow = this; }
    ~FakeMainWindow() override { g_captureData.mainWindow = m_previous; }

private:
    MainWindowServices *m_previous;
};
