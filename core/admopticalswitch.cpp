#include "core/admopticalswitch.h"

#include "platform/clock.h"
#include "platform/services.h"
#include "zem/ZEMDevice.h"

#include <QThread>

namespace {
constexpr int kSettleMs = 500;
}

void AdmOpticalSwitch::prepare(CZEMDevice *device)
{
    CDevController controller(device);
    if (controller.isUlvarinWithNewHomingTechnic()) {
        controller.OpticalSwitchMode(4, 24);
    } else {
        controller.OpticalSwitchMode(3, 100);
        QThread::msleep(static_cast<unsigned long>(appClock().scaledMs(kSettleMs)));
    }
}
