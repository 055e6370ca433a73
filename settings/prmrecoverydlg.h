// Puts a stored copy of a tracker's parameter file back on the tracker while
// no tracker is connected: checks that the tracker answers at the address
// typed, then sends the file by FTP. Both run as external programs without a
// shell (ping, curl), bounded in time, while the window stays responsive.
// The file goes under a temporary name that the tracker's FTP server renames
// once the transfer is complete, so a cut transfer never stands as the
// tracker's parameter file. A server that will not rename onto an existing
// file gets the old file set aside first, and removed only once the new one
// has its name; the tracker holds a parameter file under its name at every
// moment the server allows it, and every failure says what the tracker holds.
// The FTP password of the tracker's "root" account comes from the current
// user's settings or is typed here; it goes to curl on its standard input
// only, never to a file, a log or a command line.
#pragma once

#include "core/boundedprocess.h"

#include <QDialog>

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
    enum Step { Idle, Pinging, Listing, Restoring, Uploading, SettingAside, MovingBack };
    // What a name on the tracker holds, as far as the replies tell.
    enum Content { Nothing, OldFile, SentFile, EarlierFile };

    void stepDone(BoundedProcess::Outcome outcome);
    void restored(int done);
    void uploaded(int done, bool refused);
    void setAside(int done, bool refused);
    // The file sent has the tracker's name.
    void inPlace(int done);
    void movedBack(int done);
    void startUpload();
    // One FTP session of curl: on the folder's listing (file empty), or on
    // file, uploaded to it or checked to be there before the commands run.
    void startSession(Step next, const QString &file, const QStringList &commands);
    QString fileName() const;
    QString partName() const;
    QString asideName() const;
    // A warning, and the dialog ready for another try.
    void refuse(const QString &text);
    // The failure warning with the step that failed.
    void failed(const QString &step);
    // The failure warning with what happened and what the tracker holds now.
    void failedHolding(const QString &what);
    // The success, closing the dialog; note: what was left behind.
    void succeeded(const QString &note = QString());
    QString holdings() const;
    // The commands that put the old file set aside back under its name.
    QStringList moveBack() const;
    QString uploadFailed() const;
    QString renamesRefused() const;
    QString connectionEnded() const;
    QString notRemovedNote(const QString &name) const;
    QString password() const;

    Ui::PRMRecoveryClass *ui;
    BoundedProcess process;
    Step step = Idle;
    QString address;
    int port = 0;
    QString recoveryFile;
    int serial = 0;
    // The session's commands in their order, the transfer's STOR included.
    QStringList expected;
    Content atFinal = Nothing;
    Content atAside = Nothing;
    Content atPart = Nothing;
};
