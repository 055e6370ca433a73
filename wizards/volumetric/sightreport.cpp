/*
 * Builds the HTML sections of the system-check log for the one-point QVC and the front-back sight
 * check, each opened and closed with CRLF line ends. It also writes the log's plain-text condition
 * lines. Front-back differences are judged against kLimit, and those outside it are shown in red
 * with a remark. User notes are HTML-escaped before they enter a section.
 */
#include "wizards/volumetric/sightreport.h"

#include "core/appcaption.h"
#include "core/reportdate.h"
#include "core/shownnumber.h"
#include "core/trackerloghead.h"

#include <QDateTime>
#include <QTextStream>
#include <cmath>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
} // namespace

bool SightReport::within(double difference)
{
    // The limit is inclusive: a difference whose size equals kLimit counts as within.
    return std::fabs(difference) <= kLimit;
}

bool SightReport::valid(const D_VECTOR4 &angles, const D_VECTOR2 &differences)
{
    // The negated comparison also rejects NaN, since any comparison with NaN is false. For
    // example, 360 passes, while 360.5 or -361 fail.
    for (double v : {angles.a, angles.b, angles.c, angles.d, differences.x, differences.y})
        if (!(std::fabs(v) <= 360.0))
            return false;
    return true;
}

QString SightReport::number(double value, int width, int decimals)
{
    // The value is formatted at the given width and decimals, then passed through a translatable
    // "%1".
    return tr("%1").arg(ShownNumber::fixed(value, width, decimals));
}

QString SightReport::onePointSection(const QDateTime &when, float beamDeviationT, float beamDeviationZ,
                                     const QString &notes, bool applied)
{
    const QString rowEnd = tr("</td></tr>");
    QString s = kLineEnd + tr("<html><body><b><br/>Tracker System Check : </b></body></html>One Point QVC") +
                kLineEnd;
    s += ReportDate::doneAt(when);
    // The first row tells whether the result was applied. When it was not, the row notes that
    // nothing was written to the PRM file.
    s += tr("<html><body><table border=\"1\"><tr><th>Parameter</th><td>") +
         (applied ? tr("Calibration Result")
                  : tr("Calibration Result (not written to the tracker's PRM file)")) +
         rowEnd;
    s += tr("<tr><th>T-axis Beam Deviation(deg)</th><td>") + number(double(beamDeviationT), 15, 6) + rowEnd;
    s += tr("<tr><th>Z-axis Beam Deviation(deg)</th><td>") + number(double(beamDeviationZ), 15, 6) + rowEnd;
    s += tr("</table><br></br></body></html>");
    // Escaping keeps the user's notes from adding markup to the report.
    s += tr("<html><b>Notes:</b> ") + notes.toHtmlEscaped() + tr("<br><br></br></br></html>");
    return s;
}

QString SightReport::frontBackSection(const QDateTime &when, const D_VECTOR4 &angles,
                                      const D_VECTOR2 &differences)
{
    // Both differences are judged first, so that their cells can be coloured and the remark
    // chosen.
    const bool azimuthWithin = within(differences.x);
    const bool elevationWithin = within(differences.y);
    const auto difference = [](double v, bool good) {
        const QString text = number(v, 12, 4);
        return good ? text : tr("<font color = red> %1 </font>").arg(text);
    };
    const QString rowEnd = tr("</td></tr>");
    QString s = kLineEnd +
                tr("<html><body><b>Tracker System Check : Front-Back Sight Check.</b></body></html>") +
                kLineEnd;
    s += ReportDate::doneAt(when);
    s += tr("<html><body><table border=\"1\"><tr><th>Front Azimuth(deg)</th><td>") + number(angles.a, 12, 4) +
         rowEnd;
    s += tr("<tr><th>Front Elevation(deg)</th><td>") + number(angles.b, 12, 4) + rowEnd;
    s += tr("<tr><th>Back Azimuth(deg)</th><td>") + number(angles.c, 12, 4) + rowEnd;
    s += tr("<tr><th>Back Elevation(deg)</th><td>") + number(angles.d, 12, 4) + rowEnd;
    s += tr("<tr><th>Azimuth Difference(deg)</th><td>") + difference(differences.x, azimuthWithin) + rowEnd;
    s += tr("<tr><th>Elevation Difference(deg)</th><td>") + difference(differences.y, elevationWithin) +
         rowEnd;
    s += tr("</table></body></html>");
    // Azimuth is checked first: when both are out, only the azimuth remark appears. For example, x
    // = 0.5 and y = 0.5 with both out gives "Azimuth is out of specification".
    QString remark;
    if (!azimuthWithin)
        remark = tr("<html><body><b>Remark:</b></body></html> Azimuth is out of specification. Do Full QVC.");
    else if (!elevationWithin)
        remark =
            tr("<html><body><b>Remark:</b></body></html> Elevation is out of specification. Do Full QVC.");
    else
        remark = tr("<html><body><b>Remark:</b></body></html> The front-back check result is good.");
    s += kLineEnd + remark + kLineEnd;
    return s;
}

QString SightReport::frontBackNotes(const QString &notes)
{
    QString s;
    // Empty notes leave out the Notes label, and only the closing breaks are added.
    if (!notes.isEmpty())
        s = tr("<html><br/><b>Notes:</b> ") + notes.toHtmlEscaped() + tr("</html>");
    return s + tr("<html><br><br></br></br></html>");
}

void SightReport::writeConditions(QTextStream &log, const TrackerLogHead &head, Labels labels)
{
    log << tr("Firmware version used : ")
        << TrackerLogHead::firmware(head.firmwareRead, head.firmwareMajor, head.firmwareMinor) << Qt::endl;
    log << tr("Software used : ") << QLatin1String(g_appCaption) << Qt::endl;
    // Only the temperature label depends on the labels argument. The firmware, software and
    // pressure lines are the same for both checks.
    log << (labels == OnePointLabels ? tr("Air Temperature-Centigrade : ") : tr("Air Temperature(deg C) : "))
        << head.airTemperatureText() << Qt::endl;
    log << tr("Air Pressure-mm/Hg : ") << head.airPressureText() << Qt::endl;
}
