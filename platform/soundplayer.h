// WAV playback. Never hangs or blocks for long when no audio output exists.
#pragma once

#include <QString>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Returns when the sound has ended (or at once when it cannot play).
    // A name without an extension is also tried with ".wav".
    virtual void playSync(const QString &file) = 0;
    // Returns at once.
    virtual void playAsync(const QString &file) = 0;
};
