#include "tuning/stepresponseanalysis.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWindow = 100; // samples of the moving RMS
} // namespace

StepResponseAnalysis::Windows StepResponseAnalysis::windowsFor(Mode mode, bool ulvarinOrDalvinPlus)
{
    if (mode == Servo)
        return {{900, 1500}, {3, 20}, {3000, 7000}};
    if (ulvarinOrDalvinPlus)
        return {{70, 150}, {3, 9}, {100, 600}};
    return {{60, 90}, {5, 9}, {400, 600}};
}

StepResponseAnalysis::Gains StepResponseAnalysis::stepsFor(Mode mode, bool ulvarinOrDalvinPlus)
{
    if (mode == Servo)
        return {10.0f, 0.1f, 10.0f};
    return {0.1f, 0.01f, ulvarinOrDalvinPlus ? 10.0f : 1.0f};
}

float StepResponseAnalysis::clamp(float value, const Window &window)
{
    return (value < window.low || value > window.high) ? window.low : value;
}

StepResponseAnalysis::Result StepResponseAnalysis::analyse(const std::vector<double> &v, const Input &in)
{
    Result r;
    const int n = int(v.size());
    if (n < kWindow + 2)
        return r;
    const float s = in.step;
    r.target = in.mode == Servo ? float(double(s) + v[0]) : in.target;
    const float t = r.target;
    // What still counts as on the target: the residual's limit.
    const double limit = 0.01 * double(s);

    std::vector<float> e(size_t(n - 1));
    for (int k = 0; k <= n - 2; ++k) {
        const double d = v[size_t(k)] - double(t);
        e[size_t(k)] = float(d * d);
    }

    // Limit, peak (earliest of equal maxima) and the overshoot.
    r.limit = in.mode == Track ? t + in.overshoot * s : t + s;
    r.peak = 0;
    for (int k = 1; k <= n - 2; ++k)
        if (v[size_t(k)] > v[size_t(r.peak)])
            r.peak = k;
    r.peakValue = float(v[size_t(r.peak)]);
    r.overshootExceeded = r.peakValue > r.limit;
    r.reached = double(r.peakValue) >= double(t) - limit;

    // Still rising: over the last window the second half stands higher than
    // the first by more than the limit, and higher than anything before it.
    // Judged on means, so one noisy sample near the end decides nothing.
    const int half = kWindow / 2;
    double early = 0, late = 0, before = v[0];
    for (int k = n - kWindow; k < n - half; ++k)
        early += v[size_t(k)];
    for (int k = n - half; k < n; ++k)
        late += v[size_t(k)];
    for (int k = 1; k < n - kWindow; ++k)
        before = std::max(before, v[size_t(k)]);
    early /= half;
    late /= half;
    r.rising = late - early > limit && late >= before;

    // Settle point: the first window whose RMS falls below the threshold.
    const double theta = in.mode == Servo ? 0.01 * double(s) : 50.0;
    r.settle = n - kWindow;
    for (int k = 0; k <= n - 1 - kWindow; ++k) {
        float sum = 0;
        for (int j = k; j < k + kWindow; ++j)
            sum += e[size_t(j)];
        if (std::sqrt(double(sum / float(kWindow))) < theta) {
            r.settle = k;
            r.settled = true;
            break;
        }
    }
    float sum = 0;
    for (int k = r.settle; k <= n - 2; ++k)
        sum += e[size_t(k)];
    r.residual = std::sqrt(double(sum / float(n - 1 - r.settle)));

    const Windows w = windowsFor(in.mode, in.ulvarinOrDalvinPlus);
    const Gains step = stepsFor(in.mode, in.ulvarinOrDalvinPlus);
    float p = clamp(in.gains.proportional, w.proportional);
    float i = clamp(in.gains.integral, w.integral);
    float d = clamp(in.gains.derivative, w.derivative);

    if (r.overshootExceeded) {
        p += step.proportional;
        r.verdict = RaiseP;
    } else if (r.rising) {
        p -= step.proportional;
        r.verdict = LowerP;
    } else if (!r.reached) {
        r.verdict = NeverReached;
    } else if (!r.settled) {
        r.verdict = NeverSettled;
    } else {
        // Whatever rings on after settling is D's to damp.
        r.residualTested = true;
        if (r.residual > limit) {
            d += step.derivative;
            r.verdict = RaiseD;
        } else {
            r.verdict = Done;
        }
    }

    if (in.mode == Servo) {
        for (int k = r.peak + 1; k <= n - 2; ++k) {
            const double a = v[size_t(k - 1)], b = v[size_t(k)], c = v[size_t(k + 1)];
            if ((b > a && b > c) || (a > b && c > b))
                ++r.turningPoints;
        }
        if (r.turningPoints > 1)
            i -= step.integral;
    }
    r.ending = {p, i, d};
    return r;
}
