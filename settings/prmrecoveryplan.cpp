#include "settings/prmrecoveryplan.h"

#include <algorithm>

namespace prm {

namespace {
// The name the file travels under until a look shows it whole.
const char kPartSuffix[] = ".part";
// The names the old file stands under while the file sent takes its name,
// at a server that will not rename onto an existing file.
const char kAsideSuffix[] = ".old";
constexpr int kAsideNames = 4;
// A step whose session ended without an answer is tried once more on the
// same look: the command may never have reached the server.
constexpr int kUnansweredTries = 3;

bool present(const Holding &h)
{
    return h.kind == Holding::File || h.kind == Holding::Listed;
}

Step store(const QString &to)
{
    Step s;
    s.kind = Step::Store;
    s.to = to;
    return s;
}

Step rename(const QString &from, const QString &to)
{
    Step s;
    s.kind = Step::Rename;
    s.from = from;
    s.to = to;
    return s;
}

Step remove(const QString &name)
{
    Step s;
    s.kind = Step::Remove;
    s.from = name;
    return s;
}
} // namespace

Names::Names(int serial) : file(QStringLiteral("%1.prm").arg(serial)), part(file + QLatin1String(kPartSuffix))
{
    const QString first = file + QLatin1String(kAsideSuffix);
    asides << first;
    for (int i = 1; i < kAsideNames; ++i)
        asides << first + QString::number(i);
}

QStringList Names::all() const
{
    return QStringList{file, part} + asides;
}

QStringList Step::commands() const
{
    switch (kind) {
    case Store:
        return {QStringLiteral("STOR ") + to};
    case Rename:
        return {QStringLiteral("RNFR ") + from, QStringLiteral("RNTO ") + to};
    case Remove:
        return {QStringLiteral("DELE ") + from};
    case None:
        break;
    }
    return {};
}

Plan::Plan(int serial, qint64 sentSize) : m_names(serial), m_sent(sentSize) {}

QString Plan::keyOf(const Step &step) const
{
    // What a step can do depends on the names it touches: tried and refused
    // with them as they are, it is not tried again until one of them changes.
    QString key = step.commands().join(QLatin1Char('|'));
    for (const QString &name : {step.from, step.to}) {
        if (name.isEmpty())
            continue;
        const Holding h = m_listing.value(name);
        key += QStringLiteral("@%1:%2").arg(int(h.kind)).arg(h.size);
    }
    return key;
}

bool Plan::open(const Step &step) const
{
    const Attempt a = m_attempts.value(keyOf(step));
    return !a.refused && !a.done && a.unanswered < kUnansweredTries;
}

Step Plan::firstOpen(const QVector<Step> &steps) const
{
    for (const Step &s : steps) {
        if (open(s))
            return s;
    }
    return Step();
}

void Plan::looked(const Listing &listing)
{
    m_before = m_listing;
    m_listing = listing;
    m_seen = true;
    if (m_firstLook) {
        m_firstLook = false;
        const Holding file = listing.value(m_names.file);
        m_oldSize = file.kind == Holding::File ? file.size : -1;
    }
    const Holding now = listing.value(m_last.to);
    m_partial = -1;
    if (m_last.kind == Step::Store) {
        const Holding before = m_before.value(m_last.to);
        // Ours only where the look before did not show that very size there.
        if (now.isFile(m_sent) && !before.isFile(m_sent))
            m_sentAt = m_last.to;
        else if (m_lastRefused)
            ; // nothing arrived to judge
        else if (now.kind == Holding::File && now.size >= 0 && !now.isFile(m_sent) && now != before)
            m_partial = now.size; // cut short: it goes, and the file is sent again
        else if ((now.kind == Holding::File && now.size < 0) || now.kind == Holding::Listed ||
                 now.kind == Holding::Untold)
            m_end = SizeUntold;
    } else if (m_last.kind == Step::Rename && m_last.from == m_sentAt && !m_sentAt.isEmpty()) {
        if (now.isFile(m_sent) && !listing.value(m_last.from).isFile(m_sent))
            m_sentAt = m_last.to;
    }
    // Something else happened to it: where it is can no longer be told.
    if (!m_sentAt.isEmpty() && !listing.value(m_sentAt).isFile(m_sent))
        m_sentAt.clear();
    if (m_last.kind != Step::None && m_lastTimedOut && m_end == Running)
        m_end = TimedOut;
    m_last = Step();
}

void Plan::unseen()
{
    m_seen = false;
    m_listing.clear();
    // A look showed the file sent under the tracker's name, and what came
    // after only removes names aside: the goal held.
    if (m_sentAt == m_names.file)
        m_end = Reached;
    else if (m_end == Running)
        m_end = Unseen;
    m_last = Step();
}

void Plan::taken(const Step &step, const QVector<Answer> &answers, bool timedOut)
{
    ++m_steps;
    Attempt &a = m_attempts[keyOf(step)];
    bool refused = false;
    bool allDone = !answers.isEmpty();
    m_cutAt.clear();
    const QStringList commands = step.commands();
    for (int i = 0; i < answers.size(); ++i) {
        const Answer &answer = answers.at(i);
        if (answer.kind == Answer::Refused) {
            refused = true;
            m_refusals.append({step, commands.value(i), answer.words});
        }
        if (answer.kind != Answer::Done)
            allDone = false;
        if ((answer.kind == Answer::NoReply || answer.kind == Answer::NotSent) && m_cutAt.isEmpty() &&
            !refused) {
            m_cutAt = commands.value(i);
            m_cutBeforeSending = answer.kind == Answer::NotSent;
        }
    }
    if (refused) {
        a.refused = true;
        const bool ontoFree = m_listing.value(step.to).kind == Holding::Absent;
        if (step.kind == Step::Rename && step.to == m_names.file && step.from == m_sentAt && ontoFree)
            m_intoPlaceRefusedOnFreeName = true;
        if (step.kind == Step::Rename && step.from == m_names.file && ontoFree)
            m_asideRefusedOnFreeName = true;
    } else if (allDone) {
        a.done = true;
    } else {
        ++a.unanswered;
    }
    m_last = step;
    m_lastTimedOut = timedOut;
    m_lastRefused = refused;
}

QStringList Plan::asideFiles() const
{
    QStringList files;
    for (const QString &name : m_names.asides) {
        if (m_listing.value(name).kind == Holding::File)
            files << name;
    }
    // The newest first where the server tells the time, else the last name
    // (each try takes the first free name).
    std::reverse(files.begin(), files.end());
    std::stable_sort(files.begin(), files.end(), [&](const QString &a, const QString &b) {
        return m_listing.value(a).modified > m_listing.value(b).modified;
    });
    return files;
}

Step Plan::stop(End why)
{
    m_end = why;
    return Step();
}

Step Plan::next()
{
    if (m_end != Running)
        return Step();
    if (m_steps >= kMostSteps)
        return stop(NoWayLeft);
    return choose();
}

Step Plan::choose()
{
    const Names &n = m_names;
    const Holding file = m_listing.value(n.file);
    const Holding part = m_listing.value(n.part);

    // The file sent has the tracker's name: what is left aside goes.
    if (m_sentAt == n.file) {
        QVector<Step> removals;
        for (const QString &name : QStringList{n.part} + n.asides) {
            if (present(m_listing.value(name)))
                removals << remove(name);
        }
        const Step removal = firstOpen(removals);
        return removal.kind == Step::None ? stop(Reached) : removal;
    }
    if (file.kind == Holding::Folder)
        return stop(FolderAtFile);

    const Step intoPlace = m_sentAt.isEmpty() ? Step() : rename(m_sentAt, n.file);
    // No file under the tracker's name and none about to take it: one left
    // aside goes back first, so the tracker always has one.
    if (file.kind == Holding::Absent && (intoPlace.kind == Step::None || !open(intoPlace))) {
        QVector<Step> back;
        for (const QString &name : asideFiles())
            back << rename(name, n.file);
        const Step moveBack = firstOpen(back);
        if (moveBack.kind != Step::None)
            return moveBack;
    }

    if (!m_sentAt.isEmpty()) {
        if (open(intoPlace))
            return intoPlace;
        // The server will not rename onto the old file: it goes aside, under
        // the first name free (one the server says nothing of after those
        // it lists as free), or one holding an earlier copy makes room.
        if (file.kind != Holding::Absent && !m_intoPlaceRefusedOnFreeName) {
            QVector<Step> aside;
            for (const Holding::Kind free : {Holding::Absent, Holding::Untold}) {
                for (const QString &name : n.asides) {
                    if (m_listing.value(name).kind == free)
                        aside << rename(n.file, name);
                }
            }
            Step step = firstOpen(aside);
            if (step.kind != Step::None)
                return step;
            // The tracker's file stands whole under its name meanwhile; no
            // room is made where the server refused a name already free.
            if (file.kind == Holding::File && !m_asideRefusedOnFreeName) {
                QVector<Step> room;
                for (const QString &name : n.asides) {
                    if (present(m_listing.value(name)))
                        room << remove(name);
                }
                step = firstOpen(room);
                if (step.kind != Step::None)
                    return step;
            }
            bool allTaken = true;
            for (const QString &name : n.asides) {
                const Holding::Kind kind = m_listing.value(name).kind;
                allTaken = allTaken && kind != Holding::Absent && kind != Holding::Untold;
            }
            if (allTaken && !m_asideRefusedOnFreeName)
                return stop(NoNameAside);
        }
        return stop(NoWayLeft);
    }

    // The file is to be sent, under the temporary name; an earlier one there
    // goes first (some servers will not store onto a file), or is stored onto.
    if (part.kind == Holding::Folder)
        return stop(PartInTheWay);
    if (present(part)) {
        const Step step = firstOpen({remove(n.part), store(n.part)});
        return step.kind == Step::None ? stop(PartInTheWay) : step;
    }
    const Step send = store(n.part);
    return open(send) ? send : stop(NoWayLeft);
}

QString Plan::doing(const Step &step)
{
    switch (step.kind) {
    case Step::Store:
        return tr("Sending the file as %1...").arg(step.to);
    case Step::Rename:
        return tr("Renaming %1 to %2...").arg(step.from, step.to);
    case Step::Remove:
        return tr("Removing %1...").arg(step.from);
    case Step::None:
        break;
    }
    return QString();
}

QString Plan::holdingLine(const QString &name) const
{
    const Holding entry = m_listing.value(name);
    switch (entry.kind) {
    case Holding::Absent:
        return tr("The tracker has no %1.").arg(name);
    case Holding::Folder:
        return tr("The tracker holds a folder named %1.").arg(name);
    case Holding::Listed:
        return tr("The tracker's FTP server lists %1 but does not say whether it is a file or a folder.")
            .arg(name);
    case Holding::File:
        break;
    case Holding::Untold:
        return QString();
    }
    if (entry.size < 0)
        return tr("The tracker holds %1, a file whose size its FTP server does not give.").arg(name);
    // Sizes are all the program can compare: the server gives no file back.
    const bool sent = entry.size == m_sent;
    const bool old = m_oldSize >= 0 && entry.size == m_oldSize;
    const QString bytes = QString::number(entry.size);
    if (sent && old)
        return tr("The tracker holds %1, a file of %2 bytes: the size of both the file sent and its old "
                  "parameter file, so which of them it is cannot be told.")
            .arg(name, bytes);
    if (sent)
        return tr("The tracker holds %1, a file of %2 bytes: the size of the file sent.").arg(name, bytes);
    if (old)
        return tr("The tracker holds %1, a file of %2 bytes: the size of its old parameter file.")
            .arg(name, bytes);
    return tr("The tracker holds %1, a file of %2 bytes.").arg(name, bytes);
}

QString Plan::holdings(bool leftOversOnly) const
{
    QStringList lines;
    QStringList untold;
    for (const QString &name : m_names.all()) {
        const Holding::Kind kind = m_listing.value(name).kind;
        if (kind == Holding::Untold)
            untold << name;
        else if (name == m_names.file ? !leftOversOnly : kind != Holding::Absent)
            lines << holdingLine(name);
    }
    if (!untold.isEmpty())
        lines << tr("Whether the tracker holds %1 cannot be told: its FTP server did not say.")
                     .arg(untold.join(QLatin1String(", ")));
    return lines.join(QLatin1Char('\n'));
}

QString Plan::quoted(const QString &words)
{
    // The server's reply as it came, ending the sentence.
    QString text = QLatin1Char('"') + words + QLatin1Char('"');
    if (!words.endsWith(QLatin1Char('.')) && !words.endsWith(QLatin1Char('!')))
        text += QLatin1Char('.');
    return text;
}

QString Plan::refusalLine(const Refusal &refusal) const
{
    const QString words = quoted(refusal.words);
    switch (refusal.step.kind) {
    case Step::Store:
        return tr("The tracker's FTP server refused to store the file sent as %1, answering %2")
            .arg(refusal.step.to, words);
    case Step::Rename:
        return tr("The tracker's FTP server refused to rename %1 to %2, answering %3")
            .arg(refusal.step.from, refusal.step.to, words);
    case Step::Remove:
        return tr("The tracker's FTP server refused to remove %1, answering %2")
            .arg(refusal.step.from, words);
    case Step::None:
        break;
    }
    return QString();
}

QString Plan::notKnown()
{
    return tr("What the tracker holds now is not known: its FTP server could not be asked for its files. The "
              "next Reset looks at what is there and repairs from it.");
}

QString Plan::nextResetLine() const
{
    Plan fresh(m_names.file.section(QLatin1Char('.'), 0, 0).toInt(), m_sent);
    fresh.looked(m_listing);
    const Step first = fresh.next();
    switch (first.kind) {
    case Step::Store:
        return tr("The next Reset first sends the file again as %1.").arg(first.to);
    case Step::Rename:
        return tr("The next Reset first renames %1 to %2.").arg(first.from, first.to);
    case Step::Remove:
        return tr("The next Reset first removes %1.").arg(first.from);
    case Step::None:
        break;
    }
    return QString();
}

QString Plan::report() const
{
    QStringList said;
    if (m_end == Reached && !m_seen)
        return notKnown();
    if (m_end == Reached) {
        // What stays beside the file sent, and why where the server said.
        for (const Refusal &r : m_refusals) {
            if (r.step.kind == Step::Remove && m_listing.value(r.step.from).kind != Holding::Absent)
                said << refusalLine(r);
        }
        said.removeDuplicates();
        const QString left = holdings(true);
        if (left.isEmpty())
            return QString();
        return said.isEmpty() ? left : said.join(QLatin1Char(' ')) + QLatin1Char('\n') + left;
    }
    for (const Refusal &r : m_refusals)
        said << refusalLine(r);
    said.removeDuplicates();
    if (!m_cutAt.isEmpty() && (m_end == Unseen || m_end == TimedOut)) {
        if (m_end == TimedOut && m_partial >= 0)
            ; // said below, with what arrived
        else if (m_end == TimedOut)
            said << tr("The tracker's FTP server did not answer %1 in time.").arg(m_cutAt);
        else if (m_cutBeforeSending)
            said << tr("The connection to the tracker's FTP server ended before %1 was sent.").arg(m_cutAt);
        else
            said
                << tr("The connection to the tracker's FTP server ended before it answered %1.").arg(m_cutAt);
    }
    const Holding part = m_listing.value(m_names.part);
    switch (m_end) {
    case SizeUntold:
        said << tr("The tracker's FTP server does not give the size of %1, so whether the file sent arrived "
                   "whole cannot be told; it does not take the name %2.")
                    .arg(m_names.part, m_names.file);
        break;
    case TimedOut:
        if (m_partial >= 0)
            said << tr("After the transfer %1 holds %2 bytes, where the file sent has %3: it did not arrive "
                       "whole.")
                        .arg(m_names.part)
                        .arg(m_partial)
                        .arg(m_sent);
        break;
    default:
        break;
    }
    QStringList text{said.join(QLatin1Char(' '))};
    text.removeAll(QString());
    if (!m_seen) {
        text << notKnown();
        return text.join(QLatin1Char('\n'));
    }
    text << holdings(false);
    QStringList after;
    if (m_end == FolderAtFile) {
        after
            << tr("Only a person at the tracker can remove the folder named %1; until then no Reset can put "
                  "the file sent in its place.")
                   .arg(m_names.file);
    } else if (m_end == NoNameAside) {
        after
            << tr("Every name the old file could be set aside under (%1) is taken by a folder or a file the "
                  "tracker's FTP server does not remove: only a person at the tracker can free one; the next "
                  "Reset then puts the file sent in place.")
                   .arg(m_names.asides.join(QLatin1String(", ")));
    } else if (m_end == PartInTheWay) {
        after << (part.kind == Holding::Folder
                      ? tr("Only a person at the tracker can remove the folder named %1; the next Reset then "
                           "sends the file.")
                            .arg(m_names.part)
                      : tr("The tracker's FTP server did not remove %1: only a person at the tracker can "
                           "remove "
                           "it; the next Reset then sends the file.")
                            .arg(m_names.part));
    } else {
        if (m_listing.value(m_names.file).kind == Holding::Absent)
            after << tr("The tracker has no parameter file under %1 now: do not switch it off or restart it "
                        "before a Reset has put one there.")
                         .arg(m_names.file);
        after << nextResetLine();
    }
    after.removeAll(QString());
    if (!after.isEmpty())
        text << after.join(QLatin1Char(' '));
    text.removeAll(QString());
    return text.join(QLatin1Char('\n'));
}

} // namespace prm
