/*
 * Builds the inside set-up instruction page by handing a fixed text variant to the shared text
 * page. The variant holds the form and widget names, the titles, the overview picture and the
 * numbered steps. Entering the page sets its watermark.
 */
#include "wizards/distance/bbcomments.h"

#include "core/mainwindowaccess.h"
#include "wizards/distance/bbpages.h"

namespace {
BbTextPage::Variant variant()
{
    return {
        "bbaligncommentsClass",
        QT_TRANSLATE_NOOP("bbaligncommentsClass", "Birdbath SetUp"),
        "introMsg",
        QT_TRANSLATE_NOOP("bbaligncommentsClass", "Birdbath Inside Alignment"),
        ":/rsc/image/BB_Overview.png",
        {QStringLiteral(QT_TRANSLATE_NOOP(
             "bbaligncommentsClass",
             "Now you are now going to do the Tracker inside alignment. Please follow the steps "
             "below: ")),
         QStringLiteral(QT_TRANSLATE_NOOP("bbaligncommentsClass", "1. Turn OFF the servo.")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("bbaligncommentsClass",
                               "2. Move Tracker insde the target nests, as shown in Tracker Position 2.")),
         QStringLiteral(QT_TRANSLATE_NOOP("bbaligncommentsClass", "3. Align the tracker with the targets.")),
         QStringLiteral(QT_TRANSLATE_NOOP("bbaligncommentsClass",
                                          "4. Once the mechanical alignment is done, turn ON the servo.")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("bbaligncommentsClass", "5. To proceed with alignment, click 'Next'."))},
        5};
}
} // namespace

bbcomments::bbcomments(QWidget *parent) : BbTextPage(variant(), MainWindowAccess::servicesOf(parent), parent)
{
}

void bbcomments::initializePage()
{
    // initializePage runs when the wizard moves forward onto the page, so the watermark is applied
    // again on each such entry and not only at construction.
    BbPages::setWatermark(this, watermark());
}
