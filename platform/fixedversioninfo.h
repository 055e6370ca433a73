// Versions for tests: 4.19.2.1 and 1.0.0.0 unless set otherwise.
#pragma once

#include "platform/versioninfo.h"

// Answers whatever versions it holds, so tests can pick the program and library versions.
class FixedVersionInfo : public VersionInfo {
public:
    FixedVersionInfo();

    ModuleVersion programVersion() const override { return m_program; }
    ModuleVersion deviceLibraryVersion() const override { return m_library; }

    // These replace what the getters return; nothing else reads or changes these fields.
    void setProgramVersion(const ModuleVersion &v) { m_program = v; }
    void setDeviceLibraryVersion(const ModuleVersion &v) { m_library = v; }

    // Copies the four numbers and marks the result valid.
    static ModuleVersion make(int major, int minor, int patch, int build);

private:
    ModuleVersion m_program;
    ModuleVersion m_library;
};
