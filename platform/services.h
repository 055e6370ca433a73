// The platform services the program uses, reached through one small registry
// set up in main (production) or by a test (doubles).
#pragma once

class RegistryStore;
class UserIdentity;
class SoundPlayer;
class Prompts;
class Clock;
class VersionInfo;

struct Services {
    RegistryStore *registry = nullptr;
    UserIdentity *identity = nullptr;
    SoundPlayer *sound = nullptr;
    Prompts *prompts = nullptr;
    Clock *clock = nullptr;
    VersionInfo *versions = nullptr;
};

// The installed set. Every pointer is non-null once installServices ran.
const Services &services();
// Installs a set; null members keep the previous service. Also routes the
// device library's messages to the installed prompts.
void installServices(const Services &set);
// Replaces the whole set, null members included (restoring a saved set).
void restoreServices(const Services &set);

// The hook given to the device library: shows its message through the
// installed prompts, from whatever thread the library calls it on.
void deviceMessageHook(const char16_t *title, const char16_t *text, void *context);

// Shorthands; a missing service is a fatal error.
RegistryStore &registry();
UserIdentity &identity();
SoundPlayer &sound();
Prompts &prompts();
Clock &appClock();
VersionInfo &versions();
