// The ADM temperature compensation's fit: from samples taken with the
// compensation off, T0 (the knee's ADM temperature, as the tracker counts
// it) and the drift's slopes below and above the knee, one straight line per
// segment. No widgets; the dialog shows and sends what it gives.
#pragma once

#include <vector>

class ThermalFit {
public:
    // One sample: ADM temperature 1 (V), ADM minus laser distance (mm), air
    // temperature (°C).
    struct Sample {
        double admTemperature = 0;
        double admMinusLaser = 0;
        double airTemperature = 0;
    };

    enum class Outcome {
        Fitted,
        InvalidAir,        // no air temperature to count T0 from
        ShortSegment,      // a segment of fewer than two samples
        NoTemperatureRise, // the ADM temperature did not change over a segment
        Singular,          // the normal equations cannot be solved
    };

    struct Result {
        Outcome outcome = Outcome::InvalidAir;
        float t0 = 0;
        float slopes[2] = {0, 0};
        // Intercept and slope of each segment's line.
        double lines[2][2] = {{0, 0}, {0, 0}};
    };

    // Least squares polynomial of degree through (x, y), constant term first
    // into out (degree + 1 values). False, with out untouched, for fewer than
    // two points or normal equations that cannot be solved (a pivot below a
    // tolerance relative to their largest value).
    static bool fitPolynomial(const std::vector<double> &x, const std::vector<double> &y, int degree,
                              double *out);

    // Segment 1 holds samples 0 to split - 1, segment 2 the rest; T0 is
    // scale times the ADM temperature of sample split - 1, less the mean air
    // temperature.
    static Result fit(const std::vector<Sample> &samples, unsigned split, float scale);
};
