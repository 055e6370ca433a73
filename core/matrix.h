// A small dense matrix of doubles, enough for the normal equations of a
// least-squares polynomial fit: product, transpose and a linear solve.
#pragma once

class Matrix {
public:
    // A size below 1 is taken as 1; the values start at 0.
    Matrix(int rows, int cols);
    Matrix(const Matrix &other);
    Matrix &operator=(const Matrix &other);
    ~Matrix();

    // First value of row i; no bounds check.
    double *row(int i) { return data + i * cols; }
    const double *row(int i) const { return data + i * cols; }

    // this := a * b when the sizes agree (this is a.rows x b.cols and
    // a.cols == b.rows); otherwise nothing changes. a or b may be this.
    void multiply(const Matrix &a, const Matrix &b);
    // In place: the sizes swap.
    void transpose();
    // Solves this * X = b by elimination with partial pivoting and puts X
    // into b; returns 1. Returns 0 without touching b when this is not square
    // or b has another row count, or when a column's best pivot is below
    // tolerance, zero or not finite. This matrix is working storage either
    // way and no longer holds its values afterwards.
    int solve(Matrix &b, double tolerance);

    int rows;
    int cols;
    double *data; // row after row, owned
};
