// The demo operator's rule sets for the program's procedures, as data.
#pragma once

#include "operatorrules.h"

#include <vector>

namespace zemsim {

// The habits every procedure relies on, then one set per procedure.
std::vector<OperatorRuleSet> demoProcedures();

} // namespace zemsim
