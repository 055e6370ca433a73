/*
 * Checks two registry stores behind one interface. IniRegistryStore keeps one INI file per scope
 * under a user root and a machine root; MemoryRegistryStore keeps values in memory and can be told
 * to refuse writes. Behaviour both must share runs data-driven against each store through
 * addStores and makeStore. The remaining tests cover only the INI store's file locations, its
 * environment-driven root, file permissions and failed writes, plus IniFileEdit, whose system-call
 * results are forced through a result hook. init gives every test a fresh temporary directory.
 */
#include "common/filesizelimit.h"
#include "platform/inifileedit.h"
#include "platform/iniregistrystore.h"
#include "platform/memoryregistrystore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Key paths are written with backslashes; the tests also read them back with forward slashes and
// with stray leading or trailing separators.
const QString appKey = QStringLiteral("Software\\Quornell\\Quenvalis-4");
const QString utilityKey = QStringLiteral("Software\\Quornell\\ZEMUtilityKey");

} // namespace

class RegistryTest : public QObject {
    Q_OBJECT

private:
    // The behaviour both stores share runs against each of them.
    std::unique_ptr<RegistryStore> makeStore(const QString &kind)
    {
        // Any kind other than "ini" gives the memory store; the INI store gets separate user and
        // machine roots inside this test's temporary directory.
        if (kind == QLatin1String("ini"))
            return std::make_unique<IniRegistryStore>(m_dir->filePath("user"), m_dir->filePath("machine"));
        return std::make_unique<MemoryRegistryStore>();
    }

    // Shared body of each _data function that needs both stores, so every such test runs once per
    // store.
    void addStores()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ini") << "ini";
        QTest::newRow("memory") << "memory";
    }

    // Replaced in init before every test, so each test starts with empty roots; the previous
    // directory goes away when its QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void roundTrip_data() { addStores(); }
    void roundTrip()
    {
        QFETCH(QString, kind);
        auto store = makeStore(kind);
        // Values of several types go in: an unsigned, a string with a line break, a small negative
        // double, a negative int, and a path with a space stored in a subkey. Each must come back
        // unchanged through the matching conversion.
        store->setValue(RegistryStore::LocalMachine, appKey, "Custom Value", 224u);
        store->setValue(RegistryStore::LocalMachine, appKey, "Username", "admin\nsecond line");
        store->setValue(RegistryStore::CurrentUser, appKey, "Level_XX", -0.000123456789);
        store->setValue(RegistryStore::CurrentUser, appKey, "ModelNumber", -7);
        store->setValue(RegistryStore::CurrentUser, appKey + "\\RemoteHome", "Path", "/data/run 1");

        QCOMPARE(store->value(RegistryStore::LocalMachine, appKey, "Custom Value").toUInt(), 224u);
        QCOMPARE(store->value(RegistryStore::LocalMachine, appKey, "Username").toString(),
                 QString("admin\nsecond line"));
        QCOMPARE(store->value(RegistryStore::CurrentUser, appKey, "Level_XX").toDouble(), -0.000123456789);
        QCOMPARE(store->value(RegistryStore::CurrentUser, appKey, "ModelNumber").toInt(), -7);
        // Written under a backslash subkey and read with a forward slash: both spellings name the
        // same key.
        QCOMPARE(store->value(RegistryStore::CurrentUser, appKey + "/RemoteHome", "Path").toString(),
                 QString("/data/run 1"));
        // A fresh store on the same files sees the same values.
        if (kind == QLatin1String("ini")) {
            // A second store built on the same roots reads what the first one wrote, so the values
            // reached the files and were not only held in memory.
            IniRegistryStore again(m_dir->filePath("user"), m_dir->filePath("machine"));
            QCOMPARE(again.value(RegistryStore::LocalMachine, appKey, "Custom Value").toUInt(), 224u);
            QCOMPARE(again.value(RegistryStore::CurrentUser, appKey, "Level_XX").toDouble(), -0.000123456789);
        }
    }

    void scopesAndKeysAreSeparate_data() { addStores(); }
    void scopesAndKeysAreSeparate()
    {
        QFETCH(QString, kind);
        auto store = makeStore(kind);
        store->setValue(RegistryStore::LocalMachine, appKey, "Path", "machine");
        store->setValue(RegistryStore::CurrentUser, appKey, "Path", "user");
        store->setValue(RegistryStore::CurrentUser, appKey + "\\RemoteHome", "Path", "sub");
        QCOMPARE(store->value(RegistryStore::LocalMachine, appKey, "Path").toString(), QString("machine"));
        QCOMPARE(store->value(RegistryStore::CurrentUser, appKey, "Path").toString(), QString("user"));
        // This key was never created in the machine scope, so nothing is found even though the
        // same value name exists under another key.
        QVERIFY(!store->contains(RegistryStore::LocalMachine, utilityKey, "Path"));
        QCOMPARE(store->value(RegistryStore::LocalMachine, utilityKey, "Path", "none").toString(),
                 QString("none"));
        // Missing values read as the caller's default, or an invalid value.
        QVERIFY(!store->value(RegistryStore::CurrentUser, appKey, "Directory").isValid());
        // Nothing set this value in this test, so the invalid result converts to 0.
        QCOMPARE(store->value(RegistryStore::LocalMachine, appKey, "Custom Value").toUInt(), 0u);
    }

    void openKeyForWrite_data() { addStores(); }
    void openKeyForWrite()
    {
        QFETCH(QString, kind);
        auto store = makeStore(kind);
        const auto M = RegistryStore::LocalMachine;
        // Opening a missing key for writing fails and does not create it, as the repeated call
        // shows.
        QVERIFY(!store->openKeyForWrite(M, utilityKey));
        // The test never creates the key.
        QVERIFY(!store->openKeyForWrite(M, utilityKey));
        // Setting a value creates appKey and its parents, in the machine scope only. A path that
        // merely begins like an existing key is not a key, and neither is the empty path.
        store->setValue(M, appKey, "Custom Value", 1);
        QVERIFY(!store->openKeyForWrite(M, utilityKey));
        QVERIFY(store->openKeyForWrite(M, appKey));
        QVERIFY(!store->openKeyForWrite(RegistryStore::CurrentUser, appKey));
        // The parent of an existing key exists; a sibling does not.
        QVERIFY(store->openKeyForWrite(M, "Software\\Quornell"));
        QVERIFY(!store->openKeyForWrite(M, "Software\\Quornell\\Quenvalis"));
        QVERIFY(!store->openKeyForWrite(M, ""));

        // createKey makes an empty key: it opens for writing yet holds no values.
        store->createKey(M, utilityKey);
        QVERIFY(store->openKeyForWrite(M, utilityKey));
        QVERIFY(!store->contains(M, utilityKey, "Custom Value"));
    }

    void removingLastValueKeepsKey_data() { addStores(); }
    void removingLastValueKeepsKey()
    {
        QFETCH(QString, kind);
        auto store = makeStore(kind);
        const auto M = RegistryStore::LocalMachine;
        // Removing the only value leaves its key behind, still openable; removing a value that was
        // never set is harmless and leaves the other values intact.
        store->setValue(M, utilityKey, "Probe", 1);
        store->setValue(M, appKey, "Username", "u");
        store->remove(M, utilityKey, "Probe");
        QVERIFY(!store->contains(M, utilityKey, "Probe"));
        QVERIFY(store->openKeyForWrite(M, utilityKey));
        store->remove(M, appKey, "Missing");
        QCOMPARE(store->value(M, appKey, "Username").toString(), QString("u"));
    }

    void removingValueKeepsSubkey_data() { addStores(); }
    void removingValueKeepsSubkey()
    {
        QFETCH(QString, kind);
        auto store = makeStore(kind);
        const auto U = RegistryStore::CurrentUser;
        store->setValue(U, appKey + "\\RemoteHome", "X", 1.5);
        // A value named like a subkey is not the subkey.
        store->remove(U, appKey, "RemoteHome");
        QCOMPARE(store->value(U, appKey + "\\RemoteHome", "X").toDouble(), 1.5);
    }

    void keySpellings_data() { addStores(); }
    void keySpellings()
    {
        QFETCH(QString, kind);
        auto store = makeStore(kind);
        // A trailing separator on write, forward slashes on read and a leading separator on open
        // all name the same key.
        store->setValue(RegistryStore::CurrentUser, "Software\\Quornell\\Quenvalis-4\\", "Directory", "d");
        QCOMPARE(
            store->value(RegistryStore::CurrentUser, "Software/Quornell/Quenvalis-4", "Directory").toString(),
            QString("d"));
        QVERIFY(store->openKeyForWrite(RegistryStore::CurrentUser, "\\Software\\Quornell\\Quenvalis-4"));
    }

    void iniFilesLiveUnderTheirRoots()
    {
        // Each scope's file is named after its scope and sits directly in its own root, and key
        // paths become QSettings groups joined by forward slashes. createKey alone is enough to
        // create the machine file, and no user file appears in the machine root.
        IniRegistryStore store(m_dir->filePath("u"), m_dir->filePath("m"));
        store.setValue(RegistryStore::CurrentUser, appKey, "Path", "p");
        store.createKey(RegistryStore::LocalMachine, utilityKey);
        QCOMPARE(store.filePath(RegistryStore::CurrentUser), m_dir->filePath("u/HKEY_CURRENT_USER.ini"));
        QCOMPARE(store.filePath(RegistryStore::LocalMachine), m_dir->filePath("m/HKEY_LOCAL_MACHINE.ini"));
        QSettings user(m_dir->filePath("u/HKEY_CURRENT_USER.ini"), QSettings::IniFormat);
        QCOMPARE(user.value("Software/Quornell/Quenvalis-4/Path").toString(), QString("p"));
        QVERIFY(QFile::exists(m_dir->filePath("m/HKEY_LOCAL_MACHINE.ini")));
        QVERIFY(!QFile::exists(m_dir->filePath("m/HKEY_CURRENT_USER.ini")));
    }

    void iniDefaultRootsFollowEnvironment()
    {
        // The test saves both the value and whether the variable was set, so an unset variable is
        // not restored as an empty one. It restores the variable before any comparison, because a
        // failing QCOMPARE returns early and would leave the variable changed for later tests.
        const QByteArray saved = qgetenv("QV_REGISTRY_ROOT");
        const bool wasSet = qEnvironmentVariableIsSet("QV_REGISTRY_ROOT");
        qputenv("QV_REGISTRY_ROOT", m_dir->path().toLocal8Bit());
        IniRegistryStore store;
        store.setValue(RegistryStore::CurrentUser, appKey, "Path", "/p");
        const QString machine = store.filePath(RegistryStore::LocalMachine);
        const QString user = store.filePath(RegistryStore::CurrentUser);
        qunsetenv("QV_REGISTRY_ROOT");
        const QString systemMachine = IniRegistryStore::defaultLocalMachineRoot();
        if (wasSet)
            qputenv("QV_REGISTRY_ROOT", saved);

        // Only the current user's scope follows the variable.
        QCOMPARE(machine, QString("/etc/xdg/Quenvalis-4/registry/HKEY_LOCAL_MACHINE.ini"));
        QCOMPARE(user, m_dir->filePath("HKEY_CURRENT_USER.ini"));
        // The write above is what creates the user file under the variable's directory.
        QVERIFY(QFile::exists(user));
        QCOMPARE(systemMachine, QString("/etc/xdg/Quenvalis-4/registry"));
    }

    void iniReadOnlyFileRefusesWrite()
    {
        // Root ignores permission bits, so a read-only file would still be writable and the checks
        // below would not hold.
        if (geteuid() == 0)
            QSKIP("every file is writable for root");
        IniRegistryStore store(m_dir->filePath("u"), m_dir->filePath("m"));
        store.createKey(RegistryStore::LocalMachine, utilityKey);
        store.setValue(RegistryStore::LocalMachine, appKey, "Username", "u");
        // With the machine file owner-read-only, the store reports that scope unwritable and
        // refuses to open keys there. Reading it still works, and the user scope is unaffected.
        QFile::setPermissions(store.filePath(RegistryStore::LocalMachine), QFile::ReadOwner);
        QVERIFY(!store.openKeyForWrite(RegistryStore::LocalMachine, utilityKey));
        QVERIFY(!store.isWritable(RegistryStore::LocalMachine));
        QVERIFY(store.isWritable(RegistryStore::CurrentUser));
        QCOMPARE(store.value(RegistryStore::LocalMachine, appKey, "Username").toString(), QString("u"));
    }

    void iniWritabilityBeforeFirstWrite()
    {
        // A file where a folder should be blocks the machine root, even for root.
        QFile blocker(m_dir->filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The user root a/b/c does not exist yet but could be created, so it counts as writable.
        // The machine root lies under a regular file, so no directory can ever be made there.
        IniRegistryStore store(m_dir->filePath("a/b/c"), m_dir->filePath("file/registry"));
        QVERIFY(store.isWritable(RegistryStore::CurrentUser));
        QVERIFY(!store.isWritable(RegistryStore::LocalMachine));
    }

    // The machine file holds the administrator's password hash: nobody but
    // its owner (and a group its owner chose) may read it.
    void iniFileIsOwnerOnly_data()
    {
        QTest::addColumn<int>("before"); // permissions of the existing file; 0: none
        QTest::addColumn<int>("after");
        // The rows show the rule. A new file gets 0600; an existing file loses its bits for
        // others, so 0644 becomes 0640, but keeps its owner and group bits, so 0660 stays.
        QTest::newRow("created") << 0 << 0600;
        QTest::newRow("world-readable") << 0644 << 0640;
        QTest::newRow("group may write") << 0660 << 0660;
    }
    void iniFileIsOwnerOnly()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        IniRegistryStore store(m_dir->filePath("u"), m_dir->filePath("m"));
        const QString file = store.filePath(RegistryStore::LocalMachine);
        if (before) {
            QVERIFY(QDir().mkpath(m_dir->filePath("m")));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The seeded file already holds one value, which must survive the rewrite that adds
            // the password.
            f.write("[Software]\nQuornell\\Quenvalis-4\\Username=u\n");
            f.close();
            QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(before)) == 0);
        }
        QVERIFY(store.setValue(RegistryStore::LocalMachine, appKey, "Password", "hash"));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(file).constData(), &st) == 0);
        // Masking with 0777 keeps only the permission bits and drops the file-type bits of
        // st_mode.
        QCOMPARE(int(st.st_mode & 0777), after);
        QCOMPARE(store.value(RegistryStore::LocalMachine, appKey, "Password").toString(), QString("hash"));
        if (before)
            QCOMPARE(store.value(RegistryStore::LocalMachine, appKey, "Username").toString(), QString("u"));
    }

    // A write that cannot complete (a full disk, a read-only file) reports
    // false and leaves the file exactly as it was, with nothing beside it.
    void iniFailedWriteKeepsTheFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("valueLength");
        // The two full-disk rows differ in how much room the test below leaves; the read-only row
        // makes the file itself unwritable.
        QTest::newRow("disk full for the old content") << "full" << 10;
        QTest::newRow("disk full for the new content") << "full" << 400;
        QTest::newRow("read-only file") << "read-only" << 10;
    }
    void iniFailedWriteKeepsTheFile()
    {
        QFETCH(QString, how);
        QFETCH(int, valueLength);
        IniRegistryStore store(m_dir->filePath("u"), m_dir->filePath("m"));
        const auto M = RegistryStore::LocalMachine;
        QVERIFY(store.setValue(M, appKey, "Username", "admin"));
        QVERIFY(store.setValue(M, appKey, "Password", "an old hash"));
        const QString file = store.filePath(M);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        // The store must log this warning naming the file; QTest fails the test if the expected
        // message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^registry: cannot write " +
                                                              QRegularExpression::escape(file) + ": "));
        bool written = true;
        if (how == "full") {
            // Room for what was there when the new content is large; else not even for that.
            FileSizeLimit limit(valueLength > 100 ? rlim_t(before.size()) + 20 : rlim_t(before.size()) / 2);
            written = store.setValue(M, appKey, "Password", QString(valueLength, QChar('h')));
        } else {
            // 0444 makes the file read-only for everyone, its owner included.
            QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
            written = store.setValue(M, appKey, "Password", QString(valueLength, QChar('h')));
        }
        QVERIFY(!written);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(store.value(M, appKey, "Password").toString(), QString("an old hash"));
        // Hidden and system files are listed too, so a temporary copy left beside the file would
        // show up here.
        QCOMPARE(QDir(m_dir->filePath("m")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"HKEY_LOCAL_MACHINE.ini"});
    }

    // The system calls of an edit run and only their results say they
    // failed: the edit is refused, the file keeps its old values and no
    // temporary file stays. The first writer makes the private copy that
    // QSettings edits, the second the new version.
    void iniEditFailedAfterTheCallKeepsTheFile_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("call"); // of that step, from 0: 0 the private copy, 1 the new version
        QTest::addColumn<int>("err");
        // For each of write, fsync and close, one row fails the private copy's call with EIO and
        // another fails the new version's call with ENOSPC. The last row has the new version's
        // write report kNothingWritten, which the test expects to be described with ENOSPC's
        // message.
        const QList<QPair<const char *, fileio::Step>> steps{
            {"write", fileio::Step::Write}, {"fsync", fileio::Step::Sync}, {"close", fileio::Step::Close}};
        for (const auto &s : steps) {
            QTest::addRow("%s of the private copy", s.first) << int(s.second) << 0 << EIO;
            QTest::addRow("%s of the new version", s.first) << int(s.second) << 1 << ENOSPC;
        }
        QTest::newRow("new version written, counted 0 bytes")
            << int(fileio::Step::Write) << 1 << fileio::kNothingWritten;
    }
    void iniEditFailedAfterTheCallKeepsTheFile()
    {
        QFETCH(int, step);
        QFETCH(int, call);
        QFETCH(int, err);
        const QString file = m_dir->filePath("settings.ini");
        // A first edit without hooks creates the file; its bytes are kept to compare against after
        // the failed edit.
        QVERIFY(IniFileEdit::apply(
            file, [](QSettings &s) { s.setValue("Parameters/Unit", 1); }, {}, nullptr));
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!before.isEmpty());

        fileio::WriteOptions options;
        int seen = 0;
        // The hook sees each step's result. It counts only calls of the chosen step, returns err
        // for the call'th one and 0 for all others. seen ending at call + 1 shows the edit stopped
        // at that failure.
        options.resultHook = [&](fileio::Step s, int) {
            if (int(s) != step)
                return 0;
            return seen++ == call ? err : 0;
        };
        QString why;
        QVERIFY(!IniFileEdit::apply(
            file, [](QSettings &s) { s.setValue("Parameters/Unit", 0); }, options, &why));
        QCOMPARE(seen, call + 1);
        // The reason names the temporary file beside the target, whose path is the target name
        // plus a dot and more, and it ends with the system's text for the error.
        QVERIFY2(why.startsWith(file + QLatin1Char('.')), qPrintable(why));
        QVERIFY2(why.endsWith(QLatin1String(": ") + QString::fromLocal8Bit(std::strerror(
                                                        err == fileio::kNothingWritten ? ENOSPC : err))),
                 qPrintable(why));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"settings.ini"});
    }

    // A rename that reports a failure after the new version took the name:
    // the edit stands, and nothing is left beside the file.
    void iniEditRenameDoneDespiteItsResult()
    {
        const QString file = m_dir->filePath("settings.ini");
        QVERIFY(IniFileEdit::apply(
            file, [](QSettings &s) { s.setValue("Parameters/Unit", 1); }, {}, nullptr));
        fileio::WriteOptions options;
        int renames = 0;
        // Every rename reports EIO, yet the test expects apply to succeed after a single rename,
        // with the new value readable and no temporary file left.
        options.resultHook = [&](fileio::Step s, int) {
            if (s != fileio::Step::Rename)
                return 0;
            ++renames;
            return EIO;
        };
        QString why;
        QVERIFY2(IniFileEdit::apply(
                     file, [](QSettings &s) { s.setValue("Parameters/Unit", 0); }, options, &why),
                 qPrintable(why));
        QCOMPARE(renames, 1);
        QCOMPARE(QSettings(file, QSettings::IniFormat).value("Parameters/Unit").toInt(), 0);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"settings.ini"});
    }

    // A key marked unwritable still exists but refuses to open for writing until it is marked
    // writable again.
    void memoryDoubleAnswersAsSet()
    {
        MemoryRegistryStore store;
        const auto M = RegistryStore::LocalMachine;
        store.createKey(M, utilityKey);
        store.setKeyWritable(M, utilityKey, false);
        QVERIFY(store.keyExists(M, utilityKey));
        QVERIFY(!store.openKeyForWrite(M, utilityKey));
        store.setKeyWritable(M, utilityKey, true);
        QVERIFY(store.openKeyForWrite(M, utilityKey));

        // A normal user cannot write the machine key.
        store.setScopeWritable(M, false);
        QVERIFY(!store.isWritable(M));
        // With the machine scope unwritable, setValue stores nothing there, while the user scope
        // still takes values.
        store.setValue(M, appKey, "Password", "x");
        QVERIFY(!store.contains(M, appKey, "Password"));
        store.setValue(RegistryStore::CurrentUser, appKey, "Path", "p");
        QVERIFY(store.contains(RegistryStore::CurrentUser, appKey, "Path"));
    }
};

QTEST_GUILESS_MAIN(RegistryTest)
#include "tst_platform_registry.moc"
