// Sound player for tests: plays nothing, records every request.
#pragma once

#include "platform/soundplayer.h"

#include <QList>
#include <mutex>

class RecordingSoundPlayer : public SoundPlayer {
public:
    struct Play {
        QString file;
        bool sync = false;
        bool operator==(const Play &o) const { return file == o.file && sync == o.sync; }
    };

    void playSync(const QString &file) override;
    void playAsync(const QString &file) override;

    QList<Play> plays() const;
    // The files played, in order, sync and async alike.
    QStringList files() const;
    // The same without the main window's beam-break sound: whether its
    // polling looks while the beam finds a newly placed SMR depends on the
    // machine's pace, not on what a procedure plays.
    QStringList procedureFiles() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QList<Play> m_plays;
};
