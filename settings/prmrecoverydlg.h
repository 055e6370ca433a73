// Puts a stored copy of a tracker's parameter file back on the tracker while
// no tracker is connected: checks that the tracker answers at the address
// typed, then sends the file by FTP. Both run as external programs without a
// shell (ping, curl), bounded in time, while the window stays responsive.
// The file goes under a temporary name that the tracker's FTP server renames
// once the transfer is complete, so a cut transfer never stands as the
// tracker's parameter file. A server that will not rename onto an existing
// file gets the old file set aside first, under a name that is free, and
// removed only once the new one has its name. Every Reset first looks at
// what the tracker holds and starts from there; after a failure it looks
// again, and its message says what the tracker holds as its server told it,
// never what the commands sent ought to have left: a reply that did not
// come is no sign that a command was or was not carried out.
// The FTP password of the tracker's "root" account comes from the current
// user's settings or is typed here; it goes to curl on its standard input
// only, never to a file, a log or a command line.
#pragma once

#include "core/boundedprocess.h"

#include <QDialog>
#include <QMap>
#include <QVector>

namespace Ui {
class PRMRecoveryClass;
}

class PRMRecoveryDlg : public QDialog {
    Q_OBJECT
public:
    explicit PRMRecoveryDlg(QWidget *parent = nullptr);
    ~PRMRecoveryDlg() override;

    // The serial number a recovery file stands for: its name up to the first
    // ".", read as a decimal number; 0 when that is not one.
    static int serialOf(const QString &path);

public slots:
    // Escape and the close button: refused while a step runs, which could
    // otherwise leave a part of the file on the tracker.
    void reject() override;

private slots:
    void on_pushButtonBrowse_clicked();
    void on_pushButtonOk_clicked();

private:
    enum Step { Idle, Pinging, Probing, Restoring, Uploading, SettingAside, MovingBack, Looking };
    static constexpr int kNotSent = -1;
    // One command of an FTP session and the server's answer to it.
    struct Command {
        QString text;               // as sent, e.g. "RNTO 12345.prm"
        bool ownedByCurl = false;   // the transfer's own command (STOR, NLST)
        bool afterTransfer = false; // sent after the transfer
        bool mayFail = false;       // a refusal does not end the session
        int reply = kNotSent;       // the server's last reply code; 0: none came
        QString replyText;          // the text of that reply
        QStringList continued;      // the lines inside a reply of several lines
    };
    // What one name on the tracker is, as its server told.
    struct Entry {
        enum Kind {
            Untold, // the server neither listed its files nor said
            Absent,
            File,
            Folder,
            Listed, // listed, but not said what it is
        } kind = Untold;
        qint64 size = -1; // of a file, when the server gave it
    };

    void stepDone(BoundedProcess::Outcome outcome);
    // The end of each step, from the server's replies.
    void probed();
    void restored();
    void uploaded();
    void setAside();
    void movedBack();
    void looked();
    // Adds to what this Reset says happened.
    void tell(const QString &what);
    void startProbe(Step next);
    // The first name to set the old file aside under that is free.
    void chooseAside();
    void startUpload();
    // One FTP session of curl: on the folder's listing (file empty), or on
    // file, uploaded to it or checked to be there before the commands run.
    void startSession(Step next, const QString &file, const QVector<Command> &commands);
    static Command before(const QString &text, bool mayFail = false);
    static Command after(const QString &text, bool mayFail = false);
    static Command ofCurl(const QString &text);
    // The server's replies to the session's commands, from curl's account.
    void readReplies();
    bool confirmed(int index) const;
    bool refused(int index) const;
    // What became of the first of the commands from..to that the server did
    // not confirm (a rename described by its pair); empty: it confirmed all.
    QString unconfirmed(int from, int to) const;
    QString describe(int index) const;
    // What the tracker holds, from a probe's replies and listing.
    QMap<QString, Entry> entries(bool listed, const QStringList &listing) const;
    int indexOf(const QString &text) const;
    // Lines naming what the tracker holds: each of names, and those of
    // names that are not absent where all is false.
    QString holdings(const QStringList &names, bool all) const;
    QString entryLine(const QString &name, const Entry &entry) const;
    QString notKnown() const;
    // A failure: the dialog looks at the tracker afresh, then says what
    // happened (step) and what it holds.
    void fail(const QString &step);
    // The success; the removals of names not confirmed are looked into.
    void finish();
    QStringList watchedNames() const;
    QString fileName() const;
    QString partName() const;
    QStringList asideNames() const;
    // A warning, and the dialog ready for another try.
    void refuse(const QString &text);
    // The failure warning with what happened.
    void failed(const QString &step);
    // The success, closing the dialog; note: what was left behind.
    void succeeded(const QString &note = QString());
    QString password() const;

    Ui::PRMRecoveryClass *ui;
    BoundedProcess process;
    Step step = Idle;
    QString address;
    int port = 0;
    QString recoveryFile;
    int serial = 0;
    // The running session's commands in their order, the transfer's own
    // included, with the server's replies once it has ended.
    QVector<Command> session;
    bool loggedIn = false;
    QMap<QString, Entry> found;
    // Sizes of the file sent and of the tracker's own file as this Reset
    // found it (-1: none).
    qint64 sentSize = -1;
    qint64 oldSize = -1;
    // The tracker's name may hold its file: the old file goes aside when the
    // server will not rename onto it.
    bool fileMayStand = false;
    bool partStood = false;
    // The name the old file goes aside under, and files under aside names
    // that go once the file sent has its name.
    QString aside;
    QStringList staleAsides;
    // What went wrong so far in this Reset, said with the outcome.
    QStringList told;
    bool lookingAfterSuccess = false;
    QStringList lookFor;
};
