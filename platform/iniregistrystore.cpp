#include "platform/iniregistrystore.h"

#include "fileio/checkedfile.h"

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
    return QString::fromLocal8Bit(qgetenv("QV_REGISTRY_ROOT"));
}

std::string native(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Every key of the file with its value.
QVariantMap snapshot(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    QVariantMap all;
    for (const QString &key : settings.allKeys())
        all.insert(key, settings.value(key));
    return all;
}

// Written values come back as text.
bool sameValues(const QVariantMap &a, const QVariantMap &b)
{
    if (a.keys() != b.keys())
        return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QVariant &other = b.value(it.key());
        if (!(it.value() == other) && it.value().toString() != other.toString())
            return false;
    }
    return true;
}

// QSettings keeps what it read of a file while the file's size and
// modification time (in ms) stay the same: a new version written within the
// same millisecond must not look unchanged.
void newerThan(int fd, const struct stat &old)
{
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return;
    const qint64 oldMs = qint64(old.st_mtim.tv_sec) * 1000 + old.st_mtim.tv_nsec / 1000000;
    const qint64 nowMs = qint64(now.st_mtim.tv_sec) * 1000 + now.st_mtim.tv_nsec / 1000000;
    if (nowMs > oldMs)
        return;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t((oldMs + 1) / 1000);
    times[1].tv_nsec = long((oldMs + 1) % 1000) * 1000000;
    ::futimens(fd, times);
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
    if (!group.isEmpty())
        settings->beginGroup(group);
    return settings;
}

bool IniRegistryStore::update(Scope scope, const QString &key, const std::function<void(QSettings &)> &change)
{
    const QString path = filePath(scope);
    auto failed = [&](QString why) {
        if (why.startsWith(path + QLatin1String(": ")))
            why.remove(0, path.size() + 2);
        qWarning().noquote() << "registry: cannot write" << path + ":" << why;
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(QStringLiteral("cannot create its folder"));
    const std::string file = native(path);
    std::string old, reason;
    const fileio::ReadStatus read = fileio::readFile(file, old, SIZE_MAX, &reason);
    if (read == fileio::ReadStatus::NotRegular)
        return failed(QStringLiteral("not a regular file"));
    if (read != fileio::ReadStatus::Ok && read != fileio::ReadStatus::Missing)
        return failed(QString::fromStdString(reason));
    struct stat before {};
    const bool existed = ::stat(file.c_str(), &before) == 0;

    fileio::WriteOptions options;
    options.uniqueTemp = true; // QSettings keeps what it read of every path it has seen
    options.createMode = 0600;
    options.keepMask = 0660;
    // QSettings writes through QSaveFile, whose commit misses a write error
    // raised while flushing. So it edits a private copy, and what it wrote
    // is read back from the new version before that replaces the file.
    fileio::AtomicWriter edit(options);
    if (!(edit.open(file) && edit.write(old) && edit.finish()))
        return failed(QString::fromStdString(edit.error()));
    const QString editPath = QFile::decodeName(edit.temporary().c_str());
    {
        QSettings settings(editPath, QSettings::IniFormat);
        const QString group = normalizedKey(key);
        if (!group.isEmpty())
            settings.beginGroup(group);
        change(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return failed(QStringLiteral("the new version could not be written"));
    }
    const QVariantMap expected = snapshot(editPath);
    std::string edited;
    if (fileio::readFile(edit.temporary(), edited, SIZE_MAX, &reason) != fileio::ReadStatus::Ok)
        return failed(QString::fromStdString(reason));

    fileio::AtomicWriter out(options);
    if (!(out.open(file) && out.write(edited)))
        return failed(QString::fromStdString(out.error()));
    if (existed)
        newerThan(out.fd(), before);
    if (!out.finish())
        return failed(QString::fromStdString(out.error()));
    if (!sameValues(expected, snapshot(QFile::decodeName(out.temporary().c_str()))))
        return failed(QStringLiteral("the new version is incomplete (is the disk full?)"));
    if (!out.commit())
        return failed(QString::fromStdString(out.error()));
    return true;
}

QVariant IniRegistryStore::value(Scope scope, const QString &key, const QString &name,
                                 const QVariant &defaultValue) const
{
    return open(scope, key)->value(name, defaultValue);
}

bool IniRegistryStore::setValue(Scope scope, const QString &key, const QString &name, const QVariant &value)
{
    return setValues(scope, key, {{name, value}});
}

bool IniRegistryStore::setValues(Scope scope, const QString &key, const QVariantMap &values)
{
    return update(scope, key, [&](QSettings &settings) {
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    });
}

bool IniRegistryStore::remove(Scope scope, const QString &key, const QString &name)
{
    if (!open(scope, key)->contains(name))
        return true;
    return update(scope, key, [&](QSettings &settings) {
        settings.remove(name);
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
    return !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
}

bool IniRegistryStore::openKeyForWrite(Scope scope, const QString &key) const
{
    if (normalizedKey(key).isEmpty() || !keyExists(scope, key))
        return false;
    return isWritable(scope);
}

bool IniRegistryStore::createKey(Scope scope, const QString &key)
{
    if (normalizedKey(key).isEmpty())
        return false;
    if (keyExists(scope, key))
        return true;
    return update(scope, key, [](QSettings &settings) { settings.setValue(keyMarker, 1); });
}

// The rules of update: a regular file the caller may write (not read-only,
// also for root) in a folder where its new version can be created.
bool IniRegistryStore::isWritable(Scope scope) const
{
    std::string target;
    if (!fileio::resolveLinks(native(filePath(scope)), target, nullptr))
        return false;
    const QFileInfo info(QFile::decodeName(target.c_str()));
    struct stat st;
    int err = 0;
    switch (fileio::inspect(target, st, err)) {
    case fileio::Target::Replaceable:
        return QFileInfo(info.absolutePath()).isWritable();
    case fileio::Target::Missing:
        break;
    default:
        return false;
    }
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
