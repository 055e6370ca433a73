/*
 * Tests encryptDataFile, which rewrites a file in place to scramble or restore it and, as the
 * error messages and leftover checks show, works through a sibling file named with a .temp suffix.
 * Each test gets a fresh temporary folder from init, writes its input with writeAll, runs the
 * scrambler through the scramble helper and reads the result back with readAll. Results are
 * checked three ways: against bytes worked out by hand, against groupByGroup, a separate per-group
 * model driven by CrtRandom, and against the input after restoring. Failure cases check the exact
 * line written to standard output, captured by captureStdout, and that the original file is kept
 * with no temporary left behind.
 */
#include "common/filecontent.h"
#include "common/progresswait.h"
#include "core/crtrandom.h"
#include "core/filescrambler.h"

#include <QtTest>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

// Each slot is a QtTest case; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestFileScrambler : public QObject {
    Q_OBJECT
private slots:
    void init();
    void generatorMatchesTheWindowsRuntime();
    void goldenBytes_data();
    void goldenBytes();
    void roundTrip_data();
    void roundTrip();
    void matchesGroupByGroup_data();
    void matchesGroupByGroup();
    void missingFile();
    void temporaryNameTakenByAFolder();
    void leftoverTemporaryFileIsReplaced();
    void leftoverLinkIsNotFollowed();
    void readErrorKeepsNothing();
    void unwritableFolder();
    void refusedInPlace_data();
    void refusedInPlace();
    void symbolicLinkStays();

private:
    // Resolves a name inside the current test's temporary folder, so it is only valid after init
    // has run.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replaced by init before every test, so files from one test never reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Deterministic, not text-like content.
QByteArray sample(int length)
{
    QByteArray bytes(length, '\0');
    // The fixed start state makes every call with the same length give the same bytes.
    quint32 x = 12345;
    for (int i = 0; i < length; ++i) {
        x = x * 1103515245u + 12345u;
        // Takes bits 23 to 30 of the state, because the low bits of a step like this repeat with
        // short periods.
        bytes[i] = char(x >> 23);
    }
    return bytes;
}

bool scramble(const QString &name, int seed, int direction)
{
    // Direction 1 scrambles and 0 restores, as the round-trip tests use them; the name is
    // converted to the local 8-bit file name encoding.
    return encryptDataFile(QFile::encodeName(name).constData(), seed, direction);
}

// What fn writes to standard output (file descriptor 1).
QByteArray captureStdout(const QString &capturePath, const std::function<void()> &fn)
{
    // Flushes first, so output buffered before the call does not land in the capture file.
    std::fflush(stdout);
    const int saved = ::dup(1);
    FILE *capture = std::fopen(QFile::encodeName(capturePath).constData(), "w");
    // If either handle could not be had, a marker text is returned that no expected message
    // matches, so the comparison fails.
    if (saved < 0 || !capture)
        return "<capture failed>";
    ::dup2(::fileno(capture), 1);
    fn();
    // Flushes while descriptor 1 still points at the file, then puts the saved descriptor back.
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    std::fclose(capture);
    return readAll(capturePath);
}

// The transform one group at a time, straight from the generator, to check
// the buffered fast path against.
QByteArray groupByGroup(QByteArray bytes, quint32 seed)
{
    // Uses the same generator and seed as the scrambler, with k + 2 draws per group of k bytes, in
    // this order: direction, rotation, then one draw per mask byte.
    CrtRandom random(seed);
    for (int at = 0; at < bytes.size(); at += 4) {
        // The last group has 1 to 3 bytes when the length is not a multiple of four, so bits is
        // then 8, 16 or 24.
        const int k = qMin(4, bytes.size() - at);
        const unsigned bits = 8 * k;
        const bool left = random.next() % 2 == 1;
        const unsigned amount = unsigned(random.next()) % bits;
        quint64 mask = 0;
        for (int i = 0; i < k; ++i)
            mask = mask << 8 | unsigned(random.next() % 256);
        quint64 word = 0;
        for (int i = k - 1; i >= 0; --i)
            word = word << 8 | quint8(bytes[at + i]);
        word ^= mask;
        // A right rotation by amount is a left rotation by bits - amount, and % bits turns a zero
        // amount into 0 rather than bits; for example, a 16-bit group with amount 3 to the right
        // gives l = 13.
        const unsigned l = left ? amount : (bits - amount) % bits;
        const quint64 all = (quint64(1) << bits) - 1;
        // When l is zero, word >> bits is zero because word is below 2^bits, so the word stays
        // unchanged; the 64-bit type keeps shifts of up to 32 defined.
        word = ((word << l) | (word >> (bits - l))) & all;
        // Written back least significant byte first, matching the order it was read in.
        for (int i = 0; i < k; ++i)
            bytes[at + i] = char(word >> (8 * i));
    }
    return bytes;
}

} // namespace

void TestFileScrambler::init()
{
    // QtTest calls init before each test function and before each data row, so every row starts in
    // an empty folder.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// The first values of rand() after srand(1) and srand(0) in the Microsoft C runtime.
void TestFileScrambler::generatorMatchesTheWindowsRuntime()
{
    CrtRandom one(1);
    QVector<int> draws;
    for (int i = 0; i < 10; ++i)
        draws << one.next();
    QCOMPARE(draws, QVector<int>({41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));

    CrtRandom zero(0);
    draws.clear();
    for (int i = 0; i < 5; ++i)
        draws << zero.next();
    QCOMPARE(draws, QVector<int>({38, 7719, 21238, 2437, 8855}));
}

// Worked out by hand from the draws above (seed 1): for "ABCD" direction 41
// (odd: left), rotation 18467 % 32 = 3, mask BE 84 E1 6C; 0x44434241 ^ mask =
// 0xFAC7A32D, rotated left by 3 = 0xD63D196F. For a trailing "E": direction
// 11478 (even: right), 29358 % 8 = 6, mask 0x52; 0x17 rotated right by 6 = 0x5C.
// For a trailing "EFG": 29358 % 24 = 6, mask 52 90 49; 0x474645 ^ mask =
// 0x15D60C, rotated right by 6 = 0x305758. "AB": 18467 % 16 = 3, mask BE 84;
// 0x4241 ^ mask = 0xFCC5, rotated left by 3 = 0xE62F.
void TestFileScrambler::goldenBytes_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("scrambled");
    QTest::newRow("AB") << QByteArray("AB") << QByteArray::fromHex("2fe6");
    QTest::newRow("ABCDE") << QByteArray("ABCDE") << QByteArray::fromHex("6f193dd65c");
    QTest::newRow("ABCDEFG") << QByteArray("ABCDEFG") << QByteArray::fromHex("6f193dd6585730");
}

void TestFileScrambler::goldenBytes()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, scrambled);
    const QString file = path("data.csv");
    writeAll(file, plain);

    QVERIFY(scramble(file, 1, 1));
    QCOMPARE(readAll(file).toHex(), scrambled.toHex());
    QVERIFY(scramble(file, 1, 0));
    QCOMPARE(readAll(file), plain);
}

void TestFileScrambler::roundTrip_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("seed");
    // The second seed has the high bit set, so the int passed is negative.
    for (const int seed : {1, int(0x9E3779B9u)}) {
        // The lengths cover an empty file, a lone short group, one and two whole groups, a short
        // group after a whole one, and 256 groups plus 3 bytes.
        for (const int length : {0, 1, 2, 3, 4, 5, 7, 8, 1027})
            QTest::addRow("%d bytes, seed %d", length, seed) << length << seed;
    }
}

void TestFileScrambler::roundTrip()
{
    QFETCH(int, length);
    QFETCH(int, seed);
    const QString file = path("data.csv");
    const QByteArray plain = sample(length);
    writeAll(file, plain);

    QVERIFY(scramble(file, seed, 1));
    const QByteArray scrambled = readAll(file);
    QCOMPARE(scrambled.size(), length);
    // Only inputs of eight bytes or more are required to change; shorter ones go unchecked here.
    if (length >= 8)
        QVERIFY(scrambled != plain);
    // The temporary must be gone after the scrambling pass as well as after the restoring one
    // below.
    QVERIFY(!QFileInfo::exists(file + ".temp"));

    QVERIFY(scramble(file, seed, 0));
    QCOMPARE(readAll(file), plain);
    QVERIFY(!QFileInfo::exists(file + ".temp"));
}

void TestFileScrambler::matchesGroupByGroup_data()
{
    QTest::addColumn<int>("length");
    // 28, 31 and 33 bytes end with no short group, a three-byte one and a one-byte one.
    QTest::newRow("7 groups") << 28;
    QTest::newRow("7 groups and 3 bytes") << 31;
    QTest::newRow("8 groups and 1 byte") << 33;
    // Read in several pieces, with a short group at the end.
    QTest::newRow("3 MB and 7 bytes") << 3 * 1024 * 1024 + 7;
}

void TestFileScrambler::matchesGroupByGroup()
{
    QFETCH(int, length);
    const QString file = path("thermal.dat");
    const QByteArray plain = sample(length);
    writeAll(file, plain);

    QVERIFY(scramble(file, kDataFileSeed, 1));
    QVERIFY(readAll(file) == groupByGroup(plain, quint32(kDataFileSeed)));
    QVERIFY(scramble(file, kDataFileSeed, 0));
    QVERIFY(readAll(file) == plain);
}

void TestFileScrambler::missingFile()
{
    const QString file = path("absent.csv");
    bool result = true;
    // result starts true, so a call that never ran cannot pass the !result check.
    const QByteArray out = captureStdout(path("stdout.txt"), [&] { result = scramble(file, 1, 1); });

    QVERIFY(!result);
    QCOMPARE(out, "ERROR: Could not open: " + QFile::encodeName(file) + "\n");
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(!QFileInfo::exists(file + ".temp"));
}

void TestFileScrambler::temporaryNameTakenByAFolder()
{
    const QString file = path("data.csv");
    writeAll(file, "plain text\n");
    // A folder takes the temporary's name, so the scrambler cannot create it; the message then
    // names the .temp path, and both the original and the folder stay.
    QVERIFY(QDir().mkdir(file + ".temp"));
    bool result = true;
    const QByteArray out = captureStdout(path("stdout.txt"), [&] { result = scramble(file, 1, 1); });

    QVERIFY(!result);
    QCOMPARE(out, "ERROR: Could not open: " + QFile::encodeName(file) + ".temp\n");
    QCOMPARE(readAll(file), QByteArray("plain text\n"));
    QVERIFY(QFileInfo(file + ".temp").isDir());
}

void TestFileScrambler::leftoverTemporaryFileIsReplaced()
{
    const QString file = path("data.csv");
    const QByteArray plain = sample(100);
    writeAll(file, plain);
    // The leftover is longer than the input; because the result must equal the 100-byte model
    // exactly, none of its tail survives.
    writeAll(file + ".temp", sample(5000));

    QVERIFY(scramble(file, 7, 1));
    QVERIFY(!QFileInfo::exists(file + ".temp"));
    QCOMPARE(readAll(file), groupByGroup(plain, 7));
}

void TestFileScrambler::leftoverLinkIsNotFollowed()
{
    const QString file = path("data.csv");
    const QString victim = path("elsewhere.txt");
    writeAll(file, "plain text\n");
    writeAll(victim, "must stay\n");
    // The temporary's name is a link to another file, which must stay as it was, while data.csv
    // must end as a regular file rather than the link.
    QVERIFY(QFile::link(victim, file + ".temp"));

    QVERIFY(scramble(file, 7, 1));
    QCOMPARE(readAll(victim), QByteArray("must stay\n"));
    QVERIFY(!QFileInfo(file).isSymLink());
    QCOMPARE(readAll(file), groupByGroup("plain text\n", 7));
}

// A folder opens for reading but every read fails.
void TestFileScrambler::readErrorKeepsNothing()
{
    const QString folder = path("folder");
    QVERIFY(QDir().mkdir(folder));

    QVERIFY(!scramble(folder, 1, 1));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(!QFileInfo::exists(folder + ".temp"));
}

void TestFileScrambler::unwritableFolder()
{
    // Root ignores folder permissions, so the temporary could be created and the failure would not
    // happen.
    if (::geteuid() == 0)
        QSKIP("every folder is writable for root");
    const QString folder = path("locked");
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + "/data.csv";
    writeAll(file, "plain text\n");
    // Mode 0555 allows reading the folder but not creating entries in it.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    bool result = true;
    // Permissions are put back right after this call and before any check, because a failing check
    // returns at once and the folder must still be removable.
    const QByteArray out = captureStdout(path("stdout.txt"), [&] { result = scramble(file, 1, 1); });
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    QVERIFY(!result);
    QCOMPARE(out, "ERROR: Could not open: " + QFile::encodeName(file) + ".temp\n");
    QCOMPARE(readAll(file), QByteArray("plain text\n"));
}

// What must not be rewritten is refused at once and left as it is.
void TestFileScrambler::refusedInPlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("FIFO") << "fifo" << QByteArray("ERROR: Not a regular file: ");
    QTest::newRow("read-only file") << "read-only" << QByteArray("ERROR: Read-only file: ");
}

void TestFileScrambler::refusedInPlace()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, message);
    const QString file = path("data.csv");
    const QByteArray name = QFile::encodeName(file);
    if (kind == "fifo") {
        // Opening a FIFO for reading blocks until a writer appears, which is why the call runs on
        // another thread below.
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    } else {
        writeAll(file, "plain text\n");
        QVERIFY(::chmod(name.constData(), 0444) == 0);
    }
    // Runs on a separate thread so a scrambler that blocks on the FIFO cannot hang the test; the
    // lambda captures locals by reference, so the thread must end before they go.
    auto scrambling = std::async(std::launch::async, [&] {
        bool result = true;
        const QByteArray out = captureStdout(path("stdout.txt"), [&] { result = scramble(file, 1, 1); });
        return std::make_pair(result, out);
    });
    // If progress::ready reports no result, opening the write end without blocking releases a
    // reader stuck in open, and the wait lets the thread finish before the test fails and its
    // locals are destroyed.
    if (!progress::ready(scrambling)) {
        ::close(::open(name.constData(), O_WRONLY | O_NONBLOCK)); // lets the reader go
        scrambling.wait();
        QFAIL("the scrambler waited on the FIFO");
    }
    const auto refused = scrambling.get();
    QVERIFY(!refused.first);
    QCOMPARE(refused.second, message + name + "\n");
    struct stat st;
    // Uses lstat, so the entry itself is checked: a FIFO must still be a FIFO, and the read-only
    // file must not have become one.
    QVERIFY(::lstat(name.constData(), &st) == 0);
    QCOMPARE(S_ISFIFO(st.st_mode), kind == "fifo");
    if (kind != "fifo")
        QCOMPARE(readAll(file), QByteArray("plain text\n"));
    QVERIFY(!QFileInfo::exists(file + ".temp"));
}

// The link stays a link; its target is rewritten beside it.
void TestFileScrambler::symbolicLinkStays()
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("real.csv");
    const QString link = path("data.csv");
    const QByteArray plain = sample(101);
    writeAll(target, plain);
    QVERIFY(QFile::link(target, link));

    QVERIFY(scramble(link, 7, 1));
    // The link still points at the same path, so it was not replaced by a regular file.
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(readAll(target), groupByGroup(plain, 7));
    // Only real.csv remains in the target's folder, so no temporary stays beside it.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"real.csv"});
    QVERIFY(!QFileInfo::exists(link + ".temp"));
}

QTEST_APPLESS_MAIN(TestFileScrambler)
#include "tst_filescrambler.moc"
