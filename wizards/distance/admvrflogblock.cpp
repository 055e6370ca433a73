/*
 * Writes one verification block to the log: a header with time, firmware, software and weather,
 * one tab-separated row per point, and a closing line naming the points whose distances are not
 * numbers.
 */
#include "wizards/distance/admvrflogblock.h"

#include "core/admcapturearea.h"
#include "core/logfile.h"
#include "core/trackerloghead.h"
#include "wizards/distance/admvrfmarks.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

void AdmVrfLogBlock::write(QTextStream &log, const Input &input, const AdmCaptureArea &area, int count)
{
    // Weather that was read but found no station says so; weather that was not read uses the log
    // head's not-read text. Temperature and pressure print only when both were read and a station
    // was present.
    const QString noStation =
        input.weatherRead ? tr("No Weather Station Attached") : TrackerLogHead::notRead();
    const bool station = input.weatherRead && input.weatherStation;
    log << tr("ADM Verification at: ") << LogFile::timeAndDate(input.when) << Qt::endl;
    log << tr("Firmware version used : ")
        << TrackerLogHead::firmware(input.firmwareRead, input.firmwareMajor, input.firmwareMinor) << Qt::endl;
    log << tr("Software used : ") << input.software << Qt::endl;
    log << tr("Air Temperature-Centigrade : ")
        << (station ? QString::number(input.airTemperature, 'g', 6) : noStation) << Qt::endl;
    log << tr("Air Pressure-mm/Hg : ") << (station ? QString::number(input.airPressure, 'g', 6) : noStation)
        << Qt::endl;
    log << input.header.arg(input.unitName, input.unitName, input.unitName) << Qt::endl;

    // Points are numbered from 1, and count is capped at the area's capacity.
    const int last = qMin(count, int(AdmCaptureArea::kCapacity));
    QStringList notMeasured;
    for (int k = 1; k <= last; ++k) {
        if (!AdmVrfMarks::measured(area.admDistances[k], area.ifmDistances[k]))
            notMeasured << QString::number(k);
        const float ifm = input.toDisplayLength(area.ifmDistances[k]);
        const float adm = input.toDisplayLength(area.admDistances[k]);
        // Later writers of the log inherit the notation, as they always have.
        log.setRealNumberNotation(QTextStream::FixedNotation);
        // Each row holds IFM, ADM and IFM-ADM in the display unit, with the difference taken after
        // conversion, then the intensity in volts.
        log << QStringLiteral("%1\t%2\t%3\t%4")
                   .arg(ifm, 12, 'f', 4)
                   .arg(adm, 12, 'f', 4)
                   .arg(ifm - adm, 12, 'f', 4)
                   .arg(area.admIntensities[k], 6, 'f', 4)
            << Qt::endl;
    }
    // Example: if points 2 and 5 are not measured, the line ends with "point(s) 2, 5: out of
    // tolerance".
    if (!notMeasured.isEmpty())
        log << tr("IFM-ADM could not be measured at point(s) %1: out of tolerance")
                   .arg(notMeasured.join(QStringLiteral(", ")))
            << Qt::endl;
    log << Qt::endl << Qt::endl;
}
