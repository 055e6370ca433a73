// The registry as two INI files: HKEY_CURRENT_USER.ini and
// HKEY_LOCAL_MACHINE.ini, each under its own root directory. Key paths become
// INI groups. Who may write the machine scope is decided by the file's
// permissions, as the machine key's access rights decide it elsewhere.
#pragma once

#include "platform/registrystore.h"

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
    void setValue(Scope scope, const QString &key, const QString &name, const QVariant &value) override;
    void remove(Scope scope, const QString &key, const QString &name) override;
    bool contains(Scope scope, const QString &key, const QString &name) const override;
    bool openKeyForWrite(Scope scope, const QString &key) const override;
    void createKey(Scope scope, const QString &key) override;
    bool isWritable(Scope scope) const override;

    QString filePath(Scope scope) const;

    // $QV_REGISTRY_ROOT when set, else <user config dir>/Quenvalis-4/registry.
    static QString defaultCurrentUserRoot();
    // Always /etc/xdg/Quenvalis-4/registry (like a machine key, writable by root only).
    static QString defaultLocalMachineRoot();

private:
    std::unique_ptr<QSettings> open(Scope scope, const QString &key) const;
    bool keyExists(Scope scope, const QString &key) const;
    void sync(QSettings &settings) const;

    QString m_currentUserRoot;
    QString m_localMachineRoot;
};
