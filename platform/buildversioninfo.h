// The program's version as built, and the device library's as it reports it.
#pragma once

#include "platform/versioninfo.h"

class BuildVersionInfo : public VersionInfo {
public:
    ModuleVersion programVersion() const override;
    ModuleVersion deviceLibraryVersion() const override;
};
