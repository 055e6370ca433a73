#include "core/matrix.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

Matrix::Matrix(int rows, int cols)
    : rows(std::max(rows, 1)), cols(std::max(cols, 1)), data(new double[size_t(this->rows) * this->cols]())
{
}

Matrix::Matrix(const Matrix &other)
    : rows(other.rows), cols(other.cols), data(new double[size_t(rows) * cols])
{
    std::copy(other.data, other.data + size_t(rows) * cols, data);
}

Matrix &Matrix::operator=(const Matrix &other)
{
    if (this != &other) {
        Matrix copy(other);
        std::swap(rows, copy.rows);
        std::swap(cols, copy.cols);
        std::swap(data, copy.data);
    }
    return *this;
}

Matrix::~Matrix()
{
    delete[] data;
}

void Matrix::multiply(const Matrix &a, const Matrix &b)
{
    if (rows != a.rows || cols != b.cols || a.cols != b.rows)
        return;
    if (this == &a || this == &b) {
        // Writing the product over an operand would read values already overwritten.
        Matrix product(rows, cols);
        product.multiply(a, b);
        std::swap(data, product.data);
        return;
    }
    for (int i = 0; i < rows; ++i) {
        double *out = row(i);
        const double *ai = a.row(i);
        for (int j = 0; j < cols; ++j) {
            double sum = 0.0;
            for (int k = 0; k < a.cols; ++k)
                sum += ai[k] * b.data[size_t(k) * b.cols + j];
            out[j] = sum;
        }
    }
}

void Matrix::transpose()
{
    std::unique_ptr<double[]> t(new double[size_t(rows) * cols]);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            t[size_t(j) * rows + i] = data[size_t(i) * cols + j];
    delete[] data;
    data = t.release();
    std::swap(rows, cols);
}

namespace {

// dst[k] -= src[k] * g; the rows are distinct, which lets the loop vectorise.
inline void subtractScaled(double *__restrict dst, const double *__restrict src, double g, int count)
{
    for (int k = 0; k < count; ++k)
        dst[k] -= src[k] * g;
}

} // namespace

int Matrix::solve(Matrix &b, double tolerance)
{
    if (rows != cols || b.rows != rows)
        return 0;
    const int n = rows;
    const int m = b.cols;

    // Rows are never moved: perm names the row standing at each position.
    std::vector<double> work(b.data, b.data + size_t(n) * m);
    std::vector<int> perm(n);
    double *w = work.data();
    for (int i = 0; i < n; ++i)
        perm[i] = i;

    for (int c = 0; c < n; ++c) {
        int best = c;
        double bestValue = std::fabs(row(perm[c])[c]);
        for (int pos = c + 1; pos < n; ++pos) {
            const double v = std::fabs(row(perm[pos])[c]);
            if (v > bestValue) {
                best = pos;
                bestValue = v;
            }
        }
        // A zero or non-finite pivot would spread inf/NaN into the result. A NaN
        // left below the pivot spreads along its row and fails a later column.
        if (tolerance > bestValue || bestValue == 0.0 || !std::isfinite(bestValue))
            return 0;

        std::swap(perm[c], perm[best]);
        const int p = perm[c];
        double *ap = row(p);
        double *wp = w + size_t(p) * m;
        const double f = ap[c];
        for (int j = c + 1; j < n; ++j)
            ap[j] /= f;
        for (int j = 0; j < m; ++j)
            wp[j] /= f;

        for (int r = c + 1; r < n; ++r) {
            const int q = perm[r];
            double *aq = row(q);
            const double g = aq[c];
            subtractScaled(aq + c + 1, ap + c + 1, g, n - c - 1);
            subtractScaled(w + size_t(q) * m, wp, g, m);
        }
    }

    // Back substitution. Each value is kept in a register while it takes its
    // subtractions (in ascending column order).
    for (int r = n - 2; r >= 0; --r) {
        const double *ar = row(perm[r]);
        double *wr = w + size_t(perm[r]) * m;
        for (int j = 0; j < m; ++j) {
            double v = wr[j];
            for (int s = r + 1; s < n; ++s)
                v -= w[size_t(perm[s]) * m + j] * ar[s];
            wr[j] = v;
        }
    }

    for (int i = 0; i < n; ++i)
        std::copy(w + size_t(perm[i]) * m, w + size_t(perm[i] + 1) * m, b.row(i));
    return 1;
}
