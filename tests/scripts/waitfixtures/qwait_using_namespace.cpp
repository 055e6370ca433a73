// QTest::qWait reached through using namespace QTest.
#include <QtTest>
using namespace QTest;
void waitsAWhile()
{
    qWait(100);
}
