// Judges one captured forward step of a servo loop and moves its gains:
// finds the peak and the settling point, decides between more P, less P,
// more D, done, or a response that cannot be tuned on (it never came near
// the target or never settled there), and keeps each gain inside the window
// of its loop type. No widgets: the tuning dialog hands it the samples and
// carries out the verdict.
#pragma once

#include <vector>

class StepResponseAnalysis {
public:
    enum Mode { Servo = 0, Track = 1 };

    struct Gains {
        float proportional = 0, integral = 0, derivative = 0;
    };

    // What a tuning run is set to; target is T (Servo: recomputed from the
    // first sample, Track: kept).
    struct Input {
        Mode mode = Servo;
        bool ulvarinOrDalvinPlus = false;
        float step = 0;      // S
        float target = 0;    // T
        float overshoot = 0; // f
        Gains gains;         // as read from the tracker
    };

    enum Verdict {
        RaiseP,       // the peak passed the limit level
        LowerP,       // the response still rises at the end of the capture
        RaiseD,       // settled, but the residual after settling is too large
        Done,         // reached the target, settled and the residual is small
        NeverReached, // never came within the residual limit of the target
        NeverSettled, // no window of the moving RMS fell below its threshold
        TooShort,     // fewer samples than one settling window needs
    };

    struct Result {
        float target = 0; // T used (Servo: first sample + S)
        float limit = 0;  // L
        int peak = 0;     // h
        float peakValue = 0;
        bool overshootExceeded = false;
        bool reached = false;        // the peak came within the residual limit of T
        bool rising = false;         // the end of the response still climbs
        bool settled = false;        // the settle search found its point
        int settle = 0;              // s (N - 100 when none was found)
        bool residualTested = false; // the residual decided the verdict
        double residual = 0;         // R over s ... N - 2
        int turningPoints = 0;       // after the peak (Servo only; 0 for Track)
        Verdict verdict = TooShort;
        bool done() const { return verdict == Done; }
        // The run cannot go on from this response: nothing is to be offered.
        bool stops() const
        {
            return verdict == NeverReached || verdict == NeverSettled || verdict == TooShort;
        }
        Gains ending;
    };

    struct Window {
        float low, high;
    };
    struct Windows {
        Window proportional, integral, derivative;
    };
    static Windows windowsFor(Mode mode, bool ulvarinOrDalvinPlus);
    // Steps ΔP, ΔI, ΔD of a loop type.
    static Gains stepsFor(Mode mode, bool ulvarinOrDalvinPlus);
    // A gain outside its window (bounds inside) falls to the window's low bound.
    static float clamp(float value, const Window &window);

    // response: the N values of the capture; fewer than 102 are TooShort.
    static Result analyse(const std::vector<double> &response, const Input &input);
};
