#include "core/csvfilesave.h"

#include "core/appcaption.h"
#include "core/filescrambler.h"
#include "platform/prompts.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

constexpr int kChunk = 1 << 20; // bytes handed to the writer at a time; a multiple of 4

std::mutex g_hookMutex;
fileio::FaultHook g_hook;
fileio::ResultHook g_resultHook;

fileio::FaultHook faultHook()
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return g_hook;
}

fileio::ResultHook resultHook()
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return g_resultHook;
}

// Hands what the content writes to the atomic writer, scrambled on the way
// when asked. The first failed write fails every later one.
class WriterDevice final : public QIODevice {
public:
    WriterDevice(fileio::AtomicWriter &writer, DataScrambler *scrambler)
        : m_writer(writer), m_scrambler(scrambler)
    {
        open(QIODevice::WriteOnly);
    }

    // Writes what is still held; false when any write failed.
    bool finish()
    {
        if (!m_failed)
            pass(m_pending.size());
        return !m_failed;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_failed)
            return -1;
        m_pending.append(data, int(size));
        // A scrambled piece holds whole groups of 4 bytes until the last.
        if (m_pending.size() >= kChunk)
            pass(m_pending.size() & ~3);
        return m_failed ? -1 : size;
    }

private:
    void pass(int count)
    {
        auto *bytes = reinterpret_cast<unsigned char *>(m_pending.data());
        if (m_scrambler)
            m_scrambler->transform(bytes, size_t(count));
        if (!m_writer.write(bytes, size_t(count)))
            m_failed = true;
        m_pending.remove(0, count);
    }

    fileio::AtomicWriter &m_writer;
    DataScrambler *m_scrambler;
    QByteArray m_pending;
    bool m_failed = false;
};

// Why the writer failed, in the user's language.
QString reasonText(const fileio::AtomicWriter &writer)
{
    switch (writer.refusal()) {
    case fileio::Target::NotRegular:
        return CsvFileSave::tr("a folder or device has that name");
    case fileio::Target::ReadOnly:
        return CsvFileSave::tr("the file is read-only");
    default:
        break;
    }
    switch (writer.errorNumber()) {
    case ENOSPC:
    case EDQUOT:
        return CsvFileSave::tr("the disk is full");
    case EFBIG:
        return CsvFileSave::tr("the file is larger than the disk allows");
    case EACCES:
    case EPERM:
        return CsvFileSave::tr("permission denied");
    case ENOENT:
    case ENOTDIR:
        return CsvFileSave::tr("the folder does not exist");
    case EROFS:
        return CsvFileSave::tr("the disk is read-only");
    case EIO:
        return CsvFileSave::tr("the disk reported an error");
    case ENAMETOOLONG:
        return CsvFileSave::tr("the name is too long");
    default:
        return QString::fromLocal8Bit(std::strerror(writer.errorNumber()));
    }
}

} // namespace

void CsvFileSave::setFaultHook(fileio::FaultHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

void CsvFileSave::setResultHook(fileio::ResultHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_resultHook = std::move(hook);
}

QString CsvFileSave::filterExtension(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*.]+)(?=[\\s;)]|$)"));
    QSet<QString> found;
    for (auto it = pattern.globalMatch(filter); it.hasNext();)
        found.insert(it.next().captured(1));
    return found.size() == 1 ? *found.begin() : QString();
}

QString CsvFileSave::inLastFolder(const QString &lastSaved, const QString &name)
{
    if (lastSaved.isEmpty())
        return QDir::current().absoluteFilePath(name);
    return QFileInfo(lastSaved).absoluteDir().absoluteFilePath(name);
}

QString CsvFileSave::askFileName(const Dialog &dialog)
{
    const QString extension = filterExtension(dialog.filter);
    // The last file saved may be of another kind (the report's PDF before a
    // CSV): its folder is offered, with a name of this kind.
    QString start = dialog.start;
    const QFileInfo last(start);
    if (!extension.isEmpty() && !last.suffix().isEmpty() && !last.isDir() &&
        last.suffix().compare(extension, Qt::CaseInsensitive) != 0)
        start = inLastFolder(start, QStringLiteral("untitled.") + extension);
    for (;;) {
        QString name = prompts().saveFileName(dialog.parent, dialog.caption, start, dialog.filter);
        // A file chosen as it stands keeps its name: the dialog asked about it.
        if (name.isEmpty() || extension.isEmpty() || !QFileInfo(name).suffix().isEmpty() ||
            QFileInfo::exists(name))
            return name;
        if (!name.endsWith(QLatin1Char('.')))
            name += QLatin1Char('.');
        name += extension;
        // The dialog asked about the name as typed, not about this one.
        if (!QFileInfo::exists(name) ||
            prompts().question(
                dialog.parent, QLatin1String(g_appCaption),
                tr("\"%1\" already exists. Do you want to replace it?").arg(QDir::toNativeSeparators(name)),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
            return name;
    }
}

CsvFileSave::Result CsvFileSave::save(const Dialog &dialog, const Content &content, QString *chosen)
{
    const QString path = askFileName(dialog);
    if (chosen)
        *chosen = path;
    if (path.isEmpty())
        return Cancelled;
    QString error;
    if (writeFile(path, content, &error))
        return Saved;
    prompts().warning(dialog.parent, QLatin1String(g_appCaption), failureText(path, error));
    return Failed;
}

QString CsvFileSave::failureText(const QString &path, const QString &reason)
{
    return tr("The file %1 could not be written: %2\nThe data are kept: save them again.")
        .arg(QDir::toNativeSeparators(path), reason);
}

bool CsvFileSave::writeFile(const QString &path, const Content &content, QString *error, Form form)
{
    fileio::WriteOptions options;
    // Never the name of a file of the user's own.
    options.uniqueTemp = true;
    options.hook = faultHook();
    options.resultHook = resultHook();
    fileio::AtomicWriter writer(options);
    std::optional<DataScrambler> scrambler;
    if (form == Scrambled)
        scrambler.emplace(kDataFileSeed, 1);
    bool written = writer.open(QFile::encodeName(path).toStdString());
    if (written) {
        WriterDevice device(writer, scrambler ? &*scrambler : nullptr);
        content(device);
        written = device.finish() && writer.commit();
    }
    if (!written && error)
        *error = reasonText(writer);
    return written; // a failed writer has removed its temporary file
}

bool CsvFileSave::writeBytes(const QString &path, const QByteArray &bytes, QString *error, Form form)
{
    return writeFile(
        path, [&bytes](QIODevice &out) { out.write(bytes); }, error, form);
}
