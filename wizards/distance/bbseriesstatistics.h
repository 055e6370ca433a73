// Target distance of one measuring series: six picks, alternately on target 1
// and target 2, of which the first two pairs form the result.
#pragma once

#include <array>

class BbSeriesStatistics {
public:
    struct Point {
        float x = 0, y = 0, z = 0;
    };
    struct Result {
        double d1 = 0, d2 = 0; // distances of pairs 1 and 2
        double mean = 0;
        double rms = 0;
    };

    static constexpr int kPicks = 6;
    static constexpr double kRmsLimit = 0.005; // mm; exactly the limit passes

    // picks in the order taken: target 1, target 2, target 1, ...
    static Result compute(const std::array<Point, kPicks> &picks);
    // A spread that is not a number fails too.
    static bool passes(double rms) { return rms <= kRmsLimit; }
};
