// A loop of the test's own, ended by a timer.
#include <QEventLoop>
#include <QTimer>
void runsAWhile()
{
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
}
