// What the demo operator does for each page it is shown: one entry per page
// (or dialog) class, looked up by the class name the meta-object system
// gives. A window with no entry is left alone, whatever it reads.
#pragma once

#include "zem/ZEMSimControl.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace demo {

// One showing of a page, as the operator sees it, and what it remembers of
// that showing.
struct PageVisit {
    zemsim::Control sim{nullptr};
    QWidget *page = nullptr; // the wizard's current page, or the dialog itself
    double shownFor = 0;     // simulated seconds since the page showed
    double trackedFor =
        0;          // since the tracker last began to follow the SMR with no task running (0: it does not)
    int moved = -1; // the step of the page the operator last moved for
    std::string target;      // where the page last asked the SMR to be
    int looks = 0;           // the operator's looks at the page so far, at the program's pace
    int arrivedAt = -1;      // the look that first saw the SMR there; -1: not yet
    uint64_t begunThere = 0; // the tracker's samples begun by then
    int liftedAt = -1;       // the look that lifted the SMR off its place; -1: not lifted
    int lifts = 0;           // times it lifted the SMR off this place
    int between = 0;         // points taken with the SMR held on its way
    double lastAct = -1e9;   // simulated time of its last periodic act
};

struct PageEntry {
    const char *className;
    // What the page asks, done a moment after it shows and repeated while it
    // is shown; null: nothing. Whenever a page with an entry homes, the SMR
    // goes into the homed nest; whenever the tracker takes a sample, an SMR
    // on its way holds still. No act moves the SMR or the station while a
    // sample is being taken.
    void (*act)(PageVisit &visit);
};

const std::vector<PageEntry> &pageTable();
// Null for a class with no entry.
const PageEntry *entryFor(const char *className);

// A person moves nothing while the tracker takes a sample, of any kind,
// whoever triggered it: from the trigger to the end of its averaging.
bool handsOff(const zemsim::Control &sim);
// The SMR sits on the named target.
bool onTarget(const zemsim::Control &sim, const std::string &target);

} // namespace demo
