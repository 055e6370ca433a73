// The demo operator's rules as a property of its page table. Every page of
// the table that takes samples runs from its menu entry on the default
// tracker with the operator beside it, at the shortest, a middle and the
// longest averaging period its intro allows, with the program's triggers,
// with a user's at awkward moments (just after the SMR arrives, half way
// along a walk, a page's Home just after an arrival) and closed at an
// awkward moment. From the simulated tracker's journal alone: the SMR never
// moves inside a sample of any kind, nor while a home runs, and every home
// finds it; every saved point lies where the SMR rested through a sample;
// and once the procedure has closed, the SMR is where a page last asked
// for it. Rows are seeded: a failing row prints its seed, and
// QV_OPERATOR_SEED=<seed> runs the rows with it.
#include "common/progresswait.h"
#include "common/samplejournal.h"
#include "demo/pagetable.h"
#include "tests/app/defaulttrackerrig.h"
#include "tests/app/measurementdrivers.h"
#include "tests/app/qvcdriver.h"
#include "tests/app/sightdriver.h"
#include "tuning/tempcompstart.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/alcresultpage.h"
#include "wizards/distance/alcwizard.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

using samplejournal::apart;

namespace {

// Seconds of the program's time per wall second; the tracker's run slower,
// so that the program's looks and ticks keep ahead of the tracker's time as
// they do at the real clock on a quiet machine.
constexpr int kScale = 10;
constexpr int kTrackerScale = 5;
// Seated within microns of a place; a lift is centimetres off it, mm.
constexpr double kOnPlace = 1.0;
// A saved point lies where the SMR rested through a sample within the
// default tracker's errors and noise (its angle errors reach a few tenths
// of a millimetre at 5 m), mm; the SMR off its place is centimetres off.
constexpr double kOnRest = 1.0;
constexpr uint64_t kBaseSeed = 46001;

enum class Style { Program, Hand, Closed };

const char *styleName(Style s)
{
    switch (s) {
    case Style::Program:
        return "the program's triggers";
    case Style::Hand:
        return "a user's triggers at awkward moments";
    case Style::Closed:
        return "closed at an awkward moment";
    }
    return "";
}

// ---- the user's hand ----------------------------------------------------------

// What the user does at awkward moments: presses the page's trigger half way
// along a walk or just after the SMR arrives at a place, presses a page's
// Home just after the first arrival the page sees, or closes the window in
// front at one such moment (or while a sample is taken, or with the SMR off
// its place). Each choice is drawn from the row's seed at its event: a row
// makes the same choices for the same course of events.
class Hand {
public:
    enum class Moment { MidWalk, Arrival, OffPlace, Sampling };

    // closesAfterSample: the window is closed only once a sample that asks
    // the SMR to rest has begun.
    Hand(MainWindow &w, demo::PageOperator &op, Style style, uint64_t seed, bool closesAfterSample)
        : m_w(w), m_operator(op), m_sim(zemsim::control(w.device)), m_style(style), m_rng(seed),
          m_closesAfterSample(closesAfterSample)
    {
        for (const std::string &name : m_sim.targetNames())
            m_places.push_back(m_sim.targetPosition(name));
        m_closeOn = Moment(std::uniform_int_distribution<int>(0, 3)(m_rng));
        m_begun = m_sim.samplesBegun();
        m_last = m_sim.smrPosition();
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { look(); });
        m_timer.start(2);
    }

    // The page's own trigger, while its procedure runs (null: none).
    void setTrigger(std::function<QAbstractButton *()> trigger) { m_trigger = std::move(trigger); }
    bool closed() const { return m_closed; }
    int presses() const { return m_presses; }
    QString moments() const { return m_seen.join(QLatin1String(", ")); }

private:
    bool chance() { return std::uniform_int_distribution<int>(0, 1)(m_rng) == 1; }

    bool onPlace(const zemsim::Vec3 &p) const
    {
        return std::any_of(m_places.begin(), m_places.end(),
                           [&](const zemsim::Vec3 &q) { return apart(p, q) < kOnPlace; });
    }

    void look()
    {
        if (m_closed || !m_sim.connected())
            return;
        const zemsim::Vec3 at = m_sim.smrPosition();
        const bool walking = m_sim.smrWalking();
        const bool placed = m_sim.smrNest() < 0 && onPlace(at);
        if (walking) {
            if (!m_walking) {
                m_walking = true;
                m_walkFrom = at;
                m_pressAfter = chance() ? std::uniform_real_distribution<double>(100, 900)(m_rng) : -1;
            }
            if (m_pressAfter > 0 && apart(at, m_walkFrom) >= m_pressAfter) {
                m_pressAfter = -1;
                moment(Moment::MidWalk);
            }
        } else {
            // Come along a walk, or set there by hand.
            const bool arrived = placed && (m_walking || apart(at, m_last) > kOnPlace);
            m_walking = false;
            if (arrived)
                moment(Moment::Arrival);
            const bool off = m_sim.smrNest() < 0 && !placed;
            if (off && !m_off)
                moment(Moment::OffPlace);
            m_off = off;
        }
        const bool sampling = m_sim.samplePending();
        if (sampling && !m_sampling)
            moment(Moment::Sampling);
        m_sampling = sampling;
        m_last = at;
    }

    static bool press(QAbstractButton *button)
    {
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }

    // A Home offered on the wizard in front, once per page.
    QAbstractButton *home()
    {
        auto *wz = qobject_cast<QWizard *>(m_operator.frontWindow());
        if (!wz || wz->currentPage() == m_homedOn)
            return nullptr;
        for (QWizard::WizardButton which :
             {QWizard::CustomButton1, QWizard::CustomButton2, QWizard::CustomButton3}) {
            QAbstractButton *b = wz->button(which);
            if (b && b->text().remove(QLatin1Char('&')) == QLatin1String("Home") && b->isVisible() &&
                b->isEnabled()) {
                m_homedOn = wz->currentPage();
                return b;
            }
        }
        return nullptr;
    }

    void moment(Moment m)
    {
        static const char *const kNames[] = {"mid-walk", "arrival", "off its place", "sampling"};
        if (m_style == Style::Closed) {
            if (m != m_closeOn || (m_closesAfterSample && m_sim.samplesBegun() == m_begun))
                return;
            auto *front = qobject_cast<QDialog *>(m_operator.frontWindow());
            if (!front || static_cast<QWidget *>(front) == static_cast<QWidget *>(&m_w))
                return;
            m_seen << QStringLiteral("closed at %1").arg(QLatin1String(kNames[int(m)]));
            m_closed = true;
            front->reject();
            return;
        }
        if (m_style != Style::Hand)
            return;
        const bool pressed =
            (m == Moment::MidWalk || (m == Moment::Arrival && chance())) && m_trigger && press(m_trigger());
        if (pressed) {
            ++m_presses;
            m_seen << QStringLiteral("trigger at %1").arg(QLatin1String(kNames[int(m)]));
        }
        // Every Home a page offers, at the first arrival it sees.
        if (m == Moment::Arrival && press(home()))
            m_seen << QStringLiteral("Home at arrival");
    }

    MainWindow &m_w;
    demo::PageOperator &m_operator;
    zemsim::Control m_sim;
    Style m_style;
    std::mt19937_64 m_rng;
    bool m_closesAfterSample;
    QTimer m_timer;
    std::vector<zemsim::Vec3> m_places;
    std::function<QAbstractButton *()> m_trigger;
    Moment m_closeOn = Moment::Arrival;
    uint64_t m_begun = 0;
    zemsim::Vec3 m_last, m_walkFrom;
    bool m_walking = false, m_off = false, m_sampling = false, m_closed = false;
    double m_pressAfter = -1;
    QWidget *m_homedOn = nullptr;
    int m_presses = 0;
    QStringList m_seen;
};

// ---- one run -------------------------------------------------------------------

struct Run {
    MainWindow &w;
    TestServices &services;
    Hand &hand;
    Style style;
    double period; // the averaging period typed or chosen, s (0: the page's own)
    QString failure;
    // What the procedure saved: points in the tracker's frame, and distances
    // from the tracker, mm.
    std::vector<zemsim::Vec3> points;
    std::vector<double> ranges;

    zemsim::Control sim() const { return zemsim::control(w.device); }
    bool closed() const { return hand.closed(); }
    // What shows the procedure going on: samples begun, the SMR's place, the
    // window in front, the task.
    QString progress() const
    {
        const zemsim::Control c = sim();
        const zemsim::Vec3 p = c.smrPosition();
        QWidget *front = QApplication::activeModalWidget();
        return QStringLiteral("%1 samples, the SMR at %2 %3 %4, %5 in front, task %6")
            .arg(c.samplesBegun())
            .arg(std::round(p.x))
            .arg(std::round(p.y))
            .arg(std::round(p.z))
            .arg(QLatin1String(front ? front->metaObject()->className() : "nothing"))
            .arg(c.currentTask());
    }
    // Until done holds, or the window was closed; false when nothing moved
    // on for a long span.
    bool waitFor(const std::function<bool()> &done)
    {
        return progress::waitWhileProgressingOnTime([&] { return closed() || done(); },
                                                    [&] { return progress(); }) &&
               !closed();
    }
    void fail(const QString &why)
    {
        if (failure.isEmpty() && !closed())
            failure = why;
    }
};

// The X, Y, Z columns of a capture or sigma file, tracker frame mm.
std::vector<zemsim::Vec3> xyzOf(const QString &path)
{
    std::vector<zemsim::Vec3> out;
    const QStringList rows = measure::lines(path);
    int header = -1;
    std::array<int, 3> col{{-1, -1, -1}};
    for (int r = 0; r < rows.size() && header < 0; ++r) {
        const QStringList f = measure::fields(rows[r]);
        for (int i = 0; i < f.size(); ++i)
            for (int a = 0; a < 3; ++a)
                if (f[i].startsWith(QLatin1Char("XYZ"[a])) && f[i].contains(QLatin1String("(mm)")))
                    col[std::size_t(a)] = i;
        if (col[0] >= 0 && col[1] >= 0 && col[2] >= 0)
            header = r;
    }
    for (int r = header + 1; header >= 0 && r < rows.size(); ++r) {
        const QStringList f = measure::fields(rows[r]);
        if (f.size() > std::max({col[0], col[1], col[2]}))
            out.push_back({f[col[0]].toDouble(), f[col[1]].toDouble(), f[col[2]].toDouble()});
    }
    return out;
}

// ---- the drives: each runs one procedure from its menu entry ------------------

// A data collection wizard: its intro's boxes, the measuring page until
// done, Save (the saved points read back from the file when readPoints), or
// the close.
void collection(Run &r, measure::wizards::Wizard which, const QStringList &intro, bool startPress,
                const std::function<bool(QWizard *)> &done, bool triggerButton, const char *file,
                bool readPoints)
{
    const QString path = r.services.filePath(QLatin1String(file));
    r.services.prompts().queueSaveFileName(path);
    const bool ran = measure::runWizard(r.w, which, [&](QWizard *wz) {
        if (!measure::introduce(wz, intro))
            return r.fail(QStringLiteral("intro page"));
        if (triggerButton)
            r.hand.setTrigger([wz] { return measure::custom(wz); });
        // The first point or the stream: the user's press.
        if (startPress) {
            if (!drive::waitEnabled(measure::custom(wz)))
                return r.fail(QStringLiteral("no first press"));
            measure::custom(wz)->click();
        }
        if (!r.waitFor([&] { return done(wz); }))
            return r.fail(QStringLiteral("the points did not come"));
        measure::save(wz);
    });
    r.hand.setTrigger({});
    if (!ran)
        r.fail(QStringLiteral("the wizard did not end"));
    if (readPoints && r.failure.isEmpty() && !r.closed())
        r.points = xyzOf(path);
}

void staticPoints(Run &r)
{
    constexpr unsigned kPoints = 4;
    collection(
        r, measure::wizards::Static, {QString::number(kPoints), QString::number(r.period)}, false,
        [](QWizard *wz) {
            return static_cast<datacollection::staticWzd *>(wz)->measurePage()->fifoCount() >= kPoints;
        },
        true, "static.csv", true);
}

void sigmaPoints(Run &r)
{
    constexpr int kPoints = 4;
    collection(
        r, measure::wizards::Sigma, {QStringLiteral("3"), QString::number(r.period)}, true,
        [](QWizard *wz) {
            return static_cast<datacollection::sigmaMeasure *>(
                       static_cast<datacollection::sigmaWzd *>(wz)->measurePage())
                       ->resultCount() >= kPoints;
        },
        true, "sigma.csv", true);
}

void ttlPoints(Run &r)
{
    constexpr unsigned kPoints = 20;
    collection(
        r, measure::wizards::Ttl, {QString::number(kPoints)}, true,
        [](QWizard *wz) {
            return static_cast<datacollection::ttlWzd *>(wz)->measurePage()->fifoCount() >= kPoints;
        },
        false, "ttl.csv", true);
}

// The stream follows the SMR round the places: nothing of it rests.
void dynamicStream(Run &r)
{
    collection(
        r, measure::wizards::Dynamic, {QStringLiteral("300"), QStringLiteral("100")}, true,
        [](QWizard *wz) { return measure::custom(wz)->isEnabled(); }, false, "dynamic.csv", false);
}

// An ADM verification or calibration along the rail: points by Pick with
// the SMR at rest on the next mark (manual), or by the page itself; the
// result page, Finish.
void railPoints(Run &r, bool calibration, bool manual)
{
    constexpr int kPoints = 3;
    MainWindow &w = r.w;
    mwtest::act(w, calibration ? "action_ADMLinear" : "actionADM_Verification")->trigger();
    QWidget *const &kept = calibration ? w.admLinearWizard : w.admVerifyWizard;
    if (!r.waitFor([&] { return kept && kept->isVisible(); }))
        return r.fail(QStringLiteral("no wizard"));
    auto *wz = qobject_cast<QWizard *>(kept);
    if (calibration)
        wz->findChild<QSpinBox *>(QStringLiteral("measurePt"))->setValue(kPoints);
    wz->findChild<QRadioButton *>(manual ? QStringLiteral("manualPick") : QStringLiteral("stablePt"))
        ->click();
    if (!drive::next(wz) || wz->currentId() != (manual ? AdmWizard::ManualId : AdmWizard::StableId))
        return r.fail(QStringLiteral("intro page"));
    auto *page = qobject_cast<AdmPickPage *>(wz->currentPage());
    const AdmCaptureArea &area = calibration ? g_captureData.admCalibration : g_captureData.admVerification;
    QAbstractButton *pick = wz->button(QWizard::CustomButton2);
    if (manual)
        r.hand.setTrigger([pick] { return pick; });
    const zemsim::Control c = r.sim();
    // The operator's first marks along the rail.
    const std::array<const char *, kPoints> marks =
        calibration ? std::array<const char *, kPoints>{{"rail2000", "rail6000", "rail10000"}}
                    : std::array<const char *, kPoints>{{"rail2000", "rail4000", "rail6000"}};
    // Picked at rest on the next mark once per point, as a careful user does.
    int pickedFor = -1;
    const bool taken = r.waitFor([&] {
        if (wz->currentId() == AdmWizard::ResultId || page->lastCollected >= kPoints)
            return true;
        const int k = page->lastCollected;
        if (manual && pickedFor < k && !page->pickPending && !c.smrWalking() && c.tracking() &&
            c.smrNest() < 0 && pick->isVisible() && pick->isEnabled() &&
            demo::onTarget(c, marks[std::size_t(std::min(k, kPoints - 1))])) {
            pickedFor = k;
            pick->click();
        }
        return false;
    });
    r.hand.setTrigger({});
    if (!taken)
        return r.fail(QStringLiteral("%1 points taken").arg(page->lastCollected));
    if (!calibration && !drive::next(wz))
        return r.fail(QStringLiteral("pick page"));
    // The calibration's result once the SMR is back in the birdbath; points
    // a hurried user took too close together give no line, and Cancel.
    ALCResultPage *fit = calibration ? static_cast<ALCWizard *>(wz)->resultPage : nullptr;
    if (!r.waitFor([&] { return wz->currentId() == AdmWizard::ResultId && (!fit || !fit->timerRunning()); }))
        return r.fail(QStringLiteral("no result"));
    if (fit && !fit->hasValidFit() && r.style != Style::Hand)
        return r.fail(QStringLiteral("no line through the points"));
    for (zulong k = 1; k <= area.collected; ++k)
        r.ranges.push_back(area.ifmDistances[k]);
    wz->button(fit && !fit->hasValidFit() ? QWizard::CancelButton : QWizard::FinishButton)->click();
    if (!r.waitFor([&] { return !wz->isVisible(); }))
        r.fail(QStringLiteral("Finish"));
}

// The temperature compensation's collection on its stand: Start once the
// operator has set the SMR there (just after, by a hurried hand), a few
// samples at the averaging chosen, Stop; the window closed.
void temperatureSamples(Run &r)
{
    constexpr unsigned kSamples = 8;
    MainWindow &w = r.w;
    const zemsim::Control c = r.sim();
    drive::WhenShown<TempCompStart> when(w, [&](TempCompStart *d) {
        d->findChild<QComboBox *>(QStringLiteral("AveragComboBox"))->setCurrentIndex(r.period > 1 ? 1 : 0);
        d->findChild<QComboBox *>(QStringLiteral("DurationComboBox"))->setCurrentIndex(2);
        auto *start = d->findChild<QPushButton *>(QStringLiteral("StartDataCollectButton"));
        if (!r.waitFor([&] { return demo::onTarget(c, "atc") && c.tracking(); }) ||
            (r.style != Style::Hand && !drive::waitForRest(w)))
            return r.fail(QStringLiteral("the SMR not on its stand"));
        start->click();
        if (d->state() != TempCompStart::State::Collecting)
            return r.fail(QStringLiteral("not collecting"));
        if (!r.waitFor([&] { return c.capture().committed >= kSamples; }))
            return r.fail(QStringLiteral("samples not taken"));
        start->click();
        d->reject();
    });
    QAction *action = mwtest::act(w, "actionTemperature_Comp");
    if (!action || !action->isEnabled())
        return r.fail(QStringLiteral("no temperature compensation entry"));
    action->trigger();
    if (!when.ran())
        r.fail(QStringLiteral("the window did not show"));
}

// A procedure its driver runs from the menu: paced, or each pick as soon as
// the SMR is set for it.
template <typename R> void fromMenu(Run &r, R &run, bool (*drive)(MainWindow &, R &))
{
    run.paced = r.style != Style::Hand;
    if (!drive(r.w, run))
        r.fail(run.failure);
}

void birdbath(Run &r, bool scaleBar)
{
    drive::BirdbathRun run;
    run.scaleBar = scaleBar;
    fromMenu(r, run, drive::birdbathFromMenu);
}

void smrCheck(Run &r)
{
    drive::SmrCheckRun run;
    fromMenu(r, run, drive::smrCheckFromMenu);
    for (const REALTIME_INFO &rt : run.records)
        if (r.failure.isEmpty())
            r.points.push_back({rt.x, rt.y, rt.z});
}

void fullQvc(Run &r)
{
    drive::QvcRun run;
    fromMenu(r, run, drive::qvcFromMenu);
}

void frontBack(Run &r)
{
    drive::FrontBackRun run;
    run.measures = 2;
    fromMenu(r, run, drive::frontBackFromMenu);
}

void onePoint(Run &r)
{
    drive::OnePointRun run;
    run.followOn.paced = r.style != Style::Hand;
    fromMenu(r, run, drive::onePointFromMenu);
}

struct Drive {
    const char *name;
    // The page table's classes whose samples it takes.
    std::vector<const char *> pages;
    // The averaging periods the intro allows, s: the shortest, one between
    // and the longest; {0}: the page's own, which the user does not choose.
    std::vector<double> periods;
    // A user's triggers at awkward moments: the page's button pressed then
    // (its own drive), or the procedure's picks each just after the SMR is
    // set for it.
    bool hand;
    // A user can close it part way (its own drive, not a whole procedure's).
    bool closable;
    void (*run)(Run &);
};

// The static page's intro sets no upper limit: the sigma page's longest
// stands for one.
const std::vector<Drive> &drives()
{
    static const std::vector<Drive> d{
        {"static", {"datacollection::staticMeasure"}, {1, 4, 10}, true, true, staticPoints},
        {"sigma", {"datacollection::sigmaMeasure"}, {1, 5, 10}, true, true, sigmaPoints},
        {"TTL", {"datacollection::ttlMeasure"}, {0}, false, true, ttlPoints},
        {"dynamic", {"datacollection::dynamicMeasure"}, {0}, false, true, dynamicStream},
        {"ADM verification, picks",
         {"AdmVrfProc"},
         {0},
         true,
         true,
         [](Run &r) { railPoints(r, false, true); }},
        {"ADM verification, stable points",
         {"AdmVrfStablePt"},
         {0},
         false,
         true,
         [](Run &r) { railPoints(r, false, false); }},
        {"ADM calibration, picks",
         {"ALCProcPage"},
         {0},
         true,
         true,
         [](Run &r) { railPoints(r, true, true); }},
        {"ADM calibration, stable points",
         {"ALCProcStablePt"},
         {0},
         false,
         true,
         [](Run &r) { railPoints(r, true, false); }},
        {"temperature compensation", {"TempCompStart"}, {1, 2}, true, true, temperatureSamples},
        {"birdbath", {"bbMeasOut", "bbtrkinsidewzd"}, {0}, true, false, [](Run &r) { birdbath(r, false); }},
        // Two picks at one nest start its series over: a user picks each
        // nest once the SMR rests on it.
        {"birdbath, scale bar", {"bbscalebar"}, {0}, false, false, [](Run &r) { birdbath(r, true); }},
        {"SMR check", {"SMRCheckBB", "SMRCheckBBAway"}, {0}, true, false, smrCheck},
        {"full QVC", {"QvcPosA", "QvcPosB", "QvcPosC", "QvcPosD"}, {0}, true, false, fullQvc},
        // Home pressed just after the SMR arrives at the far point.
        {"front/back check", {"FbMeasure"}, {0}, true, false, frontBack},
        {"one-point QVC", {"measure1PQVC"}, {0}, true, false, onePoint},
    };
    return d;
}

// Pages of the table whose acts take no sample of the tracker's: the
// alignment pages read the live record, the result page moves the station.
const std::vector<const char *> kNoSamples{"bbtrkalignwzd", "bbtrkaligninsidewzd", "bbtrkalignsbarwzd",
                                           "bbresultwzd"};

struct Case {
    int drive;
    double period;
    Style style;
    uint64_t seed;
};

// The rows of this shard (QV_SWEEP_SHARD=k/n), in a fixed order.
std::vector<Case> cases()
{
    std::vector<Case> all;
    for (int d = 0; d < int(drives().size()); ++d) {
        const Drive &drive = drives()[std::size_t(d)];
        for (double p : drive.periods)
            for (Style s : {Style::Program, Style::Hand})
                if (s == Style::Program || drive.hand)
                    all.push_back({d, p, s, kBaseSeed + all.size()});
        if (drive.closable)
            all.push_back(
                {d, drive.periods[drive.periods.size() / 2], Style::Closed, kBaseSeed + all.size()});
    }
    int shard = 0, shards = 1;
    const QByteArray spec = qgetenv("QV_SWEEP_SHARD");
    if (!spec.isEmpty()) {
        shard = spec.split('/').value(0).toInt();
        shards = qMax(1, spec.split('/').value(1).toInt());
    }
    std::vector<Case> out;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (int(i) % shards == shard)
            out.push_back(all[i]);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Style)

class TestOperatorProperty : public QObject, public DefaultTrackerRig {
    Q_OBJECT

private slots:
    void cleanup() { closeDefaultTracker(); }
    void everySampleTakingPageIsDriven();
    void samplesAndRests_data();
    void samplesAndRests();

private:
    QString check(const Run &run, uint64_t from);
};

// A page table entry that acts is driven here or takes no sample; a page
// driven here has its entry.
void TestOperatorProperty::everySampleTakingPageIsDriven()
{
    QStringList driven, missing;
    for (const Drive &d : drives())
        for (const char *page : d.pages) {
            driven << QLatin1String(page);
            if (!demo::entryFor(page) || !demo::entryFor(page)->act)
                missing << QStringLiteral("%1 (no act in the table)").arg(QLatin1String(page));
        }
    for (const demo::PageEntry &e : demo::pageTable()) {
        const QString name = QLatin1String(e.className);
        const bool free = std::any_of(kNoSamples.begin(), kNoSamples.end(),
                                      [&](const char *n) { return name == QLatin1String(n); });
        if (e.act && !driven.contains(name) && !free)
            missing << name;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

void TestOperatorProperty::samplesAndRests_data()
{
    QTest::addColumn<int>("drive");
    QTest::addColumn<double>("period");
    QTest::addColumn<Style>("style");
    QTest::addColumn<qulonglong>("seed");
    for (const Case &c : cases()) {
        const Drive &d = drives()[std::size_t(c.drive)];
        const QString period =
            c.period > 0 ? QStringLiteral(", %1 s").arg(c.period) : QStringLiteral(", its own period");
        QTest::newRow(qPrintable(QLatin1String(d.name) + period + QStringLiteral(", ") +
                                 QLatin1String(styleName(c.style))))
            << c.drive << c.period << c.style << qulonglong(c.seed);
    }
}

// One procedure from its menu entry, the operator carrying the SMR, then
// what the journal says of every sample and move.
void TestOperatorProperty::samplesAndRests()
{
    QFETCH(int, drive);
    QFETCH(double, period);
    QFETCH(Style, style);
    QFETCH(qulonglong, seed);
    const QByteArray given = qgetenv("QV_OPERATOR_SEED");
    if (!given.isEmpty())
        seed = given.toULongLong();
    openDefaultTracker(true, kScale, true, seed, kTrackerScale);
    if (QTest::currentTestFailed())
        return;
    MainWindow &w = *window;
    const zemsim::Control c = zemsim::control(w.device);
    const std::vector<zemsim::JournalEntry> before = c.journal();
    const uint64_t from = before.empty() ? 0 : before.back().seq;
    Hand hand(w, *demoOperator, style, seed, drives()[std::size_t(drive)].run != dynamicStream);
    Run run{w, *services, hand, style, period, {}, {}, {}};
    drives()[std::size_t(drive)].run(run);
    // The procedure over: no window but the main one, nothing measured or
    // carried any more, the operator reading the main window.
    const bool settled = progress::waitWhileProgressingOnTime(
        [&] {
            QWidget *modal = QApplication::activeModalWidget();
            return (!modal || modal == window.get()) && demoOperator->shownPage() == window.get() &&
                   !c.samplePending() && !c.smrWalking() && c.currentTask() == 0;
        },
        [&] { return run.progress(); });
    const int looked = demoOperator->looks() + 5;
    progress::waitForOnTime([&] { return demoOperator->looks() >= looked; });
    // What the journal shows first: a run that stalled mostly did so for it.
    QStringList failures{check(run, from)};
    if (!run.failure.isEmpty())
        failures << QStringLiteral("the run: ") + run.failure;
    if (!settled)
        failures << QStringLiteral("the procedure did not end: ") + run.progress();
    failures.removeAll(QString());
    const QString failure = failures.join(QLatin1String("; "));
    if (!failure.isEmpty()) {
        drive::printTrace(c);
        QFAIL(qPrintable(
            QStringLiteral("%1 (seed %2; the hand: %3)").arg(failure).arg(seed).arg(hand.moments())));
    }
}

// Empty, or what the journal shows amiss since the line `from`.
QString TestOperatorProperty::check(const Run &run, uint64_t from)
{
    const zemsim::Control c = zemsim::control(window->device);
    const std::vector<zemsim::JournalEntry> journal = c.journal();
    const samplejournal::Reading r = samplejournal::read(journal, from);
    QStringList wrong;
    if (r.spans.empty())
        wrong << QStringLiteral("no sample was taken");
    wrong << samplejournal::movesInsideSamples(r);
    // A home: no move from its start to its end but the hand's holding the
    // SMR into the nest (as it starts, or once a sample then being taken is
    // in), and it finds the SMR.
    std::set<uint64_t> carries;
    for (const zemsim::JournalEntry &e : journal)
        if (e.seq > from && e.thread == "operator" && e.args.rfind("SMR into nest ", 0) == 0)
            carries.insert(e.seq - 1);
    for (const zemsim::JournalEntry &e : journal) {
        if (e.seq <= from || e.thread != "GUI" || !mwtest::sameCall(e.name, "Home") || e.result != 0)
            continue;
        const auto end =
            std::find_if(r.taskEnds.begin(), r.taskEnds.end(), [&](const samplejournal::TaskEnd &t) {
                return t.seq > e.seq && t.code == TaskHome;
            });
        const uint64_t until = end == r.taskEnds.end() ? std::numeric_limits<uint64_t>::max() : end->seq;
        for (const samplejournal::Move &m : r.moves)
            if (m.seq > e.seq && m.seq < until && !carries.count(m.seq))
                wrong << QStringLiteral("the SMR moved at %1 s (%2) while the home of %3 s ran")
                             .arg(m.at, 0, 'f', 3)
                             .arg(QString::fromStdString(m.line))
                             .arg(e.simTime, 0, 'f', 3);
        if (end != r.taskEnds.end() && !end->ok) {
            const auto entry = std::find_if(journal.begin(), journal.end(),
                                            [&](const zemsim::JournalEntry &j) { return j.seq == end->seq; });
            if (entry != journal.end() && entry->args.find("aborted") == std::string::npos)
                wrong << QStringLiteral("the home of %1 s failed").arg(e.simTime, 0, 'f', 3);
        }
    }
    // Saved points where the SMR rested through a sample.
    for (const zemsim::Vec3 &p : run.points) {
        zemsim::Vec3 rest;
        const double d = samplejournal::fromNearestRest(r, p, &rest);
        if (!(d < kOnRest))
            wrong << QStringLiteral("the saved point %1 %2 %3 lies %4 mm from where the SMR rested")
                         .arg(p.x, 0, 'f', 3)
                         .arg(p.y, 0, 'f', 3)
                         .arg(p.z, 0, 'f', 3)
                         .arg(d, 0, 'f', 3);
    }
    for (double range : run.ranges) {
        double best = samplejournal::kNever;
        for (const samplejournal::Span &s : r.spans)
            if (s.rest && s.taken)
                best = std::min(best, std::fabs(range - std::sqrt(s.smr.x * s.smr.x + s.smr.y * s.smr.y +
                                                                  s.smr.z * s.smr.z)));
        if (!(best < kOnRest))
            wrong << QStringLiteral("the saved distance %1 mm is %2 mm off any rest")
                         .arg(range, 0, 'f', 3)
                         .arg(best);
    }
    // Where a page last asked for the SMR: on that place, or in the nest a
    // home took it into since.
    std::string asked;
    int nest = -1;
    for (const zemsim::JournalEntry &e : journal) {
        if (e.seq <= from || e.thread != "operator")
            continue;
        for (const char *lead : {"SMR to ", "SMR along to ", "SMR set down on "})
            if (e.args.rfind(lead, 0) == 0) {
                asked = e.args.substr(std::strlen(lead));
                nest = -1;
            }
        if (e.args.rfind("SMR into nest ", 0) == 0) {
            nest = std::atoi(e.args.c_str() + 14);
            asked.clear();
        }
    }
    if (nest >= 0 && c.smrNest() != nest)
        wrong << QStringLiteral("the SMR is not in nest %1, where the last home took it").arg(nest);
    if (!asked.empty() && (c.smrNest() >= 0 || !demo::onTarget(c, asked)))
        wrong << QStringLiteral("the SMR is not on %1, where a page last asked for it")
                     .arg(QString::fromStdString(asked));
    return wrong.join(QLatin1String("; "));
}

QTEST_MAIN(TestOperatorProperty)
#include "tst_operatorproperty.moc"
