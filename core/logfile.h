// The per-tracker log "<tracker ID>.log" in the working directory, appended
// across runs. Writing never fails: while no file is open, text written to
// the stream is discarded.
#pragma once

#include <QTextStream>
#include <memory>

class QDateTime;
class QFile;
class QIODevice;

class LogFile {
public:
    LogFile();
    ~LogFile();
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    // Closes any current file and opens name (Latin-1) for appending as
    // text. The stream's formatting starts afresh. False when it cannot be
    // opened; the name is kept for reopen().
    bool open(const char *name);
    // open() with "<trackerId>.log".
    bool openForTracker(int trackerId);
    // Flushes and closes the file and forgets it.
    void close();
    // Flushes and closes the file but keeps it for reopen(). True when a
    // file was open.
    bool closeIfOpen();
    // Opens the kept file again for appending. True when it is open
    // afterwards (already open or opened again now).
    bool reopen();
    bool isOpen() const;
    // How long the open file is now (all written text included); -1 when
    // none is open.
    qint64 end();
    // Drops what was written to the open file after end.
    bool cutBackTo(qint64 end);

    // Never null; the same stream for the whole run.
    QTextStream *stream() { return &m_stream; }

    // Writes title, the current time and date, and two empty lines.
    void writeHead(const QString &title);
    // "h:m:s, M/d/yyyy" without leading zeros, as log lines write them.
    static QString timeAndDate(const QDateTime &when);

private:
    std::unique_ptr<QFile> m_file;
    // Forwards to m_file while it is open, else discards.
    std::unique_ptr<QIODevice> m_sink;
    QTextStream m_stream;
};

extern LogFile g_logFile;
