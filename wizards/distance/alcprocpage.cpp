#include "wizards/distance/alcprocpage.h"

#include "core/capturedata.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/distance/alcwizard.h"

namespace {
const ALCPickPage::Variant kManual{
    QT_TRANSLATE_NOOP("ALCPickPage", "Picked Points %1"),
    QT_TRANSLATE_NOOP("ALCPickPage", "Picked Points %1"),
    ":/rsc/image/Intensity_Warning.PNG",
    true,
    true,
};
const char *const kTriggeredSound = "ZEM_Sound/Triggered.wav";
} // namespace

ALCProcPage::ALCProcPage(MainWindowServices &mainWindow, QWidget *parent)
    : ALCPickPage(kManual, mainWindow, parent)
{
}

void ALCProcPage::shown()
{
    ALCWizard *w = wzd();
    w->setButtonText(QWizard::CustomButton2, tr("Pick"));
    w->setOption(QWizard::HaveCustomButton2, true);
    connect(w, &QWizard::customButtonClicked, this, &ALCProcPage::on_CustomBtn_clicked);
    pickPending = false;
    if (CZEMDevice *device = g_captureData.device)
        device->Home(w->homeSmrIndex);
}

void ALCProcPage::on_CustomBtn_clicked(int which)
{
    ALCWizard *w = wzd();
    if (which != QWizard::CustomButton2 || pickPending || !w || w->currentPage() != this)
        return;
    triggerPoint();
    setCursor(Qt::WaitCursor);
    pickPending = true;
    sound().playSync(QLatin1String(kTriggeredSound));
}
