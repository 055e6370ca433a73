#include "wizards/distance/admvrfproc.h"

#include "wizards/distance/admvrfwzd.h"

namespace {
const AdmVrfPickPage::Variant kManual{
    100,
    QT_TRANSLATE_NOOP("AdmVrfPickPage", "Picked Points %1"),
    QT_TRANSLATE_NOOP("AdmVrfPickPage", "IFM(%1)\t\tADM(%2)\t\tIFM-ADM(%3)\tADM_Intensity(V)"),
    true,
    true,
    true,
};
} // namespace

AdmVrfProc::AdmVrfProc(MainWindowServices &mainWindow, QWidget *parent)
    : AdmVrfPickPage(kManual, mainWindow, parent)
{
}

void AdmVrfProc::shown()
{
    setWatermark(":/rsc/image/watermark2.PNG");
    AdmVrfWzd *w = wzd();
    w->setButtonText(QWizard::CustomButton2, tr("Pick"));
    w->setOption(QWizard::HaveCustomButton2, true);
    connect(w, &QWizard::customButtonClicked, this, &AdmVrfProc::on_CustomBtn_clicked, Qt::UniqueConnection);
    pickPending = false;
}

void AdmVrfProc::on_CustomBtn_clicked(int id)
{
    AdmVrfWzd *w = wzd();
    if (id != QWizard::CustomButton2 || pickPending || !w || w->currentPage() != this)
        return;
    triggerPoint();
    setCursor(Qt::WaitCursor);
    pickPending = true;
    playTriggeredSound();
}
