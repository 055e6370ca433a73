// The texts the sight checks leave behind: the front/back judgement against
// the fixed limit, the report sections of the one-point QVC and of the
// front/back sight check, the notes, and the lines of the tracker log.
#pragma once

#include "zem/ZEMDevice.h"

#include <QCoreApplication>
#include <QString>

class QDateTime;
class QTextStream;
class TrackerLogHead;

class SightReport {
    Q_DECLARE_TR_FUNCTIONS(SightReport)

public:
    // The largest front/back difference that passes, degrees, either axis.
    static constexpr double kLimit = 0.003;
    // By its size; a value that is no number never passes.
    static bool within(double difference);
    // A result the tracker can have measured: numbers, none beyond a turn.
    static bool valid(const D_VECTOR4 &angles, const D_VECTOR2 &differences);

    // "%1" with the field width and fixed decimals given.
    static QString number(double value, int width, int decimals);

    // applied: the values reached the tracker's parameter file; else the
    // table says they did not.
    static QString onePointSection(const QDateTime &when, float beamDeviationT, float beamDeviationZ,
                                   const QString &notes, bool applied);
    static QString frontBackSection(const QDateTime &when, const D_VECTOR4 &angles,
                                    const D_VECTOR2 &differences);
    // The notes typed under a result (none when empty), then a spacer.
    static QString frontBackNotes(const QString &notes);

    // Firmware, program and weather lines of a log block; a value the
    // tracker did not give is logged as not read.
    enum Labels { OnePointLabels, FrontBackLabels };
    static void writeConditions(QTextStream &log, const TrackerLogHead &head, Labels labels);
};
