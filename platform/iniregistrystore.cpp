#include "platform/iniregistrystore.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Marks a key that exists without values (INI files drop empty groups).
const QString keyMarker = QStringLiteral(".key");

QString rootFromEnvironment()
{
    return QString::fromLocal8Bit(qgetenv("QV_REGISTRY_ROOT"));
}

} // namespace

IniRegistryStore::IniRegistryStore(const QString &currentUserRoot, const QString &localMachineRoot)
    : m_currentUserRoot(currentUserRoot), m_localMachineRoot(localMachineRoot)
{
}

IniRegistryStore::IniRegistryStore() : IniRegistryStore(defaultCurrentUserRoot(), defaultLocalMachineRoot())
{
}

QString IniRegistryStore::defaultCurrentUserRoot()
{
    const QString root = rootFromEnvironment();
    if (!root.isEmpty())
        return root;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quenvalis-4/registry");
}

QString IniRegistryStore::defaultLocalMachineRoot()
{
    // Never taken from the environment: the machine scope decides utility mode
    // and holds the administrator login, so a user must not redirect it.
    return QStringLiteral("/etc/xdg/Quenvalis-4/registry");
}

QString IniRegistryStore::filePath(Scope scope) const
{
    if (scope == CurrentUser)
        return QDir(m_currentUserRoot).absoluteFilePath(QStringLiteral("HKEY_CURRENT_USER.ini"));
    return QDir(m_localMachineRoot).absoluteFilePath(QStringLiteral("HKEY_LOCAL_MACHINE.ini"));
}

std::unique_ptr<QSettings> IniRegistryStore::open(Scope scope, const QString &key) const
{
    auto settings = std::make_unique<QSettings>(filePath(scope), QSettings::IniFormat);
    // A writable file in a read-only directory is still writable, as a key
    // with write access is.
    settings->setAtomicSyncRequired(false);
    const QString group = normalizedKey(key);
    if (!group.isEmpty())
        settings->beginGroup(group);
    return settings;
}

void IniRegistryStore::sync(QSettings &settings) const
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning() << "registry: cannot write" << settings.fileName();
}

QVariant IniRegistryStore::value(Scope scope, const QString &key, const QString &name,
                                 const QVariant &defaultValue) const
{
    return open(scope, key)->value(name, defaultValue);
}

void IniRegistryStore::setValue(Scope scope, const QString &key, const QString &name, const QVariant &value)
{
    auto settings = open(scope, key);
    settings->setValue(name, value);
    sync(*settings);
}

void IniRegistryStore::remove(Scope scope, const QString &key, const QString &name)
{
    auto settings = open(scope, key);
    if (!settings->contains(name))
        return;
    settings->remove(name);
    if (settings->childKeys().isEmpty() && settings->childGroups().isEmpty())
        settings->setValue(keyMarker, 1);
    sync(*settings);
}

bool IniRegistryStore::contains(Scope scope, const QString &key, const QString &name) const
{
    return open(scope, key)->contains(name);
}

bool IniRegistryStore::keyExists(Scope scope, const QString &key) const
{
    auto settings = open(scope, key);
    return !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
}

bool IniRegistryStore::openKeyForWrite(Scope scope, const QString &key) const
{
    if (normalizedKey(key).isEmpty() || !keyExists(scope, key))
        return false;
    return QFileInfo(filePath(scope)).isWritable();
}

void IniRegistryStore::createKey(Scope scope, const QString &key)
{
    if (normalizedKey(key).isEmpty() || keyExists(scope, key))
        return;
    auto settings = open(scope, key);
    settings->setValue(keyMarker, 1);
    sync(*settings);
}

bool IniRegistryStore::isWritable(Scope scope) const
{
    QFileInfo info(filePath(scope));
    if (info.exists())
        return info.isWritable();
    // The file would be created: the nearest existing folder decides.
    QString dir = info.absolutePath();
    while (!QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).path();
        if (parent == dir)
            return false;
        dir = parent;
    }
    const QFileInfo folder(dir);
    return folder.isDir() && folder.isWritable();
}
