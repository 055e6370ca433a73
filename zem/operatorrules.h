// The vocabulary of the demo operator's rules: what it notices of the
// tracker's use (cues), the cues a rule waits for (patterns), what it does
// then (moves), and one procedure's rules together (a rule set). The rule
// sets themselves are data (demoprocedures.cpp); the engine that follows
// them is DemoOperator.
#pragma once

#include "zem/ZEMSimControl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zemsim {

enum class CueKind {
    Call,           // a device call, by its journal name and arguments
    HomeStarted,    // an accepted Home towards `nest`, ending at `end`
    CaptureStarted, // a capture armed with `mode`, `mask` (word 0) and `count`
    Triggered,      // a trigger scheduled sample `index`, due at `due`
    SampleTaken,    // sample `index` of the capture was taken, or (`sigma`) result `index` of a
                    // sigma run: a trigger schedules both when a capture is armed
    Polling,        // the program's own thread reads the tracker again and again without
                    // polling a capture: a page that waits for the user's pick; `resumed`:
                    // reads of the tracked SMR again after a home made while they went on
    LookStarted,    // an accepted remote home or target search: the tracker looks for the
                    // SMR at `point` (world mm) when it ends at `end`
};

struct OperatorCue {
    CueKind kind = CueKind::Call;
    double time = 0; // simulated seconds
    std::string call;
    std::string args;
    bool gui = false; // Call: made on the thread that built the device
    int nest = -1;
    double end = 0;
    int mode = 0;
    uint32_t mask = 0;
    uint32_t count = 0;
    int index = -1;
    double due = 0;
    bool sigma = false; // SampleTaken
    bool afterHome = false; // Polling: the reads began right after a page's own Home, one made
                            // after the record the main window reads once its home is over
    bool resumed = false;   // Polling: see CueKind
    std::string before;     // Polling: the program thread's last call before the reads
    Vec3 point;             // LookStarted
};

// A cue a rule waits for; fields left unset match anything.
struct CuePattern {
    CueKind kind = CueKind::Call;
    std::string call; // Call: empty matches any call
    std::string args; // Call: as journalled; empty matches any
    bool guiOnly = false;
    uint32_t mask = 0; // CaptureStarted: 0 matches any
    uint32_t countMin = 0, countMax = UINT32_MAX;
    int afterHome = -1;    // Polling: 0 or 1; -1 either
    bool resumed = false;  // Polling: only reads resumed after a home, else only a new run
    std::string notAfter;  // Polling: not reads that follow this call (a window's opening read)
    bool lastStop = false; // SampleTaken: only the sample of the route's last stop
    int sigma = 0;         // SampleTaken: 0 a capture's sample, 1 a sigma result, -1 either

    // lastStop is the engine's to judge: it knows the route.
    bool matches(const OperatorCue &cue) const;

    static CuePattern guiCall(const std::string &name, const std::string &args = {});
    static CuePattern anyCall(const std::string &name, const std::string &args = {});
    static CuePattern capture(uint32_t mask, uint32_t countMin, uint32_t countMax);
    static CuePattern polling(int afterHome = -1);
    static CuePattern pollingResumed();
    static CuePattern homeStarted();
    static CuePattern lastSample();
    static CuePattern lookStarted();
};

// What the operator does at one place of a route, all at once.
using OperatorStop = std::vector<Placement>;

struct OperatorMove {
    enum Kind {
        Goto,    // the stop now (after the reaction time); a station moves only when it stands elsewhere
        Nest,    // the SMR into the nest being homed, before the homing ends
        Visit,   // a triggered capture: stop k is reached before sample k falls due, and the next
                 // one is taken up once sample k is in
        Walk,    // after each sample, along the route to its next stop at the operator's speed
                 // (back again after the last)
        Present, // to and fro between the stops, resting at each, for a page that picks the
                 // live reading at a click it does not tell the tracker about
        Still,   // the route ends where the SMR is
        Tour,    // carried to the first stop, then on without a stop through the others and back, a
                 // few times, at the operator's speed: a target in motion for a continuous capture
        Pulses,  // a signal generator on the trigger input, a pulse every `period` s (0: off)
        Look,    // the SMR where the tracker looks for it, before it gets there
    };
    Kind kind = Goto;
    std::vector<OperatorStop> route;
    int stops = 0; // Visit: stops per capture (0: as many as the capture takes)
    // Goto: only once the tracker follows the SMR and no task runs; walking:
    // along at the operator's speed instead of carried there at once.
    bool whenTracking = false;
    bool walking = false;
    double period = 0; // Pulses

    static OperatorMove go(const OperatorStop &stop);
    static OperatorMove goOnceTracking(const OperatorStop &stop, bool walking);
    static OperatorMove intoHomedNest();
    static OperatorMove visit(const std::vector<OperatorStop> &route, int stops = 0);
    static OperatorMove walk(const std::vector<OperatorStop> &route);
    static OperatorMove present(const std::vector<OperatorStop> &route);
    static OperatorMove still();
    static OperatorMove tour(const std::vector<OperatorStop> &route);
    static OperatorMove pulses(double period);
    static OperatorMove whereLooked();
};

struct OperatorRule {
    std::string from; // the set's phase; empty: any
    CuePattern on;
    std::vector<OperatorMove> moves; // none: the cue is only claimed
    std::string to;                  // the set's phase afterwards; empty: unchanged
    // A start rule: only while no procedure is being followed, for a cue
    // that other procedures' pages give too.
    bool onlyWhenNoneCurrent = false;
    // The set's own rule: what was taken for its procedure's opening was
    // another window's; the set ends (its end moves are not made).
    bool mistaken = false;
};

// One procedure. A cue goes first to the sets marked always, then to the
// current set: its first rule that matches acts. A cue the current set has
// no rule for may start another set (its first matching start rule), which
// ends the current one. A set also ends on one of its end cues; its end
// moves then tidy up. A set claims the cues of its own procedure that would
// start another set by giving them a rule without moves. A set whose
// procedure makes no call when it closes ends once the program thread has
// been quiet a while (endsWhenQuiet). Moves a set has planned but not made
// are dropped when it ends. A set with cues in `resumes` only rests when
// quiet: it finishes the step it has begun and takes no other, claims
// nothing, and one of those cues (its page polling again, a sample of its
// capture) takes it up where it was; another procedure's start ends it.
struct OperatorRuleSet {
    std::string name;
    bool always = false;
    bool endsWhenQuiet = false;
    std::vector<CuePattern> resumes;
    std::vector<OperatorRule> starts;
    std::vector<OperatorRule> rules;
    std::vector<CuePattern> ends;
    std::vector<OperatorMove> endMoves;
};

} // namespace zemsim
