#include "platform/services.h"

#include "platform/prompts.h"
#include "zem/ZEMDevice.h"

#include <QDebug>
#include <QString>
#include <QtGlobal>
#include <mutex>

namespace {

Services &installed()
{
    static Services set;
    return set;
}

// Held while the hook uses the prompts and while the set changes, so a test
// that swaps the set never pulls the prompts from under the library's thread.
std::mutex &hookMutex()
{
    static std::mutex m;
    return m;
}

template <typename T> T &required(T *service, const char *name)
{
    if (!service)
        qFatal("platform service '%s' is not installed", name);
    return *service;
}

void replace(const Services &set)
{
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        installed() = set;
    }
    // Set once and outside the lock: the library may hold its own lock while
    // it calls the hook.
    static std::once_flag hookSet;
    std::call_once(hookSet, [] { zemSetMessageHook(deviceMessageHook, nullptr); });
}

} // namespace

const Services &services()
{
    return installed();
}

void installServices(const Services &set)
{
    Services next = installed();
    if (set.registry)
        next.registry = set.registry;
    if (set.identity)
        next.identity = set.identity;
    if (set.sound)
        next.sound = set.sound;
    if (set.prompts)
        next.prompts = set.prompts;
    if (set.clock)
        next.clock = set.clock;
    if (set.versions)
        next.versions = set.versions;
    replace(next);
}

void restoreServices(const Services &set)
{
    replace(set);
}

void deviceMessageHook(const char16_t *title, const char16_t *text, void *)
{
    const QString t = title ? QString::fromUtf16(title) : QString();
    const QString m = text ? QString::fromUtf16(text) : QString();
    std::lock_guard<std::mutex> lock(hookMutex());
    if (Prompts *p = installed().prompts)
        p->deviceMessage(t, m);
    else
        qWarning().noquote() << t << m;
}

RegistryStore &registry()
{
    return required(installed().registry, "registry");
}

UserIdentity &identity()
{
    return required(installed().identity, "identity");
}

SoundPlayer &sound()
{
    return required(installed().sound, "sound");
}

Prompts &prompts()
{
    return required(installed().prompts, "prompts");
}

Clock &appClock()
{
    return required(installed().clock, "clock");
}

VersionInfo &versions()
{
    return required(installed().versions, "versions");
}
