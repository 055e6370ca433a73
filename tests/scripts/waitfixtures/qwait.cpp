// A span of the wall: QTest::qWait.
#include <QtTest>
void waitsAWhile()
{
    QTest::qWait(100);
}
