/*
 * Creates one object per platform service, installs them as the current set in the constructor
 * and, in the destructor, reinstates the set that was installed before.
 */
#include "platform/productionservices.h"

#include "platform/buildversioninfo.h"
#include "platform/externalsoundplayer.h"
#include "platform/iniregistrystore.h"
#include "platform/linuxuseridentity.h"
#include "platform/systemclock.h"
#include "platform/widgetprompts.h"

// m_previous is declared first, so it copies the installed set before any new service exists.
ProductionServices::ProductionServices()
    : m_previous(services()), m_registry(std::make_unique<IniRegistryStore>()),
      m_identity(std::make_unique<LinuxUserIdentity>()), m_sound(std::make_unique<ExternalSoundPlayer>()),
      m_prompts(std::make_unique<WidgetPrompts>()), m_clock(std::make_unique<SystemClock>()),
      m_versions(std::make_unique<BuildVersionInfo>())
{
    // Every field is filled, so installServices replaces the whole set.
    Services set;
    set.registry = m_registry.get();
    set.identity = m_identity.get();
    set.sound = m_sound.get();
    set.prompts = m_prompts.get();
    set.clock = m_clock.get();
    set.versions = m_versions.get();
    installServices(set);
}

ProductionServices::~ProductionServices()
{
    restoreServices(m_previous);
}

std::unique_ptr<ProductionServices> installProductionServices()
{
    return std::make_unique<ProductionServices>();
}
