// A wizard's view of the layers below it: all of them are there.
#include "core/mainwindowservices.h"
#include "platform/services.h"
#include "settings/units.h"
#include "wizards/distance/admvrfwzd.h"
#include "zem/ZEMDevice.h"

int layerProbeWizardBelow()
{
    return AdmVrfWzd::refusesTrackerType(1) ? 1 : 0;
}
