/*
 * Configures the shared sight-measuring page with the front/back variant and adds the front/back
 * behaviour. leaveResultPage steps back from the result page, and beforeStart moves pending notes
 * into the report. validatePage writes one log block per measurement.
 */
#include "wizards/volumetric/fbmeasure.h"

#include "core/logfile.h"
#include "core/mainwindowaccess.h"
#include "core/trackerloghead.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "wizards/volumetric/fbcheck.h"
#include "wizards/volumetric/fbresult.h"
#include "wizards/volumetric/sightreport.h"

#include <QTextStream>
#include <limits>

namespace {
// SightMeasurePage reads these fields in order.
const SightMeasurePage::Variant kFrontBack = {
    "FbMeasureClass",
    QT_TRANSLATE_NOOP("SightMeasurePage", "Front-Back Sight Check Procedure"),
    QT_TRANSLATE_NOOP("SightMeasurePage", "Front-Back Sight Check Measurement"),
    ":/rsc/image/fbcheck.PNG",
    400,
    500,
    false,
    -std::numeric_limits<double>::infinity(),
    true,
    true,
    false,
    false,
    false,
};
} // namespace

FbMeasure::FbMeasure(QWidget *mainWindow) : SightMeasurePage(kFrontBack, mainWindow) {}

void FbMeasure::leaveResultPage()
{
    // Steps back only when the result page is current, so a measurement started there runs on the
    // measuring page.
    if (QWizard *w = wizard(); w && w->currentId() == ResultPageId)
        w->back();
}

void FbMeasure::beforeStart()
{
    // Notes typed under the previous result are appended before a new measurement, so they follow
    // that result's section.
    if (auto *w = qobject_cast<FbCheck *>(wizard()))
        w->resultPage()->appendNotesToReport();
}

bool FbMeasure::validatePage()
{
    // When no SMR was found, nothing is logged, but the page still lets the wizard move on.
    if (noSmr())
        return true;
    QTextStream &log = *g_logFile.stream();
    // The timestamp header is written only for the first measurement. Later blocks carry only
    // their count.
    if (measurementCount() == 1)
        log << tr("FrontBack Sight Check at: ") << LogFile::timeAndDate(appClock().now()) << Qt::endl;
    SightReport::writeConditions(log, TrackerLogHead::read(this, device()), SightReport::FrontBackLabels);
    log << tr("Count") << '\t' << measurementCount() << Qt::endl;
    log << tr("F/B Check") << '\t' << tr("Azimuth(deg)") << '\t' << tr("Elevation(deg)") << '\t'
        << tr("Distance(mm)") << Qt::endl;
    const auto angle = [](double v) { return SightReport::number(v, 12, 4); };
    const auto distance = [](double v) { return SightReport::number(v, 12, 3); };
    log << tr("FrontSight\t%1\t%2\t%3\n")
               .arg(angle(m_sightAngles.a), angle(m_sightAngles.b), distance(double(m_startDistance)));
    log << tr("BackSight\t%1\t%2\t%3\n")
               .arg(angle(m_sightAngles.c), angle(m_sightAngles.d), distance(double(m_trackingDistance)));
    // Front distance minus back distance, in float. For example, 5000.250 - 5000.100 gives 0.150.
    const float change = m_startDistance - m_trackingDistance;
    log << tr("Difference\t%1\t%2\t%3\n")
               .arg(angle(m_sightDifferences.x), angle(m_sightDifferences.y), distance(double(change)));
    log << Qt::endl << Qt::endl;
    return true;
}
