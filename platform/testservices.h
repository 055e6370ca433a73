// Installs a full set of test doubles for its lifetime and restores the
// previous set afterwards. By default it also moves the working directory
// into a fresh temporary directory (and back), so sounds, settings files and
// logs written relative to it stay inside the test.
#pragma once

#include "platform/services.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class MemoryRegistryStore;
class FixedUserIdentity;
class RecordingSoundPlayer;
class ScriptedPrompts;
class ManualClock;
class FixedVersionInfo;

class TestServices {
public:
    enum WorkingDirectory { UseTemporaryDirectory, KeepWorkingDirectory };

    explicit TestServices(WorkingDirectory wd = UseTemporaryDirectory);
    ~TestServices();
    TestServices(const TestServices &) = delete;
    TestServices &operator=(const TestServices &) = delete;

    MemoryRegistryStore &registry() { return *m_registry; }
    FixedUserIdentity &identity() { return *m_identity; }
    RecordingSoundPlayer &sound() { return *m_sound; }
    ScriptedPrompts &prompts() { return *m_prompts; }
    ManualClock &clock() { return *m_clock; }
    FixedVersionInfo &versions() { return *m_versions; }

    // The temporary directory (exists whether or not it is the working one).
    QString dir() const { return m_dir.path(); }
    // Path of a file in the temporary directory.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    Services m_previous;
    QString m_previousWorkingDir;
    QTemporaryDir m_dir;
    std::unique_ptr<MemoryRegistryStore> m_registry;
    std::unique_ptr<FixedUserIdentity> m_identity;
    std::unique_ptr<RecordingSoundPlayer> m_sound;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<FixedVersionInfo> m_versions;
};
