// Main window services that do nothing (the program's own stand-in for a
// missing main window). Test doubles derive from it and override only what
// their tests look at.
#pragma once

#include "core/detachedmainwindow.h"

using StubMainWindowServices = DetachedMainWindow;
