// Times Matrix::solve against Eigen's partial-pivot LU on the same systems,
// n = 3 to 20 with one right-hand side (the size of the polynomial fits).
// Both sides start from inputs they must not destroy, so each timed solve
// includes its own working copies.
#include "core/matrix.h"

#include <Eigen/Dense>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds per call of fn, best of five batches.
template <typename Fn> double nsPerCall(int calls, Fn fn)
{
    // Keeping the fastest batch leaves out batches slowed by other work on the machine.
    double best = 1e300;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            fn();
        const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        best = std::min(best, elapsed.count() / calls);
    }
    return best;
}

} // namespace

int main()
{
    const double target = 1.5;
    // A fixed seed, so every run times the same systems.
    std::mt19937_64 engine(20240601);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    // Each solve's first value is added here. volatile keeps the compiler from dropping solves
    // whose results are otherwise unused.
    volatile double sink = 0;
    int over = 0;

    std::printf("%4s %12s %12s %7s %12s %12s\n", "n", "Matrix ns", "Eigen ns", "ratio", "Matrix err",
                "Eigen err");
    for (int n = 3; n <= 20; ++n) {
        Eigen::MatrixXd a(n, n);
        Eigen::VectorXd b(n);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                a(i, j) = uniform(engine);
            b(i) = uniform(engine);
        }
        Matrix ma(n, n);
        Matrix mb(n, 1);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                ma.row(i)[j] = a(i, j);
            mb.row(i)[0] = b(i);
        }

        // Fewer calls for larger n: 222222 at n = 3, 5000 at n = 20.
        const int calls = 2000000 / (n * n);
        const double ours = nsPerCall(calls, [&] {
            // solve overwrites work and x, so each call solves fresh copies of ma and mb.
            Matrix work(ma);
            Matrix x(mb);
            work.solve(x, 1e-12);
            sink = sink + x.data[0];
        });
        const double eigen = nsPerCall(calls, [&] {
            const Eigen::VectorXd x = a.partialPivLu().solve(b);
            sink = sink + x(0);
        });

        Matrix work(ma);
        Matrix x(mb);
        // A zero return marks a failed solve, for which the error is printed as NaN.
        const int solved = work.solve(x, 1e-12);
        const Eigen::VectorXd ex = a.partialPivLu().solve(b);
        // Reads x's n values as one contiguous vector, as mb is n × 1.
        const Eigen::VectorXd ours_x = Eigen::Map<Eigen::VectorXd>(x.data, n);
        // The error is the largest absolute residual of a·x − b.
        const double ourErr = solved ? (a * ours_x - b).cwiseAbs().maxCoeff() : NAN;
        const double eigenErr = (a * ex - b).cwiseAbs().maxCoeff();

        const double ratio = ours / eigen;
        // Counts the sizes over target; a single one makes the summary say missed.
        if (ratio > target)
            ++over;
        std::printf("%4d %12.1f %12.1f %6.2fx %12.2e %12.2e\n", n, ours, eigen, ratio, ourErr, eigenErr);
    }
    std::printf("target: Matrix::solve at most %.1fx Eigen for every n; %s (%d size%s over)\n", target,
                over ? "missed" : "met", over, over == 1 ? "" : "s");
    return 0;
}
