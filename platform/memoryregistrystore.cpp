/*
 * Keeps each key as a value map under the pair (scope, normalized path), beside a set of keys
 * denied for writing and one writable flag per scope. Every public method takes the single mutex
 * and normalizes the path. Writes check the scope flag first and return false without any change
 * when it is off. Numbers and booleans are stored as text.
 */
#include "platform/memoryregistrystore.h"

namespace {

// Values read back as text, as from the INI store.
QVariant stored(const QVariant &value)
{
    // Example: setValue(..., 42) stores "42", so value() returns a string and callers convert with
    // toInt; strings and other types are kept as given.
    switch (static_cast<QMetaType::Type>(value.userType())) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toString();
    default:
        return value;
    }
}

} // namespace

QVariant MemoryRegistryStore::value(Scope scope, const QString &key, const QString &name,
                                    const QVariant &defaultValue) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_keys.constFind({scope, normalizedKey(key)});
    if (it == m_keys.constEnd())
        return defaultValue;
    return it->value(name, defaultValue);
}

bool MemoryRegistryStore::setValue(Scope scope, const QString &key, const QString &name,
                                   const QVariant &value)
{
    return setValues(scope, key, {{name, value}});
}

bool MemoryRegistryStore::setValues(Scope scope, const QString &key, const QVariantMap &values)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_scopeWritable[scope])
        return false;
    // operator[] creates the key even when values is empty, so an empty setValues still makes the
    // key exist.
    auto &entry = m_keys[{scope, normalizedKey(key)}];
    for (auto it = values.begin(); it != values.end(); ++it)
        entry.insert(it.key(), stored(it.value()));
    return true;
}

bool MemoryRegistryStore::remove(Scope scope, const QString &key, const QString &name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_scopeWritable[scope])
        return false;
    // Removing from a missing key still reports success, and removing the last name leaves the
    // key's empty map in place.
    const auto it = m_keys.find({scope, normalizedKey(key)});
    if (it != m_keys.end())
        it->remove(name);
    return true;
}

bool MemoryRegistryStore::contains(Scope scope, const QString &key, const QString &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_keys.constFind({scope, normalizedKey(key)});
    return it != m_keys.constEnd() && it->contains(name);
}

bool MemoryRegistryStore::keyExists(Scope scope, const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const QString k = normalizedKey(key);
    // An empty or separator-only path such as "/" normalizes to empty and never exists.
    if (k.isEmpty())
        return false;
    // A subkey's existence implies its parents'.
    const QString prefix = k + QLatin1Char('/');
    // Linear scan: with only "Software/A/B" stored, "Software/A" exists through the prefix
    // "Software/A/", while "Software/AB" matches neither test.
    for (auto it = m_keys.constBegin(); it != m_keys.constEnd(); ++it) {
        if (it.key().first == scope && (it.key().second == k || it.key().second.startsWith(prefix)))
            return true;
    }
    return false;
}

bool MemoryRegistryStore::openKeyForWrite(Scope scope, const QString &key) const
{
    // keyExists takes the mutex itself, so it runs before the lock here; locking first would
    // deadlock on this non-recursive mutex.
    if (!keyExists(scope, key))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_deniedKeys.contains({scope, normalizedKey(key)});
}

bool MemoryRegistryStore::createKey(Scope scope, const QString &key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const QString k = normalizedKey(key);
    if (!m_scopeWritable[scope] || k.isEmpty())
        return false;
    m_keys[{scope, k}];
    return true;
}

bool MemoryRegistryStore::isWritable(Scope scope) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_scopeWritable[scope];
}

void MemoryRegistryStore::setKeyWritable(Scope scope, const QString &key, bool writable)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (writable)
        m_deniedKeys.remove({scope, normalizedKey(key)});
    else
        m_deniedKeys.insert({scope, normalizedKey(key)});
}

void MemoryRegistryStore::setScopeWritable(Scope scope, bool writable)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scopeWritable[scope] = writable;
}

void MemoryRegistryStore::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keys.clear();
    m_deniedKeys.clear();
    m_scopeWritable[0] = m_scopeWritable[1] = true;
}
