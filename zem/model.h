// The physical model of one tracker in its world: station, birdbath nests,
// targets, the SMR and the beam. What the tracker reports is the true state
// seen through the residual errors (truth minus the compensation in the
// stored parameter set) plus noise. Not locked: the simulator owns the mutex.
#pragma once

#include "geometry.h"
#include "noisesource.h"
#include "photospot.h"
#include "prmstore.h"
#include "simconfig.h"
#include "twoface.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zemsim {

// One asynchronous task while it runs.
struct RunningTask {
    enum Kind {
        Connect,
        Home,
        RemoteHome,
        JogBy,
        JogTo,
        TargetSearch,
        AccSearch,
        VirtualLevel,
        ApplyLevel,
        AccMeasure,
        QvcPick, // one two-face point of the full QVC; no report
        QvcSolve,
        SightCheck // two faces of the SMR where it is (sightcheck.cpp)
    };
    int code = 0;
    Kind kind = Connect;
    double start = 0, end = 0;
    int nest = 0;
    double toAz = 0, toEl = 0;                   // motion target (station frame, degrees)
    double searchDistance = 0, searchRadius = 0; // mm
    RESET_CARTESIAN remote{};
    std::array<double, 3> frame{{0, 0, 0}};
    bool addressOk = true;
    int failCode = 0;      // injected: the report says failure
    bool noReport = false; // injected: the report is dropped
    bool injected = false; // one of the two came from a fault
};

class Model {
public:
    Model(const SimConfig &cfg, const PrmStore &prm, Switches &switches);

    // Station and SMR from the configuration.
    void resetWorld(double now);
    // Tracker state at connect: idle, beam off the SMR, power on.
    void powerOn(double now);
    // Moves the world to now: SMR paths, blockers, beam breaks.
    void update(double now);

    // World scripting.
    void placeInNest(int nest, double now);
    bool placeAtTarget(const std::string &name, double now);
    void placeAt(const Vec3 &world, double now);
    void moveSmr(const std::vector<Vec3> &path, double speed, double now);
    void setSmrType(int size) { m_smrType = std::max(0, std::min(2, size)); }
    void setSmrOrientation(double roll, double tilt, double now);
    bool moveStation(const std::string &setup, double now);
    // The station stands where the set-up puts it.
    bool stationAt(const std::string &setup) const;
    Vec3 stationPosition() const { return m_station.position; }
    double lastUpdate() const { return m_lastUpdate; }
    // The clock started again at t before anything happened (stepping time).
    void restartClock(double t) { m_lastUpdate = t; }
    void blockBeam(bool on, double duration, double now);
    void setPathErrorScripted(bool on) { m_pathErrorScripted = on; }
    // An operator action; SMR placements are carried with the beam following.
    void apply(const Placement &placement, double now);
    // Told, with the time, of every change of where the SMR is, how it is
    // turned or where the station stands.
    void setMoveObserver(std::function<void(double now)> observer) { m_moved = std::move(observer); }
    // The SMR is on its way along a path.
    bool walking(double now) const { return m_smrLoc == OnPath && now < pathEnd(); }
    // When the SMR comes to rest where it goes: now unless it walks.
    double restsFrom(double now) const { return walking(now) ? pathEnd() : now; }
    double roll() const { return m_roll; }
    double tilt() const { return m_tilt; }
    Vec3 smrWorld(double now) const;
    Vec3 smrStation(double now) const { return toStation(smrCentreWorld(now, nullptr)); }
    int smrNest() const { return m_smrLoc == InNest ? m_smrNest : -1; }
    // The nest of the last successful Home (0 before one).
    int homeNest() const { return m_homeNest; }

    // Tasks. beginTask fills the motion target; the head starts to move the
    // motion latency later (until then the tracker stays as it was); endTask
    // returns the error code of the report (0: success).
    static bool moves(RunningTask::Kind kind);
    void beginTask(RunningTask &task, double now);
    int endTask(const RunningTask &task, double now);
    void abortTask(const RunningTask &task, double now);
    // Where a remote home or target search looks for the SMR (world mm).
    Vec3 lookPoint(const RunningTask &task) const;

    // Mode calls; the result is a library code.
    int switchToTrack(double now, bool ifmOnly);
    void switchToIdle();
    void switchToPosition();
    void powerOff();
    void startIndexSearch(double now, double duration);
    int mode(double now) const;
    bool locked() const { return m_locked; }

    // Two-face measurements of the SMR (modeltwoface.cpp): the residual
    // errors, each face's noise-free reading at t, and the turnover that the
    // reported mode and sight flag follow while one runs.
    GeometricResidual residual() const;
    FaceReading frontReading(double t) const;
    FaceReading backReading(double t) const;
    void beginTwoFace(double start, double duration) { m_twoFace.begin(start, duration); }
    void endTwoFace() { m_twoFace.end(); }
    double twoFaceBackTime() const { return m_twoFace.backTime(); }

    void fill(REALTIME_INFO &rt, double now, const NoiseSource &noise) const;
    // Where the beam meets the photo sensor at now: the tracking loop's
    // jitter (one draw per internal sample) and the preload's shift.
    PhotoSpot photoSpot(double now, const NoiseSource &noise) const;
    POLAR_REF homePosition(int nest) const;
    // The uncorrected ADM distance to the centre of a nest, mm.
    double rawAdmAtNest(int nest) const;
    uint64_t sampleIndex(double now) const;
    double sinceConnect(double now) const { return now - m_powerOnTime; }

private:
    enum SmrLocation { InNest, Fixed, OnPath };

    // A front-face reading of the SMR (noise-free).
    struct Reading {
        double az = 0, el = 0; // degrees
        double r = 0;          // range after the weather scale, mm
        double incidence = 0;  // degrees
    };

    Vec3 toStation(const Vec3 &world) const;
    Vec3 nestCentreStation(int nest) const;
    Vec3 smrCentreWorld(double t, Vec3 *velocity) const;
    Vec3 measuredPointStation(double t) const;
    Reading front(const Vec3 &stationPoint) const;
    Reading reading(const FaceReading &face) const;
    // The SMR as the tracker reads it at t: in the face it is in.
    Reading readSmr(double t) const;
    double weatherScale() const;
    double rawAdm(double range) const;
    double admReading(double range) const;
    double admShown(double mm) const;
    // Between the tracker's head and its reach.
    bool inReach(double range) const;
    // A remote home finds the SMR where the position it was given says.
    bool atRemotePosition(const Reading &smr, const RunningTask &task) const;
    // ADM temperature 1 (V) and the ADM's thermal offset from the laser (mm).
    double admVolts(double now) const;
    double thermalOffset(double now) const;
    bool onBeam(const Reading &smr, double az, double el) const;
    void currentAim(double now, double &az, double &el) const;
    void breakLock();
    void dropLock();
    void lockOn(const Reading &smr, bool ifmValid, double ifmDistance);
    void checkRelocation(double now);
    void followSmr(double now);
    bool violatesTracking(double t, double *angularSpeed, double *radialSpeed) const;
    double pathEnd() const;
    void placedFixed(const Vec3 &world);
    void moved(double now) const
    {
        if (m_moved)
            m_moved(now);
    }

    const SimConfig &m_cfg;
    std::function<void(double)> m_moved;
    const PrmStore &m_prm;
    Switches &m_sw;

    StationSetup m_station;
    std::string m_setupName;

    int m_smrType = Smr15;
    SmrLocation m_smrLoc = InNest;
    int m_smrNest = 0;
    Vec3 m_nestSeat; // where the SMR sits off its nest's centre, station frame mm
    Vec3 m_smrFixed;
    std::vector<Vec3> m_path;
    double m_pathSpeed = 250.0, m_pathStart = 0;
    double m_roll = 0, m_tilt = 0;

    bool m_blocked = false;
    double m_blockUntil = 0; // 0: until unblocked
    bool m_pathErrorScripted = false;
    bool m_pathErrorLatched = false;
    bool m_pathErrorDynamic = false;

    double m_lastUpdate = 0;
    double m_powerOnTime = 0;
    int m_mode = ModeIdle;
    int m_modeBeforeIndex = ModeIdle;
    double m_indexUntil = -1;
    bool m_locked = false;
    int m_homeNest = 0;
    bool m_ifmValid = false;
    bool m_distanceError = true;
    double m_ifmOffset = 0; // IFM = range + offset while locked
    double m_aimAz = 0, m_aimEl = 0;
    double m_frozenIfm = 0, m_frozenAdm = 0;

    TwoFaceSchedule m_twoFace;

    // The head's motion once a motion task's latency has passed.
    void startMotion(RunningTask task, double now);
    // A motion task accepted whose head has not started yet, and when it does.
    std::optional<RunningTask> m_waiting;
    double m_motionStart = 0;

    // The beam's motion during a homing or jog.
    bool m_moving = false;
    double m_fromAz = 0, m_fromEl = 0, m_toAz = 0, m_toEl = 0, m_moveStart = 0, m_moveEnd = 0;
};

} // namespace zemsim
