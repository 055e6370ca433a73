/*
 * Intro page of the TTL wizard, with a single box for the number of pulses to record. Next reads
 * the box and lets the wizard move on only for a number above 0.
 */
#include "datacollection/ttlintro.h"

#include "core/appcaption.h"
#include "platform/prompts.h"
#include "platform/services.h"

namespace datacollection {

ttlIntro::ttlIntro(QWidget *parent)
    : IntroPage(
          {QStringLiteral("ttlIntroClass"),
           tr("TTL Measurement Introduction"),
           ":/rsc/image/TTL_Intro.PNG",
           {tr("TTL Data Collection. "),
            tr("Enter the number of points you wish to collect(greater than 0). "),
            tr("Make sure the TTL signal generator output is connected to the Trigger outlet port of the "
               "Tracker/Tessoltrak controller.")},
           {{QStringLiteral("inputPoints"), tr("Enter Number of Points to Measure")}}},
          parent)
{
}

bool ttlIntro::validatePage()
{
    // Index 0 is the page's only box; the value is kept even when it is refused, so points() then
    // reads 0.
    m_points = number(0);
    if (m_points > 0)
        return true;
    // Without a word, Next would seem to do nothing.
    prompts().information(this, QLatin1String(g_appCaption),
                          tr("Enter the number of points to measure, a whole number greater than 0."));
    return false;
}

} // namespace datacollection
