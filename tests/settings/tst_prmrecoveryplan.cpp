// PRM recovery's step choice by itself: from each look at the tracker's
// files and what the server answered, the one next step, or the end and
// why. Each row is a script: a look, the step expected, the server's answer
// to each of its commands, the next look, and so on.
#include "settings/prmrecoveryplan.h"

#include <QtTest>

namespace {

// The size the plan is built with. A listing that shows part=file:250 after a store matches it, so
// the plan takes that file for the one sent.
constexpr qint64 kSent = 250;

// "prm", "part", "old", "old1" ... for the names of tracker 12345.
QString nameOf(const QString &shortName)
{
    // "prm" maps to 12345.prm, and any other short name is appended after a dot, so "old1" gives
    // 12345.prm.old1.
    return shortName == QLatin1String("prm") ? QStringLiteral("12345.prm")
                                             : QStringLiteral("12345.prm.") + shortName;
}

// "prm=file:100 part=folder old=listed ..."; names left out are absent, or
// untold after "look*".
prm::Listing listingOf(const QStringList &words, bool untold)
{
    prm::Listing listing;
    // Every name of tracker 12345 starts as Absent, or as Untold after "look*", so a script lists
    // only what differs.
    for (const QString &name : prm::Names(12345).all())
        listing[name].kind = untold ? prm::Holding::Untold : prm::Holding::Absent;
    for (const QString &word : words) {
        // A word is split at its first '=': "prm=file:100" gives the name 12345.prm and the text
        // "file:100".
        const QString name = nameOf(word.section(QLatin1Char('='), 0, 0));
        const QString what = word.section(QLatin1Char('='), 1);
        prm::Holding &h = listing[name];
        // "file" with or without a size gives File, and "folder", "listed" and "untold" give their
        // kinds. Any other text, such as "absent", falls through to Absent.
        h.kind = what.startsWith(QLatin1String("file")) ? prm::Holding::File
                 : what == QLatin1String("folder")      ? prm::Holding::Folder
                 : what == QLatin1String("listed")      ? prm::Holding::Listed
                 : what == QLatin1String("untold")      ? prm::Holding::Untold
                                                        : prm::Holding::Absent;
        // Only "file:" carries a size, so "file:100" gives 100. Every other kind, and "file"
        // without a colon, keeps -1.
        h.size = what.startsWith(QLatin1String("file:")) ? what.mid(5).toLongLong() : -1;
    }
    return listing;
}

QString stepText(const prm::Step &step)
{
    const auto shortName = [](const QString &name) {
        // mid(10) drops the ten characters of "12345.prm.", so 12345.prm.old2 becomes old2.
        return name == QLatin1String("12345.prm") ? QStringLiteral("prm") : name.mid(10);
    };
    switch (step.kind) {
    case prm::Step::Store:
        return QStringLiteral("STOR ") + shortName(step.to);
    case prm::Step::Rename:
        return QStringLiteral("RN %1 %2").arg(shortName(step.from), shortName(step.to));
    case prm::Step::Remove:
        return QStringLiteral("DELE ") + shortName(step.from);
    // A None step yields an empty string, which is what "expect end" rows compare it with.
    case prm::Step::None:
        break;
    }
    return QString();
}

// The file sent, its rename onto the tracker's file refused: the old file
// goes aside next.
const QStringList kSentThenAside{"look prm=file:100",
                                 "expect STOR part",
                                 "answer done",
                                 "look prm=file:100 part=file:250",
                                 "expect RN part prm",
                                 "answer done,refused",
                                 "look prm=file:100 part=file:250",
                                 "expect RN prm old"};

// play indexes this array by the value plan.end() returns, so the names must stand in the order of
// those end values.
const char *const kEnds[] = {"Running",    "Reached",  "Unseen",      "FolderAtFile", "PartInTheWay",
                             "SizeUntold", "TimedOut", "NoNameAside", "NoWayLeft"};

} // namespace

class TestPrmRecoveryPlan : public QObject {
    Q_OBJECT

private slots:
    void stepsFromWhatIsListed_data();
    void stepsFromWhatIsListed();
    void messageSaysWhatWasSeen_data();
    void messageSaysWhatWasSeen();

private:
    // Runs the script; the plan as it ended.
    static void play(prm::Plan &plan, const QStringList &script);
};

void TestPrmRecoveryPlan::play(prm::Plan &plan, const QStringList &script)
{
    // Kept between lines: an "answer" or "timeout" line reports on the step the last "expect" line
    // returned.
    prm::Step step;
    for (const QString &line : script) {
        // Empty parts are skipped, so doubled spaces in a script line do no harm.
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString verb = words.value(0);
        if (verb == QLatin1String("look") || verb == QLatin1String("look*")) {
            // Each look replaces what the plan saw. The "*" form leaves every name the words do
            // not mention Untold rather than Absent.
            plan.looked(listingOf(words.mid(1), verb.endsWith(QLatin1Char('*'))));
        } else if (verb == QLatin1String("gone")) {
            // "gone" tells the plan that no listing could be had after the last step.
            plan.unseen();
        } else if (verb == QLatin1String("expect")) {
            // next() is called exactly once per "expect" line, so the number of expect lines sets
            // how many steps the plan is asked for.
            step = plan.next();
            const QString wanted = words.mid(1).join(QLatin1Char(' '));
            // "expect end X" requires no step at all, and X must be the name of the plan's end.
            if (words.value(1) == QLatin1String("end")) {
                QCOMPARE(stepText(step), QString());
                QCOMPARE(QString::fromLatin1(kEnds[plan.end()]), words.value(2));
            } else {
                QVERIFY2(stepText(step) == wanted,
                         qPrintable(QStringLiteral("%1: %2, not %3").arg(line, stepText(step), wanted)));
            }
        } else if (verb == QLatin1String("answer") || verb == QLatin1String("timeout")) {
            // One answer for each command the step sent. A rename takes two, so "done,refused"
            // means the first command was accepted and the second refused.
            QVector<prm::Answer> answers;
            for (const QString &kind : words.value(1).split(QLatin1Char(','))) {
                prm::Answer a;
                // Any word other than done, refused or noreply counts as NotSent.
                a.kind = kind == QLatin1String("done")      ? prm::Answer::Done
                         : kind == QLatin1String("refused") ? prm::Answer::Refused
                         : kind == QLatin1String("noreply") ? prm::Answer::NoReply
                                                            : prm::Answer::NotSent;
                // Refused answers carry "550 Not now.", all others "250 OK.". The report rows
                // quote the refusal in those words.
                a.words = kind == QLatin1String("refused") ? QStringLiteral("550 Not now.")
                                                           : QStringLiteral("250 OK.");
                answers << a;
            }
            // A "timeout" line passes the same answers but marks the step as cut at the time
            // limit.
            plan.taken(step, answers, verb == QLatin1String("timeout"));
        } else {
            // An unknown verb fails the row, so a mistyped script line cannot pass silently.
            QFAIL(qPrintable(QStringLiteral("bad line: ") + line));
        }
    }
}

void TestPrmRecoveryPlan::stepsFromWhatIsListed_data()
{
    QTest::addColumn<QStringList>("script");
    // The sizes: the file sent 250 bytes, the tracker's own 100.
    QTest::newRow("the file is sent even where the tracker's has its size")
        << QStringList{"look prm=file:250", "expect STOR part"};
    // The refused DELE is followed by a STOR onto the stale file. The store leaves 250 bytes,
    // which matches kSent, so the rename follows.
    QTest::newRow("a stale temporary file goes first, else is stored onto")
        << QStringList{"look prm=file:100 part=file:80",  "expect DELE part",  "answer refused",
                       "look prm=file:100 part=file:80",  "expect STOR part",  "answer done",
                       "look prm=file:100 part=file:250", "expect RN part prm"};
    // The stale file is already 250 bytes before the store and 250 after it. The plan cannot tell
    // its arrival from what stood there, so it ends with PartInTheWay instead of renaming.
    QTest::newRow("a stale temporary file of the very size sent is not taken for it")
        << QStringList{"look prm=file:100 part=file:250", "expect DELE part",       "answer refused",
                       "look prm=file:100 part=file:250", "expect STOR part",       "answer done",
                       "look prm=file:100 part=file:250", "expect end PartInTheWay"};
    // A folder under either name ends the plan at the first look, before any command is sent.
    QTest::newRow("a folder under the temporary name")
        << QStringList{"look prm=file:100 part=folder", "expect end PartInTheWay"};
    QTest::newRow("a folder under the tracker's name")
        << QStringList{"look prm=folder", "expect end FolderAtFile"};
    // After the old file goes to old, the file sent takes 12345.prm. The plan then removes old and
    // ends Reached.
    QTest::newRow("the old file set aside where the rename onto it is refused")
        << kSentThenAside + QStringList{"answer done,done",
                                        "look part=file:250 old=file:100",
                                        "expect RN part prm",
                                        "answer done,done",
                                        "look prm=file:250 old=file:100",
                                        "expect DELE old",
                                        "answer done",
                                        "look prm=file:250",
                                        "expect end Reached"};
    // The reply to setting the old file aside lost: the look shows it done.
    QTest::newRow("a lost reply: the look decides")
        << QStringList{"look prm=file:100", "expect STOR part", "answer noreply",
                       "look prm=file:100 part=file:250", "expect RN part prm"};
    // The reply to the second rename command is lost, but the next look shows old present and no
    // prm, so the plan goes on from the look.
    QTest::newRow("a lost reply to the rename aside, carried out")
        << kSentThenAside +
               QStringList{"answer done,noreply", "look part=file:250 old=file:100", "expect RN part prm"};
    // Three tries on the same listing get no usable reply (noreply, notsent, noreply), and the
    // fourth expect ends NoWayLeft.
    QTest::newRow("a reply lost three times on one look: no more tries")
        << QStringList{"look prm=file:100", "expect STOR part",  "answer noreply",      "look prm=file:100",
                       "expect STOR part",  "answer notsent",    "look prm=file:100",   "expect STOR part",
                       "answer noreply",    "look prm=file:100", "expect end NoWayLeft"};
    // old and old1 are taken by folders, so the old file is set aside under old2, the first free
    // name.
    QTest::newRow("aside names taken by folders: the first free one")
        << QStringList{"look prm=file:100 old=folder old1=folder",
                       "expect STOR part",
                       "answer done",
                       "look prm=file:100 part=file:250 old=folder old1=folder",
                       "expect RN part prm",
                       "answer done,refused",
                       "look prm=file:100 part=file:250 old=folder old1=folder",
                       "expect RN prm old2"};
    // Under look*, old3 is untold. old2 is listed as absent and is tried first, old3 after it, and
    // old and old1, which hold things, are passed over.
    QTest::newRow("an untold aside name is tried after the free ones")
        << QStringList{"look* prm=file:100 old=folder old1=file:90 old2=absent",
                       "expect STOR part",
                       "answer done",
                       "look* prm=file:100 part=file:250 old=folder old1=file:90 old2=absent",
                       "expect RN part prm",
                       "answer done,refused",
                       "look* prm=file:100 part=file:250 old=folder old1=file:90 old2=absent",
                       "expect RN prm old2",
                       "answer done,refused",
                       "look* prm=file:100 part=file:250 old=folder old1=file:90 old2=absent",
                       "expect RN prm old3"};
    // With old to old3 all holding things, the plan removes an earlier copy: old1 first, then old3
    // when old1 is refused. The name it freed, old3, then takes the old file.
    QTest::newRow("every aside name taken: an earlier copy makes room")
        << QStringList{"look prm=file:100 old=folder old1=file:90 old2=folder old3=file:90",
                       "expect STOR part",
                       "answer done",
                       "look prm=file:100 part=file:250 old=folder old1=file:90 old2=folder old3=file:90",
                       "expect RN part prm",
                       "answer done,refused",
                       "look prm=file:100 part=file:250 old=folder old1=file:90 old2=folder old3=file:90",
                       "expect DELE old1",
                       "answer refused",
                       "look prm=file:100 part=file:250 old=folder old1=file:90 old2=folder old3=file:90",
                       "expect DELE old3",
                       "answer done",
                       "look prm=file:100 part=file:250 old=folder old1=file:90 old2=folder",
                       "expect RN prm old3"};
    // With no file under 12345.prm, a file aside is moved back before anything is sent.
    QTest::newRow("no file under the tracker's name: one aside goes back first")
        << QStringList{"look old=file:100", "expect RN old prm"};
    // old1 is tried before old, and the folder at old2 is passed over. Both renames are refused,
    // so the plan goes on to send the file.
    QTest::newRow("of several aside, the last name goes back")
        << QStringList{"look old=file:100 old1=file:90 old2=folder", "expect RN old1 prm", "answer refused",
                       "look old=file:100 old1=file:90 old2=folder", "expect RN old prm",  "answer refused",
                       "look old=file:100 old1=file:90 old2=folder", "expect STOR part"};
    // Once the file sent cannot take the name, the old file moves back. With it back, the plan
    // ends NoWayLeft rather than setting it aside a second time.
    QTest::newRow("the file sent refused its name: the old file goes back, not aside again")
        << kSentThenAside +
               QStringList{"answer done,done", "look part=file:250 old=file:100", "expect RN part prm",
                           "answer refused",   "look part=file:250 old=file:100", "expect RN old prm",
                           "answer done,done", "look prm=file:100 part=file:250", "expect end NoWayLeft"};
    // A look* that lists part without a size leaves the plan unable to check the arrival, so it
    // ends SizeUntold.
    QTest::newRow("the size of what arrived not told")
        << QStringList{"look* prm=file:100", "expect STOR part", "answer done",
                       "look* prm=file:100 part=listed", "expect end SizeUntold"};
    // No reply and 120 bytes where 250 were sent: the partial file is removed and the file is
    // stored again.
    QTest::newRow("cut short: what arrived goes, the file is sent again")
        << QStringList{"look prm=file:100", "expect STOR part",
                       "answer noreply",    "look prm=file:100 part=file:120",
                       "expect DELE part",  "answer done",
                       "look prm=file:100", "expect STOR part",
                       "answer done",       "look prm=file:100 part=file:250",
                       "expect RN part prm"};
    // The same partial arrival after a timeout ends the Reset instead of starting a new store.
    QTest::newRow("cut at the time limit ends the Reset")
        << QStringList{"look prm=file:100", "expect STOR part", "timeout noreply",
                       "look prm=file:100 part=file:120", "expect end TimedOut"};
    // Unlike the row where every aside name was taken, old is free here but refuses the rename.
    // The earlier copies old1 to old3 are left alone, and the plan ends NoWayLeft.
    QTest::newRow("the old file refused a free name aside: no room made")
        << QStringList{"look prm=file:100 old1=file:90 old2=file:90 old3=file:90",
                       "expect STOR part",
                       "answer done",
                       "look prm=file:100 part=file:250 old1=file:90 old2=file:90 old3=file:90",
                       "expect RN part prm",
                       "answer done,refused",
                       "look prm=file:100 part=file:250 old1=file:90 old2=file:90 old3=file:90",
                       "expect RN prm old",
                       "answer done,refused",
                       "look prm=file:100 part=file:250 old1=file:90 old2=file:90 old3=file:90",
                       "expect end NoWayLeft"};
    QTest::newRow("a step not answered in time ends the Reset")
        << QStringList{"look prm=file:100 part=file:250", "expect DELE part", "timeout noreply",
                       "look prm=file:100 part=file:250", "expect end TimedOut"};
    // The file sent stands under 12345.prm, so a refused DELE of old1 still ends Reached.
    QTest::newRow("files aside the server keeps stay; the goal holds")
        << QStringList{"look old=file:90",
                       "expect RN old prm",
                       "answer done,done",
                       "look prm=file:90",
                       "expect STOR part",
                       "answer done",
                       "look prm=file:90 part=file:250",
                       "expect RN part prm",
                       "answer done,done",
                       "look prm=file:250 old1=file:90",
                       "expect DELE old1",
                       "answer refused",
                       "look prm=file:250 old1=file:90",
                       "expect end Reached"};
    // A store not sent, followed by no listing, ends with Unseen.
    QTest::newRow("the server gone") << QStringList{"look prm=file:100", "expect STOR part", "answer notsent",
                                                    "gone", "expect end Unseen"};
}

void TestPrmRecoveryPlan::stepsFromWhatIsListed()
{
    QFETCH(QStringList, script);
    // A new plan for tracker 12345 and a 250-byte file in each row, so no state carries over
    // between rows.
    prm::Plan plan(12345, kSent);
    play(plan, script);
}

// The message after a Reset: what the server refused in its own words, what
// the last look shows, and what the next Reset does first.
void TestPrmRecoveryPlan::messageSaysWhatWasSeen_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("report");
    // The first sentence of the first two reports, from the rename refused in kSentThenAside.
    const QString refusedAside = QStringLiteral(
        "The tracker's FTP server refused to rename 12345.prm.part to 12345.prm, answering \"550 Not now.\"");
    // The refusals are joined by spaces on the first line, each name from the last look gets a
    // line of its own, and a closing line says what the next Reset does first.
    QTest::newRow("the old file aside, its way back refused")
        << kSentThenAside +
               QStringList{"answer done,done",    "look part=file:250 old=file:100", "expect RN part prm",
                           "answer refused",      "look part=file:250 old=file:100", "expect RN old prm",
                           "answer done,refused", "look part=file:250 old=file:100", "expect end NoWayLeft"}
        << refusedAside +
               QStringLiteral(
                   " The tracker's FTP server refused to rename 12345.prm.old to 12345.prm, answering "
                   "\"550 Not now.\"\n"
                   "The tracker has no 12345.prm.\n"
                   "The tracker holds 12345.prm.part, a file of 250 bytes: the size of the file sent.\n"
                   "The tracker holds 12345.prm.old, a file of 100 bytes: the size of its old parameter "
                   "file.\n"
                   "The tracker has no parameter file under 12345.prm now: do not switch it off or "
                   "restart it before a Reset has put one there. The next Reset first renames "
                   "12345.prm.old to 12345.prm.");
    // The noreply followed by gone: the report names RNTO 12345.prm.old as unanswered and says the
    // holdings are not known.
    QTest::newRow("the server gone after the old file went aside")
        << kSentThenAside + QStringList{"answer done,noreply", "gone", "expect end Unseen"}
        << refusedAside +
               QStringLiteral(
                   " The connection to the tracker's FTP server ended before it answered RNTO "
                   "12345.prm.old.\n"
                   "What the tracker holds now is not known: its FTP server could not be asked for its "
                   "files. The next Reset looks at what is there and repairs from it.");
    QTest::newRow("a success: nothing more to say")
        << QStringList{"look prm=file:100",  "expect STOR part",
                       "answer done",        "look prm=file:100 part=file:250",
                       "expect RN part prm", "answer done,done",
                       "look prm=file:250",  "expect end Reached"}
        << QString();
    // A success still reports the refused DELE and the file left aside, but says nothing of a next
    // Reset.
    QTest::newRow("a success with a file aside the server keeps")
        << QStringList{"look prm=file:100 old=file:90",
                       "expect STOR part",
                       "answer done",
                       "look prm=file:100 part=file:250 old=file:90",
                       "expect RN part prm",
                       "answer done,done",
                       "look prm=file:250 old=file:90",
                       "expect DELE old",
                       "answer refused",
                       "look prm=file:250 old=file:90",
                       "expect end Reached"}
        << QStringLiteral(
               "The tracker's FTP server refused to remove 12345.prm.old, answering \"550 Not now.\"\n"
               "The tracker holds 12345.prm.old, a file of 90 bytes.");
}

void TestPrmRecoveryPlan::messageSaysWhatWasSeen()
{
    QFETCH(QStringList, script);
    QFETCH(QString, report);
    prm::Plan plan(12345, kSent);
    play(plan, script);
    // The whole report is compared, newlines included, so any change to its wording or layout
    // shows here.
    QCOMPARE(plan.report(), report);
}

QTEST_MAIN(TestPrmRecoveryPlan)
#include "tst_prmrecoveryplan.moc"
