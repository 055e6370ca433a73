/*
 * Configures the inside measurement page. variant() fills a BbMeasurePage::Variant with page ids,
 * the pick button, form names, two target pictures and the distance and RMS log lines, and the
 * constructor passes it to BbMeasurePage and sets the page's starting size.
 */
#include "wizards/distance/bbtrkinsidewzd.h"

#include "core/mainwindowaccess.h"

namespace {
BbMeasurePage::Variant variant()
{
    BbMeasurePage::Variant v;
    v.outside = false;
    v.pageId = 6;
    // Next skips the scale-bar pages 7 to 10 and goes straight to 11, the result page.
    v.nextPageId = 11;
    v.pickButton = QWizard::CustomButton3;
    v.form = {"bbtrkinsidewzdClass", QT_TRANSLATE_NOOP("bbtrkinsidewzdClass", "Birdbath Inside Measurement"),
              "rtInfo", "rtValue"};
    v.pageTitle = QT_TRANSLATE_NOOP("bbtrkinsidewzdClass", "Take Measurement Inside");
    v.watermark = ":/rsc/image/BB_Tracker_In.PNG";
    v.pickSlot =
        static_cast<void (BbMeasurePage::*)(int)>(&bbtrkinsidewzd::on_bbtrkinsidewzd_customBtn_clicked);
    v.showLog = QT_TRANSLATE_NOOP("BbMeasurePage", "Taking Inside Target Measurement");
    // Target 1 uses picture B and target 2 uses picture A.
    v.target1Picture = ":/rsc/image/Measure_inside_B.png";
    v.target2Picture = ":/rsc/image/Measure_inside_A.png";
    v.distanceLine =
        QT_TRANSLATE_NOOP("BbMeasurePage", "Taking Inside Target Measurement: Distance between targets : %1");
    v.rmsLine = QT_TRANSLATE_NOOP("BbMeasurePage", "Taking Inside Target Measurement: RMS Distance : %1");
    v.resultTitle = QT_TRANSLATE_NOOP("BbMeasurePage", "Inside Distance Measurement");
    return v;
}
} // namespace

bbtrkinsidewzd::bbtrkinsidewzd(QWidget *parent)
    : BbMeasurePage(variant(), MainWindowAccess::servicesOf(parent), parent)
{
    resize(403, 442);
}
