// What a procedure tells the user when the tracker refuses a step: the step
// in the user's words, the library's own text for the code, and the code.
#pragma once

#include <QString>

class CZEMDevice;
class QWidget;

class DeviceFailure {
public:
    DeviceFailure() = delete;

    // "<step> failed: <library text> (error <code>)."
    static QString describe(CZEMDevice *device, const QString &step, int code);
    // A warning with describe()'s text and the advice after it; nothing for
    // code 0. Returns whether the step failed.
    static bool tell(QWidget *parent, CZEMDevice *device, const QString &step, int code,
                     const QString &advice = QString());
    // The library's own message box for a failure code. Code 0 is no failure
    // and shows nothing: the library's text for it is a success, which an
    // error box must never show. Returns whether the call failed.
    static bool show(CZEMDevice *device, int code);
};
