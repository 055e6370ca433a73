// Plays WAV files through the system's command-line player (aplay, else
// paplay), one sound at a time. Nothing here waits on an audio server: a
// player that cannot open a device exits at once, and one that hangs is
// killed when its sound should have ended.
#pragma once

#include "platform/soundplayer.h"

#include <QStringList>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sys/types.h>
#include <thread>

class ExternalSoundPlayer : public SoundPlayer {
public:
    // Looks for aplay, then paplay, in the system folders; without either
    // every play returns at once.
    ExternalSoundPlayer();
    // Runs program with arguments followed by the sound's absolute path.
    ExternalSoundPlayer(const QString &program, const QStringList &arguments);
    ~ExternalSoundPlayer() override;
    ExternalSoundPlayer(const ExternalSoundPlayer &) = delete;
    ExternalSoundPlayer &operator=(const ExternalSoundPlayer &) = delete;

    void playSync(const QString &file) override;
    void playAsync(const QString &file) override;
    // Stops the sound started by playAsync, if it still plays.
    void stop();

    QString program() const { return m_program; }

    // The sound's absolute path (relative names against the working
    // directory, ".wav" added to a name without extension); empty if missing.
    static QString resolve(const QString &file);
    // Length of a PCM WAV file from its header; -1 when it cannot tell.
    static int durationMs(const QString &wavPath);

private:
    // Longest wait for a sound: its length plus this margin, or the fallback
    // when the header gives no length.
    static constexpr int marginMs = 500;
    static constexpr int unknownLengthMs = 5000;

    pid_t start(const QString &path) const;
    void stopAsync();
    static int limitMs(const QString &path);
    // Waits until the child ends or the limit passes (then kills it); always reaps.
    static void finish(pid_t pid, int limitMs, const std::function<bool(int)> &stopRequested);

    QString m_program;
    QStringList m_arguments;

    // Serialises plays from different threads.
    std::mutex m_playMutex;
    // Guards m_stopRequested, shared with the thread that waits for the
    // asynchronous sound.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopRequested = false;
    std::thread m_async;
};
