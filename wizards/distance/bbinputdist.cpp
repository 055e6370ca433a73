/*
 * Builds the scale-bar length page, with an instruction text and a plain-text box for the length
 * in millimetres. validatePage keeps the wizard on this page until the box holds a positive,
 * finite number. It then stores that number in barLength for the scale-bar page. nextId chooses
 * the following page from whether accepted text was kept.
 */
#include "wizards/distance/bbinputdist.h"

#include "core/appcaption.h"
#include "core/mainwindowaccess.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "wizards/distance/bbpages.h"
#include "wizards/distance/bbtextpage.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {
const char *const kForm = "bbinputdistClass";
} // namespace

bbinputdist::bbinputdist(QWidget *parent) : QWizardPage(parent), m_mainWindow(MainWindowAccess::of(parent))
{
    setObjectName(QLatin1String(kForm));
    setWindowTitle(QCoreApplication::translate("bbinputdistClass", "Birdbath Outside Distance"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QTextEdit(this);
    intro->setObjectName(QStringLiteral("introMsg"));
    BbTextPage::fillText(
        intro, kForm,
        {QStringLiteral(QT_TRANSLATE_NOOP(
            "bbinputdistClass", "You have chosen to do the Birdbath calibration using scale bar. Enter the "
                                "known length of scale bar in the below provided edit box. Make sure the "
                                "value is in millimeter. "))},
        12, true);
    auto *box =
        new QGroupBox(QCoreApplication::translate("bbinputdistClass", "Enter Scalebar Length(mm)"), this);
    box->setObjectName(QStringLiteral("groupBox"));
    box->setStyleSheet(QStringLiteral("color:black;font-weight:bold"));
    auto *boxLayout = new QVBoxLayout(box);
    inputDist = new QPlainTextEdit(box);
    inputDist->setObjectName(QStringLiteral("inputDist"));
    inputDist->setMinimumSize(80, 30);
    inputDist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inputDist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inputDist->setInputMethodHints(Qt::ImhDigitsOnly);
    boxLayout->addWidget(inputDist);
    layout->addWidget(intro);
    layout->addWidget(box);
    setTitle(tr("Enter Scalebar Length"));
    BbPages::decorate(this, QStringLiteral(":/rsc/image/BB_SBar_setup.png"));
}

bool bbinputdist::validatePage()
{
    // The text is captured here, so nextId goes by what was last validated, not by what the box
    // holds now.
    lengthText = inputDist->toPlainText();
    bool ok = false;
    const double length = lengthText.trimmed().toDouble(&ok);
    // The solver needs a real bar: anything else, nothing included, stays on this page.
    if (!ok || !std::isfinite(length) || length <= 0.0) {
        // Clearing the text on failure makes nextId answer 8 rather than 9.
        lengthText.clear();
        prompts().warning(this, QLatin1String(g_appCaption),
                          tr("Enter the scale bar length as a positive number of millimeters."));
        return false;
    }
    // barLength changes only on success, so a rejected entry leaves any earlier value in place.
    barLength = length;
    return true;
}

int bbinputdist::nextId() const
{
    // Before any successful validation lengthText is empty, giving 8; after one it holds the
    // accepted text, giving 9.
    return lengthText.isEmpty() ? 8 : 9;
}
