// Preloaded into every test of the plain build: a test that starts a thread
// of its own (the simulated tracker's worker, the data sampler, a thread of
// the test) must also run under ThreadSanitizer. QV_THREAD_PROBE names the
// test and says whether it does ("<name>:tsan" or "<name>:plain"); a plain
// test that starts such a thread stops at once with a message.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <errno.h>
#include <execinfo.h>
#include <initializer_list>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

namespace {

using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);

struct Lookup {
    const void *address;
    int index = -1;
    int at = 0;
    const char *name = nullptr;
};

// Which loaded object holds address: 0 is the executable.
int objectOf(const void *address, const char **name)
{
    Lookup l{address};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *l = static_cast<Lookup *>(data);
            const auto a = reinterpret_cast<ElfW(Addr)>(l->address);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr) &p = info->dlpi_phdr[i];
                const ElfW(Addr) start = info->dlpi_addr + p.p_vaddr;
                if (p.p_type == PT_LOAD && a >= start && a < start + p.p_memsz) {
                    l->index = l->at;
                    l->name = info->dlpi_name;
                    return 1;
                }
            }
            ++l->at;
            return 0;
        },
        &l);
    *name = l.name ? l.name : "";
    return l.index;
}

// Frames inside these only pass the start on.
bool relay(const char *name)
{
    for (const char *lib : {"libstdc++", "libc.so", "libpthread", "libQt5Core", "threadprobe"})
        if (std::strstr(name, lib))
            return true;
    return false;
}

// Whether the first caller outside the thread machinery is the project's.
bool startedByProject()
{
    void *frames[32];
    const int n = backtrace(frames, 32);
    for (int i = 1; i < n; ++i) {
        const char *name = "";
        const int object = objectOf(frames[i], &name);
        if (object < 0 || relay(name))
            continue;
        return object == 0 || std::strstr(name, "libzemsim");
    }
    return false;
}

// Only the test process itself: programs it starts inherit the variable.
bool watched()
{
    const char *probe = std::getenv("QV_THREAD_PROBE");
    if (!probe)
        return false;
    const char *colon = std::strrchr(probe, ':');
    if (!colon || std::strcmp(colon + 1, "plain") != 0)
        return false;
    const size_t length = size_t(colon - probe);
    return std::strlen(program_invocation_short_name) == length &&
           std::strncmp(program_invocation_short_name, probe, length) == 0;
}

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr, void *(*start)(void *),
                              void *arg)
{
    static const Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (watched() && startedByProject()) {
        std::fprintf(stderr,
                     "%s starts a thread of its own but does not run under ThreadSanitizer: "
                     "add TSAN to its qv_add_test\n",
                     program_invocation_short_name);
        std::fflush(stderr);
        _exit(86);
    }
    return real(thread, attr, start, arg);
}
