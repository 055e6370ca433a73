#include "core/logfile.h"

#include "platform/clock.h"
#include "platform/services.h"

#include <QDateTime>
#include <QFile>
#include <QIODevice>

namespace {
// The stream writes here, never to the file itself, so that the stream
// keeps working (and keeps its formatting) while the file is closed.
class LogSink : public QIODevice {
public:
    explicit LogSink(std::unique_ptr<QFile> &file) : m_file(file) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        // A failed write is dropped: a full disk must not stop a procedure.
        if (m_file && m_file->isOpen()) {
            m_file->write(data, len);
            m_file->flush();
        }
        return len;
    }

private:
    std::unique_ptr<QFile> &m_file;
};

constexpr QIODevice::OpenMode kLogMode = QIODevice::Append | QIODevice::Text;
} // namespace

LogFile g_logFile;

LogFile::LogFile() : m_sink(new LogSink(m_file))
{
    m_stream.setDevice(m_sink.get());
}

LogFile::~LogFile()
{
    close();
    m_stream.setDevice(nullptr);
}

bool LogFile::open(const char *name)
{
    close();
    m_stream.reset();
    m_file.reset(new QFile(QString::fromLatin1(name)));
    return m_file->open(kLogMode);
}

bool LogFile::openForTracker(int trackerId)
{
    return open(QByteArray::number(trackerId).append(".log").constData());
}

void LogFile::close()
{
    m_stream.flush();
    m_file.reset();
}

bool LogFile::closeIfOpen()
{
    if (!isOpen())
        return false;
    m_stream.flush();
    m_file->close();
    return true;
}

bool LogFile::reopen()
{
    if (!m_file)
        return false;
    if (!m_file->isOpen()) {
        // Text written while closed is still buffered: drop it first.
        m_stream.flush();
        m_file->open(kLogMode);
    }
    return m_file->isOpen();
}

bool LogFile::isOpen() const
{
    return m_file && m_file->isOpen();
}

qint64 LogFile::end()
{
    m_stream.flush();
    return isOpen() ? m_file->size() : -1;
}

bool LogFile::cutBackTo(qint64 end)
{
    m_stream.flush();
    return isOpen() && end >= 0 && m_file->resize(end);
}

void LogFile::writeHead(const QString &title)
{
    m_stream << title << timeAndDate(appClock().now()) << Qt::endl << Qt::endl << Qt::endl;
}

QString LogFile::timeAndDate(const QDateTime &when)
{
    const QTime t = when.time();
    const QDate d = when.date();
    return QStringLiteral("%1:%2:%3, %4/%5/%6")
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second())
        .arg(d.month())
        .arg(d.day())
        .arg(d.year());
}
