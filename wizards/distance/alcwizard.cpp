#include "wizards/distance/alcwizard.h"

#include "core/admcaptureareas.h"
#include "core/appcaption.h"
#include "core/capturedata.h"
#include "core/logfile.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "ui_alcprocpage.h"
#include "wizards/distance/alcintropage.h"
#include "wizards/distance/alcprocpage.h"
#include "wizards/distance/alcprocstablept.h"
#include "wizards/distance/alcresultpage.h"

#include <QAbstractButton>
#include <cmath>
#include <cstring>

namespace {
const char *const kDoneSound = "ZEM_Sound/Connected.wav";
const char *const kMeasureDoneSound = "ZEM_Sound/MeasureDone";
constexpr float kLowBirdbathIntensity = 0.3f; // V, back in the birdbath after the last point
constexpr int kHomePollMs = 50;
// A home of the tracker takes seconds; this long means it will not end.
constexpr int kHomeLimitMs = 120000;
// The word of the internal record the library expects set to -1.
constexpr size_t kInternalMarkerOffset = 452;

bool finite(const float p[4])
{
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) && std::isfinite(p[3]);
}
} // namespace

ALCWizard::ALCWizard(QWidget *parent) : AdmWizard(parent), parentWindow(MainWindowAccess::of(parent))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ALCWizardClass"));
    resize(400, 300);
    setWindowTitle(tr("ADM Calibration Wizard"));

    MainWindowServices &services = MainWindowAccess::orDetached(parentWindow);
    introPage = new ALCIntroPage(services, this);
    manualPage = new ALCProcPage(services, this);
    stablePage = new ALCProcStablePt(services, this);
    resultPage = new ALCResultPage(services, this);
    setPages(introPage, manualPage, stablePage, resultPage);
    setTitleFormat(Qt::RichText);

    setButtonText(QWizard::NextButton, tr("Next >"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));
    setButtonText(QWizard::BackButton, tr("< Back"));
    setButtonText(QWizard::FinishButton, tr("Finish/Update"));
    setOptions(QWizard::DisabledBackButtonOnLastPage);

    if (parentWindow)
        MainWindowAccess::onTaskReport(*parentWindow, this, &ALCWizard::homingDone);

    m_homeWait.setInterval(appClock().scaledMs(kHomePollMs));
    connect(&m_homeWait, &QTimer::timeout, this, &ALCWizard::pollHomeTask);
    QMetaObject::connectSlotsByName(this);
}

ALCWizard::~ALCWizard() = default;

void ALCWizard::enterCalibrationMode()
{
    cancelled = false;
    if (parentWindow)
        homeSmrIndex = parentWindow->currentSmrIndex;
    CDevController controller(g_captureData.device);
    AdmCaptureArea &area = g_captureData.admCalibration;
    controller.getAdmUserParam(area.admUserParams);
    if (!m_calibrationMode) {
        float saved[4] = {0, 0, 0, 0};
        m_savedValid = controller.getAdmUserParam(saved) == 0;
        if (m_savedValid)
            std::memcpy(savedAdmUserParams, saved, sizeof saved);
    }
    area.admUserParams[1] = 0;
    area.admUserParams[0] = 0;
    controller.updateAdmUserParam(area.admUserParams);
    controller.setADMCalibFlag(true);
    controller.setADMCalibrationSwitch(true);
    controller.AdmBirdbathCalibSwitch(false);
    m_calibrationMode = true;
}

void ALCWizard::stopPageTimers()
{
    manualPage->stopTimer();
    stablePage->stopTimer();
    resultPage->stopTimer();
}

int ALCWizard::restoreSavedParameters()
{
    CDevController controller(g_captureData.device);
    controller.AdmBirdbathCalibSwitch(true);
    controller.setADMCalibrationSwitch(false);
    controller.setADMCalibFlag(false);
    controller.skipABCalibration(false);
    int code = 0;
    // Without a saved set there is nothing of the tracker's to put back.
    if (m_savedValid) {
        code = controller.updateAdmUserParam(savedAdmUserParams);
        controller.instanceABCfromPrm(savedAdmUserParams);
        // The terms written during the run may be in effect; the saved ones take over.
        controller.call_InitADM();
    }
    m_calibrationMode = false;
    return code;
}

void ALCWizard::reject()
{
    // Finish is waiting for the home; its own limit ends the wait.
    if (m_finishing)
        return;
    if (currentId() != IntroId)
        stopPageTimers();
    if (textDialog.isVisible())
        textDialog.close();
    cancelled = true;
    const int code = restoreSavedParameters();
    // Without a tracker no home can start; the tracker loads its stored
    // parameters when it connects again, so nothing is left to restore.
    if (code == ZS_NOT_CONNECTED || !g_captureData.device) {
        cancelled = false;
        QDialog::reject();
        return;
    }
    if (parentWindow)
        parentWindow->homeDeviceWith(homeSmrIndex);
}

void ALCWizard::homingDone(TASK_RESULT *result)
{
    if (!result || result->taskCode != TaskHome || !result->success || !cancelled)
        return;
    cancelled = false;
    QDialog::reject();
    sound().playSync(QLatin1String(kDoneSound));
}

void ALCWizard::accept()
{
    if (m_finishing)
        return;
    // No line to write: the tracker gets its own terms back, as with Cancel.
    if (g_captureData.admCalibration.collected == 0 || !resultPage->hasValidFit()) {
        reject();
        return;
    }
    CZEMDevice *device = g_captureData.device;
    resultPage->applyCoefficients();
    if (device)
        device->Home(homeSmrIndex);
    if (parentWindow) {
        parentWindow->setCurrentTask(TaskHome);
        parentWindow->showWait();
    }
    m_finishing = true;
    setButtonsEnabled(false);
    m_homeDeadline = QDeadlineTimer(appClock().scaledMs(kHomeLimitMs));
    m_homeWait.start();
    pollHomeTask();
}

void ALCWizard::setButtonsEnabled(bool enabled)
{
    for (QWizard::WizardButton b : {QWizard::BackButton, QWizard::FinishButton, QWizard::CancelButton})
        if (QAbstractButton *button = this->button(b))
            button->setEnabled(enabled);
}

void ALCWizard::pollHomeTask()
{
    if (!m_finishing)
        return;
    CZEMDevice *device = g_captureData.device;
    if (device && device->getCurrentTask() == TaskHome) {
        if (m_homeDeadline.hasExpired())
            homeDidNotEnd();
        return;
    }
    m_homeWait.stop();
    finishAfterHome();
}

void ALCWizard::abandonFinish(const QString &why)
{
    m_homeWait.stop();
    m_finishing = false;
    setButtonsEnabled(true);
    if (parentWindow)
        parentWindow->hideWait();
    *g_logFile.stream() << why << Qt::endl;
    prompts().warning(this, QLatin1String(g_appCaption), why);
}

void ALCWizard::homeDidNotEnd()
{
    if (CZEMDevice *device = g_captureData.device)
        device->AbortTask();
    // Still in calibration mode with the fit at hand: Finish can be tried again.
    abandonFinish(tr("The tracker did not finish homing, so the ADM calibration was not applied. "
                     "Click 'Finish' to try again or 'Cancel' to discard the calibration."));
}

void ALCWizard::finishAfterHome()
{
    QTextStream &log = *g_logFile.stream();
    CDevController controller(g_captureData.device);

    float p[4] = {0, 0, 0, 0};
    controller.getAdmUserParam(p);
    log << "Case 1:  new_coef[3]: " << p[3] << Qt::endl;

    float offset = 0;
    controller.call_InitADM();
    controller.parsePRMFile();
    controller.getABCOffset(offset);
    log << "Case 2:  new_coef[3]: " << p[3] << "   offset: " << offset << Qt::endl;

    p[3] = offset;
    if (finite(p))
        controller.updateAdmUserParam(p);
    controller.parsePRMFile();
    controller.call_InitADM();
    controller.getABCOffset(offset);
    log << "Case 3:  new_coef[3]: " << p[3] << "   offset: " << offset << Qt::endl;

    REALTIMEINFOINTERNAL internal;
    std::memset(static_cast<void *>(&internal), 0, sizeof internal);
    const int32_t marker = -1;
    std::memcpy(reinterpret_cast<unsigned char *>(&internal) + kInternalMarkerOffset, &marker, sizeof marker);
    controller.GetRTDataInternal(internal);
    p[3] = offset - (p[1] * internal.fDistance2De + p[0]);

    log << p[0] << "   " << p[1] << "   " << p[2] << "   " << p[3] << "   " << Qt::endl;
    log << "rtInfoInternal.fDistance2De = " << internal.fDistance2De << Qt::endl;

    // Values the tracker could not have meant never reach it.
    if (!finite(p)) {
        restoreSavedParameters();
        abandonFinish(tr("The tracker gave no valid birdbath offset, so the ADM calibration was not applied "
                         "and the previous ADM parameters were restored."));
        cancelled = false;
        QDialog::reject();
        return;
    }

    controller.updateAdmUserParam(p);
    log << "Real time offset 1 : " << offset << Qt::endl;

    const int upload = controller.uploadPRMFile();
    if (upload != 0) {
        if (CZEMDevice *device = g_captureData.device)
            device->DisplayZEMErrorMessage(upload);
        log << QStringLiteral("ADM Calibration: parameter file upload failed (error %1).").arg(upload)
            << Qt::endl;
    }

    controller.instanceABCfromPrm(p);
    controller.setADMCalibrationSwitch(false);
    controller.AdmBirdbathCalibSwitch(true);
    controller.setADMCalibFlag(false);
    controller.skipABCalibration(false);
    // The new terms take effect now, not at the next connection.
    controller.call_InitADM();
    m_calibrationMode = false;

    if (parentWindow)
        parentWindow->hideWait();
    log << "Birdbath Referencing : Init BB Offset ="
        << " " << p[3] << Qt::endl;
    log << "Real time offset 1 : " << offset << Qt::endl;

    resultPage->writeCalibrationReport(upload);
    m_finishing = false;
    setButtonsEnabled(true);
    QDialog::accept();
    sound().playSync(QLatin1String(kDoneSound));
}

AdmPickPage::Variant ALCWizard::pickPageVariant(PageId page)
{
    const bool stable = page == StableId;
    AdmPickPage::Variant v{};
    v.capture = {&CaptureData::admCalibration, &startAdmCalCapture, &pollAdmCalFifo};
    v.setupForm = &ALCWizard::setupPickForm;
    v.shownTitle = stable ? QT_TRANSLATE_NOOP("AdmPickPage", "Measured Points %1")
                          : QT_TRANSLATE_NOOP("AdmPickPage", "Picked Points %1");
    v.pointTitle = stable ? QT_TRANSLATE_NOOP("AdmPickPage", "Measure Points %1") : v.shownTitle;
    v.collectedText = QT_TRANSLATE_NOOP("AdmPickPage", "%1 Point out of %2");
    v.collectedOfTotal = true;
    v.intensityHeader = QT_TRANSLATE_NOOP("AdmPickPage", "ADM Intensity (v)");
    v.logoAndBanner = true;
    v.tickMs = 50;
    v.manual = !stable;
    v.homesWhenShown = true; // the user starts at the birdbath
    v.tableDecimals = 3;
    // A weak point taken by hand makes the result page warn.
    v.reportsLowIntensityPoints = !stable;

    PickLoop::Params &loop = v.loop;
    // The take-point picture is held for at most 1 s of 50 ms ticks.
    loop.trigger.holdTicks = 20;
    loop.trigger.takePointPicture = ":/rsc/image/ADMTakePoint.PNG";
    loop.trigger.targetWaitPicture = ":/rsc/image/ADMTargetWait.PNG";
    loop.trigger.nextPositionPicture = ":/rsc/image/ADMNextPos.PNG";
    loop.beamLostPictureWhenHoming = true;
    loop.plainPicture = ":/rsc/image/watermark1.png";
    loop.beamLostPicture = ":/rsc/image/Intensity_Warning.PNG";
    loop.lowIntensityPicture =
        stable ? ":/rsc/image/ADMLin_Intensity_Warning.PNG" : ":/rsc/image/Intensity_Warning.PNG";
    loop.plainWhenTracking = !stable;
    loop.stablePoint = stable;
    loop.triggerNeedsTracking = true;
    return v;
}

void ALCWizard::pickPageShown()
{
    setOption(QWizard::HaveCustomButton1, false);
    setOption(QWizard::HaveCustomButton3, false);
    setButtonText(QWizard::NextButton, tr("Next >"));
}

void ALCWizard::pickPageHidden()
{
    setOption(QWizard::HaveCustomButton1, false);
    setOption(QWizard::HaveCustomButton2, false);
    setOption(QWizard::HaveCustomButton3, false);
}

void ALCWizard::pickTick(int timerId)
{
    pageTimerId = timerId;
}

void ALCWizard::lowIntensityPoint()
{
    introPage->lowIntensityDuringCalibration = true;
}

void ALCWizard::captureFull(AdmPickPage &)
{
    CZEMDevice *device = g_captureData.device;
    // A refused home is asked again on the next tick.
    if (!device || device->Home(homeSmrIndex) != 0)
        return;
    REALTIME_INFO rt;
    rt.clear();
    device->getRTData(rt);
    if (rt.admIntensity < kLowBirdbathIntensity)
        introPage->lowIntensityAtBirdbath = true;
    next();
    sound().playSync(QLatin1String(kMeasureDoneSound));
}

void ALCWizard::pickPageLeft(AdmPickPage &)
{
    setOption(QWizard::HaveCustomButton1, false);
    setOption(QWizard::HaveCustomButton2, false);
}

void ALCWizard::setupPickForm(QWizardPage &page, AdmPickPage::Form &form)
{
    Ui::ALCProcPageClass ui;
    ui.setupUi(&page);
    form = {ui.ifmLabel, ui.ifmReading, ui.admLabel, ui.admReading, ui.checkBox, ui.table};
}
