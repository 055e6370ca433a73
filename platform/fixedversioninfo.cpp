/*
 * Default versions built through make, which sets valid on each.
 */
#include "platform/fixedversioninfo.h"

FixedVersionInfo::FixedVersionInfo() : m_program(make(4, 19, 2, 1)), m_library(make(1, 0, 0, 0)) {}

ModuleVersion FixedVersionInfo::make(int major, int minor, int patch, int build)
{
    ModuleVersion v;
    v.major = major;
    v.minor = minor;
    v.patch = patch;
    v.build = build;
    v.valid = true;
    return v;
}
