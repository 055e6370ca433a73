#include "wizards/distance/admwizard.h"

#include "core/wizardplacement.h"

#include <QIcon>
#include <QPixmap>

AdmWizard::AdmWizard(QWidget *parent) : QWizard(parent), textDialog(nullptr)
{
    textDialog.setWindowIcon(QIcon(QStringLiteral(":/rsc/image/ZEM_logo_thumb.png")));
}

void AdmWizard::setPages(QWizardPage *intro, QWizardPage *manual, QWizardPage *stable, QWizardPage *result)
{
    setPage(IntroId, intro);
    setPage(ManualId, manual);
    setPage(StableId, stable);
    setPage(ResultId, result);
    setStartId(IntroId);
    setWizardStyle(QWizard::ModernStyle);
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    WizardPlacement::centreOnParentScreen(this, parentWidget());
}
