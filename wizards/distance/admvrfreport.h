// The HTML section an ADM verification adds to the report, and the notes
// paragraph added at Finish.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <functional>

struct AdmCaptureArea;

class AdmVrfReport {
    Q_DECLARE_TR_FUNCTIONS(AdmVrfResult)

public:
    AdmVrfReport() = delete;

    struct Input {
        QDateTime doneAt;
        int smrIndex = 0;
        QString unitName;
        int decimals = 5;
        std::function<float(float)> toDisplayLength; // mm to the display unit
        QString imagePath;                           // empty: no image line
    };

    // Points 1 to count of area.
    static QString section(const Input &input, const AdmCaptureArea &area, int count);
    static QString notes(const QString &plainNotes);
};
