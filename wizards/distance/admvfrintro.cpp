/*
 * First page of the ADM verification. Its two choices send Next to the stable-point page or the
 * manual pick page, and showing it stops what a pick page left running before homing the tracker.
 */
#include "wizards/distance/admvfrintro.h"

#include "core/capturedata.h"
#include "ui_admvfrintro.h"
#include "wizards/distance/admvrfproc.h"
#include "wizards/distance/admvrfstablept.h"
#include "wizards/distance/admvrfwzd.h"

#include <QPixmap>

admvfrintro::admvfrintro(QWidget *parent) : QWizardPage(parent), ui(new Ui::admvfrintroClass)
{
    ui->setupUi(this);
    setTitle(tr("ADM Verification Introduction"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/rsc/image/watermark2.PNG")));
}

admvfrintro::~admvfrintro() = default;

int admvfrintro::nextId() const
{
    // The stable-point choice is tested first, so it wins if both boxes report checked.
    if (ui->stablePt->isChecked())
        return AdmVrfWzd::StableId;
    if (ui->manualPick->isChecked())
        return AdmVrfWzd::ManualId;
    // No choice yet: Next stays here.
    return wizard() ? wizard()->currentId() : AdmVrfWzd::IntroId;
}

void admvfrintro::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    if (!visible)
        return;
    auto *wzd = qobject_cast<AdmVrfWzd *>(wizard());
    if (!wzd)
        return;
    wzd->setOption(QWizard::HaveCustomButton2, false);
    wzd->setOption(QWizard::HaveCustomButton3, false);
    // Both pick pages stop ticking, so coming back here ends any capture poll still running.
    wzd->manualPage->stopTimer();
    wzd->stablePage->stopTimer();
    pointTaken = false;
    allPointsTaken = false;
    wzd->homeTracker();
}

bool admvfrintro::validatePage()
{
    // Without a choice Next stays here (nextId says so too).
    if (!AdmWizard::pickingChosen(this, ui->stablePt->isChecked(), ui->manualPick->isChecked()))
        return false;
    // Every capture of this run must fill the whole area: the pick page ends only when collected
    // equals this count.
    g_captureData.admVerification.pointCount = AdmCaptureArea::kCapacity;
    pointTaken = false;
    allPointsTaken = false;
    return QWizardPage::validatePage();
}
