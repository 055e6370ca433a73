/*
 * Intro page of the static wizard. It fills the two boxes with defaults of 100 points and 2
 * seconds, and on Next reads both as numbers for the measuring page, which copies them each time
 * it is shown.
 */
#include "datacollection/staticintro.h"

#include <QLineEdit>

namespace datacollection {

namespace {
// Box indexes, in the order the constructor lists them.
enum { SamplePoints, AveragePeriod };
} // namespace

staticIntro::staticIntro(QWidget *parent)
    : IntroPage({QStringLiteral("staticIntroClass"),
                 QString(),
                 ":/rsc/image/Static_Intro.PNG",
                 {tr("Static Data Collection."),
                  tr("Enter number of points you wish to collect and average period of data collection(both "
                     "numbers should be greater than 0). "),
                  tr("Click 'Next' if you choose to keep default values. ")},
                 {{QStringLiteral("samplePts"), tr("Sample Points")},
                  {QStringLiteral("avgPeriod"), tr("Average Period (s)")}}},
                parent)
{
}

void staticIntro::initializePage()
{
    IntroPage::initializePage();
    box(SamplePoints)->setText(QStringLiteral("100"));
    box(AveragePeriod)->setText(QStringLiteral("2"));
}

bool staticIntro::validatePage()
{
    m_samplePoints = number(SamplePoints);
    m_averagePeriod = number(AveragePeriod);
    // Called before the check, so it runs even when a 0 in either box keeps the wizard on this
    // page; for example, "0" points returns false.
    setCustomButton(tr("Trigger"), false);
    return m_samplePoints > 0 && m_averagePeriod > 0;
}

} // namespace datacollection
