/*
 * Builds the first birdbath page: the explanation text, a method choice and three SMR size boxes.
 * The box states are registered as wizard fields, which later pages read by name. Each box's click
 * slot is connected by object name and copies the box state into a member and into the field.
 * validatePage refuses to go on with no size chosen and sends the tracker home to the first chosen
 * nest; nextId then picks the next page by method.
 */
#include "wizards/distance/bbpreintrowzd.h"

#include "core/appcaption.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/rights.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/distance/bbpages.h"
#include "wizards/distance/bbtextpage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizard>

namespace {
const char *const kForm = "bbPreintrowzdClass";

// Texts are translated in the form's context, the same one used by the QT_TRANSLATE_NOOP marks
// below.
QString formText(const char *text)
{
    return QCoreApplication::translate(kForm, text);
}
} // namespace

bbPreintrowzd::bbPreintrowzd(QWidget *parent)
    : QWizardPage(parent), m_mainWindow(MainWindowAccess::of(parent))
{
    setObjectName(QLatin1String(kForm));
    setWindowTitle(formText(QT_TRANSLATE_NOOP("bbPreintrowzdClass", "Birdbath Calibration")));
    auto *layout = new QVBoxLayout(this);
    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    BbTextPage::fillText(
        textEdit, kForm,
        {QStringLiteral(QT_TRANSLATE_NOOP("bbPreintrowzdClass",
                                          "Tracker Birdbath Calibration can be done in two methods.")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "bbPreintrowzdClass", "1. Use the conventional way of setting up the Tracker along with two "
                                   "stable nests.")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "bbPreintrowzdClass", "2. Use the ZEM standard Scalebar  and the nests at a known distance.")),
         QStringLiteral(QT_TRANSLATE_NOOP("bbPreintrowzdClass",
                                          "Choose either Conventional or Scalebar method to proceed. "))},
        13, false);
    groupBox = new QGroupBox(formText(QT_TRANSLATE_NOOP("bbPreintrowzdClass", "Options")), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    QFont bold = groupBox->font();
    bold.setBold(true);
    groupBox->setFont(bold);
    auto *grid = new QGridLayout(groupBox);
    radConventional =
        new QRadioButton(formText(QT_TRANSLATE_NOOP("bbPreintrowzdClass", "Conventional Method")), groupBox);
    radConventional->setObjectName(QStringLiteral("radConventional"));
    // The conventional method and the 1.5-inch size start checked, matching the members' initial
    // values and the field defaults set at the end.
    radConventional->setChecked(true);
    radScalebar =
        new QRadioButton(formText(QT_TRANSLATE_NOOP("bbPreintrowzdClass", "Scale Bar Method")), groupBox);
    radScalebar->setObjectName(QStringLiteral("radScalebar"));
    checkBox_oneHalfSMR =
        new QCheckBox(formText(QT_TRANSLATE_NOOP("bbPreintrowzdClass", "1.5 Inch SMR")), groupBox);
    checkBox_oneHalfSMR->setObjectName(QStringLiteral("checkBox_oneHalfSMR"));
    checkBox_oneHalfSMR->setChecked(true);
    checkBox_halfSMR =
        new QCheckBox(formText(QT_TRANSLATE_NOOP("bbPreintrowzdClass", "0.5 Inch SMR")), groupBox);
    checkBox_halfSMR->setObjectName(QStringLiteral("checkBox_halfSMR"));
    checkBox_sevenEightSMR =
        new QCheckBox(formText(QT_TRANSLATE_NOOP("bbPreintrowzdClass", "0.875 Inch SMR")), groupBox);
    checkBox_sevenEightSMR->setObjectName(QStringLiteral("checkBox_sevenEightSMR"));
    grid->addWidget(radConventional, 0, 0);
    grid->addWidget(radScalebar, 0, 1);
    grid->addWidget(checkBox_oneHalfSMR, 1, 0);
    grid->addWidget(checkBox_halfSMR, 1, 1);
    grid->addWidget(checkBox_sevenEightSMR, 1, 2);
    layout->addWidget(textEdit);
    layout->addWidget(groupBox);
    // Connects each on_<object name>_clicked slot by name, so the checkbox object names above must
    // match the slot names exactly.
    QMetaObject::connectSlotsByName(this);

    setTitle(tr("Tracker Birdbath Calibration"));
    BbPages::setWatermark(this, QStringLiteral(":/rsc/image/Birdbath_Intro.png"));
    // The scale bar choice needs an administrator or the custom scale bar right. With no main
    // window it stays disabled.
    radScalebar->setEnabled(m_mainWindow && (m_mainWindow->admin ||
                                             (m_mainWindow->customFlags & Rights::CustomBirdbathScalebar)));
    // These field names must match the ones BbPages::chosenSizes reads.
    registerField(QStringLiteral("smrOneHalf"), checkBox_oneHalfSMR);
    registerField(QStringLiteral("smrHalf"), checkBox_halfSMR);
    registerField(QStringLiteral("smrSevenEight"), checkBox_sevenEightSMR);
    // The defaults select the 1.5-inch size only, the same state the members start in.
    setField(QStringLiteral("smrOneHalf"), true);
    setField(QStringLiteral("smrHalf"), false);
    setField(QStringLiteral("smrSevenEight"), false);
}

void bbPreintrowzd::on_checkBox_oneHalfSMR_clicked()
{
    // The member drives anyChosen and validatePage; the field is what other pages see.
    m_oneHalfChosen = checkBox_oneHalfSMR->isChecked();
    setField(QStringLiteral("smrOneHalf"), m_oneHalfChosen);
}

void bbPreintrowzd::on_checkBox_halfSMR_clicked()
{
    m_halfChosen = checkBox_halfSMR->isChecked();
    setField(QStringLiteral("smrHalf"), m_halfChosen);
}

void bbPreintrowzd::on_checkBox_sevenEightSMR_clicked()
{
    m_sevenEightChosen = checkBox_sevenEightSMR->isChecked();
    setField(QStringLiteral("smrSevenEight"), m_sevenEightChosen);
}

bool bbPreintrowzd::validatePage()
{
    if (!anyChosen()) {
        prompts().warning(this, QLatin1String(g_appCaption),
                          tr("Choose at least one SMR size to calibrate."));
        return false;
    }
    // The series start at the first chosen size: the tracker goes to its
    // nest unless it is there already.
    const int first = m_oneHalfChosen ? 0 : m_halfChosen ? 1 : 2;
    // The stored index changes even when homing fails or there is no device. The sound plays only
    // for an accepted home, and nothing is sent when the tracker is already at that nest.
    if (m_mainWindow && first != m_mainWindow->currentSmrIndex) {
        m_mainWindow->currentSmrIndex = first;
        if (m_mainWindow->device && m_mainWindow->device->Home(first) == 0)
            sound().playAsync(QStringLiteral("ZEM_Sound/MeasureDone"));
    }
    return true;
}

int bbPreintrowzd::nextId() const
{
    // With no size chosen this returns 0; validatePage already keeps the user from leaving in that
    // state.
    if (!anyChosen())
        return 0;
    // Page id 7 follows when the scale bar method is checked, otherwise page 1.
    return radScalebar->isChecked() ? 7 : 1;
}
