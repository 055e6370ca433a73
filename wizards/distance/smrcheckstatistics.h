// Spread of one column over the samples of an SMR check: the mean and the
// population standard deviation about it, as the tracker log reports them.
#pragma once

#include <vector>

class SmrCheckStatistics {
public:
    struct Spread {
        float mean = 0.0f;
        float rms = 0.0f;
    };

    // Sums run in double precision; mean and RMS are then rounded to float.
    // No values give 0 for both.
    static Spread spread(const std::vector<float> &values);
};
