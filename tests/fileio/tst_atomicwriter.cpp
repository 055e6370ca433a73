// The writer's descriptor after a failed close: released at once, never
// closed again. By then the number may be another file's, which a second
// close would take from it.
#include "fileio/checkedfile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {
bool isOpen(int fd)
{
    return fd >= 0 && ::fcntl(fd, F_GETFD) != -1;
}

std::string contentOf(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

void put(const std::string &path, const std::string &text)
{
    QFile f(QString::fromStdString(path));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(text.data(), qint64(text.size())), qint64(text.size()));
}
} // namespace

class TestAtomicWriter : public QObject {
    Q_OBJECT
private slots:
    void failedCloseIsNotRepeated_data();
    void failedCloseIsNotRepeated();
    void refusedStepsCloseOnce_data();
    void refusedStepsCloseOnce();
};

void TestAtomicWriter::failedCloseIsNotRepeated_data()
{
    QTest::addColumn<bool>("commit");
    QTest::addColumn<int>("error");
    QTest::newRow("commit, EIO") << true << EIO;
    QTest::newRow("commit, no room") << true << ENOSPC;
    QTest::newRow("finish, EINTR") << false << EINTR;
    QTest::newRow("finish, quota") << false << EDQUOT;
}

// The close is made and then reported failed; meanwhile the freed number is
// given to another file, which must stay open through the failure, the
// writer's discard and its destruction.
void TestAtomicWriter::failedCloseIsNotRepeated()
{
    QFETCH(bool, commit);
    QFETCH(int, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string target = dir.filePath(QStringLiteral("data.csv")).toStdString();
    put(target, "old");
    const int other = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(other >= 0);
    int closed = -1;
    int closes = 0;
    fileio::WriteOptions options;
    options.resultHook = [&](fileio::Step step, int fd) {
        if (step != fileio::Step::Close)
            return 0;
        ++closes;
        closed = fd;
        // The number, free again, is taken by another file.
        return ::dup2(other, fd) == fd ? error : EBADF;
    };
    {
        fileio::AtomicWriter writer(options);
        QVERIFY(writer.open(target));
        QVERIFY(writer.write(std::string("new")));
        const std::string temporary = writer.temporary();
        QVERIFY(!(commit ? writer.commit() : writer.finish()));
        QCOMPARE(closes, 1);
        QVERIFY(closed >= 0 && closed != other);
        QCOMPARE(writer.errorNumber(), error);
        QCOMPARE(writer.fd(), -1);
        QVERIFY2(isOpen(closed), "the failed close was followed by a second close of its number");
        QCOMPARE(contentOf(target), std::string("old"));
        QVERIFY(!QFile::exists(QString::fromStdString(temporary)));
        writer.discard();
        QVERIFY2(isOpen(closed), "the discard closed the number again");
    }
    QVERIFY2(isOpen(closed), "the writer's end closed the number again");
    ::close(closed);
    ::close(other);
}

void TestAtomicWriter::refusedStepsCloseOnce_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("sync fails") << int(fileio::Step::Sync);
    QTest::newRow("close refused before the call") << int(fileio::Step::Close);
}

// A step that fails before the close is made leaves the descriptor to the
// discard, which closes it: nothing leaks.
void TestAtomicWriter::refusedStepsCloseOnce()
{
    QFETCH(int, step);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string target = dir.filePath(QStringLiteral("data.csv")).toStdString();
    put(target, "old");
    int used = -1;
    fileio::WriteOptions options;
    options.hook = [&](fileio::Step s, int fd) {
        if (int(s) != step)
            return 0;
        used = fd;
        return EIO;
    };
    fileio::AtomicWriter writer(options);
    QVERIFY(writer.open(target));
    QVERIFY(writer.write(std::string("new")));
    QVERIFY(!writer.commit());
    QVERIFY(used >= 0);
    QCOMPARE(writer.errorNumber(), EIO);
    QCOMPARE(writer.fd(), -1);
    QVERIFY2(!isOpen(used), "the temporary file's descriptor was left open");
    QCOMPARE(contentOf(target), std::string("old"));
}

QTEST_GUILESS_MAIN(TestAtomicWriter)
#include "tst_atomicwriter.moc"
