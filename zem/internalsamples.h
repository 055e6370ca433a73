// The tracker samples internally at 1 kHz; an averaged reading is the mean
// of the internal samples of its period. The model keeps no history, so the
// samples of a period are read from the world as it stands at the period's
// end: an SMR on a path is followed along it, one placed by hand counts as
// there from the period's start. Not locked: the simulator owns the mutex.
#pragma once

#include "model.h"

#include <algorithm>
#include <cmath>

namespace zemsim {

class InternalSamples {
public:
    static constexpr double kPeriod = 1e-3; // s
    // At most this many samples per average; longer periods are thinned.
    static constexpr int kMaxSamples = 10000;

    // Calls f(t) for the time of each internal sample of [to - period, to],
    // the last at to; one sample when period is 0.
    template <class F> static void eachTime(double period, double to, F &&f)
    {
        const int n =
            period > 0 ? std::max(1, int(std::min(std::round(period / kPeriod), double(kMaxSamples)))) : 1;
        const double step = n > 1 ? std::max(kPeriod, period / n) : 0.0;
        for (int k = n - 1; k >= 0; --k)
            f(to - step * k);
    }

    // Calls f(record) for each internal sample of [to - period, to].
    template <class F>
    static void each(const Model &model, const NoiseSource &noise, double period, double to, F &&f)
    {
        REALTIME_INFO rt;
        eachTime(period, to, [&](double t) {
            model.fill(rt, t, noise);
            f(rt);
        });
    }

    // The record at `to` with its measured values the means over the period.
    static REALTIME_INFO averaged(const Model &model, const NoiseSource &noise, double period, double to);
    // The beam's spot on the photo sensor, the mean over the period.
    static PhotoSpot averagedSpot(const Model &model, const NoiseSource &noise, double period, double to);
};

} // namespace zemsim
