/*
 * Stores registry-style keys and values in one INI file per scope, under a current-user root and a
 * local-machine root; normalizedKey turns a key path into a QSettings group. Reads open a new
 * QSettings on the file for each call. Every write goes through update, which creates the folder
 * and hands the change to IniFileEdit::apply with 0600 as the create mode. A key without values is
 * kept by the keyMarker entry, and keyExists counts any child key or group as existence.
 */
#include "platform/iniregistrystore.h"

#include "fileio/checkedfile.h"
#include "platform/inifileedit.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// Marks a key that exists without values (INI files drop empty groups).
const QString keyMarker = QStringLiteral(".key");

QString rootFromEnvironment()
{
    // An unset or empty variable makes the caller fall back to the user's configuration folder.
    return QString::fromLocal8Bit(qgetenv("QV_REGISTRY_ROOT"));
}

std::string native(const QString &path)
{
    return QFile::encodeName(path).toStdString();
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
    const QString group = normalizedKey(key);
    // An empty normalized key leaves the settings at the file's top level.
    if (!group.isEmpty())
        settings->beginGroup(group);
    return settings;
}

bool IniRegistryStore::update(Scope scope, const QString &key, const std::function<void(QSettings &)> &change)
{
    const QString path = filePath(scope);
    auto failed = [&](QString why) {
        // Removes a leading "path: " from the reason, so the warning names the path only once.
        if (why.startsWith(path + QLatin1String(": ")))
            why.remove(0, path.size() + 2);
        qWarning().noquote() << "registry: cannot write" << path + ":" << why;
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(QStringLiteral("cannot create its folder"));
    fileio::WriteOptions options;
    options.createMode = 0600;
    options.keepMask = 0660;
    QString why;
    const QString group = normalizedKey(key);
    const bool written = IniFileEdit::apply(
        path,
        [&](QSettings &settings) {
            // The group is begun inside the edit, so the keys that change writes are relative to
            // key.
            if (!group.isEmpty())
                settings.beginGroup(group);
            change(settings);
        },
        options, &why);
    // Success returns true quietly; a failure is logged and returns false.
    return written || failed(why);
}

QVariant IniRegistryStore::value(Scope scope, const QString &key, const QString &name,
                                 const QVariant &defaultValue) const
{
    return open(scope, key)->value(name, defaultValue);
}

bool IniRegistryStore::setValue(Scope scope, const QString &key, const QString &name, const QVariant &value)
{
    // A single value goes through setValues, so every write is one file replacement.
    return setValues(scope, key, {{name, value}});
}

bool IniRegistryStore::setValues(Scope scope, const QString &key, const QVariantMap &values)
{
    // All values go into one apply, so either all of them reach the file or none do.
    return update(scope, key, [&](QSettings &settings) {
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    });
}

bool IniRegistryStore::remove(Scope scope, const QString &key, const QString &name)
{
    // A name that is not there needs no write and counts as removed.
    if (!open(scope, key)->contains(name))
        return true;
    return update(scope, key, [&](QSettings &settings) {
        settings.remove(name);
        // An INI group with no entries disappears, so removing a key's last value would delete the
        // key. Example: removing the only value A leaves the group holding just ".key=1".
        if (settings.childKeys().isEmpty() && settings.childGroups().isEmpty())
            settings.setValue(keyMarker, 1);
    });
}

bool IniRegistryStore::contains(Scope scope, const QString &key, const QString &name) const
{
    return open(scope, key)->contains(name);
}

bool IniRegistryStore::keyExists(Scope scope, const QString &key) const
{
    auto settings = open(scope, key);
    // The keyMarker entry counts as a child key, so a created but empty key exists.
    return !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
}

bool IniRegistryStore::openKeyForWrite(Scope scope, const QString &key) const
{
    // The root (empty normalized key) is never opened for writing, and the key must already exist.
    if (normalizedKey(key).isEmpty() || !keyExists(scope, key))
        return false;
    return isWritable(scope);
}

bool IniRegistryStore::createKey(Scope scope, const QString &key)
{
    if (normalizedKey(key).isEmpty())
        return false;
    // An existing key needs no write.
    if (keyExists(scope, key))
        return true;
    return update(scope, key, [](QSettings &settings) { settings.setValue(keyMarker, 1); });
}

// The rules of update: a regular file the caller may write (not read-only,
// also for root) in a folder where its new version can be created.
bool IniRegistryStore::isWritable(Scope scope) const
{
    std::string target;
    // Symbolic links are followed so the checks apply to the file that would really be replaced.
    if (!fileio::resolveLinks(native(filePath(scope)), target, nullptr))
        return false;
    const QFileInfo info(QFile::decodeName(target.c_str()));
    struct stat st;
    int err = 0;
    switch (fileio::inspect(target, st, err)) {
    case fileio::Target::Replaceable:
        // A replaceable file also needs a writable folder to take its new version.
        return QFileInfo(info.absolutePath()).isWritable();
    case fileio::Target::Missing:
        break;
    default:
        return false;
    }
    // The file would be created: the nearest existing folder decides.
    QString dir = info.absolutePath();
    // Climbs to the nearest existing ancestor, since update creates the missing folders. With only
    // /a present, /a/b/c is judged by /a. Reaching the root without finding one gives false.
    while (!QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).path();
        if (parent == dir)
            return false;
        dir = parent;
    }
    const QFileInfo folder(dir);
    return folder.isDir() && folder.isWritable();
}
