// What the demo operator may look at and change in the simulated world. The
// simulator gives it this view under its mutex, at the time of each event.
#pragma once

#include "zem/ZEMSimControl.h"

#include <string>
#include <vector>

namespace zemsim {

class OperatorWorld {
public:
    virtual ~OperatorWorld() = default;

    // The beam follows the SMR: the tracker locks on it and no task runs.
    virtual bool tracking() const = 0;
    // A task runs, or its report has not yet been handed to the program.
    virtual bool reportOwed() const = 0;
    virtual int smrNest() const = 0;
    // The SMR rests at that named target already.
    virtual bool smrAtTarget(const std::string &name, double t) const = 0;
    // The station stands where that set-up puts it ("" names the world's own).
    virtual bool stationAt(const std::string &setup) const = 0;
    // Acts at time t: SMR placements are carried with the beam following.
    virtual void apply(const Placement &placement, double t) = 0;
    // Carries the SMR along a straight path to the placement's point.
    virtual void walk(const Placement &to, double speed, double t) = 0;
    // Carries the SMR on without a stop through the placements' points.
    virtual void walkThrough(const std::vector<Placement> &route, double speed, double t) = 0;
    // A signal generator on the controller's trigger input: a pulse every
    // period from t on; 0 switches it off.
    virtual void signalGenerator(double period, double t) = 0;
    // For the call journal.
    virtual void note(const std::string &what, double t) = 0;
};

} // namespace zemsim
