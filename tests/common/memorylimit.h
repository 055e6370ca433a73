// Makes this process's memory end a little beyond what it uses now, so that
// a large allocation fails as on a machine without the memory, until the
// object goes. Not under the sanitizers, whose shadow memory needs the room.
#pragma once

#include <QFile>
#include <sys/resource.h>
#include <unistd.h>

class MemoryLimit {
public:
    explicit MemoryLimit(rlim_t headroom)
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        static_cast<void>(headroom);
#else
        getrlimit(RLIMIT_AS, &m_previous);
        const rlim_t used = addressSpace();
        rlimit limit = m_previous;
        limit.rlim_cur = used + headroom;
        m_active = used > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
#endif
    }
    ~MemoryLimit()
    {
        if (m_active)
            setrlimit(RLIMIT_AS, &m_previous);
    }
    MemoryLimit(const MemoryLimit &) = delete;
    MemoryLimit &operator=(const MemoryLimit &) = delete;

    bool active() const { return m_active; }

private:
    // The process's address space now, bytes (the first field of statm, in pages).
    static rlim_t addressSpace()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(getpagesize());
    }

    rlimit m_previous{};
    bool m_active = false;
};
