// Drives the device utilities from the main window as a user does: the menu
// entry, the dialog's buttons and fields, the tree's rows. Waits are for
// states the user could see; none asserts on time.
#pragma once

#include "common/progresswait.h"
#include "mainwindowfixture.h"
#include "settings/homemanager.h"
#include "settings/prmrecoverydlg.h"
#include "settings/qjogdlg.h"

#include <QAbstractItemModel>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace utility {

constexpr int kStepMs = 60000;

template <typename T> T *part(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

inline void click(QWidget &dialog, const char *button)
{
    auto *b = part<QPushButton>(dialog, button);
    QVERIFY2(b, button);
    QVERIFY2(b->isEnabled(), button);
    b->click();
}

// The task announced last is over: no task, no wait dialog.
inline bool waitForTaskEnd(MainWindow &window)
{
    return progress::waitFor(
        [&] {
            std::lock_guard<std::mutex> lock(window.taskMutex);
            return window.currentTask == 0 && !window.waitDlg->isVisible() &&
                   zemsim::control(window.device).currentTask() == 0;
        },
        kStepMs);
}

// The tracker follows the SMR and the sampler has seen it.
inline bool waitForTracking(MainWindow &window)
{
    return progress::waitFor(
        [&] {
            REALTIME_INFO rt;
            rt.clear();
            window.dataSampler->getDeviceData(rt);
            return rt.operationMode == ModeTrack && !rt.distanceError;
        },
        kStepMs);
}

// ---- home manager -----------------------------------------------------------

inline homeManager *openHomeManager(MainWindow &window)
{
    mwtest::act(window, "actionHome_Manager")->trigger();
    auto *dialog = window.findChild<homeManager *>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

inline QTreeView &tree(homeManager &dialog)
{
    return *part<QTreeView>(dialog, "homeList");
}

// The row under a top-level group (0 remote homes, 1 bird bath); -1: the group.
inline QModelIndex row(homeManager &dialog, int group, int child = -1, int column = 0)
{
    QAbstractItemModel *model = tree(dialog).model();
    const QModelIndex top = model->index(group, child < 0 ? column : 0);
    return child < 0 ? top : model->index(child, column, top);
}

inline void select(homeManager &dialog, const QModelIndex &index)
{
    tree(dialog).setCurrentIndex(index);
}

inline QString cell(homeManager &dialog, int group, int child, int column)
{
    return row(dialog, group, child, column).data().toString();
}

inline int remoteRows(homeManager &dialog)
{
    return tree(dialog).model()->rowCount(row(dialog, 0));
}

// ---- jog dialog ---------------------------------------------------------------

// Opens the jog dialog by its entry and runs drive inside its modal run;
// the dialog is closed afterwards by its Close button.
inline bool withJogDialog(MainWindow &window, const char *entry, const std::function<void(QJogDlg &)> &drive)
{
    bool ran = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *dialog = window.findChild<QJogDlg *>();
        if (!dialog || !dialog->isVisible() || ran)
            return;
        ran = true;
        poll.stop();
        drive(*dialog);
        if (dialog->isVisible())
            part<QPushButton>(*dialog, "closeButton")->click();
    });
    poll.start(5);
    mwtest::act(window, entry)->trigger();
    return ran;
}

// ---- PRM recovery ---------------------------------------------------------------

// PRM recovery from its menu entry: when the dialog shows (seen is called
// first), the file is chosen with Browse (its name queued by the caller),
// the serial, the loopback address and the password, when given, are typed
// and Reset is pressed. A refused run is closed, as the user gives up.
// Returns once the dialog has gone; false when it never showed.
inline bool recoverPrm(MainWindow &window, const QString &serial, const QString &password,
                       const std::function<void(PRMRecoveryDlg &)> &seen = {})
{
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *dialog = window.findChild<PRMRecoveryDlg *>();
        if (!dialog || !dialog->isVisible())
            return;
        if (shown) {
            if (part<QPushButton>(*dialog, "pushButtonOk")->isEnabled())
                dialog->reject();
            return;
        }
        shown = true;
        if (seen)
            seen(*dialog);
        part<QPushButton>(*dialog, "pushButtonBrowse")->click();
        QTest::keyClicks(part<QLineEdit>(*dialog, "lineSerialNum"), serial);
        const char *bytes[] = {"byte3", "byte2", "byte1", "byte0"};
        const char *values[] = {"127", "0", "0", "1"};
        for (int i = 0; i < 4; ++i)
            QTest::keyClicks(part<QLineEdit>(*dialog, bytes[i]), QLatin1String(values[i]));
        if (!password.isEmpty())
            QTest::keyClicks(part<QLineEdit>(*dialog, "linePassword"), password);
        part<QPushButton>(*dialog, "pushButtonOk")->click();
    });
    poll.start(10);
    mwtest::act(window, "actionPRM_Recovery")->trigger();
    return shown;
}

} // namespace utility
