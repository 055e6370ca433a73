// How the six results of a full QVC are judged against the tracker's
// tolerances, and whether they may be written to its parameter file.
#pragma once

class QvcVerdict {
public:
    QvcVerdict() = delete;

    enum Status {
        OutOfTolerance = 0,
        WithinTolerance = 1,
        RepeatabilityError = 2, // the QVC task failed
        ResultsNotRead = 3,     // the task succeeded but its results could not be read
        TolerancesNotRead = 4,  // the results are there, the tolerances to judge them by are not
    };
    // A status with a verdict on the results, which may then be written.
    static bool judged(int status) { return status == OutOfTolerance || status == WithinTolerance; }

    // The tolerance that judges a result: 3 the squareness, 0 the two
    // offsets, 1 the two beam deviations, 5 the T-V distance.
    static int toleranceOf(int result);
    // Out when its size exceeds the tolerance; a result or tolerance that is
    // no number makes it out.
    static bool outOfTolerance(float result, float tolerance);
    static Status judge(const float results[6], const float tolerances[6]);
    // All fourteen values that would be written are numbers.
    static bool writable(const float values[14]);
};
