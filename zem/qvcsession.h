// The tracker's full QVC session, from startQVC until AbortTask, disconnect
// or the next startQVC: the picks collected, the one under way, and the
// outcome of the computation after the fourth. Plain state; the simulator
// (qvc.cpp) runs it under its mutex.
#pragma once

#include "qvcsolver.h"

#include <array>
#include <optional>
#include <vector>

namespace zemsim {

class QvcSession {
public:
    static constexpr int kPoints = 4;
    // Two picks closer than this are one place, mm.
    static constexpr double kSamePlace = 10.0;
    // The SMR moving more than this during a pick spoils it, mm.
    static constexpr double kHeldStill = 0.05;

    enum class State {
        Closed,
        Collecting, // picks are taken
        Solving,    // the fourth pick is in; task 17 runs
        Finished,   // task 17 reported; results when it succeeded
    };

    // One pick: where it was taken and what the two faces gave.
    struct Pick {
        QvcObservation observation;
        Vec3 centre;          // SMR centre, world mm
        bool spoiled = false; // the beam broke or the SMR moved during it
    };

    // The pick under way, from its start.
    struct Running {
        FaceReading front;
        Vec3 centre;
        bool locked = false;
    };

    void open(int mode);
    void close();

    State state() const { return m_state; }
    bool isOpen() const { return m_state != State::Closed; }
    int mode() const { return m_mode; }
    int points() const { return int(m_picks.size()); }
    bool picking() const { return m_running.has_value(); }
    // The last pick started has finished.
    bool lastDone() const { return m_lastDone; }

    void startPick(const Running &running);
    // Ends the pick under way; true when it was the fourth.
    bool finishPick(const FaceReading &back, const Vec3 &centre, bool locked);
    const Running *running() const { return m_running ? &*m_running : nullptr; }
    // Drops the pick under way (an abort).
    void dropPick() { m_running.reset(); }

    // The computation after the fourth pick: ZS_OK with results, or
    // ZS_QVC_REPEATABILITY.
    int solve();
    void finish() { m_state = State::Finished; }
    bool hasResults() const { return m_hasResults; }
    const std::array<float, 6> &results() const { return m_results; }
    const std::array<float, 8> &extras() const { return m_extras; }
    // The next computation reports these instead (branch tests).
    void queueResults(const std::array<float, 6> &results) { m_queued = results; }

private:
    State m_state = State::Closed;
    int m_mode = 0;
    std::vector<Pick> m_picks;
    std::optional<Running> m_running;
    bool m_lastDone = false;
    bool m_hasResults = false;
    std::array<float, 6> m_results{{0, 0, 0, 0, 0, 0}};
    std::array<float, 8> m_extras{{0, 0, 0, 0, 0, 0, 0, 0}};
    std::optional<std::array<float, 6>> m_queued;
};

} // namespace zemsim
