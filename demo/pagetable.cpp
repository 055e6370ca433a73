#include "pagetable.h"

#include "core/textwidget.h"
#include "datacollection/measurementpage.h"
#include "datacollection/sigmameasure.h"
#include "wizards/distance/admpickpage.h"
#include "wizards/distance/smrcheckpickpage.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace demo {

namespace {

using zemsim::Vec3;

// A person reads a page before acting on it.
constexpr double kReaction = 0.3; // s
// Along a route, mm/s.
constexpr double kWalkSpeed = 500.0;
// Looks at a page (one per 20 ms of the program's time) before a person
// gives up waiting for it to take a point: 8 s.
constexpr int kPatienceLooks = 400;
// Lifted off a place toward the tracker by this much, mm: more than the
// 1 mm a page's rest watch lets a resting target move.
constexpr double kLift = 30.0;
// Looks the SMR is held lifted: long enough for a page that reads the
// tracker every 50 ms of the program's time to see it off its place.
constexpr int kLiftLooks = 5;
// Lifts at one place before a person stops trying: a page that takes no
// point there (a tracker that refuses it) is left to the user.
constexpr int kLifts = 3;

double apart(const Vec3 &a, const Vec3 &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

bool read(const PageVisit &v)
{
    return v.shownFor >= kReaction;
}

// Read, and the tracker has followed the SMR with no task running for a
// moment: a page that homes again right after a home does so first.
bool ready(const PageVisit &v)
{
    return read(v) && v.trackedFor >= kReaction;
}

// The SMR onto the target, unless it sits there already.
void seat(PageVisit &v, const std::string &target)
{
    if (handsOff(v.sim))
        return;
    v.target = target;
    if (onTarget(v.sim, target))
        return;
    v.sim.seatSmrAtTarget(target);
    v.sim.note("SMR to " + target);
}

// Walked on from where it is to the target, set down there off it by a
// new draw of the seating scatter.
void walkOn(PageVisit &v, const std::string &target)
{
    v.sim.walkSmrToTarget(target, kWalkSpeed);
    v.sim.note("SMR along to " + target);
}

// Neither on its target nor on its way there: a sample stopped it on the
// way (or a home took it into a nest).
bool stoppedShort(const PageVisit &v)
{
    return !v.target.empty() && !onTarget(v.sim, v.target) && !v.sim.smrWalking() && v.liftedAt < 0;
}

// The SMR to the target for step, once per step and target, and again when
// a home has brought it into a nest meanwhile: carried out of a nest (a walk
// away from it turns the beam faster than the tracker follows), walked
// from elsewhere; walked on where a sample stopped it on the way.
void goTo(PageVisit &v, int step, const std::string &target)
{
    if (handsOff(v.sim))
        return;
    const bool inNest = v.sim.smrNest() >= 0;
    if (v.moved == step && v.target == target && !inNest) {
        if (stoppedShort(v))
            walkOn(v, target);
        return;
    }
    v.moved = step;
    v.target = target;
    v.arrivedAt = -1;
    v.liftedAt = -1;
    v.lifts = 0;
    // Where time moves only with the program's calls, a walk would wait on
    // them: carried there at once.
    if (inNest || v.sim.timeMode() == zemsim::TimeMode::Stepping) {
        v.sim.seatSmrAtTarget(target);
        v.sim.note("SMR to " + target);
        return;
    }
    walkOn(v, target);
}

// A page that takes its point once the SMR comes to rest misses a rest it
// has not yet watched the beam long enough for: a person who sees no sample
// taken a while after the SMR got to its place lifts it off toward the
// tracker and sets it down there again, a few times at most. A sample begun
// there (the page's or the user's, in or still being averaged) is the
// page's point: no new rest is made for it.
void restOn(PageVisit &v, int step)
{
    if (v.moved != step || handsOff(v.sim))
        return;
    if (v.liftedAt >= 0) {
        if (v.looks - v.liftedAt < kLiftLooks)
            return;
        v.liftedAt = -1;
        v.arrivedAt = v.looks;
        v.sim.seatSmrAtTarget(v.target);
        v.sim.note("SMR to " + v.target);
        return;
    }
    if (!onTarget(v.sim, v.target))
        return;
    if (v.arrivedAt < 0) {
        v.arrivedAt = v.looks;
        v.begunThere = v.sim.samplesBegun();
    }
    if (v.sim.samplesBegun() != v.begunThere || v.lifts >= kLifts || v.looks - v.arrivedAt <= kPatienceLooks)
        return;
    const Vec3 at = v.sim.smrPosition();
    const Vec3 tracker = v.sim.stationPosition();
    const double range = apart(tracker, at);
    if (!(range > kLift))
        return;
    const double f = kLift / range;
    v.liftedAt = v.looks;
    ++v.lifts;
    v.sim.applyPlacement(zemsim::Placement::at(
        {at.x + (tracker.x - at.x) * f, at.y + (tracker.y - at.y) * f, at.z + (tracker.z - at.z) * f}));
    v.sim.note("SMR lifted off " + v.target);
}

// Where a user puts the SMR on its stand for a measurement.
const std::array<const char *, 4> kPlaces{{"T1", "away", "T2", "far"}};

// True when the station stands at the set-up; else moves it there.
bool stationAt(PageVisit &v, const char *setup)
{
    if (v.sim.stationAt(setup))
        return true;
    if (handsOff(v.sim))
        return false;
    v.sim.moveStation(setup);
    v.sim.note(std::string("station to ") + (*setup ? setup : "its own place"));
    return false;
}

QString readout(const PageVisit &v, const char *name)
{
    auto *w = v.page->findChild<TextWidget *>(QLatin1String(name));
    return w ? w->text : QString();
}

// An alignment page: the first pick's target while the first readout asks
// for a pick, the second's while the second does; nothing once both are done.
void alignment(PageVisit &v, const char *setup, const char *first, const char *second)
{
    if (!read(v) || !stationAt(v, setup) || !ready(v))
        return;
    const bool firstAsked = !readout(v, "trk1Val").isEmpty() && readout(v, "trk2Val").isEmpty();
    const bool secondAsked = readout(v, "trk1Val").isEmpty() && !readout(v, "trk2Val").isEmpty();
    if (firstAsked)
        seat(v, first);
    else if (secondAsked)
        seat(v, second);
}

// A measuring page's triggered series: the targets alternate, the next one
// once the page has taken the sample on this one.
void series(PageVisit &v, const char *setup, const char *first, const char *second)
{
    if (!read(v) || !stationAt(v, setup) || !ready(v))
        return;
    const zemsim::CaptureState c = v.sim.capture();
    if (!c.armed || c.committed >= c.count)
        return;
    seat(v, c.committed % 2 ? second : first);
}

// The SMR check's six poses in the nest, one per pick the page prompts for,
// each once the tracker holds the SMR with no home running: a pick taken
// while the home that brought it into the nest still runs would read it
// before the home sets the distance there.
void smrCheckPoses(PageVisit &v)
{
    static const std::array<std::array<double, 2>, 6> kPoses{
        {{0.0, 0.0}, {90.0, 0.0}, {180.0, 0.0}, {270.0, 0.0}, {0.0, -20.0}, {0.0, 20.0}}};
    auto *page = qobject_cast<SmrCheckPickPage *>(v.page);
    if (!page || !ready(v) || handsOff(v.sim))
        return;
    const int k = page->pickCount();
    if (k >= int(kPoses.size()) || v.moved == k)
        return;
    v.moved = k;
    const auto &pose = kPoses[std::size_t(k)];
    v.sim.setSmrOrientation(pose[0], pose[1]);
    v.sim.note("SMR turned to roll " + std::to_string(int(pose[0])) + ", tilt " +
               std::to_string(int(pose[1])));
}

void smrCheckAway(PageVisit &v)
{
    if (!read(v) || handsOff(v.sim))
        return;
    if (v.moved < 0) {
        v.moved = 0;
        v.sim.setSmrOrientation(0.0, 0.0);
    }
    if (ready(v))
        seat(v, "away");
}

// An ADM pick page: along the rail to the next mark once the page has taken
// its point at the one before; a stable-point page, on past a mark where it
// took none.
template <std::size_t N> void rail(PageVisit &v, const std::array<const char *, N> &marks, bool stablePoints)
{
    auto *page = qobject_cast<AdmPickPage *>(v.page);
    if (!page || !read(v) || !stationAt(v, "rail") || !ready(v))
        return;
    const int k = page->lastCollected;
    goTo(v, k, marks[std::size_t(k) % N]);
    if (stablePoints)
        restOn(v, k);
}

const std::array<const char *, 10> kVerificationMarks{{"rail2000", "rail4000", "rail6000", "rail8000",
                                                       "rail10000", "rail12000", "rail14000", "rail16000",
                                                       "rail18000", "rail20000"}};
const std::array<const char *, 10> kCalibrationMarks{{"rail2000", "rail6000", "rail10000", "rail14000",
                                                      "rail18000", "rail20000", "rail16000", "rail12000",
                                                      "rail8000", "rail4000"}};

// Static points: on to the next place once the page has taken a point,
// and no more once all are in.
void staticPoints(PageVisit &v)
{
    if (!ready(v) || handsOff(v.sim))
        return;
    const zemsim::CaptureState c = v.sim.capture();
    if (!c.armed || c.committed >= c.count)
        return;
    const int k = int(c.committed);
    // Points taken on the way (the user's, or the page's once the SMR held
    // still): on to the place it was walking to.
    if (v.moved >= 0 && v.moved != k && stoppedShort(v)) {
        v.between += k - v.moved;
        v.moved = k;
    }
    goTo(v, k, kPlaces[std::size_t(k - v.between) % kPlaces.size()]);
    restOn(v, k);
}

// Sigma points: the first where the user triggered, then on to the next
// place after each result.
void sigmaPoints(PageVisit &v)
{
    auto *page = qobject_cast<datacollection::sigmaMeasure *>(v.page);
    if (!page || !ready(v) || page->resultCount() < 1)
        return;
    const int k = page->resultCount();
    goTo(v, k, kPlaces[std::size_t(k - 1) % kPlaces.size()]);
    restOn(v, k);
}

// A target in motion while the stream runs: through the places and back,
// a few times.
void dynamicTour(PageVisit &v)
{
    auto *page = qobject_cast<datacollection::MeasurementPage *>(v.page);
    if (!page || !ready(v))
        return;
    if (!page->timerRunning()) {
        v.moved = -1;
        return;
    }
    if (v.moved == 1 || handsOff(v.sim))
        return;
    v.moved = 1;
    // Someone already carrying it about is left to it.
    if (v.sim.smrWalking())
        return;
    // The tour ends there.
    v.target = kPlaces[0];
    std::vector<Vec3> path;
    for (int round = 0; round < 3; ++round) {
        for (const char *place : kPlaces)
            path.push_back(v.sim.targetPosition(place));
        path.push_back(v.sim.targetPosition(kPlaces[0]));
    }
    v.sim.moveSmr(path, kWalkSpeed);
    v.sim.note("SMR carried round the places");
}

// A signal generator on the trigger input while the page listens.
void ttlPulses(PageVisit &v)
{
    constexpr double kPeriod = 0.05; // s
    constexpr int kBurst = 20;
    auto *page = qobject_cast<datacollection::MeasurementPage *>(v.page);
    if (!page || !read(v) || !page->timerRunning() || !v.sim.switches().ttl)
        return;
    const double now = v.sim.now();
    if (now < v.lastAct + kBurst * kPeriod)
        return;
    v.lastAct = now;
    v.sim.injectTtlPulses(kBurst, kPeriod);
}

const std::vector<PageEntry> kTable{
    {"MainWindow", nullptr},
    // The birdbath.
    {"bbPreintrowzd", nullptr},
    {"bbintropagewzd", nullptr},
    {"bbtrkalignwzd", [](PageVisit &v) { alignment(v, "outside", "T1", "T2"); }},
    {"bbMeasOut", [](PageVisit &v) { series(v, "outside", "T1", "T2"); }},
    {"bbcomments", nullptr},
    {"bbtrkaligninsidewzd", [](PageVisit &v) { alignment(v, "inside", "T1", "T2"); }},
    {"bbtrkinsidewzd", [](PageVisit &v) { series(v, "inside", "T1", "T2"); }},
    {"bbsbarcomments", nullptr},
    {"bbinputdist", nullptr},
    {"bbtrkalignsbarwzd", [](PageVisit &v) { alignment(v, "scaleBar", "bar1", "bar2"); }},
    {"bbscalebar", [](PageVisit &v) { series(v, "scaleBar", "bar1", "bar2"); }},
    {"bbresultwzd",
     [](PageVisit &v) {
         if (read(v))
             stationAt(v, "");
     }},
    // The SMR check.
    {"SMRCheckInputInfo", nullptr},
    {"SMRCheckBB", smrCheckPoses},
    {"SMRCheckBBAway", smrCheckAway},
    {"SMRCheckResult", nullptr},
    // The ADM verification and linear calibration.
    {"admvfrintro", nullptr},
    {"AdmVrfProc", [](PageVisit &v) { rail(v, kVerificationMarks, false); }},
    {"AdmVrfStablePt", [](PageVisit &v) { rail(v, kVerificationMarks, true); }},
    {"AdmVrfResult", nullptr},
    {"ALCIntroPage", nullptr},
    {"ALCProcPage", [](PageVisit &v) { rail(v, kCalibrationMarks, false); }},
    {"ALCProcStablePt", [](PageVisit &v) { rail(v, kCalibrationMarks, true); }},
    {"ALCResultPage", nullptr},
    // The full QVC: each position on its page.
    {"QvcIntro", nullptr},
    {"QvcPosA", [](PageVisit &v) { ready(v) ? seat(v, "qvcA") : void(); }},
    {"QvcPosB", [](PageVisit &v) { ready(v) ? seat(v, "qvcB") : void(); }},
    {"QvcPosC", [](PageVisit &v) { ready(v) ? seat(v, "qvcC") : void(); }},
    {"QvcPosD", [](PageVisit &v) { ready(v) ? seat(v, "qvcD") : void(); }},
    {"QvcResult", nullptr},
    // The sight checks: the far point, beyond 2 m and level.
    {"FbIntro", nullptr},
    {"FbMeasure", [](PageVisit &v) { ready(v) ? seat(v, "far") : void(); }},
    {"FbResult", nullptr},
    {"intro1PQVC", nullptr},
    {"measure1PQVC", [](PageVisit &v) { ready(v) ? seat(v, "far") : void(); }},
    {"conclude1PQVC", nullptr},
    // The measurements.
    {"datacollection::staticIntro", nullptr},
    {"datacollection::staticMeasure", staticPoints},
    {"datacollection::sigmaIntro", nullptr},
    {"datacollection::sigmaMeasure", sigmaPoints},
    {"datacollection::dynamicIntro", nullptr},
    {"datacollection::dynamicMeasure", dynamicTour},
    {"datacollection::ttlIntro", nullptr},
    {"datacollection::ttlMeasure", ttlPulses},
    // The diagnostic data wizard: the SMR tracked in its nest.
    {"diagnosticDataIntro", nullptr},
    {"diagnosticDataSelect", nullptr},
    {"diagnosticDataMeasure", nullptr},
    // The servo and encoder procedures work on the SMR in its nest; the
    // temperature compensation on its stand in front of the tracker.
    {"PID_tuning", nullptr},
    {"pidcalidlg", nullptr},
    {"laseraligndlg", nullptr},
    {"krw_encoder_calib", nullptr},
    {"TempCompStart", [](PageVisit &v) { ready(v) ? seat(v, "atc") : void(); }},
};

} // namespace

const std::vector<PageEntry> &pageTable()
{
    return kTable;
}

bool handsOff(const zemsim::Control &sim)
{
    return sim.samplePending();
}

bool onTarget(const zemsim::Control &sim, const std::string &target)
{
    // Seated within microns; a lift is centimetres.
    constexpr double kOnTarget = 1.0; // mm
    return apart(sim.smrPosition(), sim.targetPosition(target)) < kOnTarget;
}

const PageEntry *entryFor(const char *className)
{
    for (const PageEntry &e : kTable) {
        if (std::strcmp(e.className, className) == 0)
            return &e;
    }
    return nullptr;
}

} // namespace demo
