// Seeded Gaussian noise. Each value depends only on the seed, the channel and
// the internal sample index, so a run repeats exactly whatever the order or
// thread of the calls, and two reads of one sample agree.
#pragma once

#include <cstdint>

namespace zemsim {

class NoiseSource {
public:
    enum Channel : uint32_t {
        Ifm = 1,
        Adm,
        Azimuth,
        Elevation,
        LaserIntensity,
        AdmIntensity,
        AirTemperature,
        MaterialTemperature,
        BodyTemperature,
        TubeTemperature,
        LevelX,
        LevelY,
        AirPressure,
        AirHumidity,
        BackAzimuth, // the back face of a two-face measurement
        BackElevation,
        BackIfm,
        SpotJitter, // the beam on the photo sensor while the loop tracks
        SeatX,      // where a placement sets the SMR down, by placement
        SeatY,
        SeatZ,
        SpotJitterY, // the same, across: the loop jitters on each axis alone
        PhotoSumX,   // the photo detector's own readout noise, per signal
        PhotoSumY,
        PhotoDiffX,
        PhotoDiffY,
    };

    explicit NoiseSource(uint64_t seed = 1) : m_seed(seed) {}
    void setSeed(uint64_t seed) { m_seed = seed; }
    uint64_t seed() const { return m_seed; }

    // A standard normal draw for (channel, sample).
    double gauss(Channel channel, uint64_t sample) const;
    // sigma times the draw; exactly 0 when sigma is 0.
    double noise(Channel channel, uint64_t sample, double sigma) const
    {
        return sigma == 0.0 ? 0.0 : sigma * gauss(channel, sample);
    }

private:
    uint64_t m_seed;
};

} // namespace zemsim
