// What the diagnostics dialogs share in running a capture: the start with
// its first trigger, and the count followed while it runs. A refusal of the
// tracker is said with its code; the memory's failure is the caller's to say.
#pragma once

#include "core/capturesession.h"

class QWidget;

namespace DiagnosticsCapture {

enum class Started { Running, NoMemory, Refused };

// Starts request on device and triggers its first sample. A refused start
// or trigger is said (the capture stopped again); a buffer that cannot be
// had is not.
Started startAndTrigger(CaptureSession &session, CZEMDevice *device, const CaptureSession::Request &request,
                        QWidget *parent);

// Stops the session's capture; a refusal is said (the buffer then stays
// with the library). Returns whether it stopped.
bool stop(CaptureSession &session, QWidget *parent);

// The samples a running capture holds: the last count that could be read
// when the tracker cannot give it, the failure said once per capture.
class Count {
public:
    void restart()
    {
        m_last = 0;
        m_told = false;
    }
    int read(CaptureSession &session, QWidget *parent);

private:
    int m_last = 0;
    bool m_told = false;
};

} // namespace DiagnosticsCapture
