/*
 * Keeps a sliding window of the last samples and judges the target moved, stable or unsteady from
 * their range and standard deviation.
 */
#include "core/stabilitywindow.h"

#include <algorithm>
#include <cmath>

namespace {
// More than this between the extremes means the target moved.
constexpr double kMaxRangeMm = 1.0;
} // namespace

int StabilityWindow::push(float sample, float threshold)
{
    if (m_count < kSize) {
        m_samples[m_count++] = sample;
        return Stable;
    }
    // Full window: drop the oldest, append the newest, keeping oldest-first order.
    std::copy(m_samples + 1, m_samples + kSize, m_samples);
    m_samples[kSize - 1] = sample;

    double maxValue = m_samples[0];
    double minValue = m_samples[0];
    double sum = 0.0;
    for (float v : m_samples) {
        maxValue = std::max(maxValue, static_cast<double>(v));
        minValue = std::min(minValue, static_cast<double>(v));
        sum += v;
    }
    const double mean = sum / kSize;
    double squares = 0.0;
    for (float v : m_samples)
        squares += (v - mean) * (v - mean);
    const double spread = std::sqrt(squares / (kSize - 1));

    // The range test comes first: a jump past 1 mm reads Moved even when the spread is low.
    if (std::fabs(maxValue - minValue) > kMaxRangeMm)
        return Moved;
    return spread < static_cast<double>(threshold) ? Stable : Unsteady;
}
