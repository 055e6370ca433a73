/*
 * Runs one ADM verification pick page. Showing it starts the capture, clears the table and starts
 * a timer scaled by the app clock. Each tick reads the tracker, asks for a home on beam loss,
 * checks the spline file, polls the capture FIFO into the table and, once the area is full,
 * removes Pick and moves the wizard on. Leaving with Next stops the timer and writes the log
 * block. Subclasses decide what a pending point is and what happens at showing, when points arrive
 * and after each poll.
 */
#include "wizards/distance/admvrfpickpage.h"

#include "core/admcaptureareas.h"
#include "core/admopticalswitch.h"
#include "core/admpickview.h"
#include "core/appcaption.h"
#include "core/capturedata.h"
#include "core/logfile.h"
#include "core/textwidget.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "ui_admvrfproc.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrflogblock.h"
#include "wizards/distance/admvrfmarks.h"
#include "wizards/distance/admvrfwzd.h"

#include <QTimerEvent>

namespace {
const char *const kPlainWatermark = ":/rsc/image/watermark2.PNG";
const char *const kWarningWatermark = ":/rsc/image/ADMVerify_Intensity_Warning.PNG";
const char *const kTakePointWatermark = ":/rsc/image/TakePoint.PNG";
const char *const kDoneSound = "ZEM_Sound/MeasureDone";
const char *const kTriggeredSound = "ZEM_Sound/Triggered.wav";
// The tick homes the tracker only while fewer ticks than this have lost the beam.
constexpr int kHomesPerLoss = 2;
} // namespace

AdmVrfPickPage::AdmVrfPickPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent)
    : QWizardPage(parent), ui(new Ui::AdmVrfProcClass), parentWindow(&mainWindow), m_variant(variant)
{
    ui->setupUi(this);
    setToolTip(tr("Click to open window to see IFM distance"));
    setWindowTitle(tr("ADM Verification Procedure"));
    setTitle(tr("ADM Verification Procedure"));
    setWatermark(kPlainWatermark);
    units.lengthUnitName(unitName);
    ui->table->setHorizontalHeaderLabels({tr("IFM (%1)").arg(unitName), tr("ADM (%1)").arg(unitName),
                                          tr("ADM Intensity (V)"), tr("IFM-ADM (%1)").arg(unitName)});
}

AdmVrfPickPage::~AdmVrfPickPage() = default;

int AdmVrfPickPage::nextId() const
{
    return AdmVrfWzd::ResultId;
}

AdmVrfWzd *AdmVrfPickPage::wzd() const
{
    return qobject_cast<AdmVrfWzd *>(wizard());
}

void AdmVrfPickPage::setWatermark(const char *resource)
{
    AdmPickView::setWatermark(this, watermark, resource);
}

QString AdmVrfPickPage::readout(float mm) const
{
    return AdmPickView::readout(units, mm);
}

void AdmVrfPickPage::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    AdmVrfWzd *w = wzd();
    // Hiding stops the ticks, removes Pick and disconnects every connection from the wizard to
    // this page, so no signal reaches a hidden page.
    if (!visible) {
        timer.stop();
        if (w) {
            w->setOption(QWizard::HaveCustomButton2, false);
            disconnect(w, nullptr, this, nullptr);
        }
        return;
    }
    if (!w)
        return;
    // The unit name is read again at each showing, so the headers and group titles follow a unit
    // changed since construction.
    units.lengthUnitName(unitName);
    ui->table->setHorizontalHeaderLabels({tr("IFM (%1)").arg(unitName), tr("ADM (%1)").arg(unitName),
                                          tr("ADM Intensity (V)"), tr("IFM-ADM (%1)").arg(unitName)});
    ui->lblADM->setTitle(tr("ADM(%1)").arg(unitName));
    ui->lblIFM->setTitle(tr("IFM(%1)").arg(unitName));

    startAdmVrfCapture();
    const AdmCaptureArea &area = g_captureData.admVerification;
    setTitle(tr(m_variant.title).arg(area.collected));
    viewShown = false;
    // A new capture: nothing of an earlier run belongs to this one.
    lastCollected = 0;
    m_splineFailureShown = false;
    w->pointsCollected = 0;
    ui->table->clearContents();
    // One row per point to take; point k goes to row k-1.
    ui->table->setRowCount(int(area.pointCount));
    shown();
    w->textDialog.clearTexts();
    timer.start(appClock().scaledMs(m_variant.tickMs), this);
}

void AdmVrfPickPage::setReadoutColour(const QColor &colour)
{
    AdmPickView::setReadoutColour(ui->ifmVal, ui->admVal, colour);
}

void AdmVrfPickPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    AdmVrfWzd *w = wzd();
    if (!w)
        return;
    CZEMDevice *device = g_captureData.device;
    CDevController controller(device);

    REALTIME_INFO rt;
    rt.clear();
    int status = ZS_RT_INVALID;
    // A failed read counts as an invalid status, so the readouts keep their last values and do not
    // turn black.
    if (controller.GetRTData(rt, status) != 0)
        status = ZS_RT_INVALID;

    // A tick with a path error, or one outside track mode, counts as lost: the readouts go red and
    // the warning picture shows. From a count of 0, the first lost tick raises it to 1 and may ask
    // for a home; the second raises it to 2 and asks for none. A path error while still tracking
    // resets the count, so a later loss may home again.
    if (rt.pathError || rt.operationMode != ModeTrack) {
        ++lostCount;
        setReadoutColour(Qt::red);
        setWatermark(kWarningWatermark);
        if (device && device->getCurrentTask() != TaskHome && lostCount < kHomesPerLoss)
            device->Home(w->homeSmrIndex);
        if (rt.pathError && rt.operationMode == ModeTrack)
            lostCount = 0;
    }
    if (status == 0)
        setReadoutColour(Qt::black);

    // The low-intensity warning takes precedence over the take-point picture, and it is judged
    // only on a valid read.
    if (AdmVrfMarks::lowIntensity(rt.admIntensity) && status == 0)
        setWatermark(kWarningWatermark);
    else if (pointPending())
        setWatermark(kTakePointWatermark);
    else if (m_variant.plainWatermarkWhenIdle)
        setWatermark(kPlainWatermark);

    collectedText = tr("Collected Points: %1").arg(lastCollected);
    distanceText = readout(rt.distance);
    w->textDialog.setTexts(collectedText, distanceText);

    AdmPickView::followViewBox(ui->checkBox, viewShown, w->textDialog);

    if (status == 0) {
        ui->ifmVal->setText(readout(rt.distance));
        ui->admVal->setText(readout(rt.admDistance));
    }

    bool splinePresent = false;
    // A failed spline check ends the tick before the poll, so no point is collected or counted on
    // that tick.
    const int splineCode = controller.isADMSplineFilePresent(splinePresent);
    if (splineCode != 0) {
        // Once per showing, and no tick runs while the message is up.
        if (!m_splineFailureShown && device) {
            m_splineFailureShown = true;
            timer.stop();
            device->DisplayZEMErrorMessage(splineCode);
            if (isVisible())
                timer.start(appClock().scaledMs(m_variant.tickMs), this);
        }
        return;
    }

    const AdmCaptureArea &area = g_captureData.admVerification;
    // Rows are added only for points that arrived since the last tick: with lastCollected at 2 and
    // 4 collected, points 3 and 4 fill rows 2 and 3.
    if (pollAdmVrfFifo()) {
        const int k = int(area.collected);
        addRows(lastCollected + 1, k);
        pointsArrived();
        setTitle(tr(m_variant.title).arg(k));
        unsetCursor();
        if (m_variant.plainWatermarkOnPoint)
            setWatermark(kPlainWatermark);
        lastCollected = k;
    }

    // The capture ends when collected reaches exactly the count set by the intro page; afterPoll
    // is skipped on that tick.
    if (area.collected == area.pointCount) {
        finishCapture();
        return;
    }
    afterPoll(rt, status);
}

void AdmVrfPickPage::addRows(int from, int to)
{
    const AdmCaptureArea &area = g_captureData.admVerification;
    // Points start at 1; a from below 1 is raised to 1.
    for (int k = qMax(from, 1); k <= to; ++k) {
        const float ifm = units.toDisplayLength(area.ifmDistances[k]);
        const float adm = units.toDisplayLength(area.admDistances[k]);
        const float diff = ifm - adm;
        const float cells[4] = {ifm, adm, area.admIntensities[k], diff};
        for (int c = 0; c < 4; ++c)
            ui->table->setItem(k - 1, c,
                               new QTableWidgetItem(QStringLiteral("%1").arg(cells[c], 15, 'f', 5)));
        // Judged in millimetres whatever the display unit.
        if (AdmVrfMarks::outOfTolerance(area.admDistances[k], area.ifmDistances[k] - area.admDistances[k]))
            ui->table->item(k - 1, 3)->setForeground(Qt::red);
    }
}

void AdmVrfPickPage::finishCapture()
{
    AdmVrfWzd *w = wzd();
    // Pick is removed before the wizard moves on, and allPointsTaken tells the later pages that
    // the run is complete.
    w->setOption(QWizard::HaveCustomButton2, false);
    if (m_variant.dropsButton3WhenFull)
        w->setOption(QWizard::HaveCustomButton3, false);
    w->introPage->allPointsTaken = true;
    timer.stop();
    sound().playSync(QLatin1String(kDoneSound));
    w->next();
}

void AdmVrfPickPage::triggerPoint()
{
    CZEMDevice *device = g_captureData.device;
    // The optical switch is prepared before the trigger command is sent.
    AdmOpticalSwitch::prepare(device);
    setWatermark(kTakePointWatermark);
    if (device)
        device->TrackerCommandTrigger();
    if (AdmVrfWzd *w = wzd())
        w->introPage->pointTaken = true;
}

void AdmVrfPickPage::playTriggeredSound()
{
    sound().playSync(QLatin1String(kTriggeredSound));
}

bool AdmVrfPickPage::validatePage()
{
    // Always accepts: the timer stops, the distance window closes and the collected count is
    // stored before the log block is written.
    timer.stop();
    AdmVrfWzd *w = wzd();
    if (!w)
        return true;
    AdmPickView::closeView(ui->checkBox, w->textDialog);
    w->pointsCollected = lastCollected;
    w->setOption(QWizard::HaveCustomButton2, false);
    writeLogBlock();
    return true;
}

void AdmVrfPickPage::writeLogBlock()
{
    AdmVrfLogBlock::Input input;
    input.when = appClock().now();
    input.software = QLatin1String(g_appCaption);
    input.header = tr(m_variant.logHeader);
    input.unitName = unitName;
    input.toDisplayLength = [this](float mm) { return units.toDisplayLength(mm); };
    // The firmware fields are set only when the version reads with code 0, and the weather only
    // when the read succeeds and reports a station; otherwise the block says no station is
    // attached.
    if (CZEMDevice *device = g_captureData.device) {
        zulong major = 0, minor = 0;
        if (device->getFirmwareVersion(major, minor) == 0) {
            input.firmwareMajor = major;
            input.firmwareMinor = minor;
        }
        REALTIME_INFO rt;
        rt.clear();
        if (device->getRTData(rt) == 0 && rt.weatherStation) {
            input.weatherStation = true;
            input.airTemperature = rt.airTemperature;
            input.airPressure = rt.airPressure;
        }
    }
    // The block covers points 1 to lastCollected, the same points shown in the table.
    AdmVrfLogBlock::write(*g_logFile.stream(), input, g_captureData.admVerification, lastCollected);
}
