// Another thread's result awaited with a limit of the wall.
#include <chrono>
#include <future>
bool ready(std::future<int> &result)
{
    return result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}
