/*
 * Edits an INI file in two passes. First the current bytes go to a unique temporary file that
 * QSettings changes and re-reads. Then the edited bytes are written through a second AtomicWriter,
 * and its temporary file is re-read and compared with the first reading before commit replaces the
 * file. newerThan moves the new version's modification time forward.
 */
#include "platform/inifileedit.h"

#include <QFile>
#include <QSettings>
#include <QVariantMap>

#include <sys/stat.h>

namespace {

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
    // Keys must match exactly. Values match when equal or when their text is equal, as the int 1
    // and the string "1" are.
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
    // Whole milliseconds since the epoch. If the new time is not later, it becomes the old time
    // plus 1 ms: an old time of 5.123456789 s gives 5.124 s. UTIME_OMIT leaves the access time
    // alone.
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

bool IniFileEdit::apply(const QString &path, const std::function<void(QSettings &)> &change,
                        fileio::WriteOptions options, QString *why)
{
    auto failed = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    const std::string file = QFile::encodeName(path).toStdString();
    std::string old, reason;
    const fileio::ReadStatus read = fileio::readFile(file, old, SIZE_MAX, &reason);
    // A missing file is accepted and edited from empty contents.
    if (read == fileio::ReadStatus::NotRegular)
        return failed(QStringLiteral("not a regular file"));
    if (read != fileio::ReadStatus::Ok && read != fileio::ReadStatus::Missing)
        return failed(QString::fromStdString(reason));
    struct stat before {};
    const bool existed = ::stat(file.c_str(), &before) == 0;

    options.uniqueTemp = true; // QSettings keeps what it read of every path it has seen
    fileio::AtomicWriter edit(options);
    // This writer is finished but never committed; its temporary file is the private copy that
    // QSettings edits.
    if (!(edit.open(file) && edit.write(old) && edit.finish()))
        return failed(QString::fromStdString(edit.error()));
    const QString editPath = QFile::decodeName(edit.temporary().c_str());
    {
        // The scope ends this QSettings before the copy is read back.
        QSettings settings(editPath, QSettings::IniFormat);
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
    // Only an existing file has an earlier time to get past.
    if (existed)
        newerThan(out.fd(), before);
    if (!out.finish())
        return failed(QString::fromStdString(out.error()));
    // A short write, as on a full disk, shows up as missing or different keys compared with what
    // the first pass produced.
    if (!sameValues(expected, snapshot(QFile::decodeName(out.temporary().c_str()))))
        return failed(QStringLiteral("the new version is incomplete (is the disk full?)"));
    if (!out.commit())
        return failed(QString::fromStdString(out.error()));
    return true;
}
