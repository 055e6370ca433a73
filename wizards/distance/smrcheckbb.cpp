/*
 * Configures the SMR check page at the birdbath position. kSetup gives SmrCheckPickPage its
 * positional values, pick count, titles, pictures and one label per pick. This class keeps one
 * realtime record per pick; the records are cleared on construction and filled through keepSample.
 */
#include "wizards/distance/smrcheckbb.h"

#include "core/mainwindowaccess.h"

namespace {
// One label per pick, in the order the picks are taken.
const char *const kLabels[SMRCheckBB::kPicks] = {
    QT_TRANSLATE_NOOP("SMRCheckBB", "0°"),      QT_TRANSLATE_NOOP("SMRCheckBB", "90°"),
    QT_TRANSLATE_NOOP("SMRCheckBB", "180°"),    QT_TRANSLATE_NOOP("SMRCheckBB", "270°"),
    QT_TRANSLATE_NOOP("SMRCheckBB", "20° (L)"), QT_TRANSLATE_NOOP("SMRCheckBB", "20° (R)")};
// After pick n the picture of pick n + 1.
const char *const kPictures[SMRCheckBB::kPicks] = {
    ":/rsc/image/smrCheckBB_0.png",   ":/rsc/image/smrCheckBB_90.png",  ":/rsc/image/smrCheckBB_180.png",
    ":/rsc/image/smrCheckBB_270.png", ":/rsc/image/smrCheckBB_20L.png", ":/rsc/image/smrCheckBB_20R.png"};

// Fields are positional and must follow the declaration order of SmrCheckPickPage::Setup.
const SmrCheckPickPage::Setup kSetup = {
    1,
    2,
    SMRCheckBB::kPicks,
    "smrCheckBB",
    QT_TRANSLATE_NOOP("smrCheckBB", "SMR Check at BirdBath Position"),
    QT_TRANSLATE_NOOP("smrCheckBB", "Tilting SMR Degree:"),
    QT_TRANSLATE_NOOP("smrCheckBB", "SMR Check at BirdBath Position - Step 2/4"),
    ":/rsc/image/smrCheckBB.png",
    ":/rsc/image/smrCheckBB_0.png",
    ":/rsc/image/smrCheckComplete1.png",
    kPictures,
    "SMRCheckBB",
    kLabels,
    QT_TRANSLATE_NOOP("SMRCheckBB", "Pick at %1"),
    true,
    "SMR Check at BirdBath Measurement",
    true,
    true,
    "ADM_Intensity = %4",
    false,
    0,
    static_cast<void (SmrCheckPickPage::*)(int)>(&SMRCheckBB::on_SMRCheckBB_customBtn_clicked),
};
} // namespace

SMRCheckBB::SMRCheckBB(QWidget *parent)
    : SmrCheckPickPage(MainWindowAccess::servicesOf(parent), parent, kSetup), orientationLabels(labels())
{
    // Called from this constructor, where the call reaches this class's override, so pickRecords
    // start cleared.
    resetSamples();
}

void SMRCheckBB::resetSamples()
{
    for (REALTIME_INFO &record : pickRecords)
        record.clear();
}

void SMRCheckBB::keepSample(int index, const REALTIME_INFO &sample)
{
    // Indexes outside 0 to kPicks - 1 are ignored.
    if (index >= 0 && index < kPicks)
        pickRecords[index] = sample;
}
