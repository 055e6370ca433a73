#include "core/csvfilesave.h"

#include "core/appcaption.h"
#include "platform/prompts.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>

CsvFileSave::Result CsvFileSave::save(const Dialog &dialog, const Content &content, QString *chosen)
{
    const QString path = prompts().saveFileName(dialog.parent, dialog.caption, dialog.start, dialog.filter);
    if (chosen)
        *chosen = path;
    if (path.isEmpty())
        return Cancelled;
    QString error;
    if (writeFile(path, content, &error))
        return Saved;
    prompts().warning(dialog.parent, QLatin1String(g_appCaption),
                      tr("The file %1 could not be written: %2\nThe data are kept: save them again.")
                          .arg(QDir::toNativeSeparators(path), error));
    return Failed;
}

bool CsvFileSave::writeFile(const QString &path, const Content &content, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    content(file);
    // A write error stays on the file; flushing and closing may add their own.
    bool ok = file.error() == QFileDevice::NoError && file.flush();
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok)
        *error = file.errorString();
    return ok;
}
