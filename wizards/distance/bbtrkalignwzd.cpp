/*
 * Configures the outside alignment page, the first alignment of the conventional birdbath run.
 * variant() fills a BbAlignPage::Variant with the Outside kind, page ids, titles, three pictures
 * and the divergence log lines, and the constructor passes it to BbAlignPage with the main
 * window's services.
 */
#include "wizards/distance/bbtrkalignwzd.h"

#include "core/mainwindowaccess.h"

namespace {
BbAlignPage::Variant variant()
{
    BbAlignPage::Variant v;
    v.kind = BbAlignmentCheck::Outside;
    // Page 2 in the wizard, after the two intro pages; Next goes to 3, the outside measurement.
    v.pageId = 2;
    v.nextPageId = 3;
    v.form = {"bbtrkalignwzdClass",
              QT_TRANSLATE_NOOP("bbtrkalignwzdClass", "Birdbath Tracker Outside Distance Alignment"),
              "rtValues", "textEdit"};
    v.pageTitle = QT_TRANSLATE_NOOP("bbtrkalignwzdClass", "Birdbath Tracker Outside Alignment");
    v.watermark = ":/rsc/image/BB_Align_Out.png";
    v.pickSlot = static_cast<void (BbAlignPage::*)(int)>(&bbtrkalignwzd::on_bbtrkalignwzd_customBtn_clicked);
    v.showLog = QT_TRANSLATE_NOOP("BbAlignPage", "Taking Tracker Outside Alignment");
    v.pictures = QStringList{QStringLiteral(":/rsc/image/Align_out_A.png"),
                             QStringLiteral(":/rsc/image/Align_out_B.png"),
                             QStringLiteral(":/rsc/image/Align_out_B2.png")};
    v.completePicture = ":/rsc/image/Align_out_complete.png";
    v.errorPicture = ":/rsc/image/BB_Align_Error.png";
    v.divAzLine = QT_TRANSLATE_NOOP("BbAlignPage", "Tracker Outside Alignment: divAZ = %1");
    v.divElLine = QT_TRANSLATE_NOOP("BbAlignPage", "Tracker Outside Alignment: divEL = %1");
    // divDecimals is 5 here and 6 in the inside variant.
    v.divDecimals = 5;
    v.trueLine = QT_TRANSLATE_NOOP("BbAlignPage", "Tracker outside alignment: Divergence Verified ---> TRUE");
    v.falseLine =
        QT_TRANSLATE_NOOP("BbAlignPage", "Tracker outside alignment: Divergence Verified ---> FALSE");
    return v;
}
} // namespace

bbtrkalignwzd::bbtrkalignwzd(QWidget *parent)
    : BbAlignPage(variant(), MainWindowAccess::servicesOf(parent), parent)
{
}
