/*
 * Backslashes become slashes and empty segments are dropped, removing leading, trailing or doubled
 * separators.
 */
#include "platform/registrystore.h"

#include <QStringList>

QString RegistryStore::normalizedKey(const QString &key)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return k.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}
