/*
 * Records each play request, with whether it was synchronous, in one list guarded by a mutex;
 * readers return copies, so a test can inspect them while other threads keep playing.
 */
#include "platform/recordingsoundplayer.h"

#include <QStringList>

void RecordingSoundPlayer::playSync(const QString &file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_plays.append({file, true});
}

void RecordingSoundPlayer::playAsync(const QString &file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_plays.append({file, false});
}

QList<RecordingSoundPlayer::Play> RecordingSoundPlayer::plays() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_plays;
}

QStringList RecordingSoundPlayer::files() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QStringList out;
    for (const Play &p : m_plays)
        out.append(p.file);
    return out;
}

QStringList RecordingSoundPlayer::procedureFiles() const
{
    // files() takes the lock itself, so this filters its copy without locking again.
    QStringList out = files();
    out.removeAll(QStringLiteral("ZEM_Sound/BeamBreak.wav"));
    return out;
}

void RecordingSoundPlayer::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_plays.clear();
}
