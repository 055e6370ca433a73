// Puts a stored copy of a tracker's parameter file back on the tracker while
// no tracker is connected: checks that the tracker answers at the address
// typed, then sends the file by FTP. Both run as external programs without a
// shell (ping, curl), bounded in time, while the window stays responsive.
// The way the file goes in place is the plan's (prmrecoveryplan.h): the
// dialog looks at the tracker's files, takes the step the plan chooses from
// that look, and looks again, until the plan ends; it shows each step as it
// runs and the plan's account at the end.
// The FTP password of the tracker's "root" account comes from the current
// user's settings or is typed here; it goes to curl on its standard input
// only, never to a file, a log or a command line.
#pragma once

#include "core/boundedprocess.h"
#include "settings/prmftpsession.h"
#include "settings/prmrecoveryplan.h"

#include <QDialog>
#include <memory>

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButtonBrowse_clicked();
    void on_pushButtonOk_clicked();

private:
    enum Stage { Idle, Pinging, Probing, Naming, Stepping };

    void stageDone(BoundedProcess::Outcome outcome);
    void pinged(BoundedProcess::Outcome outcome);
    // A look at the tracker's files, in one or two sessions.
    void look();
    void probed();
    void named();
    void lookEnded();
    // The plan's next step, or the end.
    void proceed();
    void stepped(BoundedProcess::Outcome outcome);
    void run(Stage stage, const QStringList &arguments);
    void finish();
    // A warning, and the dialog ready for another try.
    void refuse(const QString &text);
    QString password() const;

    Ui::PRMRecoveryClass *ui;
    BoundedProcess process;
    Stage stage = Idle;
    prm::Server server;
    QString recoveryFile;
    int serial = 0;
    std::unique_ptr<prm::Plan> plan;
    std::unique_ptr<prm::LookReader> reader;
    prm::Step step;
    int lookTries = 0;
    bool lookLoggedIn = false;
    bool everLoggedIn = false;
    QString loginRefusal;
};
