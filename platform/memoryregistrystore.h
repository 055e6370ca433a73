// In-memory registry for tests. Keys exist once created or written; whether
// an existing key opens for writing, and whether a scope accepts writes, are
// set by the test (every file is writable for root, so the INI store cannot
// play a normal user).
#pragma once

#include "platform/registrystore.h"

#include <QMap>
#include <QSet>
#include <mutex>

class MemoryRegistryStore : public RegistryStore {
public:
    QVariant value(Scope scope, const QString &key, const QString &name,
                   const QVariant &defaultValue = QVariant()) const override;
    bool setValue(Scope scope, const QString &key, const QString &name, const QVariant &value) override;
    bool setValues(Scope scope, const QString &key, const QVariantMap &values) override;
    bool remove(Scope scope, const QString &key, const QString &name) override;
    bool contains(Scope scope, const QString &key, const QString &name) const override;
    bool openKeyForWrite(Scope scope, const QString &key) const override;
    bool createKey(Scope scope, const QString &key) override;
    bool isWritable(Scope scope) const override;

    // An existing key opens for writing unless denied here.
    void setKeyWritable(Scope scope, const QString &key, bool writable);
    // A scope that is not writable drops every write (default: writable).
    void setScopeWritable(Scope scope, bool writable);
    bool keyExists(Scope scope, const QString &key) const;
    void clear();

private:
    using Path = QPair<int, QString>;
    mutable std::mutex m_mutex;
    QMap<Path, QMap<QString, QVariant>> m_keys;
    QSet<Path> m_deniedKeys;
    bool m_scopeWritable[2] = {true, true};
};
