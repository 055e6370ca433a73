/*
 * Tells whether the current user is the built-in Administrator, going by the security identifier.
 * It also reads and writes custom flags, kept as a decimal string under a local-machine registry
 * key.
 */
#include "core/rights.h"

#include "platform/registrystore.h"
#include "platform/services.h"
#include "platform/useridentity.h"

namespace {
const char kProgramKey[] = "Software\\Quornell\\Quenvalis-4";
const char kCustomValue[] = "Custom Value";
// Relative identifier of the built-in Administrator account.
const char kAdministratorRid[] = "500";
} // namespace

bool Rights::isBuiltinAdministratorSid(const QString &sid)
{
    if (!sid.startsWith(QLatin1String("S-1-")))
        return false;
    // The relative identifier is whatever follows the last dash, e.g. S-1-5-21-x-y-z-500 gives
    // 500.
    const int dash = sid.lastIndexOf(QLatin1Char('-'));
    return sid.mid(dash + 1) == QLatin1String(kAdministratorRid);
}

bool Rights::isBuiltinAdministrator()
{
    return isBuiltinAdministratorSid(identity().securityIdentifier());
}

uint32_t Rights::parseCustomValue(const QVariant &stored)
{
    if (!stored.isValid())
        return 0;
    bool ok = false;
    // An absent value, a non-number, or one beyond the uint range gives 0, so 0 also stands for no
    // flags.
    const uint value = stored.toString().toUInt(&ok, 10);
    return ok ? value : 0;
}

uint32_t Rights::customFlagsFromRegistry()
{
    return parseCustomValue(registry().value(RegistryStore::LocalMachine, QLatin1String(kProgramKey),
                                             QLatin1String(kCustomValue)));
}

bool Rights::storeCustomFlags(uint32_t flags)
{
    return registry().setValue(RegistryStore::LocalMachine, QLatin1String(kProgramKey),
                               QLatin1String(kCustomValue), QString::number(flags));
}
