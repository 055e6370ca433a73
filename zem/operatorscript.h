// The operator's script: steps that move the SMR or the station when their
// event happens. Not locked: the simulator owns the mutex.
#pragma once

#include "zem/ZEMSimControl.h"

#include <deque>
#include <vector>

namespace zemsim {

class OperatorScript {
public:
    void set(const std::vector<OperatorStep> &steps) { m_steps.assign(steps.begin(), steps.end()); }
    void clear() { m_steps.clear(); }
    int left() const { return int(m_steps.size()); }
    // The actions due on event: the first step if it waits for event, with
    // the WithPrevious steps after it.
    std::vector<Placement> take(OperatorEvent event);

private:
    std::deque<OperatorStep> m_steps;
};

} // namespace zemsim
