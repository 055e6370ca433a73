/*
 * Configures the scale-bar alignment page of the birdbath wizard. variant() fills a
 * BbAlignPage::Variant with the ScaleBar check kind, page ids, translated titles, pictures and
 * verdict lines, and the constructor passes it to BbAlignPage with the main window's services.
 */
#include "wizards/distance/bbtrkalignsbarwzd.h"

#include "core/mainwindowaccess.h"

namespace {
BbAlignPage::Variant variant()
{
    BbAlignPage::Variant v;
    v.kind = BbAlignmentCheck::ScaleBar;
    // Page 9 in the wizard; Next leads to 10, the scale bar measurement page.
    v.pageId = 9;
    v.nextPageId = 10;
    v.form = {"bbtrkalignsbarwzdClass",
              QT_TRANSLATE_NOOP("bbtrkalignsbarwzdClass", "Birdbath Tracker Scalebar Alignment"), "rtValues",
              "textEdit"};
    v.pageTitle = QT_TRANSLATE_NOOP("bbtrkalignsbarwzdClass", "ZEM Laser Tracker and Scalebar Alignment");
    v.watermark = ":/rsc/image/BB_SBar_setup.png";
    v.pickSlot =
        static_cast<void (BbAlignPage::*)(int)>(&bbtrkalignsbarwzd::on_bbtrkalignsbarwzd_CustomBtn_clicked);
    // Unlike the inside and outside variants, this one gives no show-log text and no divAZ or
    // divEL lines, so divDecimals is left at 0.
    v.showLog = nullptr;
    v.pictures = QStringList{QStringLiteral(":/rsc/image/BB_SBar_setup.png"),
                             QStringLiteral(":/rsc/image/BB_SBar_measure_point_1.png"),
                             QStringLiteral(":/rsc/image/BB_SBar_measure_point_2.png")};
    v.completePicture = ":/rsc/image/BB_SBar_Alignment_Complete.png";
    v.errorPicture = ":/rsc/image/BB_SBar_Alignment_Complete_Error.png";
    v.divAzLine = nullptr;
    v.divElLine = nullptr;
    v.divDecimals = 0;
    v.trueLine =
        QT_TRANSLATE_NOOP("BbAlignPage", "Tracker scalebar alignment: Divergence Verified ---> TRUE");
    v.falseLine =
        QT_TRANSLATE_NOOP("BbAlignPage", "Tracker scalebar alignment: Divergence Verified ---> FALSE");
    return v;
}
} // namespace

bbtrkalignsbarwzd::bbtrkalignsbarwzd(QWidget *parent)
    : BbAlignPage(variant(), MainWindowAccess::servicesOf(parent), parent)
{
}
