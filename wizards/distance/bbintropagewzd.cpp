/*
 * Builds the outside set-up instruction page from a fixed text variant passed to the shared text
 * page. Entering the page writes a head to the birdbath log. The head holds the clock time and
 * date, the firmware version read from the tracker and the application caption. It then gives the
 * air temperature and pressure, or a note when they are not available.
 */
#include "wizards/distance/bbintropagewzd.h"

#include "core/appcaption.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/trackerloghead.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "wizards/distance/bbpages.h"

#include <QDateTime>
#include <QTextStream>

namespace {
BbTextPage::Variant variant()
{
    return {"bbintropageClass",
            QT_TRANSLATE_NOOP("bbintropageClass", "Birdbath SetUp"),
            "introMsg",
            QT_TRANSLATE_NOOP("bbintropageClass", "Birdbath Setup Introduction"),
            ":/rsc/image/BB_Overview.png",
            {QStringLiteral(QT_TRANSLATE_NOOP(
                 "bbintropageClass",
                 "During Birdbath Calibration, you will move the tracker in two different positions. "
                 "Please follow the instructions below:")),
             QStringLiteral(QT_TRANSLATE_NOOP("bbintropageClass", "1. Turn OFF the servo.")),
             QStringLiteral(QT_TRANSLATE_NOOP(
                 "bbintropageClass",
                 "2. Move Tracker outside the target nests, as shown in Tracker Position 1.")),
             QStringLiteral(QT_TRANSLATE_NOOP("bbintropageClass", "3. Align the tracker with the targets.")),
             QStringLiteral(QT_TRANSLATE_NOOP(
                 "bbintropageClass", "4. Once the mechanical alignment is done, turn ON the servo.")),
             QStringLiteral(
                 QT_TRANSLATE_NOOP("bbintropageClass", "5. To proceed with alignment, click 'Next'."))},
            2};
}
} // namespace

bbintropagewzd::bbintropagewzd(QWidget *parent)
    : BbTextPage(variant(), MainWindowAccess::servicesOf(parent), parent)
{
}

void bbintropagewzd::initializePage()
{
    QTextStream &log = BbPages::log();
    const QDateTime now = appClock().now();
    const QDate d = now.date();
    const QTime t = now.time();
    // Each time and date field is written as a plain integer with no zero padding, in the order
    // hour:minute:second and then month/day/year.
    log << tr("Birdbath Calibration at: ") << t.hour() << ":" << t.minute() << ":" << t.second() << ", "
        << d.month() << "/" << d.day() << "/" << d.year() << Qt::endl;
    // A null device is passed when there is no main window; the read flags in head tell which
    // parts were actually read.
    const TrackerLogHead head = TrackerLogHead::read(this, mainWindow() ? mainWindow()->device : nullptr);
    log << tr("Firmware version used : ")
        << TrackerLogHead::firmware(head.firmwareRead, head.firmwareMajor, head.firmwareMinor) << Qt::endl;
    log << tr("Software used : ") << QLatin1String(g_appCaption) << Qt::endl;
    // Measured weather values are logged only when the read succeeded and a station is attached.
    if (head.weatherRead && head.weatherStation) {
        log << tr("Air Temperature-Centigrade : ") << QString::number(double(head.airTemperature), 'g', 6)
            << Qt::endl;
        log << tr("Air Pressure-mm/Hg : ") << QString::number(double(head.airPressure), 'g', 6) << Qt::endl;
    } else {
        // A successful read without a station logs that none is attached; a failed read logs the
        // not-read text on both lines.
        const QString none = head.weatherRead ? tr("No Weather Station Attached") : TrackerLogHead::notRead();
        log << tr("Air Temperature-Centigrade : ") << none << Qt::endl;
        log << tr("Air Pressure-mm/Hg : ") << none << Qt::endl;
    }
    // Two blank lines close the head.
    log << Qt::endl << Qt::endl;
}
