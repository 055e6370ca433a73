/*
 * Fills the program's version from the build-time QV_VERSION macros, always marked valid. The
 * device library's version comes from zemLibraryVersion and is marked valid only when that call
 * returns 0.
 */
#include "platform/buildversioninfo.h"

#include "zem/ZEMDevice.h"

ModuleVersion BuildVersionInfo::programVersion() const
{
    ModuleVersion v;
    v.major = QV_VERSION_MAJOR;
    v.minor = QV_VERSION_MINOR;
    v.patch = QV_VERSION_PATCH;
    v.build = QV_VERSION_BUILD;
    v.valid = true;
    return v;
}

ModuleVersion BuildVersionInfo::deviceLibraryVersion() const
{
    int parts[4] = {0, 0, 0, 0};
    ModuleVersion v;
    if (zemLibraryVersion(parts) != 0)
        return v;
    v.major = parts[0];
    v.minor = parts[1];
    v.patch = parts[2];
    v.build = parts[3];
    v.valid = true;
    return v;
}
