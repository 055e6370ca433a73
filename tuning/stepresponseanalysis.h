// Judges one captured forward step of a servo loop and moves its gains:
// finds the peak and the settling point, decides between more P, less P,
// more D or done, and keeps each gain inside the window of its loop type.
// No widgets: the tuning dialog hands it the samples and carries out the
// verdict.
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
        RaiseP,      // the peak passed the limit level
        LowerP,      // the response still rises at the end of the capture
        RaiseD,      // settled, but the residual after settling is too large
        DoneSettled, // reached the target and the residual is small
        DoneAtOnce,  // never passed the target: nothing left to damp
    };

    struct Result {
        float target = 0; // T used (Servo: first sample + S)
        float limit = 0;  // L
        int peak = 0;     // h
        float peakValue = 0;
        bool overshootExceeded = false;
        int settle = 0; // s
        bool residualTested = false;
        double residual = 0;   // R, when tested
        int turningPoints = 0; // after the peak (Servo only; 0 for Track)
        Verdict verdict = DoneAtOnce;
        bool done() const { return verdict == DoneSettled || verdict == DoneAtOnce; }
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

    // response: the N values of the capture, N ≥ 102.
    static Result analyse(const std::vector<double> &response, const Input &input);
};
