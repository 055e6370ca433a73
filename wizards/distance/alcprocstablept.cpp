/*
 * Pick page built from the wizard's StableId variant. It references the ADM at the birdbath when
 * shown, and again after a lost beam whenever that tick sent the tracker home. A failed
 * referencing is reported through tellOnce under the BirdbathReference fault. Each referencing
 * starts from a zeroed bbCalibrationDistance.
 */
#include "wizards/distance/alcprocstablept.h"

#include "core/capturedata.h"
#include "core/devicefailure.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "wizards/distance/alcwizard.h"

#include <QThread>

namespace {
constexpr int kHomeSettleMs = 50;
} // namespace

ALCProcStablePt::ALCProcStablePt(MainWindowServices &mainWindow, QWidget *parent)
    : AdmPickPage(ALCWizard::pickPageVariant(ALCWizard::StableId), mainWindow, parent)
{
}

void ALCProcStablePt::calibrateAtBirdbath()
{
    bool done = false;
    int code = 0;
    const int result = CDevController(g_captureData.device)
                           .AdmBBCalibration(done, false, bbCalibrationDistance, code, wzd()->homeSmrIndex);
    if (result != 0)
        tellOnce(
            Fault::BirdbathReference,
            DeviceFailure::describe(g_captureData.device, tr("Referencing the ADM at the birdbath"), result));
}

void ALCProcStablePt::shown()
{
    bbCalibrationDistance = 0;
    // Blocks the GUI thread for the scaled 50 ms before referencing.
    QThread::msleep(static_cast<unsigned long>(appClock().scaledMs(kHomeSettleMs)));
    calibrateAtBirdbath();
}

void ALCProcStablePt::beamLost(bool homed)
{
    bbCalibrationDistance = 0;
    // Without a home request on this tick, the tracker is not at the birdbath to reference.
    if (homed)
        calibrateAtBirdbath();
}
