/*
 * Fixed answers of the do-nothing window: every sample counts as stable, the tracker type is
 * unknown, and the temperature conversion reports the window's own members.
 */
#include "core/detachedmainwindow.h"

#include "core/stablepointtrigger.h"
#include "core/trackerinfo.h"

int DetachedMainWindow::pushStabilitySample(float)
{
    return StablePointTrigger::kStable;
}

void DetachedMainWindow::temperatureConversion(double &scale, double &offset) const
{
    scale = tempScale;
    offset = tempOffset;
}

int DetachedMainWindow::trackerTypeIndex()
{
    return TrackerInfo::Unknown;
}
