#include "wizards/distance/admwizard.h"

#include "core/appcaption.h"
#include "core/wizardplacement.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "wizards/distance/pagefit.h"

#include <QIcon>
#include <QPixmap>
#include <QShowEvent>
#include <QTimer>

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
    m_placedSize = size();
    PageFit::keepPagesWhole(this);
}

void AdmWizard::showEvent(QShowEvent *event)
{
    // Not when the window system shows it again (restored from an icon).
    if (!event->spontaneous() && m_placedSize.isValid()) {
        // The least size the last page asked for is the pages' to give again.
        setMinimumSize(0, 0);
        resize(m_placedSize);
        // The page shown first may need more than the placed size.
        QTimer::singleShot(0, this, [this] { PageFit::fit(this); });
    }
    QWizard::showEvent(event);
}

bool AdmWizard::pickingChosen(QWidget *introPage, bool stablePoint, bool manual)
{
    if (stablePoint || manual)
        return true;
    prompts().warning(introPage, QLatin1String(g_appCaption),
                      tr("Choose how the points are taken: \"Pick Stable Point\" or \"Pick Manually\"."));
    return false;
}
