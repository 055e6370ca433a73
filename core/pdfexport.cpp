/*
 * Checks that PDF bytes end in a trailer whose startxref offset points at an xref table. It also
 * prints a QTextDocument into memory, so the bytes are checked before CsvFileSave writes them to
 * the named file.
 */
#include "core/pdfexport.h"

#include "core/csvfilesave.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

namespace {
// The trailer's "startxref <offset> %%EOF" lies within this many bytes of the end.
constexpr int kTrailerSearch = 1024;
} // namespace

bool PdfExport::isComplete(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && isCompleteData(file.readAll());
}

bool PdfExport::isCompleteData(const QByteArray &pdf)
{
    if (!pdf.startsWith("%PDF-"))
        return false;
    // Only the last kTrailerSearch bytes are searched: for a 5000-byte PDF, tailAt is 3976 and
    // tail holds bytes 3976 to 4999.
    const int tailAt = qMax(0, pdf.size() - kTrailerSearch);
    const QByteArray tail = pdf.mid(tailAt);
    const int start = tail.lastIndexOf("startxref");
    if (start < 0 || !tail.trimmed().endsWith("%%EOF"))
        return false;
    bool ok = false;
    // Skips the 9 letters of "startxref" and parses the text up to the last "%%EOF".
    const qint64 xrefAt =
        tail.mid(start + 9, tail.lastIndexOf("%%EOF") - start - 9).trimmed().toLongLong(&ok);
    // The offset must lie before the startxref keyword and point at the letters "xref".
    return ok && xrefAt > 0 && xrefAt < tailAt + start && pdf.mid(int(xrefAt), 4) == "xref";
}

bool PdfExport::print(QTextDocument &document, const QString &fileName, QString *error)
{
    QByteArray pdf;
    {
        // The page as the printer sets it up for a PDF.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        document.print(&writer);
    }
    if (!isCompleteData(pdf)) {
        if (error)
            *error = CsvFileSave::tr("the report could not be printed");
        return false;
    }
    return CsvFileSave::writeBytes(fileName, pdf, error);
}
