/*
 * Blocks the calling thread for one second, running no events.
 */
#include <QThread>
void waitsASecond()
{
    QThread::sleep(1);
}
