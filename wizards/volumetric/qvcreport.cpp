/*
 * Builds the outcome text of a full QVC from a QvcVerdict status. remark() gives coloured rich
 * text for the result page. section() gives the report block: the results as a table, then the
 * same remark as plain lines. updated() and notes() give the blocks added after an update and from
 * the user. Both remark paths share the numbered steps from steps() and the wording for unreadable
 * data from notRead(), so a change to those texts reaches the screen and the report alike.
 */
#include "wizards/volumetric/qvcreport.h"

#include "core/reportdate.h"
#include "core/shownnumber.h"
#include "wizards/volumetric/qvcverdict.h"

#include <QStringList>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The lines after a remark's first; item 2 reads differently on screen.
QStringList steps(int status, bool onScreen)
{
    QStringList lines;
    if (status == QvcVerdict::WithinTolerance)
        return lines;
    lines << QvcReport::tr("1. Apply QVC Result to the current PRM file.")
          << (onScreen && status == QvcVerdict::OutOfTolerance
                  ? QvcReport::tr("2. Run front- back sight check.")
                  : QvcReport::tr("2. Run front-back sight check."));
    if (status == QvcVerdict::OutOfTolerance)
        lines << QvcReport::tr("3. If the result is within tolerance,") << QvcReport::tr("this QVC is good.")
              << QvcReport::tr("4. Otherwise, check setup, redo QVC or")
              << QvcReport::tr("contact ZEM technical support.");
    else
        lines << QvcReport::tr("3. If the result is not within tolerance,")
              << QvcReport::tr("run QVC again.");
    return lines;
}

// What could not be read, or nothing for a status with a verdict.
QString notRead(int status)
{
    if (status == QvcVerdict::ResultsNotRead)
        return QvcReport::tr("The QVC results could not be read from the tracker. Nothing can be applied: "
                             "please run QVC again.");
    if (status == QvcVerdict::TolerancesNotRead)
        return QvcReport::tr("The QVC tolerances could not be read from the tracker: the results are not "
                             "judged and cannot be applied. Please run QVC again.");
    return QString();
}

} // namespace

// Checks the statuses in this order: within tolerance, then the two unreadable cases, then the
// statuses with steps, which get a heading line joined to the steps by '\n' inside one red font
// tag.
QString QvcReport::remark(int status)
{
    if (status == QvcVerdict::WithinTolerance)
        return tr("<font color=black>%1</font>")
            .arg(tr("The QVC is good. You can safely apply the result to PRM files.") + kLineEnd);
    if (const QString unread = notRead(status); !unread.isEmpty())
        return tr("<font color=red>%1</font>").arg(unread + kLineEnd);
    QStringList lines = steps(status, true);
    lines.prepend(status == QvcVerdict::OutOfTolerance
                      ? tr("Some parameters are out of tolerance. \t\t\t\t\t\t\t\tPlease do the following:")
                      : tr(" Target repeatability error! Please do the following:"));
    return tr("<font color=red>%1</font>").arg(lines.join(QLatin1Char('\n')) + kLineEnd);
}

QString QvcReport::section(const QDateTime &when, const float results[6], bool haveResults, int status)
{
    // Without results, every cell shows "n/a" right-aligned to nine characters, in place of a
    // value with six decimals.
    const auto value = [&](int i) {
        return haveResults ? tr("%1").arg(ShownNumber::fixed(double(results[i]), 9, 6))
                           : tr("%1").arg(tr("n/a"), 9);
    };
    QString s = kLineEnd + tr("<html><body><b>Operation : Full QVC</b></body></html>") + kLineEnd;
    s += ReportDate::doneAt(when);
    const QString rowEnd = tr("</td></tr>");
    s += tr("<html><body><table border=\"1\"><tr><th>T-Axis Offset(mm)</th><td>") + value(1) + rowEnd;
    s += tr("<tr><th>Z-Axis Offset(mm)</th><td>") + value(2) + rowEnd;
    s += tr("<tr><th>T-Axis Beam Deviation(deg)</th><td>") + value(3) + rowEnd;
    s += tr("<tr><th>Z-Axis Beam Deviation(deg)</th><td>") + value(4) + rowEnd;
    // Squareness is results[0], yet its row comes fifth; the table rows read the indices in the
    // order 1, 2, 3, 4, 0, 5.
    s += tr("<tr><th>Squareness(deg)</th><td>") + value(0) + rowEnd;
    s += tr("<tr><th>T-V Distance(mm)</th><td>") + value(5) + rowEnd;
    s += tr("</table></body></html>");

    switch (status) {
    case QvcVerdict::WithinTolerance:
        s += tr("<html><body><b>Remark:</b></body></html>The QVC is good. You can safely apply the result to "
                "PRM files.");
        break;
    case QvcVerdict::OutOfTolerance:
        s += tr("<html><body><b>Remark:</b></body></html>Some parameters are out of tolerance. "
                "\t\t\t\t\t\t\t\tPlease do the following:");
        break;
    case QvcVerdict::RepeatabilityError:
        s += tr(
            "<html><body><b>Remark:</b></body></html>Target repeatability error! Please do the following:");
        break;
    // The unreadable statuses get their notRead() text here; any other status gets only the
    // heading.
    default:
        s += tr("<html><body><b>Remark:</b></body></html>") + notRead(status);
        break;
    }
    // steps() gives lines for every status except within tolerance, so this condition alone
    // decides which of the other statuses list the numbered steps.
    if (QvcVerdict::judged(status) || status == QvcVerdict::RepeatabilityError)
        for (const QString &line : steps(status, false))
            s += kLineEnd + line;
    s += kLineEnd;
    s += tr("<html><body><br><br></br></br></body></html>");
    return s;
}

QString QvcReport::updated()
{
    return kLineEnd + tr("<html><body><b>PRM file was updated with full QVC result</b></body></html>") +
           kLineEnd + tr("<html><body><br><br></br></br></body></html>");
}

// Notes that are empty or only whitespace add nothing. The rest are escaped, so the user's text
// shows as typed rather than as markup.
QString QvcReport::notes(const QString &plain)
{
    if (plain.trimmed().isEmpty())
        return QString();
    return tr("<html><b>Notes:</b> ") + plain.toHtmlEscaped() + tr("</html>");
}
