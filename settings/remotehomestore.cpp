/*
 * Keeps one remote home position in current-user registry values, one per coordinate, each stored
 * as decimal text of a float's bit pattern. load reads and checks every value, then checks the
 * whole position, and only then fills the caller's struct. save writes all five values in one
 * call, and erase removes those present. fields() pairs each member of the position with the name
 * at the same index of kNames.
 */
#include "settings/remotehomestore.h"

#include "platform/registrystore.h"
#include "platform/services.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <cstring>

namespace {
const char kKey[] = "Software\\Quornell\\Quenvalis-4\\RemoteHome";
const std::array<const char *, 5> kNames{{"X", "Y", "Z", "AZ", "EL"}};

// Indices 0 to 2 are the lengths and 3 to 4 the angles; withinReach relies on this order.
std::array<float *, 5> fields(RESET_CARTESIAN &p)
{
    return {{&p.X, &p.Y, &p.Z, &p.az, &p.el}};
}
} // namespace

uint32_t RemoteHomeStore::bitsOf(float value)
{
    uint32_t bits = 0;
    // memcpy reinterprets the bits without breaking aliasing rules; 1.0f gives 1065353216.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool RemoteHomeStore::withinReach(const RESET_CARTESIAN &position)
{
    RESET_CARTESIAN p = position;
    const std::array<float *, 5> values = fields(p);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // For example, X at 250000 mm fails against 200000, and az at -400 fails against 360.
        const float limit = i < 3 ? maxLengthMm : maxAngleDeg;
        // Written so that NaN fails as well.
        if (!(std::fabs(*values[i]) <= limit))
            return false;
    }
    return true;
}

float RemoteHomeStore::floatOf(uint32_t bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

RemoteHomeStore::State RemoteHomeStore::load(RESET_CARTESIAN &position)
{
    const QString key = QLatin1String(kKey);
    std::array<float, 5> values{};
    int present = 0;
    bool usable = true;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const QString name = QLatin1String(kNames[i]);
        // A missing name marks the position unusable, but counting goes on so that nothing stored
        // (Absent) differs from a partial store (Incomplete).
        if (!registry().contains(RegistryStore::CurrentUser, key, name)) {
            usable = false;
            continue;
        }
        ++present;
        bool ok = false;
        const uint32_t bits =
            registry().value(RegistryStore::CurrentUser, key, name).toString().trimmed().toUInt(&ok, 10);
        values[i] = floatOf(bits);
        // A small integer typed in place of a bit pattern reads as a denormal.
        const int kind = std::fpclassify(values[i]);
        usable = usable && ok && (kind == FP_NORMAL || kind == FP_ZERO);
    }
    if (present == 0)
        return Absent;
    if (!usable)
        return Incomplete;
    RESET_CARTESIAN read{};
    const std::array<float *, 5> out = fields(read);
    for (std::size_t i = 0; i < out.size(); ++i)
        *out[i] = values[i];
    read.IFM = true;
    read.flag = 1;
    // position is left untouched unless every check passes.
    if (!withinReach(read))
        return Incomplete;
    position = read;
    return Complete;
}

bool RemoteHomeStore::save(const RESET_CARTESIAN &position)
{
    RESET_CARTESIAN p = position;
    const std::array<float *, 5> in = fields(p);
    QVariantMap values;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        values.insert(QLatin1String(kNames[i]), QString::number(bitsOf(*in[i])));
    return registry().isWritable(RegistryStore::CurrentUser) &&
           registry().setValues(RegistryStore::CurrentUser, QLatin1String(kKey), values);
}

bool RemoteHomeStore::erase()
{
    bool all = true;
    for (const char *name : kNames) {
        const QString n = QLatin1String(name);
        // Only names that are present are removed, so nothing stored still returns true. Since
        // remove comes before && all, every present name is tried even after one fails.
        if (registry().contains(RegistryStore::CurrentUser, QLatin1String(kKey), n))
            all = registry().remove(RegistryStore::CurrentUser, QLatin1String(kKey), n) && all;
    }
    return all;
}
