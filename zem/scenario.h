// The scenario file: a JSON description of one tracker and its world, chosen
// with --zem-scenario <file> or else ZEMSIM_SCENARIO. Every value has a
// default and a file overrides only what it names; unknown keys are errors.
#pragma once

#include "simconfig.h"

#include <QByteArray>

#include <string>

namespace zemsim {

class ScenarioLoader {
public:
    // The default tracker and world.
    static SimConfig defaults();
    // The scenario file named on the command line or in the environment; empty for none.
    static std::string locate();
    // A scenario describes one tracker; anything bigger is a mistake, and
    // would only keep the simulator's constructor busy at start-up.
    static constexpr size_t kMaxFileBytes = 4u << 20;
    // Reads path (a regular file of at most kMaxFileBytes) over cfg. On
    // failure cfg is unchanged and error reads "scenario <file>: <problem>".
    static bool load(const std::string &path, SimConfig &cfg, std::string *error);
    static bool loadText(const QByteArray &text, const std::string &name, SimConfig &cfg, std::string *error);
    // Noise off, stepping time, instant tasks.
    static void applyDeterministic(SimConfig &cfg);
    // The ADM birdbath term that makes the ADM read P[0] in nest 0; infinity
    // when it is beyond a float.
    static float admReferenceTerm(const SimConfig &cfg);
    // The term of a parameter set that gives none: referenced long ago.
    static float defaultAdmTerm(const SimConfig &cfg);
};

} // namespace zemsim
