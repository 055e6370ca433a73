/*
 * One measuring page for both sight checks, shaped by the Variant it holds by reference, so the
 * table entry must outlive the page. A hidden mandatory field holds back Next until a result or a
 * time-out fills it. A 100 ms timer keeps reading the tracker, rehomes it on loss, refreshes the
 * display and the distance gate, and counts toward the time-out. "Measure" starts the sight check.
 * The main window's task report then stores the angles and clicks Next, which goes to the result
 * page that reads them.
 */
#include "wizards/volumetric/sightmeasurepage.h"

#include "core/appcaption.h"
#include "core/coordinatedisplay.h"
#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/volumetric/sightpage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWizard>
#include <cmath>

namespace {
// The tick period before the app clock scales it. With kTimeoutTicks of 1200, a measurement may
// run 1200 × 100 ms, which is 120 s, the two minutes the time-out message gives.
constexpr int kTickMs = 100;
const char kDisplayStyle[] = "background-color:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 "
                             "rgba(87, 0, 0, 255), stop:1 rgba(150, 0, 10, 255))";
} // namespace

SightMeasurePage::SightMeasurePage(const Variant &variant, QWidget *mainWindow)
    : QWizardPage(mainWindow), m_mainWindow(MainWindowAccess::servicesOf(mainWindow)), m_variant(variant)
{
    setObjectName(QLatin1String(variant.formName));
    setWindowTitle(QCoreApplication::translate("SightMeasurePage", variant.formTitle));
    resize(variant.formWidth, variant.formHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    m_display = new CoordinateDisplay(this);
    m_display->setObjectName(QStringLiteral("coordisplay"));
    m_display->setStyleSheet(QLatin1String(kDisplayStyle));
    // A variant with expandingDisplay lets the coordinate display grow in both directions;
    // otherwise it keeps its preferred size.
    const QSizePolicy::Policy policy =
        variant.expandingDisplay ? QSizePolicy::Expanding : QSizePolicy::Preferred;
    m_display->setSizePolicy(policy, policy);
    layout->addWidget(m_display);
    m_dummy = new QLineEdit(this);
    m_dummy->setObjectName(QStringLiteral("dummy"));
    m_dummy->setReadOnly(true);
    layout->addWidget(m_dummy);
    // Only counting variants get the count row, so m_countEdit stays null otherwise, and tick
    // checks for that.
    if (variant.countsMeasurements) {
        QFont bold;
        bold.setPointSize(12);
        bold.setBold(true);
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(tr("Measurement Taken"), this);
        label->setObjectName(QStringLiteral("label"));
        label->setFont(bold);
        m_countEdit = new QLineEdit(this);
        m_countEdit->setObjectName(QStringLiteral("lineEdit"));
        m_countEdit->setReadOnly(true);
        m_countEdit->setFont(bold);
        row->addWidget(label);
        row->addWidget(m_countEdit);
        layout->addLayout(row);
    }

    SightPage::decorate(this, QCoreApplication::translate("SightMeasurePage", variant.title),
                        variant.watermark);
    // The connection is kept so that a stopsAfterResult variant can cut it after its first result.
    m_reports = MainWindowAccess::onTaskReport(m_mainWindow, this, &SightMeasurePage::bkCheckingDone);
    m_display->refreshUnit();
}

SightMeasurePage::~SightMeasurePage() = default;

CZEMDevice *SightMeasurePage::device() const
{
    return m_mainWindow.device;
}

int SightMeasurePage::read(REALTIME_INFO &rt) const
{
    rt.clear();
    CZEMDevice *d = device();
    // With no device, the read reports ZS_NOT_CONNECTED, and callers treat that like any other
    // nonzero library code.
    return d ? d->getRTData(rt) : int(ZS_NOT_CONNECTED);
}

void SightMeasurePage::setMeasureEnabled(bool enabled)
{
    // wizard() is null until the page belongs to a wizard, and then nothing is enabled or
    // disabled.
    if (QWizard *w = wizard())
        w->button(QWizard::CustomButton2)->setEnabled(enabled);
}

void SightMeasurePage::initializePage()
{
    m_dummy->hide();
    // The trailing asterisk makes the field mandatory, so Next stays unavailable until m_dummy has
    // text. The flag registers it on the first entry only, because initializePage runs on every
    // forward entry.
    if (!m_fieldRegistered) {
        registerField(QStringLiteral("measuredone*"), m_dummy);
        m_fieldRegistered = true;
    }
    m_display->setPolarMode(true);
    // Each entry restarts the timer, and the waiting state starts fresh: no earlier time-out, no
    // loss, no distances.
    m_timer.start(appClock().scaledMs(kTickMs), this);
    m_noSmr = false;
    m_timeoutTicks = 0;
    m_rehome.clearLoss();
    m_startDistance = 0;
    m_trackingDistance = 0;
}

void SightMeasurePage::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    QWizard *w = wizard();
    if (!w)
        return;
    // When the page is hidden, its Measure button goes away, and so does Home when this variant
    // owns it. The next page then does not show them.
    if (!visible) {
        w->setOption(QWizard::HaveCustomButton2, false);
        if (m_variant.homeButton)
            w->setOption(QWizard::HaveCustomButton1, false);
        return;
    }
    w->setButtonText(QWizard::CustomButton2, tr("Measure"));
    w->setOption(QWizard::HaveCustomButton2, true);
    if (m_variant.homeButton) {
        setMeasureEnabled(true);
        w->setButtonText(QWizard::CustomButton1, tr("Home"));
        w->setOption(QWizard::HaveCustomButton1, true);
        w->setOption(QWizard::HaveCustomButton3, false);
        m_timeoutTicks = 0;
        m_startDistance = 0;
        m_trackingDistance = 0;
    } else {
        w->setOption(QWizard::HaveCustomButton1, false);
    }
    m_rehome.clearLoss();
    // A read failure is reported again once on each new showing of the page.
    m_readFailureTold = false;
    // Kept for the wizard's life: "Measure" on the result page comes here too.
    connect(w, &QWizard::customButtonClicked, this, &SightMeasurePage::on_CustomBtn_clicked,
            Qt::UniqueConnection);
}

void SightMeasurePage::timerEvent(QTimerEvent *event)
{
    // Timers other than m_timer go to the base class.
    if (event->timerId() != m_timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    tick();
}

void SightMeasurePage::tick()
{
    REALTIME_INFO rt;
    const int code = read(rt);
    CZEMDevice *d = device();
    if (code != 0) {
        // A reading the tracker did not give decides nothing: no home, no
        // gate, no distance. Said once per showing of the page (its ticks
        // go on under the result page).
        if (!m_readFailureTold) {
            m_readFailureTold = true;
            DeviceFailure::tell(this, d, tr("Reading the tracker's live data"), code,
                                tr("The position is shown again once the tracker answers."));
        }
    } else {
        // The page homes the tracker when m_rehome.tick says so, given the reading and whether a
        // measurement runs. It does not send a home while one is already the current task.
        if (m_rehome.tick(rt, m_measuring) && d && d->getCurrentTask() != TaskHome)
            d->Home(m_mainWindow.currentSmrIndex);
        m_display->setValues(rt.azimuth, rt.elevation, m_units.toDisplayLength(rt.distance), 2);
        // An infinite or NaN measureFromMm means there is no gate. For example, with 3000 mm, a
        // reading at 2500 mm keeps Measure disabled, and 3000 mm enables it.
        if (std::isfinite(m_variant.measureFromMm))
            setMeasureEnabled(measureOfferedAt(rt));
        // The tracking distance is kept only while the tracker tracks with no distance error and
        // no sight flag.
        if (m_variant.countsMeasurements && rt.operationMode == ModeTrack && !rt.distanceError &&
            !rt.sightFlag)
            m_trackingDistance = rt.distance;
    }
    // The count is shown on every tick, even after a failed read.
    if (m_countEdit)
        m_countEdit->setText(QString::number(m_measurementCount));
    // A page the user has left neither answers for the measurement nor moves
    // the wizard: the time-out waits until the page is shown again.
    if (m_measuring && ++m_timeoutTicks > kTimeoutTicks && isCurrent())
        timeOut();
}

// The distance as the tracker gives it, in mm, whatever the display unit.
bool SightMeasurePage::measureOfferedAt(const REALTIME_INFO &rt) const
{
    // The comparison is inclusive: a distance equal to measureFromMm is offered.
    return !std::isfinite(m_variant.measureFromMm) || rt.distance >= m_variant.measureFromMm;
}

bool SightMeasurePage::isCurrent() const
{
    const QWizard *w = wizard();
    return w && w->currentPage() == this;
}

void SightMeasurePage::on_CustomBtn_clicked(int id)
{
    // In home-button variants, pressing Home (button 1) brings Measure back.
    if (id != QWizard::CustomButton2) {
        if (id == QWizard::CustomButton1 && m_variant.homeButton && wizard())
            wizard()->setOption(QWizard::HaveCustomButton2, true);
        return;
    }
    // Any page overriding the hook returns from the result page first. A press while a measurement
    // runs is then ignored.
    leaveResultPage();
    if (m_measuring)
        return;
    startMeasurement();
}

void SightMeasurePage::startMeasurement()
{
    CZEMDevice *d = device();
    if (!d)
        return;
    beforeStart();
    REALTIME_INFO rt;
    // A failed read ends the attempt before any task is sent to the tracker.
    if (const int code = read(rt); code != 0) {
        DeviceFailure::tell(this, d, tr("Reading the tracker's live data"), code,
                            tr("Nothing was measured. Press Measure to measure again."));
        return;
    }
    // Without tracking, nothing is sent, and the subtitle asks the user to press again.
    if (rt.operationMode != ModeTrack || rt.distanceError) {
        setSubTitle(tr("The tracker is not tracking the SMR: nothing was measured. Press Measure once it "
                       "tracks."));
        return;
    }
    // The start distance is taken only when the sight flag is set at the start. Otherwise it keeps
    // its earlier value.
    if (m_variant.countsMeasurements && rt.sightFlag)
        m_startDistance = rt.distance;
    // Both pages say a refused start: the one-point page would otherwise do
    // nothing at all.
    if (DeviceFailure::show(d, d->BKSightChecking()))
        return;
    // The page counts as measuring only after the tracker has accepted the task, and the time-out
    // count starts from zero here.
    m_measuring = true;
    m_timeoutTicks = 0;
    // An earlier time-out is no outcome of this measurement.
    m_noSmr = false;
    setSubTitle(QString());
    m_mainWindow.showWait();
    // Depending on the variant, Measure is either hidden or disabled while the task runs.
    if (m_variant.hidesMeasureWhileBusy) {
        if (QWizard *w = wizard())
            w->setOption(QWizard::HaveCustomButton2, false);
    } else {
        setMeasureEnabled(false);
    }
}

void SightMeasurePage::bkCheckingDone(TASK_RESULT *result)
{
    // A null report, or a report for any other task, is ignored.
    if (!result || result->taskCode != TaskSightCheck)
        return;
    // A failed report that arrives while the page is not measuring changes nothing.
    if (!result->success) {
        // The main window shows the library's message; the page stops waiting.
        if (m_measuring)
            endWithoutResult(tr("The sight check failed. Press Measure to measure again."));
        return;
    }
    D_VECTOR4 angles;
    D_VECTOR2 differences;
    bool exists = false;
    CZEMDevice *d = device();
    const int read = d ? d->getBKCheckingResult(angles, differences, exists) : int(ZS_NOT_CONNECTED);
    // A result not read is never judged, logged, written or uploaded.
    if (read != 0 || !exists) {
        const QString step = tr("Reading the result of the sight check");
        // A nonzero code gets the library's description. A successful read with no result gets its
        // own text.
        const QString text = read != 0 ? DeviceFailure::describe(d, step, read)
                                       : tr("%1 failed: the tracker has no result.").arg(step);
        prompts().warning(this, QLatin1String(g_appCaption),
                          text + QLatin1Char(' ') +
                              tr("Nothing was measured. Press Measure to measure again."));
        endWithoutResult(
            tr("The result of the sight check could not be read. Press Measure to measure again."));
        return;
    }
    // After this, the page neither ticks nor hears reports, so neither the time-out nor rehoming
    // runs.
    if (m_variant.stopsAfterResult) {
        m_timer.stop();
        // A check run after this one (the follow-on) is not this page's.
        disconnect(m_reports);
    }
    m_sightAngles = angles;
    m_sightDifferences = differences;
    // Filling the mandatory field enables Next, which complete then clicks.
    m_dummy->setText(QStringLiteral("1"));
    if (m_variant.countsMeasurements)
        ++m_measurementCount;
    // The measuring flag is cleared before the sound and the advance, so a tick in between cannot
    // time the measurement out.
    m_measuring = false;
    sound().playSync(QStringLiteral("ZEM_Sound/MeasureDone"));
    complete();
}

// Resetting the ticks means a stale count cannot time out the next measurement.
void SightMeasurePage::endWithoutResult(const QString &why)
{
    m_measuring = false;
    m_timeoutTicks = 0;
    setSubTitle(why);
    offerMeasure();
}

void SightMeasurePage::offerMeasure()
{
    QWizard *w = wizard();
    // Only the current page puts Measure back. Otherwise, the flags alone change.
    if (!w || !isCurrent())
        return;
    w->setOption(QWizard::HaveCustomButton2, true);
    // A distance gate opens again at the next tick.
    setMeasureEnabled(!std::isfinite(m_variant.measureFromMm));
}

// No report will come for the aborted task, so nothing else closes the wait.
void SightMeasurePage::timeOut()
{
    // m_noSmr tells the result page that there was no result. The filled field lets Next be
    // clicked.
    m_timeoutTicks = 0;
    m_measuring = false;
    m_noSmr = true;
    m_dummy->setText(QStringLiteral("1"));
    if (CZEMDevice *d = device()) {
        // The page aborts the task only when a device exists, and it homes here only in variants
        // that say so.
        m_mainWindow.abortTask();
        if (m_variant.homesOnTimeout)
            d->Home(m_mainWindow.currentSmrIndex);
    }
    m_mainWindow.hideWait();
    // The result page says there was no SMR; the tracker may as well have
    // failed to answer, which the user is told here.
    prompts().warning(this, QLatin1String(g_appCaption),
                      tr("The tracker did not finish the sight check within two minutes: the measurement was "
                         "aborted."));
    complete();
}

// Next leads to nextId, which is ResultPageId (2).
void SightMeasurePage::complete()
{
    if (QWizard *w = wizard())
        w->button(QWizard::NextButton)->click();
}

void SightMeasurePage::getSightResult(D_VECTOR4 &angles, D_VECTOR2 &differences) const
{
    angles = m_sightAngles;
    differences = m_sightDifferences;
}
