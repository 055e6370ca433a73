// The files the program writes for the user (capture CSVs, diagnostic,
// data-logging and temperature-compensation data, the dynamic capture text,
// the report, plot pictures) are written whole or not at all, through the one
// checked writer of fileio/checkedfile.h: the content goes to a temporary
// file beside the target, every write is checked, the file is synced and
// closed, and only then does it take the name. On any failure the old file
// stays as it was, the temporary file goes, and the reason is given, so that
// the caller keeps its data for another try. A scrambled file is scrambled on
// its way to the temporary file: no plain copy ever has the user's name.
#pragma once

#include "fileio/checkedfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>

class QIODevice;
class QWidget;

class CsvFileSave {
    Q_DECLARE_TR_FUNCTIONS(CsvFileSave)
public:
    enum Result { Saved, Cancelled, Failed };
    // Scrambled: the data files kept for the tracker's maker.
    enum Form { Plain, Scrambled };

    struct Dialog {
        QWidget *parent = nullptr;
        QString caption;
        QString start; // directory or file the dialog starts at
        QString filter;
    };
    // Writes the file's content into the device; a write that fails returns
    // -1 and the file is not saved.
    using Content = std::function<void(QIODevice &)>;

    // The save dialog, then the file; a failure is said with the file's name
    // and the reason. chosen: the name used (empty after a cancel).
    static Result save(const Dialog &dialog, const Content &content, QString *chosen = nullptr);
    // The save dialog. A new name typed without an extension gets the one
    // the filter names, after asking before it replaces a file of that name;
    // an existing file chosen as it stands keeps its name. Empty: cancelled.
    static QString askFileName(const Dialog &dialog);
    // Where a save dialog offers a new file of this name: in the folder of
    // the last file saved, else in the working folder; never a bare name,
    // whose folder each dialog chooses.
    static QString inLastFolder(const QString &lastSaved, const QString &name);
    // The one extension a filter names ("csv" for "untitled (*.csv)"); empty
    // when it names none or several.
    static QString filterExtension(const QString &filter);

    // Writes content into path, replacing the file only once the new one is
    // complete; false with the reason (translated, without the name).
    static bool writeFile(const QString &path, const Content &content, QString *error, Form form = Plain);
    static bool writeBytes(const QString &path, const QByteArray &bytes, QString *error, Form form = Plain);
    // The warning after a failed write of data the caller keeps.
    static QString failureText(const QString &path, const QString &reason);

    // Test seam: runs before each step of every write (see fileio::FaultHook).
    static void setFaultHook(fileio::FaultHook hook);
    // Test seam: replaces the result of a step's call once it has run (see
    // fileio::ResultHook).
    static void setResultHook(fileio::ResultHook hook);
};
