/*
 * Starts the report buffer with a translated, dated title line written into the QBuffer itself;
 * later sections go to the text members instead.
 */
#include "core/memfile.h"

#include "platform/clock.h"
#include "platform/services.h"

#include <QCoreApplication>

memFile::memFile(QObject *parent) : QBuffer(parent)
{
    // The date's form is the translator's to choose, whatever the language.
    const QString title =
        QCoreApplication::translate("memFile", "Quenvalis-4 Report-- %1")
            .arg(appClock().now().toString(QCoreApplication::translate("memFile", "MM.dd.yyyy"))) +
        QStringLiteral("\r\n");
    open(QIODevice::WriteOnly | QIODevice::Text);
    seek(0);
    write(title.toLatin1());
    close();
}

void memFile::append(const QString &section)
{
    const QString line = section + QCoreApplication::translate("memFile", "\r\n");
    // Both members get the same line, so they hold the same sections in the same order.
    latin1Text.append(line.toLatin1());
    text.append(line);
}
