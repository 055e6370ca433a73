#include "app/pollingloop.h"

#include <cstdint>
#include <cstring>

namespace {
constexpr uint32_t kLoopbackMarker = 0x3E48;
} // namespace

int PollingLoop::colourType(const REALTIME_INFO &rec)
{
    if (rec.operationMode != ModeTrack)
        return 0;
    return rec.distanceError ? 1 : 2;
}

bool PollingLoop::hasLoopbackMarker(float admTemp2)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &admTemp2, sizeof bits);
    return (bits >> 16) == kLoopbackMarker;
}

void PollingLoop::startLoopback()
{
    loopbackTicks = 0;
    loopbackActive = true;
}

PollingLoop::Decision PollingLoop::tick(const REALTIME_INFO &rec, bool procedureRunning,
                                        bool homingInProgress)
{
    Decision d;
    d.colourType = colourType(rec);
    const bool beamBroken = rec.distanceError;
    // The sound remembers what it last judged at every tick, so one change
    // sounds once however many ticks see it, even when the record changed
    // without a new time stamp.
    d.playBeamBreak = soundedBeamValid == beamBroken && rec.operationMode != ModePosition;
    soundedBeamValid = !beamBroken;

    if (rec.timeStamp != lastTimeStamp) {
        d.newSample = true;
        // Only the step from a tracked, valid sample to a lost one re-homes,
        // so a tracker that stays lost is homed once.
        const bool lost =
            (beamBroken && rec.operationMode == ModeTrack) || rec.operationMode == ModeTrackIdle;
        d.requestHome = procedureRunning && lost && previousOperationMode == ModeTrack && lastBeamValid &&
                        !homingInProgress;
        lastTimeStamp = rec.timeStamp;
        previousOperationMode = rec.operationMode;
        lastBeamValid = !beamBroken;
    }

    if (loopbackActive) {
        ++loopbackTicks;
        if (loopbackTicks < kLoopbackTicks) {
            if (loopbackTicks == kLoopbackTicks - 1) {
                d.showLoopbackVerdict = true;
                d.loopbackPresent = hasLoopbackMarker(rec.admTemp2);
            }
        } else {
            loopbackTicks = 0;
            loopbackActive = false;
            d.finishLoopback = true;
        }
    }
    return d;
}
