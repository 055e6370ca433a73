// The device utilities in the fault sweep, each reached from its menu entry
// as a user does: the home manager, jog, target search, PRM recovery and the
// about dialogs.
#pragma once

#include "common/ftpserver.h"
#include "common/progresswait.h"
#include "faultsweep.h"
#include "platform/registrystore.h"
#include "platform/scriptedprompts.h"
#include "platform/services.h"
#include "settings/aboutdlg.h"
#include "settings/aboutzuqa.h"
#include "settings/homemanager.h"
#include "settings/qjogdlg.h"
#include "utilitydrivers.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtMath>
#include <cmath>

namespace sweep {
namespace utilities {

template <typename T> T *part(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

// A look at the main window, as a user takes before a short errand: the
// window's live reading comes round meanwhile.
inline void glance()
{
    progress::pass(300);
}

// The task a button started is over and the tracker follows the SMR again.
inline bool taskOver(MainWindow &w)
{
    return progress::waitFor(
               [&] {
                   std::lock_guard<std::mutex> lock(w.taskMutex);
                   return w.currentTask == 0 && !w.waitDlg->isVisible();
               },
               drive::stepMs) &&
           drive::waitForRest(w);
}

// Presses a button that starts a task; empty once the task is over.
inline QString task(MainWindow &w, QWidget &dialog, const char *button)
{
    auto *b = part<QPushButton>(dialog, button);
    if (!b || !b->isEnabled())
        return QStringLiteral("%1 not enabled").arg(QLatin1String(button));
    b->click();
    return taskOver(w) ? QString() : QStringLiteral("%1: the task did not end").arg(QLatin1String(button));
}

// Add the live position and save it, then each way home: the 1.5" nest,
// the remote row, the stored position; Delete the row and its stored
// position, Close.
inline QString homeManagerUse(MainWindow &w)
{
    mwtest::act(w, "actionHome_Manager")->trigger();
    auto *dialog = w.findChild<homeManager *>();
    if (!dialog || !dialog->isVisible())
        return QStringLiteral("no home manager");
    QTreeView &view = *part<QTreeView>(*dialog, "homeList");
    QAbstractItemModel &model = *view.model();
    const auto entry = [&](int group, int child) { return model.index(child, 0, model.index(group, 0)); };
    view.setCurrentIndex(model.index(0, 0));
    part<QPushButton>(*dialog, "addButton")->click();
    if (model.rowCount(model.index(0, 0)) != 1)
        return QStringLiteral("Add added no row");
    view.setCurrentIndex(entry(0, 0));
    part<QPushButton>(*dialog, "saveAutoHome")->click();
    const struct {
        int group, child;
        const char *button;
    } ways[] = {{1, 0, "homeButton"}, {0, 0, "homeButton"}, {-1, -1, "autoHome"}};
    for (const auto &way : ways) {
        if (way.group >= 0)
            view.setCurrentIndex(entry(way.group, way.child));
        if (QString stop = task(w, *dialog, way.button); !stop.isEmpty())
            return stop;
    }
    view.setCurrentIndex(entry(0, 0));
    part<QPushButton>(*dialog, "deleteButton")->click();
    part<QPushButton>(*dialog, "closeButton")->click();
    return QString();
}

// The jog dialog from entry; drive runs inside its modal run, then Close.
inline QString withJogDialog(MainWindow &w, const char *entry, const std::function<QString(QJogDlg &)> &drive)
{
    QString stopped = QStringLiteral("no jog dialog");
    drive::WhenShown<QJogDlg> driver(w, [&](QJogDlg *dialog) {
        stopped = drive(*dialog);
        part<QPushButton>(*dialog, "closeButton")->click();
    });
    mwtest::act(w, entry)->trigger();
    return stopped;
}

// How far along the beam the jog dialog's search looks by its estimate, mm.
constexpr double kSearchRange = 5000.0;

// The test holds the SMR where the search will look: on the beam at
// azimuth az and elevation el (degrees, the station standing at the world's
// own place), at the search's range. No person does so from the jog window.
inline void holdOnBeam(MainWindow &w, double az, double el)
{
    const double a = qDegreesToRadians(az), e = qDegreesToRadians(el);
    mwtest::sim(w).applyPlacement(
        zemsim::Placement::at({kSearchRange * std::cos(e) * std::sin(a),
                               kSearchRange * std::cos(e) * std::cos(a), kSearchRange * std::sin(e)}));
}

// Jogs to an angle and by an increment, then searches along the beam,
// where the test holds the SMR.
inline QString jogUse(MainWindow &w)
{
    return withJogDialog(w, "action_Jog", [&w](QJogDlg &d) {
        const struct {
            const char *mode;
            double az, el;
        } jogs[] = {{"radioButton", 30, 10}, {"radioButton_2", 1, -0.5}};
        for (const auto &jog : jogs) {
            part<QRadioButton>(d, jog.mode)->click();
            part<QDoubleSpinBox>(d, "azAngle")->setValue(jog.az);
            part<QDoubleSpinBox>(d, "elAngle")->setValue(jog.el);
            part<QPushButton>(d, "jogButton")->click();
            const bool over = progress::waitFor(
                [&] {
                    std::lock_guard<std::mutex> lock(w.taskMutex);
                    return w.currentTask == 0 && !w.waitDlg->isVisible();
                },
                drive::stepMs);
            if (!over)
                return QStringLiteral("the jog did not end");
        }
        holdOnBeam(w, jogs[0].az + jogs[1].az, jogs[0].el + jogs[1].el);
        return task(w, d, "pushButton");
    });
}

// A search from where the tracker looks, with the dialog's estimates: the
// test holds the SMR further along the beam to its nest.
inline QString targetSearchUse(MainWindow &w)
{
    return withJogDialog(w, "action_Target_Search", [&w](QJogDlg &d) {
        const zemsim::Vec3 nest = mwtest::sim(w).smrPosition();
        const double across = std::hypot(nest.x, nest.y);
        holdOnBeam(w, qRadiansToDegrees(std::atan2(nest.x, nest.y)),
                   qRadiansToDegrees(std::atan2(nest.z, across)));
        return task(w, d, "pushButton");
    });
}

// Disconnected, the tracker's own parameter file sent back from the stick
// to its FTP server on loopback.
inline QString prmRecoveryUse(MainWindow &w)
{
    const QString key = QStringLiteral("Software\\Quornell\\Quenvalis-4\\PRMRecovery");
    QTemporaryDir serverHome;
    FtpServer server;
    QString why;
    if (!server.start(serverHome.path(), QStringLiteral("tracker"), &why))
        return why;
    registry().setValues(RegistryStore::CurrentUser, key,
                         {{QStringLiteral("FtpPassword"), QStringLiteral("tracker")},
                          {QStringLiteral("FtpPort"), server.port}});
    const QString stick = QFileInfo(QStringLiteral("stick/123456.prm")).absoluteFilePath();
    QDir().mkpath(QFileInfo(stick).path());
    QFile file(stick);
    if (!file.open(QIODevice::WriteOnly) || file.write("; Parameter set of tracker 123456\n") <= 0)
        return QStringLiteral("no file on the stick");
    file.close();
    dynamic_cast<ScriptedPrompts &>(prompts()).queueOpenFileName(stick);

    glance();
    mwtest::act(w, "action_Connect")->trigger();
    if (!utility::recoverPrm(w, QStringLiteral("123456"), QString()))
        return QStringLiteral("no PRM recovery dialog");
    return QFile::exists(serverHome.filePath(QStringLiteral("123456.prm")))
               ? QString()
               : QStringLiteral("nothing arrived");
}

// About the tracker, then about the software; each closed with OK.
inline QString aboutUse(MainWindow &w)
{
    glance();
    const auto ok = [](QDialog *dialog) { part<QPushButton>(*dialog, "okButton")->click(); };
    drive::WhenShown<AboutDlg> tracker(w, ok);
    mwtest::act(w, "action_About")->trigger();
    drive::WhenShown<aboutZuqa> software(w, ok);
    mwtest::act(w, "actionAbout_Software")->trigger();
    return tracker.ran() && software.ran() ? QString() : QStringLiteral("an about dialog did not open");
}

} // namespace utilities
} // namespace sweep
