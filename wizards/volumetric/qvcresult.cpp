/*
 * Judges the full QVC once, on the page's first showing, from page D's results and the tracker's
 * tolerances. Later showings only set up the wizard's buttons again: custom button 1 becomes
 * "Finish/Update", enabled only when judge() offered an update, and Finish reads "Cancel".
 * Pressing Finish/Update writes the fourteen values with updateQVC, uploads the parameter file,
 * confirms, and clicks Finish. m_updated keeps a press that follows a failed upload from writing
 * the values again. appendNotes() adds the user's notes to the report at most once, and only after
 * the page has been shown.
 */
#include "wizards/volumetric/qvcresult.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "core/memfile.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "ui_qvcresult.h"
#include "wizards/volumetric/qvcposd.h"
#include "wizards/volumetric/qvcreport.h"
#include "wizards/volumetric/qvcwizard.h"

#include <QAbstractButton>
#include <QPixmap>

QvcResult::QvcResult(QWidget *mainWindow)
    : QWizardPage(mainWindow), ui(new Ui::QvcResultClass),
      m_mainWindow(MainWindowAccess::servicesOf(mainWindow))
{
    ui->setupUi(this);
    setTitle(tr("Full QVC Result"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/rsc/image/QVC_Data_Collect_Finish.png")));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
}

QvcResult::~QvcResult()
{
    delete ui;
}

// The buttons are set on every showing, since the other pages change the same wizard options.
// UniqueConnection keeps repeated showings from connecting the slot more than once.
void QvcResult::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    QWizard *w = wizard();
    if (!visible || !w)
        return;
    w->setOption(QWizard::NoCancelButton, true);
    w->setOption(QWizard::HaveCustomButton1, true);
    setButtonText(QWizard::CustomButton1, tr("Finish/Update"));
    setButtonText(QWizard::FinishButton, tr("Cancel"));
    setButtonText(QWizard::CustomButton2, tr("Cancel"));
    w->setOption(QWizard::HaveCustomButton2, false);
    connect(w, &QWizard::customButtonClicked, this, &QvcResult::on_CustomBtn_clicked, Qt::UniqueConnection);
    // The outcome is fixed at the first showing; so is the report section.
    if (!m_shown) {
        m_shown = true;
        judge();
    }
    w->button(QWizard::CustomButton2)->setEnabled(false);
    w->button(QWizard::CustomButton1)->setEnabled(m_offered);
}

void QvcResult::judge()
{
    // A fallback only: each branch below overwrites it.
    m_status = QvcVerdict::OutOfTolerance;
    ui->resultMsg->setFont(QFont(QStringLiteral("helvetica"), 18));
    m_values.fill(0);
    bool success = false;
    bool resultsNotRead = false;
    if (auto *w = qobject_cast<QvcWizard *>(wizard())) {
        // The first six values are the results and the next eight the further values, in the order
        // updateQVC takes them. Without a QvcWizard, success stays false and the status becomes a
        // repeatability error.
        w->posDPage()->getResults(success, m_values.data(), m_values.data() + 6);
        resultsNotRead = w->posDPage()->resultsNotRead();
    }
    m_haveResults = success;
    CZEMDevice *device = m_mainWindow.device;
    if (!success) {
        m_status = resultsNotRead ? QvcVerdict::ResultsNotRead : QvcVerdict::RepeatabilityError;
    } else {
        m_tolerances.fill(0);
        const int code =
            device ? CDevController(device).getQVCTolerance(m_tolerances.data()) : int(ZS_NOT_CONNECTED);
        // Tolerances that could not be read judge nothing.
        if (DeviceFailure::show(device, code))
            m_status = QvcVerdict::TolerancesNotRead;
        else
            m_status = QvcVerdict::judge(m_values.data(), m_tolerances.data());
    }
    ui->resultMsg->setHtml(QvcReport::remark(m_status));
    // Only a judged status whose values are all writable enables Finish/Update.
    m_offered = QvcVerdict::judged(m_status) && QvcVerdict::writable(m_values.data());
    // judge() runs once per page, so the report gets this section once.
    if (memFile *report = m_mainWindow.reportBuffer())
        report->append(QvcReport::section(appClock().now(), m_values.data(), m_haveResults, m_status));
}

void QvcResult::on_CustomBtn_clicked(int id)
{
    CZEMDevice *device = m_mainWindow.device;
    if (id != QWizard::CustomButton1 || !m_offered || !device)
        return;
    // The wait box is hidden again on every return from here on.
    m_mainWindow.showWaitWithText(100, tr("Updating PRM file"));
    CDevController controller(device);
    if (!m_updated) {
        const int code = controller.updateQVC(m_values.data());
        if (DeviceFailure::show(device, code)) {
            m_mainWindow.hideWait();
            return;
        }
        m_updated = true;
    }
    // A failed upload is reported instead of the confirmation; the page stays
    // and the next press uploads again.
    const int uploaded = controller.uploadPRMFile();
    m_mainWindow.hideWait();
    if (DeviceFailure::show(device, uploaded))
        return;
    // The program's own confirmation: the library's text for code 0 would
    // come in an error box.
    prompts().information(
        this, QLatin1String(g_appCaption),
        tr("The PRM file was updated with the full QVC result and uploaded to the tracker."));
    // After a successful upload, Finish closes the wizard, and only then is the update line added
    // to the report.
    if (QWizard *w = wizard())
        w->button(QWizard::FinishButton)->click();
    if (memFile *report = m_mainWindow.reportBuffer())
        report->append(QvcReport::updated());
}

void QvcResult::appendNotes()
{
    // Before the first showing there are no notes to add; after one call, further calls add
    // nothing.
    if (!m_shown || m_notesAppended)
        return;
    m_notesAppended = true;
    const QString notes = QvcReport::notes(ui->addNotes->toPlainText());
    memFile *report = m_mainWindow.reportBuffer();
    if (report && !notes.isEmpty())
        report->append(notes);
}
