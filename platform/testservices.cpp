/*
 * Swaps in a full set of test doubles for one object's lifetime. It saves the installed set,
 * optionally moves into a fresh temporary directory, and puts both back on destruction.
 */
#include "platform/testservices.h"

#include "platform/fixeduseridentity.h"
#include "platform/fixedversioninfo.h"
#include "platform/manualclock.h"
#include "platform/memoryregistrystore.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"

#include <QDir>
#include <QtGlobal>

// m_previous is copied from services() before anything is installed, so the destructor can restore
// exactly what was there before.
TestServices::TestServices(WorkingDirectory wd)
    : m_previous(services()), m_registry(std::make_unique<MemoryRegistryStore>()),
      m_identity(std::make_unique<FixedUserIdentity>()), m_sound(std::make_unique<RecordingSoundPlayer>()),
      m_prompts(std::make_unique<ScriptedPrompts>()), m_clock(std::make_unique<ManualClock>()),
      m_versions(std::make_unique<FixedVersionInfo>())
{
    if (!m_dir.isValid())
        qFatal("cannot create a temporary directory");
    // Only this branch fills m_previousWorkingDir. With KeepWorkingDirectory it stays empty, and
    // the destructor leaves the working directory alone.
    if (wd == UseTemporaryDirectory) {
        m_previousWorkingDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    Services set;
    set.registry = m_registry.get();
    set.identity = m_identity.get();
    set.sound = m_sound.get();
    set.prompts = m_prompts.get();
    set.clock = m_clock.get();
    set.versions = m_versions.get();
    // Every double is non-null, so replacing the whole set installs all six.
    restoreServices(set);
}

TestServices::~TestServices()
{
    // The members are destroyed after this body, so the temporary directory is removed only after
    // the working directory has left it.
    restoreServices(m_previous);
    if (!m_previousWorkingDir.isEmpty())
        QDir::setCurrent(m_previousWorkingDir);
}
