// A loop that gives up after a span of the wall.
#include <QCoreApplication>
#include <QElapsedTimer>
bool waitsFor(const bool &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    return done;
}
