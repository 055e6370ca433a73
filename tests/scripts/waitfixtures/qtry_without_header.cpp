// QTRY_ counting the wall: the pace header is not included.
#include <QtTest>
void waitsFor(const bool &done)
{
    QTRY_VERIFY(done);
}
