/*
 * Turns a refused step's code into text for the user, preferring the library's message. The text
 * is shown either as a warning or through the library's own box; code 0 shows nothing.
 */
#include "core/devicefailure.h"

#include "core/appcaption.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "zem/ZEMDevice.h"

#include <QCoreApplication>

QString DeviceFailure::describe(CZEMDevice *device, const QString &step, int code)
{
    QString text;
    zchar buffer[ZEM_TEXT_UNITS] = {};
    // The library text is used only when the lookup returns 0; without a device, the short form
    // follows.
    if (device && device->getZEMErrorMessage(code, buffer) == 0) {
        // The buffer is terminated here in case the library filled all of it.
        buffer[ZEM_TEXT_UNITS - 1] = 0;
        text = QString::fromUtf16(buffer).trimmed();
    }
    if (text.isEmpty())
        return QCoreApplication::translate("DeviceFailure", "%1 failed (error %2).").arg(step).arg(code);
    return QCoreApplication::translate("DeviceFailure", "%1 failed: %2 (error %3).")
        .arg(step, text)
        .arg(code);
}

bool DeviceFailure::tell(QWidget *parent, CZEMDevice *device, const QString &step, int code,
                         const QString &advice)
{
    if (code == 0)
        return false;
    QString text = describe(device, step, code);
    if (!advice.isEmpty())
        text += QLatin1Char(' ') + advice;
    prompts().warning(parent, QLatin1String(g_appCaption), text);
    return true;
}

bool DeviceFailure::show(CZEMDevice *device, int code)
{
    if (code == 0)
        return false;
    // Without a device nothing is shown, yet a nonzero code still counts as failed.
    if (device)
        device->DisplayZEMErrorMessage(code);
    return true;
}
