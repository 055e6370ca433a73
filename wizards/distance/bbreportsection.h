// The birdbath section of the run's report, as HTML.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

class BbReportSection {
    Q_DECLARE_TR_FUNCTIONS(birdbathwzd)

public:
    struct Input {
        QDateTime when;
        QString unitName; // display length unit
        int decimals = 3;
        bool scaleBar = false;
        // Display values: outside and inside distance (conventional) or the
        // entered and the measured bar length (scale bar), and their difference.
        double first = 0;
        double second = 0;
        double difference = 0;
        bool parametersUpdated = true;
    };

    static QString build(const Input &in);
    // The user's notes (plain text) and the break that ends the section.
    static QString notes(const QString &plain);
};
