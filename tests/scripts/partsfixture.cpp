// A split test's stand-in for the parts check: functions with and without
// data rows, a row with spaces in its tag.
#include <QtTest>

class PartsFixture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {}
    void alone() {}
    void withRows_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("first") << 1;
        QTest::newRow("second row") << 2;
    }
    void withRows()
    {
        QFETCH(int, n);
        QVERIFY(n > 0);
    }
    void last() {}
    void cleanupTestCase() {}
};

QTEST_GUILESS_MAIN(PartsFixture)
#include "partsfixture.moc"
