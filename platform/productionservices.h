// Owns the production services and installs them for its lifetime (main
// keeps one until it returns). Needs the QApplication to exist already.
#pragma once

#include "platform/services.h"

#include <memory>

class IniRegistryStore;
class LinuxUserIdentity;
class ExternalSoundPlayer;
class WidgetPrompts;
class SystemClock;
class BuildVersionInfo;

class ProductionServices {
public:
    ProductionServices();
    ~ProductionServices();
    ProductionServices(const ProductionServices &) = delete;
    ProductionServices &operator=(const ProductionServices &) = delete;

    IniRegistryStore &registry() { return *m_registry; }
    SystemClock &clock() { return *m_clock; }
    ExternalSoundPlayer &sound() { return *m_sound; }

private:
    Services m_previous;
    std::unique_ptr<IniRegistryStore> m_registry;
    std::unique_ptr<LinuxUserIdentity> m_identity;
    std::unique_ptr<ExternalSoundPlayer> m_sound;
    std::unique_ptr<WidgetPrompts> m_prompts;
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<BuildVersionInfo> m_versions;
};

// Creates and installs the production set.
std::unique_ptr<ProductionServices> installProductionServices();
