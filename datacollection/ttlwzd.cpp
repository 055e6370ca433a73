/*
 * Builds the TTL wizard on the static wizard's frame with its intro and measure pages.
 */
#include "datacollection/ttlwzd.h"

#include "datacollection/ttlintro.h"
#include "datacollection/ttlmeasure.h"

namespace datacollection {

ttlWzd::ttlWzd(QWidget *parent)
    : staticWzd(Frame{QStringLiteral("ttlWzdClass"), tr("TTL Data Collection Wizard"), false, false}, parent)
{
    // Made first, since the measure page takes a reference to it.
    auto *intro = new ttlIntro(this);
    setPages(intro, new ttlMeasure(*intro, mainWindow, this));
}

} // namespace datacollection
