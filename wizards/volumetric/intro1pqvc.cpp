/*
 * Shows the one-point QVC's introduction text and decorates the page; nextId always leads to the
 * measuring page.
 */
#include "wizards/volumetric/intro1pqvc.h"

#include "core/appcaption.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "wizards/volumetric/onepqvcwzd.h"
#include "wizards/volumetric/sightpage.h"

#include <QTextEdit>

intro1PQVC::intro1PQVC(QWidget *mainWindow) : QWizardPage(mainWindow)
{
    setObjectName(QStringLiteral("intro1PQVCClass"));
    setWindowTitle(tr("1 Point QVC Wizard"));
    SightPage::textBox(this, "introMsg")
        ->setHtml(
            tr("<p><span style=\" font-size:12pt; font-weight:600; color:#000000;\">%1</span></p>")
                .arg(tr("1 Point QVC is adviced to be conducted when the SMR is beyond 2 meters from the "
                        "tracker. However, the distance has to be valid and tracker has to be in tracking "
                        "mode. ")));
    SightPage::decorate(this, tr("One Point QVC Introduction"), ":/rsc/image/watermark1pqvc.PNG");
    // The warning comes from the constructor, so it appears while the wizard builds its pages,
    // before the wizard itself is shown.
    prompts().warning(
        mainWindow, QLatin1String(g_appCaption),
        tr("1 Point QVC is adviced to be conducted when the SMR is beyond 2m from the tracker at "
           "+/- 5deg elevation."));
}

int intro1PQVC::nextId() const
{
    return OnePtQvcWzd::MeasureId;
}
