#include "platform/linuxuseridentity.h"

#include <unistd.h>

namespace {

// The machine part of the identifier; fixed, as only the last part matters.
const char machinePart[] = "S-1-5-21-3623811015-3361044348-30300820";

const quint64 administratorRid = 500;
const quint64 firstUserRid = 1000;

} // namespace

QString LinuxUserIdentity::identifierForUid(unsigned int uid)
{
    const quint64 rid = uid == 0 ? administratorRid : firstUserRid + uid;
    return QStringLiteral("%1-%2").arg(QLatin1String(machinePart)).arg(rid);
}

QString LinuxUserIdentity::securityIdentifier() const
{
    return identifierForUid(geteuid());
}
