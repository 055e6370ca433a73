/*
 * Runs the scale-bar step of the birdbath wizard: for each chosen SMR size the user picks both bar
 * ends with the wizard's Pick button, while a capture session gathers samples and a poll timer
 * watches their count. Once two samples are in, the timer reads the birdbath distance the tracker
 * holds for the nest, and solveDistanceOffset turns the samples and that distance into a
 * correction and estimate for the size, which then leaves m_pending. Next re-homes to the
 * following pending size and stays on this page, because validatePage returns false; only when no
 * size is pending does it lead to the result page. A failed solve rearms the same size and shows
 * the error picture.
 */
#include "wizards/distance/bbscalebar.h"

#include "core/appcaption.h"
#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/pickloop.h"
#include "core/textwidget.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/distance/bbinputdist.h"
#include "wizards/distance/bbpages.h"
#include "wizards/distance/birdbathwzd.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QTextStream>
#include <QTimerEvent>
#include <QWizard>

namespace {
constexpr int kPollMs = 50;
constexpr int kPageId = 10;
constexpr int kResultPageId = 11;
constexpr int kBarPageId = 8;
constexpr int kTicksPerPicture = 10;
constexpr int kSamplesUsed = 2;
} // namespace

bbscalebar::bbscalebar(QWidget *parent) : QWizardPage(parent), m_mainWindow(MainWindowAccess::of(parent))
{
    // The REALTIME_INFO records are cleared before any use; resetPicks later seeds the picks from
    // live data.
    m_liveInfo.clear();
    m_pick1.clear();
    m_pick2.clear();
    m_sample1.clear();
    m_sample2.clear();
    m_form.setupUi(this,
                   {"bbscalebarClass", QT_TRANSLATE_NOOP("bbscalebarClass", "Birdbath Scale Bar Measurement"),
                    "rtInfo", "rtValue"});
    resize(403, 442);
    QString unit;
    m_units.lengthUnitName(unit);
    m_form.setRows({tr("Azimuth(deg)"), tr("Elevation(deg)"), tr("Distance (%1)").arg(unit)});
    setTitle(tr("Take Scale Bar Measurement"));
    BbPages::decorate(this, QStringLiteral(":/rsc/image/BB_SBar_measure_point_2.png"));
    m_sizeNames = BbPages::sizeNames();
}

// The wizard ends the run at its first nest (birdbathwzd).
bbscalebar::~bbscalebar()
{
    m_pollTimer.stop();
    BbPages::stopCapture(m_session);
}

CZEMDevice *bbscalebar::device() const
{
    return m_mainWindow ? m_mainWindow->device : nullptr;
}

int bbscalebar::firstPending() const
{
    return BbPages::firstOf(m_pending);
}

double bbscalebar::currentDistance(int sizeIndex) const
{
    // Any index other than 0, 1 or 2 yields zero; estimate and correction below follow the same
    // rule.
    return sizeIndex == 0   ? currentOneHalf
           : sizeIndex == 1 ? currentHalf
           : sizeIndex == 2 ? currentSevenEight
                            : 0.0;
}

float bbscalebar::estimate(int sizeIndex) const
{
    return sizeIndex == 0   ? estimateOneHalf
           : sizeIndex == 1 ? estimateHalf
           : sizeIndex == 2 ? estimateSevenEight
                            : 0.0f;
}

float bbscalebar::correction(int sizeIndex) const
{
    return sizeIndex == 0   ? correctionOneHalf
           : sizeIndex == 1 ? correctionHalf
           : sizeIndex == 2 ? correctionSevenEight
                            : 0.0f;
}

double bbscalebar::barLength(int sizeIndex) const
{
    return sizeIndex >= 0 && sizeIndex < 3 ? m_barLengths[std::size_t(sizeIndex)] : 0.0;
}

double bbscalebar::measuredLength(int sizeIndex) const
{
    return sizeIndex >= 0 && sizeIndex < 3 ? m_measuredLengths[std::size_t(sizeIndex)] : 0.0;
}

void bbscalebar::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    QWizard *w = wizard();
    if (!w)
        return;
    // m_shown makes the set-up run once per showing, so the customButtonClicked connection is made
    // only once and the hide branch undoes it.
    if (visible && !m_shown) {
        m_shown = true;
        m_form.trk1->setTitle(tr("TARGET #1"));
        m_form.trk2->setTitle(tr("TARGET #2"));
        w->setOption(QWizard::HaveCustomButton1, false);
        w->setOption(QWizard::HaveCustomButton2, false);
        w->setOption(QWizard::HaveCustomButton3, true);
        w->button(QWizard::NextButton)->setEnabled(false);
        w->setButtonText(QWizard::CustomButton3, tr("Pick"));
        w->button(QWizard::CustomButton3)->setEnabled(true);
        // The pending flags come fresh from the chosen sizes on every showing, so sizes solved
        // during an earlier showing are measured again.
        m_pending = BbPages::chosenSizes(w);
        m_measurementDone = false;
        // Zeroing m_told lets tellOnce report each kind of failure again in this showing.
        m_told = 0;
        // Each size is measured at its own nest.
        const int first = firstPending();
        // The tracker is sent home only when the first pending size is not the nest already
        // current; a refusal is reported through tellOnce.
        if (first >= 0 && m_mainWindow && first != m_mainWindow->currentSmrIndex) {
            m_mainWindow->currentSmrIndex = first;
            if (device())
                BbPages::tellOnce(this, m_told, BbPages::HomeRefused, device(), device()->Home(first));
        }
        m_errorShown = false;
        resetPicks();
        startCapture();
        connect(w, &QWizard::customButtonClicked, this, &bbscalebar::on_CustomBtn_clicked);
        m_pollTimer.start(BbPages::scaledMs(kPollMs), this);
    } else if (!visible && m_shown) {
        m_shown = false;
        w->setOption(QWizard::HaveCustomButton1, false);
        w->setOption(QWizard::HaveCustomButton2, false);
        w->setOption(QWizard::HaveCustomButton3, false);
        w->button(QWizard::NextButton)->setEnabled(false);
        // Drops every connection from the wizard to this page, customButtonClicked included.
        disconnect(w, nullptr, this, nullptr);
    }
}

void bbscalebar::resetPicks()
{
    // The prompt names the size whose nest nestToMeasure selects; the live reading seeds both pick
    // records.
    m_nestIndex = BbPages::nestToMeasure(m_pending, m_mainWindow);
    m_form.trk1Val->setText(tr("Pick %1").arg(m_sizeNames.at(m_nestIndex)));
    m_form.trk2Val->setText(QString());
    if (device())
        device()->getRTData(m_liveInfo);
    m_pick1 = m_liveInfo;
    m_pick2 = m_liveInfo;
    m_target1Turn = true;
    m_target2Turn = false;
    m_target1Picks = 0;
    m_target2Picks = 0;
    m_pictureIndex = 0;
    m_pictureTicks = 0;
    m_solveRecord = DistanceOffsetRecord{};
    // After a failed attempt the error picture stays up; otherwise the first measuring picture
    // starts the animation.
    BbPages::setWatermark(this, m_errorShown
                                    ? QStringLiteral(":/rsc/image/BB_SBar_measurement_complete_Error.png")
                                    : QStringLiteral(":/rsc/image/BB_SBar_measure_point_1.png"));
}

void bbscalebar::startCapture()
{
    // Zeroing the count before the new session starts keeps timerEvent from solving with the
    // previous run's count.
    m_samplesCaptured = 0;
    BbPages::startCapture(wizard(), device(), m_session, m_captureMask, m_captureCount);
}

void bbscalebar::on_CustomBtn_clicked(int buttonId)
{
    // The connection is to the whole wizard, so clicks on other buttons, or while another page is
    // current, are ignored here.
    if (buttonId != QWizard::CustomButton3 || !wizard() || wizard()->currentId() != kPageId)
        return;
    CZEMDevice *dev = device();
    if (!dev)
        return;
    // A new pick clears the error state, which lets timerEvent animate the pictures again.
    m_errorShown = false;
    // When the trigger fails nothing is recorded and the turn does not change.
    if (!BbPages::trigger(dev, m_liveInfo))
        return;
    // Copies the live reading into a pick record, logs it and fills that column of the table, with
    // the distance in display units.
    const auto take = [this](REALTIME_INFO &record, int column, const QString &target) {
        record.azimuth = m_liveInfo.azimuth;
        record.elevation = m_liveInfo.elevation;
        record.distance = m_liveInfo.distance;
        BbPages::log() << tr("%1: Az = %2").arg(target).arg(double(record.azimuth), 0, 'g', 6) << "\t\t"
                       << tr("El = %1").arg(double(record.elevation), 0, 'g', 6) << "\t\t"
                       << tr("Dist = %1").arg(double(record.distance), 0, 'g', 6) << "\r\n";
        m_form.setCell(0, column, record.azimuth);
        m_form.setCell(1, column, record.elevation);
        m_form.setCell(2, column, m_units.toDisplayLength(record.distance));
    };
    // Right after resetPicks target 1 has the turn, so the first click fills column 0 and the swap
    // below hands the turn to target 2; the second click fills column 1 and writes the log header.
    // With both picks taken the swap stops, so later clicks fill nothing until resetPicks runs.
    if (m_target2Turn && m_target2Picks == 0) {
        BbPages::log() << tr("Birdbath calibration measurement using scalebar") << "\r\n";
        take(m_pick2, 1, tr("Target 2"));
        m_target2Picks = 1;
        m_form.trk1Val->setText(QString());
        m_form.trk2Val->setText(QString());
    } else if (m_target1Turn && m_target1Picks == 0) {
        take(m_pick1, 0, tr("Target 1"));
        m_target1Picks = 1;
        m_form.trk2Val->setText(tr("Pick %1").arg(m_sizeNames.at(m_nestIndex)));
        m_form.trk1Val->setText(QString());
    }
    if (m_target1Picks + m_target2Picks < kSamplesUsed)
        std::swap(m_target1Turn, m_target2Turn);
}

void bbscalebar::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_pollTimer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    CZEMDevice *dev = device();
    if (!dev)
        return;
    // Two captured samples are enough to solve; the timer stops so the solve runs once, and
    // processSamples or rearm decide whether it starts again.
    if (m_samplesCaptured >= kSamplesUsed) {
        m_pollTimer.stop();
        POLAR_REF home{};
        // Without the distance the tracker holds there is nothing to correct.
        if (DeviceFailure::tell(this, dev, tr("Reading the birdbath distance the tracker holds"),
                                dev->getHomePosition(home, m_nestIndex), tr("Pick the scale bar again."))) {
            rearm();
            return;
        }
        // Any nest index other than 0 or 1 is stored in currentSevenEight.
        if (m_nestIndex == 0)
            currentOneHalf = home.homeDistance;
        else if (m_nestIndex == 1)
            currentHalf = home.homeDistance;
        else
            currentSevenEight = home.homeDistance;
        processSamples(home.homeDistance);
    }
    // Without a fresh reading the beam is not judged lost.
    const int read = dev->getRTData(m_liveInfo);
    BbPages::tellOnce(this, m_told, BbPages::ReadFailed, dev, read);
    // A lost beam, judged only after a successful read, homes the tracker to the nest being
    // measured.
    if (read == 0 && PickLoop::beamLost(m_liveInfo))
        BbPages::tellOnce(this, m_told, BbPages::HomeRefused, dev, dev->Home(m_nestIndex));
    const int count = m_session.sampleCount();
    if (m_session.active())
        BbPages::tellOnce(this, m_told, BbPages::FifoFailed, dev, m_session.lastCode());
    // The count is copied only when the mutex is free; a busy mutex leaves the previous count in
    // place until a later tick.
    if (m_countMutex.tryLock()) {
        m_samplesCaptured = count;
        m_countMutex.unlock();
    }
    ++m_pictureTicks;
    // Every kTicksPerPicture ticks the two measuring pictures alternate: tick 10 shows point 1,
    // tick 20 shows point 2 and wraps the index to 0, so each picture stays for ten poll periods.
    // The animation pauses while the error picture is shown.
    if (m_pictureTicks % kTicksPerPicture == 0 && !m_errorShown) {
        ++m_pictureIndex;
        if (m_pictureIndex == 1) {
            BbPages::setWatermark(this, QStringLiteral(":/rsc/image/BB_SBar_measure_point_1.png"));
        } else if (m_pictureIndex == 2) {
            BbPages::setWatermark(this, QStringLiteral(":/rsc/image/BB_SBar_measure_point_2.png"));
            m_pictureIndex = 0;
        }
        m_pictureTicks = 0;
    }
}

void bbscalebar::processSamples(double current)
{
    // The first two session samples supply both ends of the bar to the solve.
    m_session.sample(0, m_sample1);
    m_session.sample(1, m_sample2);
    m_solveRecord = DistanceOffsetRecord{};
    // The bar length comes from the bar-length input page when that page is there; otherwise the
    // cleared record keeps its default.
    if (auto *bar = qobject_cast<bbinputdist *>(wizard() ? wizard()->page(kBarPageId) : nullptr))
        m_solveRecord.barLength = bar->barLength;
    m_solveRecord.currentDistance = current;
    m_solveRecord.distance1 = m_sample1.distance;
    m_solveRecord.azimuth1 = m_sample1.azimuth;
    m_solveRecord.elevation1 = m_sample1.elevation;
    m_solveRecord.distance2 = m_sample2.distance;
    m_solveRecord.azimuth2 = m_sample2.azimuth;
    m_solveRecord.elevation2 = m_sample2.elevation;
    const int solved = solveDistanceOffset(&m_solveRecord);
    // A degenerate geometry is retried without a message, only with the error picture; a no-fit
    // result also warns the user.
    if (solved == DistanceOffsetDegenerate) {
        rearm();
        return;
    }
    if (solved == DistanceOffsetNoFit) {
        // A correction without a real solution must never reach the tracker.
        const QString text = tr("The measured distances do not fit the scale bar length. Check the scale bar "
                                "length and pick again.");
        BbPages::log() << text << "\r\n";
        prompts().warning(this, QLatin1String(g_appCaption), text);
        rearm();
        return;
    }
    m_errorShown = false;
    m_pollTimer.stop();
    const QString done = tr("%1 Done").arg(m_sizeNames.at(m_nestIndex));
    m_form.trk1Val->setText(done);
    m_form.trk2Val->setText(done);
    if (wizard())
        wizard()->button(QWizard::NextButton)->setEnabled(true);
    sound().playAsync(QStringLiteral("ZEM_Sound/MeasureDone"));
    // Results are stored under the first pending size, which this solve then clears from
    // m_pending.
    const int size = firstPending();
    const float c = float(m_solveRecord.correction), e = float(m_solveRecord.estimate);
    if (size == 0) {
        correctionOneHalf = c;
        estimateOneHalf = e;
    } else if (size == 1) {
        correctionHalf = c;
        estimateHalf = e;
    } else if (size == 2) {
        correctionSevenEight = c;
        estimateSevenEight = e;
    }
    if (size >= 0) {
        m_pending[std::size_t(size)] = false;
        m_barLengths[std::size_t(size)] = m_solveRecord.barLength;
        m_measuredLengths[std::size_t(size)] = measuredBarLength(m_solveRecord);
    }
    // When that was the last pending size the page marks itself done, which nextId needs before it
    // leads to the result page.
    if (firstPending() < 0) {
        BbPages::setWatermark(this, QStringLiteral(":/rsc/image/BB_SBar_measurement_complete.png"));
        m_measurementDone = true;
    }
}

void bbscalebar::rearm()
{
    // Setting m_errorShown before resetPicks makes resetPicks keep the error picture; the timer
    // restarts only if processSamples or timerEvent stopped it.
    m_errorShown = true;
    BbPages::setWatermark(this, QStringLiteral(":/rsc/image/BB_SBar_measurement_complete_Error.png"));
    resetPicks();
    startCapture();
    if (!m_pollTimer.isActive())
        m_pollTimer.start(BbPages::scaledMs(kPollMs), this);
}

bool bbscalebar::validatePage()
{
    // With every size solved, the wizard is told the scale bar is done and the base validation
    // lets Next leave the page.
    if (firstPending() < 0) {
        if (auto *w = qobject_cast<birdbathwzd *>(wizard()))
            w->scaleBarDone = true;
        m_pollTimer.stop();
        return QWizardPage::validatePage();
    }
    const int next = firstPending();
    // Otherwise Next moves the tracker to the nest of the next pending size and restarts the picks
    // there; returning false keeps the wizard on this page.
    if (m_mainWindow)
        m_mainWindow->currentSmrIndex = next;
    if (CZEMDevice *dev = device()) {
        const int home = dev->Home(next);
        // A home result of 0 plays the done sound; a non-zero result is reported once per showing.
        if (home == 0)
            sound().playAsync(QStringLiteral("ZEM_Sound/MeasureDone"));
        BbPages::tellOnce(this, m_told, BbPages::HomeRefused, dev, home);
    }
    if (wizard())
        wizard()->button(QWizard::NextButton)->setEnabled(false);
    resetPicks();
    startCapture();
    if (!m_pollTimer.isActive())
        m_pollTimer.start(BbPages::scaledMs(kPollMs), this);
    return false;
}

bool bbscalebar::isComplete() const
{
    return firstPending() < 0;
}

int bbscalebar::nextId() const
{
    // Until every size is done the page names itself as next, so Next keeps the wizard here.
    return m_measurementDone && firstPending() < 0 ? kResultPageId : kPageId;
}
