/*
 * Builds the sigma wizard on the static wizard's frame, under its own name and title, pairing a
 * sigma intro page with the measuring page that reads it.
 */
#include "datacollection/sigmawzd.h"

#include "datacollection/sigmaintro.h"
#include "datacollection/sigmameasure.h"

namespace datacollection {

sigmaWzd::sigmaWzd(QWidget *parent)
    : staticWzd(Frame{QStringLiteral("sigmaWzdClass"), tr("Sigma Measurement Wizard"), true, true}, parent)
{
    auto *intro = new sigmaIntro(this);
    setPages(intro, new sigmaMeasure(*intro, mainWindow, this));
}

} // namespace datacollection
