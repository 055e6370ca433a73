/*
 * Exercises ExternalSoundPlayer and RecordingSoundPlayer from a fresh temporary directory that
 * each test enters as its working directory, so relative names such as ZEM_Sound/Ready resolve
 * there. The WAV bytes come from wavfile. The external player is replaced by a shell script that
 * appends its arguments and its pid to args.txt and pids.txt in that directory, and lines() reads
 * those logs back. The hang and stop checks compare the recorded pids with processGone. init must
 * run before each test and cleanup after it, because fakePlayer and lines both depend on m_dir.
 */
#include "common/processwait.h"
#include "common/progresswait.h"
#include "platform/externalsoundplayer.h"
#include "platform/recordingsoundplayer.h"
#include "wavfile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <memory>

namespace {

// Returns true only once the pid no longer exists. kill with signal 0 sends nothing and fails with
// ESRCH for an unknown pid. A zombie that has not been reaped still exists, so true also means its
// parent has collected it.
bool processGone(qint64 pid)
{
    return kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

class SoundTest : public QObject {
    Q_OBJECT

private:
    // Recreated by init for every test. The fake players, their logs and the WAV files all live in
    // it and vanish with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Holds the working directory from before init, which cleanup restores.
    QString m_previousCwd;

    // A stand-in player that notes its arguments and pid, then plays
    // "forever" unless told to exit at once.
    QString fakePlayer(bool hang)
    {
        const QString path = m_dir->filePath(hang ? "hanging-player" : "quick-player");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        // Each run appends one line with its arguments joined by spaces, and
        // playerGetsAbsolutePath compares that line whole.
        f.write("echo \"$@\" >> \"" + m_dir->filePath("args.txt").toUtf8() + "\"\n");
        f.write("echo $$ >> \"" + m_dir->filePath("pids.txt").toUtf8() + "\"\n");
        // exec replaces the shell with sleep under the same pid, so the pid written to pids.txt is
        // the very process that a stop has to end.
        if (hang)
            f.write("exec sleep 600\n");
        f.close();
        // Owner execute permission lets the player be started as a program; without it every test
        // would only see a failed start.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QStringList lines(const QString &name)
    {
        QFile f(m_dir->filePath(name));
        // A missing log reads as no lines, which is how the tests detect that no player ran.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the final newline, so one run gives exactly
        // one line.
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_previousCwd = QDir::currentPath();
        // Relative sound names in the tests resolve against this directory.
        QDir::setCurrent(m_dir->path());
        QDir().mkdir("ZEM_Sound");
        // 200 ms at 8000 Hz, a short sound.
        wavfile::write("ZEM_Sound/Ready.wav", wavfile::silence(8000, 200));
        // Written without an extension to check that resolve keeps such a file as it is.
        wavfile::write("ZEM_Sound/Done", wavfile::silence(8000, 200));
    }
    void cleanup()
    {
        // Leave the temporary directory before deleting it, so the process never sits in a removed
        // directory.
        QDir::setCurrent(m_previousCwd);
        m_dir.reset();
    }

    void wavLength_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("ms");
        QTest::newRow("plain") << wavfile::silence(8000, 300) << 300;
        QTest::newRow("44.1 kHz") << wavfile::silence(44100, 1500) << 1500;
        // An odd-sized payload of 7 bytes, padded to even length, has to be skipped before the
        // data chunk.
        QTest::newRow("list chunk first") << wavfile::silence(22050, 700, "LIST", "INFOabc") << 700;
        QTest::newRow("odd chunk padded") << wavfile::silence(8000, 250, "junk", "x") << 250;
        // silence(8000, 1000) declares 16000 data bytes after a 44-byte header. Keeping 8000 of
        // them at 16000 bytes a second gives 500 ms, so the length comes from the bytes present,
        // not from the declared size.
        QTest::newRow("truncated data") << wavfile::silence(8000, 1000).left(44 + 8000) << 500;
        // Wrong RIFF tag. Every unreadable input here yields -1.
        QTest::newRow("not a wav") << QByteArray("RIFX1234WAVEfmt ") << -1;
        // The explicit length of 24 is needed because the bytes contain zeros, which would
        // otherwise end the literal early.
        QTest::newRow("no fmt before data") << QByteArray("RIFF\x10\0\0\0WAVEdata\x04\0\0\0abcd", 24) << -1;
        // 30 bytes stops inside the 44-byte header.
        QTest::newRow("header cut") << wavfile::silence(8000, 100).left(30) << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void wavLength()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, ms);
        // The bytes go to a file because durationMs takes a path.
        QVERIFY(wavfile::write("x.wav", bytes));
        QCOMPARE(ExternalSoundPlayer::durationMs("x.wav"), ms);
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("relative") << "ZEM_Sound/Ready.wav"
                                  << "ZEM_Sound/Ready.wav";
        QTest::newRow("extension added") << "ZEM_Sound/Ready"
                                         << "ZEM_Sound/Ready.wav";
        QTest::newRow("file without extension") << "ZEM_Sound/Done"
                                                << "ZEM_Sound/Done";
        // Only a missing extension is filled in. An existing .mp3 name is not swapped for .wav,
        // and no such file exists.
        QTest::newRow("other extension kept") << "ZEM_Sound/Ready.mp3"
                                              << "";
        QTest::newRow("missing") << "ZEM_Sound/Gone"
                                 << "";
        QTest::newRow("folder") << "ZEM_Sound"
                                << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void resolve()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // An empty expectation means resolve must return a null string; otherwise it must return
        // the absolute path under the working directory.
        const QString want = expected.isEmpty() ? QString() : QDir::current().absoluteFilePath(expected);
        QCOMPARE(ExternalSoundPlayer::resolve(name), want);
        // Absolute input must resolve to a file exactly when the relative form does.
        QCOMPARE(ExternalSoundPlayer::resolve(QDir::current().absoluteFilePath(name)).isEmpty(),
                 expected.isEmpty());
    }

    void playerGetsAbsolutePath()
    {
        // The fixed arguments come first, so the sound path is expected last.
        ExternalSoundPlayer player(fakePlayer(false), {"-q", "--"});
        player.playSync("ZEM_Sound/Ready");
        // The player receives the resolved absolute path with .wav added, not the name as given.
        QCOMPARE(lines("args.txt"),
                 QStringList{"-q -- " + QDir::current().absoluteFilePath("ZEM_Sound/Ready.wav")});
    }

    void missingFileStartsNothing()
    {
        ExternalSoundPlayer player(fakePlayer(false), {});
        player.playSync("ZEM_Sound/Nothing");
        player.playAsync("ZEM_Sound/Nothing");
        player.stop();
        // The fake player never ran, so args.txt was never created.
        QVERIFY(lines("args.txt").isEmpty());
    }

    void missingPlayerReturns()
    {
        // Points at a file that does not exist. The test passes when both calls return.
        ExternalSoundPlayer player(m_dir->filePath("no-such-player"), {});
        player.playSync("ZEM_Sound/Ready");
        player.playAsync("ZEM_Sound/Ready");
    }

    // Hang checks: a player that never ends must not hold the caller.
    void hangingPlayerIsKilledAfterSyncSound()
    {
        ExternalSoundPlayer player(fakePlayer(true), {});
        // playSync must return even though the script would sleep for 600 s, and it must leave no
        // live player behind.
        player.playSync("ZEM_Sound/Ready");
        const QStringList pids = lines("pids.txt");
        // Exactly one start.
        QCOMPARE(pids.size(), 1);
        QVERIFY(processGone(pids[0].toLongLong()));
    }

    void asyncSoundReturnsAndIsStoppedByNextAndAtEnd()
    {
        auto player = std::make_unique<ExternalSoundPlayer>(fakePlayer(true), QStringList());
        // A long sound: only a newer sound or the end of the player stops it.
        wavfile::write("long.wav", wavfile::silence(8000, 60000));
        player->playAsync("long");
        // playAsync returns before the script has logged its pid, so the test waits for the log
        // line.
        QTRY_COMPARE(lines("pids.txt").size(), 1);
        const qint64 first = lines("pids.txt")[0].toLongLong();
        // The player is still running after playAsync returned.
        QVERIFY(!processGone(first));
        player->playAsync("long");
        // Checked without retry: the new playAsync must already have ended the old player before
        // returning.
        QVERIFY(processGone(first));
        QTRY_COMPARE(lines("pids.txt").size(), 2);
        const qint64 second = lines("pids.txt")[1].toLongLong();
        // Destroying the player must end the sound that is still playing.
        player.reset();
        QVERIFY(processGone(second));
    }

    void productionPlayerExitsWithoutAudio()
    {
        // A helper program expected beside the test executable. Its path is printed if it is
        // missing.
        const QString probe = QCoreApplication::applicationDirPath() + "/sound_exit_probe";
        QVERIFY2(QFile::exists(probe), qPrintable(probe));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(probe, QStringList());
        QVERIFY(progress::started(child));
        const bool finished = progress::finished(child);
        // If the probe did not finish, it is killed and waited on again, so it is reaped before
        // the test fails.
        if (!finished) {
            child.kill();
            progress::finished(child);
        }
        QVERIFY2(finished, "the sound probe hung");
        // A normal exit with code 0 means the probe ended by itself and reported success.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    void productionPlayerMissingFileReturns()
    {
        // Default-constructed player. The test passes when both calls return for a name that does
        // not resolve.
        ExternalSoundPlayer player;
        player.playSync("ZEM_Sound/NotThere");
        player.playAsync("ZEM_Sound/NotThere");
    }

    void recordingDoubleKeepsOrderAndKind()
    {
        RecordingSoundPlayer player;
        player.playAsync("ZEM_Sound/Ready");
        player.playSync("ZEM_Sound/Done.wav");
        const auto plays = player.plays();
        QCOMPARE(plays.size(), 2);
        // Names are kept exactly as given, with no .wav added and no path resolved. The flag is
        // false for playAsync and true for playSync.
        QCOMPARE(plays[0], (RecordingSoundPlayer::Play{"ZEM_Sound/Ready", false}));
        QCOMPARE(plays[1], (RecordingSoundPlayer::Play{"ZEM_Sound/Done.wav", true}));
        // files() lists the same names in play order.
        QCOMPARE(player.files(), (QStringList{"ZEM_Sound/Ready", "ZEM_Sound/Done.wav"}));
    }
};

// A QCoreApplication suffices, since nothing here shows a window.
QTEST_GUILESS_MAIN(SoundTest)
#include "tst_platform_sound.moc"
