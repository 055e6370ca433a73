/*
 * Result page of the ADM calibration. Showing it clears the last result, marks the fit invalid so
 * Finish stays off, sends the tracker home and starts a 50 ms tick. Each tick reads live data
 * until the SMR is tracked in the birdbath. It then stops, and either fits the collected points or
 * says none were taken. computeCoefficients shows the fitted terms and warnings and writes the log
 * block. applyCoefficients and writeCalibrationReport pass the stored terms to the tracker and the
 * report. Warnings go through tell, and m_told bits keep each kind to one warning per showing.
 */
#include "wizards/distance/alcresultpage.h"

#include "core/appcaption.h"
#include "core/capturedata.h"
#include "core/convertunit.h"
#include "core/devicefailure.h"
#include "core/logfile.h"
#include "core/mainwindowservices.h"
#include "core/memfile.h"
#include "core/textwidget.h"
#include "core/trackerloghead.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "ui_alcresultpage.h"
#include "wizards/distance/alcintropage.h"
#include "wizards/distance/alclinearfit.h"
#include "wizards/distance/alcresulttext.h"
#include "wizards/distance/alcwizard.h"
#include "wizards/distance/pagefit.h"

#include <QPixmap>
#include <QTimerEvent>

namespace {
const char *const kPlainWatermark = ":/rsc/image/watermark1.png";
const char *const kWarningWatermark = ":/rsc/image/Intensity_Warning.PNG";
constexpr int kTickMs = 50;
constexpr int kWaitDialogMs = 100;
} // namespace

ALCResultPage::ALCResultPage(MainWindowServices &mainWindow, QWidget *parent)
    : QWizardPage(parent), parentWindow(&mainWindow), ui(new Ui::ALCResultPageClass)
{
    ui->setupUi(this);
    PageFit::notesField(ui->grpNotes, ui->addNotes);
    setTitle(tr("ADM Calibration Result"));
    setWatermark(kPlainWatermark);
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
}

ALCResultPage::~ALCResultPage() = default;

ALCWizard *ALCResultPage::wzd() const
{
    return qobject_cast<ALCWizard *>(wizard());
}

void ALCResultPage::setWatermark(const char *resource)
{
    // Reloading the picture is skipped when it is already shown.
    if (watermark == QLatin1String(resource))
        return;
    watermark = QLatin1String(resource);
    setPixmap(QWizard::WatermarkPixmap, QPixmap(watermark));
}

void ALCResultPage::waitForSmr()
{
    ALCWizard *w = wzd();
    CZEMDevice *device = g_captureData.device;
    // A missing device counts as ZS_NOT_CONNECTED, and a missing wizard homes SMR index 0.
    const int home = device ? device->Home(w ? w->homeSmrIndex : 0) : ZS_NOT_CONNECTED;
    // ZS_BUSY is not reported, and any other failure is reported only once per showing.
    if (home != 0 && home != ZS_BUSY && !(m_told & kToldHome)) {
        m_told |= kToldHome;
        tell(DeviceFailure::describe(device, tr("Sending the tracker home"), home) + QLatin1Char(' ') +
             tr("Bring back the SMR to Birdbath by hand."));
    }
    // The wait window is shown again on every call, that is on each tick where the tracker is
    // neither homing nor in the birdbath.
    if (parentWindow)
        parentWindow->showWaitWithText(kWaitDialogMs, tr("Bring back the SMR to Birdbath"));
}

void ALCResultPage::tell(const QString &text)
{
    // The tick is paused while the modal warning is up. It resumes only if it was running and the
    // page is still shown, since the user may have left meanwhile.
    const bool ticking = timer.isActive();
    timer.stop();
    // The wait window would keep the user from Cancel.
    if (parentWindow)
        parentWindow->hideWait();
    prompts().warning(this, QLatin1String(g_appCaption), text);
    if (ticking && isVisible())
        timer.start(appClock().scaledMs(kTickMs), this);
}

void ALCResultPage::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    ALCWizard *w = wzd();
    if (!visible || !w)
        return;
    // Zeroed terms and an invalid fit keep Finish off until this showing produces a new valid
    // line.
    coefficientA = 0;
    coefficientB = 0;
    setValidFit(false);
    ui->textEdit->clear();
    ui->addNotes->clear();
    ui->coefA->setText(QString());
    ui->coefB->setText(QString());
    setWatermark(kPlainWatermark);
    w->setOption(QWizard::NoBackButtonOnLastPage, true);
    // Warnings told during an earlier showing may be told again.
    m_told = 0;
    // Until the SMR is back the page would stand blank: it says what it waits for.
    ui->textEdit->setPlainText(tr("Bring back the SMR to Birdbath"));
    setCursor(Qt::BusyCursor);
    waitForSmr();
    timer.start(appClock().scaledMs(kTickMs), this);
}

void ALCResultPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    ALCWizard *w = wzd();
    if (!w)
        return;
    w->pageTimerId = event->timerId();
    CZEMDevice *device = g_captureData.device;
    REALTIME_INFO rt;
    rt.clear();
    const int read = device ? device->getRTData(rt) : ZS_NOT_CONNECTED;
    // Without a reading the page returns on every tick, but warns only once.
    if (read != 0) {
        // Not knowing where the SMR is, the page neither homes nor fits.
        if (!(m_told & kToldRead)) {
            m_told |= kToldRead;
            tell(DeviceFailure::describe(device, tr("Reading the tracker's live data"), read) +
                 QLatin1Char(' ') + tr("The page waits until the tracker answers again, or click Cancel."));
        }
        return;
    }

    // The SMR counts as home only with no distance or path error, in tracking mode, with the IFM
    // flag set.
    const bool inBirdbath = !rt.distanceError && rt.operationMode == ModeTrack && !rt.pathError && rt.trueIfm;
    if (inBirdbath) {
        if (parentWindow)
            parentWindow->hideWait();
        timer.stop();
        unsetCursor();
        ui->textEdit->clear();
        // Even one or two points go to the fit, so the user sees its TooFewPoints reason.
        if (g_captureData.admCalibration.collected > 0)
            computeCoefficients();
        else
            ui->textEdit->insertHtml(AlcResultText::noPointsHtml());
        return;
    }
    // While the tracker is not homing, each tick asks for home again and keeps the wait window up.
    if (device && device->getCurrentTask() != TaskHome)
        waitForSmr();
}

void ALCResultPage::setValidFit(bool valid)
{
    // completeChanged is emitted only on a real change, which makes the wizard check isComplete
    // again.
    if (valid == m_validFit)
        return;
    m_validFit = valid;
    emit completeChanged();
}

bool ALCResultPage::isComplete() const
{
    return m_validFit;
}

bool ALCResultPage::validatePage()
{
    timer.stop();
    return true;
}

void ALCResultPage::computeCoefficients()
{
    ui->textEdit->clear();
    ALCWizard *w = wzd();
    const AdmCaptureArea &area = g_captureData.admCalibration;
    // The count is capped at the capacity. Points are stored from index 1, so the arrays are
    // passed from there: for 5 points, indices 1 to 5.
    const int n = int(qMin(area.collected, AdmCaptureArea::kCapacity));
    const AlcLinearFit fit = AlcLinearFit::compute(area.admDistances + 1, area.ifmDistances + 1, n);
    if (!fit.valid()) {
        setValidFit(false);
        ui->textEdit->insertHtml(AlcResultText::noFitHtml(fit, n));
        return;
    }
    // The terms are stored only for a valid fit; otherwise they keep the zeros set at showing.
    coefficientA = fit.coefficientA;
    coefficientB = fit.coefficientB;
    setValidFit(true);
    ui->coefA->setText(AlcResultText::coefficient(coefficientA));
    ui->coefB->setText(AlcResultText::coefficient(coefficientB));

    const bool lowDuring = w && w->introPage->lowIntensityDuringCalibration;
    const bool lowAtBirdbath = w && w->introPage->lowIntensityAtBirdbath;
    // Low intensity at the birdbath gives a warning in the text only, not the warning picture.
    if (lowDuring)
        setWatermark(kWarningWatermark);
    ui->textEdit->insertHtml(AlcResultText::fitHtml(lowDuring, lowAtBirdbath));

    convert_unit units;
    AlcResultText::LogInput input;
    input.when = appClock().now();
    input.software = QLatin1String(g_appCaption);
    units.lengthUnitName(input.unitName);
    // The lambda holds the local units by reference; it is used only by writeLogBlock inside this
    // function.
    input.toDisplayLength = [&units](float mm) { return units.toDisplayLength(mm); };
    input.coefficientA = coefficientA;
    input.coefficientB = coefficientB;
    TrackerLogHead::read(this, g_captureData.device).fill(input);
    // The log lists the same n points the line was fitted through.
    AlcResultText::writeLogBlock(*g_logFile.stream(), input, area, n);
}

QString ALCResultPage::applyCoefficients()
{
    ALCWizard *w = wzd();
    // The tracker takes the intercept first, then the slope. The third term is kept from the saved
    // user parameters and the fourth is 0: for A 1e-5 and B -0.2 the array is {-0.2, 1e-5,
    // saved[2], 0}.
    const float params[4] = {float(coefficientB), float(coefficientA), w ? w->savedAdmUserParams[2] : 0.0f,
                             0.0f};
    CZEMDevice *device = g_captureData.device;
    CDevController controller(device);
    // The three steps run in order, and the first failing one is described by name. The later
    // steps do not run.
    int code = controller.updateAdmUserParam(params);
    if (code != 0)
        return DeviceFailure::describe(device, tr("Writing the new ADM terms"), code);
    code = controller.parsePRMFile();
    if (code != 0)
        return DeviceFailure::describe(device, tr("Checking the parameter file"), code);
    code = controller.call_InitADM();
    if (code != 0)
        return DeviceFailure::describe(device, tr("Activating the ADM terms"), code);
    return QString();
}

void ALCResultPage::writeCalibrationReport(int uploadError, bool normalModeRestored)
{
    // Without a report buffer, nothing is written.
    if (!parentWindow || !parentWindow->reportBuffer())
        return;
    const QString section =
        AlcResultText::reportSection(coefficientA, coefficientB, appClock().now(),
                                     ui->addNotes->toPlainText(), uploadError, normalModeRestored);
    parentWindow->reportBuffer()->append(section);
}
