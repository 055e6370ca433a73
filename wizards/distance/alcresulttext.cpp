/*
 * Builds the texts of the ADM calibration result. It makes the coefficient strings of the page,
 * its HTML for a fitted line, for no points and for a refused fit, the tab-separated log block and
 * the HTML report section. The functions are static and keep no state. Each user-facing sentence
 * goes through tr, and every warning uses the same red paragraph.
 */
#include "wizards/distance/alcresulttext.h"

#include "core/admcapturearea.h"
#include "core/logfile.h"
#include "core/reportdate.h"
#include "core/shownnumber.h"
#include "core/trackerloghead.h"
#include "wizards/distance/alclinearfit.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

QString redParagraph(const QString &text)
{
    // Red paragraph at font size 5, used for every warning and failure message.
    return QStringLiteral("<p><font size=\"5\" face=\"MS Shell Dlg 2\" color=\"red\">") + text +
           QStringLiteral("</font></p>");
}

// A positive width pads on the left, so cell(12.5, 12, 4) gives five spaces then 12.5000.
QString cell(double value, int width, int decimals)
{
    return QStringLiteral("%1").arg(value, width, 'f', decimals);
}

} // namespace

QString AlcResultText::coefficient(double value)
{
    // Scientific form with six decimals: 1.5e-5 shows as 1.500000E-05.
    return QStringLiteral("%1").arg(value, 0, 'E', 6);
}

QString AlcResultText::fitHtml(bool lowIntensityDuringCalibration, bool lowIntensityAtBirdbath)
{
    QString html = QStringLiteral("<html>");
    // Zero, one or both warnings come before the Finish instructions.
    if (lowIntensityDuringCalibration)
        html += redParagraph(tr("WARNING: ADM Calibration was done at low ADM Intensity."));
    if (lowIntensityAtBirdbath)
        html += redParagraph(tr("WARNING: Low ADM Intensity at Birbbath was recorded."));
    html +=
        QStringLiteral("<font size=\"5\" face=\"MS Shell Dlg 2\" color=\"black\"><p>") +
        tr("Click 'Finish' button to update the PRM file with the 2 coefficients below. Or click 'Cancel' "
           "button to discard this calibration result.") +
        QStringLiteral("</p></font></html>");
    return html;
}

QString AlcResultText::noPointsHtml()
{
    return QStringLiteral("<html>") +
           redParagraph(
               tr("ADM Calibration was canceled and no points were taken. Please click Cancel button to "
                  "close the window.")) +
           QStringLiteral("</html>");
}

QString AlcResultText::noFitHtml(const AlcLinearFit &fit, int points)
{
    QString text;
    switch (fit.status) {
    case AlcLinearFit::Valid:
        // A valid fit has no failure text.
        return QString();
    case AlcLinearFit::TooFewPoints:
        text = tr("Only %1 point(s) were taken; at least 3 are needed for a calibration.").arg(points);
        break;
    case AlcLinearFit::ShortSpan:
        // A 1500 mm span shows as 1.500 m against a minimum of 2.0 m.
        text = tr("The ADM distances of the points taken span only %1 m; at least %2 m are needed to "
                  "determine the slope. Take the points between 2 m and 20 m.")
                   .arg(fit.spanMm / 1000.0, 0, 'f', 3)
                   .arg(AlcLinearFit::kMinimumSpanMm / 1000.0, 0, 'f', 1);
        break;
    case AlcLinearFit::TooFewDistances:
        text = tr("The points taken lie at only %1 distinct distance(s) (distances closer than %2 m count "
                  "as one); at least %3 are needed to determine the slope.")
                   .arg(fit.distinctDistances)
                   .arg(AlcLinearFit::kDistinctMm / 1000.0, 0, 'f', 1)
                   .arg(AlcLinearFit::kMinimumDistances);
        break;
    case AlcLinearFit::IllConditioned:
        text = tr("The ADM distances of the points taken are too close together for their size to "
                  "determine the slope.");
        break;
    case AlcLinearFit::NonFinite:
        text = tr("A point taken holds a reading that is not a number, so no calibration line can be "
                  "made.");
        break;
    }
    // Every refusal ends with the same note that nothing reaches the tracker.
    text += QLatin1Char(' ') + tr("Nothing will be written to the tracker. Please click Cancel button to "
                                  "close the window.");
    return QStringLiteral("<html>") + redParagraph(text) + QStringLiteral("</html>");
}

void AlcResultText::writeLogBlock(QTextStream &log, const LogInput &input, const AdmCaptureArea &area,
                                  int count)
{
    log << tr("ADM Calibration at: ") << LogFile::timeAndDate(input.when) << Qt::endl;
    log << tr("Firmware version used : ")
        << TrackerLogHead::firmware(input.firmwareRead, input.firmwareMajor, input.firmwareMinor) << Qt::endl;
    log << tr("Software used : ") << input.software << Qt::endl;
    // Weather read but no station gives the no-station text; weather not read gives the not-read
    // text. Numbers appear only when both the read and the station are there.
    const QString noStation =
        input.weatherRead ? tr("No Weather Station Attached") : TrackerLogHead::notRead();
    const bool station = input.weatherRead && input.weatherStation;
    const QString t = station ? QString::number(input.airTemperature, 'g', 6) : noStation;
    const QString p = station ? QString::number(input.airPressure, 'g', 6) : noStation;
    log << tr("Air Temperature-Centigrade : ") << t << Qt::endl;
    log << tr("Air Pressure-mm/Hg : ") << p << Qt::endl;
    // All three %1 take the unit name.
    log << tr("IFM(%1)\tNon-calibrated ADM(%1)\tADM_Intensity(V)\tIFM-ADM(%1)").arg(input.unitName)
        << Qt::endl;

    // The log rows match the fit: indices 1 to the capped count.
    const int last = qMin(count, int(AdmCaptureArea::kCapacity));
    for (int i = 1; i <= last; ++i) {
        const float ifm = input.toDisplayLength(area.ifmDistances[i]);
        const float adm = input.toDisplayLength(area.admDistances[i]);
        log.setRealNumberNotation(QTextStream::FixedNotation);
        // Intensity gets a narrower field than the lengths, and the difference is taken in display
        // units.
        log << cell(ifm, 12, 4) << '\t' << cell(adm, 12, 4) << '\t' << cell(area.admIntensities[i], 6, 4)
            << '\t' << cell(ifm - adm, 12, 4) << Qt::endl;
    }
    log << "\r\n" << Qt::endl;
    // The log gives the terms with 6 significant digits, while the page shows them in E notation.
    log << tr("Coefficient A = %1  and   Coefficient B = %2  ")
               .arg(input.coefficientA, 0, 'g', 6)
               .arg(input.coefficientB, 0, 'g', 6)
        << Qt::endl
        << Qt::endl;
}

QString AlcResultText::reportSection(double coefficientA, double coefficientB, const QDateTime &when,
                                     const QString &notes, int uploadError, bool normalModeRestored)
{
    QString text;
    text += QStringLiteral("\r\n") + tr("<html><body><b>Operation : ADM Calibration</b></body></html>") +
            QStringLiteral("\r\n");
    text += ReportDate::doneAt(when);
    // A run whose parameter file did not reach the tracker must not read as done.
    if (uploadError != 0)
        text += QStringLiteral("<html><body><b>") +
                tr("The parameter file upload failed (error %1): the coefficients below are not stored in "
                   "the tracker.")
                    .arg(uploadError) +
                QStringLiteral("</b></body></html>");
    // A tracker left partly in calibration mode gets its own bold line, independent of the upload
    // error.
    if (!normalModeRestored)
        text += QStringLiteral("<html><body><b>") +
                tr("The tracker could not be fully returned from ADM calibration mode: reconnect it before "
                   "measuring.") +
                QStringLiteral("</b></body></html>");
    text += tr("<html><body><table border=\"1\"><tr><th>Coefficient A</th><th>Coefficient B</th></tr>");
    text += QStringLiteral("<tr><td>") + ShownNumber::fixed(coefficientA, 12, 6) +
            QStringLiteral("</td><td>") + ShownNumber::fixed(coefficientB, 12, 6) +
            QStringLiteral("</td></tr>");
    text += QStringLiteral("</table></body></html>");
    // The notes are HTML-escaped so the user's text cannot add markup; empty notes leave no line.
    if (!notes.isEmpty())
        text += tr("<html><b>Notes:</b> ") + notes.toHtmlEscaped() + QStringLiteral("</html>");
    text += QStringLiteral("<html><br><br></br></br></html>");
    return text;
}
