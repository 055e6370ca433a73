// The straight line through the ADM calibration points: the ADM error
// (ADM - IFM) against the ADM distance, by least squares. Its slope and
// intercept are the linear terms the tracker subtracts from its ADM reading.
//
// A line is given only when the points can determine a slope:
//   - at least 3 points, every reading finite;
//   - their ADM distances span at least 2 m (nearest to farthest);
//   - they lie at at least 3 distinct distances, distances closer than
//     0.5 m to each other counting as one;
//   - the fit is well conditioned: the spread of the distances about their
//     mean (sum of squares) is at least 1e-6 of their sum of squares, so the
//     normal equations keep at least six of their digits.
// Picks at one place (the birdbath, one rail target) or a few centimetres
// apart otherwise give a slope made of noise that would replace a good one.
#pragma once

class AlcLinearFit {
public:
    enum Status {
        Valid,
        TooFewPoints,    // fewer than three points
        ShortSpan,       // the distances span less than kMinimumSpanMm
        TooFewDistances, // fewer than kMinimumDistances distinct distances
        IllConditioned,  // the spread is lost in the size of the distances
        NonFinite,       // a reading or a result is not a number
    };

    static constexpr int kMinimumPoints = 3;
    static constexpr double kMinimumSpanMm = 2000.0;
    static constexpr int kMinimumDistances = 3;
    static constexpr double kDistinctMm = 500.0;
    static constexpr double kMinimumRelativeSpread = 1e-6;

    // Points 0 to count - 1 of the two arrays, in mm.
    static AlcLinearFit compute(const float *admDistances, const float *ifmDistances, int count);

    bool valid() const { return status == Valid; }

    Status status = TooFewPoints;
    // Both hold float-precision values; 0 unless the fit is valid.
    double coefficientA = 0; // slope
    double coefficientB = 0; // intercept, mm
    // What the points cover (finite readings only).
    double spanMm = 0;
    int distinctDistances = 0;
};
