// Registry seam: the current user's and the machine's keys, stored as INI
// files under configurable roots on this platform.
#pragma once

#include <QString>
#include <QVariant>

class RegistryStore {
public:
    enum Scope { CurrentUser, LocalMachine };
    virtual ~RegistryStore() = default;

    // key is a registry path such as "Software\\Quornell\\Quenvalis-4".
    // Values come back as text (as the INI store keeps them): read them with
    // toInt, toUInt, toDouble or toString.
    virtual QVariant value(Scope scope, const QString &key, const QString &name,
                           const QVariant &defaultValue = QVariant()) const = 0;
    // Creates the key when missing. False when the value could not be kept
    // (a refused write, see isWritable, or a failed one such as a full
    // disk); the stored values are then as they were.
    virtual bool setValue(Scope scope, const QString &key, const QString &name, const QVariant &value) = 0;
    // Several values of one key, all or none.
    virtual bool setValues(Scope scope, const QString &key, const QVariantMap &values) = 0;
    // Removing a key's last value leaves the key itself in place. False as
    // for setValue.
    virtual bool remove(Scope scope, const QString &key, const QString &name) = 0;
    virtual bool contains(Scope scope, const QString &key, const QString &name) const = 0;
    // True when the key exists and may be opened for writing (the utility
    // mode test). Never creates the key.
    virtual bool openKeyForWrite(Scope scope, const QString &key) const = 0;

    // Creates the key without values (an installer's or a test's step).
    virtual bool createKey(Scope scope, const QString &key) = 0;
    // Whether writes to the scope are kept (the machine scope usually needs
    // administrator rights); lets callers report a refused write.
    virtual bool isWritable(Scope scope) const = 0;

    // "Software\\A\\B", "Software/A/B/" -> "Software/A/B".
    static QString normalizedKey(const QString &key);
};
