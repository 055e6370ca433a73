// Keeps a page's tracker on its target while the page waits for the user:
// one home request per loss of the target, none while a measurement of the
// page's own runs (its task owns the tracker). The page reads the tracker,
// asks this rule, and homes when told and no home runs yet.
#pragma once

#include "zem/ZEMDevice.h"

class RehomeOnLoss {
public:
    // Tracking: Track mode with a clear beam path.
    static bool tracking(const REALTIME_INFO &rt);

    // One tick's record. True: request a home now (unless one is running).
    bool tick(const REALTIME_INFO &rt, bool measuring);
    // The page is shown again: the next loss counts as a new one.
    void clearLoss() { m_targetLost = false; }
    bool targetLost() const { return m_targetLost; }

private:
    bool m_targetLost = false;
    int m_count = 0; // idle ticks without tracking since tracking was last seen
};
