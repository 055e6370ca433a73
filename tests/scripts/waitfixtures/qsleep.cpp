// QTest::qSleep used as a wait: the reply is expected by then.
#include <QtTest>
void waitsForTheReply(const bool &replied)
{
    QTest::qSleep(200);
    QVERIFY(replied);
}
