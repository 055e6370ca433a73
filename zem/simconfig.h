// Plain configuration of one simulated tracker and its world, as built from
// the defaults and the scenario file.
#pragma once

#include "zem/ZEMSimControl.h"

#include <map>
#include <string>

namespace zemsim {

// A station set-up: where the tracker stands in the world.
struct StationSetup {
    Vec3 position;                          // world mm
    double heading = 0;                     // degrees about the vertical
    double tiltX = 0.0020, tiltY = -0.0015; // level, degrees
};

struct NestPose {
    double az = 0, el = 0; // station frame, degrees
};

struct WorldConfig {
    std::map<std::string, StationSetup> setups;
    std::map<std::string, Vec3> targets;
    std::array<NestPose, 3> nests{{{-135.0, -25.0}, {-145.0, -25.0}, {-155.0, -25.0}}};
    std::string setup = "outside";
    // Initial SMR: a nest (>= 0), else a named target, else a position.
    int smrType = Smr15;
    int smrNest = 0;
    std::string smrTarget;
    Vec3 smrPosition;
    double smrRoll = 0, smrTilt = 0;
    double speed = 250.0; // default SMR speed, mm/s
    double airTemperature = 20.0, airPressure = 760.0, airHumidity = 45.0;
    double captureRadius = 1.0; // mm
};

struct TimeSettings {
    TimeMode mode = TimeMode::RealTime;
    double scale = 1.0;
    double quantum = 0.0; // simulated seconds added by every device call (stepping mode)
    std::map<int, double> taskDuration{{TaskConnect, 1.0},      {TaskHome, 2.0},
                                       {TaskJogBy, 1.0},        {TaskJogTo, 1.0},
                                       {TaskTargetSearch, 2.0}, {TaskAccessorySearch, 1.0},
                                       {TaskVirtualLevel, 3.0}, {TaskSightCheck, 6.0},
                                       {TaskQvc, 0.5},          {TaskProbeMeasure, 1.0}};
    // Capture sample periods are the start's rate times this (0: due at once).
    double captureScale = 1.0;
    double qvcPick = 0.3;
    double indexSearch = 1.0;
    // A motion task accepted, the head keeps its state this long before it
    // starts to move (the task's report comes as much later).
    double motionLatency = 0.05;
};

struct SimConfig {
    TrackerInfo tracker;
    HiddenErrors errors;
    PrmSet prm;
    WorldConfig world;
    NoiseSettings noise;
    TimeSettings time;
    AbortPolicy abortPolicy = AbortPolicy::Silent;
    bool resetPrm = false;
    bool demoOperator = true;
};

} // namespace zemsim
