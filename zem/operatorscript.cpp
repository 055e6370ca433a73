/*
 * Drains a queue of operator steps, each keyed to an event, strictly from the front. take hands
 * back the head step when its event fires, together with every WithPrevious step directly behind
 * it. Also builds the SMR check script and the Placement factories.
 */
#include "operatorscript.h"

namespace zemsim {

std::vector<Placement> OperatorScript::take(OperatorEvent event)
{
    std::vector<Placement> actions;
    // A head step waiting for another event blocks every later step. Asking for WithPrevious
    // itself never takes anything, since those steps only ride along.
    if (m_steps.empty() || m_steps.front().on != event || event == OperatorEvent::WithPrevious)
        return actions;
    do {
        actions.push_back(m_steps.front().action);
        m_steps.pop_front();
    } while (!m_steps.empty() && m_steps.front().on == OperatorEvent::WithPrevious);
    return actions;
}

std::vector<OperatorStep> smrCheckScript()
{
    std::vector<OperatorStep> steps;
    // Four triggered poses turn the SMR by quarter turns; two more tilt it to -20 and then +20
    // degrees, six triggers in all.
    for (double roll : {0.0, 90.0, 180.0, 270.0})
        steps.push_back({OperatorEvent::Trigger, Placement::pose(roll, 0.0)});
    steps.push_back({OperatorEvent::Trigger, Placement::pose(0.0, -20.0)});
    steps.push_back({OperatorEvent::Trigger, Placement::pose(0.0, 20.0)});
    return steps;
}

Placement Placement::stay()
{
    return Placement{};
}

Placement Placement::inNest(int nest)
{
    Placement p;
    p.kind = Nest;
    p.nest = nest;
    return p;
}

Placement Placement::atTarget(const std::string &name)
{
    Placement p;
    p.kind = Target;
    p.name = name;
    return p;
}

Placement Placement::at(const Vec3 &world)
{
    Placement p;
    p.kind = Point;
    p.point = world;
    return p;
}

Placement Placement::station(const std::string &setup)
{
    Placement p;
    p.kind = Station;
    p.name = setup;
    return p;
}

Placement Placement::pose(double rollDeg, double tiltDeg)
{
    Placement p;
    p.kind = Pose;
    p.roll = rollDeg;
    p.tilt = tiltDeg;
    return p;
}

Placement Placement::breakBeam()
{
    Placement p;
    p.kind = BreakBeam;
    return p;
}

Placement Placement::restoreBeam()
{
    Placement p;
    p.kind = RestoreBeam;
    return p;
}

} // namespace zemsim
