/*
 * Builds the dynamic wizard on the static wizard's frame with its own watermark and two pages. The
 * measuring page holds the intro page by reference, so the intro page is created first.
 */
#include "datacollection/dynamicwzd.h"

#include "datacollection/dynamicintro.h"
#include "datacollection/dynamicmeasure.h"

#include <QPixmap>

namespace datacollection {

dynamicWzd::dynamicWzd(QWidget *parent)
    : staticWzd(Frame{QStringLiteral("dynamicWzdClass"), tr("Dynamic Data Collection Wizard"), true, true},
                parent)
{
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/rsc/image/Dyn_Intro.PNG")));
    auto *intro = new dynamicIntro(this);
    setPages(intro, new dynamicMeasure(*intro, mainWindow, this));
}

} // namespace datacollection
