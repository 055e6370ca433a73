/*
 * Processes events until done is set or three seconds pass on the steady clock.
 */
#include <QCoreApplication>
#include <chrono>
bool waitsFor(const bool &done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents();
    return done;
}
