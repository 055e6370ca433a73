#include "wizards/distance/admwizard.h"

#include "core/appcaption.h"
#include "core/wizardplacement.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "wizards/distance/pagefit.h"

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
    PageFit::keepPagesWhole(this);
}

bool AdmWizard::pickingChosen(QWidget *introPage, bool stablePoint, bool manual)
{
    if (stablePoint || manual)
        return true;
    prompts().warning(introPage, QLatin1String(g_appCaption),
                      tr("Choose how the points are taken: \"Pick Stable Point\" or \"Pick Manually\"."));
    return false;
}
