// The fault sweep's uses of the one-point QVC (with the front/back sight
// check the main window runs after it) and of the front/back sight check,
// each from its menu entry with the demo operator carrying the SMR.
#pragma once

#include "sightdriver.h"

namespace sweep {

inline QString onePointQvc(MainWindow &w)
{
    drive::OnePointRun run;
    run.paced = false;
    run.followOn.paced = false;
    run.notes = QStringLiteral("one-point notes");
    drive::onePointFromMenu(w, run);
    return run.failure;
}

inline QString frontBackCheck(MainWindow &w)
{
    drive::FrontBackRun run;
    run.paced = false;
    run.measures = 2;
    run.notes = QStringLiteral("notes %1");
    drive::frontBackFromMenu(w, run);
    return run.failure;
}

} // namespace sweep
