/*
 * Blocks the calling thread for 20 milliseconds using the standard library.
 */
#include <chrono>
#include <thread>
void waitsAMoment()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}
