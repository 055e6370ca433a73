/*
 * Computes the mean and the population RMS about it in two passes, summing in double. For example,
 * {1, 3} gives a mean of 2, squares 1 + 1 = 2, and an RMS of sqrt(2 / 2) = 1.
 */
#include "wizards/distance/smrcheckstatistics.h"

#include <cmath>

SmrCheckStatistics::Spread SmrCheckStatistics::spread(const std::vector<float> &values)
{
    Spread out;
    if (values.empty())
        return out;
    const double n = static_cast<double>(values.size());
    double sum = 0.0;
    for (float v : values)
        sum += v;
    out.mean = static_cast<float>(sum / n);
    double squares = 0.0;
    for (float v : values) {
        const double d = static_cast<double>(v) - static_cast<double>(out.mean);
        squares += d * d;
    }
    out.rms = static_cast<float>(std::sqrt(squares / n));
    return out;
}
