// The one writer of the data files: a write that fails at any step, or is
// cut short without an error, keeps the old file byte for byte, leaves no
// temporary file and gives the reason; a scrambled file handed over in
// pieces is the scrambled whole; a new name typed without an extension gets
// the one the dialog's filter names.
#include "common/filecontent.h"
#include "common/filesizelimit.h"
#include "core/csvfilesave.h"
#include "core/filescrambler.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"

#include <QDir>
#include <QtTest>

#include <cerrno>
#include <optional>

#include <fcntl.h>

namespace {

const QByteArray kOld = "old data, kept\n";

// Text lines, more than the 16 KiB a file buffers and more than the writer's
// 1 MiB pieces when asked.
QByteArray rows(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += QByteArray::number(i) + ",       1.50000,      -2.25000,\n";
    return out;
}

} // namespace

class TestCsvFileSave : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        CsvFileSave::setFaultHook({});
        CsvFileSave::setResultHook({});
    }
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void failedAfterTheCallKeepsTheOldFile_data();
    void failedAfterTheCallKeepsTheOldFile();
    void renameDoneDespiteItsResultIsSaved();
    void scrambledInPiecesIsTheScrambledWhole_data();
    void scrambledInPiecesIsTheScrambledWhole();
    void typedNameGetsTheFilterExtension_data();
    void typedNameGetsTheFilterExtension();
};

void TestCsvFileSave::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<int>("step"); // a fileio::Step failing with err, or -1: the file size limited
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cut short, no error") << -1 << 0 << "the file is larger than the disk allows";
    QTest::newRow("create: no room") << int(fileio::Step::Create) << ENOSPC << "the disk is full";
    QTest::newRow("write: no room") << int(fileio::Step::Write) << ENOSPC << "the disk is full";
    QTest::newRow("sync: disk error") << int(fileio::Step::Sync) << EIO << "the disk reported an error";
    QTest::newRow("close: quota") << int(fileio::Step::Close) << EDQUOT << "the disk is full";
    QTest::newRow("rename: read-only") << int(fileio::Step::Rename) << EROFS << "the disk is read-only";
}

void TestCsvFileSave::failedWriteKeepsTheOldFile()
{
    QFETCH(int, step);
    QFETCH(int, err);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("capture.csv"));
    writeAll(path, kOld);
    if (step >= 0)
        CsvFileSave::setFaultHook([=](fileio::Step s, int) { return int(s) == step ? err : 0; });
    const QByteArray text = rows(2000); // about 70 KiB in one write
    QString why;
    bool written = true;
    {
        std::optional<FileSizeLimit> limit;
        if (step < 0) {
            limit.emplace(8192);
            QVERIFY(limit->active());
        }
        written = CsvFileSave::writeFile(
            path, [&](QIODevice &out) { out.write(text); }, &why);
    }
    QVERIFY(!written);
    QCOMPARE(why, reason);
    QCOMPARE(readAll(path), kOld);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("capture.csv")});
}

void TestCsvFileSave::failedAfterTheCallKeepsTheOldFile_data()
{
    QTest::addColumn<int>("step"); // the fileio::Step whose call runs and then fails
    QTest::addColumn<int>("call"); // which call of that step fails, from 0
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("piece"); // bytes per write of the content
    QTest::addColumn<QString>("reason");
    const int write = int(fileio::Step::Write);
    QTest::newRow("write: written, then no room")
        << write << 0 << ENOSPC << 2000 << 3001 << "the disk is full";
    QTest::newRow("write: counted 0 bytes")
        << write << 0 << fileio::kNothingWritten << 2000 << 3001 << "the disk is full";
    // Over the writer's 1 MiB pieces: the second write hands over the bytes
    // held back, when the content is done.
    QTest::newRow("flush of the held bytes: disk error")
        << write << 1 << EIO << 40000 << 3001 << "the disk reported an error";
    QTest::newRow("fsync: synced, then disk error")
        << int(fileio::Step::Sync) << 0 << EIO << 2000 << 3001 << "the disk reported an error";
    QTest::newRow("close: closed, then quota")
        << int(fileio::Step::Close) << 0 << EDQUOT << 2000 << 3001 << "the disk is full";
}

// The call has done its work, only its result says it failed: the old file
// stays, the temporary one goes and the user is told the file and the reason.
void TestCsvFileSave::failedAfterTheCallKeepsTheOldFile()
{
    QFETCH(int, step);
    QFETCH(int, call);
    QFETCH(int, err);
    QFETCH(int, rowCount);
    QFETCH(int, piece);
    QFETCH(QString, reason);
    TestServices services;
    const QString path = services.filePath(QStringLiteral("capture.csv"));
    writeAll(path, kOld);
    int seen = 0;
    CsvFileSave::setResultHook([&](fileio::Step s, int fd) {
        if (int(s) != step)
            return 0;
        // The call ran on the temporary file, which is still open for all but a close.
        if (s != fileio::Step::Close && fcntl(fd, F_GETFD) < 0)
            return 0;
        return seen++ == call ? err : 0;
    });
    const QByteArray text = rows(rowCount);
    services.prompts().queueSaveFileName(path);
    const CsvFileSave::Result result = CsvFileSave::save(
        {nullptr, QStringLiteral("Save File"), QString(), QStringLiteral("untitled (*.csv)")},
        [&](QIODevice &out) {
            for (int at = 0; at < text.size(); at += piece)
                out.write(text.mid(at, piece));
        });

    QCOMPARE(result, CsvFileSave::Failed);
    QCOMPARE(seen, call + 1); // the failing call was the last of its step
    QCOMPARE(readAll(path), kOld);
    QCOMPARE(QDir(services.dir()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("capture.csv")});
    const QList<ScriptedPrompts::Shown> shown = services.prompts().shown(ScriptedPrompts::Message);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, Prompts::Warning);
    QCOMPARE(shown[0].text, CsvFileSave::failureText(path, reason));
    QVERIFY(shown[0].text.contains(QDir::toNativeSeparators(path)));
}

// A rename that says it failed although the new file took the name (a reply
// lost on a network file system): the file is complete and in place, so it
// is saved, and nothing is left under another name.
void TestCsvFileSave::renameDoneDespiteItsResultIsSaved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("capture.csv"));
    writeAll(path, kOld);
    int renames = 0;
    CsvFileSave::setResultHook([&](fileio::Step s, int) {
        if (s != fileio::Step::Rename)
            return 0;
        ++renames;
        return EIO;
    });
    const QByteArray text = rows(2000);
    QString why;
    QVERIFY2(CsvFileSave::writeBytes(path, text, &why), qPrintable(why));
    QCOMPARE(renames, 1);
    QVERIFY(readAll(path) == text);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("capture.csv")});

    // A rename that failed and did nothing still keeps the old file.
    writeAll(path, kOld);
    CsvFileSave::setResultHook({});
    CsvFileSave::setFaultHook([](fileio::Step s, int) { return s == fileio::Step::Rename ? EIO : 0; });
    QVERIFY(!CsvFileSave::writeBytes(path, text, &why));
    QCOMPARE(why, QStringLiteral("the disk reported an error"));
    QCOMPARE(readAll(path), kOld);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("capture.csv")});
}

void TestCsvFileSave::scrambledInPiecesIsTheScrambledWhole_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("piece"); // bytes per write; 0: all at once
    QTest::newRow("one short line") << 1 << 7;
    // 350 pieces of 3001 bytes reach the 1 MiB mark 2 bytes past a group of 4.
    QTest::newRow("odd pieces across the writer's 1 MiB") << 40000 << 3001;
    QTest::newRow("one write over 1 MiB") << 40000 << 0;
}

// The file as the maker's support restores it is the plain text; scrambled
// whole by the scrambler, the plain text gives the same bytes.
void TestCsvFileSave::scrambledInPiecesIsTheScrambledWhole()
{
    QFETCH(int, rowCount);
    QFETCH(int, piece);
    QTemporaryDir dir;
    const QByteArray plain = rows(rowCount);
    if (piece == 0)
        piece = plain.size();
    const QString path = dir.filePath(QStringLiteral("diag.csv"));
    QString why;
    QVERIFY(CsvFileSave::writeFile(
        path,
        [&](QIODevice &out) {
            for (int at = 0; at < plain.size(); at += piece)
                out.write(plain.mid(at, piece));
        },
        &why, CsvFileSave::Scrambled));
    const QByteArray onDisk = readAll(path);
    QCOMPARE(onDisk.size(), plain.size());
    QVERIFY(onDisk != plain);

    const QString whole = dir.filePath(QStringLiteral("whole.csv"));
    writeAll(whole, plain);
    QVERIFY(encryptDataFile(QFile::encodeName(whole).constData(), kDataFileSeed, 1));
    QVERIFY(readAll(whole) == onDisk);
    QVERIFY(encryptDataFile(QFile::encodeName(path).constData(), kDataFileSeed, 0));
    QVERIFY(readAll(path) == plain);
}

void TestCsvFileSave::typedNameGetsTheFilterExtension_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("typed"); // the dialog's answers, in turn
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<int>("replace"); // the answer to "already exists", or 0: not asked
    QTest::addColumn<QString>("expected");
    const QStringList none;
    QTest::newRow("capture CSV") << "untitled (*.csv)" << QStringList{"run"} << none << 0 << "run.csv";
    QTest::newRow("bare pattern") << "*.txt" << QStringList{"capture"} << none << 0 << "capture.txt";
    QTest::newRow("ending in a point") << "*.csv" << QStringList{"run."} << none << 0 << "run.csv";
    QTest::newRow("own extension kept") << "*.csv" << QStringList{"run.dat"} << none << 0 << "run.dat";
    QTest::newRow("existing file chosen as it stands")
        << "*.csv" << QStringList{"notes"} << QStringList{"notes"} << 0 << "notes";
    QTest::newRow("two patterns: no guess")
        << "Data (*.csv *.txt)" << QStringList{"run"} << none << 0 << "run";
    QTest::newRow("completed name exists, replaced")
        << "*.csv" << QStringList{"run"} << QStringList{"run.csv"} << int(QMessageBox::Yes) << "run.csv";
    QTest::newRow("completed name exists, another chosen")
        << "*.csv" << QStringList{"run", "other.csv"} << QStringList{"run.csv"} << int(QMessageBox::No)
        << "other.csv";
    QTest::newRow("cancelled") << "*.csv" << QStringList{""} << none << 0 << "";
}

void TestCsvFileSave::typedNameGetsTheFilterExtension()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, existing);
    QFETCH(int, replace);
    QFETCH(QString, expected);
    TestServices services;
    for (const QString &name : existing)
        writeAll(services.filePath(name), kOld);
    for (const QString &name : typed)
        services.prompts().queueSaveFileName(name.isEmpty() ? name : services.filePath(name));
    if (replace)
        services.prompts().queueButton(QMessageBox::StandardButton(replace));

    const QString chosen =
        CsvFileSave::askFileName({nullptr, QStringLiteral("Save File"), QString(), filter});
    QCOMPARE(chosen, expected.isEmpty() ? expected : services.filePath(expected));
    const QList<ScriptedPrompts::Shown> asked = services.prompts().shown(ScriptedPrompts::Message);
    QCOMPARE(asked.size(), replace ? 1 : 0);
    if (replace)
        QVERIFY(
            asked[0].text.contains(QDir::toNativeSeparators(services.filePath(QStringLiteral("run.csv")))));
    QCOMPARE(services.prompts().pendingAnswers(), 0);
}

QTEST_MAIN(TestCsvFileSave)
#include "tst_csvfilesave.moc"
