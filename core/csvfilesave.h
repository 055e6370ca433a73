// Saving a file the user names, as the data collection pages do: the save
// dialog, then the file written, flushed and closed. A file that cannot be
// opened or written is reported with its path and the error and does not
// count as saved, so the caller keeps its data for another try; a cancelled
// dialog writes nothing.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QIODevice;
class QWidget;

class CsvFileSave {
    Q_DECLARE_TR_FUNCTIONS(CsvFileSave)
public:
    enum Result { Saved, Cancelled, Failed };

    struct Dialog {
        QWidget *parent = nullptr;
        QString caption;
        QString start; // directory or file the dialog starts at
        QString filter;
    };
    // Writes the file's content into the opened device.
    using Content = std::function<void(QIODevice &)>;

    // chosen: what the dialog returned (empty after a cancel).
    static Result save(const Dialog &dialog, const Content &content, QString *chosen = nullptr);
    // Writes content into path, replacing the file; false with the error's text.
    static bool writeFile(const QString &path, const Content &content, QString *error);
};
