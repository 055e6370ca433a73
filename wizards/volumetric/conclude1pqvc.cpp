/*
 * Concludes the one-point QVC. initializePage reads the measuring page's sight result, halves the
 * two differences into T and Z deviations, shows them and logs them. setVisible turns the wizard's
 * buttons into "Finish/Update" and a Finish button that reads "Cancel". Pressing custom button 1
 * runs on_CustomBtn_clicked, which writes the deviations to the PRM file, uploads it, and on
 * success clicks Finish. The wizard's accept and reject both call finishReport, which adds the
 * report section at most once.
 */
#include "wizards/volumetric/conclude1pqvc.h"

#include "core/devicefailure.h"
#include "core/logfile.h"
#include "core/mainwindowaccess.h"
#include "core/memfile.h"
#include "core/trackerloghead.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "wizards/volumetric/measure1pqvc.h"
#include "wizards/volumetric/onepqvcwzd.h"
#include "wizards/volumetric/sightpage.h"
#include "wizards/volumetric/sightreport.h"
#include "wizards/volumetric/sightresultbox.h"

#include <QAbstractButton>
#include <QTextEdit>
#include <QTextStream>

namespace {
// Arguments fill %1 to %4 in order. For example, (16, false, "#dd0000", t) gives font-size:16pt
// with no weight and color:#dd0000. Colour and text go in one multi-arg call, so markers inside
// the text are not replaced again.
QString promptHtml(int points, bool bold, const char *colour, const QString &text)
{
    return conclude1PQVC::tr("<p><span style=\" font-size:%1pt;%2 color:%3;\">%4</span></p>")
        .arg(points)
        .arg(bold ? QStringLiteral(" font-weight:600;") : QString())
        .arg(QLatin1String(colour), text);
}
} // namespace

conclude1PQVC::conclude1PQVC(QWidget *mainWindow)
    : QWizardPage(mainWindow), m_mainWindow(MainWindowAccess::servicesOf(mainWindow))
{
    setObjectName(QStringLiteral("conclude1PQVCClass"));
    setWindowTitle(tr("1 Point QVC Result"));
    // The prompt, result box and notes come from the shared result form; the page keeps only
    // pointers to them.
    const SightPage::ResultForm form = SightPage::resultForm(this);
    m_prompt = form.prompt;
    m_result = form.result;
    m_notes = form.notes;
    SightPage::decorate(this, tr("One Point QVC Result"), ":/rsc/image/watermark1pqvc.PNG");
}

void conclude1PQVC::initializePage()
{
    D_VECTOR4 angles;
    D_VECTOR2 differences;
    // Outside an OnePtQvcWzd nothing is read, so the result stays invalid.
    bool noSmr = true;
    if (auto *w = qobject_cast<OnePtQvcWzd *>(wizard())) {
        w->measurePage()->getSightResult(angles, differences);
        noSmr = w->measurePage()->noSmr();
    }
    // A value beyond a turn, or none at all, is no measurement.
    m_valid = !noSmr && SightReport::valid(angles, differences);
    if (m_valid) {
        m_result->showValues(angles, differences, 15, 6);
        // Half of each front/back difference. For example, a T-axis difference of 0.004 gives a
        // deviation of 0.002.
        m_deviations[0] = float(differences.x * 0.5);
        m_deviations[1] = float(differences.y * 0.5);
        m_prompt->setHtml(
            promptHtml(12, true, "#000000",
                       tr("Click the 'Finish/Report' button to update the PRM file and send data "
                          "to report file. Or click the 'Cancel' button to discard the "
                          "calibration result.")));
    } else {
        m_result->showText(tr("Invalid value"));
        // Zero deviations are still logged below, so every visit leaves a log block.
        m_deviations[0] = m_deviations[1] = 0;
        m_prompt->setHtml(promptHtml(16, false, "#dd0000",
                                     tr("There was no SMR or tracker took too long to lock on. Please cancel "
                                        "and redo One Point QVC.")));
    }
    // The button is enabled from this later, in setVisible.
    m_offered = m_valid;
    writeLog();
}

void conclude1PQVC::writeLog()
{
    // Appends to the global log stream, so blocks from several runs follow one another.
    QTextStream &log = *g_logFile.stream();
    log << tr("Result of One Point QVC at: ") << LogFile::timeAndDate(appClock().now()) << Qt::endl;
    SightReport::writeConditions(log, TrackerLogHead::read(this, m_mainWindow.device),
                                 SightReport::OnePointLabels);
    log << tr("T-axis Beam Deviation(deg) : ") << '\t' << m_deviations[0] << Qt::endl;
    log << tr("Z-axis Beam Deviation(deg) : ") << '\t' << m_deviations[1] << Qt::endl;
    log << Qt::endl;
}

void conclude1PQVC::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    QWizard *w = wizard();
    if (!visible || !w)
        return;
    w->setOption(QWizard::NoCancelButton, true);
    w->setOption(QWizard::HaveCustomButton1, true);
    w->setOption(QWizard::HaveCustomButton2, false);
    // Finish is relabelled "Cancel" because leaving by it skips the update. finishReport still
    // runs from the wizard's accept.
    setButtonText(QWizard::CustomButton1, tr("Finish/Update"));
    setButtonText(QWizard::FinishButton, tr("Cancel"));
    // UniqueConnection stops repeated showings from connecting the slot twice, which would run the
    // update twice per press.
    connect(w, &QWizard::customButtonClicked, this, &conclude1PQVC::on_CustomBtn_clicked,
            Qt::UniqueConnection);
    m_notes->clear();
    offerUpdate(m_offered);
}

void conclude1PQVC::offerUpdate(bool offer)
{
    m_offered = offer;
    if (QWizard *w = wizard())
        w->button(QWizard::CustomButton1)->setEnabled(offer);
}

void conclude1PQVC::on_CustomBtn_clicked(int id)
{
    CZEMDevice *device = m_mainWindow.device;
    // Ignores other custom buttons, a press while not offered, and a missing device.
    if (id != QWizard::CustomButton1 || !m_offered || !device)
        return;
    // Disabled before the slow device calls, so a second press during them does nothing. m_pressed
    // makes finishReport write a section even if the update then fails.
    offerUpdate(false);
    m_pressed = true;
    m_mainWindow.showWaitWithText(100, tr("Updating PRM file"));
    CDevController controller(device);
    if (!m_updated) {
        const int code = controller.updateOnePointQVC(m_deviations);
        // A true result from DeviceFailure::show ends the press. After an update failure the
        // button stays disabled.
        if (DeviceFailure::show(device, code)) {
            m_mainWindow.hideWait();
            return;
        }
        m_updated = true;
    }
    // An upload that failed leaves the tracker as it was: said, and offered again.
    const int uploaded = controller.uploadPRMFile();
    if (DeviceFailure::show(device, uploaded)) {
        m_mainWindow.hideWait();
        offerUpdate(true);
        return;
    }
    // Clicking Finish runs the wizard's accept, which calls finishReport with m_applied already
    // true.
    m_applied = true;
    if (QWizard *w = wizard())
        w->button(QWizard::FinishButton)->click();
    m_mainWindow.hideWait();
    // After the wizard's accept, which clears it.
    m_mainWindow.goToFbAfter1PQvc = true;
}

void conclude1PQVC::finishReport()
{
    // Runs at most once, and only after a press. When no report buffer is available, nothing is
    // appended, but the section still counts as done.
    if (!m_pressed || m_reported)
        return;
    m_reported = true;
    const QString notes = m_notes->toPlainText();
    m_notes->clear();
    if (memFile *report = m_mainWindow.reportBuffer())
        report->append(SightReport::onePointSection(appClock().now(), m_deviations[0], m_deviations[1], notes,
                                                    m_applied));
}
