/*
 * First page of the dynamic measurement: IntroPage builds it from a table of three bold lines and
 * two number boxes. When Next is pressed, validatePage reads both numbers, and the measuring page
 * takes them from here.
 */
#include "datacollection/dynamicintro.h"

namespace datacollection {

namespace {
// These are the indices of the boxes, in the order the constructor lists them.
enum { Points, Frequency };
constexpr unsigned kMaxFrequency = 1000; // points per second
} // namespace

dynamicIntro::dynamicIntro(QWidget *parent)
    : IntroPage({QStringLiteral("dynamicIntroClass"),
                 QString(),
                 nullptr,
                 {tr("Dynamic Data Collection. "), tr("Enter total number of points to be collected."),
                  tr("Enter the number of points to be collected per second, maximum value is 1000.")},
                 {{QStringLiteral("inputPoints"), tr("Enter Number of Points ")},
                  {QStringLiteral("inputPoints_2"), tr("Sampling Frequency (Points per second)  ")}}},
                parent)
{
}

void dynamicIntro::initializePage()
{
    IntroPage::initializePage();
    m_points = 0;
    m_frequency = 0;
}

bool dynamicIntro::validatePage()
{
    m_points = number(Points);
    m_frequency = number(Frequency);
    // Text that is empty or not a number reads 0 and fails here, as does a rate of 1001.
    if (m_points < 1 || m_frequency < 1 || m_frequency > kMaxFrequency)
        return false;
    setCustomButton(tr("Start"), false);
    return true;
}

} // namespace datacollection
