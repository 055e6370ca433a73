/*
 * Switches the tracker's optical switch to the ADM, with arguments chosen by the homing technique.
 */
#include "core/admopticalswitch.h"

#include "platform/clock.h"
#include "platform/services.h"
#include "zem/ZEMDevice.h"

#include <QThread>

namespace {
constexpr int kSettleMs = 500;
}

int AdmOpticalSwitch::prepare(CZEMDevice *device)
{
    CDevController controller(device);
    if (controller.isUlvarinWithNewHomingTechnic())
        return controller.OpticalSwitchMode(4, 24);
    const int code = controller.OpticalSwitchMode(3, 100);
    // Only a successful switch waits, for half a second as the application clock scales it.
    if (code == 0)
        QThread::msleep(static_cast<unsigned long>(appClock().scaledMs(kSettleMs)));
    return code;
}
