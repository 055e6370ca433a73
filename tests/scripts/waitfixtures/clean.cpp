// Waits at the program's pace only; none of this fails the check. A comment
// may name QTest::qWait, qSleep or QThread::msleep(10); so may a string.
#include "common/progresswait.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <condition_variable>
#include <mutex>

void waits(QDialog &dialog, QPushButton &ok, QTimer &timer, const bool &done)
{
    QSignalSpy spy(&timer, &QTimer::timeout);
    QVERIFY(progress::waitFor([&] { return spy.count() > 0; }));
    QTRY_VERIFY(done);
    progress::pass(20);
    QTimer::singleShot(0, &dialog, [&] { ok.click(); });
    dialog.exec();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QVERIFY2(done, "not QTest::qWait(100) nor qSleep(5)");
}

void handsOver(std::mutex &mutex, std::condition_variable &cv, const bool &ready)
{
    std::unique_lock<std::mutex> lock(mutex);
    cv.wait(lock, [&] { return ready; });
}
