/*
 * Processes events until done is set or three seconds pass.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
bool waitsFor(const bool &done)
{
    const QDeadlineTimer deadline(3000);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents();
    return done;
}
