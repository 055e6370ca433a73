#include "core/pdfexport.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTextDocument>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The trailer's "startxref <offset> %%EOF" lies within this many bytes of the end.
constexpr qint64 kTrailerSearch = 1024;
constexpr int kNameAttempts = 100;

// A new, empty file beside target; empty string when none can be made.
QString newTemporary(const QFileInfo &target)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString name = QStringLiteral("%1/.%2.%3.tmp")
                                 .arg(target.absolutePath(), target.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (file.error() != QFileDevice::OpenError || !QFileInfo::exists(name))
            return QString();
    }
    return QString();
}

bool syncToDisk(const QString &fileName)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}
} // namespace

bool PdfExport::isComplete(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.read(5) != "%PDF-")
        return false;
    const qint64 size = file.size();
    const qint64 tailAt = qMax<qint64>(0, size - kTrailerSearch);
    if (!file.seek(tailAt))
        return false;
    const QByteArray tail = file.readAll();
    const int start = tail.lastIndexOf("startxref");
    if (start < 0 || !tail.trimmed().endsWith("%%EOF"))
        return false;
    bool ok = false;
    const qint64 xrefAt =
        tail.mid(start + 9, tail.lastIndexOf("%%EOF") - start - 9).trimmed().toLongLong(&ok);
    return ok && xrefAt > 0 && xrefAt < tailAt + start && file.seek(xrefAt) && file.read(4) == "xref";
}

bool PdfExport::print(QTextDocument &document, const QString &fileName)
{
    QFileInfo target(fileName);
    // A link goes on pointing at the report.
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    if (target.exists() && !target.isFile())
        return false;
    const QString temporary = newTemporary(target);
    if (temporary.isEmpty())
        return false;

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(temporary);
    document.print(&printer);
    // The printer reports a file it cannot open, not a write that failed.
    bool written = printer.printerState() != QPrinter::Error && isComplete(temporary);
    if (written && target.exists())
        QFile::setPermissions(temporary, QFile::permissions(target.absoluteFilePath()));
    written = written && syncToDisk(temporary) &&
              std::rename(QFile::encodeName(temporary).constData(),
                          QFile::encodeName(target.absoluteFilePath()).constData()) == 0;
    if (!written)
        QFile::remove(temporary);
    return written;
}
