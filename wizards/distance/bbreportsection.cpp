/*
 * Puts together the birdbath part of a run's HTML report: a heading, the completion time, a
 * two-column table of the two distances in display units, and their difference. A separate call
 * gives the notes and the closing break. The scale bar and conventional methods share this layout
 * and differ only in their headings.
 */
#include "wizards/distance/bbreportsection.h"

#include "core/reportdate.h"
#include "core/shownnumber.h"

#include <QCoreApplication>

QString BbReportSection::build(const Input &in)
{
    // Every number is right-aligned in 12 characters with the caller's decimal count.
    const auto n = [&in](double v) { return ShownNumber::fixed(v, 12, in.decimals); };
    QString s = QStringLiteral("\r\n") +
                tr("<html><body><b>Operation : Birdbath Calibration.</b></body></html>") +
                QStringLiteral("\r\n");
    s += ReportDate::doneAt(in.when);
    if (in.scaleBar) {
        // The unit is appended outside the translated text, so translators see only the heading
        // words.
        s += tr("<html><body><table border=\"1\"><tr><th>Scalebar Length") +
             QStringLiteral("(%1)").arg(in.unitName) + tr("</th><th>Measured Length") +
             QStringLiteral("(%1)").arg(in.unitName) + QStringLiteral("</th></tr>");
        s += QStringLiteral("<tr><td>") + n(in.first) + QStringLiteral("</td><td>") + n(in.second) +
             QStringLiteral("</td></tr>");
        s += QStringLiteral("</table></br></body></html>");
        // The two-argument arg fills %1 with the unit name and %2 with the formatted difference.
        s += tr("Difference(%1) : %2").arg(in.unitName, n(in.difference));
    } else {
        s += tr("<html><body><table border=\"1\"><tr><th>Targets Outside Distance") +
             QStringLiteral("(%1)").arg(in.unitName) + tr("</th><th>Targets Inside Distance") +
             QStringLiteral("(%1)").arg(in.unitName) + QStringLiteral("</th></tr>");
        s += QStringLiteral("<tr><td>") + n(in.first) + QStringLiteral("</td><td>") + n(in.second) +
             QStringLiteral("</td></tr>");
        s += QStringLiteral("</table></br></body></html>");
        s += tr("Difference: (Outside Dist - Inside Dist)(%1) : %2").arg(in.unitName, n(in.difference));
    }
    // A failed update must not read as a calibration in force.
    if (!in.parametersUpdated)
        s += tr("<html><body><b>The PRM file was not updated.</b></body></html>");
    return s;
}

QString BbReportSection::notes(const QString &plain)
{
    QString s;
    // Notes are the user's text, not markup.
    if (!plain.isEmpty())
        s = tr("<html><br><b>Notes:</b> ") + plain.toHtmlEscaped() + QStringLiteral("</br></html>");
    // The closing break is added even when the notes are empty, so the section is always ended.
    return s + QStringLiteral("<html><br><br></br></br></html>");
}
