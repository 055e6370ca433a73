// File versions of the program and of the device library.
#pragma once

#include <QString>

struct ModuleVersion {
    int major = 0, minor = 0, patch = 0, build = 0;
    bool valid = false;
    QString text() const; // "a.b.c.d"
};

class VersionInfo {
public:
    virtual ~VersionInfo() = default;
    virtual ModuleVersion programVersion() const = 0;
    // 0.0.0.0 and invalid when the library gives none.
    virtual ModuleVersion deviceLibraryVersion() const = 0;
};
