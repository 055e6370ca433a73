#include "wizards/diagnostics/diagnosticdataintro.h"

#include "core/appcaption.h"
#include "core/mainwindowaccess.h"
#include "platform/prompts.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWizard>

namespace {
// Dividers of the rate items 1 to 7 (1 to 1000 samples a second).
const unsigned kDividers[] = {999, 99, 9, 6, 3, 2, 1};
} // namespace

diagnosticDataIntro::diagnosticDataIntro(QWidget *parent)
    : QWizardPage(parent), m_window(MainWindowAccess::servicesOf(parent))
{
    setObjectName(QStringLiteral("diagnosticDataIntro"));
    setTitle(tr("Diagnostic Data Collection"));
    setSubTitle(tr("Enter the number of points and the sampling rate, then press Next."));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_points_edit = new QLineEdit(this);
    m_points_edit->setObjectName(QStringLiteral("inputPoints"));
    form->addRow(tr("Number of points :"), m_points_edit);
    m_rate = new QComboBox(this);
    m_rate->setObjectName(QStringLiteral("comboBox_rate"));
    form->addRow(tr("Rate (Hz) :"), m_rate);
    layout->addLayout(form);
    m_atcGroup = new QGroupBox(tr("ATC"), this);
    m_atcGroup->setObjectName(QStringLiteral("groupBox_ATC"));
    m_atc = new QCheckBox(tr("Temperature compensation"), m_atcGroup);
    m_atc->setObjectName(QStringLiteral("checkBox_ATC"));
    (new QVBoxLayout(m_atcGroup))->addWidget(m_atc);
    layout->addWidget(m_atcGroup);
    layout->addStretch();

    m_rate->addItems({tr("Choose"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"),
                      QStringLiteral("167"), QStringLiteral("333")});
    if (m_window.isUlvarinOrDalvinPlus())
        m_rate->addItems({QStringLiteral("500"), QStringLiteral("1000")});
    // The temperature compensation is not offered from here.
    hideAtc();
}

unsigned diagnosticDataIntro::rateDivider(int rateIndex)
{
    if (rateIndex < 1 || rateIndex > int(sizeof(kDividers) / sizeof(kDividers[0])))
        return 0;
    return kDividers[rateIndex - 1];
}

void diagnosticDataIntro::hideAtc()
{
    m_atc->setVisible(false);
    m_atc->setEnabled(false);
    m_atcGroup->setVisible(false);
    m_atcGroup->setEnabled(false);
}

void diagnosticDataIntro::showEvent(QShowEvent *event)
{
    QWizardPage::showEvent(event);
    // The button's option re-lays the wizard out, which shows the page again.
    if (wizard() && wizard()->testOption(QWizard::HaveCustomButton1))
        wizard()->setOption(QWizard::HaveCustomButton1, false);
    m_points = 0;
    m_rateIndex = 0;
    prompts().warning(this, QString::fromUtf8(g_appCaption),
                      tr("Diagnostic data will be encrypted and saved. Users have to contact ZEM Support for "
                         "decrypting."));
    if (m_window.ulvarinWithOpticalSwitch)
        hideAtc();
}

// Without points or a rate Next stays on this page, silently.
bool diagnosticDataIntro::validatePage()
{
    m_points = m_points_edit->text().toUInt();
    m_rateIndex = m_rate->currentIndex();
    if (wizard()) {
        wizard()->setOption(QWizard::HaveCustomButton1, false);
        wizard()->setButtonText(QWizard::CustomButton1, tr("Start"));
    }
    return m_points > 0 && m_rateIndex != 0;
}
