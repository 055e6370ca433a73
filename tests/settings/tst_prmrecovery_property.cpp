// PRM recovery against servers that behave at random, from a seed: any
// command refused once, carried out with its reply lost, dropped, or the
// server gone before or after carrying it out; listings refused; MLST and
// SIZE missing, answering 550 or lacking facts; renames onto a file and
// stores onto a file refused; folders, earlier copies and files the server
// will not remove or rename under any of the names. Each seed runs a few
// Resets in a row against such servers, then one against a healthy server,
// through the real dialog, and checks after every Reset:
// - at every moment (the server's journal of its folder) the tracker held
//   its old file or the file sent, whole, under its name or a name aside,
//   and never anything else under its name;
// - what the message says the tracker holds is what the server holds;
// - where the server allowed every step the goal needs, the file sent
//   stands under the tracker's name;
// - the healthy Reset always puts it there and leaves no file aside.
// A failure names its seed; QV_PRM_SEED=<seed> replays that one alone,
// QV_PRM_SEEDS=<count> and QV_PRM_FIRST_SEED=<seed> run others, and
// QV_PRM_VERBOSE=1 shows every Reset.
#include "prmrecoveryrig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <random>

using namespace prmrig;

namespace {

// What one name holds: absent, folder, or a file's SHA-256.
using Holdings = QMap<QString, QString>;
const QString kAbsent = QStringLiteral("absent");
const QString kFolderMark = QStringLiteral("folder");

// One server's behaviour for one Reset.
struct Behaviour {
    bool renameReplaces = true;
    bool storeOntoExisting = true;
    bool listRefused = false;
    bool nlstRefused = false;
    QString mlst = QStringLiteral("full");
    QString size = QStringLiteral("ok");
    QStringList deleteRefused; // names
    QStringList renameRefused; // names renamed from
    QStringList refused;       // commands refused always
    // One-shot faults: by the number of the command that looks at or
    // changes the folder, or of the command that changes it (change).
    struct Fault {
        int number;
        QString kind;
        bool change;
    };
    QVector<Fault> faults;

    QStringList options() const
    {
        QStringList o;
        if (!renameReplaces)
            o << QStringLiteral("--keep-existing-on-rename");
        if (!storeOntoExisting)
            o << QStringLiteral("--refuse-store-onto-existing");
        QStringList commands = refused;
        if (listRefused)
            commands << QStringLiteral("LIST");
        if (nlstRefused)
            commands << QStringLiteral("NLST");
        if (!commands.isEmpty())
            o << QStringLiteral("--refuse") << commands;
        o << QStringLiteral("--mlst") << mlst << QStringLiteral("--size") << size;
        if (!deleteRefused.isEmpty())
            o << QStringLiteral("--refuse-delete-of") << deleteRefused;
        if (!renameRefused.isEmpty())
            o << QStringLiteral("--refuse-rename-of") << renameRefused;
        for (const Fault &f : faults)
            o << QLatin1String(f.change ? "--fault-on-change" : "--fault")
              << QStringLiteral("%1:%2").arg(f.number).arg(f.kind);
        return o;
    }
    bool exits() const
    {
        for (const Fault &f : faults) {
            if (f.kind.startsWith(QLatin1String("exit")))
                return true;
        }
        return false;
    }
    bool onlyRecoverableFaults() const
    {
        for (const Fault &f : faults) {
            if (f.kind != QLatin1String("lose-reply") && f.kind != QLatin1String("drop") &&
                f.kind != QLatin1String("cut"))
                return false;
        }
        return true;
    }
    bool deletes(const QString &name) const
    {
        return !refused.contains(QStringLiteral("DELE")) && !deleteRefused.contains(name);
    }
    bool renames(const QString &name) const
    {
        return !refused.contains(QStringLiteral("RNFR")) && !refused.contains(QStringLiteral("RNTO")) &&
               !renameRefused.contains(name);
    }
    // The server tells the size of a file by some way the program asks.
    bool tellsSizes() const
    {
        return !listRefused || size == QLatin1String("ok") || mlst == QLatin1String("full");
    }
};

class Generator {
public:
    explicit Generator(quint32 seed) : m_random(seed) {}
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(m_random); }
    template <typename T> T pick(const QVector<T> &from) { return from.at(upTo(from.size() - 1)); }

    Behaviour behaviour()
    {
        Behaviour b;
        b.renameReplaces = chance(0.4);
        b.storeOntoExisting = chance(0.75);
        b.listRefused = chance(0.3);
        b.nlstRefused = chance(0.3);
        b.mlst = pick<QString>({"full", "full", "full", "missing", "550", "notype", "nosize"});
        b.size = pick<QString>({"ok", "ok", "ok", "missing", "550"});
        for (const QString &name : allNames()) {
            if (chance(0.2))
                b.deleteRefused << name;
            if (chance(0.08))
                b.renameRefused << name;
        }
        for (const char *command : {"STOR", "RNFR", "RNTO", "DELE"}) {
            if (chance(0.04))
                b.refused << QLatin1String(command);
        }
        const int faults = upTo(2);
        bool refusedOnce = false;
        for (int i = 0; i < faults; ++i) {
            QString kind = pick<QString>({"lose-reply", "lose-reply", "lose-reply", "drop", "drop", "cut", "cut",
                                          "refuse", "exit-before", "exit-after", "exit-silent"});
            // At most one transient refusal a Reset: two on the same name's
            // MLST and SIZE in one look would be a server that lies.
            if (kind == QLatin1String("refuse") && refusedOnce)
                kind = QStringLiteral("lose-reply");
            refusedOnce = refusedOnce || kind == QLatin1String("refuse");
            // Most on the few commands that change the folder; a cut on the
            // first stores.
            const bool cut = kind == QLatin1String("cut");
            const bool change = cut || chance(0.7);
            b.faults.append({1 + upTo(cut ? 2 : change ? 8 : 40), kind, change});
        }
        return b;
    }
    // What the tracker holds before the first Reset, in putFiles' words.
    QStringList start()
    {
        QStringList files;
        const QString file =
            pick<QString>({"old", "old", "old", "old", "old", "old", "", "", "twin", "folder"});
        if (!file.isEmpty())
            files << kFile + QLatin1Char('=') + file;
        const QString part = pick<QString>({"", "", "", "", "", "stale", "stale", "twin", "folder"});
        if (!part.isEmpty())
            files << kPart + QLatin1Char('=') + part;
        for (const QString &name : kAside) {
            const QString aside = pick<QString>({"", "", "", "earlier", "earlier", "old", "folder", "folder"});
            if (!aside.isEmpty())
                files << name + QLatin1Char('=') + aside;
        }
        return files;
    }

private:
    std::mt19937 m_random;
};

QString describe(const Behaviour &b)
{
    return b.options().join(QLatin1Char(' '));
}

// The name a message says only a person at the tracker can remove; empty:
// none.
QString asksAPerson(const QString &message)
{
    const QRegularExpressionMatch asked =
        QRegularExpression(
            QStringLiteral("Only a person at the tracker can remove the folder named (\\S+);|did "
                           "not remove (\\S+): only a person at the tracker"))
            .match(message);
    return asked.captured(1) + asked.captured(2);
}

} // namespace

class TestPrmRecoveryProperty : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void convergesOnWhatTheServerLists_data();
    void convergesOnWhatTheServerLists();

private:
    // One Reset at a server with this behaviour; the failures found, each
    // a sentence.
    QStringList resetAt(const Behaviour &behaviour, bool healthy);
    Holdings holdings() const;
    QVector<Holdings> journal() const;
    // The name each sentence of the message says something of, and what.
    static QMap<QString, QString> said(const QString &message);
    // Whether every step the goal needs was allowed.
    bool allowed(const Behaviour &b, const Holdings &start) const;

    Rig rig;
    QString path;
    QString journalPath;
    QString lastMessage;
};

void TestPrmRecoveryProperty::initTestCase()
{
    for (const char *program : {"ping", "curl"}) {
        QString why;
        QVERIFY2(!externalProgram(QLatin1String(program), &why).isEmpty(), qPrintable(why));
    }
}

void TestPrmRecoveryProperty::convergesOnWhatTheServerLists_data()
{
    QTest::addColumn<quint32>("seed");
    const QByteArray one = qgetenv("QV_PRM_SEED");
    if (!one.isEmpty()) {
        QTest::newRow(one.constData()) << quint32(one.toUInt());
        return;
    }
    const quint32 first = qEnvironmentVariableIsSet("QV_PRM_FIRST_SEED")
                              ? quint32(qEnvironmentVariableIntValue("QV_PRM_FIRST_SEED"))
                              : 1;
    const int count =
        qEnvironmentVariableIsSet("QV_PRM_SEEDS") ? qEnvironmentVariableIntValue("QV_PRM_SEEDS") : 120;
    // CTest runs the seeds in shards side by side.
    const QStringList shard = qEnvironmentVariable("QV_SWEEP_SHARD").split(QLatin1Char('/'));
    const quint32 k = shard.size() == 2 ? shard.at(0).toUInt() : 0;
    const quint32 n = shard.size() == 2 ? qMax(1u, shard.at(1).toUInt()) : 1;
    for (quint32 seed = first; seed < first + quint32(count); ++seed)
        if (seed % n == k)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestPrmRecoveryProperty::convergesOnWhatTheServerLists()
{
    QFETCH(quint32, seed);
    Generator generator(seed);
    QString why;
    QVERIFY2(rig.setUp(&why), qPrintable(why));
    lastMessage.clear();
    journalPath = rig.services->filePath(QStringLiteral("journal"));
    path = rig.writeRecoveryFile(QStringLiteral("stick/12345.prm"));
    QVERIFY(!path.isEmpty());
    const QStringList start = generator.start();
    QVERIFY(rig.putFiles(start));
    QStringList log{QStringLiteral("replay with QV_PRM_SEED=%1; the tracker held %2")
                        .arg(seed)
                        .arg(start.join(QLatin1Char(' ')))};
    // A few Resets at faulty servers, then one at a healthy server; where
    // that one asks a person to act first, one more after the person did.
    const int faulty = 1 + generator.upTo(2);
    for (int i = 0; i < faulty + 2; ++i) {
        const bool healthy = i >= faulty;
        if (i == faulty + 1 && asksAPerson(lastMessage).isEmpty())
            break;
        const Behaviour behaviour = healthy ? Behaviour() : generator.behaviour();
        log << QStringLiteral("Reset %1 at %2")
                   .arg(i + 1)
                   .arg(healthy ? QStringLiteral("a healthy server") : describe(behaviour));
        const QStringList failures = resetAt(behaviour, healthy);
        log << QStringLiteral("  message: %1").arg(rig.services->prompts().messageTexts().value(1));
        log << QStringLiteral("  left: %1").arg(rig.trackerFiles().join(QLatin1Char(' ')));
        if (qEnvironmentVariableIsSet("QV_PRM_VERBOSE"))
            qInfo().noquote() << log.mid(log.size() - 3).join(QLatin1Char('\n'));
        if (!failures.isEmpty()) {
            rig.tearDown();
            QFAIL(qPrintable((log + failures).join(QLatin1Char('\n'))));
        }
    }
    rig.tearDown();
}

QStringList TestPrmRecoveryProperty::resetAt(const Behaviour &behaviour, bool healthy)
{
    QStringList failures;
    QFile::remove(journalPath);
    QString why;
    if (!rig.serveWith(behaviour.options() + QStringList{QStringLiteral("--journal"), journalPath}, &why))
        return {why};
    // A person at the tracker removed what the last message said only a
    // person can remove.
    const QString name = asksAPerson(lastMessage);
    if (!name.isEmpty()) {
        QDir home(rig.serverHome->path());
        if (!home.rmdir(name) && !home.remove(name))
            return {QStringLiteral("the person could not remove %1").arg(name)};
    }
    const Holdings before = holdings();
    const QString sent = sha256(rig.contents);
    rig.services->prompts().clear();
    if (!rig.dialog->isVisible())
        rig.newDialog();
    if (!rig.reset(path))
        return {QStringLiteral("the Reset stalled")};
    const QStringList texts = rig.services->prompts().messageTexts();
    if (texts.size() != 2 || texts.first() != kQuestion)
        return {QStringLiteral("messages: %1").arg(texts.join(QLatin1String(" | ")))};
    const QString message = texts.last();
    lastMessage = message;
    const bool success = message.startsWith(kSuccess);
    if (success == rig.dialog->isVisible())
        failures << QStringLiteral("the dialog %1 after %2")
                        .arg(rig.dialog->isVisible() ? "stayed" : "closed",
                             success ? "a success" : "a failure");
    const Holdings after = holdings();

    // At every moment: the old file or the file sent, whole, under the
    // tracker's name or a name aside; nothing else under its name.
    QSet<QString> old;
    if (before.value(kFile).length() == 64) {
        old << before.value(kFile);
    } else {
        for (const QString &name : kAside) {
            if (before.value(name).length() == 64)
                old << before.value(name);
        }
    }
    QSet<QString> mayStand = old;
    for (const QString &name : kAside)
        mayStand << before.value(name);
    mayStand << sent << kAbsent << kFolderMark;
    const QVector<Holdings> moments = journal();
    for (int i = 0; i < moments.size(); ++i) {
        const Holdings &m = moments.at(i);
        if (!mayStand.contains(m.value(kFile)))
            failures << QStringLiteral("moment %1: %2 holds a file neither old nor sent").arg(i).arg(kFile);
        if (old.isEmpty() || m.value(kFile) == sent)
            continue;
        bool kept = false;
        for (const QString &name : QStringList{kFile} + kAside)
            kept = kept || old.contains(m.value(name));
        if (!kept)
            failures << QStringLiteral("moment %1: neither the old file nor the file sent is kept").arg(i);
    }

    // What the message says the tracker holds is what it holds.
    const QMap<QString, QString> told = said(message);
    const bool known = !message.contains(kNotKnown);
    const QMap<QString, qint64> sizes{{sent, rig.contents.size()},
                                      {sha256(kOldContents), kOldContents.size()},
                                      {sha256(kEarlierContents), kEarlierContents.size()},
                                      {sha256(twinContents()), twinContents().size()},
                                      {sha256(kStaleContents), kStaleContents.size()}};
    for (auto it = told.cbegin(); it != told.cend(); ++it) {
        const QString real = after.value(it.key());
        const QString &claim = it.value();
        const bool isFile = real.length() == 64;
        bool right = true;
        if (claim == kAbsent || claim == kFolderMark)
            right = real == claim;
        else if (claim == QLatin1String("file"))
            right = isFile;
        else if (claim == QLatin1String("present"))
            right = real != kAbsent;
        else if (claim.startsWith(QLatin1String("size ")))
            right = isFile && sizes.value(real, -1) == claim.mid(5).toLongLong();
        if (!right)
            failures << QStringLiteral("the message says %1 is %2; it is %3").arg(it.key(), claim, real);
    }
    if (known) {
        // A name the message leaves out is not there (the tracker's file is
        // always named, but after a success, where it is the file sent).
        for (const QString &name : allNames()) {
            if (told.contains(name))
                continue;
            const bool fine =
                after.value(name) == kAbsent || (success && name == kFile && after.value(name) == sent);
            if (!fine)
                failures << QStringLiteral("the message leaves out %1").arg(name);
        }
    }
    if (success && after.value(kFile) != sent)
        failures << QStringLiteral("success, but %1 is not the file sent").arg(kFile);

    // Where the server allowed every step the goal needs, the goal holds:
    // at a healthy server, unless a person has to act first.
    if (((healthy && asksAPerson(message).isEmpty()) || allowed(behaviour, before)) &&
        after.value(kFile) != sent)
        failures << QStringLiteral("every step was allowed, yet %1 is not the file sent").arg(kFile);
    if (healthy && success) {
        for (const QString &name : QStringList{kPart} + kAside) {
            if (after.value(name).length() == 64)
                failures << QStringLiteral("the healthy Reset left %1").arg(name);
        }
    }
    return failures;
}

bool TestPrmRecoveryProperty::allowed(const Behaviour &b, const Holdings &start) const
{
    if (!b.onlyRecoverableFaults() || b.exits() || b.refused.contains(QStringLiteral("STOR")) ||
        !b.tellsSizes())
        return false;
    if (start.value(kFile) == kFolderMark || start.value(kPart) == kFolderMark)
        return false;
    // A file under the temporary name goes, or is stored onto (and tells
    // the file sent from itself by its size).
    // (A file there of the very size sent cannot be told from it.)
    const QString part = start.value(kPart);
    if (part.length() == 64 && !b.deletes(kPart) &&
        (!b.storeOntoExisting || part == sha256(twinContents()) || part == sha256(rig.contents)))
        return false;
    if (!b.renames(kPart))
        return false;
    // The tracker's name is taken when the file sent comes to it: by its own
    // file, or one moved back from aside.
    Holdings names = start;
    bool taken = names.value(kFile).length() == 64;
    if (!taken) {
        for (const QString &name : kAside) {
            if (names.value(name).length() == 64 && b.renames(name)) {
                names[name] = kAbsent;
                taken = true;
                break;
            }
        }
    }
    if (!taken || b.renameReplaces)
        return true;
    if (!b.renames(kFile))
        return false;
    for (const QString &name : kAside) {
        if (names.value(name) == kAbsent || (names.value(name).length() == 64 && b.deletes(name)))
            return true;
    }
    return false;
}

Holdings TestPrmRecoveryProperty::holdings() const
{
    Holdings held;
    const QDir home(rig.serverHome->path());
    for (const QString &name : allNames()) {
        const QFileInfo info(home.filePath(name));
        held[name] = !info.exists() ? kAbsent
                     : info.isDir() ? kFolderMark
                                    : sha256(contentsOf(info.filePath()));
    }
    return held;
}

QVector<Holdings> TestPrmRecoveryProperty::journal() const
{
    QVector<Holdings> moments;
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadOnly))
        return moments;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (!entry.contains(QStringLiteral("holds")))
            continue;
        const QJsonObject holds = entry.value(QStringLiteral("holds")).toObject();
        Holdings moment;
        for (const QString &name : allNames()) {
            const QJsonArray held = holds.value(name).toArray();
            moment[name] = held.isEmpty()                         ? kAbsent
                           : held.at(0).toString() == kFolderMark ? kFolderMark
                                                                  : held.at(2).toString();
        }
        moments << moment;
    }
    return moments;
}

QMap<QString, QString> TestPrmRecoveryProperty::said(const QString &message)
{
    QMap<QString, QString> told;
    const QString name = QStringLiteral("(12345\\.prm[.a-z0-9]*)");
    const QVector<QPair<QString, QString>> forms{
        {QStringLiteral("The tracker has no %1\\."), kAbsent},
        {QStringLiteral("The tracker holds a folder named %1\\."), kFolderMark},
        {QStringLiteral("The tracker holds %1, a file whose size"), QStringLiteral("file")},
        {QStringLiteral("The tracker's FTP server lists %1 but does not say"), QStringLiteral("present")},
    };
    for (const auto &form : forms) {
        QRegularExpressionMatchIterator it = QRegularExpression(form.first.arg(name)).globalMatch(message);
        while (it.hasNext())
            told[it.next().captured(1)] = form.second;
    }
    QRegularExpressionMatchIterator sized =
        QRegularExpression(QStringLiteral("The tracker holds %1, a file of (\\d+) bytes").arg(name))
            .globalMatch(message);
    while (sized.hasNext()) {
        const QRegularExpressionMatch m = sized.next();
        told[m.captured(1)] = QStringLiteral("size ") + m.captured(2);
    }
    const QRegularExpressionMatch untold =
        QRegularExpression(QStringLiteral("Whether the tracker holds (.*) cannot be told")).match(message);
    if (untold.hasMatch()) {
        for (const QString &one : untold.captured(1).split(QStringLiteral(", ")))
            told[one] = QStringLiteral("untold");
    }
    return told;
}

QTEST_MAIN(TestPrmRecoveryProperty)
#include "tst_prmrecovery_property.moc"
