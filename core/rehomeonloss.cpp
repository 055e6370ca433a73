#include "core/rehomeonloss.h"

bool RehomeOnLoss::tracking(const REALTIME_INFO &rt)
{
    return rt.operationMode == ModeTrack && !rt.pathError;
}

bool RehomeOnLoss::tick(const REALTIME_INFO &rt, bool measuring)
{
    if (tracking(rt)) {
        if (m_targetLost) {
            m_targetLost = false;
            m_count = 0;
        }
        return false;
    }
    bool wanted = false;
    if (!measuring) {
        ++m_count;
        m_targetLost = true;
        wanted = m_count < 2;
    }
    // A broken beam in Track: the tracker still believes it follows, so
    // every idle tick asks again until the home is under way.
    if (rt.pathError && rt.operationMode == ModeTrack)
        m_count = 0;
    return wanted;
}
