/*
 * Shows the front/back sight check's result page. initializePage either reports that there was no
 * SMR and homes the tracker, or shows the last measurement and judges each axis's difference with
 * SightReport::within. It appends one report section per new measurement count.
 * appendNotesToReport moves the typed notes into the wizard's report. FbCheck and FbMeasure call
 * it before a new measurement and at the end.
 */
#include "wizards/volumetric/fbresult.h"

#include "core/mainwindowaccess.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "wizards/volumetric/fbcheck.h"
#include "wizards/volumetric/fbmeasure.h"
#include "wizards/volumetric/sightpage.h"
#include "wizards/volumetric/sightreport.h"
#include "wizards/volumetric/sightresultbox.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTextEdit>

namespace {
QString promptHtml(const char *colour, const QString &text)
{
    return FbResult::tr("<p><span style=\" font-size:16pt; color:%1;\">%2</span></p>")
        .arg(QLatin1String(colour), text);
}

// An out-of-spec field gets a red base; a field within spec is reset to white.
void markOut(QLineEdit *field, bool within)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, within ? QColor(Qt::white) : QColor(Qt::red));
    field->setPalette(palette);
}
} // namespace

FbResult::FbResult(QWidget *mainWindow)
    : QWizardPage(mainWindow), m_mainWindow(MainWindowAccess::servicesOf(mainWindow))
{
    setObjectName(QStringLiteral("FbResultClass"));
    setWindowTitle(tr("Front-Back Sight Check Result"));
    const SightPage::ResultForm form = SightPage::resultForm(this);
    m_prompt = form.prompt;
    m_result = form.result;
    m_notes = form.notes;
    SightPage::decorate(this, tr("Front-Back Sight Check Result"), ":/rsc/image/fbcheck.PNG");
}

void FbResult::initializePage()
{
    // Reset on every visit. It turns true only when a new section is written below, which is what
    // blocks FbCheck's Home button.
    m_reportBuilt = false;
    auto *w = qobject_cast<FbCheck *>(wizard());
    if (!w)
        return;
    FbMeasure *measure = w->measurePage();
    if (measure->noSmr()) {
        m_prompt->setHtml(
            promptHtml("#dd0000", tr("There was no SMR at the position. Redo Front-Back Sight Check.")));
        // The SMR size of nest 0, whatever the main window has chosen.
        if (CZEMDevice *device = m_mainWindow.device)
            device->Home(0);
        measure->clearNoSmr();
        return;
    }
    measure->getSightResult(m_angles, m_differences);
    m_result->showValues(m_angles, m_differences, 12, 4);
    m_azimuthWithin = SightReport::within(m_differences.x);
    m_elevationWithin = SightReport::within(m_differences.y);
    if (m_azimuthWithin && m_elevationWithin)
        m_prompt->setHtml(promptHtml(
            "#000000", tr("The result is within spec.<br> You can continue to do the measurement. </br>")));
    else
        m_prompt->setHtml(
            promptHtml("#dd0000", tr("The result is out of spec.<br>Please do the full QVC.</br>")));
    // Each field is coloured from its own axis's verdict, so one axis can be red while the other
    // stays white.
    markOut(m_result->field(2, 0), m_azimuthWithin);
    markOut(m_result->field(2, 1), m_elevationWithin);
    // Revisiting the page without a new measurement keeps the count equal, so no section is
    // written twice.
    if (m_reportedCount != measure->measurementCount())
        writeSightCheckReport();
}

void FbResult::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    QWizard *w = wizard();
    if (!w)
        return;
    // Home is hidden on every show or hide while a wizard is set. Only showing adds custom button
    // 2 and clears the notes.
    w->setOption(QWizard::HaveCustomButton1, false);
    if (!visible)
        return;
    w->setOption(QWizard::NoBackButtonOnLastPage, true);
    w->setOption(QWizard::HaveCustomButton2, true);
    w->button(QWizard::CustomButton2)->setEnabled(true);
    m_notes->clear();
}

void FbResult::writeSightCheckReport()
{
    // Marked as built even when the wizard is not an FbCheck and nothing is appended.
    m_reportBuilt = true;
    auto *w = qobject_cast<FbCheck *>(wizard());
    if (!w)
        return;
    w->appendReport(SightReport::frontBackSection(appClock().now(), m_angles, m_differences));
    m_reportedCount = w->measurePage()->measurementCount();
}

void FbResult::appendNotesToReport()
{
    // Cleared after reading, so the same notes are not appended twice. Empty notes are still
    // passed to frontBackNotes.
    const QString notes = m_notes->toPlainText();
    m_notes->clear();
    if (auto *w = qobject_cast<FbCheck *>(wizard()))
        w->appendReport(SightReport::frontBackNotes(notes));
}
