// The fault sweep's uses of the diagnostics: each view and capture reached
// from its menu entry as a user does, driven to its end.
#pragma once

#include "common/progresswait.h"
#include "diagnosticsdriver.h"
#include "faultsweep.h"
#include "platform/scriptedprompts.h"
#include "platform/services.h"
#include "wizards/diagnostics/dataloggingclass.h"
#include "wizards/diagnostics/diagnosiswnd.h"
#include "wizards/diagnostics/diagnosticdatawzd.h"
#include "wizards/diagnostics/dynamicdatacapt.h"
#include "wizards/diagnostics/dynamicdatadlg.h"
#include "wizards/diagnostics/realtimedatadlg.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTextEdit>
#include <QTreeWidget>

namespace sweep {
namespace diagnostics {

inline ScriptedPrompts &scripted()
{
    return dynamic_cast<ScriptedPrompts &>(prompts());
}

inline QString saveAs(const char *name)
{
    const QString path = QFileInfo(QLatin1String(name)).absoluteFilePath();
    scripted().queueSaveFileName(path);
    return path;
}

// Waits until the tracker delivered n more diagnostic records.
inline bool recordsRead(MainWindow &w, int n)
{
    const zemsim::Control c = mwtest::sim(w);
    const int target = c.diagnostics().reads + n;
    return progress::waitWhileProgressing([&] { return c.diagnostics().reads >= target; },
                                          [&] { return c.diagnostics().reads; }, drive::stepMs);
}

// The window shows the tracker's values, pauses and resumes, and is closed.
inline QString diagnosisWindow(MainWindow &w)
{
    mwtest::act(w, "action_Diagnosis")->trigger();
    auto *wnd = w.findChild<DiagnosisWnd *>();
    if (!wnd || !wnd->isVisible())
        return QStringLiteral("the diagnosis window did not open");
    // The time stamp row, once shown, changes with the next refresh.
    QTreeWidgetItem *general =
        wnd->findChild<QTreeWidget *>(QStringLiteral("DeviceList"))->topLevelItem(0)->child(0);
    const auto stamp = [general] {
        return general->childCount() > 0 ? general->child(0)->text(1) : QString();
    };
    QString first;
    const bool shown = progress::waitFor([&] { return !(first = stamp()).isEmpty(); }, drive::stepMs) &&
                       progress::waitFor([&] { return stamp() != first; }, drive::stepMs);
    auto *pause = wnd->findChild<QAbstractButton *>(QStringLiteral("stopButton"));
    pause->click();
    pause->click();
    wnd->close();
    return shown ? QString() : QStringLiteral("the diagnosis window showed no value");
}

// The dialog follows the diagnostic record, then OK.
inline QString realtimeData(MainWindow &w)
{
    QString failure = QStringLiteral("the real-time data dialog did not open");
    drive::WhenShown<realtimedatadlg> run(w, [&](realtimedatadlg *dlg) {
        failure = recordsRead(w, 3) ? QString() : QStringLiteral("no diagnostic record was read");
        dlg->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
    });
    mwtest::act(w, "actionRtdata")->trigger();
    return failure;
}

// The panel follows the record, pauses and resumes; its capture dialog
// captures 20 points and writes them; both are closed.
inline QString dynamicData(MainWindow &w)
{
    mwtest::act(w, "actionDynamic_Data")->trigger();
    auto *panel = w.findChild<dynamicDataDlg *>();
    if (!panel || !panel->isVisible())
        return QStringLiteral("the dynamic data dialog did not open");
    QString failure = recordsRead(w, 3) ? QString() : QStringLiteral("no diagnostic record was read");
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
    const QString path = saveAs("sweep_dynamic.txt");
    bool written = false;
    diag::WhenTopShown<dynamicDataCapt> capture([&](dynamicDataCapt *dlg) {
        dlg->findChild<QLineEdit *>(QStringLiteral("lineEditPoints"))->setText(QStringLiteral("20"));
        dlg->findChild<QAbstractButton *>(QStringLiteral("pushBtnStart"))->click();
        written = progress::waitFor([&] { return QFileInfo(path).size() > 0; }, drive::stepMs);
        dlg->reject();
    });
    panel->findChild<QAbstractButton *>(QStringLiteral("pushBtn_captureData"))->click();
    if (failure.isEmpty() && !written)
        failure = QStringLiteral("no capture was written");
    panel->reject();
    if (!progress::waitFor([&] { return !w.findChild<dynamicDataDlg *>(); }, drive::stepMs))
        failure = QStringLiteral("the dynamic data dialog stayed");
    return failure;
}

// 20 points of every channel at 10 a second, saved.
inline QString diagnosticData(MainWindow &w)
{
    const QString path = saveAs("sweep_diagnostic.csv");
    QString failure = QStringLiteral("the diagnostic data wizard did not open");
    drive::WhenShown<diagnosticDataWzd> run(w, [&](diagnosticDataWzd *wz) {
        diag::enterPointsAndRate(wz, QStringLiteral("20"), 2);
        wz->next();
        if (wz->currentId() != 2) {
            failure = QStringLiteral("the measuring page was not reached");
            return;
        }
        failure = diag::captureAndSave(wz, 20) ? QString() : QStringLiteral("not all points were counted");
    });
    mwtest::act(w, "actionDiagnostic_Data")->trigger();
    if (failure.isEmpty() && QFileInfo(path).size() == 0)
        failure = QStringLiteral("no diagnostic data was written");
    return failure;
}

// Three averaged points of period 1, OK; left with Escape after the second
// point when leave is set.
inline QString averagedCapture(MainWindow &w, bool leave)
{
    const QString path = saveAs("sweep_averaged.csv");
    QString failure = QStringLiteral("the data logging dialog did not open");
    drive::WhenShown<DataLoggingClass> run(w, [&](DataLoggingClass *dlg) {
        // The instantaneous log excludes the averaged capture.
        if (auto *instant = dlg->findChild<QCheckBox *>(QStringLiteral("chkRTInfo")); instant->isChecked())
            instant->click();
        diag::startAveragedCapture(dlg, QStringLiteral("1"),
                                   leave ? QStringLiteral("10") : QStringLiteral("3"));
        if (leave) {
            auto *shown = dlg->findChild<TextWidget *>(QStringLiteral("pointWidget"));
            if (!progress::waitFor([&] { return shown->text.toInt() >= 2; }, drive::stepMs))
                return;
            QTest::keyClick(dlg, Qt::Key_Escape);
        }
        if (progress::waitFor([&] { return !dlg->isVisible(); }, drive::stepMs))
            failure.clear();
    });
    mwtest::act(w, "actionData_Logging")->trigger();
    if (failure.isEmpty() && QFileInfo(path).size() == 0)
        failure = QStringLiteral("no averaged data was written");
    return failure;
}

// Every log switched on with its period, OK; then an averaged capture.
inline QString dataLogging(MainWindow &w)
{
    bool switched = false;
    drive::WhenShown<DataLoggingClass> run(w, [&](DataLoggingClass *dlg) {
        for (const char *box : {"chkUDPData", "chkADMModuleData", "chkLogThermalFile", "chkRTInfo",
                                "chkDataCollectionLog", "chkDataCollectionZPModel"})
            dlg->findChild<QAbstractButton *>(QLatin1String(box))->click();
        dlg->findChild<QComboBox *>(QStringLiteral("comboBoxUDPData"))->setCurrentIndex(3);
        dlg->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
        switched = !dlg->isVisible();
    });
    mwtest::act(w, "actionData_Logging")->trigger();
    if (!switched)
        return QStringLiteral("the switches were not taken");
    return averagedCapture(w, false);
}

// The tracker gives a sample a hundredth of a second after its trigger.
inline SetUp slowSamples()
{
    return [](zemsim::Control &c) { c.setCaptureTimeScale(0.01); };
}

} // namespace diagnostics
} // namespace sweep
