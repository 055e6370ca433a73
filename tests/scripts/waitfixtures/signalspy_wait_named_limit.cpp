// QSignalSpy::wait with a named limit.
#include <QSignalSpy>
#include <QTimer>
constexpr int kLimit = 2000;
bool fires(QTimer &timer)
{
    auto spy = std::make_unique<QSignalSpy>(&timer, &QTimer::timeout);
    return spy->wait(kLimit);
}
