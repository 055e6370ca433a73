/*
 * Qt Test cases that drive MainWindow's launcher slots and check what each one opens through a
 * recording ProcedureFactory. Every test row gets fresh services from init(), builds a connected
 * or disconnected window with start(), calls a slot by name or directly, and then reads the
 * factory's records: the kinds created, their parents, which were executed, which widgets are
 * still alive, and the RunState captured while a dialog ran. Data-driven cases pair each _data
 * function with its test through QFETCH columns. cleanup() closes everything, so no window or
 * dialog carries over between rows. Two cases swap in the real ProcedureFactory to check what it
 * actually builds.
 */
#include "common/processwait.h"
#include "common/progresswait.h"
#include "core/capturedata.h"
#include "core/reportwizard.h"
#include "fakeprocedures.h"
#include "mainwindowfixture.h"

#include <QProcess>
#include <QPushButton>
#include <QTimer>

using namespace mwtest;
using P = ProcedureFactory;

namespace {
// The exact refusal text; tests compare the whole prompt list against it, so a missing or extra
// prompt also fails.
const QString kNoTracker = QStringLiteral("No ZEM instrument is connected.");

// DirectConnection makes the slot run to completion before this returns, so the checks that follow
// see its effects. An unknown slot name makes invokeMethod return false and QVERIFY2 fail with
// that name, and that failure returns from this helper only.
void invoke(MainWindow &window, const QByteArray &slot)
{
    QVERIFY2(QMetaObject::invokeMethod(&window, slot.constData(), Qt::DirectConnection), slot.constData());
}

// Reads the simulator's current tracker info and writes it back with only the type name changed,
// so every other field stays as it was.
void setTrackerType(zemsim::Control &c, const char *typeName)
{
    zemsim::TrackerInfo info = c.tracker();
    info.typeName = typeName;
    c.setTracker(info);
}
} // namespace

// FakeProceduresRig supplies window, services, factory, start(), sim(), calls() and closeAll(),
// which all tests below share.
class TestLaunchers : public QObject, protected FakeProceduresRig {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each row starts from fresh services.
    void init();
    void cleanup();
    void guardedRefuseWithoutTracker_data();
    void guardedRefuseWithoutTracker();
    void unguardedOpenWithoutTracker_data();
    void unguardedOpenWithoutTracker();
    void aroundTheRun_data();
    void aroundTheRun();
    void jogDialogIsKept();
    void keptWindowsShowWithSampler_data();
    void keptWindowsShowWithSampler();
    void admVerifyRestartsKeptWizard();
    void admVerifyRefusesTessol();
    void dynamicDataIsSingleAndDeletedLater();
    void laserAlignOneAtATimeOnlyWhenConnected();
    void recoverPrm_data();
    void recoverPrm();
    void realFactoryOpensWhatExists_data();
    void realFactoryOpensWhatExists();
    void reportExportEndToEnd();

private:
};

// Only the services are opened here; each test builds its own window with start(), choosing
// connected or not.
void TestLaunchers::init()
{
    openServices();
}

// Closes the window and the services so that dialogs kept by one row cannot leak into the next.
void TestLaunchers::cleanup()
{
    closeAll();
}

void TestLaunchers::guardedRefuseWithoutTracker_data()
{
    QTest::addColumn<QByteArray>("slot");
    // Slots that need a tracker: without one, each must show kNoTracker and create nothing.
    for (const char *slot : {"aboutDlg",
                             "jog",
                             "targetSearch",
                             "openDiagnosis",
                             "openHomeManager",
                             "openADMVerify",
                             "on_push_ADM_clicked",
                             "onePointFB",
                             "generateReport",
                             "on_push_report_clicked",
                             "sigmaMeasure",
                             "TTL_On",
                             "staticMeasure",
                             "diagnosticData",
                             "dynamicMeasure",
                             "rawDataLogging",
                             "startPIDTuning",
                             "TempCompDlgStart",
                             "startQVC",
                             "on_push_QVC_clicked",
                             "onePointQVC",
                             "openADMLinear",
                             "birdbathcalib"})
        QTest::newRow(slot) << QByteArray(slot);
}

void TestLaunchers::guardedRefuseWithoutTracker()
{
    QFETCH(QByteArray, slot);
    // false starts the window without a connected tracker.
    start(false);
    // Cleared first so the check at the end shows the refused slot did not set the flag.
    window->procedureRunning = false;
    invoke(*window, slot);
    QCOMPARE(services->prompts().messageTexts(), QStringList{kNoTracker});
    QVERIFY(factory->created.isEmpty());
    QVERIFY(window->trayMenu->isEnabled());
    QVERIFY(!window->procedureRunning);
    // A refused launcher must also leave the simulator untouched; here, no Home command is sent.
    QCOMPARE(calls(sim(*window), "Home"), 0);
}

void TestLaunchers::unguardedOpenWithoutTracker_data()
{
    QTest::addColumn<QByteArray>("slot");
    // modal rows are run through exec and destroyed afterwards; the single false row, dynamic
    // data, is shown without exec and kept.
    QTest::addColumn<P::Procedure>("kind");
    QTest::addColumn<bool>("modal");
    QTest::newRow("call_aboutZuqa") << QByteArray("call_aboutZuqa") << P::AboutSoftware << true;
    QTest::newRow("encoderCalibDlg") << QByteArray("encoderCalibDlg") << P::EncoderCalibration << true;
    QTest::newRow("pidCaliDlgStart") << QByteArray("pidCaliDlgStart") << P::PidCalibration << true;
    QTest::newRow("rtDataDlgStart") << QByteArray("rtDataDlgStart") << P::RealtimeData << true;
    QTest::newRow("smrCheck") << QByteArray("smrCheck") << P::SmrCheck << true;
    QTest::newRow("dynamicDataDlgStart") << QByteArray("dynamicDataDlgStart") << P::DynamicData << false;
}

// These slots work without a tracker: no prompt, exactly one widget of the expected kind, parented
// to the window.
void TestLaunchers::unguardedOpenWithoutTracker()
{
    QFETCH(QByteArray, slot);
    QFETCH(P::Procedure, kind);
    QFETCH(bool, modal);
    start(false);
    invoke(*window, slot);
    QVERIFY(services->prompts().messageTexts().isEmpty());
    QCOMPARE(factory->created, QList<P::Procedure>{kind});
    QCOMPARE(factory->parents.front(), static_cast<QWidget *>(window));
    // For example, smrCheck runs modally, so it appears in executed and no widget stays alive;
    // dynamicDataDlgStart is never executed, and its widget stays alive and visible.
    if (modal) {
        QCOMPARE(factory->executed, QList<P::Procedure>{kind});
        QCOMPARE(factory->aliveCount(), 0);
    } else {
        QVERIFY(factory->executed.isEmpty());
        QVERIFY(factory->alive.front()->isVisible());
    }
    QVERIFY(window->trayMenu->isEnabled());
    QVERIFY(!window->procedureRunning);
}

void TestLaunchers::aroundTheRun_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<P::Procedure>("kind");
    QTest::addColumn<bool>("runningBefore");
    QTest::addColumn<bool>("runningInside");
    QTest::addColumn<bool>("trayInside");
    QTest::addColumn<bool>("pollingInside");
    // The boolean columns give the window's state before the run and the state recorded while the
    // dialog ran, as seen through the factory.
    QTest::addColumn<int>("collectionKind"); // inside the run; -1: untouched

    QTest::newRow("aboutDlg") << QByteArray("aboutDlg") << P::AboutTracker << false << false << false << true
                              << -1;
    QTest::newRow("call_aboutZuqa") << QByteArray("call_aboutZuqa") << P::AboutSoftware << false << false
                                    << false << true << -1;
    QTest::newRow("generateReport") << QByteArray("generateReport") << P::Report << false << true << true
                                    << true << -1;
    QTest::newRow("on_push_report_clicked")
        << QByteArray("on_push_report_clicked") << P::Report << false << true << true << true << -1;
    QTest::newRow("sigmaMeasure") << QByteArray("sigmaMeasure") << P::SigmaMeasure << false << true << true
                                  << true << -1;
    QTest::newRow("TTL_On") << QByteArray("TTL_On") << P::TtlMeasure << false << true << true << true << -1;
    // The one row whose flag is set before the run; staticMeasure must clear it during the run and
    // change dataCollectionKind to 1.
    QTest::newRow("staticMeasure clears a set flag")
        << QByteArray("staticMeasure") << P::StaticMeasure << true << false << true << true << 1;
    QTest::newRow("diagnosticData stops polling")
        << QByteArray("diagnosticData") << P::DiagnosticData << false << true << true << false << 0;
    QTest::newRow("dynamicMeasure stops polling")
        << QByteArray("dynamicMeasure") << P::DynamicMeasure << false << true << true << false << 0;
    QTest::newRow("smrCheck") << QByteArray("smrCheck") << P::SmrCheck << false << true << true << true << -1;
    QTest::newRow("rawDataLogging") << QByteArray("rawDataLogging") << P::DataLogging << false << false
                                    << false << true << -1;
    QTest::newRow("startPIDTuning") << QByteArray("startPIDTuning") << P::PidTuning << false << false << true
                                    << true << -1;
    QTest::newRow("TempCompDlgStart") << QByteArray("TempCompDlgStart") << P::TemperatureCompensation << false
                                      << false << false << true << -1;
    QTest::newRow("encoderCalibDlg") << QByteArray("encoderCalibDlg") << P::EncoderCalibration << false
                                     << false << false << true << -1;
    QTest::newRow("pidCaliDlgStart") << QByteArray("pidCaliDlgStart") << P::PidCalibration << false << false
                                     << false << true << -1;
    QTest::newRow("rtDataDlgStart") << QByteArray("rtDataDlgStart") << P::RealtimeData << false << false
                                    << false << true << -1;
}

void TestLaunchers::aroundTheRun()
{
    QFETCH(QByteArray, slot);
    QFETCH(P::Procedure, kind);
    QFETCH(bool, runningBefore);
    QFETCH(bool, runningInside);
    QFETCH(bool, trayInside);
    QFETCH(bool, pollingInside);
    QFETCH(int, collectionKind);
    start(true);
    // The polling loop must be active before the launch so the row can show whether the launcher
    // stops it.
    QVERIFY(window->isPolling());
    window->procedureRunning = runningBefore;
    // 7 is a marker value: rows with collectionKind -1 expect it still to be 7 inside the run,
    // showing the launcher left it alone.
    window->dataCollectionKind = 7;

    invoke(*window, slot);
    QCOMPARE(factory->created, QList<P::Procedure>{kind});
    QCOMPARE(factory->parents.front(), static_cast<QWidget *>(window));
    QCOMPARE(factory->executed, QList<P::Procedure>{kind});
    // The RunState snapshot the factory took for this kind while its dialog was running.
    const RunState inside = factory->during[kind];
    QCOMPARE(inside.procedureRunning, runningInside);
    QCOMPARE(inside.trayEnabled, trayInside);
    QCOMPARE(inside.polling, pollingInside);
    QCOMPARE(inside.dataCollectionKind, collectionKind < 0 ? 7 : collectionKind);

    // Afterwards: the dialog is gone, the flag cleared where it was set,
    // the tray menu and the polling loop back.
    QCOMPARE(factory->aliveCount(), 0);
    // Worked through the rows: only staticMeasure starts with the flag set, and true && true &&
    // (kind != StaticMeasure) gives false, so the flag must end false for every row.
    QCOMPARE(window->procedureRunning, runningBefore && !runningInside && kind != P::StaticMeasure);
    QVERIFY(window->trayMenu->isEnabled());
    QVERIFY(window->isPolling());
    // smrCheck is the only launcher expected to send exactly one AbortTask to the simulator; every
    // other row must send none.
    QCOMPARE(calls(sim(*window), "AbortTask"), kind == P::SmrCheck ? 1 : 0);
    QVERIFY(services->prompts().messageTexts().isEmpty());
}

// jog and targetSearch share one kept Jog dialog: it is created once and executed on each call,
// with the tray menu disabled during the run and enabled again afterwards.
void TestLaunchers::jogDialogIsKept()
{
    start(true);
    bool trayInside = true;
    // The onRun hook runs while the dialog executes, so it captures the tray state at that moment.
    factory->onRun[P::Jog] = [&](QDialog &) { trayInside = window->trayMenu->isEnabled(); };
    window->jog();
    window->targetSearch();
    QCOMPARE(factory->created, QList<P::Procedure>{P::Jog});
    QCOMPARE(factory->executed, (QList<P::Procedure>{P::Jog, P::Jog}));
    QVERIFY(!trayInside);
    QVERIFY(window->trayMenu->isEnabled());
    QCOMPARE(window->jogDialog, factory->alive.front().data());
    QCOMPARE(window->jogDialog->parentWidget(), static_cast<QWidget *>(window));
}

void TestLaunchers::keptWindowsShowWithSampler_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<P::Procedure>("kind");
    QTest::newRow("openDiagnosis") << QByteArray("openDiagnosis") << P::Diagnosis;
    QTest::newRow("openHomeManager") << QByteArray("openHomeManager") << P::HomeManager;
}

// Diagnosis and home manager windows are built once with the window's dataSampler and then only
// re-shown, never executed. A hidden window comes back visible, and a minimized one comes back
// restored at the size it was left with.
void TestLaunchers::keptWindowsShowWithSampler()
{
    QFETCH(QByteArray, slot);
    QFETCH(P::Procedure, kind);
    start(true);
    invoke(*window, slot);
    QWidget *first = factory->alive.front();
    QVERIFY(first->isVisible());
    first->hide();
    invoke(*window, slot);
    QCOMPARE(factory->created, QList<P::Procedure>{kind});
    QCOMPARE(factory->samplers.front(), window->dataSampler);
    QVERIFY(first->isVisible());
    // Left as an icon, it comes back, as large as it was left.
    first->resize(first->size() + QSize(40, 30));
    const QSize left = first->size();
    first->showMinimized();
    QVERIFY(first->isMinimized());
    invoke(*window, slot);
    QVERIFY(!first->isMinimized() && first->isVisible());
    QCOMPARE(first->size(), left);
    QVERIFY(factory->executed.isEmpty());
    QCOMPARE(kind == P::Diagnosis ? window->diagnosisWindow : window->homeManagerDialog, first);
    QVERIFY(window->trayMenu->isEnabled());
}

// The ADM verify wizard is kept between openings, whether opened from the menu slot or the push
// button. Each new opening shows it again and puts it back at the page it started on, even after
// next() moved it on or it was minimized.
void TestLaunchers::admVerifyRestartsKeptWizard()
{
    start(true);
    window->openADMVerify();
    auto *wizard = qobject_cast<QWizard *>(window->admVerifyWizard);
    QVERIFY(wizard);
    QVERIFY(wizard->isVisible());
    const int first = wizard->currentId();
    wizard->next();
    QVERIFY(wizard->currentId() != first);
    wizard->hide();

    window->on_push_ADM_clicked();
    QCOMPARE(window->admVerifyWizard, static_cast<QWidget *>(wizard));
    QCOMPARE(wizard->currentId(), first);
    QVERIFY(wizard->isVisible());
    // Left as an icon, the next opening brings it back, restarted.
    wizard->next();
    wizard->showMinimized();
    QVERIFY(wizard->isMinimized());
    window->openADMVerify();
    QVERIFY(!wizard->isMinimized() && wizard->isVisible());
    QCOMPARE(wizard->currentId(), first);
    QCOMPARE(factory->created, QList<P::Procedure>{P::AdmVerify});
}

void TestLaunchers::admVerifyRefusesTessol()
{
    // The second argument to start() edits the simulator control, here giving the tracker a type
    // the ADM launcher refuses.
    start(true, [](zemsim::Control &c) { setTrackerType(c, "TessolTracker"); });
    window->openADMVerify();
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{QStringLiteral("Cannot perform ADM Verification for an Tessol-Tracker.")});
    QVERIFY(factory->created.isEmpty());
    // A refusal must leave no wizard stored on the window.
    QVERIFY(!window->admVerifyWizard);
}

// Only one dynamic data dialog exists at a time, and calling the slot again re-shows or restores
// it.
void TestLaunchers::dynamicDataIsSingleAndDeletedLater()
{
    start(false);
    window->dynamicDataDlgStart();
    QPointer<QWidget> first = factory->alive.front();
    first->hide();
    window->dynamicDataDlgStart();
    QCOMPARE(factory->created.size(), 1);
    QVERIFY(first->isVisible());
    first->showMinimized();
    window->dynamicDataDlgStart();
    QVERIFY(!first->isMinimized() && first->isVisible());

    // Closing deletes it once control is back in the event loop.
    qobject_cast<QDialog *>(first.data())->reject();
    QVERIFY(!window->dynamicDlg);
    QVERIFY(first);
    QTRY_VERIFY(!first);

    window->dynamicDataDlgStart();
    QCOMPARE(factory->created.size(), 2);
    QVERIFY(window->dynamicDlg);
    QVERIFY(window->dynamicDlg->isVisible());
    // Nothing to close twice.
    window->dynamicDataDlgClose();
    window->dynamicDataDlgClose();
    QVERIFY(!window->dynamicDlg);
}

void TestLaunchers::laserAlignOneAtATimeOnlyWhenConnected()
{
    // Without a tracker, laser alignment does nothing and shows no prompt at all.
    start(false);
    window->laserAlignDlgStart();
    QVERIFY(factory->created.isEmpty());
    QVERIFY(services->prompts().shown().isEmpty());
    // Closes only the window so that the next start() builds a fresh, connected one on the same
    // services.
    closeWindow();

    start(true);
    // Disabled beforehand to show that opening laser alignment enables the tray menu again.
    window->setTrayMenuEnabled(false);
    window->laserAlignDlgStart();
    window->laserAlignDlgStart();
    QCOMPARE(factory->created, QList<P::Procedure>{P::LaserAlign});
    QCOMPARE(factory->aliveCount(), 1);
    QVERIFY(factory->alive[0]->isVisible());
    QCOMPARE(window->laserAlignDialog, factory->alive[0].data());
    QVERIFY(window->trayMenu->isEnabled());
    // Left as an icon or closed (hidden), the next call shows the same
    // dialog again.
    factory->alive[0]->showMinimized();
    window->laserAlignDlgStart();
    QVERIFY(!factory->alive[0]->isMinimized());
    factory->alive[0]->hide();
    window->laserAlignDlgStart();
    QCOMPARE(factory->created.size(), 1);
    QVERIFY(factory->alive[0]->isVisible());
}

void TestLaunchers::recoverPrm_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected: refused") << true;
    QTest::newRow("disconnected: opens") << false;
}

// PRM recovery is the reverse of the guarded launchers: connected, it plays the lost-track sound,
// shows a message and creates nothing; disconnected, it shows one information prompt and then runs
// the recovery dialog modally with the tray menu disabled.
void TestLaunchers::recoverPrm()
{
    QFETCH(bool, connected);
    start(connected);
    window->recoverPRM();
    if (connected) {
        QCOMPARE(services->sound().procedureFiles(), QStringList{QStringLiteral("ZEM_Sound/LostTrack.wav")});
        QCOMPARE(services->prompts().messageTexts(),
                 QStringList{QStringLiteral(
                     "Please disconnect ZEM Laser Tracker to perform PRM recovery operation!")});
        QVERIFY(factory->created.isEmpty());
        return;
    }
    const QList<ScriptedPrompts::Shown> shown = services->prompts().shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().icon, Prompts::Information);
    QVERIFY(shown.front().text.startsWith(QStringLiteral("Select stored PRM file of ZEM Laser Tracker.")));
    QCOMPARE(factory->executed, QList<P::Procedure>{P::PrmRecovery});
    QVERIFY(!factory->during[P::PrmRecovery].trayEnabled);
    QVERIFY(window->trayMenu->isEnabled());
    QCOMPARE(factory->aliveCount(), 0);
}

void TestLaunchers::realFactoryOpensWhatExists_data()
{
    QTest::addColumn<P::Procedure>("kind");
    QTest::addColumn<bool>("exists");
    QTest::newRow("report") << P::Report << true;
    QTest::newRow("login") << P::Login << true;
    QTest::newRow("custom selection") << P::CustomSelection << true;
    QTest::newRow("SMR check") << P::SmrCheck << true;
    QTest::newRow("about tracker") << P::AboutTracker << true;
    QTest::newRow("about software") << P::AboutSoftware << true;
    QTest::newRow("jog") << P::Jog << true;
    QTest::newRow("home manager") << P::HomeManager << true;
    QTest::newRow("PRM recovery") << P::PrmRecovery << true;
    QTest::newRow("PID calibration") << P::PidCalibration << true;
    QTest::newRow("laser alignment") << P::LaserAlign << true;
    QTest::newRow("encoder calibration") << P::EncoderCalibration << true;
    QTest::newRow("temperature compensation") << P::TemperatureCompensation << true;
}

// Uses the real ProcedureFactory outside the rig. Locals are destroyed in reverse order, so made
// deletes the widget before host, and the widget leaves host's children before host would delete
// them.
void TestLaunchers::realFactoryOpensWhatExists()
{
    QFETCH(P::Procedure, kind);
    QFETCH(bool, exists);
    DeviceSetup deviceSetup;
    MainWindow host;
    ProcedureFactory real;
    std::unique_ptr<QWidget> made(real.create(kind, &host, host.dataSampler));
    QCOMPARE(bool(made), exists);
    if (made)
        QCOMPARE(made->parentWidget(), static_cast<QWidget *>(&host));
}

// End to end with the real factory: a click on push_report opens the report wizard modally, and
// the queued save-file name answers the file prompt.
void TestLaunchers::reportExportEndToEnd()
{
    start(true);
    window->setProcedureFactory(std::make_unique<ProcedureFactory>());
    window->reportBuffer()->append(QStringLiteral("<html><body><b>BIRDBATH CALIBRATION</b></body></html>"));
    const QString pdf = services->filePath(QStringLiteral("session.pdf"));
    services->prompts().queueSaveFileName(pdf);
    bool runningInside = false;
    // A zero-delay timer fires inside the modal wizard's event loop. It finds the wizard, records
    // procedureRunning while it is open, and accepts it so the click can return.
    QTimer::singleShot(0, [&] {
        auto *wizard = qobject_cast<newreport *>(QApplication::activeModalWidget());
        QVERIFY(wizard);
        runningInside = window->procedureRunning;
        wizard->accept();
    });
    QTest::mouseClick(child<QPushButton>(*window, "push_report"), Qt::LeftButton);
    QVERIFY(runningInside);
    QVERIFY(!window->procedureRunning);
    QVERIFY(QFileInfo(pdf).size() > 0);

    // pdftotext with "-" writes the text of the PDF to standard output. The checks then require
    // the device information heading, placed ahead of the report buffer's own content.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(progress::finished(text));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(content.contains(QStringLiteral("DEVICE INFORMATION")), qPrintable(content));
    QVERIFY(content.indexOf(QStringLiteral("BIRDBATH CALIBRATION")) >
            content.indexOf(QStringLiteral("DEVICE INFORMATION")));
}

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestLaunchers)
#include "tst_launchers.moc"
