// Changes an INI file through QSettings without ever leaving it half written.
// QSettings writes through QSaveFile, whose commit misses a write error raised
// while flushing; so QSettings edits a private copy beside the file, what it
// wrote is read back and checked, and only a complete new version replaces the
// file, in one rename (fileio/checkedfile.h). On any failure the file stays as
// it was and no temporary file is left.
#pragma once

#include "fileio/checkedfile.h"

#include <QString>

#include <functional>

class QSettings;

namespace IniFileEdit {

// Applies change to the file at path (created when missing; its folder must
// exist). options give the permissions; the temporary names are always
// unique. False with the reason (without the path) in why.
bool apply(const QString &path, const std::function<void(QSettings &)> &change, fileio::WriteOptions options,
           QString *why);

} // namespace IniFileEdit
