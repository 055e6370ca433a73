// How the demo operator recognises each procedure from its device calls and
// what it does at each step. A later procedure adds its set to the list in
// demoProcedures(): start rules on the calls only it makes (a capture's mask
// and count, a call that opens its mode), rules per phase, end cues and the
// moves that tidy up. A set claims, by a rule without moves, the calls of its
// own procedure that would start another set.
#include "demoprocedures.h"

namespace zemsim {

namespace {

using Move = OperatorMove;
using Pattern = CuePattern;

// Capture masks and counts of the program's pages.
constexpr uint32_t kBirdbathMask = 0xE01C; // angles, laser distance, X, Y, Z
constexpr uint32_t kBirdbathCount = 6;
constexpr uint32_t kSmrCheckMask = 0x20E000; // X, Y, Z, ADM intensity
constexpr uint32_t kAdmMask = 0x600010;      // laser distance, ADM distance, ADM intensity
constexpr uint32_t kAdmVerificationCount = 5000;
constexpr uint32_t kStaticMask = 0xE01D;                 // time stamp, angles, laser distance, X, Y, Z
constexpr uint32_t kStaticSensorTargetMask = 0xF000E01D; // and the sensor target's angles
constexpr uint32_t kTtlMask = 0xE01F;                    // time stamp, mode, angles, laser distance, X, Y, Z
constexpr uint32_t kDynamicMask = 0x3E001;               // time stamp, X, Y, Z, air temperature and pressure

OperatorStop at(const char *target)
{
    return {Placement::atTarget(target)};
}

Move station(const char *setup)
{
    return Move::go({Placement::station(setup)});
}

std::vector<OperatorStop> rail(std::initializer_list<int> marks)
{
    std::vector<OperatorStop> route;
    for (int mark : marks)
        route.push_back({Placement::atTarget("rail" + std::to_string(mark))});
    return route;
}

// Homed to a nest, the tracker finds the SMR there.
OperatorRuleSet commonHabits()
{
    OperatorRuleSet set;
    set.name = "common";
    set.always = true;
    set.rules = {{"", Pattern::homeStarted(), {Move::intoHomedNest()}, ""}};
    return set;
}

// The birdbath wizard. Its set-up and alignment pages make no call at a pick:
// the operator knows them by the page's reads (Polling), tells them apart by
// what came before (the conventional set-up page writes the firmware version
// and the weather to the log; the scale-bar alignment homes when it is
// shown), and shows the targets in turn for the user to pick. The measuring
// pages' captures pace the rest.
OperatorRuleSet birdbath()
{
    const std::vector<OperatorStop> pair{at("T1"), at("T2")};
    const std::vector<OperatorStop> bar{at("bar1"), at("bar2")};
    const Pattern series = Pattern::capture(kBirdbathMask, kBirdbathCount, kBirdbathCount);
    const Pattern page = Pattern::polling();
    const Pattern head = Pattern::guiCall("getFirmwareVersion", "numbers");

    OperatorRuleSet set;
    set.name = "birdbath";
    set.starts = {
        {"", head, {}, "head"},
        {"", Pattern::polling(1), {station("scaleBar"), Move::present(bar)}, "bar-align"},
        // A measuring page whose set-up went unseen: the targets where the tracker stands.
        {"", series, {Move::visit(pair)}, "outside-measure"},
    };
    OperatorRule notBirdbath{"head", Pattern::guiCall(""), {}, ""};
    // The about dialog and the report read the firmware version too.
    notBirdbath.mistaken = true;
    set.rules = {
        {"head", Pattern::guiCall("getRTData"), {}, "conventional"},
        notBirdbath,
        {"", head, {}, "head"},
        // The outside alignment; it homes before its first read when the
        // tracker has not found the SMR yet.
        {"conventional", page, {station("outside"), Move::present(pair)}, "outside-align"},
        {"outside-align", series, {Move::visit(pair)}, "outside-measure"},
        {"outside-measure", series, {Move::visit(pair)}, ""},
        {"outside-measure", Pattern::lastSample(), {}, "outside-measured"},
        {"outside-measure", page, {Move::present(pair)}, "outside-align"},
        {"outside-measured", series, {Move::visit(pair)}, "outside-measure"},
        {"outside-measured", page, {station("inside"), Move::present(pair)}, "inside-align"},
        {"inside-align", series, {Move::visit(pair)}, "inside-measure"},
        {"inside-measure", series, {Move::visit(pair)}, ""},
        {"inside-measure", Pattern::lastSample(), {}, "inside-measured"},
        {"inside-measure", page, {Move::present(pair)}, "inside-align"},
        {"inside-measured", series, {Move::visit(pair)}, "inside-measure"},
        {"inside-measured", page, {Move::present(pair)}, "inside-align"},
        {"bar-align", series, {Move::visit(bar, 2)}, "bar-measure"},
        {"bar-measure", series, {Move::visit(bar, 2)}, ""},
        {"bar-measure", page, {Move::present(bar)}, "bar-align"},
    };
    // Every run ends with an abort; the tracker goes back to its own place.
    set.ends = {Pattern::anyCall("AbortTask")};
    set.endMoves = {station(""), Move::still()};
    return set;
}

// Six poses in the nest, one before each sample, then about 3 m away.
OperatorRuleSet smrCheck()
{
    std::vector<OperatorStop> poses;
    for (double roll : {0.0, 90.0, 180.0, 270.0})
        poses.push_back({Placement::pose(roll, 0.0)});
    poses.push_back({Placement::pose(0.0, -20.0)});
    poses.push_back({Placement::pose(0.0, 20.0)});
    const OperatorStop away{Placement::pose(0.0, 0.0), Placement::atTarget("away")};
    const Pattern inNest = Pattern::capture(kSmrCheckMask, 6, 6);
    const Pattern offNest = Pattern::capture(kSmrCheckMask, 1, 1);

    OperatorRuleSet set;
    set.name = "SMR check";
    set.starts = {{"", inNest, {Move::visit(poses)}, "birdbath"},
                  {"", offNest, {Move::visit({away})}, "away"}};
    set.rules = {{"", inNest, {Move::visit(poses)}, "birdbath"},
                 {"", offNest, {Move::visit({away})}, "away"}};
    set.ends = {Pattern::anyCall("AbortTask")};
    set.endMoves = {Move::go({Placement::pose(0.0, 0.0)}), Move::still()};
    return set;
}

// Points along the rail, one after each sample: the stable-point pages take
// them when the SMR comes to rest, the manual pages when the user picks.
OperatorRuleSet admVerification()
{
    const Pattern capture = Pattern::capture(kAdmMask, kAdmVerificationCount, kAdmVerificationCount);
    const std::vector<OperatorStop> route =
        rail({2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000});
    OperatorRuleSet set;
    set.name = "ADM verification";
    // Finish makes no call; the wizard's pages poll while they are shown.
    set.endsWhenQuiet = true;
    Pattern sample;
    sample.kind = CueKind::SampleTaken;
    sample.sigma = -1;
    set.resumes = {Pattern::guiCall("TrackerFIFOinformation"), Pattern::guiCall("GetRTData"), sample};
    set.starts = {{"", capture, {station("rail"), Move::walk(route)}, "rail"}};
    set.rules = {
        {"", capture, {station("rail"), Move::walk(route)}, "rail"},
        // The log block of a pick page.
        {"", Pattern::guiCall("getFirmwareVersion"), {}, ""},
    };
    set.ends = {Pattern::anyCall("AbortTask")};
    set.endMoves = {Move::still()};
    return set;
}

// The calibration mode opens the procedure; the points span the rail.
OperatorRuleSet admCalibration()
{
    const Pattern capture = Pattern::capture(kAdmMask, 1, kAdmVerificationCount - 1);
    const std::vector<OperatorStop> route =
        rail({2000, 6000, 10000, 14000, 18000, 20000, 16000, 12000, 8000, 4000});
    OperatorRuleSet set;
    set.name = "ADM linear calibration";
    set.starts = {
        {"", Pattern::anyCall("setADMCalibFlag", "true"), {}, "calibrating"},
        {"", capture, {station("rail"), Move::walk(route)}, "calibrating"},
    };
    set.rules = {
        {"", capture, {station("rail"), Move::walk(route)}, "calibrating"},
        // The result page waits for the SMR in the birdbath, and logs.
        {"", Pattern::polling(), {}, ""},
        {"", Pattern::guiCall("getFirmwareVersion"), {}, ""},
    };
    // Finish and Cancel both leave the calibration mode with it.
    set.ends = {Pattern::anyCall("skipABCalibration", "false")};
    set.endMoves = {Move::still()};
    return set;
}

// The home manager's remote homes and the jog dialog's target search: the
// user holds the SMR where the tracker will look for it.
OperatorRuleSet deviceUtilities()
{
    OperatorRuleSet set;
    set.name = "device utilities";
    set.always = true;
    set.rules = {{"", Pattern::lookStarted(), {Move::whereLooked()}, ""}};
    return set;
}

// The full QVC where the tracker stands: the SMR from its nest to A, and
// after each pick, once the tracker follows it again, along to the next
// position.
OperatorRuleSet fullQvc()
{
    const Pattern pick = Pattern::guiCall("QVCPick");
    OperatorRuleSet set;
    set.name = "full QVC";
    set.starts = {{"", Pattern::guiCall("startQVC", "2"), {Move::goOnceTracking(at("qvcA"), false)}, "A"}};
    set.rules = {
        {"A", pick, {Move::goOnceTracking(at("qvcB"), true)}, "B"},
        {"B", pick, {Move::goOnceTracking(at("qvcC"), true)}, "C"},
        {"C", pick, {Move::goOnceTracking(at("qvcD"), true)}, "D"},
        {"D", pick, {}, "computing"},
        // The position pages read the tracker while they wait.
        {"", Pattern::polling(), {}, ""},
    };
    // Every way out aborts; an accepted wizard homes, and the SMR goes into
    // the nest as for any home.
    set.ends = {Pattern::anyCall("AbortTask")};
    set.endMoves = {Move::still()};
    return set;
}

// Free targets the measurement wizards are shown: where a user would put
// the SMR on its stand.
std::vector<OperatorStop> measuringPlaces()
{
    return {at("T1"), at("away"), at("T2"), at("far")};
}

// Static points: from one place to the next after each sample, resting at
// each, so that the page takes them by itself (and the user may trigger).
OperatorRuleSet staticMeasurement()
{
    const Pattern points = Pattern::capture(kStaticMask, 1, UINT32_MAX);
    const Pattern sensorTarget = Pattern::capture(kStaticSensorTargetMask, 1, UINT32_MAX);
    OperatorRuleSet set;
    set.name = "static measurement";
    set.starts = {{"", points, {Move::walk(measuringPlaces())}, "measuring"},
                  {"", sensorTarget, {Move::walk(measuringPlaces())}, "measuring"}};
    set.ends = {Pattern::anyCall("stopMeasure")};
    set.endMoves = {Move::still()};
    return set;
}

// Sigma points: the first trigger opens the measurement; after its result,
// and after each one from then on, on to the next place, where the page
// triggers once the SMR rests. The first move waits for the page to have
// watched the SMR a while: only then does a return to rest count.
OperatorRuleSet sigmaMeasurement()
{
    Pattern result;
    result.kind = CueKind::SampleTaken;
    result.sigma = 1;
    OperatorRuleSet set;
    set.name = "sigma measurement";
    set.starts = {{"", Pattern::guiCall("startSigmaMeasure"), {}, "first"}};
    set.rules = {{"first", result, {Move::walk(measuringPlaces())}, "measuring"}};
    set.ends = {Pattern::anyCall("stopMeasure")};
    set.endMoves = {Move::still()};
    return set;
}

// A signal generator on the controller's trigger input while the page waits
// for pulses.
OperatorRuleSet ttlMeasurement()
{
    constexpr double kPulsePeriod = 0.05; // s
    OperatorRuleSet set;
    set.name = "TTL measurement";
    set.starts = {{"", Pattern::capture(kTtlMask, 1, UINT32_MAX), {Move::pulses(kPulsePeriod)}, "pulses"}};
    set.ends = {Pattern::anyCall("stopTTL")};
    set.endMoves = {Move::pulses(0), Move::still()};
    return set;
}

// The SMR in motion while the stream runs.
OperatorRuleSet dynamicMeasurement()
{
    OperatorRuleSet set;
    set.name = "dynamic measurement";
    set.starts = {
        {"", Pattern::capture(kDynamicMask, 1, UINT32_MAX), {Move::tour(measuringPlaces())}, "moving"}};
    set.ends = {Pattern::anyCall("stopMeasure")};
    set.endMoves = {Move::still()};
    return set;
}

// The one-point QVC and the front/back sight check. Their measuring pages
// read the tracker while they wait for "Measure", the one-point page right
// after the main window's home and record, the front/back page with no home
// of its own before: the operator carries the SMR out to the far point
// (beyond 2 m, level) once the tracker follows it. The diagnosis window
// reads the same way once it has read the accessory; the scale-bar
// birdbath's page homes once more when it is shown: neither is a sight page.
// A home the page makes while it reads (its Home button, a re-home after a
// loss, the home after a time-out) brings the SMR in; once the page reads
// the tracked SMR again, out it goes. The wizards make no call when they
// close: the set ends when the pages' reads stop.
OperatorRuleSet sightChecks()
{
    const Move out = Move::goOnceTracking(at("far"), false);
    Pattern page = Pattern::polling(0);
    page.notAfter = "getModel";
    OperatorRuleSet set;
    set.name = "sight checks";
    set.endsWhenQuiet = true;
    OperatorRule start{"", page, {out}, ""};
    start.onlyWhenNoneCurrent = true;
    set.starts = {start};
    set.rules = {
        {"", Pattern::polling(), {out}, ""},
        {"", Pattern::pollingResumed(), {out}, ""},
        // The log block written with each result.
        {"", Pattern::guiCall("getBKCheckingResult"), {}, "result"},
        {"result", Pattern::guiCall("getFirmwareVersion"), {}, ""},
    };
    set.endMoves = {Move::still()};
    return set;
}

// The ADM temperature compensation: from the birdbath to its stand in
// front of the tracker once the dialog starts, and left there for the hours
// of the collection.
OperatorRuleSet temperatureCompensation()
{
    OperatorRuleSet set;
    set.name = "temperature compensation";
    // The SMR stays on its stand when the dialog closes.
    set.endsWhenQuiet = true;
    set.starts = {{"", Pattern::guiCall("getNewThermalCompValues"), {Move::go(at("atc"))}, "collecting"}};
    set.rules = {{"", Pattern::guiCall("getNewThermalCompValues"), {Move::go(at("atc"))}, ""}};
    set.endMoves = {Move::still()};
    return set;
}

} // namespace

std::vector<OperatorRuleSet> demoProcedures()
{
    return {commonHabits(),           birdbath(),         smrCheck(),       admVerification(),
            admCalibration(),         deviceUtilities(),  fullQvc(),        sightChecks(),
            staticMeasurement(),      sigmaMeasurement(), ttlMeasurement(), dynamicMeasurement(),
            temperatureCompensation()};
}

} // namespace zemsim
