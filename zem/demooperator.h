// The demo operator: a simulated person who does with the SMR, the station
// and the rail target what the program's pages ask, a moment after the
// tracker's use shows what they ask. It sees only the device calls (as
// cues) and follows rule sets, one per procedure (demoprocedures.cpp).
// Not locked: the simulator calls it under its mutex.
#pragma once

#include "operatorrules.h"
#include "operatorworld.h"
#include "simconfig.h"

#include <limits>
#include <string>
#include <vector>

namespace zemsim {

class DemoOperator {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    // A page counts as waiting for a pick after this many reads in a row.
    static constexpr int kPollingReads = 3;
    // The program thread counts as quiet (its procedure's window closed)
    // after this long without a call, and, while the program's sampler
    // reads, this many of its reads: a busy program thread under load is
    // not a closed window.
    static constexpr double kQuietSeconds = kDemoQuietSeconds;
    static constexpr long kQuietSamplerReads = kDemoQuietSamplerReads;
    // After a task report the program's answer to it is awaited longer: a
    // page under load may take a while to read the result it was told of.
    static constexpr long kQuietAfterReportReads = kDemoQuietAfterReportReads;

    explicit DemoOperator(std::vector<OperatorRuleSet> sets);

    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }
    void setPace(const OperatorPace &pace) { m_pace = pace; }
    // Forgets the procedure under way and every move not yet made.
    void reset();

    void cue(const OperatorCue &cue, OperatorWorld &world);
    // The earliest time a move can be made; kNever for none.
    double nextDue(const OperatorWorld &world) const;
    // Makes the moves due by t.
    void runDue(double t, OperatorWorld &world);
    // A task report was handed to the program at time t.
    void reportDelivered(double t);

    // The procedure being followed and its step (empty: none).
    std::string procedure() const;
    std::string phase() const { return m_phase; }

private:
    struct Pending {
        double at = 0;
        double deadline = kNever; // made then whatever the guard says
        bool needsTracking = false;
        long minReads = 0; // and the page has read the tracked SMR this often
        bool walk = false;
        OperatorStop stop;
        int index = -1; // the route's stop; -1: not the route's
        int owner = -1; // the set whose move it is; -1: a habit's, made whatever follows
    };
    struct Route {
        OperatorMove::Kind kind = OperatorMove::Still;
        std::vector<OperatorStop> stops;
        int limit = 0; // Visit: stops per capture
        int at = -1;   // the stop the SMR was last taken to; -1: elsewhere
        int last = -1; // Walk: the last stop reached, kept through a homing
        int direction = 1;
        bool reached = false; // some stop was reached since the route began
        bool onSigma = false; // its samples are a sigma run's results, not a capture's
        double lastDue = 0;   // Visit: when the last scheduled sample falls due
        double arrived = 0;   // Present
        long readsAtArrival = 0;
        long readsAtStart = 0;
        std::vector<Pending> moves; // in the order of their stops
    };

    void handle(const OperatorCue &cue, OperatorWorld &world);
    void watchReads(const OperatorCue &cue, OperatorWorld &world);
    // The first rule that matches acts; phased: the rules of the current set.
    bool follow(const std::vector<OperatorRule> &rules, const OperatorCue &cue, OperatorWorld &world,
                bool phased, int owner);
    bool matches(const CuePattern &pattern, const OperatorCue &cue) const;
    void perform(const OperatorMove &move, const OperatorCue &cue, OperatorWorld &world, int owner);
    void endCurrent(const OperatorCue &cue, OperatorWorld &world);
    // Ends a set that ends when the program thread is quiet, once it is.
    void endIfQuiet(double t, OperatorWorld &world);
    // A resting set taken up again by one of its cues, or ended by another start.
    void resumeOn(const OperatorCue &cue);
    void dropResting();
    bool quietDue() const;
    void routeCue(const OperatorCue &cue);
    void carryOn(double t);
    const OperatorStop *stopOf(int index) const;
    Pending routeMove(int index, double at) const;
    double dueOf(const Pending &p, const OperatorWorld &world) const;
    void make(const Pending &p, double t, OperatorWorld &world);
    void walkOn(double t, OperatorWorld &world);
    int nextStop();
    // On along a walked route after resting at a stop with no sample taken.
    void waitThenWalkOn(double t);

    std::vector<OperatorRuleSet> m_sets;
    OperatorPace m_pace;
    bool m_enabled = false;
    int m_current = -1;
    std::string m_phase;
    std::vector<Pending> m_pending; // station, pose and nest moves, in order
    Route m_route;
    // The program thread's reads of the tracker while it follows the SMR
    // (reads while it homes or has lost the beam show a page no rest), and
    // the present run of reads without a capture polled.
    long m_reads = 0;
    int m_run = 0;
    bool m_runAfterHome = false;
    bool m_lastCallHome = false;
    // The last Home came after the one record a homed opening reads: a
    // page's own home when it is shown, not the main window's before it.
    bool m_pageHome = false;
    bool m_runAfterPageHome = false;
    // The program thread's last call other than a read, and the one before
    // the present run of reads.
    std::string m_lastOther;
    std::string m_runBefore;
    // A Home in the middle of a page's reads: the reads of the tracked SMR
    // that follow it without another home.
    bool m_resuming = false;
    int m_resumedReads = 0;
    // When the program thread last called, and the sampler's reads since.
    double m_lastProgramCall = 0;
    long m_samplerReads = 0;
    // A report handed over since the program thread's last call.
    bool m_reportUnanswered = false;
    // A set resting while the program thread is quiet (-1: none), and its
    // phase; it takes no new steps on its route meanwhile.
    int m_resting = -1;
    std::string m_restingPhase;
};

} // namespace zemsim
