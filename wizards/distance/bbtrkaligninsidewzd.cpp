/*
 * Configures the inside alignment page of the birdbath wizard. variant() fills a
 * BbAlignPage::Variant with the check kind, the wizard page ids, form and title names marked for
 * translation, pictures and log lines, and the constructor hands it to BbAlignPage together with
 * the main window's services.
 */
#include "wizards/distance/bbtrkaligninsidewzd.h"

#include "core/mainwindowaccess.h"

namespace {
BbAlignPage::Variant variant()
{
    BbAlignPage::Variant v;
    v.kind = BbAlignmentCheck::Inside;
    // Ids follow the wizard's setPage numbering: this page is 5 and Next goes to 6, the inside
    // measurement.
    v.pageId = 5;
    v.nextPageId = 6;
    v.form = {"bbtrkaligninsideClass",
              QT_TRANSLATE_NOOP("bbtrkaligninsideClass", "Birdbath Tracker Inside Distance Alignment"),
              "rtValues", "rtInfo"};
    v.pageTitle = QT_TRANSLATE_NOOP("bbtrkaligninsideClass", "Birdbath Tracker Inside Alignment");
    v.watermark = ":/rsc/image/BB_Align_in.png";
    // The derived slot only forwards the button id to pick(); it is cast to a BbAlignPage member
    // pointer so the base can hold it.
    v.pickSlot = static_cast<void (BbAlignPage::*)(int)>(
        &bbtrkaligninsidewzd::on_bbtrkaligninsidewzd_CustomBtn_clicked);
    v.showLog = QT_TRANSLATE_NOOP("BbAlignPage", "Taking Tracker Inside Alignment");
    v.pictures = QStringList{
        QStringLiteral(":/rsc/image/Align_in_A.png"), QStringLiteral(":/rsc/image/Align_in_B.png"),
        QStringLiteral(":/rsc/image/Align_in_C.png"), QStringLiteral(":/rsc/image/Align_in_D.png")};
    v.completePicture = ":/rsc/image/Align_in_complete.png";
    v.errorPicture = ":/rsc/image/BB_Align_Error.png";
    v.divAzLine = QT_TRANSLATE_NOOP("BbAlignPage", "Tracker inside alignment: divAZ = %1");
    v.divElLine = QT_TRANSLATE_NOOP("BbAlignPage", "Tracker inside alignment: divEL = %1");
    v.divDecimals = 6;
    v.trueLine = QT_TRANSLATE_NOOP("BbAlignPage", "Tracker inside alignment: Divergence Verified ---> TRUE");
    v.falseLine =
        QT_TRANSLATE_NOOP("BbAlignPage", "Tracker inside alignment: Divergence Verified ---> FALSE");
    return v;
}
} // namespace

bbtrkaligninsidewzd::bbtrkaligninsidewzd(QWidget *parent)
    : BbAlignPage(variant(), MainWindowAccess::servicesOf(parent), parent)
{
}
