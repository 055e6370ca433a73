// Tolerances of the ADM verification, judged in millimetres whatever the
// display unit: a difference IFM - ADM is out of tolerance above 0.01 mm up
// to 10 m and above 10 ppm of the ADM distance beyond; a point read with an
// ADM intensity below 0.15 V is not judged at all. A difference that is not
// a number could not be measured and is out of tolerance.
#pragma once

class AdmVrfMarks {
public:
    AdmVrfMarks() = delete;

    enum Mark { Plain, Red, Blue, NotMeasured };

    static constexpr double kLowIntensity = 0.15; // V

    static bool outOfTolerance(double admMm, double ifmMinusAdmMm);
    // Both distances and their difference are numbers.
    static bool measured(double admMm, double ifmMm);
    static bool lowIntensity(double volts) { return volts < kLowIntensity; }
    // How the report marks a point: not measured first, then blue for a low
    // intensity, red when out of tolerance.
    static Mark reportMark(double admMm, double ifmMm, double intensityVolts);
    // Half width of the plot's tolerance band at an IFM distance.
    static double plotLimit(double ifmMm);
};
