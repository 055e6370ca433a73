#include "wizards/distance/bbcomments.h"

#include "core/mainwindowaccess.h"
#include "wizards/distance/bbpages.h"

namespace {
BbTextPage::Variant variant()
{
    return {
        "bbaligncommentsClass",
        "Birdbath SetUp",
        "introMsg",
        "Birdbath Inside Alignment",
        ":/rsc/image/BB_Overview.png",
        {QStringLiteral("Now you are now going to do the Tracker inside alignment. Please follow the steps "
                        "below: "),
         QStringLiteral("1. Turn OFF the servo."),
         QStringLiteral("2. Move Tracker insde the target nests, as shown in Tracker Position 2."),
         QStringLiteral("3. Align the tracker with the targets."),
         QStringLiteral("4. Once the mechanical alignment is done, turn ON the servo."),
         QStringLiteral("5. To proceed with alignment, click 'Next'.")},
        5};
}
} // namespace

bbcomments::bbcomments(QWidget *parent) : BbTextPage(variant(), MainWindowAccess::servicesOf(parent), parent)
{
}

void bbcomments::initializePage()
{
    BbPages::setWatermark(this, watermark());
}
