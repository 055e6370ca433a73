// The ADM's thermal drift against the laser and the tracker's compensation
// of it, on simulated time since power-on.
#pragma once

#include "zem/ZEMSimControl.h"

namespace zemsim {

// ADM temperature 1 (V) secondsOn after power-on (the warm-up included).
double admTemperatureVolts(const ThermalTruth &truth, double secondsOn);

// What the ADM reads beyond the laser at that voltage (mm): the drift since a
// cold start less the compensation in effect over the same rise. With
// airTemperature the reported air temperature (°C); zero slopes leave the
// whole drift.
double admThermalOffset(const ThermalTruth &truth, const ThermalSet &compensation, double airTemperature,
                        double volts);

} // namespace zemsim
