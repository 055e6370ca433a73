// The dates and times the report writes, in the form of the language the
// program's texts were loaded in: English keeps its own fixed forms, any
// other language those of its locale.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QString>

class ReportDate {
    Q_DECLARE_TR_FUNCTIONS(ReportDate)

public:
    ReportDate() = delete;

    // Set once the catalogues are installed; English until then.
    static void setLanguage(const QLocale &language);
    static QLocale language();

    // "\r\n", "Done at : " and "%1 on %2" with the time and the date, as
    // every procedure's section writes it.
    static QString doneAt(const QDateTime &when);
    // "h:m:s ap" in English.
    static QString time(const QTime &time);
    // The toolkit's text date form in English (Tue Dec 15 2026).
    static QString date(const QDate &date);
};
