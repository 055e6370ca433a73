// The way a recovery puts the file sent in place on the tracker's FTP
// server, decided from what the server lists and nothing else: after every
// step the tracker's files are looked at afresh, and the one next step is
// chosen from that look and from what the server refused so far. A reply,
// or its absence, never decides what the tracker holds; only a look does.
// So a lost reply, a server that refuses some commands or a name taken by a
// folder leads to another way, or to a stop that says what the last look
// showed, never to a guess.
//
// What holds at every moment: the tracker keeps its old file or the file
// sent, whole, under its name or a name aside; the old file is removed
// only once the file sent has its name; a transfer travels under the
// temporary name and takes the tracker's name only once a look shows it
// whole (by its size).
#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace prm {

// The names one tracker's recovery uses: its parameter file, the temporary
// name a transfer travels under, and the names its old file goes aside
// under while the file sent takes its name, in the order they are tried.
struct Names {
    explicit Names(int serial);
    QString file;
    QString part;
    QStringList asides;
    QStringList all() const;
};

// What one name on the tracker is, as a look at its files showed it.
struct Holding {
    enum Kind {
        Untold, // nothing the server answered tells (absent or not a plain file)
        Absent,
        File,
        Folder,
        Listed, // there, but not said whether a plain file
    };
    Kind kind = Untold;
    qint64 size = -1; // of a file, where the server gave it
    QString modified; // of a file, as the server's MLST gave it (sorts in time)
    bool operator==(const Holding &other) const { return kind == other.kind && size == other.size; }
    bool operator!=(const Holding &other) const { return !(*this == other); }
    bool isFile(qint64 bytes) const { return kind == File && size == bytes; }
};

// One look: what each of the recovery's names holds.
using Listing = QMap<QString, Holding>;

// One step toward the goal, one FTP session.
struct Step {
    enum Kind { None, Store, Rename, Remove };
    Kind kind = None;
    QString from; // Rename, Remove
    QString to;   // Store, Rename
    // The FTP commands the step sends, in their order.
    QStringList commands() const;
    bool operator==(const Step &other) const
    {
        return kind == other.kind && from == other.from && to == other.to;
    }
};

// How the server answered one command of a step.
struct Answer {
    enum Kind {
        NotSent, // the session ended before the command went out
        NoReply, // sent; no final reply came
        Refused, // a reply of 400 or more
        Done,    // a reply below 400
    };
    Kind kind = NotSent;
    QString words; // the server's reply line, where one came
};

class Plan {
    Q_DECLARE_TR_FUNCTIONS(PRMRecoveryDlg)

public:
    // Why a Reset ends.
    enum End {
        Running,
        Reached,      // the file sent stands under the tracker's name
        Unseen,       // no look could be had: what the tracker holds is not known
        FolderAtFile, // a folder stands under the tracker's name
        PartInTheWay, // the temporary name is a folder, or a file the server keeps
        SizeUntold,   // the server does not say the size of what arrived
        TimedOut,     // the server did not answer a step in time
        NoNameAside,  // every name aside taken and none removed: the old file cannot go aside
        NoWayLeft,    // every step toward the goal was refused
    };

    Plan(int serial, qint64 sentSize);

    const Names &names() const { return m_names; }
    qint64 sentSize() const { return m_sent; }

    // A fresh look at the tracker's files, after the start or a step.
    void looked(const Listing &listing);
    // No look could be had.
    void unseen();
    // The next step; Step::None once the Reset ends (end() says why).
    Step next();
    // The step taken and how the server answered each of its commands
    // (timedOut: the session was cut at the program's time limit).
    void taken(const Step &step, const QVector<Answer> &answers, bool timedOut);

    End end() const { return m_end; }
    bool reached() const { return m_end == Reached; }
    // Where the look shows the file sent (by its size, followed through this
    // Reset's own steps); empty: nowhere yet.
    QString sentAt() const { return m_sentAt; }
    const Listing &listing() const { return m_listing; }
    bool seen() const { return m_seen; }
    int stepsTaken() const { return m_steps; }

    // What the message says after the Reset: what the server refused, what
    // the tracker holds as the last look shows it, and what the next Reset
    // will do or only a person at the tracker can do.
    QString report() const;
    // Progress: the step under way, as the dialog shows it.
    static QString doing(const Step &step);
    // A reply of the server's, quoted as the end of a sentence.
    static QString quoted(const QString &words);

    // No Reset takes more steps than this (each name a handful of times).
    static constexpr int kMostSteps = 40;

private:
    struct Attempt {
        bool refused = false;
        bool done = false;
        int unanswered = 0;
    };
    struct Refusal {
        Step step;
        QString command;
        QString words;
    };
    QString keyOf(const Step &step) const;
    bool open(const Step &step) const;
    Step firstOpen(const QVector<Step> &steps) const;
    Step choose();
    Step stop(End why);
    // The names aside holding a file, the likeliest old file first.
    QStringList asideFiles() const;
    QString holdingLine(const QString &name) const;
    QString holdings(bool leftOversOnly) const;
    QString refusalLine(const Refusal &refusal) const;
    QString nextResetLine() const;
    static QString notKnown();

    Names m_names;
    qint64 m_sent;
    Listing m_listing;
    Listing m_before; // the look before the last step
    bool m_seen = false;
    qint64 m_oldSize = -1; // the tracker's file as the first look showed it
    bool m_firstLook = true;
    QString m_sentAt;
    Step m_last;
    bool m_lastTimedOut = false;
    bool m_lastRefused = false;
    // A rename of the file sent onto the tracker's free name was refused:
    // setting the old file aside again opens no way.
    bool m_intoPlaceRefusedOnFreeName = false;
    // A rename of the old file onto a free name aside was refused: no room is
    // made for it.
    bool m_asideRefusedOnFreeName = false;
    // What a transfer cut short left under its name (-1: none).
    qint64 m_partial = -1;
    QHash<QString, Attempt> m_attempts;
    QVector<Refusal> m_refusals;
    // A step whose session ended before its reply (or its sending).
    QString m_cutAt;
    bool m_cutBeforeSending = false;
    End m_end = Running;
    int m_steps = 0;
};

} // namespace prm
