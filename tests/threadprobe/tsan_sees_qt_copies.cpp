// A deliberate race whose read is a copy Qt Core makes: ThreadSanitizer,
// with the project's suppressions, must still report it.
#include <QByteArray>
#include <atomic>
#include <cstdio>
#include <thread>

int main()
{
    static char buffer[64];
    std::atomic<bool> written{false};
    std::thread writer([&] {
        for (char &c : buffer)
            c = 'x';
        written.store(true, std::memory_order_relaxed); // no ordering: the race stays
    });
    while (!written.load(std::memory_order_relaxed))
        std::this_thread::yield();
    const QByteArray copy(buffer, int(sizeof buffer));
    writer.join();
    std::printf("%d\n", int(copy.size()));
    return 0;
}
