/*
 * Builds curl's argument lists for two kinds of FTP session: a look at named files, and a single
 * step such as a store or a series of commands. Credentials go into a config text that curl reads
 * from standard input. After a run, Account parses curl's verbose output into exchanges, each a
 * command with its reply. LookReader::probed takes that account together with the LIST output. If
 * the server refused LIST, a second session run with namesOnly is passed to named. listing() then
 * merges MLST facts, SIZE replies and listing entries into one Holding per name.
 */
#include "settings/prmftpsession.h"

#include <QRegularExpression>

namespace prm {

namespace {

// A value in double quotes in curl's configuration syntax.
QByteArray quotedForCurl(const QByteArray &value)
{
    // Backslash, quote and control characters are escaped. Example: user x and password p"q give
    // the config line user = "x:p\"q".
    QByteArray out("\"");
    for (const char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        default:
            out += c;
        }
    }
    out += '"';
    return out;
}

// --config - makes curl read curlConfig's text from standard input, and --noproxy * bypasses any
// proxy for every host.
QStringList commonArguments(const Server &server)
{
    // --disable first: no configuration of the user's changes the session;
    // --globoff: a path is taken as it is written; --verbose: the server's
    // reply to each command, kept in memory only.
    return {QStringLiteral("--disable"),
            QStringLiteral("--config"),
            QStringLiteral("-"),
            QStringLiteral("--globoff"),
            QStringLiteral("--noproxy"),
            QStringLiteral("*"),
            QStringLiteral("--silent"),
            QStringLiteral("--show-error"),
            QStringLiteral("--verbose"),
            QStringLiteral("--connect-timeout"),
            QString::number(server.connectSeconds),
            QStringLiteral("--max-time"),
            QString::number(server.limitSeconds)};
}

QString url(const Server &server, const QString &name = QString())
{
    return QStringLiteral("ftp://%1:%2/%3").arg(server.address).arg(server.port).arg(name);
}

Answer answerOf(int reply, const QString &words, bool sent)
{
    Answer answer;
    answer.words = words;
    // Not sent gives NotSent; a reply of 0 or 150 gives NoReply; 200 to 399 gives Done; 400 and up
    // gives Refused. So 213 is Done and 550 is Refused.
    if (!sent)
        answer.kind = Answer::NotSent;
    else if (reply < 200) // none, or only "about to open the data connection"
        answer.kind = Answer::NoReply;
    else
        answer.kind = reply >= 400 ? Answer::Refused : Answer::Done;
    return answer;
}

// One line of a long listing: Unix form ("-rw-r--r-- 1 root root 6 Dec 17
// 00:40 name") or the DOS form ("12-17-26 12:40AM <DIR> name").
bool parseListLine(const QString &line, QString *name, Holding::Kind *kind, qint64 *size)
{
    static const QRegularExpression unixForm(QStringLiteral("^([-dlcbps])[-rwxsStTl]{9}\\S*\\s+(.*)$"));
    static const QRegularExpression dosForm(QStringLiteral(
        "^\\d{2}-\\d{2}-\\d{2,4}\\s+\\d{1,2}:\\d{2}\\s*[AaPp][Mm]\\s+(<DIR>|\\d+)\\s+(\\S.*)$"));
    QRegularExpressionMatch m = unixForm.match(line);
    if (m.hasMatch()) {
        QStringList fields = m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // For a link, everything from "->" on is dropped so that the last field is the link's own
        // name.
        const int arrow = fields.indexOf(QStringLiteral("->"));
        if (arrow > 0)
            fields = fields.mid(0, arrow);
        // links, owner, [group,] size, month, day, time or year, name
        if (fields.size() < 7)
            return false;
        *name = fields.last();
        const QChar type = m.captured(1).at(0);
        *kind = type == QLatin1Char('-')   ? Holding::File
                : type == QLatin1Char('d') ? Holding::Folder
                                           : Holding::Listed;
        bool ok = false;
        *size = fields.at(fields.size() - 5).toLongLong(&ok);
        // Only plain files keep a size; folders and other types get -1.
        if (!ok || *kind != Holding::File)
            *size = -1;
        return true;
    }
    m = dosForm.match(line);
    if (m.hasMatch()) {
        *name = m.captured(2).trimmed();
        const bool folder = m.captured(1) == QLatin1String("<DIR>");
        *kind = folder ? Holding::Folder : Holding::File;
        *size = folder ? -1 : m.captured(1).toLongLong();
        return true;
    }
    return false;
}

QStringList linesOf(const QByteArray &text)
{
    QStringList lines;
    for (const QByteArray &line : text.split('\n')) {
        // trimmed() also drops the carriage return of CRLF lines; blank lines are skipped.
        const QString trimmed = QString::fromUtf8(line).trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

} // namespace

QByteArray curlConfig(const QString &user, const QString &password)
{
    return "user = " + quotedForCurl(user.toUtf8() + ':' + password.toUtf8()) + '\n';
}

QStringList lookArguments(const Server &server, const Names &names, bool namesOnly)
{
    QStringList all = commonArguments(server);
    if (namesOnly)
        return all << QStringLiteral("--list-only") << url(server);
    // "*": a refusal does not end the session. SIZE needs binary mode; MLST
    // of the folder itself shows whether the server knows MLST at all.
    all << QStringLiteral("--quote") << QStringLiteral("*TYPE I") << QStringLiteral("--quote")
        << QStringLiteral("*MLST .");
    // This order must match the asked list in LookReader::probed, which looks up each of these
    // commands.
    for (const QString &name : names.all())
        all << QStringLiteral("--quote") << QStringLiteral("*MLST ") + name << QStringLiteral("--quote")
            << QStringLiteral("*SIZE ") + name;
    return all << url(server);
}

QStringList stepArguments(const Server &server, const Step &step, const QString &file)
{
    QStringList all = commonArguments(server);
    if (step.kind == Step::Store)
        return all << QStringLiteral("--upload-file") << file << url(server, step.to);
    // Without a transfer: the commands alone, each only once the one before
    // it was confirmed.
    for (const QString &command : step.commands())
        all << QStringLiteral("--quote") << command;
    return all << QStringLiteral("--head") << url(server);
}

Account::Account(const QByteArray &verbose)
{
    // Lines starting "> " are commands curl sent. Lines starting "< " are replies, and "<  " lines
    // continue a multi-line reply of the latest command. A reply before any command is the
    // greeting, where 220 marks the session as connected.
    QList<QByteArray> lines = verbose.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("> PASS")) {
            m_exchanges.append(Exchange());
            // PASS is recorded without its argument, so the password is never kept in an exchange.
            m_exchanges.last().command = QStringLiteral("PASS");
        } else if (line.startsWith("> ")) {
            m_exchanges.append(Exchange());
            m_exchanges.last().command = QString::fromUtf8(line.mid(2));
        } else if (line.startsWith("<  ") && !m_exchanges.isEmpty()) {
            m_exchanges.last().continued << QString::fromUtf8(line.mid(3)).trimmed();
        } else if (line.startsWith("< ")) {
            bool ok = false;
            // Example: "< 213 6" gives code 213 and words "213 6". In a multi-line reply the
            // closing line is written last and wins.
            const int code = line.mid(2, 3).toInt(&ok);
            if (!ok || line.size() < 5)
                continue;
            if (m_exchanges.isEmpty()) {
                m_connected = m_connected || code == 220;
                continue;
            }
            m_exchanges.last().reply = code;
            m_exchanges.last().words = QString::fromUtf8(line.mid(2)).trimmed();
        }
        // Each split copy is zeroed once it has been read.
        line.fill('\0');
    }
    for (const Exchange &exchange : m_exchanges) {
        if (exchange.command == QLatin1String("PASS") ||
            exchange.command.startsWith(QLatin1String("USER "))) {
            // A 230 reply to USER (no password needed) or to PASS counts as logged in. When
            // several login replies are refused, the last one is kept.
            if (exchange.reply == 230)
                m_loggedIn = true;
            else if (exchange.reply >= 400)
                m_loginRefusal = exchange.words;
        }
    }
}

int Account::indexOf(const QString &command) const
{
    // Until the login succeeds, every command is reported as NotSent.
    if (!m_loggedIn)
        return -1;
    // Only the first matching exchange counts, so a repeated command's later replies are ignored.
    for (int i = 0; i < m_exchanges.size(); ++i) {
        if (m_exchanges.at(i).command == command)
            return i;
    }
    return -1;
}

Answer Account::answerTo(const QString &command) const
{
    const int i = indexOf(command);
    return i < 0 ? answerOf(0, QString(), false)
                 : answerOf(m_exchanges.at(i).reply, m_exchanges.at(i).words, true);
}

QVector<Answer> Account::answersTo(const QStringList &commands) const
{
    QVector<Answer> answers;
    for (const QString &command : commands)
        answers << answerTo(command);
    return answers;
}

QStringList Account::continued(const QString &command) const
{
    const int i = indexOf(command);
    return i < 0 ? QStringList() : m_exchanges.at(i).continued;
}

void LookReader::probed(const Account &account, const QByteArray &listing)
{
    // The flag is reset first: every early return leaves the look incomplete.
    m_complete = false;
    if (!account.loggedIn())
        return;
    QStringList asked{QStringLiteral("TYPE I"), QStringLiteral("MLST .")};
    for (const QString &name : m_names.all())
        asked << QStringLiteral("MLST ") + name << QStringLiteral("SIZE ") + name;
    for (const QString &command : asked) {
        // Each command must have a definite Done or Refused reply; a session cut short (NoReply or
        // NotSent) makes the look untrustworthy.
        if (account.answerTo(command).kind != Answer::Refused &&
            account.answerTo(command).kind != Answer::Done)
            return;
    }
    // Only when MLST works for the folder can a 550 to MLST of a name mean the name is absent.
    m_mlstWorks = account.answerTo(QStringLiteral("MLST .")).kind == Answer::Done;
    for (const QString &name : m_names.all()) {
        m_mlst[name] = account.answerTo(QStringLiteral("MLST ") + name);
        m_facts[name] = account.continued(QStringLiteral("MLST ") + name);
        m_size[name] = account.answerTo(QStringLiteral("SIZE ") + name);
    }
    const Answer list = account.answerTo(QStringLiteral("LIST"));
    // A refused LIST leaves the look incomplete until named() supplies the names.
    if (list.kind == Answer::Refused) {
        m_needsNames = true;
        return;
    }
    if (list.kind != Answer::Done)
        return;
    m_listed = true;
    m_entries.clear();
    for (const QString &line : linesOf(listing)) {
        QString name;
        Listed entry;
        if (parseListLine(line, &name, &entry.kind, &entry.size))
            m_entries.insert(name, entry);
    }
    m_complete = true;
}

void LookReader::named(const Account &account, const QByteArray &listing)
{
    const Answer list = account.answerTo(QStringLiteral("NLST"));
    if (list.kind == Answer::Refused) {
        m_complete = true;
        return;
    }
    if (list.kind != Answer::Done)
        return;
    m_listed = true;
    m_entries.clear();
    for (const QString &line : linesOf(listing))
        m_entries.insert(line.section(QLatin1Char('/'), -1), Listed());
    m_complete = true;
}

Listing LookReader::listing() const
{
    Listing all;
    for (const QString &name : m_names.all()) {
        Holding h;
        const Answer mlst = m_mlst.value(name);
        const Answer size = m_size.value(name);
        bool sized = false;
        // A SIZE reply "213 6" yields 6 with sized true; any other reply gives -1 with sized
        // false.
        const qint64 bytes =
            size.words.startsWith(QLatin1String("213")) ? size.words.mid(4).trimmed().toLongLong(&sized) : -1;
        QString type;
        qint64 factSize = -1;
        if (mlst.kind == Answer::Done) {
            for (const QString &line : m_facts.value(name)) {
                // "fact=value;fact=value; name"
                for (const QString &fact :
                     line.section(QLatin1Char(' '), 0, 0).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                    const QString key = fact.section(QLatin1Char('='), 0, 0).toLower();
                    const QString value = fact.section(QLatin1Char('='), 1);
                    bool ok = false;
                    if (key == QLatin1String("type"))
                        type = value.toLower();
                    else if (key == QLatin1String("size") && value.toLongLong(&ok) >= 0 && ok)
                        factSize = value.toLongLong();
                    else if (key == QLatin1String("modify"))
                        h.modified = value;
                }
            }
        }
        const bool inList = m_entries.contains(name);
        const Listed entry = m_entries.value(name);
        // Precedence: the MLST type first, then a definite kind from the listing, then a
        // successful SIZE. Next, a name found by MLST or the listing counts as Listed. A name
        // missing from a folder listing is Absent, and without a listing a 550 to both MLST and
        // SIZE also means Absent.
        if (type == QLatin1String("file"))
            h.kind = Holding::File;
        else if (type == QLatin1String("dir"))
            h.kind = Holding::Folder;
        else if (inList && entry.kind != Holding::Listed)
            h.kind = entry.kind;
        else if (sized)
            h.kind = Holding::File;
        else if (mlst.kind == Answer::Done || inList)
            h.kind = Holding::Listed;
        else if (m_listed)
            h.kind = Holding::Absent;
        else if (mlst.kind == Answer::Refused && m_mlstWorks && mlst.words.startsWith(QLatin1String("550")) &&
                 size.words.startsWith(QLatin1String("550")))
            // Without a listing, no such name by both MLST and SIZE.
            h.kind = Holding::Absent;
        // A file's size: the server's answer to SIZE, else its MLST fact,
        // else the listing's.
        if (h.kind == Holding::File)
            h.size = sized ? bytes : factSize >= 0 ? factSize : inList ? entry.size : -1;
        // Only files keep a modification time.
        if (h.kind != Holding::File)
            h.modified.clear();
        all.insert(name, h);
    }
    return all;
}

} // namespace prm
