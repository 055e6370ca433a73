// The checks of the birdbath alignment pages: whether two picks place the
// tracker on the targets' line (outside, inside) or wide enough in front of
// the scale bar.
#pragma once

class BbAlignmentCheck {
public:
    enum Kind { Outside, Inside, ScaleBar };

    struct Verdict {
        float divAZ = 0; // degrees; for the scale bar, the azimuth separation
        float divEL = 0;
        bool passed = false;
    };

    static constexpr float kDivergenceLimit = 10.0f; // degrees, outside and inside
    static constexpr float kSeparationMin = 80.0f;   // degrees, scale bar

    // Azimuth difference in (-180, 180]: the azimuth itself wraps at +-180.
    static float wrapAzimuth(float degrees);

    // second minus first pick; a value that is not a number fails.
    static Verdict check(Kind kind, float azimuth1, float elevation1, float azimuth2, float elevation2);
};
