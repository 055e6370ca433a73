// A window shown, waited for at the program's pace (QTest's own waits for
// windows give up on the wall).
#pragma once

#include "common/progresswait.h"

#include <QWidget>
#include <QWindow>

namespace progress {

// Its platform window can be painted.
inline bool waitForExposed(QWidget *widget, Where where = Where())
{
    return waitFor(
        [widget] {
            const QWindow *window = widget->window()->windowHandle();
            return window && window->isExposed();
        },
        5000, where);
}

// It has the keyboard focus of the application.
inline bool waitForActive(QWidget *widget, Where where = Where())
{
    return waitFor([widget] { return widget->isActiveWindow(); }, 5000, where);
}

} // namespace progress
