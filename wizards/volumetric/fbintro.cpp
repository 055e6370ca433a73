/*
 * Shows the front/back sight check's introduction text with the 0.003 degree limit and decorates
 * the page; nextId always leads to the measuring page.
 */
#include "wizards/volumetric/fbintro.h"

#include "wizards/volumetric/fbcheck.h"
#include "wizards/volumetric/sightpage.h"

#include <QTextEdit>

FbIntro::FbIntro(QWidget *mainWindow) : QWizardPage(mainWindow)
{
    setObjectName(QStringLiteral("FbIntroClass"));
    setWindowTitle(tr("Front Back Sight Check Introduction"));
    SightPage::textBox(this, "introMsg")
        ->setHtml(
            tr("<p><span style=\" font-size:16pt; color:#000000;\">%1</span></p>")
                .arg(tr("Front-Back Sight Check operation is used to check the QVC result. If the angle "
                        "difference between the front and back sight of either axis is greater than 0.003 "
                        "degree, the user will need to redo the QVC to guarantee the accuracy of the "
                        "system.")));
    SightPage::decorate(this, tr("Front-Back Sight Check Introduction"), ":/rsc/image/fbcheck.PNG");
}

int FbIntro::nextId() const
{
    return FbCheck::MeasureId;
}
