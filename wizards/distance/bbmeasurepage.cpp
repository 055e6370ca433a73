/*
 * Drives one measurement page for each set-up. For every chosen target size, the tracker is homed
 * to its nest and the user alternates picks between two targets while a triggered capture collects
 * the series. showPage and hidePage attach and detach the wizard's pick button as visibility
 * changes. A poll timer reads live data, re-homes on a lost beam and copies the capture's sample
 * count. Once that count equals the requested one, processSamples logs the mean and RMS and stores
 * the mean for the homed size. validatePage moves on only when every size has passed; otherwise it
 * restarts a series.
 */
#include "wizards/distance/bbmeasurepage.h"

#include "core/mainwindowservices.h"
#include "core/pickloop.h"
#include "core/shownnumber.h"
#include "core/textwidget.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/distance/bbpages.h"
#include "wizards/distance/bbseriesstatistics.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QTextStream>
#include <QTimerEvent>

namespace {
constexpr int kPollMs = 50;
} // namespace

BbMeasurePage::BbMeasurePage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent)
    : QWizardPage(parent), m_variant(variant), m_mainWindow(&mainWindow)
{
    m_liveInfo.clear();
    m_form.setupUi(this, m_variant.form);
    QString unit;
    m_units.lengthUnitName(unit);
    m_form.setRows({tr("Coordinate X(%1)").arg(unit), tr("Coordinate Y(%1)").arg(unit),
                    tr("Coordinate Z(%1)").arg(unit)});
    setTitle(QCoreApplication::translate(m_variant.form.form, m_variant.pageTitle));
    BbPages::decorate(this, QLatin1String(m_variant.watermark));
    m_sizeNames = BbPages::sizeNames();
}

// The wizard ends the run at its first nest (birdbathwzd).
BbMeasurePage::~BbMeasurePage()
{
    m_pollTimer.stop();
    BbPages::stopCapture(m_session);
}

CZEMDevice *BbMeasurePage::device() const
{
    return m_mainWindow ? m_mainWindow->device : nullptr;
}

float BbMeasurePage::distance(int sizeIndex) const
{
    // Indices outside 0..2 give 0 rather than reading past the three stored distances.
    return sizeIndex >= 0 && sizeIndex < 3 ? m_distances[std::size_t(sizeIndex)] : 0.0f;
}

int BbMeasurePage::firstPending() const
{
    return BbPages::firstOf(m_pending);
}

void BbMeasurePage::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    // Without a wizard there are no buttons to manage, so only the base visibility changes.
    if (!wizard())
        return;
    // m_shown keeps repeated show or hide calls from connecting or disconnecting the pick slot
    // twice.
    if (visible && !m_shown)
        showPage();
    else if (!visible && m_shown)
        hidePage();
}

void BbMeasurePage::setPickEnabled(bool enabled)
{
    if (wizard())
        wizard()->button(m_variant.pickButton)->setEnabled(enabled);
}

void BbMeasurePage::setNextEnabled(bool enabled)
{
    if (wizard())
        wizard()->button(QWizard::NextButton)->setEnabled(enabled);
}

bool BbMeasurePage::homeToFirstPending(bool playSound)
{
    const int nest = firstPending();
    // Returns false without homing when nothing is pending, there are no services, or the tracker
    // is already at that nest; true means the nest was switched and a Home attempted.
    if (nest < 0 || !m_mainWindow || nest == m_mainWindow->currentSmrIndex)
        return false;
    m_mainWindow->currentSmrIndex = nest;
    const int result = device() ? device()->Home(nest) : int(ZS_NOT_CONNECTED);
    if (result == 0 && playSound)
        sound().playAsync(QStringLiteral("ZEM_Sound/MeasureDone"));
    BbPages::tellOnce(this, m_told, BbPages::HomeRefused, device(), result);
    return true;
}

void BbMeasurePage::showPage()
{
    m_shown = true;
    // Clearing m_told lets each failure kind be reported once again for this showing.
    m_told = 0;
    QWizard *w = wizard();
    m_pending = BbPages::chosenSizes(w);
    m_startOver = false;
    // Each size is measured at its own nest, also when the tracker was homed
    // to another one before.
    const bool homing = homeToFirstPending(false);
    m_errorShown = false;
    // resetPicks needs m_pending set here, since it picks the nest to measure from it.
    resetPicks();
    startCapture();
    w->setButtonText(m_variant.pickButton, tr("Pick"));
    w->setOption(QWizard::HaveCustomButton1, false);
    if (m_variant.pickButton == QWizard::CustomButton3) {
        w->setOption(QWizard::HaveCustomButton2, false);
        w->setOption(QWizard::HaveCustomButton3, true);
    } else {
        w->setOption(QWizard::HaveCustomButton2, true);
    }
    // After a Home the pick button stays off until the poll sees the tracker tracking with no
    // distance error.
    setPickEnabled(!homing);
    setNextEnabled(false);
    // The slot is connected on each showing; hidePage removes every connection from the wizard to
    // this page.
    connect(w, &QWizard::customButtonClicked, this, m_variant.pickSlot);
    m_rearming = homing;
    m_pollTimer.start(BbPages::scaledMs(kPollMs), this);
    // The outside variant ends its line with CRLF; the others use Qt::endl.
    if (m_variant.outside)
        BbPages::log() << tr(m_variant.showLog) << "\r\n";
    else
        BbPages::log() << tr(m_variant.showLog) << Qt::endl;
}

void BbMeasurePage::hidePage()
{
    m_shown = false;
    QWizard *w = wizard();
    w->setOption(QWizard::HaveCustomButton1, false);
    w->setOption(QWizard::HaveCustomButton2, false);
    if (m_variant.pickButton == QWizard::CustomButton3)
        w->setOption(QWizard::HaveCustomButton3, false);
    else
        setNextEnabled(false);
    disconnect(w, nullptr, this, nullptr);
}

void BbMeasurePage::resetPicks()
{
    m_form.trk1Val->textColor = Qt::black;
    m_form.trk2Val->textColor = Qt::black;
    m_form.trk2Val->setText(QString());
    m_nestIndex = BbPages::nestToMeasure(m_pending, m_mainWindow);
    m_form.trk1Val->setText(tr("Pick 1 %1").arg(m_sizeNames.at(m_nestIndex)));
    m_form.trk1->setTitle(tr("TARGET #1"));
    m_form.trk2->setTitle(tr("TARGET #2"));
    m_target1Turn = true;
    m_target2Turn = false;
    m_target1Picks = 0;
    m_target2Picks = 0;
    m_meanDistance = 0;
    m_rmsDistance = 0;
    BbPages::setWatermark(this, m_errorShown ? QStringLiteral(":/rsc/image/BB_Measure_Error.png")
                                             : QLatin1String(m_variant.target1Picture));
}

void BbMeasurePage::startCapture()
{
    m_samplesCaptured = 0;
    // m_samplesCaptured restarts at 0 so a count left from an earlier series cannot end this one.
    BbPages::startCapture(wizard(), device(), m_session, m_captureMask, m_captureCount);
}

void BbMeasurePage::pick(int buttonId)
{
    // The slot stays connected for the whole showing, so clicks on other buttons or while another
    // page is current are ignored.
    if (buttonId != m_variant.pickButton || !wizard() || wizard()->currentId() != m_variant.pageId)
        return;
    CZEMDevice *dev = device();
    if (!dev)
        return;
    m_errorShown = false;
    if (!BbPages::trigger(dev, m_liveInfo))
        return;
    const auto logPick = [this] {
        QString line = QStringLiteral("X = %1").arg(m_units.toDisplayLength(m_liveInfo.x), 12, 'f', 4) +
                       QStringLiteral("\t\t") +
                       QStringLiteral("Y = %1").arg(m_units.toDisplayLength(m_liveInfo.y), 12, 'f', 4) +
                       QStringLiteral("\t\t") +
                       QStringLiteral("Z = %1").arg(m_units.toDisplayLength(m_liveInfo.z), 12, 'f', 4);
        if (m_variant.outside)
            line += QStringLiteral("\t\t") + QStringLiteral("AZ = %1").arg(m_liveInfo.azimuth, 12, 'f', 4) +
                    QStringLiteral("\t\t") + QStringLiteral("EL = %1").arg(m_liveInfo.elevation, 12, 'f', 4);
        BbPages::log() << line << "\r\n";
    };
    const auto fillColumn = [this](int column) {
        m_form.setCell(0, column, m_units.toDisplayLength(m_liveInfo.x));
        m_form.setCell(1, column, m_units.toDisplayLength(m_liveInfo.y));
        m_form.setCell(2, column, m_units.toDisplayLength(m_liveInfo.z));
    };
    const QString &name = m_sizeNames.at(m_nestIndex);
    // Picks alternate: the first goes to target 1 (column 0), the next to target 2 (column 1), and
    // so on, with at most four per target.
    if (m_target2Turn && m_target2Picks < 4) {
        logPick();
        fillColumn(1);
        ++m_target2Picks;
        m_form.trk1Val->setText(m_target2Picks == 3 ? QString()
                                                    : tr("Pick %1 %2").arg(m_target2Picks + 1).arg(name));
        m_form.trk2Val->setText(QString());
        BbPages::setWatermark(this, QLatin1String(m_variant.target1Picture));
    } else if (m_target1Turn && m_target1Picks < 4) {
        logPick();
        fillColumn(0);
        ++m_target1Picks;
        m_form.trk2Val->setText(tr("Pick %1 %2").arg(m_target1Picks).arg(name));
        m_form.trk1Val->setText(QString());
        BbPages::setWatermark(this, QLatin1String(m_variant.target2Picture));
    }
    // Once kPicks picks are taken in total, the turns stop swapping.
    if (m_target1Picks + m_target2Picks < BbSeriesStatistics::kPicks)
        std::swap(m_target1Turn, m_target2Turn);
}

void BbMeasurePage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_pollTimer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    // A matched count is processed at the start of the next tick; processSamples stops this timer
    // whether the series passes or fails.
    if (m_captureCount > 0 && m_samplesCaptured == m_captureCount)
        processSamples();
    CZEMDevice *dev = device();
    if (!dev)
        return;
    // Without a fresh reading the beam is not judged lost.
    const int read = dev->getRTData(m_liveInfo);
    BbPages::tellOnce(this, m_told, BbPages::ReadFailed, dev, read);
    // homed also marks a Home sent in this tick, so the beam-lost check below never sends a second
    // one in the same tick.
    bool homed = read != 0;
    if (m_rearming && read == 0) {
        // While rearming, a tracker not in track mode is homed again on each tick; once it tracks
        // without a distance error the pick button returns.
        if (m_liveInfo.operationMode != ModeTrack) {
            BbPages::tellOnce(this, m_told, BbPages::HomeRefused, dev, dev->Home(m_nestIndex));
            homed = true;
        } else if (!m_liveInfo.distanceError) {
            setPickEnabled(true);
            m_rearming = false;
        }
    }
    if (!homed && PickLoop::beamLost(m_liveInfo))
        BbPages::tellOnce(this, m_told, BbPages::HomeRefused, dev, dev->Home(m_nestIndex));
    // The count is read before the lock is tried; when the lock is busy this tick's count is
    // dropped and the next tick tries again.
    const int count = m_session.sampleCount();
    if (m_session.active())
        BbPages::tellOnce(this, m_told, BbPages::FifoFailed, dev, m_session.lastCode());
    if (m_countMutex.tryLock()) {
        m_samplesCaptured = count;
        m_countMutex.unlock();
    }
}

void BbMeasurePage::processSamples()
{
    std::array<BbSeriesStatistics::Point, BbSeriesStatistics::kPicks> picks{};
    for (int k = 0; k < BbSeriesStatistics::kPicks; ++k) {
        REALTIME_INFO sample;
        // A missing sample leaves the zeroed record, so it enters the series as the origin.
        m_session.sample(k, sample);
        picks[std::size_t(k)] = {sample.x, sample.y, sample.z};
    }
    const BbSeriesStatistics::Result r = BbSeriesStatistics::compute(picks);
    m_meanDistance = float(r.mean);
    // The series belongs to the size the tracker was homed to for it.
    m_distances[std::size_t(m_nestIndex)] = float(r.mean);
    QTextStream &log = BbPages::log();
    log << tr(m_variant.distanceLine).arg(m_units.toDisplayLength(float(r.mean)), 10, 'f', 6) << "\r\n";
    m_rmsDistance = float(r.rms);
    log << tr(m_variant.rmsLine).arg(m_units.toDisplayLength(float(r.rms)), 10, 'f', 6) << "\r\n";
    m_form.trk1->setTitle(tr("RMS Value"));
    m_form.trk2->setTitle(tr(m_variant.resultTitle));
    m_form.trk1Val->setText(ShownNumber::fixed(double(m_units.toDisplayLength(float(r.rms))), 10, 5));
    m_pollTimer.stop();
    // A failing RMS resets the picks with the error picture, red text and a start-over prompt for
    // the size. Next is enabled, so validatePage restarts the series at the same nest.
    if (!BbSeriesStatistics::passes(r.rms)) {
        m_errorShown = true;
        resetPicks();
        m_form.trk1Val->textColor = Qt::red;
        m_form.trk2Val->textColor = Qt::red;
        m_form.trk2Val->setText(m_nestIndex == 1   ? tr("Start Over 0.5\" SMR")
                                : m_nestIndex == 2 ? tr("Start Over 7/8\" SMR")
                                                   : tr("Start Over 1.5\" SMR"));
        m_startOver = true;
        setPickEnabled(false);
        setNextEnabled(true);
        return;
    }
    m_startOver = false;
    m_errorShown = false;
    m_form.trk1Val->textColor = Qt::green;
    m_form.trk2Val->textColor = Qt::green;
    m_form.trk1Val->update();
    m_form.trk2Val->setText(tr("%1 Done").arg(m_sizeNames.at(m_nestIndex)));
    sound().playAsync(QStringLiteral("ZEM_Sound/MeasureDone"));
    setPickEnabled(false);
    setNextEnabled(true);
    // A size counts as done only after a passing series; when none is left pending, the pick
    // button reads Done and the completion picture shows.
    m_pending[std::size_t(m_nestIndex)] = false;
    if (firstPending() < 0) {
        if (wizard())
            wizard()->setButtonText(m_variant.pickButton, tr("Done"));
        BbPages::setWatermark(this, QStringLiteral(":/rsc/image/Measure_out_complete.png"));
    }
}

bool BbMeasurePage::validatePage()
{
    // Moving on needs a complete capture and no pending size; anything else restarts a series and
    // keeps the wizard on this page.
    if (m_captureCount > 0 && m_samplesCaptured == m_captureCount && firstPending() < 0) {
        m_pollTimer.stop();
        // The inside measurement starts at the size the outside one started at.
        if (m_variant.outside && m_mainWindow) {
            const std::array<bool, 3> chosen = BbPages::chosenSizes(wizard());
            // With two or more sizes chosen, the tracker is sent back to the first of them.
            if (int(chosen[0]) + int(chosen[1]) + int(chosen[2]) > 1) {
                m_mainWindow->currentSmrIndex = BbPages::firstOf(chosen);
                if (device())
                    BbPages::tellOnce(this, m_told, BbPages::HomeRefused, device(),
                                      device()->Home(m_mainWindow->currentSmrIndex));
            }
        }
        return QWizardPage::validatePage();
    }
    // After a failed series the tracker stays at its nest; after a passed one it is homed to the
    // next pending size, with the done sound only on the outside page.
    if (!m_startOver)
        homeToFirstPending(m_variant.outside);
    setNextEnabled(false);
    resetPicks();
    startCapture();
    // A timer stopped by processSamples restarts with rearming set, so picks wait for the tracker
    // to track again.
    if (!m_pollTimer.isActive()) {
        m_pollTimer.start(BbPages::scaledMs(kPollMs), this);
        m_rearming = true;
    }
    return false;
}

bool BbMeasurePage::isComplete() const
{
    // Next is enabled once every chosen size has passed.
    return firstPending() < 0;
}

int BbMeasurePage::nextId() const
{
    // Until the capture is complete and every size has passed, the wizard stays on this page's own
    // id.
    if (m_captureCount <= 0 || m_samplesCaptured != m_captureCount || firstPending() >= 0)
        return m_variant.pageId;
    return m_variant.nextPageId;
}
