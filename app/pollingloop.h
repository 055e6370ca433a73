// What one tick of the main window's 200 ms loop decides from the latest
// real-time record: the colour of the readouts, the beam-break sound, the
// automatic re-home and the steps of the wireless loop-back check. No device
// calls and no widgets here; the main window carries out the decisions.
#pragma once

#include "zem/ZEMDevice.h"

class PollingLoop {
public:
    // Ticks of one loop-back check: the verdict on the one before the last.
    static constexpr int kLoopbackTicks = 50;

    struct Decision {
        bool newSample = false;
        int colourType = 0;
        bool playBeamBreak = false;
        bool requestHome = false;
        // Tick 49 of the loop-back check: show the verdict.
        bool showLoopbackVerdict = false;
        bool loopbackPresent = false;
        // Tick 50: stop the loop-back and abort.
        bool finishLoopback = false;
    };

    // 2 tracking with a valid distance, 1 tracking without, 0 otherwise.
    static int colourType(const REALTIME_INFO &rec);
    // admTemp2 carries the marker in its top 16 bits.
    static bool hasLoopbackMarker(float admTemp2);

    Decision tick(const REALTIME_INFO &rec, bool procedureRunning, bool homingInProgress);
    void startLoopback();

    int lastTimeStamp = 0;
    int previousOperationMode = 0;
    // The beam as the last new sample showed it (the re-home's judgement).
    bool lastBeamValid = true;
    // The beam as the sound last judged it. True before the first sample, so
    // a first sample with a broken beam sounds and a first good one stays quiet.
    bool soundedBeamValid = true;
    bool loopbackActive = false;
    int loopbackTicks = 0;
};
