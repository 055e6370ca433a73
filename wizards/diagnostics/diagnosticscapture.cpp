/*
 * Implements the helpers shared by the diagnostics dialogs. startAndTrigger sorts a start and its
 * first trigger into three outcomes. stop ends a session and reports a refusal. Count keeps the
 * last count that could be read.
 */
#include "wizards/diagnostics/diagnosticscapture.h"

#include "core/devicefailure.h"

#include <QCoreApplication>

DiagnosticsCapture::Started DiagnosticsCapture::startAndTrigger(CaptureSession &session, CZEMDevice *device,
                                                                const CaptureSession::Request &request,
                                                                QWidget *parent)
{
    const int started = session.start(device, request);
    // A failed start whose session reports a buffer failure returns NoMemory without stopping or
    // telling.
    if (started != 0 && session.bufferFailure() != CaptureSession::BufferFailure::None)
        return Started::NoMemory;
    // The trigger is sent only after a successful start; otherwise triggered stays 0 and the
    // start's own code is the one told.
    const int triggered = started == 0 ? device->TrackerCommandTrigger() : 0;
    if (started == 0 && triggered == 0)
        return Started::Running;
    // Any other failure stops the session before the code is reported.
    session.stop();
    if (started != 0)
        DeviceFailure::tell(parent, device,
                            QCoreApplication::translate("DiagnosticsCapture", "Starting the capture"),
                            started);
    else
        DeviceFailure::tell(
            parent, device,
            QCoreApplication::translate("DiagnosticsCapture", "Triggering the capture's first sample"),
            triggered);
    return Started::Refused;
}

bool DiagnosticsCapture::stop(CaptureSession &session, QWidget *parent)
{
    CZEMDevice *device = session.device();
    return !DeviceFailure::tell(parent, device,
                                QCoreApplication::translate("DiagnosticsCapture", "Stopping the capture"),
                                session.stop());
}

int DiagnosticsCapture::Count::read(CaptureSession &session, QWidget *parent)
{
    const int count = session.sampleCount();
    // An inactive session or a zero last code takes the new count and remembers it; otherwise the
    // remembered count is returned and the failure told only until restart clears m_told.
    if (!session.active() || session.lastCode() == 0) {
        m_last = count;
        return count;
    }
    if (!m_told) {
        m_told = true;
        DeviceFailure::tell(
            parent, session.device(),
            QCoreApplication::translate("DiagnosticsCapture", "Reading the number of captured points"),
            session.lastCode());
    }
    return m_last;
}
