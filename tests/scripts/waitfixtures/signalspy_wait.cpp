// QSignalSpy::wait without a limit: five seconds of the wall.
#include <QSignalSpy>
#include <QTimer>
bool fires(QTimer &timer)
{
    QSignalSpy spy(&timer, &QTimer::timeout);
    return spy.wait();
}
