/*
 * Plays a WAV file by spawning an external player with its standard streams on /dev/null, then
 * waits for it to exit. It kills the player once the header's length plus a margin has passed.
 * playSync waits on the calling thread; playAsync hands the wait to m_async, which polls every 10
 * ms and can be cut short through m_stopRequested and m_wake. m_playMutex orders every play and
 * stop, and each play first stops the previous asynchronous sound, so only one player is waited on
 * at a time.
 */
#include "platform/externalsoundplayer.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

// Longest pause between two waitpid checks in finish; it is passed to the stopRequested callback
// as its wait.
const int pollMs = 10;

// Fixed folders rather than $PATH: the program run for a sound does not
// depend on the environment.
QString findPlayer(const QString &name)
{
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

// RIFF headers store sizes and rates as little-endian 32-bit values.
quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(p));
}

} // namespace

ExternalSoundPlayer::ExternalSoundPlayer()
{
    m_program = findPlayer(QStringLiteral("aplay"));
    if (!m_program.isEmpty()) {
        // "--" ends the options, so a path that starts with '-' is never read as an option.
        m_arguments = QStringList{QStringLiteral("-q"), QStringLiteral("--")};
        return;
    }
    m_program = findPlayer(QStringLiteral("paplay"));
    if (!m_program.isEmpty())
        m_arguments = QStringList{QStringLiteral("--")};
    else
        qDebug() << "sound: no player (aplay, paplay) found; sounds are silent";
}

ExternalSoundPlayer::ExternalSoundPlayer(const QString &program, const QStringList &arguments)
    : m_program(program), m_arguments(arguments)
{
}

ExternalSoundPlayer::~ExternalSoundPlayer()
{
    stop();
}

QString ExternalSoundPlayer::resolve(const QString &file)
{
    if (file.isEmpty())
        return QString();
    QFileInfo info(QDir::current(), file);
    // ".wav" is tried only when the name as given is no file and has no suffix: "beep" becomes
    // "beep.wav", but a missing "beep.mp3" stays missing.
    if (!info.isFile() && info.suffix().isEmpty())
        info = QFileInfo(QDir::current(), file + QStringLiteral(".wav"));
    return info.isFile() ? info.absoluteFilePath() : QString();
}

int ExternalSoundPlayer::durationMs(const QString &wavPath)
{
    QFile f(wavPath);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(12);
    // A RIFF header is "RIFF", a 4-byte size, then "WAVE".
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    // Walks the chunks (4-byte id, 4-byte size) until "data". An odd-sized chunk is followed by a
    // pad byte, hence size & 1.
    while (true) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            return -1;
        const quint32 size = le32(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = f.read(16);
            if (fmt.size() < 16)
                return -1;
            // The byte rate sits at offset 8 of the fmt body. The seek rewinds the 16 bytes read
            // and skips the whole body plus pad, so a longer fmt body is also skipped.
            byteRate = le32(fmt.constData() + 8);
            if (!f.seek(f.pos() - 16 + size + (size & 1)))
                return -1;
        } else if (chunk.startsWith("data")) {
            // A data chunk before any fmt chunk gives no rate to divide by.
            if (byteRate == 0)
                return -1;
            // Streamed files leave the size open; the file's end bounds it.
            const qint64 bytes = qMin<qint64>(size, f.size() - f.pos());
            // Example: 88200 bytes at 44100 bytes per second gives 2000 ms; the result is capped
            // at INT_MAX.
            return int(qMin<qint64>(bytes * 1000 / byteRate, INT_MAX));
        } else if (!f.seek(f.pos() + size + (size & 1))) {
            return -1;
        }
    }
}

int ExternalSoundPlayer::limitMs(const QString &path)
{
    const int length = durationMs(path);
    // Example: 2000 ms gives 2500, and an unreadable header gives 5500. The qMin keeps the added
    // margin from overflowing int.
    return (length < 0 ? unknownLengthMs : qMin(length, INT_MAX - marginMs)) + marginMs;
}

pid_t ExternalSoundPlayer::start(const QString &path) const
{
    // args owns the bytes that argv points into and must outlive posix_spawn; argv ends with the
    // null pointer that posix_spawn requires.
    std::vector<QByteArray> args;
    args.push_back(QFile::encodeName(m_program));
    for (const QString &a : m_arguments)
        args.push_back(a.toLocal8Bit());
    args.push_back(QFile::encodeName(path));
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The player's complaints about a missing device are expected here.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child gets an empty signal mask and default handling for every signal, so signals
    // blocked or ignored in this process do not carry over into the player.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const QByteArray program = QFile::encodeName(m_program);
    // The path is used as is, with no PATH search, and the player inherits this process's
    // environment.
    const int rc = posix_spawn(&pid, program.constData(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself rather than setting errno.
    if (rc != 0) {
        qDebug() << "sound: cannot start" << m_program << strerror(rc);
        return -1;
    }
    return pid;
}

void ExternalSoundPlayer::finish(pid_t pid, int limitMs, const std::function<bool(int)> &stopRequested)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (true) {
        // With WNOHANG, 0 means still running. The loop returns when the child is reaped or
        // waitpid fails for any reason other than EINTR; in neither case is anything killed.
        const pid_t r = waitpid(pid, nullptr, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR))
            return;
        // The deadline is checked before the callback, which both waits up to pollMs and reports
        // whether a stop was asked for.
        if (std::chrono::steady_clock::now() >= deadline || stopRequested(pollMs))
            break;
    }
    kill(pid, SIGKILL);
    // A blocking wait after SIGKILL reaps the child, retried on EINTR, so no zombie remains.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void ExternalSoundPlayer::playSync(const QString &file)
{
    std::lock_guard<std::mutex> play(m_playMutex);
    // A new sound cuts off any asynchronous sound still playing.
    stopAsync();
    if (m_program.isEmpty())
        return;
    const QString path = resolve(file);
    if (path.isEmpty()) {
        qDebug() << "sound: no file" << file;
        return;
    }
    const pid_t pid = start(path);
    if (pid <= 0)
        return;
    // This callback only sleeps and never asks to stop, so playSync ends only when the player
    // exits or the limit passes. Meanwhile stop() waits behind m_playMutex.
    finish(pid, limitMs(path), [](int ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return false;
    });
}

void ExternalSoundPlayer::playAsync(const QString &file)
{
    std::lock_guard<std::mutex> play(m_playMutex);
    stopAsync();
    if (m_program.isEmpty())
        return;
    const QString path = resolve(file);
    if (path.isEmpty()) {
        qDebug() << "sound: no file" << file;
        return;
    }
    const pid_t pid = start(path);
    if (pid <= 0)
        return;
    const int limit = limitMs(path);
    // pid and limit are captured by value; the thread is joined by stopAsync, which the destructor
    // reaches through stop.
    m_async = std::thread([this, pid, limit] {
        finish(pid, limit, [this](int ms) {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Returns true as soon as m_stopRequested is set, since notify_all in stopAsync wakes
            // the wait early.
            return m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopRequested; });
        });
    });
}

void ExternalSoundPlayer::stop()
{
    std::lock_guard<std::mutex> play(m_playMutex);
    stopAsync();
}

void ExternalSoundPlayer::stopAsync()
{
    // A thread that has already finished is still joinable, so it is joined here too.
    if (!m_async.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopRequested = true;
    }
    m_wake.notify_all();
    m_async.join();
    // Reset after the join so the next asynchronous sound is not stopped at once.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopRequested = false;
}
