/*
 * Blocks the calling thread for 20 milliseconds, running no events.
 */
#include <QThread>
void waitsAMoment()
{
    QThread::msleep(20);
}
