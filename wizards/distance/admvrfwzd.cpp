/*
 * Runs the ADM verification wizard: it builds the four pages, sets up the shared pick page for
 * manual or stable-point taking, and reacts to what the pick pages report. The intro page's flags,
 * pointsCollected and report are shared state: pick-page callbacks set them, the result page reads
 * them and appends its section to report, and accept hands report to the main window's buffer.
 * Leaving a pick page writes a log block of the collected distances, and cancelling stops the
 * timers and any running tracker task. report is cleared on both accept and reject, so each run
 * starts empty.
 */
#include "wizards/distance/admvrfwzd.h"

#include "core/admcaptureareas.h"
#include "core/appcaption.h"
#include "core/capturedata.h"
#include "core/devicefailure.h"
#include "core/logfile.h"
#include "core/mainwindowaccess.h"
#include "core/memfile.h"
#include "core/trackerloghead.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "ui_admvrfproc.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrflogblock.h"
#include "wizards/distance/admvrfmarks.h"
#include "wizards/distance/admvrfproc.h"
#include "wizards/distance/admvrfresult.h"
#include "wizards/distance/admvrfstablept.h"

#include <QCoreApplication>

namespace {
const char *const kDoneSound = "ZEM_Sound/Connected.wav";
const char *const kMeasureDoneSound = "ZEM_Sound/MeasureDone";
constexpr int kTessolTypeIndex = 1;
} // namespace

AdmVrfWzd::AdmVrfWzd(QWidget *parent) : AdmWizard(parent), m_mainWindow(MainWindowAccess::of(parent))
{
    setObjectName(QStringLiteral("AdmVrfWzdClass"));
    setWindowTitle(tr("ADM Verification Wizard"));

    // The pages get the main window's services, or what MainWindowAccess::orDetached gives when
    // there is no main window.
    MainWindowServices &services = MainWindowAccess::orDetached(m_mainWindow);
    introPage = new admvfrintro(this);
    manualPage = new AdmVrfProc(services, this);
    stablePage = new AdmVrfStablePt(services, this);
    resultPage = new AdmVrfResult(services, this);
    setPages(introPage, manualPage, stablePage, resultPage);

    setOption(QWizard::NoBackButtonOnLastPage, true);
    setOption(QWizard::NoBackButtonOnStartPage, true);

    setButtonText(QWizard::BackButton, tr("< Back"));
    setButtonText(QWizard::NextButton, tr("Next >"));
    setButtonText(QWizard::FinishButton, tr("Finish/Report"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));
}

AdmVrfWzd::~AdmVrfWzd() = default;

void AdmVrfWzd::homeTracker()
{
    // The count is reset even without a main window, so a new run counts from zero.
    pointsCollected = 0;
    if (!m_mainWindow)
        return;
    // The SMR index the tracker is homed with is kept for later pages.
    homeSmrIndex = m_mainWindow->currentSmrIndex;
    m_mainWindow->homeDeviceWith(homeSmrIndex);
}

QString AdmVrfWzd::appendToReport(const QString &text)
{
    report.append(text);
    // The whole report so far is returned, not just the appended text.
    return report;
}

void AdmVrfWzd::accept()
{
    // The notes go in first so they end the report that is passed on.
    resultPage->appendNotesToReport();
    if (m_mainWindow && m_mainWindow->reportBuffer())
        m_mainWindow->reportBuffer()->append(report);
    // The report is cleared so the next opening of the kept wizard starts a new one.
    report.clear();
    QDialog::accept();
    sound().playSync(QLatin1String(kDoneSound));
}

void AdmVrfWzd::reject()
{
    // Closing the wizard does not hide its current page, so its timer would run on.
    manualPage->stopTimer();
    stablePage->stopTimer();
    if (!textDialog.isHidden())
        textDialog.close();
    if (CZEMDevice *device = g_captureData.device) {
        // The task is aborted through the main window when there is one, and otherwise directly on
        // the device.
        const int code = m_mainWindow ? m_mainWindow->abortTask() : device->AbortTask();
        // Not being connected is not treated as a failure here; any other nonzero code warns that
        // homing may still continue.
        if (code != 0 && code != ZS_NOT_CONNECTED)
            prompts().warning(
                this, QLatin1String(g_appCaption),
                DeviceFailure::describe(device, tr("Stopping the tracker's running task"), code) +
                    QLatin1Char(' ') + tr("The tracker may still be homing."));
    }
    report.clear();
    QDialog::reject();
    sound().playSync(QLatin1String(kDoneSound));
}

bool AdmVrfWzd::refusesTrackerType(int trackerTypeIndex)
{
    return trackerTypeIndex == kTessolTypeIndex;
}

QString AdmVrfWzd::refusalText()
{
    // The text is looked up in the MainWindow translation context.
    return QCoreApplication::translate("MainWindow",
                                       "Cannot perform ADM Verification for an Tessol-Tracker.");
}

AdmPickPage::Variant AdmVrfWzd::pickPageVariant(PageId page)
{
    // Any page id other than StableId gets the manual variant.
    const bool stable = page == StableId;
    AdmPickPage::Variant v{};
    // Both variants capture into the same ADM verification area, using the same start and poll
    // functions.
    v.capture = {&CaptureData::admVerification, &startAdmVrfCapture, &pollAdmVrfFifo};
    v.setupForm = &AdmVrfWzd::setupPickForm;
    // These texts are only marked for translation here; they are translated later in the
    // AdmPickPage context, as writeLogBlock does for logHeader.
    v.toolTip = QT_TRANSLATE_NOOP("AdmPickPage", "Click to open window to see IFM distance");
    v.windowTitle = QT_TRANSLATE_NOOP("AdmPickPage", "ADM Verification Procedure");
    v.shownTitle = stable ? QT_TRANSLATE_NOOP("AdmPickPage", "Measured Points %1")
                          : QT_TRANSLATE_NOOP("AdmPickPage", "Picked Points %1");
    v.pointTitle = v.shownTitle;
    v.collectedText = QT_TRANSLATE_NOOP("AdmPickPage", "Collected Points: %1");
    v.intensityHeader = QT_TRANSLATE_NOOP("AdmPickPage", "ADM Intensity (V)");
    v.logHeader =
        stable ? QT_TRANSLATE_NOOP("AdmPickPage", "IFM(%1)\tADM(%2)\tIFM-ADM(%3)\tADM intensity(V)")
               : QT_TRANSLATE_NOOP("AdmPickPage", "IFM(%1)\t\tADM(%2)\t\tIFM-ADM(%3)\tADM_Intensity(V)");
    // The stable page ticks every 50 ms and the manual page every 100 ms.
    v.tickMs = stable ? 50 : 100;
    v.manual = !stable;
    v.pickShowsTakePoint = !stable;
    v.plainWhenShown = !stable;
    v.checksSplineFile = true;
    v.rowsForEveryPoint = true;
    v.tableDecimals = 5;
    v.outOfTolerance = &AdmVrfMarks::outOfTolerance;

    PickLoop::Params &loop = v.loop;
    loop.homesPerLoss = 1; // one home for a loss of the beam
    loop.validReadingClearsAlarm = true;
    loop.plainPicture = ":/rsc/image/watermark2.PNG";
    loop.beamLostPicture = ":/rsc/image/ADMVerify_Intensity_Warning.PNG";
    loop.lowIntensityPicture = ":/rsc/image/ADMVerify_Intensity_Warning.PNG";
    loop.takePointWhilePending = true;
    loop.plainWhenIdle = !stable;
    loop.plainOnNewPoint = !stable;
    loop.stablePoint = stable;
    loop.finishBeforeTrigger = true;
    // The take-point picture is held for at most 2 s of 50 ms ticks.
    loop.trigger.holdTicks = 40;
    loop.trigger.takePointPicture = ":/rsc/image/TakePoint.PNG";
    loop.trigger.targetWaitPicture = ":/rsc/image/TargetWait.PNG";
    loop.trigger.nextPositionPicture = ":/rsc/image/NextPos.PNG";
    return v;
}

void AdmVrfWzd::pickPageShown()
{
    // Each showing of a pick page starts the count over.
    pointsCollected = 0;
}

void AdmVrfWzd::pickPageHidden()
{
    setOption(QWizard::HaveCustomButton2, false);
}

void AdmVrfWzd::pointTriggered()
{
    // Any triggered point makes the result page report a finished or stopped run instead of a
    // cancel.
    introPage->pointTaken = true;
}

void AdmVrfWzd::captureFull(AdmPickPage &page)
{
    setOption(QWizard::HaveCustomButton2, false);
    if (&page == manualPage)
        setOption(QWizard::HaveCustomButton3, false);
    // With this flag set, the result page reports completion rather than a stop.
    introPage->allPointsTaken = true;
    page.stopTimer();
    sound().playSync(QLatin1String(kMeasureDoneSound));
    // The wizard moves on to the result page without the user pressing Next.
    next();
}

void AdmVrfWzd::pickPageLeft(AdmPickPage &page)
{
    // The result page shows this count when the run stopped early.
    pointsCollected = page.lastCollected;
    setOption(QWizard::HaveCustomButton2, false);
    writeLogBlock(page);
}

void AdmVrfWzd::writeLogBlock(const AdmPickPage &page)
{
    AdmVrfLogBlock::Input input;
    input.when = appClock().now();
    input.software = QLatin1String(g_appCaption);
    // The header was only marked in pickPageVariant, so it is translated here in that same
    // context.
    input.header = QCoreApplication::translate("AdmPickPage", page.variant().logHeader);
    input.unitName = page.unitName;
    // The page is captured by reference, which holds because write uses it before this call
    // returns.
    input.toDisplayLength = [&page](float mm) { return page.units.toDisplayLength(mm); };
    TrackerLogHead::read(this, g_captureData.device).fill(input);
    // This writes up to the page's lastCollected points of the verification area to the log file's
    // stream.
    AdmVrfLogBlock::write(*g_logFile.stream(), input, g_captureData.admVerification, page.lastCollected);
}

void AdmVrfWzd::setupPickForm(QWizardPage &page, AdmPickPage::Form &form)
{
    Ui::AdmVrfProcClass ui;
    // setupUi parents the widgets to the page, so they outlive the local Ui object, and form keeps
    // pointers to them.
    ui.setupUi(&page);
    form = {ui.lblIFM, ui.ifmVal, ui.lblADM, ui.admVal, ui.checkBox, ui.table};
}
