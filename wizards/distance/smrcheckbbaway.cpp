#include "wizards/distance/smrcheckbbaway.h"

#include "core/convertunit.h"
#include "core/logfile.h"
#include "core/mainwindowaccess.h"

#include <QWizard>

namespace {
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
};
} // namespace

SMRCheckBBAway::SMRCheckBBAway(QWidget *parent)
    : SmrCheckPickPage(MainWindowAccess::servicesOf(parent), parent, kSetup, {QStringLiteral("1")})
{
}

void SMRCheckBBAway::connectPickButton()
{
    connect(wizard(), &QWizard::customButtonClicked, this,
            &SMRCheckBBAway::on_SMRCheckBBAway_customBtn_clicked, Qt::UniqueConnection);
}

void SMRCheckBBAway::on_SMRCheckBBAway_customBtn_clicked(int which)
{
    pick(which);
}

QString SMRCheckBBAway::prompt(int) const
{
    return tr("Pick at 3 Meter");
}

QString SMRCheckBBAway::pickWatermark(int) const
{
    return QLatin1String(m_setup.shownWatermark);
}

void SMRCheckBBAway::logShown()
{
    *g_logFile.stream() << "SMR Check at 3 Meter from BirdBath Measurement"
                        << "\n";
}

void SMRCheckBBAway::logPick(const REALTIME_INFO &live, int)
{
    const convert_unit units;
    QTextStream &log = *g_logFile.stream();
    log << QStringLiteral("X = %1").arg(units.toDisplayLength(live.x), 10, 'f', 4);
    log << "\t";
    log << QStringLiteral("Y = %2").arg(units.toDisplayLength(live.y), 10, 'f', 4);
    log << "\t";
    log << QStringLiteral("Z = %3").arg(units.toDisplayLength(live.z), 10, 'f', 4);
    log << "\t";
    log << QStringLiteral("ADM Intensity =%4").arg(live.admIntensity, 10, 'f', 4);
    log << Qt::endl << Qt::endl;
}
