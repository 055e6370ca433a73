/*
 * Turns one tick's tracker reading, capture poll and stability verdict into decisions for a
 * point-taking page, all shaped by the Params given at construction. read() stores the reading,
 * and pointPending() and stable() work from that stored reading, so stable() needs read() first on
 * the same tick. lostCount carries over from tick to tick and limits how many homes a loss may ask
 * for.
 */
#include "core/pickloop.h"

bool PickLoop::beamLost(const REALTIME_INFO &rt)
{
    return rt.pathError || rt.operationMode != ModeTrack;
}

PickLoop::ReadDecision PickLoop::read(const Reading &reading)
{
    m_reading = reading;
    const REALTIME_INFO &rt = reading.rt;
    const bool valid = reading.status == 0;
    ReadDecision d;
    d.showReadings = valid;
    d.beamLost = beamLost(rt);
    if (d.beamLost) {
        ++lostCount;
        d.readouts = Readouts::Alarm;
        // With homesPerLoss 2, lost ticks one and two ask for a home (lostCount 1, then 2) and the
        // third does not; a value of zero or less asks on every lost tick where a home is allowed.
        d.requestHome =
            reading.homeAllowed && (m_params.homesPerLoss <= 0 || lostCount <= m_params.homesPerLoss);
        if (!m_params.beamLostPictureWhenHoming || d.requestHome)
            d.picture = m_params.beamLostPicture;
        if (rt.pathError && rt.operationMode == ModeTrack)
            lostCount = 0;
    }
    if (valid && (!d.beamLost || m_params.validReadingClearsAlarm)) {
        d.readouts = Readouts::Normal;
        if (!d.beamLost && m_params.plainWhenTracking)
            d.picture = m_params.plainPicture;
    }
    // This chain runs after the beam-lost and readouts steps, so whichever of its branches applies
    // overwrites the picture set above. Low intensity wins over a pending point, which wins over
    // the idle picture.
    if (valid && rt.admIntensity < m_params.lowIntensity)
        d.picture = m_params.lowIntensityPicture;
    else if (m_params.takePointWhilePending && pointPending())
        d.picture = m_params.trigger.takePointPicture;
    else if (m_params.plainWhenIdle)
        d.picture = m_params.plainPicture;
    return d;
}

bool PickLoop::pointPending() const
{
    return m_params.stablePoint ? m_trigger.triggerPending() : m_reading.pointPending;
}

PickLoop::PollDecision PickLoop::polled(bool newPoint, bool captureFull) const
{
    PollDecision d;
    if (newPoint && m_params.plainOnNewPoint)
        d.picture = m_params.plainPicture;
    d.finishNow = captureFull && m_params.finishBeforeTrigger;
    d.stableStep = m_params.stablePoint && !d.finishNow;
    d.finishAfter = captureFull && !m_params.finishBeforeTrigger;
    return d;
}

PickLoop::StableDecision PickLoop::stable(int stability)
{
    const REALTIME_INFO &rt = m_reading.rt;
    const bool good = !rt.pathError &&
                      (m_params.triggerNeedsTracking ? rt.operationMode == ModeTrack : m_reading.status == 0);
    const StablePointTrigger::Step step = m_trigger.tick(stability, good, rt.admIntensity);
    StableDecision d;
    d.trigger = step.trigger;
    d.picture = m_trigger.pictureName(step.picture);
    return d;
}
