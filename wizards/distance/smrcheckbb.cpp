#include "wizards/distance/smrcheckbb.h"

#include "core/convertunit.h"
#include "core/logfile.h"
#include "core/mainwindowaccess.h"

#include <QWizard>

namespace {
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
};

QStringList labels()
{
    return {SMRCheckBB::tr("0°"),   SMRCheckBB::tr("90°"),     SMRCheckBB::tr("180°"),
            SMRCheckBB::tr("270°"), SMRCheckBB::tr("20° (L)"), SMRCheckBB::tr("20° (R)")};
}
} // namespace

SMRCheckBB::SMRCheckBB(QWidget *parent)
    : SmrCheckPickPage(MainWindowAccess::servicesOf(parent), parent, kSetup, labels()),
      orientationLabels(labels())
{
    resetSamples();
}

void SMRCheckBB::resetSamples()
{
    for (REALTIME_INFO &record : pickRecords)
        record.clear();
}

void SMRCheckBB::keepSample(int index, const REALTIME_INFO &sample)
{
    if (index >= 0 && index < kPicks)
        pickRecords[index] = sample;
}

void SMRCheckBB::connectPickButton()
{
    connect(wizard(), &QWizard::customButtonClicked, this, &SMRCheckBB::on_SMRCheckBB_customBtn_clicked,
            Qt::UniqueConnection);
}

void SMRCheckBB::on_SMRCheckBB_customBtn_clicked(int which)
{
    pick(which);
}

QString SMRCheckBB::prompt(int pickCount) const
{
    return tr("Pick at %1").arg(orientationLabels.value(pickCount));
}

QString SMRCheckBB::pickWatermark(int pickCount) const
{
    static const char *const names[kPicks] = {
        ":/rsc/image/smrCheckBB_0.png",   ":/rsc/image/smrCheckBB_90.png",  ":/rsc/image/smrCheckBB_180.png",
        ":/rsc/image/smrCheckBB_270.png", ":/rsc/image/smrCheckBB_20L.png", ":/rsc/image/smrCheckBB_20R.png"};
    return QLatin1String(names[qBound(0, pickCount, kPicks - 1)]);
}

void SMRCheckBB::logShown()
{
    *g_logFile.stream() << "SMR Check at BirdBath Measurement" << Qt::endl;
}

void SMRCheckBB::logPick(const REALTIME_INFO &live, int pickIndex)
{
    const convert_unit units;
    QTextStream &log = *g_logFile.stream();
    log << QStringLiteral("at %5:\t").arg(orientationLabels.value(pickIndex), 8);
    log << QStringLiteral("X = %1").arg(units.toDisplayLength(live.x), 10, 'f', 4);
    log << "\t";
    log << QStringLiteral("Y = %2").arg(units.toDisplayLength(live.y), 10, 'f', 4);
    log << "\t";
    log << QStringLiteral("Z = %3").arg(units.toDisplayLength(live.z), 10, 'f', 4);
    log << "\t";
    log << QStringLiteral("ADM_Intensity = %4").arg(live.admIntensity, 10, 'f', 4);
    log << Qt::endl;
}
