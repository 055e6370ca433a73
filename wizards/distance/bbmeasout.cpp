/*
 * Configures the shared measurement page for the outside set-up: page 3 leading to 4, picks on the
 * second custom button, and the outside pictures and log lines. It also passes the derived class's
 * slot, which forwards each pick to BbMeasurePage::pick.
 */
#include "wizards/distance/bbmeasout.h"

#include "core/mainwindowaccess.h"

namespace {
BbMeasurePage::Variant variant()
{
    BbMeasurePage::Variant v;
    v.outside = true;
    v.pageId = 3;
    v.nextPageId = 4;
    v.pickButton = QWizard::CustomButton2;
    v.form = {"bbMeasOutClass", QT_TRANSLATE_NOOP("bbMeasOutClass", "Birdbath Outside Distance Measurement"),
              "rtInfo", "rtValue"};
    v.pageTitle = QT_TRANSLATE_NOOP("bbMeasOutClass", "Take Outside Measurement");
    v.watermark = ":/rsc/image/BB_Tracker_Out.PNG";
    // The cast turns the derived slot into a BbMeasurePage member pointer, which the base connects
    // to the wizard's custom button signal.
    v.pickSlot = static_cast<void (BbMeasurePage::*)(int)>(&bbMeasOut::on_bbMeasOut_customBtn_clicked);
    v.showLog = QT_TRANSLATE_NOOP("BbMeasurePage", "Taking Outside Target Measurement");
    v.target1Picture = ":/rsc/image/Measure_out_A.png";
    v.target2Picture = ":/rsc/image/Measure_out_B.png";
    v.distanceLine = QT_TRANSLATE_NOOP("BbMeasurePage",
                                       "Taking Outside Target Measurement: Distance between targets : %1");
    v.rmsLine = QT_TRANSLATE_NOOP("BbMeasurePage", "Taking Outside Target Measurement: RMS Distance %1");
    v.resultTitle = QT_TRANSLATE_NOOP("BbMeasurePage", "Outside Distance Measurement");
    return v;
}
} // namespace

bbMeasOut::bbMeasOut(QWidget *parent) : BbMeasurePage(variant(), MainWindowAccess::servicesOf(parent), parent)
{
    resize(403, 442);
}
