// Whether the tracker follows the SMR at a place a page asks for, given as
// limits of its distance and elevation, and which guidance picture tells the
// user where to move it. No widgets and no device calls: the page reads the
// tracker, passes the record, and shows what it is told.
#pragma once

#include "zem/ZEMDevice.h"

#include <limits>

class PositionGate {
public:
    struct Limits {
        // Good below distanceBelow and at or above distanceAtLeast (mm);
        // the defaults leave the distance free.
        double distanceBelow = std::numeric_limits<double>::infinity();
        double distanceAtLeast = -std::numeric_limits<double>::infinity();
        // Good from elevationMin to elevationMax, both included (degrees).
        double elevationMin = -90.0;
        double elevationMax = 90.0;
    };

    // Resources of the guidance pictures; null: the page keeps the one shown.
    struct Pictures {
        const char *good = nullptr;     // at the place, also while a pick runs
        const char *moveDown = nullptr; // elevation above the band
        const char *moveUp = nullptr;   // elevation below the band
        const char *inBand = nullptr;   // not good with the elevation in the band
        const char *picking = nullptr;  // not good while a pick runs
    };

    struct Verdict {
        bool tracking = false;
        bool distanceGood = false;
        bool elevationGood = false;
        bool good() const { return distanceGood && elevationGood; }
    };

    // The tracker follows the SMR: a valid distance in Track mode.
    static bool tracking(const REALTIME_INFO &rt);
    // The record's values as they are; a value that is no number is never good.
    static Verdict judge(const REALTIME_INFO &rt, const Limits &limits);
    static const char *picture(const Verdict &verdict, float elevation, bool picking, const Limits &limits,
                               const Pictures &pictures);
};
