#include "platform/versioninfo.h"

QString ModuleVersion::text() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(patch).arg(build);
}
