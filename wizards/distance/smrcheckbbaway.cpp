/*
 * Configures the SMR check page three meters from the birdbath. kSetup gives SmrCheckPickPage one
 * pick with a single label and picture, plus the titles and result text, and the constructor
 * passes it on with the main window's services.
 */
#include "wizards/distance/smrcheckbbaway.h"

#include "core/mainwindowaccess.h"

namespace {
const char *const kLabels[] = {"1"};
const char *const kPictures[] = {":/rsc/image/smrCheckBBAway.png"};

// Same positional order as SmrCheckPickPage::Setup; the third value, 1, matches the one-entry
// label and picture arrays.
const SmrCheckPickPage::Setup kSetup = {
    2,
    3,
    1,
    "smrCheckBBAway",
    QT_TRANSLATE_NOOP("smrCheckBBAway", "SMR Check 3 Meter Away BirdBath"),
    QT_TRANSLATE_NOOP("smrCheckBBAway", "SMR at 3 Meter "),
    QT_TRANSLATE_NOOP("smrCheckBBAway", "SMR Check at 3 Meter from BirdBath Position - Step 3/4"),
    ":/rsc/image/smrCheckBBAway.png",
    ":/rsc/image/smrCheckBBAway.png",
    ":/rsc/image/smrCheckComplete2.png",
    kPictures,
    "SMRCheckBBAway",
    kLabels,
    QT_TRANSLATE_NOOP("SMRCheckBBAway", "Pick at 3 Meter"),
    false,
    "SMR Check at 3 Meter from BirdBath Measurement",
    false,
    false,
    "ADM Intensity =%4",
    true,
    1,
    static_cast<void (SmrCheckPickPage::*)(int)>(&SMRCheckBBAway::on_SMRCheckBBAway_customBtn_clicked),
};
} // namespace

SMRCheckBBAway::SMRCheckBBAway(QWidget *parent)
    : SmrCheckPickPage(MainWindowAccess::servicesOf(parent), parent, kSetup)
{
}
