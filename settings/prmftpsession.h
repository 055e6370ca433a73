// One FTP session of PRM recovery as curl runs it: its arguments (the
// password reaches curl through its configuration on standard input, never
// its command line), and what curl's account of the session shows: which
// commands went out, the server's reply to each, and a look at the
// tracker's files built from the replies to MLST and SIZE and from the
// folder's listing.
#pragma once

#include "settings/prmrecoveryplan.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace prm {

struct Server {
    QString address;
    int port = 0;
    int connectSeconds = 10; // to open the session
    int limitSeconds = 30;   // the whole session
};

// curl's configuration on its standard input: the account and password.
QByteArray curlConfig(const QString &user, const QString &password);
// A look: the names asked of one by one, then the folder listed (LIST, or
// NLST where names is true).
QStringList lookArguments(const Server &server, const Names &names, bool namesOnly);
// One step; a store sends file.
QStringList stepArguments(const Server &server, const Step &step, const QString &file);

// What curl's verbose account of a session shows; the password's line is
// not kept.
class Account {
public:
    explicit Account(const QByteArray &verbose);
    bool connected() const { return m_connected; }
    bool loggedIn() const { return m_loggedIn; }
    // The server's reply to the login where it refused it.
    QString loginRefusal() const { return m_loginRefusal; }
    // The server's answer to the first sending of command after the login.
    Answer answerTo(const QString &command) const;
    QVector<Answer> answersTo(const QStringList &commands) const;
    // The lines inside a reply of several lines (MLST's facts).
    QStringList continued(const QString &command) const;

private:
    struct Exchange {
        QString command;
        int reply = 0;
        QString words;
        QStringList continued;
    };
    int indexOf(const QString &command) const;
    QVector<Exchange> m_exchanges;
    bool m_connected = false;
    bool m_loggedIn = false;
    QString m_loginRefusal;
};

// A look at the tracker's files from its one or two sessions: the names
// asked of with the folder's long listing, then, where the server refused
// that, its list of names.
class LookReader {
public:
    explicit LookReader(const Names &names) : m_names(names) {}
    void probed(const Account &account, const QByteArray &listing);
    // The server refused the long listing: its names are asked for.
    bool needsNames() const { return m_needsNames; }
    void named(const Account &account, const QByteArray &listing);
    // Every question answered: the look can be trusted.
    bool complete() const { return m_complete; }
    Listing listing() const;

private:
    struct Listed {
        Holding::Kind kind = Holding::Listed;
        qint64 size = -1;
    };
    Names m_names;
    bool m_complete = false;
    bool m_needsNames = false;
    bool m_listed = false; // the server listed its folder
    QMap<QString, Listed> m_entries;
    QMap<QString, Answer> m_mlst;
    QMap<QString, QStringList> m_facts;
    QMap<QString, Answer> m_size;
    bool m_mlstWorks = false;
};

} // namespace prm
