/*
 * Tests a dense Matrix of doubles stored row after row in data, with rows, cols and row() to reach
 * them. Construction turns a zero or negative size into 1 and zero-fills, and copy or assignment
 * takes shape and values. transpose() swaps the shape in place, and multiply(a, b) writes a*b into
 * a target whose shape must already match. solve() reduces a square system with row swaps and
 * overwrites the right-hand side with the solution. Every failing call must leave its matrices
 * exactly as they were, and the last test chains transpose, multiply and solve as a least-squares
 * fit.
 */
#include "core/matrix.h"

#include <QtTest>
#include <cmath>
#include <limits>

using Values = QVector<double>;
// Registering the vector type lets Values serve as a QTest data column and be compared with
// QCOMPARE.
Q_DECLARE_METATYPE(Values)

class TestMatrix : public QObject {
    Q_OBJECT
private slots:
    void construction_data();
    void construction();
    void copiesAreIndependent();
    void transpose_data();
    void transpose();
    void multiply_data();
    void multiply();
    void multiplyIntoAnOperand();
    void solve_data();
    void solve();
    void sizeMismatchChangesNothing_data();
    void sizeMismatchChangesNothing();
    void polynomialFitThroughNormalEquations();
};

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Fills the matrix row after row; QVector::value returns 0 past the end, so a short list pads the
// rest with zeros.
Matrix make(int rows, int cols, const Values &values)
{
    Matrix m(rows, cols);
    for (int i = 0; i < rows * cols; ++i)
        m.data[i] = values.value(i);
    return m;
}

// Copies rows*cols doubles from the start of data, so each comparison sees the whole matrix in row
// order.
Values valuesOf(const Matrix &m)
{
    return Values(m.data, m.data + m.rows * m.cols);
}

} // namespace

void TestMatrix::construction_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("expectedRows");
    QTest::addColumn<int>("expectedCols");
    // A zero or negative count becomes 1, so "0 x 5" gives one row of five zeros, not an empty
    // matrix.
    QTest::newRow("0 x 5") << 0 << 5 << 1 << 5;
    QTest::newRow("3 x 0") << 3 << 0 << 3 << 1;
    QTest::newRow("0 x 0") << 0 << 0 << 1 << 1;
    QTest::newRow("negative") << -2 << 4 << 1 << 4;
    QTest::newRow("2 x 3") << 2 << 3 << 2 << 3;
}

void TestMatrix::construction()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, expectedRows);
    QFETCH(int, expectedCols);
    const Matrix m(rows, cols);
    QCOMPARE(m.rows, expectedRows);
    QCOMPARE(m.cols, expectedCols);
    QCOMPARE(valuesOf(m), Values(expectedRows * expectedCols, 0.0));
    // row(r) must point at data + r*cols; the last row is checked because an off-by-one stride
    // shows up there first.
    QCOMPARE(m.row(expectedRows - 1), m.data + (expectedRows - 1) * expectedCols);
}

void TestMatrix::copiesAreIndependent()
{
    Matrix original = make(2, 2, {1, 2, 3, 4});
    Matrix copy(original);
    Matrix assigned(5, 1);
    assigned = original;
    // Changing the original after copying must not reach copy or assigned, so each owns its
    // storage. Assignment must also replace assigned's own 5x1 shape with 2x2.
    original.row(1)[0] = 99;
    QCOMPARE(valuesOf(copy), Values({1, 2, 3, 4}));
    QCOMPARE(assigned.rows, 2);
    QCOMPARE(assigned.cols, 2);
    QCOMPARE(valuesOf(assigned), Values({1, 2, 3, 4}));
}

void TestMatrix::transpose_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<Values>("values");
    QTest::addColumn<Values>("expected");
    // [1 2 3; 4 5 6] transposed is [1 4; 2 5; 3 6], which reads 1,4,2,5,3,6 row by row.
    QTest::newRow("2 x 3") << 2 << 3 << Values{1, 2, 3, 4, 5, 6} << Values{1, 4, 2, 5, 3, 6};
    QTest::newRow("column") << 3 << 1 << Values{7, 8, 9} << Values{7, 8, 9};
    QTest::newRow("square") << 2 << 2 << Values{1, 2, 3, 4} << Values{1, 3, 2, 4};
}

void TestMatrix::transpose()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(Values, values);
    QFETCH(Values, expected);
    Matrix m = make(rows, cols, values);
    m.transpose();
    QCOMPARE(m.rows, cols);
    QCOMPARE(m.cols, rows);
    QCOMPARE(valuesOf(m), expected);
}

void TestMatrix::multiply_data()
{
    QTest::addColumn<int>("targetRows");
    QTest::addColumn<int>("targetCols");
    QTest::addColumn<int>("aRows");
    QTest::addColumn<int>("aCols");
    QTest::addColumn<int>("bRows");
    QTest::addColumn<int>("bCols");
    QTest::addColumn<Values>("expected"); // empty: the target keeps its values

    // With a = [1 2 3; 4 5 6] and b = [1 2; 3 4; 5 6], the first entry is 1*1+2*3+3*5 = 22 and the
    // last is 4*2+5*4+6*6 = 64.
    QTest::newRow("2x3 * 3x2") << 2 << 2 << 2 << 3 << 3 << 2 << Values{22, 28, 49, 64};
    QTest::newRow("2x3 * 3x1") << 2 << 1 << 2 << 3 << 3 << 1 << Values{14, 32};
    // The inner sizes must agree and the target must be exactly aRows x bCols. Any mismatch must
    // keep the target's shape and its -1 values.
    QTest::newRow("inner sizes differ") << 2 << 2 << 2 << 3 << 2 << 2 << Values{};
    QTest::newRow("target has too many rows") << 3 << 2 << 2 << 3 << 3 << 2 << Values{};
    QTest::newRow("target has too few columns") << 2 << 1 << 2 << 3 << 3 << 2 << Values{};
}

void TestMatrix::multiply()
{
    QFETCH(int, targetRows);
    QFETCH(int, targetCols);
    QFETCH(int, aRows);
    QFETCH(int, aCols);
    QFETCH(int, bRows);
    QFETCH(int, bCols);
    QFETCH(Values, expected);
    // a = 1, 2, 3, ...; b = 1, 2, 3, ... row after row.
    Values counting;
    for (int i = 1; i <= 12; ++i)
        counting << i;
    const Matrix a = make(aRows, aCols, counting);
    const Matrix b = make(bRows, bCols, counting);
    // Filling the target with -1 shows whether a rejected multiply wrote anything.
    const Values before(targetRows * targetCols, -1.0);
    Matrix target = make(targetRows, targetCols, before);

    target.multiply(a, b);

    QCOMPARE(target.rows, targetRows);
    QCOMPARE(target.cols, targetCols);
    QCOMPARE(valuesOf(target), expected.isEmpty() ? before : expected);
}

void TestMatrix::multiplyIntoAnOperand()
{
    Matrix m = make(2, 2, {1, 2, 3, 4});
    const Matrix b = make(2, 2, {0, 1, 1, 0}); // swaps the columns
    // The target is also an operand, so the product must not read entries it has already
    // overwritten. [1 2; 3 4] times the swap gives [2 1; 4 3], and squaring that gives 2*2+1*4 =
    // 8, 2*1+1*3 = 5, 4*2+3*4 = 20, 4*1+3*3 = 13.
    m.multiply(m, b);
    QCOMPARE(valuesOf(m), Values({2, 1, 4, 3}));
    m.multiply(m, m);
    QCOMPARE(valuesOf(m), Values({8, 5, 20, 13}));
}

void TestMatrix::solve_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<Values>("a");
    QTest::addColumn<int>("m");
    QTest::addColumn<Values>("b");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("result");
    QTest::addColumn<Values>("expected"); // the solution, or b unchanged

    // The first pivot is the second row (4 > 2).
    QTest::newRow("2x2") << 2 << Values{2, 1, 4, 3} << 1 << Values{3, 7} << 1e-12 << 1 << Values{1, 1};
    QTest::newRow("1x1") << 1 << Values{4} << 1 << Values{8} << 1e-12 << 1 << Values{2};
    // A zero in the corner forces a pivot swap; two right-hand sides.
    QTest::newRow("3x3, two columns") << 3 << Values{0, 2, 1, 1, 1, 1, 2, 1, 0} << 2
                                      << Values{1, 1, 3, 3, 1, 4} << 1e-12 << 1 << Values{1, 2, -1, 0, 3, 1};
    // -4x+y = -7 and x+2y = 4 give x = 2, y = 1. The row is chosen by size, so -4 is taken as
    // pivot despite its sign.
    QTest::newRow("negative pivot") << 2 << Values{-4, 1, 1, 2} << 1 << Values{-7, 4} << 1e-12 << 1
                                    << Values{2, 1};

    // The second row is twice the first, so elimination leaves a zero second pivot. solve must
    // return 0 and keep b at 1, 2.
    QTest::newRow("singular") << 2 << Values{1, 2, 2, 4} << 1 << Values{1, 2} << 1e-12 << 0 << Values{1, 2};
    // The second pivot is exactly 0.25 after the first column's reduction.
    QTest::newRow("pivot equal to tolerance")
        << 2 << Values{4, 0, 0, 0.25} << 1 << Values{8, 1} << 0.25 << 1 << Values{2, 4};
    // A pivot equal to the tolerance is accepted, and one below it is refused.
    QTest::newRow("pivot just below tolerance")
        << 2 << Values{4, 0, 0, 0.25} << 1 << Values{8, 1} << 0.2500001 << 0 << Values{8, 1};
    // Even with a tolerance of 0 or below, an exact zero pivot is refused, so zero never counts as
    // reaching the tolerance.
    QTest::newRow("zero pivot, tolerance 0")
        << 2 << Values{1, 2, 2, 4} << 1 << Values{1, 2} << 0.0 << 0 << Values{1, 2};
    QTest::newRow("1x1 zero, tolerance 0") << 1 << Values{0} << 1 << Values{5} << 0.0 << 0 << Values{5};
    QTest::newRow("zero pivot, negative tolerance")
        << 1 << Values{0} << 1 << Values{5} << -1.0 << 0 << Values{5};
    // A NaN or infinite entry anywhere, as pivot, below it or in a later column, must make solve
    // return 0 with b untouched.
    QTest::newRow("NaN pivot") << 2 << Values{kNaN, 1, 1, 1} << 1 << Values{1, 2} << 0.0 << 0 << Values{1, 2};
    QTest::newRow("NaN below a good pivot")
        << 2 << Values{1, 1, kNaN, 1} << 1 << Values{1, 2} << 1e-12 << 0 << Values{1, 2};
    QTest::newRow("NaN in a later column")
        << 2 << Values{2, kNaN, 1, 1} << 1 << Values{1, 2} << 1e-12 << 0 << Values{1, 2};
    QTest::newRow("infinite pivot") << 2 << Values{kInf, 0, 0, 1} << 1 << Values{1, 2} << 0.0 << 0
                                    << Values{1, 2};
}

void TestMatrix::solve()
{
    QFETCH(int, n);
    QFETCH(Values, a);
    QFETCH(int, m);
    QFETCH(Values, b);
    QFETCH(double, tolerance);
    QFETCH(int, result);
    QFETCH(Values, expected);
    Matrix matrix = make(n, n, a);
    Matrix rhs = make(n, m, b);

    QCOMPARE(matrix.solve(rhs, tolerance), result);

    QCOMPARE(rhs.rows, n);
    QCOMPARE(rhs.cols, m);
    // A solution is checked within 1e-12 of the expected value, a failure bit for bit.
    for (int i = 0; i < n * m; ++i) {
        if (result == 1)
            QVERIFY2(std::fabs(rhs.data[i] - expected[i]) < 1e-12, qPrintable(QString::number(i)));
        else
            QCOMPARE(rhs.data[i], expected[i]); // bit for bit: a failed solve leaves b alone
    }
}

void TestMatrix::sizeMismatchChangesNothing_data()
{
    QTest::addColumn<int>("aRows");
    QTest::addColumn<int>("aCols");
    QTest::addColumn<int>("bRows");
    // A non-square a, or a b whose row count differs from a's, must be refused before anything is
    // written.
    QTest::newRow("not square") << 2 << 3 << 2;
    QTest::newRow("b has more rows") << 2 << 2 << 3;
    QTest::newRow("b has fewer rows") << 3 << 3 << 2;
}

void TestMatrix::sizeMismatchChangesNothing()
{
    QFETCH(int, aRows);
    QFETCH(int, aCols);
    QFETCH(int, bRows);
    const Values aValues{3, 1, 4, 1, 5, 9, 2, 6, 5};
    const Values bValues{2, 7, 1};
    Matrix a = make(aRows, aCols, aValues);
    Matrix b = make(bRows, 1, bValues);

    QCOMPARE(a.solve(b, 1e-12), 0);

    // mid trims the expected values to the rows*cols that make actually copied in.
    QCOMPARE(valuesOf(a), aValues.mid(0, aRows * aCols));
    QCOMPARE(valuesOf(b), bValues.mid(0, bRows));
}

// The way the temperature compensation uses it: normal equations of a
// least-squares fit, built with transpose and multiply, then solved.
void TestMatrix::polynomialFitThroughNormalEquations()
{
    // Fits y = 1+2x+3x² at six points: each row of v is [1, x, x²], so x = 2 gives y = 1+4+12 =
    // 17. The normal equations vᵀv·c = vᵀy then give back 1, 2, 3, since the data has no noise.
    const Values xs{-2, -1, 0, 1, 2, 3};
    Matrix v(xs.size(), 3);
    Matrix y(xs.size(), 1);
    for (int i = 0; i < xs.size(); ++i) {
        const double x = xs[i];
        v.row(i)[0] = 1;
        v.row(i)[1] = x;
        v.row(i)[2] = x * x;
        y.row(i)[0] = 1 + 2 * x + 3 * x * x;
    }
    // v is transposed through a copy because both v and vᵀ are needed for the two products.
    Matrix vt(v);
    vt.transpose();
    Matrix normal(3, 3);
    normal.multiply(vt, v);
    Matrix rhs(3, 1);
    rhs.multiply(vt, y);

    QCOMPARE(normal.solve(rhs, 1e-12), 1);
    QVERIFY(std::fabs(rhs.data[0] - 1) < 1e-9);
    QVERIFY(std::fabs(rhs.data[1] - 2) < 1e-9);
    QVERIFY(std::fabs(rhs.data[2] - 3) < 1e-9);
}

// No QApplication is created, since Matrix needs no event loop.
QTEST_APPLESS_MAIN(TestMatrix)
#include "tst_matrix.moc"
