// Takes a point by itself each time the target comes to rest after having
// been moved. Fed once per page tick with the stability verdict of the
// main window's sample window; says whether to trigger now and which picture
// the page should show. Pages differ only in the parameters, pictures
// included.
#pragma once

class StablePointTrigger {
public:
    struct Params {
        int okTicksNeeded = 80;     // a trigger needs more good ticks in a row than this
        unsigned holdTicks = 40;    // ticks the take-point picture is held at most
        float lowIntensity = 0.15f; // at or below: the held picture ends (V)
        // Resources of the pictures; null: the page keeps its picture.
        const char *takePointPicture = nullptr;
        const char *targetWaitPicture = nullptr;
        const char *nextPositionPicture = nullptr;
        // A trigger needs a move (a moved verdict) since the last one; off:
        // every return to rest triggers.
        bool needsMove = true;
        // The next-position picture only while the return is above lowIntensity.
        bool nextPositionNeedsIntensity = true;
    };

    // What the page shows after the tick; Unchanged leaves its picture as it is.
    enum class Picture { Unchanged, TakePoint, TargetWait, NextPosition };

    struct Step {
        bool trigger = false;
        Picture picture = Picture::Unchanged;
    };

    // Verdicts of the stability window.
    static constexpr int kMoved = 0;
    static constexpr int kStable = 1;

    explicit StablePointTrigger(const Params &params) : m_params(params) {}

    const Params &params() const { return m_params; }
    // The resource of a picture; null for Unchanged.
    const char *pictureName(Picture picture) const;

    // State of a freshly shown page: not armed, nothing pending.
    void reset();
    // One tick. readingOk: the beam is unbroken and the reading valid.
    Step tick(int stability, bool readingOk, float admIntensity);
    // A point the user took: held as one the trigger took.
    void pointTaken();
    // The point taken is in: nothing pending any more.
    void endPending();

    int okCount() const { return m_okCount; }
    bool armed() const { return m_armed; }
    bool triggerPending() const { return m_triggerPending; }
    unsigned pendingTicks() const { return m_pendingTicks; }
    int prevStability() const { return m_prevStability; }

private:
    Params m_params;
    int m_okCount = 0;
    unsigned m_pendingTicks = 0;
    bool m_triggerPending = false;
    bool m_armed = false;
    int m_prevStability = kStable;
};
