/*
 * Blocks the calling thread for 500 microseconds, running no events.
 */
#include <QThread>
void waitsAMoment()
{
    QThread::usleep(500);
}
