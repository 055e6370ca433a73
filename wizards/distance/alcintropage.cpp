/*
 * Runs the first page of the ADM calibration. Each showing hides the wizard's custom buttons,
 * tries to enter calibration mode and loads the point count, and Next is allowed only while in
 * that mode. On Next, the count is saved back, and the chosen way of picking sends the wizard to
 * the stable or the manual pick page. The two low-intensity flags are reset at each showing for
 * the pick pages to set.
 */
#include "wizards/distance/alcintropage.h"

#include "core/capturedata.h"
#include "ui_alcintropage.h"
#include "wizards/distance/alcwizard.h"

#include <QPixmap>

ALCIntroPage::ALCIntroPage(MainWindowServices &mainWindow, QWidget *parent)
    : QWizardPage(parent), parentWindow(&mainWindow), ui(new Ui::introPage)
{
    ui->setupUi(this);
    setTitle(tr("ADM Calibration Introduction"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/rsc/image/watermark1.png")));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
}

ALCIntroPage::~ALCIntroPage() = default;

void ALCIntroPage::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    auto *w = qobject_cast<ALCWizard *>(wizard());
    if (!visible || !w)
        return;
    w->setOption(QWizard::NoBackButtonOnStartPage, true);
    w->setOption(QWizard::HaveCustomButton1, false);
    w->setOption(QWizard::HaveCustomButton2, false);
    w->setOption(QWizard::HaveCustomButton3, false);
    const bool entered = w->enterCalibrationMode();
    // completeChanged is emitted only on a change, which makes the wizard recheck isComplete and
    // enable or disable Next.
    if (entered != m_calibrationMode) {
        m_calibrationMode = entered;
        emit completeChanged();
    }
    ui->measurePt->setValue(int(g_captureData.admCalibration.pointCount));
    lowIntensityDuringCalibration = false;
    lowIntensityAtBirdbath = false;
}

bool ALCIntroPage::validatePage()
{
    // The count is saved before the check, so it is kept even when Next is refused.
    g_captureData.admCalibration.pointCount = zulong(ui->measurePt->value());
    // Without a way of picking, Next stays here.
    return AdmWizard::pickingChosen(this, ui->stablePt->isChecked(), ui->manualPick->isChecked());
}

int ALCIntroPage::nextId() const
{
    // Stable picking is checked first, so it wins when both are checked.
    if (ui->stablePt->isChecked())
        return ALCWizard::StableId;
    if (ui->manualPick->isChecked())
        return ALCWizard::ManualId;
    // With neither chosen, validatePage has already refused Next.
    return ALCWizard::IntroId;
}
