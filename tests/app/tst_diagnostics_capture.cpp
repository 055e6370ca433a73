// The dynamic data views and the data logging dialog from the real main
// window in utility mode, against a deterministic simulated tracker: the
// switches the tracker records, and files whose values are its samples.
#include "common/progresswait.h"
#include "core/textwidget.h"
#include "diagnosticsdriver.h"
#include "mainwindowfixture.h"
#include "proceduredrivers.h"
#include "tests/common/memorylimit.h"
#include "wizards/diagnostics/dataloggingclass.h"
#include "wizards/diagnostics/dynamicdatacapt.h"
#include "wizards/diagnostics/dynamicdatadlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace mwtest;
using namespace drive;
using diag::WhenTopShown;

namespace {

// Splits on '\n' only, so a file that ends with a line break gives one empty entry at the end;
// every line count checked below adds 1 for it.
QStringList fileLines(const QString &path)
{
    return readFile(path).split(QLatin1Char('\n'));
}

// Searches w and all its descendants for a child of type T with that object name, and yields null
// if none matches; callers use the result directly, so each name passed here must match the
// widget's object name in the form.
template <typename T> T *in(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

} // namespace

// QtTest runs init before and cleanup after every test slot, so each case starts from a freshly
// built window connected to the simulator and ends with everything closed; each _data slot
// supplies the rows for the slot of the same name.
class TestDiagnosticsCapture : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { closeAll(); }
    void dynamicDataCaptureWritesTextFile();
    void dynamicDataCaptureRefusesBadInput_data();
    void dynamicDataCaptureRefusesBadInput();
    void dataLoggingSendsChangedSwitches();
    void dataLoggingAveragedCapture();
    void dataLoggingTriggerFailureEndsCapture();
    void dynamicDataCaptureSaysWhyNoStart_data();
    void dynamicDataCaptureSaysWhyNoStart();
    void dataLoggingSaysRefusedSwitch();
    void dataLoggingCloseDuringCaptureSaves_data();
    void dataLoggingCloseDuringCaptureSaves();
};

void TestDiagnosticsCapture::init()
{
    openServices();
    // The key is created before the window is built; the verification two lines down requires the
    // window to have come up in utility mode.
    services->registry().createKey(RegistryStore::LocalMachine,
                                   QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
    // Tagged samples make the simulator's values a fixed base plus the sample index; the file
    // checks below rely on this to match each row to its position (3000 + n, 2000 + n, 25000 + n,
    // 13000 + n).
    buildWindow([](zemsim::Control &c) { c.setTaggedSamples(true); });
    QVERIFY(window->utilityMode);
    // A failed check in init fails the case before its body runs, so no test body runs against a
    // tracker that never connected.
    QVERIFY(connectAndSettle(*window));
}

// Default selection, 3000 points at 10 Hz, the clock frozen: the head names
// the tracker and the capture, and every value is the tracker's.
void TestDiagnosticsCapture::dynamicDataCaptureWritesTextFile()
{
    act(*window, "actionDynamic_Data")->trigger();
    auto *panel = window->findChild<dynamicDataDlg *>();
    QVERIFY(panel && panel->isVisible());
    // The panel shows the record the tracker delivered last.
    QVERIFY(progress::waitFor([&] { return sim(*window).diagnostics().reads >= 2; }, kStepMs));
    // A click on the panel toggles pause; pausing keeps the fields from being refreshed while they
    // are compared with the last record, and the second click resumes.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(panel->paused());
    const TCKDIAGDATA last = sim(*window).diagnostics().last;
    // Both fields are right-aligned in width 12, intensity with no decimals and pressure with one,
    // so a pressure of 1013.4 must read as six spaces followed by "1013.4".
    QCOMPARE(in<QLineEdit>(panel, "xIntensityLineEdit")->text(),
             QStringLiteral("%1").arg(double(last.basePhotoX), 12, 'f', 0));
    QCOMPARE(in<QLineEdit>(panel, "pressureLineEdit")->text(),
             QStringLiteral("%1").arg(double(last.envAirPressure), 12, 'f', 1));
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!panel->paused());

    // Offered in the folder saved in last, named for the tracker and the time.
    window->lastSavePath = services->filePath(QStringLiteral("runs/earlier.csv"));
    const QString path = services->filePath(QStringLiteral("capture.txt"));
    services->prompts().queueSaveFileName(path);
    // The lambda runs once the capture dialog becomes the top window; the click on
    // pushBtn_captureData below opens it, and reject() inside the lambda ends it before ran() is
    // checked.
    WhenTopShown<dynamicDataCapt> run([&](dynamicDataCapt *dlg) {
        in<QAbstractButton>(dlg, "pushBtnStart")->click();
        // The file appearing does not mean the capture has finished; Start coming back enabled
        // with Stop disabled is what shows the run has ended.
        QVERIFY(progress::waitFor([&] { return QFile::exists(path); }, kStepMs));
        QVERIFY(progress::waitFor([&] { return in<QAbstractButton>(dlg, "pushBtnStart")->isEnabled(); },
                                  kStepMs));
        QVERIFY(!in<QAbstractButton>(dlg, "pushBtnStop")->isEnabled());
        dlg->reject();
    });
    in<QAbstractButton>(panel, "pushBtn_captureData")->click();
    QVERIFY(run.ran());

    const zemsim::CaptureState capture = sim(*window).capture();
    QCOMPARE(capture.mode, int(CaptureContinuous));
    QCOMPARE(capture.rate, 99u);
    QCOMPARE(capture.mask.word[0], 0x020001FDu);
    const auto saves = services->prompts().shown(ScriptedPrompts::SaveFile);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves[0].dir, services->filePath(QStringLiteral("runs/T123456_03052024_140709")));
    QCOMPARE(window->lastSavePath, path);

    const QStringList lines = fileLines(path);
    // 3000 sample rows, the seven head lines at indexes 0 to 6, and the empty tail.
    QCOMPARE(lines.size(), 3000 + 7 + 1); // the last line end leaves an empty tail
    QCOMPARE(lines[0], QStringLiteral("Lunvexa Data Log"));
    QCOMPARE(lines[1], QStringLiteral("Tracker S/N: 123456"));
    QCOMPARE(lines[2], QStringLiteral("PacketSize: 9, Record: 3000"));
    QCOMPARE(lines[3], QStringLiteral("Created: 03/05/2024 14:07:09"));
    QCOMPARE(lines[4], QString());
    QCOMPARE(lines[5], QStringLiteral("Duration: 300s, Period: 100ms, DataSet: 3000"));
    QCOMPARE(lines[6],
             QStringLiteral("TIME AZ EL Laser_Distance PHOTOX-INT PHOTOX-DISP PHOTOY-INT PHOTOY-DISP "
                            "LASERTube_Int "));
    // Checks the first, a middle and the last row: row n begins with n, then the tagged values,
    // e.g. n = 1234 gives AZ 4234, EL 3234 and LASERTube_Int 26234; ten pieces per row, as the
    // head line split the same way also gives nine names and an empty piece after its closing
    // space.
    for (int n : {0, 1234, 2999}) {
        const QStringList words = lines[7 + n].split(QLatin1Char(' '));
        QCOMPARE(words.size(), 10);
        QCOMPARE(words[0], QString::number(n));
        QCOMPARE(words[1].toDouble(), double(3000 + n));
        QCOMPARE(words[2].toDouble(), double(2000 + n));
        QCOMPARE(words[8].toDouble(), double(25000 + n));
    }

    // Closing the panel must switch diagnostics off exactly twice, measured against the count
    // before closing.
    const int offBefore = sim(*window).diagnostics().diagnosticOff;
    panel->reject();
    // The panel does not disappear at once, so this polls until no dynamicDataDlg child remains
    // before checking the off count.
    QTRY_VERIFY(!window->findChild<dynamicDataDlg *>());
    QCOMPARE(sim(*window).diagnostics().diagnosticOff, offBefore + 2);
}

void TestDiagnosticsCapture::dynamicDataCaptureRefusesBadInput_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("humidityOnly");
    QTest::addColumn<QString>("message");
    const QString pointsText = QStringLiteral("Please check input point number is correct.");
    const QString parameterText =
        QStringLiteral("Please check the parameter number /or rate input is correct.");
    QTest::newRow("zero points") << "0" << 2 << false << pointsText;
    QTest::newRow("negative points") << "-5" << 2 << false << pointsText;
    QTest::newRow("text") << "abc" << 2 << false << pointsText;
    // Valid points but rate index 0 must give the parameter message, not the points message.
    QTest::newRow("no rate") << "10" << 0 << false << parameterText;
    // Clearing every channel and then checking only humidity must be refused like a missing rate.
    QTest::newRow("only humidity") << "10" << 2 << true << parameterText;
}

void TestDiagnosticsCapture::dynamicDataCaptureRefusesBadInput()
{
    QFETCH(QString, points);
    QFETCH(int, rate);
    QFETCH(bool, humidityOnly);
    QFETCH(QString, message);
    // Built on the stack and never exec'd: the Start click is handled directly, and the scripted
    // prompts record the message it raises.
    dynamicDataCapt dlg(*window);
    in<QLineEdit>(&dlg, "lineEditPoints")->setText(points);
    in<QComboBox>(&dlg, "comboBoxRate")->setCurrentIndex(rate);
    if (humidityOnly) {
        in<QAbstractButton>(&dlg, "rad_unselectAll")->click();
        in<QCheckBox>(&dlg, "chk_AirHumidty")->setChecked(true);
    }
    // An unchanged start count proves the dialog refused the input before asking the tracker to
    // capture.
    const int starts = sim(*window).capture().starts;
    in<QAbstractButton>(&dlg, "pushBtnStart")->click();
    const auto shown = services->prompts().shown(ScriptedPrompts::Message);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().text, message);
    QCOMPARE(sim(*window).capture().starts, starts);
}

// Changed switches go out in order with their periods; the probe log always;
// a second opening shows the kept choices and sends only the probe log.
void TestDiagnosticsCapture::dataLoggingSendsChangedSwitches()
{
    WhenShown<DataLoggingClass> first(*window, [&](DataLoggingClass *dlg) {
        // Combo index 3 must become a raw period of 100 and index 6 an ADM period of 100000, as
        // the checks after the dialog closes show.
        in<QComboBox>(dlg, "comboBoxUDPData")->setCurrentIndex(3);
        in<QComboBox>(dlg, "comboBoxADMModule")->setCurrentIndex(6);
        in<QAbstractButton>(dlg, "chkUDPData")->click();
        in<QAbstractButton>(dlg, "chkADMModuleData")->click();
        // The thermal log choice must reach the tracker as admThermalSeparate.
        in<QAbstractButton>(dlg, "chkLogThermalFile")->click();
        in<QAbstractButton>(dlg, "okButton")->click();
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(first.ran());
    zemsim::DiagnosticsState state = sim(*window).diagnostics();
    QVERIFY(state.raw.on);
    QCOMPARE(state.raw.period, 100u);
    QVERIFY(state.adm.on);
    QCOMPARE(state.adm.period, 100000u);
    QVERIFY(state.admThermalSeparate);
    QCOMPARE(state.realtime.calls, 0);
    QCOMPARE(state.probe.calls, 1);
    // The three switches must be sent in this order, the probe log last.
    QVERIFY(inOrder(sim(*window), {"collectTckRawData", "collectADMModuleData", "collectTaskManagerData"}));
    // Indexes 0, 1 and 4 of dataLoggingFlags keep the raw, ADM and thermal choices, which the
    // second opening shows restored.
    QVERIFY(window->dataLoggingFlags[0] && window->dataLoggingFlags[1] && window->dataLoggingFlags[4]);

    bool restored = false;
    WhenShown<DataLoggingClass> second(*window, [&](DataLoggingClass *dlg) {
        restored = in<QCheckBox>(dlg, "chkUDPData")->isChecked() &&
                   in<QCheckBox>(dlg, "chkADMModuleData")->isChecked() &&
                   in<QCheckBox>(dlg, "chkLogThermalFile")->isChecked() &&
                   in<QCheckBox>(dlg, "chkLogThermalFile")->isEnabled();
        // Both real-time options: refused, nothing sent.
        in<QAbstractButton>(dlg, "chkRTInfo")->click();
        // With both real-time options checked, OK must leave the dialog open; unchecking both lets
        // the next OK through.
        in<QAbstractButton>(dlg, "chkRTAverageData")->click();
        in<QAbstractButton>(dlg, "okButton")->click();
        QVERIFY(dlg->isVisible());
        in<QAbstractButton>(dlg, "chkRTInfo")->click();
        in<QAbstractButton>(dlg, "chkRTAverageData")->click();
        in<QAbstractButton>(dlg, "okButton")->click();
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(second.ran());
    QVERIFY(restored);
    state = sim(*window).diagnostics();
    // The unchanged raw and ADM switches are not sent again, while the probe log goes out on every
    // OK, raising its count to 2.
    QCOMPARE(state.raw.calls, 1);
    QCOMPARE(state.adm.calls, 1);
    QCOMPARE(state.realtime.calls, 0);
    QCOMPARE(state.probe.calls, 2);
}

// Period 2, five points: five triggers, one sample each, written as the
// 27 base channels with the tracker's values, in a file offered in the
// folder saved in last.
void TestDiagnosticsCapture::dataLoggingAveragedCapture()
{
    // Unlike the dynamic capture, this dialog offers runs/untitled.csv: the same folder with a
    // fixed name.
    window->lastSavePath = services->filePath(QStringLiteral("runs/earlier.csv"));
    const QString path = services->filePath(QStringLiteral("averaged.csv"));
    services->prompts().queueSaveFileName(path);
    WhenShown<DataLoggingClass> run(*window, [&](DataLoggingClass *dlg) {
        in<QAbstractButton>(dlg, "chkRTAverageData")->click();
        in<QLineEdit>(dlg, "txtAveragePts")->setText(QStringLiteral("2"));
        in<QLineEdit>(dlg, "txtTotalPts")->setText(QStringLiteral("5"));
        in<QAbstractButton>(dlg, "okButton")->click();
        // While capturing, the cancel button reads STOP; the wait that follows lasts until the
        // capture ends and the dialog hides itself.
        QCOMPARE(in<QAbstractButton>(dlg, "cancelButton")->text(), QStringLiteral("STOP"));
        QVERIFY(progress::waitFor([&] { return !dlg->isVisible(); }, kStepMs));
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(run.ran());
    const zemsim::CaptureState capture = sim(*window).capture();
    QCOMPARE(capture.mode, int(CaptureTriggered));
    QCOMPARE(capture.rate, 2u);
    QCOMPARE(capture.mask.word[0], 0x07FFFFFFu);
    QCOMPARE(calls(sim(*window), "TrackerCommandTrigger"), 5);
    // The triggered sound plays four times for the five triggers counted above.
    QCOMPARE(services->sound().procedureFiles().count(QStringLiteral("ZEM_Sound/Triggered.wav")), 4);
    QCOMPARE(services->prompts().shown(ScriptedPrompts::SaveFile).at(0).dir,
             services->filePath(QStringLiteral("runs/untitled.csv")));
    QCOMPARE(window->lastSavePath, path);

    const QStringList lines = fileLines(path);
    QCOMPARE(lines.size(), 1 + 5 + 1);
    QVERIFY(lines[0].startsWith(QLatin1String("Time_Stamp,Operation_Mode,Azimuth(Deg),Elevation(Deg),")));
    // 27 commas give 28 fields, the time stamp and the 27 base channels.
    QCOMPARE(lines[0].count(QLatin1Char(',')), 27);
    for (int n = 0; n < 5; ++n) {
        const QStringList f = lines[1 + n].split(QLatin1Char(','));
        QCOMPARE(f.size(), 28);
        QCOMPARE(f[0], QString::number(n));
        // Field 13 holds 13000 + n, right-aligned in width 15 with three decimals; for n = 2 that
        // is six spaces followed by "13002.000".
        QCOMPARE(f[13], QStringLiteral("%1").arg(13000.0 + n, 15, 'f', 3));
    }
}

// The first trigger the timer issues fails: one message, and the capture
// ends with the sample that had arrived, written.
void TestDiagnosticsCapture::dataLoggingTriggerFailureEndsCapture()
{
    const QString path = services->filePath(QStringLiteral("ended.csv"));
    services->prompts().queueSaveFileName(path);
    WhenShown<DataLoggingClass> run(*window, [&](DataLoggingClass *dlg) {
        in<QAbstractButton>(dlg, "chkRTAverageData")->click();
        in<QLineEdit>(dlg, "txtAveragePts")->setText(QStringLiteral("1"));
        in<QLineEdit>(dlg, "txtTotalPts")->setText(QStringLiteral("10"));
        in<QAbstractButton>(dlg, "okButton")->click();
        // The failure is queued after OK, so starting succeeds and only the next trigger, issued
        // by the timer, fails.
        sim(*window).failNext("TrackerCommandTrigger", ZS_INJECTED, -1);
        QVERIFY(progress::waitFor([&] { return !dlg->isVisible(); }, kStepMs));
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(run.ran());
    QCOMPARE(sim(*window).displayedCodes(), std::vector<int>{ZS_INJECTED});
    // Two trigger calls: the one that produced sample 0 and the failing one; none follows the
    // failure.
    QCOMPARE(calls(sim(*window), "TrackerCommandTrigger"), 2);
    const QStringList lines = fileLines(path);
    // The head line, the single row for sample 0, and the empty tail.
    QCOMPARE(lines.size(), 1 + 1 + 1);
    QCOMPARE(lines[1].split(QLatin1Char(','))[0], QStringLiteral("0"));
}

void TestDiagnosticsCapture::dynamicDataCaptureSaysWhyNoStart_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("refused"); // the call the tracker refuses; empty: the memory is short
    QTest::addColumn<QString>("told");
    // The expected text for a tracker refusal carries the numeric code in this form.
    const QString code = QStringLiteral("(error %1)").arg(int(ZS_INVALID_ARGUMENT));
    QTest::newRow("start refused") << "3000"
                                   << "TrackerCapturingOperation" << code;
    QTest::newRow("first trigger refused") << "3000"
                                           << "TrackerCommandTrigger" << code;
    // Nine words of 100 million points: 3.6 GB, a count the capture takes.
    QTest::newRow("memory short") << "100000000"
                                  << ""
                                  << "The memory allocation failed.";
}

// Only a buffer that cannot be had is the memory's fault; the tracker's
// refusal is said with its code, and nothing keeps polling.
void TestDiagnosticsCapture::dynamicDataCaptureSaysWhyNoStart()
{
    QFETCH(QString, points);
    QFETCH(QString, refused);
    QFETCH(QString, told);
    // The memory row is skipped when a 1 GiB address-space limit cannot be applied; the two
    // refusal rows run regardless.
    if (refused.isEmpty() && !MemoryLimit(rlim_t(1) << 30).active())
        QSKIP("the address space cannot be limited here (sanitizer build)");
    dynamicDataCapt dlg(*window);
    in<QLineEdit>(&dlg, "lineEditPoints")->setText(points);
    const int before = services->prompts().messageTexts().size();
    if (refused.isEmpty()) {
        // 256 << 20 is 268,435,456 bytes, far below the 3.6 GB buffer, and the limit ends when
        // limit goes out of scope at the closing brace, right after the click.
        const MemoryLimit limit(rlim_t(256) << 20);
        in<QAbstractButton>(&dlg, "pushBtnStart")->click();
    } else {
        // Only the named call fails, once; the row decides whether the start request or the first
        // trigger is refused.
        sim(*window).failNext(refused.toStdString(), ZS_INVALID_ARGUMENT);
        in<QAbstractButton>(&dlg, "pushBtnStart")->click();
    }
    const QStringList texts = services->prompts().messageTexts();
    // Exactly one new message per failed start, whichever step refused.
    QCOMPARE(texts.size(), before + 1);
    QVERIFY2(texts.last().contains(told), qPrintable(texts.last()));
    // Not armed and Start enabled again: the failed start leaves nothing polling and allows
    // another attempt.
    QVERIFY(!sim(*window).capture().armed);
    QVERIFY(in<QAbstractButton>(&dlg, "pushBtnStart")->isEnabled());
}

// A switch the tracker refused is named and not taken as made: the next OK
// sends it again.
void TestDiagnosticsCapture::dataLoggingSaysRefusedSwitch()
{
    // Queued before the dialog opens, so the first raw-data switch the dialog sends is refused.
    sim(*window).failNext("collectTckRawData", ZS_INVALID_ARGUMENT);
    WhenShown<DataLoggingClass> first(*window, [&](DataLoggingClass *dlg) {
        in<QAbstractButton>(dlg, "chkUDPData")->click();
        in<QAbstractButton>(dlg, "chkADMModuleData")->click();
        in<QAbstractButton>(dlg, "okButton")->click();
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(first.ran());
    const QStringList texts = services->prompts().messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(QStringLiteral("(error %1)").arg(int(ZS_INVALID_ARGUMENT))),
             qPrintable(texts[0]));
    // The refused switch is not recorded as made, while the accepted ADM switch is.
    QVERIFY(!window->dataLoggingFlags[0]);
    QVERIFY(window->dataLoggingFlags[1]);

    WhenShown<DataLoggingClass> second(*window, [&](DataLoggingClass *dlg) {
        // Its flag is false after the refusal, so this click checks it again, and the next OK
        // sends it.
        in<QAbstractButton>(dlg, "chkUDPData")->click();
        in<QAbstractButton>(dlg, "okButton")->click();
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(second.ran());
    QCOMPARE(sim(*window).diagnostics().raw.calls, 1);
    QVERIFY(sim(*window).diagnostics().raw.on);
    QVERIFY(window->dataLoggingFlags[0]);
    // The ADM switch, already accepted, is not sent a second time.
    QCOMPARE(sim(*window).diagnostics().adm.calls, 1);
}

void TestDiagnosticsCapture::dataLoggingCloseDuringCaptureSaves_data()
{
    QTest::addColumn<bool>("escape"); // else the window's close button
    QTest::newRow("Escape") << true;
    QTest::newRow("close button") << false;
}

// Leaving a running averaged capture stops the tracker's measurement and
// saves the points that arrived, as STOP does.
void TestDiagnosticsCapture::dataLoggingCloseDuringCaptureSaves()
{
    QFETCH(bool, escape);
    // Scale 1.0 makes each sample arrive one period after its trigger, so every advance(1.0) below
    // yields exactly one point.
    sim(*window).setCaptureTimeScale(1.0); // a sample one period after its trigger
    const QString path = services->filePath(QStringLiteral("left.csv"));
    services->prompts().queueSaveFileName(path);
    WhenShown<DataLoggingClass> run(*window, [&](DataLoggingClass *dlg) {
        diag::startAveragedCapture(dlg, QStringLiteral("1"), QStringLiteral("10"));
        auto *shown = in<TextWidget>(dlg, "pointWidget");
        // Waits after each advance until the point counter reads k, so exactly three points have
        // arrived when the dialog is closed.
        for (int k = 1; k <= 3; ++k) {
            sim(*window).advance(1.0);
            QVERIFY(progress::waitFor([&] { return shown->text == QString::number(k); }, kStepMs));
        }
        if (escape)
            QTest::keyClick(dlg, Qt::Key_Escape);
        else
            dlg->close();
        // Escape and close() are both handled at once; the dialog must already be hidden with no
        // event loop turn in between.
        QVERIFY(!dlg->isVisible());
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(run.ran());
    // Closing stops the tracker's measurement once and saves through a single save prompt, as STOP
    // does.
    QCOMPARE(calls(sim(*window), "stopMeasure"), 1);
    QCOMPARE(services->prompts().shown(ScriptedPrompts::SaveFile).size(), 1);
    const QStringList lines = fileLines(path);
    // The head line, the three points that arrived, and the empty tail.
    QCOMPARE(lines.size(), 1 + 3 + 1);
    for (int n = 0; n < 3; ++n)
        QCOMPARE(lines[1 + n].split(QLatin1Char(','))[0], QString::number(n));
}

// QTEST_MAIN supplies main(), creating the application object and running the private slots in
// declaration order; the moc include is needed because the Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(TestDiagnosticsCapture)
#include "tst_diagnostics_capture.moc"
