/*
 * Each BbAlignPage serves one of the three birdbath alignment checks, set by its Variant. A timer
 * reads live tracker data into m_live, homes on a beam break and cycles the variant's pictures.
 * Pick copies m_live into the first pick, then into the second, and the second runs
 * BbAlignmentCheck and logs the verdict. A passing pair sets m_verified, which lets validatePage
 * and nextId move on; a failing pair shows the error picture and waits for a new first pick.
 * setVisible calls showPage and hidePage, which connect and disconnect the Pick button and reset
 * the state.
 */
#include "wizards/distance/bbalignpage.h"

#include "core/mainwindowservices.h"
#include "core/textwidget.h"
#include "platform/services.h"
#include "platform/soundplayer.h"
#include "wizards/distance/bbpages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimerEvent>
#include <QWizard>

namespace {
constexpr int kTickMs = 50;
// 20 ticks per picture, a second at the unscaled 50 ms tick.
constexpr int kTicksPerPicture = 20;
} // namespace

BbAlignPage::BbAlignPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent)
    : QWizardPage(parent), m_variant(variant), m_mainWindow(&mainWindow)
{
    m_live.clear();
    m_first.clear();
    m_second.clear();
    m_form.setupUi(this, m_variant.form);
    setTitle(QCoreApplication::translate(m_variant.form.form, m_variant.pageTitle));
    BbPages::decorate(this, QLatin1String(m_variant.watermark));
    QString unit;
    m_units.lengthUnitName(unit);
    if (m_variant.kind == BbAlignmentCheck::ScaleBar)
        m_form.setRows({tr("Azimuth(deg)"), tr("Elevation(deg)"), tr("Distance(%1)").arg(unit)});
    else
        m_form.setRows({tr("Coordinate X(%1)").arg(unit), tr("Coordinate Y(%1)").arg(unit),
                        tr("Coordinate Z(%1)").arg(unit)});
}

BbAlignPage::~BbAlignPage() = default;

CZEMDevice *BbAlignPage::device() const
{
    return m_mainWindow ? m_mainWindow->device : nullptr;
}

// setVisible serves as the page's entry and exit; m_shown keeps repeated calls with the same value
// from running them twice, and nothing runs without a wizard, whose buttons both use.
void BbAlignPage::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    if (!wizard())
        return;
    if (visible && !m_shown)
        showPage();
    else if (!visible && m_shown)
        hidePage();
}

void BbAlignPage::showPage()
{
    m_shown = true;
    m_told = 0;
    QWizard *w = wizard();
    w->setButtonText(QWizard::CustomButton1, tr("Pick"));
    w->button(QWizard::CustomButton1)->setEnabled(true);
    w->setOption(QWizard::HaveCustomButton1, true);
    w->setOption(QWizard::HaveCustomButton2, false);
    // The connection is made at each showing and dropped by hidePage's disconnect, so clicks reach
    // the page only while it is shown.
    connect(w, &QWizard::customButtonClicked, this, m_variant.pickSlot);
    if (m_variant.kind == BbAlignmentCheck::Outside)
        BbPages::log() << tr(m_variant.showLog) << "\r\n";
    else if (m_variant.kind == BbAlignmentCheck::Inside)
        BbPages::log() << tr(m_variant.showLog) << Qt::endl;
    setVerified(false);
    m_errorPicture = false;
    // A pair accepted before the page was left does not block the new one.
    m_pickPending = false;
    // Only the scale-bar page homes on showing and takes the SMR index here; the other kinds take
    // it in resetAlignment.
    if (m_variant.kind == BbAlignmentCheck::ScaleBar && m_mainWindow) {
        m_smrIndex = m_mainWindow->currentSmrIndex;
        if (device())
            BbPages::tellOnce(this, m_told, BbPages::HomeRefused, device(), device()->Home(m_smrIndex));
    }
    resetAlignment();
    m_tickCount = 0;
    m_pictureIndex = 0;
    m_timer.start(BbPages::scaledMs(kTickMs), this);
}

void BbAlignPage::hidePage()
{
    m_shown = false;
    QWizard *w = wizard();
    w->setOption(QWizard::HaveCustomButton1, false);
    disconnect(w, nullptr, this, nullptr);
}

void BbAlignPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    // Without a fresh reading the beam is not judged lost; a pick takes the
    // last reading that came.
    const int read = device() ? device()->getRTData(m_live) : 0;
    BbPages::tellOnce(this, m_told, BbPages::ReadFailed, device(), read);
    if (read == 0 && (m_live.distanceError || m_live.pathError)) {
        if (m_variant.kind == BbAlignmentCheck::ScaleBar)
            sound().playAsync(QStringLiteral("ZEM_Sound/BeamBreak.wav"));
        if (device())
            BbPages::tellOnce(this, m_told, BbPages::HomeRefused, device(), device()->Home(m_smrIndex));
    }
    // An Outside pick blocks further picks only until the next tick, so a double click cannot take
    // both picks of a pair from one reading.
    if (m_variant.kind != BbAlignmentCheck::ScaleBar)
        m_pickPending = false;
    // After a passing pair the pictures stop cycling, but reading and homing go on; Outside and
    // Inside disable Pick on each tick.
    if (m_finished) {
        if (m_variant.kind != BbAlignmentCheck::ScaleBar && wizard())
            wizard()->button(QWizard::CustomButton1)->setEnabled(false);
        return;
    }
    ++m_tickCount;
    // With three pictures, for example, indexes 0, 1 and 2 show at ticks 20, 40 and 60, then the
    // cycle wraps. The cycle pauses while the error picture is up.
    if (m_tickCount % kTicksPerPicture == 0 && !m_errorPicture && !m_variant.pictures.isEmpty()) {
        ++m_pictureIndex;
        BbPages::setWatermark(this, m_variant.pictures.at(m_pictureIndex - 1));
        if (m_pictureIndex >= m_variant.pictures.size())
            m_pictureIndex = 0;
        m_tickCount = 0;
    }
}

void BbAlignPage::pick(int buttonId)
{
    // The connection is to the wizard's shared customButtonClicked, so other buttons and clicks
    // while another page is current are ignored.
    if (buttonId != QWizard::CustomButton1 || !wizard() || wizard()->currentId() != m_variant.pageId)
        return;
    // Inside pages ignore m_pickPending; the other kinds drop the click while it is set.
    if (m_variant.kind != BbAlignmentCheck::Inside && m_pickPending)
        return;
    m_errorPicture = false;
    if (m_variant.kind == BbAlignmentCheck::Outside)
        m_pickPending = true;
    // m_pickCount alternates between 0 and 1. The first click stores the first pick and moves the
    // Pick prompt to the second column; the second click stores the second pick and checks the
    // pair.
    if (m_pickCount == 0) {
        m_pickCount = 1;
        m_first = m_live;
        writePick(m_first, 0);
        m_form.trk1Val->setText(QString());
        m_form.trk2Val->setText(tr("Pick"));
    } else {
        m_pickCount = 0;
        m_second = m_live;
        writePick(m_second, 1);
        checkAlignment();
    }
}

// The log gets X, Y and Z in display units with three decimals for every kind; for the scale bar
// the table shows azimuth, elevation and distance instead.
void BbAlignPage::writePick(const REALTIME_INFO &record, int column)
{
    const float x = m_units.toDisplayLength(record.x);
    const float y = m_units.toDisplayLength(record.y);
    const float z = m_units.toDisplayLength(record.z);
    BbPages::log() << QStringLiteral("X = %1").arg(x, 0, 'f', 3) << "\t"
                   << QStringLiteral("Y = %1").arg(y, 0, 'f', 3) << "\t"
                   << QStringLiteral("Z = %1").arg(z, 0, 'f', 3) << "\r\n";
    if (m_variant.kind == BbAlignmentCheck::ScaleBar) {
        m_form.setCell(0, column, record.azimuth);
        m_form.setCell(1, column, record.elevation);
        m_form.setCell(2, column, m_units.toDisplayLength(record.distance));
    } else {
        m_form.setCell(0, column, x);
        m_form.setCell(1, column, y);
        m_form.setCell(2, column, z);
    }
}

void BbAlignPage::checkAlignment()
{
    // Once the second pick is in, the scale-bar page stops reading, so no beam-break home or
    // picture change follows the pair.
    if (m_variant.kind == BbAlignmentCheck::ScaleBar)
        m_timer.stop();
    const BbAlignmentCheck::Verdict v = BbAlignmentCheck::check(
        m_variant.kind, m_first.azimuth, m_first.elevation, m_second.azimuth, m_second.elevation);
    QTextStream &log = BbPages::log();
    // Variants without divAzLine log no divergence and leave m_divAZ and m_divEL as they were.
    if (m_variant.divAzLine) {
        m_divAZ = v.divAZ;
        m_divEL = v.divEL;
        log << tr(m_variant.divAzLine).arg(m_divAZ, 10, 'f', m_variant.divDecimals) << Qt::endl;
        log << tr(m_variant.divElLine).arg(m_divEL, 10, 'f', m_variant.divDecimals) << Qt::endl;
    }
    QWizard *w = wizard();
    if (v.passed) {
        setVerified(true);
        m_finished = true;
        m_errorPicture = false;
        if (m_variant.kind != BbAlignmentCheck::Inside)
            log << tr(m_variant.trueLine) << Qt::endl;
        m_form.trk1Val->setText(tr("Done"));
        m_form.trk2Val->setText(tr("Done"));
        if (m_variant.kind == BbAlignmentCheck::Inside)
            log << tr(m_variant.trueLine) << Qt::endl;
        BbPages::setWatermark(this, QLatin1String(m_variant.completePicture));
        if (m_variant.kind == BbAlignmentCheck::ScaleBar && w)
            w->button(QWizard::CustomButton1)->setEnabled(false);
        sound().playSync(QStringLiteral("ZEM_Sound/MeasureDone"));
    } else {
        setVerified(false);
        m_finished = false;
        log << tr(m_variant.falseLine) << Qt::endl;
        BbPages::setWatermark(this, QLatin1String(m_variant.errorPicture));
        m_errorPicture = true;
        resetAlignment();
    }
}

// The scale-bar page only resets its picture cycle and, when startTimer is set, restarts a stopped
// timer; the other kinds take the SMR index again and clear the divergence.
void BbAlignPage::resetAlignment(bool startTimer)
{
    m_form.trk1Val->setText(tr("Pick"));
    m_form.trk2Val->setText(QString());
    m_pickCount = 0;
    m_finished = false;
    if (m_variant.kind == BbAlignmentCheck::ScaleBar) {
        m_tickCount = 0;
        m_pictureIndex = 0;
        if (startTimer && !m_timer.isActive())
            m_timer.start(BbPages::scaledMs(kTickMs), this);
        return;
    }
    if (m_mainWindow)
        m_smrIndex = m_mainWindow->currentSmrIndex;
    m_divAZ = 0;
    m_divEL = 0;
    if (m_variant.kind == BbAlignmentCheck::Inside) {
        m_form.trk1Val->textColor = Qt::black;
        m_form.trk2Val->textColor = Qt::black;
    }
}

// completeChanged is emitted only on a real change of the flag.
void BbAlignPage::setVerified(bool verified)
{
    if (verified == m_verified)
        return;
    m_verified = verified;
    emit completeChanged();
}

bool BbAlignPage::validatePage()
{
    if (m_verified) {
        m_timer.stop();
        // The scale-bar page's polling stays off once it is left.
        resetAlignment(false);
        // Outside and scale-bar pages block picks until they are shown again; showPage clears the
        // flag.
        if (m_variant.kind != BbAlignmentCheck::Inside)
            m_pickPending = true;
    }
    return QWizardPage::validatePage();
}

// Until the pair is verified, the next id is this page's own.
int BbAlignPage::nextId() const
{
    return m_verified ? m_variant.nextPageId : m_variant.pageId;
}
