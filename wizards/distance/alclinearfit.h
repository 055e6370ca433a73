// The straight line through the ADM calibration points: the ADM error
// (ADM - IFM) against the ADM distance, by least squares. Its slope and
// intercept are the linear terms the tracker subtracts from its ADM reading.
#pragma once

class AlcLinearFit {
public:
    enum Status {
        Valid,
        TooFewPoints,    // fewer than three points
        ZeroDenominator, // every ADM distance the same
        NonFinite,       // a reading or a result is not a number
    };

    // Points 0 to count - 1 of the two arrays, in mm.
    static AlcLinearFit compute(const float *admDistances, const float *ifmDistances, int count);

    bool valid() const { return status == Valid; }

    Status status = TooFewPoints;
    // Both hold float-precision values; 0 unless the fit is valid.
    double coefficientA = 0; // slope
    double coefficientB = 0; // intercept, mm
};
