/*
 * Blocks the calling thread until the given time point is reached.
 */
#include <thread>
template <typename Then> void waitsUntil(Then then)
{
    std::this_thread::sleep_until(then);
}
