/*
 * Tests LogFile, which writes a log named after a tracker number and hands out one QTextStream
 * that stays the same object whether or not a file is open. Each test starts with a fresh
 * TestServices, whose clock supplies the head line's time, and a fresh LogFile; cleanup drops both
 * again. The checks cover the head line's time stamp, that text written with no file open is
 * dropped and never turns up later, that close and closeIfOpen flush pending text, and how reopen
 * behaves after each kind of close.
 */
#include "core/logfile.h"
#include "platform/manualclock.h"
#include "platform/testservices.h"

#include <QtTest>

class TestLogFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void headLineHasNoLeadingZeros_data();
    void headLineHasNoLeadingZeros();
    void writesWithoutAFileAreDiscarded();
    void closedFileDiscardsThenResumes();
    void reopenWithoutFile();
    void openAgainAppendsToTheSameFile();
    void unwritableDirectoryNeverFails();
    void unflushedTextReachesTheFileAtClose();

private:
    static QString contents(const QString &path);
    std::unique_ptr<TestServices> m_services;
    std::unique_ptr<LogFile> m_log;
};

// Returns an empty string when the file cannot be opened, so a missing log reads as empty.
QString TestLogFile::contents(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void TestLogFile::init()
{
    m_services.reset(new TestServices);
    m_log.reset(new LogFile);
}

void TestLogFile::cleanup()
{
    m_log.reset();
    m_services.reset();
}

void TestLogFile::headLineHasNoLeadingZeros_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("stamp");
    // The time comes first as hour:minute:second, then month/day/year, with no field padded.
    QTest::newRow("single digits") << QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)) << "9:5:7, 3/4/2026";
    QTest::newRow("midnight") << QDateTime(QDate(2021, 1, 1), QTime(0, 0, 0)) << "0:0:0, 1/1/2021";
    QTest::newRow("two digits") << QDateTime(QDate(2030, 12, 31), QTime(23, 59, 58))
                                << "23:59:58, 12/31/2030";
}

void TestLogFile::headLineHasNoLeadingZeros()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, stamp);
    m_services->clock().setNow(now);
    QCOMPARE(LogFile::timeAndDate(now), stamp);

    // openForTracker names the file after the number, so here it writes 123456.log.
    QVERIFY(m_log->openForTracker(123456));
    m_log->writeHead("Device connected at : ");
    // The head flushes: visible before any close.
    QCOMPARE(contents("123456.log"), "Device connected at : " + stamp + "\n\n\n");
}

void TestLogFile::writesWithoutAFileAreDiscarded()
{
    // A stream exists before any file is opened, and the same pointer is kept once one is.
    QTextStream *stream = m_log->stream();
    QVERIFY(stream);
    *stream << "lost" << Qt::endl;
    QVERIFY(m_log->openForTracker(7));
    *m_log->stream() << "kept" << Qt::endl;
    QCOMPARE(m_log->stream(), stream);
    QCOMPARE(contents("7.log"), QString("kept\n"));
}

void TestLogFile::closedFileDiscardsThenResumes()
{
    QVERIFY(m_log->openForTracker(42));
    QTextStream &out = *m_log->stream();
    // Written with no flush, so it reaches the file only when closeIfOpen flushes it.
    out << "before\r\n"; // not flushed by itself
    QVERIFY(m_log->closeIfOpen());
    // A second closeIfOpen finds nothing open and returns false.
    QVERIFY(!m_log->closeIfOpen());
    // Both lines, flushed or not, are dropped while closed: the expected contents hold neither.
    out << "during" << Qt::endl;
    out << "during, unflushed\r\n";
    // Unlike close, closeIfOpen keeps the file, so reopen can open it again and append to it.
    QVERIFY(m_log->reopen());
    QVERIFY(m_log->reopen()); // already open: still true
    out << "after" << Qt::endl;
    QCOMPARE(contents("42.log"), QString("before\r\nafter\n"));
}

void TestLogFile::reopenWithoutFile()
{
    QVERIFY(!m_log->reopen());
    QVERIFY(!m_log->closeIfOpen());
    QVERIFY(m_log->openForTracker(1));
    // close forgets the file, so the reopen that follows has nothing to open.
    m_log->close();
    QVERIFY(!m_log->reopen());
    QVERIFY(!m_log->isOpen());
}

void TestLogFile::openAgainAppendsToTheSameFile()
{
    {
        QFile old("123456.log");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier run\n");
    }
    // open takes a path and appends after the earlier run's text rather than truncating it.
    QVERIFY(m_log->open("123456.log"));
    *m_log->stream() << "connected" << Qt::endl;
    m_log->stream()->setRealNumberNotation(QTextStream::FixedNotation);
    // Opening again, even the same file, resets the stream's formatting; with FixedNotation still
    // set, 1.5 would print as 1.500000.
    QVERIFY(m_log->openForTracker(123456));
    // A fresh open starts with default formatting.
    *m_log->stream() << "disconnected " << 1.5 << Qt::endl;
    QCOMPARE(contents("123456.log"), QString("earlier run\nconnected\ndisconnected 1.5\n"));
}

void TestLogFile::unwritableDirectoryNeverFails()
{
    QVERIFY(QDir().mkdir("sub"));
    // open fails when a folder on the path does not exist, and it does not create that folder.
    QVERIFY(!m_log->open("sub/missing/9.log"));
    QVERIFY(!m_log->isOpen());
    *m_log->stream() << "nowhere" << Qt::endl;
    QVERIFY(!m_log->reopen());
    QVERIFY(!QFile::exists("sub/missing/9.log"));
}

void TestLogFile::unflushedTextReachesTheFileAtClose()
{
    QVERIFY(m_log->openForTracker(5));
    *m_log->stream() << "a\r\n";
    // close flushes the pending "a" line before releasing the file.
    m_log->close();
    QCOMPARE(contents("5.log"), QString("a\r\n"));
    // Writes after close go nowhere and do not come back with the next open.
    *m_log->stream() << "b\r\n";
    QVERIFY(m_log->openForTracker(5));
    *m_log->stream() << "c" << Qt::endl;
    QCOMPARE(contents("5.log"), QString("a\r\nc\n"));
}

QTEST_GUILESS_MAIN(TestLogFile)
#include "tst_logfile.moc"
