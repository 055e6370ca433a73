/*
 * First SMR check page: a serial-number field and three size buttons. While the page is shown, a
 * timer polls the field, copies its text into serialNumber and enables Next; completeness rests on
 * that text alone. Accepting the page maps the checked button to size index 0, 1 or 2, homes the
 * tracker with it and logs the serial and size. The destructor homes back to the index saved at
 * construction.
 */
#include "wizards/distance/smrcheckinputinfo.h"

#include "core/logfile.h"
#include "core/mainwindowaccess.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWizard>

namespace {
// Poll period of the serial field; it passes through appClock().scaledMs before the timer starts.
constexpr int kWatchMs = 50;
const char *const kForm = "smrCheckInput";

QString formText(const char *text)
{
    // Looks up texts in the smrCheckInput context, the context that the QT_TRANSLATE_NOOP markers
    // below name.
    return QCoreApplication::translate(kForm, text);
}
} // namespace

SMRCheckInputInfo::SMRCheckInputInfo(QWidget *parent)
    : QWizardPage(parent), m_mainWindow(MainWindowAccess::of(parent))
{
    setupForm();
    setTitle(tr("SMR Check Input Information - Step 1/4."));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/rsc/image/smrCheckInput.png")));
    // Saved before validatePage changes currentSmrIndex; without main-window access it is 0.
    savedSmrIndex = m_mainWindow ? m_mainWindow->currentSmrIndex : 0;
    // Order matches smrSizeIndex: 0 is 1.5 inch, 1 is 0.5 inch and 2 is 7/8 inch.
    sizeNames << tr("1.5 Inch") << tr("0.5 Inch") << tr("7/8 Inch");
}

SMRCheckInputInfo::~SMRCheckInputInfo()
{
    // Every check ends with the tracker back at the nest it had before.
    if (m_mainWindow) {
        m_mainWindow->homeDeviceWith(savedSmrIndex);
        m_mainWindow->currentSmrIndex = savedSmrIndex;
    }
}

void SMRCheckInputInfo::setupForm()
{
    setObjectName(QLatin1String(kForm));
    setWindowTitle(formText(QT_TRANSLATE_NOOP("smrCheckInput", "SMR Check Input Information")));

    groupBox = new QGroupBox(
        formText(QT_TRANSLATE_NOOP("smrCheckInput", "Enter SMR Serial Number and Choose the size")), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setStyleSheet(QStringLiteral("color:black;font-weight:bold"));
    groupBox->setMinimumHeight(101);
    // No upper bound: the field and the three sizes need more than 146 pixels.

    inputSMRSerialNo = new QTextEdit(groupBox);
    inputSMRSerialNo->setObjectName(QStringLiteral("inputSMRSerialNo"));
    inputSMRSerialNo->setMinimumSize(80, 30);
    inputSMRSerialNo->setMaximumHeight(50);
    // Digits-only is only a hint to the input method; whatever text is entered still reaches
    // serialNumber.
    inputSMRSerialNo->setInputMethodHints(Qt::ImhDigitsOnly);
    inputSMRSerialNo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inputSMRSerialNo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Plain text only, so toPlainText returns just what was typed.
    inputSMRSerialNo->setAcceptRichText(false);

    radioButton_oneHalfSmr =
        new QRadioButton(formText(QT_TRANSLATE_NOOP("smrCheckInput", "1.5 Inch SMR")), groupBox);
    radioButton_oneHalfSmr->setObjectName(QStringLiteral("radioButton_oneHalfSmr"));
    // One button starts checked, so validatePage always finds a size.
    radioButton_oneHalfSmr->setChecked(true);
    radioButton_halfSmr =
        new QRadioButton(formText(QT_TRANSLATE_NOOP("smrCheckInput", "0.5 Inch SMR")), groupBox);
    radioButton_halfSmr->setObjectName(QStringLiteral("radioButton_halfSmr"));
    radioButton_sevenEightSmr =
        new QRadioButton(formText(QT_TRANSLATE_NOOP("smrCheckInput", "7/8 Inch SMR")), groupBox);
    radioButton_sevenEightSmr->setObjectName(QStringLiteral("radioButton_sevenEightSmr"));

    auto *boxLayout = new QVBoxLayout(groupBox);
    boxLayout->addWidget(inputSMRSerialNo);
    boxLayout->addWidget(radioButton_oneHalfSmr);
    boxLayout->addWidget(radioButton_halfSmr);
    boxLayout->addWidget(radioButton_sevenEightSmr);

    inputMsg = new QTextEdit(this);
    inputMsg->setObjectName(QStringLiteral("inputMsg"));
    inputMsg->setReadOnly(true);
    inputMsg->setMinimumHeight(100);
    // The message is HTML-escaped before it goes into the markup, so its text is never read as
    // tags.
    inputMsg->setHtml(
        QStringLiteral(
            "<html><body><p><span style=\" font-size:12pt; font-weight:600; color:#000000;\">%1</span>"
            "<img src=\":/rsc/image/smrCheckIntro.png\" /></p></body></html>")
            .arg(formText(
                     QT_TRANSLATE_NOOP(
                         "smrCheckInput",
                         "You have to enter SMR serial number and chose the SRM size before do SMR check. "))
                     .toHtmlEscaped()));

    missingInput = new QLabel(this);
    missingInput->setObjectName(QStringLiteral("missingInput"));
    missingInput->setStyleSheet(QStringLiteral("color:#a00000;font-weight:bold"));
    missingInput->setWordWrap(true);
    // Its line stays when the text goes, so the page does not move.
    missingInput->setMinimumHeight(missingInput->fontMetrics().height());
    // serialNumber is still empty here, so the hint shows from the start.
    showWhatIsMissing();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupBox);
    layout->addWidget(missingInput);
    layout->addWidget(inputMsg, 1);
}

// A disabled Next alone would not say why.
void SMRCheckInputInfo::showWhatIsMissing()
{
    missingInput->setText(isComplete() ? QString() : tr("Enter the SMR serial number to go on."));
}

void SMRCheckInputInfo::setVisible(bool visible)
{
    // Next is disabled and the custom buttons a pick page may have turned on are hidden, both on
    // showing and on hiding.
    QWizardPage::setVisible(visible);
    QWizard *w = wizard();
    if (w) {
        w->button(QWizard::NextButton)->setEnabled(false);
        w->setOption(QWizard::HaveCustomButton1, false);
        w->setOption(QWizard::HaveCustomButton2, false);
    }
    // The poll runs only while the page is visible.
    if (visible)
        m_timer.start(appClock().scaledMs(kWatchMs), this);
    else
        m_timer.stop();
}

void SMRCheckInputInfo::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    // Completeness is taken before the read, so completeChanged fires only when empty flips to
    // non-empty or back, e.g. on typing the first digit or deleting the last.
    const bool wasComplete = isComplete();
    serialNumber = inputSMRSerialNo->toPlainText();
    if (QWizard *w = wizard())
        w->button(QWizard::NextButton)->setEnabled(!serialNumber.isEmpty());
    if (wasComplete != isComplete()) {
        showWhatIsMissing();
        emit completeChanged();
    }
}

bool SMRCheckInputInfo::isComplete() const
{
    return !serialNumber.isEmpty();
}

bool SMRCheckInputInfo::validatePage()
{
    // Read again here, so text typed after the last tick still counts.
    serialNumber = inputSMRSerialNo->toPlainText();
    if (serialNumber.isEmpty())
        return false;
    // Stops the poll so that it cannot touch Next after the page is left.
    m_timer.stop();

    // The checked button gives the index: 1.5 inch 0, 0.5 inch 1, otherwise 2.
    if (radioButton_oneHalfSmr->isChecked())
        smrSizeIndex = 0;
    else if (radioButton_halfSmr->isChecked())
        smrSizeIndex = 1;
    else
        smrSizeIndex = 2;

    if (m_mainWindow) {
        // Homes to the chosen size and records it as current; the pick pages read currentSmrIndex
        // when shown.
        m_mainWindow->homeDeviceWith(smrSizeIndex);
        m_mainWindow->currentSmrIndex = smrSizeIndex;
    }
    sound().playAsync(QStringLiteral("ZEM_Sound/MeasureDone"));

    // Heading of the check in the log, ahead of the pick pages' lines; sizeNames.value gives an
    // empty name for an out-of-range index.
    QTextStream &log = *g_logFile.stream();
    log << "SMR Check:\n"
        << "SMR Serial Number :  " << serialNumber << "\r\n"
        << "SMR Size : " << sizeNames.value(smrSizeIndex) << "\r\n"
        << Qt::endl;
    return true;
}
