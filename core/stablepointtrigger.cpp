/*
 * A per-tick state machine: tick counts good readings and fires on the first stable verdict after
 * a non-stable one, then holds the take-point picture until holdTicks pass or the intensity drops.
 * pointTaken and endPending start and end that hold from outside.
 */
#include "core/stablepointtrigger.h"

const char *StablePointTrigger::pictureName(Picture picture) const
{
    switch (picture) {
    case Picture::TakePoint:
        return m_params.takePointPicture;
    case Picture::TargetWait:
        return m_params.targetWaitPicture;
    case Picture::NextPosition:
        return m_params.nextPositionPicture;
    case Picture::Unchanged:
        break;
    }
    return nullptr;
}

void StablePointTrigger::reset()
{
    m_okCount = 0;
    m_pendingTicks = 0;
    m_triggerPending = false;
    m_armed = false;
    m_prevStability = kStable;
}

StablePointTrigger::Step StablePointTrigger::tick(int stability, bool readingOk, float admIntensity)
{
    Step step;
    // Any bad reading restarts the run, so okTicksNeeded = 80 needs 81 good ticks in a row.
    m_okCount = readingOk ? m_okCount + 1 : 0;

    // The first steady tick after a move, once the beam has held long enough.
    if (stability == kStable && m_prevStability != kStable && m_okCount > m_params.okTicksNeeded &&
        (m_armed || !m_params.needsMove)) {
        step.trigger = true;
        step.picture = Picture::TakePoint;
        m_triggerPending = true;
        m_pendingTicks = 0;
        // Disarmed, so with needsMove set the next trigger waits for another Moved verdict.
        m_armed = false;
    }
    if (stability != kStable)
        step.picture = Picture::TargetWait;
    if (stability == kMoved)
        m_armed = true;

    if (m_triggerPending) {
        ++m_pendingTicks;
        // While held, TakePoint overrides TargetWait; the tick on which the hold ends never shows
        // NextPosition, because that branch is the else.
        if (m_pendingTicks >= m_params.holdTicks || admIntensity <= m_params.lowIntensity) {
            m_pendingTicks = 0;
            m_triggerPending = false;
        } else {
            step.picture = Picture::TakePoint;
        }
    } else if (stability == kStable && m_prevStability == kStable &&
               (admIntensity > m_params.lowIntensity || !m_params.nextPositionNeedsIntensity)) {
        step.picture = Picture::NextPosition;
    }
    m_prevStability = stability;
    return step;
}

void StablePointTrigger::pointTaken()
{
    m_triggerPending = true;
    m_pendingTicks = 0;
}

void StablePointTrigger::endPending()
{
    m_triggerPending = false;
    m_pendingTicks = 0;
}
