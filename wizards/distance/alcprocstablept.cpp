#include "wizards/distance/alcprocstablept.h"

#include "core/capturedata.h"
#include "core/mainwindowservices.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/distance/alcwizard.h"

#include <QThread>

namespace {
const ALCPickPage::Variant kStable{
    QT_TRANSLATE_NOOP("ALCPickPage", "Measured Points %1"),
    QT_TRANSLATE_NOOP("ALCPickPage", "Measure Points %1"),
    ":/rsc/image/ADMLin_Intensity_Warning.PNG",
    false,
    false,
};
// The take-point picture is held for at most 1 s of 50 ms ticks.
const StablePointTrigger::Params kTriggerParams{80, 20, 0.15f};
const char *const kTriggeredSound = "ZEM_Sound/Triggered.wav";
constexpr int kHomeSettleMs = 50;
} // namespace

ALCProcStablePt::ALCProcStablePt(MainWindowServices &mainWindow, QWidget *parent)
    : ALCPickPage(kStable, mainWindow, parent), m_trigger(kTriggerParams)
{
}

void ALCProcStablePt::calibrateAtBirdbath()
{
    bool done = false;
    int code = 0;
    CDevController(g_captureData.device)
        .AdmBBCalibration(done, false, bbCalibrationDistance, code, wzd()->homeSmrIndex);
}

void ALCProcStablePt::shown()
{
    ALCWizard *w = wzd();
    w->setOption(QWizard::HaveCustomButton2, false);
    m_trigger.reset();
    bbCalibrationDistance = 0;
    if (CZEMDevice *device = g_captureData.device)
        device->Home(w->homeSmrIndex);
    QThread::msleep(static_cast<unsigned long>(appClock().scaledMs(kHomeSettleMs)));
    calibrateAtBirdbath();
}

void ALCProcStablePt::beamLost(bool homed)
{
    bbCalibrationDistance = 0;
    if (homed)
        calibrateAtBirdbath();
}

void ALCProcStablePt::afterPoll(const REALTIME_INFO &rt, bool beamGood)
{
    const int stability =
        parentWindow ? parentWindow->pushStabilitySample(rt.distance) : StablePointTrigger::kStable;
    const StablePointTrigger::Step step = m_trigger.tick(stability, beamGood, rt.admIntensity);
    if (step.trigger) {
        setWatermark(":/rsc/image/ADMTakePoint.PNG");
        triggerPoint();
        sound().playSync(QLatin1String(kTriggeredSound));
    }
    switch (step.picture) {
    case StablePointTrigger::Picture::Unchanged:
        break;
    case StablePointTrigger::Picture::TakePoint:
        setWatermark(":/rsc/image/ADMTakePoint.PNG");
        break;
    case StablePointTrigger::Picture::TargetWait:
        setWatermark(":/rsc/image/ADMTargetWait.PNG");
        break;
    case StablePointTrigger::Picture::NextPosition:
        setWatermark(":/rsc/image/ADMNextPos.PNG");
        break;
    }
}
