/*
 * Judges a pair of birdbath alignment picks from their azimuths and elevations, against the limits
 * of the header.
 */
#include "wizards/distance/bbalignmentcheck.h"

#include <cmath>

// fmod keeps the sign of its argument, so one shift brings d into (-180, 180]: 350 gives -10, -180
// gives 180.
float BbAlignmentCheck::wrapAzimuth(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}

BbAlignmentCheck::Verdict BbAlignmentCheck::check(Kind kind, float azimuth1, float elevation1, float azimuth2,
                                                  float elevation2)
{
    Verdict v;
    const float d = wrapAzimuth(azimuth2 - azimuth1);
    switch (kind) {
    case Outside:
        v.divAZ = d;
        v.divEL = elevation2 - elevation1;
        break;
    case Inside:
        // Inside the pair the targets lie half a turn apart.
        v.divAZ = d > 0 ? d - 180.0f : d + 180.0f;
        v.divEL = elevation2 - elevation1;
        break;
    case ScaleBar:
        v.divAZ = d;
        v.passed = std::fabs(d) >= kSeparationMin;
        return v;
    }
    v.passed = std::fabs(v.divAZ) <= kDivergenceLimit && std::fabs(v.divEL) <= kDivergenceLimit;
    return v;
}
