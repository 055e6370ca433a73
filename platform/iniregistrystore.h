// The registry as two INI files: HKEY_CURRENT_USER.ini and
// HKEY_LOCAL_MACHINE.ini, each under its own root directory. Key paths become
// INI groups. Who may write the machine scope is decided by the file's (and
// its folder's) permissions, as the machine key's access rights decide it
// elsewhere.
//
// Every write replaces the file as a whole (fileio/checkedfile.h): a new
// version is written beside it, checked and renamed over it, so a full disk
// leaves the old file and the write reports false. New files are readable by
// their owner only (the machine file holds the administrator's password
// hash); a rewrite keeps the owner's and group's permissions, so an
// administrator may let a group read the file, but never anyone else.
#pragma once

#include "platform/registrystore.h"

#include <functional>
#include <memory>

class QSettings;

class IniRegistryStore : public RegistryStore {
public:
    // Roots are directories; they are created on the first write.
    IniRegistryStore(const QString &currentUserRoot, const QString &localMachineRoot);
    // The production roots (see defaultCurrentUserRoot/defaultLocalMachineRoot).
    IniRegistryStore();

    QVariant value(Scope scope, const QString &key, const QString &name,
                   const QVariant &defaultValue = QVariant()) const override;
    bool setValue(Scope scope, const QString &key, const QString &name, const QVariant &value) override;
    bool setValues(Scope scope, const QString &key, const QVariantMap &values) override;
    bool remove(Scope scope, const QString &key, const QString &name) override;
    bool contains(Scope scope, const QString &key, const QString &name) const override;
    bool openKeyForWrite(Scope scope, const QString &key) const override;
    bool createKey(Scope scope, const QString &key) override;
    bool isWritable(Scope scope) const override;

    QString filePath(Scope scope) const;

    // $QV_REGISTRY_ROOT when set, else <user config dir>/Quenvalis-4/registry.
    static QString defaultCurrentUserRoot();
    // Always /etc/xdg/Quenvalis-4/registry (like a machine key, writable by root only).
    static QString defaultLocalMachineRoot();

private:
    std::unique_ptr<QSettings> open(Scope scope, const QString &key) const;
    bool keyExists(Scope scope, const QString &key) const;
    // Applies change (within the key's group) to the scope's file; false,
    // with a warning, when the new version could not be put in place.
    bool update(Scope scope, const QString &key, const std::function<void(QSettings &)> &change);

    QString m_currentUserRoot;
    QString m_localMachineRoot;
};
