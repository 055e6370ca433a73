/*
 * Builds the HTML of the ADM verification report: a heading, the completion date, the SMR size, a
 * table of points in the display unit with colour marks chosen by AdmVrfMarks, and an optional
 * plot picture. Notes come as a separate escaped block.
 */
#include "wizards/distance/admvrfreport.h"

#include "core/admcapturearea.h"
#include "core/reportdate.h"
#include "core/shownnumber.h"
#include "wizards/distance/admvrfmarks.h"

#include <QCoreApplication>

namespace {
QString smrLine(int smrIndex)
{
    // Index 1 gives 0.5 inch and 2 gives 0.875 inch; any other index, 0 or negative included,
    // reports 1.5 inch.
    switch (smrIndex) {
    case 1:
        return QCoreApplication::translate("AdmVrfResult",
                                           "<html><body><b>SMR type used : 0.5 inch</b></body></html>");
    case 2:
        return QCoreApplication::translate("AdmVrfResult",
                                           "<html><body><b>SMR type used : 0.875 inch</b></body></html>");
    default:
        return QCoreApplication::translate("AdmVrfResult",
                                           "<html><body><b>SMR type used : 1.5 inch</b></body></html>");
    }
}
} // namespace

QString AdmVrfReport::section(const Input &input, const AdmCaptureArea &area, int count)
{
    const auto cell = [&](double value) { return ShownNumber::fixed(value, 16, input.decimals); };
    const QString unit = QStringLiteral("(%1)").arg(input.unitName);
    const QString rowEnd = QStringLiteral("</td></tr>");
    const QString sep = QStringLiteral("</td><td>");

    QString text = QStringLiteral("\r\n") +
                   tr("<html><body><b>Tracker System Check : ADM Verification</b></body></html>") +
                   QStringLiteral("\r\n");
    text += ReportDate::doneAt(input.doneAt);
    text += QStringLiteral("\r\n") + smrLine(input.smrIndex) + QStringLiteral("\r\n");
    // The report puts the ADM column before IFM, unlike the log rows; the difference is still
    // IFM-ADM.
    text += tr("<html><body><table border=\"1\"><tr><th>ADM Distance") + unit + tr("</th><th>IFM Distance") +
            unit + tr("</th><th>ADM Intensity(V)</th><th>IFM-ADM") + unit + tr("</th></tr>");

    // As in the log, points run from 1 and count is capped at capacity.
    const int last = qMin(count, int(AdmCaptureArea::kCapacity));
    for (int k = 1; k <= last; ++k) {
        const float ifmMm = area.ifmDistances[k];
        const float admMm = area.admDistances[k];
        const float intensity = area.admIntensities[k];
        const float ifm = input.toDisplayLength(ifmMm);
        const float adm = input.toDisplayLength(admMm);
        const QString cells[4] = {cell(adm), cell(ifm), cell(intensity), cell(ifm - adm)};
        // Marks are judged on raw millimetres; only the cells use the display unit. Example: an
        // intensity of 0.1 V makes the whole row blue even when the difference is out of
        // tolerance, because low intensity is checked before tolerance.
        switch (AdmVrfMarks::reportMark(admMm, ifmMm, intensity)) {
        case AdmVrfMarks::Blue: {
            QStringList blue;
            for (const QString &c : cells)
                blue << QStringLiteral("<font color = blue>%1</font>").arg(c);
            text += QStringLiteral("<tr><td>") + blue.join(sep) + rowEnd;
            break;
        }
        case AdmVrfMarks::Red:
            text += QStringLiteral("<tr><td>") + cells[0] + sep + cells[1] + sep + cells[2] + sep +
                    QStringLiteral("<font color = red>%1</font>").arg(cells[3]) + rowEnd;
            break;
        // A difference that is not a number is replaced by the words "not measured" in red instead
        // of its printed value.
        case AdmVrfMarks::NotMeasured:
            text += QStringLiteral("<tr><td>") + cells[0] + sep + cells[1] + sep + cells[2] + sep +
                    QStringLiteral("<font color = red>%1</font>").arg(tr("not measured")) + rowEnd;
            break;
        case AdmVrfMarks::Plain:
            text += QStringLiteral("<tr><td>") + cells[0] + sep + cells[1] + sep + cells[2] + sep + cells[3] +
                    rowEnd;
            break;
        }
    }
    text += QStringLiteral("</table></body></html>");
    // The picture is added only when a path is given, and the path is escaped so quotes in it
    // cannot end the src attribute.
    if (!input.imagePath.isEmpty())
        text +=
            QStringLiteral("\r\n") +
            QStringLiteral("<html><body><h2><img src = '%0' height='450' width='680'/></h2></body></html>")
                .arg(input.imagePath.toHtmlEscaped());
    return text;
}

QString AdmVrfReport::notes(const QString &plainNotes)
{
    QString text;
    // Notes are escaped, so markup typed by the user shows as text; empty notes leave only the
    // trailing breaks.
    if (!plainNotes.isEmpty())
        text = tr("<html><b>Notes:</b> ") + plainNotes.toHtmlEscaped() + QStringLiteral("</html>");
    return text + QStringLiteral("<html><br><br></br></br></html>");
}
