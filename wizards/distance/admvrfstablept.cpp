#include "wizards/distance/admvrfstablept.h"

#include "core/mainwindowservices.h"
#include "wizards/distance/admvrfwzd.h"

namespace {
const AdmVrfPickPage::Variant kStable{
    50,
    QT_TRANSLATE_NOOP("AdmVrfPickPage", "Measured Points %1"),
    QT_TRANSLATE_NOOP("AdmVrfPickPage", "IFM(%1)\tADM(%2)\tIFM-ADM(%3)\tADM intensity(V)"),
    false,
    false,
    false,
};
// The take-point picture is held for at most 2 s of 50 ms ticks.
const StablePointTrigger::Params kTriggerParams{80, 40, 0.15f};
} // namespace

AdmVrfStablePt::AdmVrfStablePt(MainWindowServices &mainWindow, QWidget *parent)
    : AdmVrfPickPage(kStable, mainWindow, parent), m_trigger(kTriggerParams)
{
}

void AdmVrfStablePt::shown()
{
    m_trigger.reset();
    stability = StablePointTrigger::kStable;
    wzd()->setOption(QWizard::HaveCustomButton2, false);
}

void AdmVrfStablePt::afterPoll(const REALTIME_INFO &rt, int status)
{
    stability = parentWindow ? parentWindow->pushStabilitySample(rt.distance) : StablePointTrigger::kStable;
    const StablePointTrigger::Step step =
        m_trigger.tick(stability, !rt.pathError && status == 0, rt.admIntensity);
    if (step.trigger) {
        triggerPoint();
        playTriggeredSound();
    }
    switch (step.picture) {
    case StablePointTrigger::Picture::Unchanged:
        break;
    case StablePointTrigger::Picture::TakePoint:
        setWatermark(":/rsc/image/TakePoint.PNG");
        break;
    case StablePointTrigger::Picture::TargetWait:
        setWatermark(":/rsc/image/TargetWait.PNG");
        break;
    case StablePointTrigger::Picture::NextPosition:
        setWatermark(":/rsc/image/NextPos.PNG");
        break;
    }
}
