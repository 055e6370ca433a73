/*
 * Intro page of the sigma wizard. It fills the band and period boxes with defaults, and on Next
 * reads them into the band and the period in milliseconds, which the measuring page copies each
 * time it is shown. The band is parsed as a base-10 integer, and unreadable text gives 0. The
 * period must lie in 1 to 10 before the wizard may move on.
 */
#include "datacollection/sigmaintro.h"

#include "core/appcaption.h"
#include "platform/prompts.h"
#include "platform/services.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace datacollection {

namespace {
// Indexes of the two boxes, in the order the constructor lists them.
enum { Band, Period };
} // namespace

sigmaIntro::sigmaIntro(QWidget *parent)
    : IntroPage(
          {QStringLiteral("SigmaIntroClass"),
           QString(),
           ":/rsc/image/sigmaIntro.PNG",
           {tr("Sigma Measurement is for Static Data Collection."),
            tr("Enter the Sigma Band value in the range 1 to 5."),
            tr("Enter the average time for each measurement in seconds. Valid range is 1 to 10 seconds. ")},
           {{QStringLiteral("sigmaBand"), tr("Sigma Band")},
            {QStringLiteral("avgPeriod"), tr("Average Period (s)")}}},
          parent)
{
}

void sigmaIntro::initializePage()
{
    IntroPage::initializePage();
    box(Band)->setText(QStringLiteral("3"));
    box(Period)->setText(QStringLiteral("1"));
}

bool sigmaIntro::validatePage()
{
    bool ok = false;
    const int band = box(Band)->text().trimmed().toInt(&ok, 10);
    m_band = ok ? band : 0;
    const unsigned period = number(Period);
    if (period < 1 || period > 10) {
        prompts().information(this, QLatin1String(g_appCaption),
                              tr("The input value should be between 1 to 10 second."));
        return false;
    }
    // Seconds to milliseconds: a period of 3 gives 3000.
    m_periodMs = period * 1000;
    // Reached only once the period passes, so a refused page leaves the custom button as it was.
    setCustomButton(tr("Trigger"), true);
    return true;
}

void sigmaIntro::validatePeriod()
{
    static const QRegularExpression oneToTen(
        QRegularExpression::anchoredPattern(QStringLiteral("^[1-9]|10")));
    const QString text = box(Period)->text();
    if (text.isEmpty() || !oneToTen.match(text).hasMatch())
        box(Period)->setText(QStringLiteral("1"));
    else
        m_periodMs = text.toUInt();
}

} // namespace datacollection
