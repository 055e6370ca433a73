// The block an ADM verification pick page writes to the tracker log when it
// is left with Next: time, versions, weather and one row per point.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <functional>

class QTextStream;
struct AdmCaptureArea;

class AdmVrfLogBlock {
    Q_DECLARE_TR_FUNCTIONS(AdmVrfProc)

public:
    AdmVrfLogBlock() = delete;

    struct Input {
        QDateTime when;
        unsigned firmwareMajor = 0, firmwareMinor = 0;
        bool firmwareRead = true;
        QString software;
        bool weatherRead = true;
        bool weatherStation = false;
        float airTemperature = 0, airPressure = 0;
        QString header; // with one %1, %2, %3 each for the unit name
        QString unitName;
        std::function<float(float)> toDisplayLength;
    };

    // Points 1 to count of area.
    static void write(QTextStream &log, const Input &input, const AdmCaptureArea &area, int count);
};
