// Prints a document to a PDF file without ever leaving a broken one: the
// document is printed in memory and written through the checked writer of
// CsvFileSave, so the file takes its name only once it is complete and on
// disk. Otherwise the file stays as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

class PdfExport {
public:
    PdfExport() = delete;

    // False with the reason (translated) when the file could not be written.
    static bool print(QTextDocument &document, const QString &fileName, QString *error = nullptr);
    // Whether the PDF ends in a cross-reference table where its trailer
    // says, which a write cut short (a full disk) would have lost or moved.
    static bool isComplete(const QString &fileName);
    static bool isCompleteData(const QByteArray &pdf);
};
