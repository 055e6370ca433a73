// The scale-bar solver: the distance error common to two polar measurements
// of the ends of a bar of known length.
#pragma once

struct DistanceOffsetRecord {
    double barLength;       // mm
    double currentDistance; // birdbath distance the tracker holds, mm
    double distance1;       // mm
    double azimuth1;        // degrees
    double elevation1;      // degrees
    double distance2;
    double azimuth2;
    double elevation2;
    double correction; // error of the measured distances, mm
    double estimate;   // birdbath distance corrected by it, mm
};

enum DistanceOffsetResult {
    DistanceOffsetNoFit = -1,     // no real, finite solution: the bar length does not fit
    DistanceOffsetDegenerate = 0, // the two directions (nearly) coincide
    DistanceOffsetSolved = 1,
};

// Writes correction and estimate only when solved; otherwise leaves the
// record as it was.
int solveDistanceOffset(DistanceOffsetRecord *record);

// The bar's length as the two measurements give it, before any correction:
// the distance between the two measured points, mm.
double measuredBarLength(const DistanceOffsetRecord &record);
