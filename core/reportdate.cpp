/*
 * Formats the report's times and dates in one language held in a function-local static QLocale,
 * which setLanguage() replaces and every formatter reads. English and the C locale use fixed Qt
 * forms; other languages use the locale's long date and long time without its zone.
 */
#include "core/reportdate.h"

namespace {
QLocale &current()
{
    static QLocale language(QLocale::English, QLocale::UnitedStates);
    return language;
}

// A catalogue without a language reads as the C locale: English texts.
bool english(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::C;
}

// The locale's long time without its zone: the English form shows none.
QString timeWithoutZone(const QLocale &locale)
{
    QString format;
    bool quoted = false;
    // Single quotes toggle a literal run, so a quoted 't' is kept and a bare 't', the zone field,
    // is dropped. simplified() then closes the gap, e.g. "HH:mm:ss t" becomes "HH:mm:ss".
    for (const QChar c : locale.timeFormat(QLocale::LongFormat)) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            format += c;
    }
    return format.simplified();
}
} // namespace

void ReportDate::setLanguage(const QLocale &language)
{
    current() = language;
}

QLocale ReportDate::language()
{
    return current();
}

QString ReportDate::doneAt(const QDateTime &when)
{
    return QStringLiteral("\r\n") + tr("<html><body><b>Done at : </b>") +
           tr("%1 on %2").arg(time(when.time()), date(when.date())) + QStringLiteral("</body></html>");
}

QString ReportDate::time(const QTime &time)
{
    const QLocale &locale = current();
    if (english(locale))
        return time.toString(QStringLiteral("h:m:s ap"));
    return locale.toString(time, timeWithoutZone(locale));
}

QString ReportDate::date(const QDate &date)
{
    const QLocale &locale = current();
    if (english(locale))
        return date.toString(Qt::TextDate);
    return locale.toString(date, QLocale::LongFormat);
}
