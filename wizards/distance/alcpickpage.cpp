/*
 * Base page for the point-taking steps of the ADM calibration. On showing, it relabels the table
 * for the current length unit and gives it one row per expected point. It then starts the capture
 * and calls the subclass's shown(), and starts a 50 ms tick. Each tick reads live tracker data,
 * sets the readout colour and watermark from the beam state, and feeds the floating distance
 * window. It then polls the capture for a new point, adds its row, runs the afterPoll hook, and
 * sends the tracker home once every point is in. Hiding stops the tick, removes the custom buttons
 * and drops every connection from the wizard to this page.
 */
#include "wizards/distance/alcpickpage.h"

#include "core/admcaptureareas.h"
#include "core/admopticalswitch.h"
#include "core/admpickview.h"
#include "core/capturedata.h"
#include "core/textwidget.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "ui_alcprocpage.h"
#include "wizards/distance/alcintropage.h"
#include "wizards/distance/alcwizard.h"

#include <QPixmap>
#include <QTimerEvent>

namespace {
const char *const kPlainWatermark = ":/rsc/image/watermark1.png";
const char *const kBeamLostWatermark = ":/rsc/image/Intensity_Warning.PNG";
const char *const kDoneSound = "ZEM_Sound/MeasureDone";
constexpr int kTickMs = 50;
constexpr float kLowIntensity = 0.15f;        // V, during the picks
constexpr float kLowBirdbathIntensity = 0.3f; // V, back in the birdbath
} // namespace

ALCPickPage::ALCPickPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent)
    : QWizardPage(parent), parentWindow(&mainWindow), ui(new Ui::ALCProcPageClass), m_variant(variant)
{
    ui->setupUi(this);
    // The title starts at zero points; setVisible sets it again from the points already collected.
    setTitle(tr(variant.shownTitle).arg(0));
    setWatermark(kPlainWatermark);
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    units.lengthUnitName(unitName);
    ui->table->setHorizontalHeaderLabels({tr("IFM (%1)").arg(unitName), tr("ADM (%1)").arg(unitName),
                                          tr("ADM Intensity (v)"), tr("IFM-ADM (%1)").arg(unitName)});
}

ALCPickPage::~ALCPickPage() = default;

int ALCPickPage::nextId() const
{
    // Every pick page leads straight to the result page.
    return ALCWizard::ResultId;
}

ALCWizard *ALCPickPage::wzd() const
{
    return qobject_cast<ALCWizard *>(wizard());
}

void ALCPickPage::setWatermark(const char *resource)
{
    AdmPickView::setWatermark(this, watermark, resource);
}

QString ALCPickPage::readout(float mm) const
{
    return AdmPickView::readout(units, mm);
}

void ALCPickPage::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    ALCWizard *w = wzd();
    // Once the page is hidden, the wizard's signals no longer reach it and its custom buttons do
    // not stay on the next page.
    if (!visible) {
        timer.stop();
        if (w) {
            w->setOption(QWizard::HaveCustomButton1, false);
            w->setOption(QWizard::HaveCustomButton2, false);
            w->setOption(QWizard::HaveCustomButton3, false);
            disconnect(w, nullptr, this, nullptr);
        }
        return;
    }
    if (!w)
        return;
    // The unit may have changed since construction, so the headers and labels are rebuilt at each
    // showing.
    units.lengthUnitName(unitName);
    ui->table->setHorizontalHeaderLabels({tr("IFM (%1)").arg(unitName), tr("ADM (%1)").arg(unitName),
                                          tr("ADM Intensity (v)"), tr("IFM-ADM (%1)").arg(unitName)});
    ui->ifmLabel->setTitle(tr("IFM(%1)").arg(unitName));
    ui->admLabel->setTitle(tr("ADM(%1)").arg(unitName));

    const AdmCaptureArea &area = g_captureData.admCalibration;
    ui->table->clearContents();
    // Point n goes to row n - 1, so the row count bounds which points addRow accepts.
    ui->table->setRowCount(int(area.pointCount));
    w->setOption(QWizard::HaveCustomButton1, false);
    w->setOption(QWizard::HaveCustomButton3, false);
    w->setButtonText(QWizard::NextButton, tr("Next >"));
    viewShown = false;
    // The capture starts before shown(), which subclasses rely on for their button and device
    // set-up.
    startAdmCalCapture();
    w->textDialog.clearTexts();
    setTitle(tr(m_variant.shownTitle).arg(area.collected));
    shown();
    timer.start(appClock().scaledMs(kTickMs), this);
}

void ALCPickPage::setReadoutColour(const QColor &colour)
{
    AdmPickView::setReadoutColour(ui->ifmReading, ui->admReading, colour);
}

void ALCPickPage::timerEvent(QTimerEvent *event)
{
    // Ticks of other timers go to the base class.
    if (event->timerId() != timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    ALCWizard *w = wzd();
    if (!w)
        return;
    w->pageTimerId = event->timerId();
    CZEMDevice *device = g_captureData.device;
    CDevController controller(device);

    REALTIME_INFO rt;
    rt.clear();
    int status = ZS_RT_INVALID;
    controller.GetRTData(rt, status);

    // The beam counts as good only when there is no path error and the tracker is in tracking
    // mode.
    const bool beamGood = !rt.pathError && rt.operationMode == ModeTrack;
    if (!beamGood) {
        setReadoutColour(Qt::red);
        // A home is requested only when the tracker is not already homing, so it is not sent again
        // on every tick while the beam is lost. beamLost learns whether this tick sent one.
        const bool home = device && device->getCurrentTask() != TaskHome;
        if (home)
            device->Home(w->homeSmrIndex);
        beamLost(home);
        if (home)
            setWatermark(kBeamLostWatermark);
    } else if (status == 0) {
        setReadoutColour(Qt::black);
        if (m_variant.plainWatermarkWhenTracking)
            setWatermark(kPlainWatermark);
    }

    if (status == 0) {
        // This runs after the plain watermark is set on the same tick, so below 0.15 V the
        // low-intensity picture wins.
        if (rt.admIntensity < kLowIntensity)
            setWatermark(m_variant.lowIntensityWatermark);
        ui->ifmReading->setText(readout(rt.distance));
        ui->admReading->setText(readout(rt.admDistance));
    }

    const AdmCaptureArea &area = g_captureData.admCalibration;
    // The floating window is updated on every tick, even when the live read failed.
    collectedText = tr("%1 Point out of %2").arg(area.collected).arg(area.pointCount);
    distanceText = readout(rt.distance);
    w->textDialog.setTexts(collectedText, distanceText);

    AdmPickView::followViewBox(ui->checkBox, viewShown, w->textDialog);

    // The new point's number is the collected count, so points are stored from index 1. The area
    // arrays are read at index n.
    if (pollAdmCalFifo()) {
        const int n = int(area.collected);
        addRow(n);
        setTitle(tr(m_variant.pointTitle).arg(n));
        unsetCursor();
        // The flag is kept on the intro page, and the result page reads it for its warning.
        if (m_variant.flagsLowIntensityPoints && area.admIntensities[n] < kLowIntensity)
            w->introPage->lowIntensityDuringCalibration = true;
        pointArrived();
    }

    afterPoll(rt, beamGood);

    // This is tried on every tick once all points are in; a successful home moves the wizard on,
    // and hiding the page then stops the tick.
    if (area.collected == area.pointCount)
        goHomeWhenComplete();
}

void ALCPickPage::addRow(int n)
{
    // Only points 1 to rowCount have a row.
    if (n < 1 || n > ui->table->rowCount())
        return;
    const AdmCaptureArea &area = g_captureData.admCalibration;
    const float ifm = units.toDisplayLength(area.ifmDistances[n]);
    const float adm = units.toDisplayLength(area.admDistances[n]);
    // The difference is taken after conversion to display units. For IFM 5000.000 and ADM 4999.950
    // the last cell shows 0.050, right-aligned in 15 characters.
    const float cells[4] = {ifm, adm, area.admIntensities[n], ifm - adm};
    for (int c = 0; c < 4; ++c)
        ui->table->setItem(n - 1, c, new QTableWidgetItem(QStringLiteral("%1").arg(cells[c], 15, 'f', 3)));
}

void ALCPickPage::goHomeWhenComplete()
{
    ALCWizard *w = wzd();
    CZEMDevice *device = g_captureData.device;
    // A refused home is asked again on the next tick.
    if (!device || device->Home(w->homeSmrIndex) != 0)
        return;
    REALTIME_INFO rt;
    rt.clear();
    device->getRTData(rt);
    // The intensity is read straight after the home command and checked against 0.3 V; the result
    // page reads the flag.
    if (rt.admIntensity < kLowBirdbathIntensity)
        w->introPage->lowIntensityAtBirdbath = true;
    // The done sound plays after the wizard has moved on to the result page.
    w->next();
    sound().playSync(QLatin1String(kDoneSound));
}

void ALCPickPage::triggerPoint()
{
    CZEMDevice *device = g_captureData.device;
    // The optical switch is prepared even without a device; the trigger is sent only to a device.
    AdmOpticalSwitch::prepare(device);
    if (device)
        device->TrackerCommandTrigger();
}

bool ALCPickPage::validatePage()
{
    // Leaving the page always succeeds. It stops the tick and closes the floating window first, so
    // neither outlives the page.
    timer.stop();
    ALCWizard *w = wzd();
    if (!w)
        return true;
    AdmPickView::closeView(ui->checkBox, w->textDialog);
    w->setOption(QWizard::HaveCustomButton1, false);
    w->setOption(QWizard::HaveCustomButton2, false);
    return true;
}
