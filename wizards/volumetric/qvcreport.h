// The texts of a full QVC's outcome: the remark the result page shows and
// the report section with the results, the remark and the user's notes.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

class QvcReport {
    Q_DECLARE_TR_FUNCTIONS(QvcReport)

public:
    QvcReport() = delete;

    // Rich text for the remark field, by status (QvcVerdict::Status).
    static QString remark(int status);
    // Title, time, the six results (n/a without results) and the remark.
    static QString section(const QDateTime &when, const float results[6], bool haveResults, int status);
    // After the results were written and uploaded.
    static QString updated();
    // The user's notes as plain text; empty notes give nothing.
    static QString notes(const QString &plain);
};
