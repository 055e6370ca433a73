/*
 * Judges a tracker record against a page's distance and elevation limits, then maps that verdict
 * to a guidance picture. judge() builds the Verdict that picture() reads, and both are static with
 * no state.
 */
#include "core/positiongate.h"

bool PositionGate::tracking(const REALTIME_INFO &rt)
{
    return !rt.distanceError && rt.operationMode == ModeTrack;
}

PositionGate::Verdict PositionGate::judge(const REALTIME_INFO &rt, const Limits &limits)
{
    Verdict v;
    v.tracking = tracking(rt);
    const double distance = rt.distance;
    const double elevation = rt.elevation;
    // The upper distance limit is excluded and the lower one included.
    v.distanceGood = v.tracking && distance < limits.distanceBelow && distance >= limits.distanceAtLeast;
    v.elevationGood = v.tracking && elevation >= limits.elevationMin && elevation <= limits.elevationMax;
    return v;
}

const char *PositionGate::picture(const Verdict &verdict, float elevation, bool picking, const Limits &limits,
                                  const Pictures &pictures)
{
    if (verdict.good())
        return pictures.good;
    // A running pick takes precedence over the elevation hints, so move-up and move-down show only
    // outside a pick.
    if (picking)
        return pictures.picking;
    if (elevation > limits.elevationMax)
        return pictures.moveDown;
    if (elevation < limits.elevationMin)
        return pictures.moveUp;
    return pictures.inBand;
}
