// Waits on another program the tests start (a helper such as the FTP server
// or pdftotext, or the program itself): it runs apart from the GUI loop, so
// these count the wall, for the stall span, and turn no loop meanwhile.
#pragma once

#include "common/progresswait.h"

#include <QProcess>

namespace progress {

inline bool started(QProcess &process, Where where = Where())
{
    const detail::Waiting waiting(where, false);
    return process.waitForStarted(kStallMs);
}

inline bool finished(QProcess &process, Where where = Where())
{
    const detail::Waiting waiting(where, false);
    return process.waitForFinished(kStallMs);
}

// A whole line of its output; false once it has printed nothing for the span.
inline bool lineReady(QProcess &process, Where where = Where())
{
    const detail::Waiting waiting(where, false);
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(kStallMs))
            return false;
    }
    return true;
}

} // namespace progress
