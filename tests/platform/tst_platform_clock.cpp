/*
 * Two clocks are tested: ManualClock, whose time moves only through setNow and advanceMs, and
 * SystemClock. Both turn a wait through scaledMs: the milliseconds are divided by the scale and
 * truncated, the result is never below 1 and is held at INT_MAX. The manual clock's steady count
 * only goes forward. The system clock ignores scales below 1.
 */
#include "platform/manualclock.h"
#include "platform/systemclock.h"

#include <QtTest>
#include <climits>

class ClockTest : public QObject {
    Q_OBJECT

private slots:
    void scaledWait_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("expected");
        QTest::newRow("real time") << 2000 << 1.0 << 2000;
        QTest::newRow("hundred times faster") << 2000 << 100.0 << 20;
        // 2050 / 100 = 20.5, which truncates to 20.
        QTest::newRow("truncated") << 2050 << 100.0 << 20;
        // 50 / 1000 = 0.05 is raised to 1; a zero wait likewise becomes 1.
        QTest::newRow("never below 1") << 50 << 1000.0 << 1;
        QTest::newRow("zero wait") << 0 << 1.0 << 1;
        QTest::newRow("slower") << 100 << 0.5 << 200;
        // INT_MAX / 0.25 would be four times INT_MAX, so the result is held at INT_MAX.
        QTest::newRow("no overflow") << INT_MAX << 0.25 << INT_MAX;
    }
    void scaledWait()
    {
        QFETCH(int, ms);
        QFETCH(double, scale);
        QFETCH(int, expected);
        ManualClock clock;
        clock.setScale(scale);
        QCOMPARE(clock.scaledMs(ms), expected);
    }

    void manualTimeMovesOnlyWhenTold()
    {
        ManualClock clock;
        // One second before midnight, so that the 1500 ms step crosses the year boundary to
        // 00:00:00.500.
        const QDateTime start(QDate(2023, 12, 31), QTime(23, 59, 59));
        clock.setNow(start);
        QCOMPARE(clock.now(), start);
        // Setting the time is no time passing.
        QCOMPARE(clock.steadyMs(), qint64(0));
        clock.advanceMs(1500);
        QCOMPARE(clock.now(), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 500)));
        QCOMPARE(clock.steadyMs(), qint64(1500));
        // The steady clock never goes back.
        clock.advanceMs(-1000);
        // The wall time goes back 1000 ms to 23:59:59.500, while the steady count stays at 1500.
        QCOMPARE(clock.now(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 500)));
        QCOMPARE(clock.steadyMs(), qint64(1500));
        // A zero scale is not kept; the scale reads back as 1.0.
        clock.setScale(0);
        QCOMPARE(clock.scale(), 1.0);
    }

    void systemClockRunsAtRealSpeedUnlessSped()
    {
        SystemClock clock;
        QCOMPARE(clock.scaledMs(1234), 1234);
        clock.setScale(10);
        // 1234 / 10 = 123.4, which truncates to 123.
        QCOMPARE(clock.scaledMs(1234), 123);
        // It never slows the program's waits down.
        clock.setScale(0.1);
        QCOMPARE(clock.scaledMs(1234), 1234);
        // Read twice in a row, the steady count is non-negative and never decreasing.
        const qint64 first = clock.steadyMs();
        QVERIFY(first >= 0);
        QVERIFY(clock.steadyMs() >= first);
    }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "tst_platform_clock.moc"
