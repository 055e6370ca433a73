// "Nothing follows from the report": looked at before it may be in.
#include "common/progresswait.h"
#include "zem/ZEMSimControl.h"
#include <QtTest>
void nothingFollows(zemsim::Control &control, const bool &opened)
{
    control.releaseNextReport();
    progress::pass(20);
    QVERIFY(!opened);
}
