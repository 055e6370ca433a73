// Starts a thread as a plain test: the probe must stop it before it runs.
#include <cstdio>
#include <thread>

int main()
{
    std::thread([] { std::puts("the thread ran"); }).join();
    return 0;
}
