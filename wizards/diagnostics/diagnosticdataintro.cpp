/*
 * The diagnostic data wizard's first page asks for a number of points and a rate, and hands them
 * to later pages through points() and rateIndex(). Those values are stored only by validatePage,
 * and showEvent zeroes them each time the page is shown. The rate combo's index is turned into a
 * capture divider by rateDivider, so the item order and kDividers must stay in step. The ATC group
 * is built and wired to the main window, but the constructor hides it.
 */
#include "wizards/diagnostics/diagnosticdataintro.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "core/trackerinfo.h"
#include "platform/prompts.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizard>

namespace {
// Dividers of the rate items 1 to 7 (1 to 1000 samples a second).
const unsigned kDividers[] = {999, 99, 9, 6, 3, 2, 1};
// Fixed height of the points field in pixels, so it reads as a single-line input.
constexpr int kPointsHeight = 25;
} // namespace

diagnosticDataIntro::diagnosticDataIntro(QWidget *parent)
    : QWizardPage(parent), m_window(MainWindowAccess::servicesOf(parent)), m_mainWindow(parent)
{
    setObjectName(QStringLiteral("diagnosticDataIntroClass"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QTextEdit(this);
    intro->setObjectName(QStringLiteral("introMsg"));
    intro->setReadOnly(true);
    QString html;
    // Each sentence is escaped before it goes into the markup, so a translation holding "<" or "&"
    // shows as text.
    for (const QString &line : {tr("Diagnostic Data Collection. "),
                                tr("Enter the number of points(greater than 0) you wish to collect. "),
                                tr("Choose the rate of data collection from the drop down box. ")})
        html +=
            QStringLiteral("<p style=\"font-size:12pt; font-weight:600;\">%1</p>").arg(line.toHtmlEscaped());
    intro->setHtml(html);
    layout->addWidget(intro);

    auto *group = new QGroupBox(tr("Input data"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setStyleSheet(QStringLiteral("color:black;font-weight:bold"));
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("Enter Number of Points to Measure"), group), 0, 0);
    m_pointsEdit = new QTextEdit(group);
    m_pointsEdit->setObjectName(QStringLiteral("inputPoints"));
    m_pointsEdit->setFixedHeight(kPointsHeight);
    m_pointsEdit->setInputMethodHints(Qt::ImhDigitsOnly);
    m_pointsEdit->setTabChangesFocus(true);
    m_pointsEdit->setAcceptRichText(false);
    m_pointsEdit->setLineWrapMode(QTextEdit::NoWrap);
    m_pointsEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pointsEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(m_pointsEdit, 0, 1);
    grid->addWidget(new QLabel(tr("Number of Points Required per Second"), group), 1, 0);
    m_rate = new QComboBox(group);
    m_rate->setObjectName(QStringLiteral("comboBox"));
    grid->addWidget(m_rate, 1, 1);
    layout->addWidget(group);

    // Said at a refused Next, and followed as the fields change.
    m_missing = new QLabel(this);
    m_missing->setObjectName(QStringLiteral("missingInput"));
    m_missing->setStyleSheet(QStringLiteral("color:#a00000;font-weight:bold"));
    layout->addWidget(m_missing);
    // The label stays empty until validatePage first fills it; after that, each edit or rate
    // change rewrites it, and it clears itself once nothing is missing.
    const auto follow = [this] {
        if (!m_missing->text().isEmpty())
            m_missing->setText(whatIsMissing());
    };
    connect(m_pointsEdit, &QTextEdit::textChanged, this, follow);
    connect(m_rate, QOverload<int>::of(&QComboBox::currentIndexChanged), this, follow);

    m_atcGroup = new QGroupBox(tr("ATC"), this);
    m_atcGroup->setObjectName(QStringLiteral("groupBox_ATC"));
    m_atc = new QCheckBox(tr("Start ATC Process"), m_atcGroup);
    m_atc->setObjectName(QStringLiteral("checkBox_ATC"));
    (new QVBoxLayout(m_atcGroup))->addWidget(m_atc);
    layout->addWidget(m_atcGroup);

    // Item 0 is the "Choose" prompt, which whatIsMissing and validatePage treat as no rate; items
    // 1 to 5 map to kDividers[0] to [4].
    m_rate->addItems({tr("Choose"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"),
                      QStringLiteral("167"), QStringLiteral("333")});
    // The two fastest rates only for a tracker known to offer them.
    int type = TrackerInfo::Unknown;
    // A failed read is reported only when a device exists; the page still opens with the five
    // slower rates.
    if (const int rc = TrackerInfo::readTrackerTypeIndex(m_window.device, type); rc != 0 && m_window.device)
        DeviceFailure::tell(this, m_window.device, tr("Reading the tracker type"), rc,
                            tr("The rates above 333 points a second are not offered."));
    // Items 6 and 7 ("500", "1000") exist only here, so rateDivider(6) and rateDivider(7) are
    // reachable only for these trackers.
    if (TrackerInfo::isUlvarinOrDalvinPlus(type))
        m_rate->addItems({QStringLiteral("500"), QStringLiteral("1000")});
    connect(m_atc, &QCheckBox::clicked, this, &diagnosticDataIntro::startATC);
    // The temperature compensation is not offered from here.
    hideAtc();
}

unsigned diagnosticDataIntro::rateDivider(int rateIndex)
{
    // Out-of-range indices, including 0 for "Choose", give 0; e.g. index 3 ("100") gives
    // kDividers[2] = 9, and index 8 gives 0.
    if (rateIndex < 1 || rateIndex > int(sizeof(kDividers) / sizeof(kDividers[0])))
        return 0;
    return kDividers[rateIndex - 1];
}

void diagnosticDataIntro::hideAtc()
{
    // Both the box and its group are hidden and disabled, so the checkbox can neither be seen nor
    // reach startATC.
    m_atc->setVisible(false);
    m_atc->setEnabled(false);
    m_atcGroup->setVisible(false);
    m_atcGroup->setEnabled(false);
}

// The main window's own entry runs the dialog, with its connection test.
void diagnosticDataIntro::startATC(bool checked)
{
    // A direct connection runs the main window's slot synchronously, so the dialog finishes before
    // this call returns.
    if (checked && m_mainWindow)
        QMetaObject::invokeMethod(m_mainWindow, "TempCompDlgStart", Qt::DirectConnection);
}

void diagnosticDataIntro::showEvent(QShowEvent *event)
{
    QWizardPage::showEvent(event);
    // The button's option re-lays the wizard out, which shows the page again.
    if (wizard() && wizard()->testOption(QWizard::HaveCustomButton1))
        wizard()->setOption(QWizard::HaveCustomButton1, false);
    // Coming back to this page forgets the earlier answers until Next validates them again.
    m_points = 0;
    m_rateIndex = 0;
    m_missing->clear();
    prompts().warning(this, QString::fromUtf8(g_appCaption),
                      tr("Diagnostic data will be encrypted and saved. Users have to contact ZEM Support for "
                         "decrypting."));
    if (m_window.ulvarinWithOpticalSwitch)
        hideAtc();
}

QString diagnosticDataIntro::whatIsMissing() const
{
    QStringList missing;
    // Non-numeric, negative or empty text converts to 0 and counts as missing, e.g. "abc" or "-5".
    if (m_pointsEdit->toPlainText().trimmed().toUInt() == 0)
        missing << tr("Enter a number of points greater than 0.");
    if (m_rate->currentIndex() == 0)
        missing << tr("Choose the rate of data collection.");
    // One line each: the wizard does not grow a page for a wrapped label.
    return missing.join(QLatin1Char('\n'));
}

// Without points or a rate Next stays on this page and says what is missing.
bool diagnosticDataIntro::validatePage()
{
    // The fields are stored even when Next is refused, so points() may hold 0 until a valid Next.
    m_points = m_pointsEdit->toPlainText().trimmed().toUInt();
    m_rateIndex = m_rate->currentIndex();
    if (wizard()) {
        // Start belongs only to the measure page, which turns the button on again in its
        // initializePage.
        wizard()->setOption(QWizard::HaveCustomButton1, false);
        wizard()->setButtonText(QWizard::CustomButton1, tr("Start"));
    }
    m_missing->setText(whatIsMissing());
    return m_points > 0 && m_rateIndex != 0;
}
