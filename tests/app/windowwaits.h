// What the main window's wait shows, and the warnings the user has read.
#pragma once

#include "mainwindowfixture.h"

namespace mwtest {

// The window waits for a home: its wait is up and the home marked running.
inline bool waitsForHome(MainWindow &window)
{
    return window.waitDlg->isVisible() && window.homingInProgress;
}

// Nothing of the wait is left.
inline bool waitOver(MainWindow &window)
{
    std::lock_guard<std::mutex> lock(window.taskMutex);
    return !window.waitDlg->isVisible() && !window.homingInProgress && window.currentTask == TaskNone;
}

inline QStringList warnings(TestServices &services)
{
    QStringList out;
    for (const ScriptedPrompts::Shown &shown : services.prompts().shown(ScriptedPrompts::Message))
        if (shown.icon == Prompts::Warning)
            out << shown.text;
    return out;
}

} // namespace mwtest
