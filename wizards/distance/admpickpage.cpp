/*
 * Captures ADM points against the interferometer on a wizard page. Each timer tick reads the
 * tracker's live data and hands it to a PickLoop, which decides on homing, readout colour and
 * watermark. The tick then polls the capture for new points, adds table rows, and through
 * stability samples may trigger a point itself; the Pick button triggers one by hand. The Variant
 * sets the form, titles, pictures, tick period and which steps run. setVisible resets the
 * per-showing state and starts capture and timer; hiding stops the timer and drops the wizard's
 * connections. tellOnce keeps one bit per Fault in m_told, so each kind of failure is shown once
 * per showing.
 */
#include "wizards/distance/admpickpage.h"

#include "core/admcapturearea.h"
#include "core/admopticalswitch.h"
#include "core/appcaption.h"
#include "core/capturedata.h"
#include "core/devicefailure.h"
#include "core/mainwindowservices.h"
#include "core/shownnumber.h"
#include "core/textwidget.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/distance/admwizard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTimerEvent>

namespace {
// Played after each successful trigger, by hand or by the page.
const char *const kTriggeredSound = "ZEM_Sound/Triggered.wav";
} // namespace

// m_loop is a copy of the variant's loop, reset at each showing.
AdmPickPage::AdmPickPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent)
    : QWizardPage(parent), parentWindow(&mainWindow), m_variant(variant), m_loop(variant.loop)
{
    m_variant.setupForm(*this, m_form);
    if (m_variant.toolTip)
        setToolTip(tr(m_variant.toolTip));
    if (m_variant.windowTitle) {
        setWindowTitle(tr(m_variant.windowTitle));
        setTitle(tr(m_variant.windowTitle));
    } else {
        // Without a window title the shown title gets a count of 0 until the page is first shown.
        setTitle(tr(m_variant.shownTitle).arg(0));
    }
    setWatermark(m_variant.loop.plainPicture);
    if (m_variant.logoAndBanner) {
        setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
        setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
    }
    setHeaders();
}

AdmPickPage::~AdmPickPage() = default;

int AdmPickPage::nextId() const
{
    // Every path leads to the result page.
    return AdmWizard::ResultId;
}

AdmWizard *AdmPickPage::wzd() const
{
    // Null when the page is not in an AdmWizard, which callers check.
    return qobject_cast<AdmWizard *>(wizard());
}

void AdmPickPage::setWatermark(const char *resource)
{
    // The picture is loaded again only when it changes.
    if (!resource || watermark == QLatin1String(resource))
        return;
    watermark = QLatin1String(resource);
    setPixmap(QWizard::WatermarkPixmap, QPixmap(watermark));
}

QString AdmPickPage::readout(float mm) const
{
    // Millimetres converted to the display length unit, with 3 decimals in a 15-wide field.
    return ShownNumber::fixed(double(units.toDisplayLength(mm)), 15, 3);
}

void AdmPickPage::setHeaders()
{
    // unitName is filled here and reused in the group titles by setVisible.
    units.lengthUnitName(unitName);
    m_form.table->setHorizontalHeaderLabels({tr("IFM (%1)").arg(unitName), tr("ADM (%1)").arg(unitName),
                                             tr(m_variant.intensityHeader),
                                             tr("IFM-ADM (%1)").arg(unitName)});
    // Each column as wide as its heading and the widest value need, and the
    // table as wide as its columns: measured here, not at every one of up to
    // 5000 rows.
    QTableWidget *table = m_form.table;
    QStyleOptionViewItem cell;
    cell.initFrom(table);
    cell.font = table->font();
    cell.features = QStyleOptionViewItem::HasDisplay;
    // A sample value, -99999.99999 at the variant's decimals, stands for the widest expected cell;
    // the extra pixel covers a grid line.
    cell.text = QStringLiteral("%1").arg(-99999.99999, 15, 'f', m_variant.tableDecimals);
    const int value =
        table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), table).width() +
        (table->showGrid() ? 1 : 0);
    // The frame on both sides, the row header and a vertical scroll bar are counted so the columns
    // fit without a horizontal scroll bar.
    int width = 2 * table->frameWidth() + table->verticalHeader()->sizeHint().width() +
                table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    for (int c = 0; c < table->columnCount(); ++c) {
        // A column is never narrower than its heading.
        table->setColumnWidth(c, qMax(value, table->horizontalHeader()->sectionSizeHint(c)));
        width += table->columnWidth(c);
    }
    table->setMinimumWidth(width);
}

void AdmPickPage::setReadoutColour(const QColor &colour)
{
    m_form.ifm->textColor = colour;
    m_form.adm->textColor = colour;
    // Setting textColor alone does not repaint, so each readout is updated.
    m_form.ifm->update();
    m_form.adm->update();
}

void AdmPickPage::followViewBox()
{
    // Acts only when the box changed since the last tick; viewShown holds the state last acted on.
    if (m_form.viewBox->isChecked() == viewShown)
        return;
    viewShown = m_form.viewBox->isChecked();
    if (viewShown)
        wzd()->textDialog.show();
    else
        wzd()->textDialog.close();
}

void AdmPickPage::closeView()
{
    // Leaving the page takes the floating window down with its box.
    trkDialog &view = wzd()->textDialog;
    // The box is unchecked as well, so the next showing starts with the window down.
    if (view.isVisible() || m_form.viewBox->isChecked()) {
        m_form.viewBox->setChecked(false);
        view.close();
    }
}

void AdmPickPage::setVisible(bool visible)
{
    // The base class is updated first, so hiding takes effect even when no wizard is found.
    QWizardPage::setVisible(visible);
    AdmWizard *w = wzd();
    if (!visible) {
        timer.stop();
        if (w) {
            w->pickPageHidden();
            // Drops every connection from the wizard to this page, including Pick's, so a hidden
            // page answers no button; the next showing connects again.
            disconnect(w, nullptr, this, nullptr);
        }
        return;
    }
    if (!w)
        return;
    m_form.table->clearContents();
    // One row per point: point k goes to row k-1.
    m_form.table->setRowCount(int(area().pointCount));
    setHeaders();
    m_form.ifmGroup->setTitle(tr("IFM(%1)").arg(unitName));
    m_form.admGroup->setTitle(tr("ADM(%1)").arg(unitName));
    w->pickPageShown();

    // A new capture: nothing of an earlier run belongs to this one.
    viewShown = false;
    lastCollected = 0;
    pickPending = false;
    stability = StablePointTrigger::kStable;
    m_splineFailureShown = false;
    m_told = 0;
    // The loop starts over, with no decisions left from an earlier capture.
    m_loop.reset();
    if (m_variant.manual) {
        w->setButtonText(QWizard::CustomButton2, tr("Pick"));
        w->setOption(QWizard::HaveCustomButton2, true);
        // UniqueConnection keeps a second showing from doubling the slot.
        connect(w, &QWizard::customButtonClicked, this, &AdmPickPage::on_CustomBtn_clicked,
                Qt::UniqueConnection);
    } else {
        w->setOption(QWizard::HaveCustomButton2, false);
    }
    if (m_variant.plainWhenShown)
        setWatermark(m_variant.loop.plainPicture);

    CZEMDevice *device = g_captureData.device;
    if (!m_variant.capture.start()) {
        // Without a device the code is ZS_NOT_CONNECTED, which tellOnce files under
        // Fault::NotConnected.
        const int code = device ? area().capture.lastCode() : int(ZS_NOT_CONNECTED);
        tellOnce(Fault::CaptureStart,
                 DeviceFailure::describe(device, tr("Starting the ADM capture"), code) + QLatin1Char(' ') +
                     tr("No point can be taken: go Back to try again, or Cancel."),
                 code);
    }
    if (m_variant.homesWhenShown && device) {
        const int home = device->Home(w->homeSmrIndex);
        // A home failure with the tracker gone is told once; other codes are told each showing.
        if (home != 0)
            tellFailure(home, DeviceFailure::describe(device, tr("Sending the tracker home"), home) +
                                  QLatin1Char(' ') + tr("Bring the SMR to the birdbath by hand."));
    }
    shown();
    w->textDialog.clearTexts();
    setTitle(tr(m_variant.shownTitle).arg(area().collected));
    // The timer starts last, after the titles and capture are ready.
    timer.start(appClock().scaledMs(m_variant.tickMs), this);
}

void AdmPickPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    AdmWizard *w = wzd();
    if (!w)
        return;
    w->pickTick(event->timerId());
    CZEMDevice *device = g_captureData.device;
    // A fresh controller on the current device each tick.
    CDevController controller(device);

    PickLoop::Reading reading;
    // Cleared first, so fields the read does not fill hold no earlier values.
    reading.rt.clear();
    const int readCode = controller.GetRTData(reading.rt, reading.status);
    const bool readOk = readCode == 0;
    const REALTIME_INFO &rt = reading.rt;
    AdmCaptureArea &a = area();
    // Recomputed every tick, even after a failed read, so the text window shows the current count.
    collectedText = m_variant.collectedOfTotal
                        ? tr(m_variant.collectedText).arg(a.collected).arg(a.pointCount)
                        : tr(m_variant.collectedText).arg(a.collected);
    if (readOk) {
        // Homing is allowed only while the beam is lost and only with a device that is not already
        // homing.
        if (PickLoop::beamLost(rt))
            reading.homeAllowed = device && device->getCurrentTask() != TaskHome;
        reading.pointPending = pickPending;
        const PickLoop::ReadDecision read = m_loop.read(reading);
        bool homed = false;
        if (read.requestHome) {
            const int home = device->Home(w->homeSmrIndex);
            homed = home == 0;
            if (!homed)
                tellOnce(Fault::BeamHome,
                         DeviceFailure::describe(device,
                                                 tr("Sending the tracker home after the "
                                                    "beam was lost"),
                                                 home) +
                             QLatin1Char(' ') + tr("Bring the SMR to the birdbath by hand."),
                         home);
        }
        // beamLost hears whether the home command was accepted.
        if (read.beamLost)
            beamLost(homed);
        if (read.readouts == PickLoop::Readouts::Alarm)
            setReadoutColour(Qt::red);
        else if (read.readouts == PickLoop::Readouts::Normal)
            setReadoutColour(Qt::black);
        setWatermark(read.picture);
        // Kept even when showReadings is off, so the floating text window still gets the distance.
        distanceText = readout(rt.distance);
        if (read.showReadings) {
            m_form.ifm->setText(readout(rt.distance));
            m_form.adm->setText(readout(rt.admDistance));
        }
    } else {
        // A reading that did not come is no lost beam: no home, the
        // readouts keep their last values, points still arrive.
        tellOnce(Fault::Read,
                 DeviceFailure::describe(device, tr("Reading the tracker's live data"), readCode) +
                     QLatin1Char(' ') + tr("The readings are not updated until the tracker answers again."),
                 readCode);
    }
    w->textDialog.setTexts(collectedText, distanceText);
    followViewBox();

    if (m_variant.checksSplineFile) {
        bool splinePresent = false;
        const int splineCode = controller.isADMSplineFilePresent(splinePresent);
        if (splineCode != 0) {
            // Once per showing, and no tick runs while the message is up; a
            // tracker gone that was told of already is not told again.
            const unsigned gone = 1u << unsigned(Fault::NotConnected);
            const bool notConnected = splineCode == ZS_NOT_CONNECTED;
            if (!m_splineFailureShown && device && !(notConnected && (m_told & gone))) {
                m_splineFailureShown = true;
                if (notConnected)
                    m_told |= gone;
                timer.stop();
                device->DisplayZEMErrorMessage(splineCode);
                if (isVisible())
                    timer.start(appClock().scaledMs(m_variant.tickMs), this);
            }
            // While the spline check fails, every tick ends here: no points are polled and nothing
            // is triggered.
            return;
        }
    }

    const bool newPoint = m_variant.capture.poll();
    // The FIFO error is reported only when no point came while the capture runs and its last code
    // is not 0.
    if (!newPoint && a.capture.active() && a.capture.lastCode() != 0)
        tellOnce(Fault::Fifo,
                 DeviceFailure::describe(device, tr("Reading the captured points"), a.capture.lastCode()) +
                     QLatin1Char(' ') + tr("Points taken arrive once the tracker answers again."),
                 a.capture.lastCode());
    if (newPoint) {
        const int k = int(a.collected);
        // Example: with lastCollected 3 and k 5, rowsForEveryPoint fills points 4 and 5 (rows 3
        // and 4); otherwise only point 5 is written.
        addRows(m_variant.rowsForEveryPoint ? lastCollected + 1 : k, k);
        setTitle(tr(m_variant.pointTitle).arg(k));
        unsetCursor();
        // A point arriving clears a pending Pick, so Pick can be pressed again.
        pickPending = false;
        if (m_variant.reportsLowIntensityPoints && a.admIntensities[k] < m_variant.loop.lowIntensity)
            w->lowIntensityPoint();
        lastCollected = k;
    }
    // The capture is full when collected equals pointCount.
    const PickLoop::PollDecision polled = m_loop.polled(newPoint, a.collected == a.pointCount);
    setWatermark(polled.picture);
    if (polled.finishNow) {
        w->captureFull(*this);
        // finishNow ends the tick before any stability step; finishAfter, below, finishes only
        // after the step runs.
        return;
    }
    // Without a reading there is nothing to judge the rest by.
    if (polled.stableStep && readOk) {
        stability = parentWindow->pushStabilitySample(rt.distance);
        const PickLoop::StableDecision stable = m_loop.stable(stability);
        // pressed is false, so a refused trigger is told once per kind, and the sound plays only
        // on success.
        if (stable.trigger && triggerPoint(m_variant.loop.trigger.takePointPicture, false))
            sound().playSync(QLatin1String(kTriggeredSound));
        setWatermark(stable.picture);
    }
    if (polled.finishAfter)
        w->captureFull(*this);
}

void AdmPickPage::addRows(int from, int to)
{
    const AdmCaptureArea &a = area();
    const int decimals = m_variant.tableDecimals;
    // Index 0 is never written, since points count from 1; k stops at the row count, so extra
    // points add no rows.
    for (int k = qMax(from, 1); k <= to && k <= m_form.table->rowCount(); ++k) {
        const float ifm = units.toDisplayLength(a.ifmDistances[k]);
        const float adm = units.toDisplayLength(a.admDistances[k]);
        // Distances are in display units and their difference is taken after conversion;
        // intensities stay raw.
        const float cells[4] = {ifm, adm, a.admIntensities[k], ifm - adm};
        for (int c = 0; c < 4; ++c)
            m_form.table->setItem(k - 1, c,
                                  new QTableWidgetItem(ShownNumber::fixed(double(cells[c]), 15, decimals)));
        // Judged in millimetres whatever the display unit.
        if (m_variant.outOfTolerance &&
            m_variant.outOfTolerance(a.admDistances[k], a.ifmDistances[k] - a.admDistances[k]))
            m_form.table->item(k - 1, 3)->setForeground(Qt::red);
    }
}

// Tries the optical switch first and then the trigger, and returns false at whichever fails. The
// watermark changes only once the switch is ready.
bool AdmPickPage::triggerPoint(const char *picture, bool pressed)
{
    CZEMDevice *device = g_captureData.device;
    // A press of Pick is answered each time; a point the page triggered
    // itself is refused in a box once per kind and showing.
    const auto refused = [&](Fault fault, const char *step, int code) {
        if (pressed)
            tell(DeviceFailure::describe(device, tr(step), code) + QLatin1Char(' ') + tr("No point was taken."));
        else
            tellRefused(fault, step, code);
        return false;
    };
    const int switched = AdmOpticalSwitch::prepare(device);
    if (switched != 0)
        return refused(Fault::OpticalSwitch, QT_TR_NOOP("Switching the optical switch to the ADM"), switched);
    setWatermark(picture);
    // No device gives ZS_NOT_CONNECTED, which tellOnce folds into one NotConnected message.
    const int triggered = device ? device->TrackerCommandTrigger() : ZS_NOT_CONNECTED;
    if (triggered != 0)
        return refused(Fault::Trigger, QT_TR_NOOP("Taking the point"), triggered);
    // The wizard hears only of triggers the tracker accepted.
    if (AdmWizard *w = wzd())
        w->pointTriggered();
    return true;
}

void AdmPickPage::tellOnce(Fault fault, const QString &text, int code)
{
    // A tracker that has gone fails every step alike: one box says so. A
    // point picked before it went never comes: Pick is free to say why, and
    // the page no longer shows a point being taken.
    if (code == ZS_NOT_CONNECTED) {
        fault = Fault::NotConnected;
        if (pickPending) {
            pickPending = false;
            unsetCursor();
            setWatermark(m_variant.loop.plainPicture);
        }
    }
    // One bit per Fault kind. Example: the first Read failure of a showing is shown and later ones
    // are silent, until setVisible clears m_told.
    const unsigned bit = 1u << unsigned(fault);
    if (m_told & bit)
        return;
    m_told |= bit;
    tell(text);
}

void AdmPickPage::tellRefused(Fault fault, const char *step, int code)
{
    tellOnce(fault,
             DeviceFailure::describe(g_captureData.device, tr(step), code) + QLatin1Char(' ') +
                 tr("No point was taken."),
             code);
}

void AdmPickPage::tellFailure(int code, const QString &text)
{
    // Only a lost tracker is deduplicated; other failures are told each time.
    if (code == ZS_NOT_CONNECTED)
        tellOnce(Fault::NotConnected, text, code);
    else
        tell(text);
}

void AdmPickPage::tell(const QString &text)
{
    // No tick runs under the modal box. The timer restarts only if it was running and the page is
    // still visible.
    const bool ticking = timer.isActive();
    timer.stop();
    prompts().warning(this, QLatin1String(g_appCaption), text);
    if (ticking && isVisible())
        timer.start(appClock().scaledMs(m_variant.tickMs), this);
}

void AdmPickPage::on_CustomBtn_clicked(int id)
{
    AdmWizard *w = wzd();
    // Ignores other custom buttons, a second press while a point is pending, and presses while
    // another page is current.
    if (id != QWizard::CustomButton2 || pickPending || !w || w->currentPage() != this)
        return;
    // A null picture leaves the watermark unchanged.
    if (!triggerPoint(m_variant.pickShowsTakePoint ? m_variant.loop.trigger.takePointPicture : nullptr, true))
        return;
    // The wait cursor and pending flag clear when the point arrives in timerEvent, or when
    // tellOnce finds the tracker gone.
    setCursor(Qt::WaitCursor);
    pickPending = true;
    sound().playSync(QLatin1String(kTriggeredSound));
}

bool AdmPickPage::validatePage()
{
    // Stopped before the view closes and the wizard moves on; the page never refuses to be left.
    timer.stop();
    AdmWizard *w = wzd();
    if (!w)
        return true;
    closeView();
    w->pickPageLeft(*this);
    return true;
}
