// Prints a document to a PDF file without ever leaving a broken one: the
// printer writes a temporary file beside the target, which replaces the
// target only once it is complete and on disk. Otherwise the target stays as
// it was and the temporary file goes.
#pragma once

#include <QString>

class QTextDocument;

class PdfExport {
public:
    PdfExport() = delete;

    // False when the file could not be written completely.
    static bool print(QTextDocument &document, const QString &fileName);
    // Whether the file ends in a cross-reference table where its trailer
    // says, which a write cut short (a full disk) would have lost or moved.
    static bool isComplete(const QString &fileName);
};
