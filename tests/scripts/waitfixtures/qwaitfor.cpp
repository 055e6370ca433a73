// A condition awaited with a limit of the wall.
#include <QtTest>
bool waitsFor(const bool &done)
{
    return QTest::qWaitFor([&] { return done; }, 1000);
}
