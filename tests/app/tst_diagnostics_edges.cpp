// The diagnostic views, captures and switches at their edges, from the
// main window against the deterministic tracker: every operation mode the
// diagnosis window names, the kept window and panel shown again and paused,
// each rate and channel choice of the captures with what it hands the
// tracker and writes, the data logging dialog's periods and its averaged
// capture's limits one at a time, and a second capture in the same wizard
// or dialog.
#include "common/progresswait.h"
#include "diagnosticsdriver.h"
#include "wizards/diagnostics/dataloggingclass.h"
#include "wizards/diagnostics/diagnosiswnd.h"
#include "wizards/diagnostics/diagnosticdatameasure.h"
#include "wizards/diagnostics/diagnosticdatawzd.h"
#include "wizards/diagnostics/dynamicdatacapt.h"
#include "wizards/diagnostics/dynamicdatadlg.h"
#include "wizards/diagnostics/realtimedatadlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace mwtest;
using namespace drive;
using namespace diag;

namespace {

// Looks up a descendant widget of type T by its exact object name, searching the whole subtree.
// Callers use the result directly, so every name passed here must match a widget in the dialog or
// wizard.
template <typename T> T *in(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// Splits the text readFile returns on newlines and drops one trailing empty piece, so a file
// ending in a newline gives its true line count. For example, "a\nb\n" splits into "a", "b" and ""
// and comes back as two lines.
QStringList fileLines(const QString &path)
{
    QStringList lines = readFile(path).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Builds a realtime record where only the two mode codes, trueIfm and the distance vary between
// tests. Azimuth and elevation are fixed, so a changed display can come only from the mode or the
// distance.
REALTIME_INFO trackerRecord(int mode, int orqMode, float distance)
{
    REALTIME_INFO r;
    // clear() runs first so every field set neither here nor by the caller starts from clear's
    // values.
    r.clear();
    r.operationMode = mode;
    // The ORQ mode field is int16_t; the codes the tests pass, from 0 to 10, fit without change.
    r.orqOperationMode = int16_t(orqMode);
    r.trueIfm = true;
    r.distance = distance;
    r.azimuth = 12.5f;
    r.elevation = -3.25f;
    return r;
}

// The row label under top/group, or null.
QTreeWidgetItem *row(QTreeWidget *tree, const QString &top, const QString &group, const QString &label)
{
    // Walks three levels: a top item by its column 0 text, then a group child, then a label
    // grandchild, and returns the first match. A top item with the right name but no matching
    // group does not stop the search, so a later top item with the same name is also tried.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *t = tree->topLevelItem(i);
        if (t->text(0) != top)
            continue;
        for (int g = 0; g < t->childCount(); ++g) {
            if (t->child(g)->text(0) != group)
                continue;
            for (int k = 0; k < t->child(g)->childCount(); ++k)
                if (t->child(g)->child(k)->text(0) == label)
                    return t->child(g)->child(k);
        }
    }
    return nullptr;
}

QString distanceShown(float mm)
{
    // The float is widened to double before formatting, so the text shows the float's own
    // rounding. For example, 1234.5678f is stored as 1234.567749..., which gives "1234.56775", not
    // "1234.56780".
    return QString::number(double(mm), 'f', 5); // mm, the default precision and two more
}

TCKDIAGDATA panelRecord(float photoX)
{
    // Only photo X and the shaft ADM intensity are set; the other fields keep TCKDIAGDATA's
    // default construction.
    TCKDIAGDATA d;
    d.basePhotoX = photoX;
    d.shaftAdmIntensity = 0.75f;
    return d;
}

QString photoXShown(float photoX)
{
    // The value is rounded to no decimals and right-aligned in a field twelve characters wide. For
    // example, 1234.4 gives "1234" after eight spaces, and 2345.6 gives "2346".
    return QStringLiteral("%1").arg(double(photoX), 12, 'f', 0);
}

// The dynamic data capture's default channels, in word order.
const QStringList kDefaultColumns{"TIME",        "AZ",         "EL",          "Laser_Distance", "PHOTOX-INT",
                                  "PHOTOX-DISP", "PHOTOY-INT", "PHOTOY-DISP", "LASERTube_Int"};

} // namespace

// Each test row builds its own main window and simulator through WindowRig. QtTest calls init
// before every row and cleanup after it, so no row sees another row's dialogs, files or counters.
class TestDiagnosticsEdges : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init()
    {
        // Services are opened before the window is built, because open() and the tests read the
        // registry, prompts, sound log and file paths from them.
        openServices();
        // The clock scale set here is what lets the fixed waits in the pause tests, such as
        // progress::pass(200), cover many refresh periods.
        services->clock().setScale(10);
    }
    // Closes everything the row opened, including a dialog left open when a check failed early.
    void cleanup() { closeAll(); }
    void diagnosisNamesEachMode_data();
    void diagnosisNamesEachMode();
    void diagnosisWindowKeptAndPaused();
    void dynamicPanelPausedAndOpenedAgain();
    void realtimeDialogSwitchesOffOnce_data();
    void realtimeDialogSwitchesOffOnce();
    void dynamicCaptureRates_data();
    void dynamicCaptureRates();
    void dynamicCaptureChoicesAndSecondStart();
    void dataLoggingPeriods_data();
    void dataLoggingPeriods();
    void dataLoggingAveragedLimits_data();
    void dataLoggingAveragedLimits();
    void dataLoggingAdmOffClearsThermal();
    void diagnosticWizardRates_data();
    void diagnosticWizardRates();
    void diagnosticWizardBoxesByAccessory_data();
    void diagnosticWizardBoxesByAccessory();
    void diagnosticWizardSecondStart();

private:
    // The optional callback changes the simulator before the window is built. With utility set, a
    // registry key is created under the local machine first; every data logging test passes true.
    void open(std::function<void(zemsim::Control &)> more = {}, bool utility = false)
    {
        if (utility)
            services->registry().createKey(RegistryStore::LocalMachine,
                                           QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
        buildWindow(std::move(more));
        // A failed QVERIFY here only returns from this helper, not from the calling test.
        QVERIFY(connectAndSettle(*window));
    }
    // Returns a setup callback that reads the simulator's tracker info, changes only the model and
    // writes it back, so the other tracker fields keep their defaults. m is captured by value
    // because the callback runs after this call has returned.
    static std::function<void(zemsim::Control &)> model(int m)
    {
        return [m](zemsim::Control &c) {
            zemsim::TrackerInfo info = c.tracker();
            info.model = m;
            c.setTracker(info);
        };
    }
};

void TestDiagnosticsEdges::diagnosisNamesEachMode_data()
{
    // Each row holds one mode code, the tracker row's expected text and colour, and the text the
    // ORQ row shows for the same code. Codes 4, 6, 8 and 10 all give "Unknown" in red; code 0
    // reads "Idle" for the tracker but "OIdle" for the ORQ.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("orqText"); // the ORQ's mode given the same code
    // The colours are plain RGB values; only the tracker row's colour is compared.
    const QColor red(255, 0, 0), green(0, 255, 0), black(0, 0, 0), orange(255, 170, 0), grey(160, 160, 164),
        cyan(0, 255, 255);
    QTest::newRow("0") << 0 << "Idle" << red << "OIdle";
    QTest::newRow("1") << 1 << "Position" << green << "Position";
    QTest::newRow("2") << 2 << "Track" << black << "Track";
    QTest::newRow("3") << 3 << "TrackIdle" << orange << "TrackIdle";
    QTest::newRow("4") << 4 << "Unknown" << red << "Unknown";
    QTest::newRow("5") << 5 << "Index Search" << grey << "Index Search";
    QTest::newRow("6") << 6 << "Unknown" << red << "Unknown";
    QTest::newRow("7") << 7 << "Target Search" << cyan << "Target Search";
    QTest::newRow("8") << 8 << "Unknown" << red << "Unknown";
    QTest::newRow("9") << 9 << "Camera Search" << black << "Camera Search";
    QTest::newRow("10") << 10 << "Unknown" << red << "Unknown";
}

// The tracker's mode by its text and colour; the ORQ's by its text, with
// the tracker tracking.
void TestDiagnosticsEdges::diagnosisNamesEachMode()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(QString, orqText);
    // The ORQ model is set so the tree has an "ORQ" top item with an "Orq_Status" group to look
    // up.
    open(model(ZEM_MODEL_ORQ));
    act(*window, "action_Diagnosis")->trigger();
    // The action creates the window as a child of the main window, so findChild locates it.
    auto *wnd = window->findChild<DiagnosisWnd *>();
    QVERIFY(wnd && wnd->isVisible());
    auto *tree = in<QTreeWidget>(wnd, "DeviceList");
    // The items are looked up once, before any record is held, so this test needs the window to
    // update these items in place and not rebuild them.
    QTreeWidgetItem *tracker = row(tree, "Tracker", "General Info", "Operation Mode :");
    QTreeWidgetItem *orq = row(tree, "ORQ", "Orq_Status", "Operation Mode :");
    QVERIFY(tracker && orq);

    // First pass: the tracker's code varies while the ORQ is held at Track. The check polls up to
    // kStepMs because the window reads on a timer.
    sim(*window).holdRealtimeRecord(trackerRecord(mode, ModeTrack, 1000.0f));
    QTRY_COMPARE_WITH_TIMEOUT(tracker->text(1), text, kStepMs);
    QCOMPARE(tracker->foreground(1).color(), colour);

    // Second pass, reversed: the tracker is held at Track and the code goes to the ORQ. The
    // tracker row must then read "Track", which shows the second record was applied to both rows.
    sim(*window).holdRealtimeRecord(trackerRecord(ModeTrack, mode, 1000.0f));
    QTRY_COMPARE_WITH_TIMEOUT(orq->text(1), orqText, kStepMs);
    QCOMPARE(tracker->text(1), QStringLiteral("Track"));
}

// Closed, the window is only hidden and keeps reading; shown again it is the
// same window with the latest values. Paused, its values stand while the
// tracker's change; resumed, they follow again.
void TestDiagnosticsEdges::diagnosisWindowKeptAndPaused()
{
    open();
    act(*window, "action_Diagnosis")->trigger();
    auto *wnd = window->findChild<DiagnosisWnd *>();
    QVERIFY(wnd && wnd->isVisible());
    QTreeWidgetItem *distance =
        row(in<QTreeWidget>(wnd, "DeviceList"), "Tracker", "Spherical", "Distance (mm) :");
    QVERIFY(distance);
    // Expected text "1234.56775", the float's rounding shown to five places.
    sim(*window).holdRealtimeRecord(trackerRecord(ModeTrack, 0, 1234.5678f));
    QTRY_COMPARE_WITH_TIMEOUT(distance->text(1), distanceShown(1234.5678f), kStepMs);

    // The record below is held while the window is hidden, so the check after reopening shows the
    // window kept reading or reads again when shown.
    wnd->close();
    QVERIFY(!wnd->isVisible());
    sim(*window).holdRealtimeRecord(trackerRecord(ModeTrack, 0, 2345.6789f));
    act(*window, "action_Diagnosis")->trigger();
    // Exactly one DiagnosisWnd child, and the same pointer as before: triggering the action again
    // reuses the window instead of creating a second one.
    QCOMPARE(window->findChildren<DiagnosisWnd *>().size(), 1);
    QCOMPARE(window->findChild<DiagnosisWnd *>(), wnd);
    QVERIFY(wnd->isVisible());
    // The item pointer taken before closing is still valid. Expected text "2345.67896", since
    // 2345.6789f is stored as 2345.678955....
    QTRY_COMPARE_WITH_TIMEOUT(distance->text(1), distanceShown(2345.6789f), kStepMs);

    auto *pause = in<QAbstractButton>(wnd, "stopButton");
    // The sound count is taken here so that only sounds from pausing and resuming are compared at
    // the end.
    const int sounds = services->sound().procedureFiles().size();
    pause->click();
    QVERIFY(!wnd->running());
    sim(*window).holdRealtimeRecord(trackerRecord(ModeTrack, 0, 3456.7891f));
    progress::pass(200); // many refresh periods at this clock
    // An exact comparison, not a polling one, because the value has to stay unchanged through the
    // whole pause.
    QCOMPARE(distance->text(1), distanceShown(2345.6789f));
    pause->click();
    QVERIFY(wnd->running());
    // After resuming, the held third record appears: 3456.7891f is stored as 3456.7890625 and
    // shows as "3456.78906".
    QTRY_COMPARE_WITH_TIMEOUT(distance->text(1), distanceShown(3456.7891f), kStepMs);
    // The two clicks together add exactly two sound entries, both the connected sound.
    QCOMPARE(services->sound().procedureFiles().mid(sounds), (QStringList{QStringLiteral("ZEM_Sound/Connected.wav"),
                                                                 QStringLiteral("ZEM_Sound/Connected.wav")}));
}

// A press on a value field changes nothing; one on the panel pauses its
// values, a second resumes them. Closed and opened again, a new panel
// switches the diagnostic output on again and shows the record.
void TestDiagnosticsEdges::dynamicPanelPausedAndOpenedAgain()
{
    open();
    // The simulator's switch counters grow from connection onward, so the test compares them only
    // as changes from this snapshot.
    const zemsim::DiagnosticsState before = sim(*window).diagnostics();
    const int sounds = services->sound().procedureFiles().size();
    // The record is held before the panel opens, so the panel's first refresh already shows "1234"
    // padded to twelve characters.
    sim(*window).holdDiagnosticRecord(panelRecord(1234.4f));
    act(*window, "actionDynamic_Data")->trigger();
    auto *panel = window->findChild<dynamicDataDlg *>();
    QVERIFY(panel && panel->isVisible());
    auto *photoX = in<QLineEdit>(panel, "xIntensityLineEdit");
    QTRY_COMPARE_WITH_TIMEOUT(photoX->text(), photoXShown(1234.4f), kStepMs);

    // The click lands on the line edit and is handled there, so the panel stays running.
    QTest::mouseClick(photoX, Qt::LeftButton);
    QVERIFY(!panel->paused());
    // A point near the panel's corner, so the press reaches the panel itself and not a value
    // field.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(panel->paused());
    sim(*window).holdDiagnosticRecord(panelRecord(2345.6f));
    progress::pass(200); // many refresh periods at this clock
    QCOMPARE(photoX->text(), photoXShown(1234.4f));
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!panel->paused());
    QTRY_COMPARE_WITH_TIMEOUT(photoX->text(), photoXShown(2345.6f), kStepMs);
    // Pausing and resuming this panel adds no sound, unlike the diagnosis window.
    QCOMPARE(services->sound().procedureFiles().size(), sounds);

    panel->reject();
    // The panel leaves the main window's children only after a later pass of the event loop, so
    // the check polls.
    QTRY_VERIFY(!window->findChild<dynamicDataDlg *>());
    zemsim::DiagnosticsState state = sim(*window).diagnostics();
    // Over the first panel's life the counters grew by one switch-on and two switch-offs, and the
    // output ended off.
    QCOMPARE(state.diagnosticOn, before.diagnosticOn + 1);
    QCOMPARE(state.diagnosticOff, before.diagnosticOff + 2);
    QVERIFY(!state.diagnostic);

    sim(*window).holdDiagnosticRecord(panelRecord(3456.7f));
    act(*window, "actionDynamic_Data")->trigger();
    auto *again = window->findChild<dynamicDataDlg *>();
    QVERIFY(again && again->isVisible());
    // The new panel starts running; it does not inherit the first panel's pause.
    QVERIFY(!again->paused());
    QTRY_COMPARE_WITH_TIMEOUT(in<QLineEdit>(again, "xIntensityLineEdit")->text(), photoXShown(3456.7f),
                              kStepMs);
    state = sim(*window).diagnostics();
    // Opening the second panel adds exactly one more switch-on, and the output stays on while it
    // is shown.
    QCOMPARE(state.diagnosticOn, before.diagnosticOn + 2);
    QVERIFY(state.diagnostic);
    // Closed and awaited, so the row ends with no panel open.
    again->reject();
    QTRY_VERIFY(!window->findChild<dynamicDataDlg *>());
}

void TestDiagnosticsEdges::realtimeDialogSwitchesOffOnce_data()
{
    // The three ways out are the OK button, the Escape key and closing the window.
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close button") << "close";
}

// Each way out switches the diagnostic output off once; the dialog opened
// again switches it on again and shows the record the tracker gives then.
void TestDiagnosticsEdges::realtimeDialogSwitchesOffOnce()
{
    QFETCH(QString, how);
    open();
    const zemsim::DiagnosticsState before = sim(*window).diagnostics();
    QStringList heartBeats;
    // The dialog is opened twice in one row. The first heart beat is negative, so the text must
    // keep its sign.
    for (const int beat : {-123, 4567}) {
        TCKDIAGDATA record;
        record.heartBeat = beat;
        sim(*window).holdDiagnosticRecord(record);
        const QString line = QStringLiteral("HeartBeat:\t%1\n").arg(beat);
        // The callback is registered before the action is triggered; run.ran() afterwards confirms
        // it ran.
        WhenShown<realtimedatadlg> run(*window, [&](realtimedatadlg *dlg) {
            auto *text = in<QTextEdit>(dlg, "dataTextEdit");
            // The wait's result is ignored on purpose: if the line never appears, the wrong
            // captured value makes the final list comparison fail instead.
            static_cast<void>(progress::waitFor([&] { return text->toPlainText().contains(line); }, kStepMs));
            // Takes the text after the first "HeartBeat:\t" up to the next newline. For example,
            // "...HeartBeat:\t-123\n..." gives "-123".
            heartBeats << text->toPlainText()
                              .section(QLatin1String("HeartBeat:\t"), 1)
                              .section(QLatin1Char('\n'), 0, 0);
            if (how == QLatin1String("OK"))
                in<QAbstractButton>(dlg, "okButton")->click();
            else if (how == QLatin1String("Escape"))
                QTest::keyClick(dlg, Qt::Key_Escape);
            else
                dlg->close();
            // A failed QVERIFY inside the callback returns only from the callback.
            QVERIFY(!dlg->isVisible());
        });
        act(*window, "actionRtdata")->trigger();
        QVERIFY(run.ran());
        const zemsim::DiagnosticsState state = sim(*window).diagnostics();
        // runs is 1 after the first opening and 2 after the second, so each opening must add
        // exactly one switch-on and one switch-off.
        const int runs = heartBeats.size();
        QCOMPARE(state.diagnosticOn, before.diagnosticOn + runs);
        QCOMPARE(state.diagnosticOff, before.diagnosticOff + runs);
        QVERIFY(!state.diagnostic);
    }
    QCOMPARE(heartBeats, (QStringList{QStringLiteral("-123"), QStringLiteral("4567")}));
}

void TestDiagnosticsEdges::dynamicCaptureRates_data()
{
    // Each row gives the rate list index, the point count, the divider the tracker should receive
    // and the head's duration line. Only the divider values come from the table; it does not
    // derive them from the rate.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("points");
    QTest::addColumn<unsigned>("divider");
    QTest::addColumn<QString>("duration"); // the head's last line
    // Rate numbers 1, 10, 100, 167 and 333 a second: the period and the
    // duration are whole quotients of 1000 ms and of the points.
    QTest::newRow("1") << 1 << "1000" << 999u << "Duration: 1000s, Period: 1000ms, DataSet: 1000";
    // As the existing comment says, the period is 1000 ms divided by the rate: 1000/167 gives 5
    // ms, so 1000 points take 5 s.
    QTest::newRow("10") << 2 << "1000" << 99u << "Duration: 100s, Period: 100ms, DataSet: 1000";
    QTest::newRow("100") << 3 << "1000" << 9u << "Duration: 10s, Period: 10ms, DataSet: 1000";
    QTest::newRow("167") << 4 << "1000" << 6u << "Duration: 5s, Period: 5ms, DataSet: 1000";
    QTest::newRow("333") << 5 << "1000" << 3u << "Duration: 3s, Period: 3ms, DataSet: 1000";
    // One point at 100 ms gives "Duration: 0s", since 100 ms is less than a whole second.
    QTest::newRow("one point at 10") << 2 << "1" << 99u << "Duration: 0s, Period: 100ms, DataSet: 1";
}

void TestDiagnosticsEdges::dynamicCaptureRates()
{
    QFETCH(int, index);
    QFETCH(QString, points);
    QFETCH(unsigned, divider);
    QFETCH(QString, duration);
    open();
    const QString path = services->filePath(QStringLiteral("rate.txt"));
    // The save path is queued before Start, so the file prompt is answered without showing a
    // dialog.
    services->prompts().queueSaveFileName(path);
    // The dialog is built on the stack and never shown; every action is a direct button click or
    // setter.
    dynamicDataCapt dlg(*window);
    in<QLineEdit>(&dlg, "lineEditPoints")->setText(points);
    in<QComboBox>(&dlg, "comboBoxRate")->setCurrentIndex(index);
    in<QAbstractButton>(&dlg, "pushBtnStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), kStepMs);
    const zemsim::CaptureState capture = sim(*window).capture();
    QCOMPARE(capture.mode, int(CaptureContinuous));
    QCOMPARE(capture.rate, divider);
    QCOMPARE(capture.count, points.toUInt());
    const QStringList lines = fileLines(path);
    // A packet size of 9 matches the nine default channels in kDefaultColumns.
    QCOMPARE(lines.value(2), QStringLiteral("PacketSize: 9, Record: %1").arg(points));
    QCOMPARE(lines.value(5), duration);
    // The head takes seven lines, indices 0 to 6, with the column names last; then comes one line
    // per point.
    QCOMPARE(lines.size(), 7 + int(points.toUInt()));
    QProgressBar *bar = in<QProgressBar>(&dlg, "progressBar");
    // Waits until the bar reaches 100; the bar's value is the progress the wait helper watches.
    QVERIFY(
        progress::waitWhileProgressing([&] { return bar->value() == 100; }, [&] { return bar->value(); }));
}

// "Select All" asks for the nineteen channels and greys the boxes, the
// humidity box left as it was; an operation mode word is written as its
// text. A second Start after "Unselect All" and two boxes ticked captures
// only those two.
void TestDiagnosticsEdges::dynamicCaptureChoicesAndSecondStart()
{
    open();
    dynamicDataCapt dlg(*window);
    auto *humidity = in<QCheckBox>(&dlg, "chk_AirHumidty");
    // The humidity box is ticked first so the test can show that "Select All" leaves it alone.
    humidity->setChecked(true);
    in<QAbstractButton>(&dlg, "rad_selectAll")->click();
    QVERIFY(!in<QGroupBox>(&dlg, "groupBox")->isEnabled());
    QVERIFY(humidity->isChecked());
    int ticked = 0;
    for (QCheckBox *box : dlg.findChildren<QCheckBox *>())
        ticked += box != humidity && box->isChecked();
    QCOMPARE(ticked, 19);

    // Time stamp, mode, azimuth, elevation, then the rest in word order.
    std::vector<double> words{11, 2, 45.5, -2.25};
    // Four leading words plus 100+w for w from 4 to 18 make nineteen words in all, one per
    // channel.
    for (int w = 4; w < 19; ++w)
        words.push_back(100.0 + w);
    sim(*window).queueSamples(1, words);
    const QString all = services->filePath(QStringLiteral("all.txt"));
    services->prompts().queueSaveFileName(all);
    in<QLineEdit>(&dlg, "lineEditPoints")->setText(QStringLiteral("3"));
    in<QAbstractButton>(&dlg, "pushBtnStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(all), kStepMs);
    // The whole first word of the channel mask sent to the tracker is compared as one value.
    QCOMPARE(sim(*window).capture().mask.word[0], 0x03E707FFu);
    QStringList lines = fileLines(all);
    QCOMPARE(lines.value(2), QStringLiteral("PacketSize: 19, Record: 3"));
    QCOMPARE(lines.value(6),
             QStringLiteral("TIME Operation_Mode AZ EL Laser_Distance PHOTOX-INT PHOTOX-DISP PHOTOY-INT "
                            "PHOTOY-DISP TiltX TiltY Air_Temp(C) Air_Pressure(mmHg) Material_Temp1(C) "
                            "ADM_Distance(mm) ADM_Intensity(V) ADM_Temp1(V) ADM_Temp2 LASERTube_Int "));
    // Mode code 2 is written as "Track", the same text the diagnosis window gives code 2. The
    // values 104 and 105 are the queued words 4 and 5, so laser distance and photo X intensity
    // come from their word positions. The line is printed if the check fails.
    QVERIFY2(lines.value(7).startsWith(QLatin1String("11 Track 45.5 -2.25 104 105 ")),
             qPrintable(lines.value(7)));

    // "Unselect All" enables the group box again, so single boxes can be ticked.
    in<QAbstractButton>(&dlg, "rad_unselectAll")->click();
    QVERIFY(in<QGroupBox>(&dlg, "groupBox")->isEnabled());
    in<QCheckBox>(&dlg, "chk_timestamp")->setChecked(true);
    in<QCheckBox>(&dlg, "chk_laserDist")->setChecked(true);
    const QString two = services->filePath(QStringLiteral("two.txt"));
    services->prompts().queueSaveFileName(two);
    in<QAbstractButton>(&dlg, "pushBtnStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(two), kStepMs);
    QCOMPARE(sim(*window).capture().mask.word[0], 0x11u);
    // Both starts were made in the same dialog, which lets the simulator count two capture starts.
    QCOMPARE(sim(*window).capture().starts, 2);
    lines = fileLines(two);
    QCOMPARE(lines.value(2), QStringLiteral("PacketSize: 2, Record: 3"));
    QCOMPARE(lines.value(6), QStringLiteral("TIME Laser_Distance "));
    // Seven head lines plus one for each of the three points.
    QCOMPARE(lines.size(), 7 + 3);
    for (int n = 7; n < 10; ++n)
        QCOMPARE(lines[n].split(QLatin1Char(' ')).size(), 3); // two words and the blank after the last

    // "Default" again: the nine default channels, the humidity box still as the user left it.
    in<QAbstractButton>(&dlg, "rad_default")->click();
    QStringList defaults;
    // Counts the ticked boxes other than humidity; there should be as many as the default column
    // names, nine.
    for (QCheckBox *box : dlg.findChildren<QCheckBox *>())
        if (box != humidity && box->isChecked())
            defaults << box->objectName();
    QCOMPARE(defaults.size(), kDefaultColumns.size());
    QVERIFY(humidity->isChecked());
}

void TestDiagnosticsEdges::dataLoggingPeriods_data()
{
    // Rows 0 and 4 both give 1000 ms; the rest run from 1 ms at 1000 Hz up to 100000 ms at 0.01
    // Hz.
    QTest::addColumn<int>("index");
    QTest::addColumn<unsigned>("period"); // ms
    QTest::newRow("@ Default 1Hz") << 0 << 1000u;
    QTest::newRow("@ 1000Hz") << 1 << 1u;
    QTest::newRow("@ 100Hz") << 2 << 10u;
    QTest::newRow("@ 10Hz") << 3 << 100u;
    QTest::newRow("@ 1Hz") << 4 << 1000u;
    QTest::newRow("@ 0.1Hz") << 5 << 10000u;
    QTest::newRow("@ 0.01Hz") << 6 << 100000u;
}

// Each rate item of each of the three lists gives its period; the regular
// data collection goes with 100 ms and the probe data with 1, on.
void TestDiagnosticsEdges::dataLoggingPeriods()
{
    QFETCH(int, index);
    QFETCH(unsigned, period);
    open({}, true);
    WhenShown<DataLoggingClass> run(*window, [&](DataLoggingClass *dlg) {
        // The same index is set on all three lists, so all three logs should report the row's
        // period.
        for (const char *list : {"comboBoxUDPData", "comboBoxADMModule", "comboBoxRTInfo"})
            in<QComboBox>(dlg, list)->setCurrentIndex(index);
        for (const char *box : {"chkUDPData", "chkADMModuleData", "chkRTInfo", "chkDataCollectionLog",
                                "chkDataCollectionZPModel"})
            in<QAbstractButton>(dlg, box)->click();
        in<QAbstractButton>(dlg, "okButton")->click();
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(run.ran());
    const zemsim::DiagnosticsState state = sim(*window).diagnostics();
    QVERIFY(state.raw.on && state.adm.on && state.realtime.on && state.collection.on && state.probe.on);
    QCOMPARE(state.raw.period, period);
    QCOMPARE(state.adm.period, period);
    QCOMPARE(state.realtime.period, period);
    // The collection and probe periods are fixed and do not depend on the lists.
    QCOMPARE(state.collection.period, 100u);
    QCOMPARE(state.probe.period, 1u);
    // After this dialog, the main window's seven flags are all true except indices 3 and 4.
    for (int flag = 0; flag < 7; ++flag)
        QCOMPARE(window->dataLoggingFlags[flag], flag != 3 && flag != 4);
}

void TestDiagnosticsEdges::dataLoggingAveragedLimits_data()
{
    // Each row gives the period text, the points text and the exact messages expected, in order.
    // An empty list means the capture must run and be saved.
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QStringList>("warnings"); // none: the capture runs and is saved
    const QString periodText = QStringLiteral("Enter sample period between 1 and 10.");
    const QString pointsText = QStringLiteral("Enter number of points to collect.");
    QTest::newRow("period 1, 1 point") << "1"
                                       << "1" << QStringList();
    QTest::newRow("period 10, 2 points") << "10"
                                         << "2" << QStringList();
    QTest::newRow("period 0") << "0"
                              << "2" << QStringList{periodText};
    QTest::newRow("period 11") << "11"
                               << "2" << QStringList{periodText};
    // Text that is not a number gives the same message as a period out of range.
    QTest::newRow("period not a number") << "x"
                                         << "2" << QStringList{periodText};
    QTest::newRow("0 points") << "2"
                              << "0" << QStringList{pointsText};
    QTest::newRow("-1 points") << "2"
                               << "-1" << QStringList{pointsText};
    // Both checks run; the period message comes before the points message.
    QTest::newRow("both wrong") << "11"
                                << "0" << QStringList{periodText, pointsText};
}

// The averaged capture's period from 1 to 10 s and at least one point,
// each checked alone; a good pair starts the capture with them and writes
// one line a point.
void TestDiagnosticsEdges::dataLoggingAveragedLimits()
{
    QFETCH(QString, period);
    QFETCH(QString, points);
    QFETCH(QStringList, warnings);
    open({}, true);
    const QString path = services->filePath(QStringLiteral("averaged.csv"));
    services->prompts().queueSaveFileName(path);
    bool stayed = false;
    WhenShown<DataLoggingClass> run(*window, [&](DataLoggingClass *dlg) {
        startAveragedCapture(dlg, period, points);
        if (!warnings.isEmpty()) {
            // After warnings the dialog must still be shown with OK enabled, so the user can
            // correct the values.
            stayed = dlg->isVisible() && in<QAbstractButton>(dlg, "okButton")->isEnabled();
            dlg->reject();
            return;
        }
        // A good pair closes the dialog on its own once the capture is done.
        QVERIFY(progress::waitFor([&] { return !dlg->isVisible(); }, kStepMs));
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(run.ran());
    // The comparison covers the whole list, so a good pair must produce no message at all.
    QCOMPARE(services->prompts().messageTexts(), warnings);
    if (!warnings.isEmpty()) {
        QVERIFY(stayed);
        // On warnings the tracker never receives a capture call and no file is written.
        QCOMPARE(calls(sim(*window), "TrackerCapturingOperation"), 0);
        QVERIFY(!QFile::exists(path));
        return;
    }
    const zemsim::CaptureState capture = sim(*window).capture();
    QCOMPARE(capture.mode, int(CaptureTriggered));
    // The period text becomes the rate as-is; for example, "10" gives 10.
    QCOMPARE(capture.rate, period.toUInt());
    QCOMPARE(capture.count, points.toUInt());
    // One trigger command per point.
    QCOMPARE(calls(sim(*window), "TrackerCommandTrigger"), points.toInt());
    // One head line plus one line per point; two points give three lines.
    QCOMPARE(fileLines(path).size(), 1 + points.toInt());
}

// A second opening shows the ADM log and its separate thermal file as the
// first OK left them; switching ADM off there clears and greys the thermal
// box, and OK sends the ADM switch off with the dialog's own period and no
// separate file, nothing else but the probe log.
void TestDiagnosticsEdges::dataLoggingAdmOffClearsThermal()
{
    open({}, true);
    WhenShown<DataLoggingClass> first(*window, [&](DataLoggingClass *dlg) {
        // Index 5 is the 0.1 Hz item, which the period table puts at 10000 ms, the value checked
        // below.
        in<QComboBox>(dlg, "comboBoxADMModule")->setCurrentIndex(5);
        in<QAbstractButton>(dlg, "chkADMModuleData")->click();
        in<QAbstractButton>(dlg, "chkLogThermalFile")->click();
        in<QAbstractButton>(dlg, "okButton")->click();
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(first.ran());
    zemsim::DiagnosticsState state = sim(*window).diagnostics();
    QVERIFY(state.adm.on && state.admThermalSeparate);
    QCOMPARE(state.adm.period, 10000u);

    // The states are recorded inside the callback and checked after the dialog returns.
    bool shownOn = false, clearedAndGreyed = false;
    WhenShown<DataLoggingClass> second(*window, [&](DataLoggingClass *dlg) {
        auto *thermal = in<QCheckBox>(dlg, "chkLogThermalFile");
        // The second opening must show the ADM box and the thermal box ticked, with the thermal
        // box enabled.
        shownOn = in<QCheckBox>(dlg, "chkADMModuleData")->isChecked() && thermal->isChecked() &&
                  thermal->isEnabled();
        // Clicking the ADM box turns ADM off, which should untick and grey the thermal box at
        // once.
        in<QAbstractButton>(dlg, "chkADMModuleData")->click();
        clearedAndGreyed = !thermal->isChecked() && !thermal->isEnabled();
        in<QAbstractButton>(dlg, "okButton")->click();
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(second.ran());
    QVERIFY(shownOn);
    QVERIFY(clearedAndGreyed);
    state = sim(*window).diagnostics();
    // Two ADM calls, one for each OK.
    QCOMPARE(state.adm.calls, 2);
    QVERIFY(!state.adm.on);
    QCOMPARE(state.adm.period, 1000u); // every opening starts at 1000 ms
    QVERIFY(!state.admThermalSeparate);
    // Neither OK touched the raw, realtime or collection logs.
    QCOMPARE(state.raw.calls + state.realtime.calls + state.collection.calls, 0);
    QCOMPARE(state.probe.calls, 2);
    // After ADM is switched off, flags 1 and 4 are both false.
    QVERIFY(!window->dataLoggingFlags[1] && !window->dataLoggingFlags[4]);
}

void TestDiagnosticsEdges::diagnosticWizardRates_data()
{
    // Each row gives a tracker type name, a point count, a rate index, the number of rate items
    // expected, and the divider. The eight-item types reach index 7; the six-item type stops at
    // 333 a second.
    QTest::addColumn<QString>("type"); // the tracker's type name
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("items");
    QTest::addColumn<unsigned>("divider"); // 0: Next stays on the first page
    const QString ulvarin = QStringLiteral("Ulvarin Tracker"), dalvin = QStringLiteral("Dalvin");
    QTest::newRow("1 a second") << ulvarin << "1" << 1 << 8 << 999u;
    QTest::newRow("10") << ulvarin << "10" << 2 << 8 << 99u;
    QTest::newRow("100") << ulvarin << "10" << 3 << 8 << 9u;
    QTest::newRow("167") << ulvarin << "10" << 4 << 8 << 6u;
    QTest::newRow("333") << ulvarin << "10" << 5 << 8 << 3u;
    QTest::newRow("500") << ulvarin << "10" << 6 << 8 << 2u;
    QTest::newRow("1000") << ulvarin << "10" << 7 << 8 << 1u;
    QTest::newRow("Dalvin Plus, 1000") << QStringLiteral("Dalvin Plus") << "10" << 7 << 8 << 1u;
    QTest::newRow("Dalvin, 333 the fastest") << dalvin << "10" << 5 << 6 << 3u;
    // Zero points keeps the wizard on its first page, and no capture is made.
    QTest::newRow("0 points") << ulvarin << "0" << 2 << 8 << 0u;
}

// Each rate item hands its divider to the capture; only trackers of type
// index 2 or 3 offer 500 and 1000; one point is enough, none is not.
void TestDiagnosticsEdges::diagnosticWizardRates()
{
    QFETCH(QString, type);
    QFETCH(QString, points);
    QFETCH(int, index);
    QFETCH(int, items);
    QFETCH(unsigned, divider);
    // Only the type name changes; the other tracker fields stay as the simulator gives them.
    open([type](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        info.typeName = type.toStdString();
        c.setTracker(info);
    });
    // -1 marks values the callback never set, so a callback that did not run fails the
    // comparisons.
    int offered = -1, page = -1;
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        // The number of rate items is read before any entry is made.
        offered = in<QComboBox>(wz, "comboBox")->count();
        enterPointsAndRate(wz, points, index);
        page = wz->currentId();
        // Page 1 means the points were accepted. Any other page ends the wizard here; returning
        // reject()'s void result exits the callback.
        if (page != 1)
            return wz->reject();
        wz->next();
        // CustomButton1 is the measure page's Start button.
        wz->button(QWizard::CustomButton1)->click();
        // The wait's result is ignored; the capture state checked afterwards fails if collection
        // never finished.
        static_cast<void>(progress::waitFor(
            [&] { return wz->measurePage()->collected() == int(points.toUInt()); }, kStepMs));
        wz->reject();
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
    QCOMPARE(offered, items);
    // A divider of 0 in the table stands for a row where Next stays on page 0.
    QCOMPARE(page, divider ? 1 : 0);
    if (!divider) {
        QCOMPARE(calls(sim(*window), "TrackerCapturingOperation"), 0);
        return;
    }
    const zemsim::CaptureState capture = sim(*window).capture();
    QCOMPARE(capture.rate, divider);
    QCOMPARE(capture.count, points.toUInt());
    // Every point asked for must have been committed.
    QCOMPARE(capture.committed, points.toUInt());
}

void TestDiagnosticsEdges::diagnosticWizardBoxesByAccessory_data()
{
    // The same codes serve both columns: ORQ ticks the sensor target's boxes and greys the
    // probe's, the Morvel models do the reverse, and the Zirpa model neither ticks nor greys any
    // accessory box.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("ticked"); // 0 none, 1 the sensor target's, 2 the probe's
    QTest::addColumn<int>("greyed"); // the same codes
    QTest::newRow("ORQ 340") << int(ZEM_MODEL_ORQ) << 1 << 2;
    QTest::newRow("Morvel 360") << int(ZEM_MODEL_MORVEL) << 2 << 1;
    QTest::newRow("Morvel2 400") << int(ZEM_MODEL_MORVEL2) << 2 << 1;
    QTest::newRow("Zirpa 330") << int(ZEM_MODEL_ZIRPA) << 0 << 0;
}

// "Default" ticks the base boxes and the attached accessory's and greys
// the other accessory's; the options radio clears what "Default" ticked.
// An accessory the page does not know leaves its boxes as they are. A box
// of each kind for one channel counts once, and a greyed box cannot be
// ticked.
void TestDiagnosticsEdges::diagnosticWizardBoxesByAccessory()
{
    QFETCH(int, model);
    QFETCH(int, ticked);
    QFETCH(int, greyed);
    // this-> is needed because the int parameter model hides the static helper of the same name.
    open(this->model(model));
    const QStringList target{"chk_TgEl",  "chk_TgAz",    "chk_TgPitch", "chk_TgRoll",
                             "chk_TgYaw", "chk_TgTiltX", "chk_TgTiltY"};
    const QStringList probe{"chk_zp3Pitch",  "chk_zp3Yaw",  "chk_zp3Roll", "chk_zp3encRoll",
                            "chk_zp3encYaw", "chk_zp3TipX", "chk_zp3TipY", "chk_zp3TipZ"};
    // Mismatches are collected as text and reported after the wizard returns, so a single run
    // lists every wrong box.
    QString failure;
    const auto states = [&](QWizard *wz, const QStringList &names, bool checked, bool enabled) {
        for (const QString &name : names) {
            // The box is used without a null check, so every listed name must exist on the page.
            auto *box = wz->findChild<QCheckBox *>(name);
            // Its own state: "Default" greys the whole group.
            const bool own = box->isEnabledTo(box->parentWidget());
            if (box->isChecked() != checked || own != enabled)
                failure +=
                    QStringLiteral("%1: checked %2, enabled %3; ").arg(name).arg(box->isChecked()).arg(own);
        }
    };
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        enterPointsAndRate(wz, QStringLiteral("10"), 2);
        if (wz->currentId() != 1)
            return void(failure = QStringLiteral("no selection page"));
        states(wz, {"chk_timestamp", "chk_TargetVelocity", "chk_tubeTemp"}, true, true);
        // Target boxes must be ticked only when code 1 is ticked, and stay enabled unless code 1
        // is greyed; the probe check below mirrors this with code 2.
        states(wz, target, ticked == 1, greyed != 1);
        states(wz, probe, ticked == 2, greyed != 2);
        // The options radio unticks every box, but the greying from the accessory stays.
        in<QRadioButton>(wz, "rad_options")->setChecked(true);
        states(wz, {"chk_timestamp", "chk_TargetVelocity", "chk_tubeTemp"}, false, true);
        states(wz, target, false, greyed != 1);
        states(wz, probe, false, greyed != 2);
        // If any state was wrong, the wizard is left without a capture and the failure text is
        // reported.
        if (!failure.isEmpty())
            return;
        // As a user ticks them: one channel, whichever of its boxes.
        for (const char *name : {"chk_timestamp", "chk_zp3Pitch", "chk_TgPitch"})
            wz->findChild<QCheckBox *>(QLatin1String(name))->click();
        wz->next();
        wz->button(QWizard::CustomButton1)->click();
        static_cast<void>(progress::waitFor([&] { return wz->measurePage()->collected() == 10; }, kStepMs));
        wz->reject();
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const zemsim::CaptureState capture = sim(*window).capture();
    // The first mask word is compared whole. With a time stamp and two pitch boxes ticked, the
    // capture still has only two channels.
    QCOMPARE(capture.mask.word[0], 0x10000001u);
    QCOMPARE(capture.mask.word[1], 0u);
    // Ten points of two channels each give twenty samples.
    QCOMPARE(capture.samples.size(), std::size_t(10 * 2));
}

// Start again after a complete capture: the first capture's samples go,
// the second's are saved.
void TestDiagnosticsEdges::diagnosticWizardSecondStart()
{
    open();
    const QString path = services->filePath(QStringLiteral("second.csv"));
    services->prompts().queueSaveFileName(path);
    QString failure;
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        enterPointsAndRate(wz, QStringLiteral("3"), 2);
        // The options radio clears the default boxes, so only the time stamp and X boxes are
        // captured.
        in<QRadioButton>(wz, "rad_options")->setChecked(true);
        for (const char *name : {"chk_timestamp", "chk_curX"})
            wz->findChild<QCheckBox *>(QLatin1String(name))->setChecked(true);
        wz->next();
        for (int capture = 0; capture < 2; ++capture) {
            if (capture == 1)
                for (int n = 0; n < 3; ++n)
                    sim(*window).queueSamples(1, {double(900 + n), 4321.25 + n});
            // Start has to be enabled again before each click; the wait fails the row if it never
            // is.
            if (!waitEnabled(wz->button(QWizard::CustomButton1)))
                return void(failure = QStringLiteral("no Start %1").arg(capture + 1));
            wz->button(QWizard::CustomButton1)->click();
            if (!progress::waitFor(
                    [&] {
                        // A capture counts as done only when three points are collected, the
                        // simulator has seen this start, and Start is enabled again.
                        return wz->measurePage()->collected() == 3 &&
                               sim(*window).capture().starts == capture + 1 &&
                               wz->button(QWizard::CustomButton1)->isEnabled();
                    },
                    kStepMs))
                return void(failure = QStringLiteral("capture %1 not complete").arg(capture + 1));
        }
        // Finish saves to the queued path; only the second capture's samples should reach the
        // file.
        wz->button(QWizard::FinishButton)->click();
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList lines = restoredLines(path);
    // One head line plus three sample lines, with nothing left from the first capture.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("Time_Stamp,X-axis(mm),"));
    for (int n = 0; n < 3; ++n)
        QCOMPARE(lines[1 + n], QStringLiteral("%1,%2,").arg(900 + n).arg(4321.25 + n, 15, 'f', 5));
}

// Creates the application object and runs every private slot in order, with each test's _data slot
// first.
QTEST_MAIN(TestDiagnosticsEdges)
#include "tst_diagnostics_edges.moc"
