/*
 * Builds the scale-bar alignment page from a BbTextPage variant: three numbered instructions,
 * window and page titles and an overview picture. The page's watermark is set again each time the
 * wizard enters the page.
 */
#include "wizards/distance/bbsbarcomments.h"

#include "core/mainwindowaccess.h"
#include "wizards/distance/bbpages.h"

#include <QTextEdit>

namespace {
const char *const kForm = "bbsbarcommentsClass";

QStringList paragraphs()
{
    // QT_TRANSLATE_NOOP only marks the strings for extraction; the English source stays here and
    // fillText translates each one at run time under the same context as kForm.
    return {QStringLiteral(QT_TRANSLATE_NOOP(
                "bbsbarcommentsClass",
                "1. Picture on your left depicts the way in which Tracker should be aligned in front of "
                "ZEM standard Scalebar. ")),
            QStringLiteral(QT_TRANSLATE_NOOP(
                "bbsbarcommentsClass",
                "2. The two SMR nests at each end of the Scalebar are used to take the point measurement "
                "for calibration.")),
            QStringLiteral(QT_TRANSLATE_NOOP(
                "bbsbarcommentsClass",
                "3. Align the Tracker such that the angle between two SMR nests and the birdbath position "
                "is about 120 degree."))};
}

BbTextPage::Variant variant()
{
    return {kForm,
            QT_TRANSLATE_NOOP("bbsbarcommentsClass", "Birdbath Scale Bar Setup"),
            "sbarintroMsg",
            QT_TRANSLATE_NOOP("bbsbarcommentsClass", "Birdbath Scalebar Alignment"),
            ":/rsc/image/BB_SBar_overview.png",
            paragraphs(),
            8};
}
} // namespace

bbsbarcomments::bbsbarcomments(QWidget *parent)
    : BbTextPage(variant(), MainWindowAccess::servicesOf(parent), parent)
{
    // The base constructor already filled the text at 12 pt bold; this second fill replaces it, so
    // the page shows 13 pt plain text.
    fillText(textEdit(), kForm, paragraphs(), 13, false);
}

void bbsbarcomments::initializePage()
{
    BbPages::setWatermark(this, watermark());
}
