/*
 * Hashes the seed, channel and sample index with splitmix, then turns two uniforms from the result
 * into one standard normal value by Box-Muller.
 */
#include "noisesource.h"

#include <cmath>

namespace zemsim {

namespace {

uint64_t splitmix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Uniform in (0, 1].
double uniform(uint64_t bits)
{
    // The top 53 bits plus one, over 2^53, keep log(u1) in gauss away from zero.
    return (static_cast<double>(bits >> 11) + 1.0) / 9007199254740992.0;
}

} // namespace

double NoiseSource::gauss(Channel channel, uint64_t sample) const
{
    const uint64_t key = splitmix(m_seed ^ splitmix((static_cast<uint64_t>(channel) << 56) ^ sample));
    const double u1 = uniform(key);
    const double u2 = uniform(splitmix(key));
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
}

} // namespace zemsim
