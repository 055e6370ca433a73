// The texts of the ADM calibration result: what the page shows, the block
// written to the tracker log and the section added to the report. No
// widgets, so the formats can be checked on their own.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <functional>

class AlcLinearFit;
class QTextStream;
struct AdmCaptureArea;

class AlcResultText {
    Q_DECLARE_TR_FUNCTIONS(ALCResultPage)

public:
    AlcResultText() = delete;

    // The coefficient as its box shows it, e.g. "3.125000E-05".
    static QString coefficient(double value);
    // The page text after a fit: warnings first, then what Finish will do.
    static QString fitHtml(bool lowIntensityDuringCalibration, bool lowIntensityAtBirdbath);
    // The page text when the SMR came back without a point.
    static QString noPointsHtml();
    // The page text when the points give no line: why, and that nothing
    // will be written.
    static QString noFitHtml(const AlcLinearFit &fit, int points);

    struct LogInput {
        QDateTime when;
        unsigned firmwareMajor = 0;
        unsigned firmwareMinor = 0;
        bool firmwareRead = true;
        QString software;
        bool weatherRead = true;
        bool weatherStation = false;
        float airTemperature = 0; // °C
        float airPressure = 0;    // mmHg
        QString unitName;
        std::function<float(float)> toDisplayLength;
        double coefficientA = 0;
        double coefficientB = 0;
    };
    // Points 1 to count of the area. Leaves the stream in fixed notation.
    static void writeLogBlock(QTextStream &log, const LogInput &input, const AdmCaptureArea &area, int count);

    // uploadError: 0, or the code of a failed parameter file upload;
    // normalModeRestored: the tracker left ADM calibration mode fully.
    static QString reportSection(double coefficientA, double coefficientB, const QDateTime &when,
                                 const QString &notes, int uploadError, bool normalModeRestored = true);
};
