// What one tick of a point-taking page decides: re-homing on beam loss, the
// colour of the readouts, the picture, when the capture ends the page and
// when the stable-point trigger takes a point. No widgets and no device calls
// here; the page reads the tracker, polls its capture and asks the main
// window for the stability verdict, passes what it got, and carries out the
// decisions. Pages differ only in the parameters.
//
// A tick, in this order:
//   read(reading)         after reading the tracker (and, with the beam lost,
//                         whether a home may be asked)
//   polled(new, full)     after polling the capture
//   stable(stability)     when polled() asks for the stable-point step
#pragma once

#include "core/stablepointtrigger.h"
#include "zem/ZEMDevice.h"

class PickLoop {
public:
    struct Params {
        // A home on a tick with the beam lost while one may be asked; with
        // homesPerLoss > 0 only on the first so many lost ticks (a path
        // error while tracking starts the count again).
        int homesPerLoss = 0;
        // A valid reading turns the readouts normal even with the beam lost.
        bool validReadingClearsAlarm = false;
        // The beam-lost picture only on a tick that asks for a home.
        bool beamLostPictureWhenHoming = false;

        // Pictures; null: the page keeps the one it shows.
        const char *plainPicture = nullptr;
        const char *beamLostPicture = nullptr;
        const char *lowIntensityPicture = nullptr;
        float lowIntensity = 0.15f;     // below, with a valid reading: the low-intensity picture (V)
        bool plainWhenTracking = false; // with the beam held and a valid reading
        bool takePointWhilePending = false;
        bool plainWhenIdle = false; // neither low intensity nor a point pending
        bool plainOnNewPoint = false;

        // Points taken by the stable-point trigger instead of by the user.
        bool stablePoint = false;
        StablePointTrigger::Params trigger;
        // A good tick for the trigger: beam held and tracking; else beam held
        // and the reading valid.
        bool triggerNeedsTracking = false;
        // A full capture ends the tick before the stable-point step.
        bool finishBeforeTrigger = false;
    };

    struct Reading {
        REALTIME_INFO rt;
        int status = ZS_RT_INVALID; // 0: the record is valid
        // Read only with the beam lost: there is a device and no home runs.
        bool homeAllowed = false;
        bool pointPending = false; // a point the user picked has not arrived
    };

    enum class Readouts { Unchanged, Alarm, Normal };

    struct ReadDecision {
        bool beamLost = false;
        bool requestHome = false;
        bool showReadings = false; // the record is valid: show its distances
        Readouts readouts = Readouts::Unchanged;
        const char *picture = nullptr;
    };

    struct PollDecision {
        const char *picture = nullptr;
        bool finishNow = false;   // the capture is full: end the tick with it
        bool stableStep = false;  // ask the stability verdict, then stable()
        bool finishAfter = false; // the capture is full: after the stable step
    };

    struct StableDecision {
        bool trigger = false;
        const char *picture = nullptr;
    };

    explicit PickLoop(const Params &params) : m_params(params), m_trigger(params.trigger) {}

    // The beam is lost: a path error, or the tracker is not tracking.
    static bool beamLost(const REALTIME_INFO &rt);

    // A fresh showing of the page. The count of lost ticks carries on.
    void reset() { m_trigger.reset(); }

    ReadDecision read(const Reading &reading);
    PollDecision polled(bool newPoint, bool captureFull) const;
    StableDecision stable(int stability);

    const Params &params() const { return m_params; }
    const StablePointTrigger &trigger() const { return m_trigger; }
    // A point was taken and has not arrived (or its picture is still held).
    bool pointPending() const;
    int lostCount = 0; // lost ticks counted for homesPerLoss

private:
    Params m_params;
    StablePointTrigger m_trigger;
    Reading m_reading;
};
