/*
 * Last page of the SMR check: a read-only result text, plus one HTML section appended to the main
 * window's report buffer when the page is accepted as the current result page. The section is
 * built from the wizard's input page (serial and size) and bird-bath page (six pick records), with
 * the finish time from the app clock. If the bird-bath page decoded no samples, the intensity and
 * positions read n/a.
 */
#include "wizards/distance/smrcheckresult.h"

#include "core/mainwindowaccess.h"
#include "core/memfile.h"
#include "core/reportdate.h"
#include "core/shownnumber.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "wizards/distance/smrcheckbb.h"
#include "wizards/distance/smrcheckinputinfo.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QCoreApplication>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const char *const kForm = "smrCheckResult";
const char *const kWatermark = ":/rsc/image/smrCheckComplete3.png";

// Size texts of the report, by size index: the names the input page offers.
const char *const kSizeContext = "SMRCheckInputInfo";
// The same texts and context as the input page's sizeNames, so one translation serves both; index
// 0 is 1.5 inch.
const char *const kSizeTexts[3] = {QT_TRANSLATE_NOOP("SMRCheckInputInfo", "1.5 Inch"),
                                   QT_TRANSLATE_NOOP("SMRCheckInputInfo", "0.5 Inch"),
                                   QT_TRANSLATE_NOOP("SMRCheckInputInfo", "7/8 Inch")};

QString number(double value)
{
    // Twelve characters wide with four decimals, used for the report's coordinates.
    return ShownNumber::fixed(value, 12, 4);
}
} // namespace

SMRCheckResult::SMRCheckResult(QWidget *parent)
    : QWizardPage(parent), m_mainWindow(MainWindowAccess::of(parent))
{
    setObjectName(QLatin1String(kForm));
    setWindowTitle(QCoreApplication::translate("smrCheckResult", "SMR Check Result"));
    resultMsg = new QTextEdit(this);
    resultMsg->setObjectName(QStringLiteral("resultMsg"));
    resultMsg->setReadOnly(true);
    resultMsg->setMinimumHeight(100);
    resultMsg->setHtml(QStringLiteral("<html><body><p><span style=\" font-size:12pt; font-weight:600; "
                                      "color:#000000;\">%1</span></p></body></html>")
                           .arg(QCoreApplication::translate("smrCheckResult", "Result:")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(resultMsg);

    setTitle(tr("SMR Check Result - Step 4/4"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(kWatermark)));
}

void SMRCheckResult::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    if (visible)
        setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(kWatermark)));
}

QString SMRCheckResult::sizeText(int sizeIndex)
{
    // qBound moves an out-of-range index to the nearest end, e.g. 5 reads as 7/8 inch and -1 as
    // 1.5 inch.
    return QCoreApplication::translate(kSizeContext, kSizeTexts[qBound(0, sizeIndex, 2)]);
}

QString SMRCheckResult::reportSection() const
{
    auto *w = qobject_cast<SMRCheckWzd *>(wizard());
    // Without the wizard both pages are null; the serial then reads empty and the size index 0.
    const SMRCheckInputInfo *input = w ? w->inputPage() : nullptr;
    const SMRCheckBB *bb = w ? w->birdBathPage() : nullptr;
    // Values the capture never delivered are not shown as numbers.
    const bool measured = bb && bb->samplesDecoded();
    const QString notMeasured = tr("n/a");

    const QDateTime now = appClock().now();
    QString html;
    html += QStringLiteral("\r\n");
    html += tr("<html><body><b>Tracker System Check : SMR Quality Check.</b></body></html>");
    html += QStringLiteral("\r\n");
    html += ReportDate::doneAt(now);

    const int size = input ? input->smrSizeIndex : 0;
    const QString serial = input ? input->serialNumber : QString();
    html += tr("<html><body><table border=\"1\"><tr><th>SMR SN/Size</th><td>");
    // The serial is HTML-escaped; the size text is inserted as it is.
    html += tr("%1, %2").arg(serial.toHtmlEscaped(), sizeText(size));
    html += tr("</td></tr>");

    html += tr("<tr><th>ADM Intensity (6 points) at BB</th><td>");
    if (measured) {
        double sum = 0.0;
        for (const REALTIME_INFO &record : bb->pickRecords)
            sum += record.admIntensity;
        // The mean over kPicks, e.g. six intensities summing to 3.0 give 0.5000.
        html += tr("%1").arg(ShownNumber::fixed(sum / SMRCheckBB::kPicks, 12, 4));
    } else {
        html += notMeasured;
    }
    html += tr("</td></tr>");

    // One heading per pick, in pick order; QT_TR_NOOP marks them and tr translates them at use.
    const char *const heads[SMRCheckBB::kPicks] = {QT_TR_NOOP("<tr><th>0 degrees (x, y, z)</th><td>"),
                                                   QT_TR_NOOP("<tr><th>90 degrees (x, y, z)</th><td>"),
                                                   QT_TR_NOOP("<tr><th>180 degrees (x, y, z)</th><td>"),
                                                   QT_TR_NOOP("<tr><th>270 degrees (x, y, z)</th><td>"),
                                                   QT_TR_NOOP("<tr><th>20 Left degrees (x, y, z)</th><td>"),
                                                   QT_TR_NOOP("<tr><th>20 Right degrees (x, y, z)</th><td>")};
    for (int i = 0; i < SMRCheckBB::kPicks; ++i) {
        html += tr(heads[i]);
        if (measured) {
            const REALTIME_INFO &r = bb->pickRecords[static_cast<size_t>(i)];
            html += tr("%1, %2, %3").arg(number(r.x), number(r.y), number(r.z));
        } else {
            html += tr("%1, %2, %3").arg(notMeasured, notMeasured, notMeasured);
        }
        html += tr("</td></tr>");
    }
    html += tr("</table></body></html>");
    return html;
}

bool SMRCheckResult::validatePage()
{
    // Appends only while this page is current and the main window is known; with a null report
    // buffer nothing is added.
    if (wizard() && wizard()->currentId() == SMRCheckWzd::ResultPage && m_mainWindow) {
        if (memFile *report = m_mainWindow->reportBuffer())
            report->append(reportSection());
    }
    return true;
}
