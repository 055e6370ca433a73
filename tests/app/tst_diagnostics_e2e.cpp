// The diagnostic views and the diagnostic data wizard from the real main
// window against a deterministic simulated tracker: what they show and write
// is what the tracker delivered.
#include "common/progresswait.h"
#include "diagnosticsdriver.h"
#include "tests/common/languages.h"
#include "tests/common/memorylimit.h"
#include "tests/common/textroom.h"
#include "tuning/tempcompstart.h"
#include "wizards/diagnostics/dataloggingclass.h"
#include "wizards/diagnostics/diagnosiswnd.h"
#include "wizards/diagnostics/diagnosticdatameasure.h"
#include "wizards/diagnostics/diagnosticdatawzd.h"
#include "wizards/diagnostics/dynamicdatadlg.h"
#include "wizards/diagnostics/realtimedatadlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <array>

using namespace mwtest;
using namespace drive;
using namespace diag;

namespace {

// Splits one data row of the restored file. Every field is written with a trailing comma, so the
// split leaves an empty last element, and it is dropped here. For "3,a," the split gives "3", "a",
// "" and the result is "3", "a". Header lines do not end in a comma, so they are split directly;
// passing one here would lose the last real name.
QStringList fields(const QString &line)
{
    QStringList out = line.split(QLatin1Char(','));
    out.removeLast(); // every field ends in a comma
    return out;
}

// Returns the first top-level item whose column-0 text equals the title, or nullptr when no item
// matches.
QTreeWidgetItem *top(QTreeWidget *tree, const QString &title)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == title)
            return tree->topLevelItem(i);
    return nullptr;
}

// Counts the items two levels below a top item: each group child contributes its own children. The
// group rows themselves are not counted.
int valueRows(QTreeWidgetItem *topItem)
{
    int n = 0;
    for (int g = 0; g < topItem->childCount(); ++g)
        n += topItem->child(g)->childCount();
    return n;
}

} // namespace

// Each test gets fresh services from init and a full teardown from cleanup, so windows, queued
// prompts and simulator state do not carry over between rows.
class TestDiagnosticsE2e : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init() { openServices(); }
    void cleanup() { closeAll(); }
    void diagnosticWizardWritesScrambledCapture_data();
    void diagnosticWizardWritesScrambledCapture();
    void diagnosticDataFileHoldsEveryColumn_data();
    void diagnosticDataFileHoldsEveryColumn();
    void diagnosticWizardNeedsPointsAndRate();
    void diagnosticWizardPagesAsDesigned();
    void diagnosticWizardShowsPagesWhole();
    void countsShownWhole_data();
    void countsShownWhole();
    void startAtcOpensTemperatureCompensation();
    void diagnosticWizardSaysRefusedStart_data();
    void diagnosticWizardSaysRefusedStart();
    void diagnosticWizardSaysMemoryShort();
    void diagnosticWizardOnDefaultTracker();
    void diagnosisWindowShowsTrackerAndAccessory_data();
    void diagnosisWindowShowsTrackerAndAccessory();
    void realtimeDialogShowsDeliveredRecord();
    void viewsWithoutConnectionShowFreshRecord();

private:
    // Builds the main window on a simulator that reports the given accessory model and delivers
    // tagged samples, then connects and waits for the connection to settle. The tests that need
    // plain queued samples switch tagging off afterwards.
    void open(int model)
    {
        buildWindow([model](zemsim::Control &c) {
            zemsim::TrackerInfo info = c.tracker();
            info.model = model;
            c.setTracker(info);
            c.setTaggedSamples(true);
        });
        QVERIFY(connectAndSettle(*window));
    }
};

// Each row names the header texts expected at file positions 28 and 35. Those are the first and
// last of the eight accessory columns, and they differ between the ORQ table and the probe table.
void TestDiagnosticsE2e::diagnosticWizardWritesScrambledCapture_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firstAccessory");
    QTest::addColumn<QString>("lastAccessory");
    QTest::newRow("ORQ sensor target") << int(ZEM_MODEL_ORQ) << "ORQ_Pitch(deg)"
                                       << "Unused";
    QTest::newRow("no accessory") << int(ZEM_MODEL_NONE) << "Pitch(deg)"
                                  << "Tip_Z(mm)";
}

// 100 points at 10 Hz of all 36 channels: the file restored with the seed
// holds the header and the tracker's 100 samples, in sample order.
void TestDiagnosticsE2e::diagnosticWizardWritesScrambledCapture()
{
    // The save dialog is answered in advance, so captureAndSave writes to this path without user
    // input.
    QFETCH(int, model);
    QFETCH(QString, firstAccessory);
    QFETCH(QString, lastAccessory);
    open(model);
    const QString path = services->filePath(QStringLiteral("diag.csv"));
    services->prompts().queueSaveFileName(path);
    int collected = -1;
    // WhenShown runs the lambda once the wizard is shown. The wizard is modal, so the trigger
    // below returns only after the lambda has finished and the wizard has closed.
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        // Rate index 2 is the item "10" in the rate box, whose full list
        // diagnosticWizardPagesAsDesigned checks.
        enterPointsAndRate(wz, QStringLiteral("100"), 2);
        wz->next();
        QCOMPARE(wz->currentId(), 2);
        QVERIFY(captureAndSave(wz, 100));
        collected = wz->measurePage()->collected();
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
    QCOMPARE(collected, 100);

    // The simulator records what the wizard asked for: a continuous capture, the rate value it
    // sent for "10", and a 64-bit channel mask. The mask has all 32 bits of the first word set
    // plus the low 4 bits of the second, which makes 36 channels, one per file column.
    const zemsim::CaptureState capture = sim(*window).capture();
    QCOMPARE(capture.mode, int(CaptureContinuous));
    QCOMPARE(capture.rate, 99u);
    QCOMPARE(capture.mask.word[0], 0xFFFFFFFFu);
    QCOMPARE(capture.mask.word[1], 0x0000000Fu);

    // The raw file must not begin with the plain header. restoredLines decodes it before any text
    // is compared.
    QVERIFY(!readFile(path).startsWith(QLatin1String("Time_Stamp,"))); // scrambled on disk
    const QStringList lines = restoredLines(path);
    // 101 lines: one header line followed by one line per sample.
    QCOMPARE(lines.size(), 101);
    // The last name carries no comma of its own.
    const QStringList head = lines[0].split(QLatin1Char(','));
    QCOMPARE(head.size(), 36);
    QCOMPARE(head[0], QStringLiteral("Time_Stamp"));
    QCOMPARE(head[2], QStringLiteral("Azimuth(Deg)"));
    QCOMPARE(head[3], QStringLiteral("Elevation(Deg)"));
    QCOMPARE(head[17], QStringLiteral("Air_Pressure(mmHg)"));
    QCOMPARE(head[28], firstAccessory);
    QCOMPARE(head[35], lastAccessory);
    // Tagged words: bit index * 1000 + sample index, in the capture's order.
    for (int n : {0, 57, 99}) {
        // File position 2 carries the tagged word of bit 3, which shows that the file's column
        // order differs from the mask's bit order at the angles. Positions 13 and 35 carry their
        // own bits. Floats are written in a field 15 characters wide, so they are trimmed before
        // parsing.
        const QStringList row = fields(lines[1 + n]);
        QCOMPARE(row.size(), 36);
        QCOMPARE(row[0], QString::number(n));
        QCOMPARE(row[2].size(), 15);
        QCOMPARE(row[2].trimmed().toDouble(), double(3 * 1000 + n));
        QCOMPARE(row[13].trimmed().toDouble(), double(13 * 1000 + n));
        QCOMPARE(row[35].trimmed().toDouble(), double(35 * 1000 + n));
    }
    // The confirmation must name the exact path that was written, and the main window must
    // remember that path as its last save location.
    const auto shown = services->prompts().shown(ScriptedPrompts::Message);
    QVERIFY(std::any_of(shown.begin(), shown.end(), [&](const ScriptedPrompts::Shown &s) {
        return s.text.contains(QLatin1String("Encrypted diagnostic data is saved as ") + path);
    }));
    QCOMPARE(window->lastSavePath, path);
}

namespace {

// The file's columns in sample order, as the file names them.
const char *const kFileColumns[36] = {
    "Time_Stamp,",
    "Operation_Mode,",
    "Azimuth(Deg),",
    "Elevation(Deg),",
    "Laser_Distance(mm),",
    "Photo_XInt,",
    "Photo_XDif,",
    "Photo_YInt,",
    "Photo_YDif,",
    "TiltX,",
    "TiltY,",
    "Distance_Error,",
    "Path_Error,",
    "X-axis(mm),",
    "Y-axis(mm),",
    "Z-axis(mm),",
    "Air_Temp(C),",
    "Air_Pressure(%0),",
    "Material_Temp1(C),",
    "Material_Temp2(C),",
    "Material_Temp3(C),",
    "ADM_Distance(mm),",
    "ADM_Intensity(V),",
    "ADM_Temp1(V),",
    "ADM_Temp2,",
    "Tube_Intensity(V),",
    "Tube_Temperature(C),",
    "Target_Velocity(mps),",
};
// Header names for file positions 28 to 35. ORQ models use the first table and every other model
// uses the probe table. Each last entry has no comma, matching the header's final name.
// kFileColumns supplies only positions below 28.
const char *const kOrqColumns[8] = {"ORQ_Pitch(deg),", "ORQ_Yaw(deg),",    "ORQ_Roll(deg),",   "ORQ_El(deg),",
                                    "ORQ_Az(deg),",    "ORQ_LevelX(deg),", "ORQ_LevelY(deg),", "Unused"};
const char *const kProbeColumns[8] = {"Pitch(deg),",  "Yaw(deg),",  "Roll(deg),", "EncRoll(deg),",
                                      "EncYaw(deg),", "Tip_X(mm),", "Tip_Y(mm),", "Tip_Z(mm)"};
// File positions of the integer columns.
constexpr int kStampColumn = 0, kModeColumn = 1, kDistanceErrorColumn = 11, kPathErrorColumn = 12;

// The word of column (file position) at sample n: a value of its own.
double wordOf(int column, int n)
{
    // Every column gets a word that differs from every other column's and from sample to sample.
    // The time stamp for n = 0, 1, 2 is -7, 993, 1993. The mode cycles through the indices 2, 8,
    // 3. The two error flags are always opposite.
    switch (column) {
    case kStampColumn:
        return 1000 * n - 7;
    case kModeColumn:
        return std::array<int, 3>{{2, 8, 3}}[size_t(n % 3)];
    case kDistanceErrorColumn:
        return n % 2;
    case kPathErrorColumn:
        return 1 - n % 2;
    default:
        // The sign alternates with the column's parity and the magnitude grows with the column.
        // Column 4 at n = 1 gives +(111.111 × 5 + 0.25) = 555.805, and column 3 at n = 0 gives
        // -444.444.
        return (column % 2 ? -1.0 : 1.0) * (111.111 * (column + 1) + 0.25 * n);
    }
}

// The field of that word as the file writes it, with decimals for the floats.
QString fieldOf(int column, int n, int decimals)
{
    // The expected text is derived from the same word queued into the simulator. A column mapping
    // that is off by one therefore shows up as a mismatch.
    const double w = wordOf(column, n);
    switch (column) {
    case kStampColumn:
        return QString::number(int(w));
    case kModeColumn:
        // Mode words index this list, so 2, 8 and 3 are expected as "Track", "ADM_Search" and
        // "Track_Idle".
        return QStringList{"Idle",         "Position",      "Track",         "Track_Idle", "Tach_Tune",
                           "Index_Search", "Init_Position", "Spiral_Search", "ADM_Search"}[int(w)];
    case kDistanceErrorColumn:
    case kPathErrorColumn:
        return w == 1 ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // The word is rounded through float before formatting, so the expected digits are those of
        // the single-precision value. It is right-aligned in 15 characters with the unit's
        // decimals.
        return QStringLiteral("%1").arg(double(float(w)), 15, 'f', decimals);
    }
}

} // namespace

void TestDiagnosticsE2e::diagnosticDataFileHoldsEveryColumn_data()
{
    QTest::addColumn<bool>("imperial"); // inch, Fahrenheit and pascal on the Units page
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("boxes");  // empty: "Default"
    // File positions of the captured columns, in file order. Both the header and the expected rows
    // are built from this list alone.
    QTest::addColumn<QList<int>>("columns"); // file positions captured
    QList<int> all;
    for (int c = 0; c < 36; ++c)
        all << c;
    QTest::newRow("default, mm, ORQ") << false << int(ZEM_MODEL_ORQ) << QStringList() << all;
    QTest::newRow("default, inch, no accessory") << true << int(ZEM_MODEL_NONE) << QStringList() << all;
    // Both ADM words, both angles, the flags, the pressure and the probe's last channel.
    const QStringList options{"chk_timestamp", "chk_opmode",         "chk_baseEl",      "chk_baseAz",
                              "chk_distError", "chk_pathError",      "chk_airPressure", "chk_admIntensity",
                              "chk_admDist",   "chk_TargetVelocity", "chk_zp3TipZ"};
    // The file positions of the eleven option boxes above, listed in ascending order rather than
    // in the order of the boxes.
    const QList<int> chosen{0, 1, 2, 3, 11, 12, 17, 21, 22, 27, 35};
    QTest::newRow("options, mm, Morvel") << false << int(ZEM_MODEL_MORVEL) << options << chosen;
    QTest::newRow("options, inch, Morvel2") << true << int(ZEM_MODEL_MORVEL2) << options << chosen;
}

// Three samples whose every word differs: the restored file holds the whole
// header and every field in the decimals of the display unit, the values as
// captured.
void TestDiagnosticsE2e::diagnosticDataFileHoldsEveryColumn()
{
    QFETCH(bool, imperial);
    QFETCH(int, model);
    QFETCH(QStringList, boxes);
    QFETCH(QList<int>, columns);
    open(model);
    // Tagging is switched off, so the simulator delivers the words queued below instead of
    // generating its own.
    sim(*window).setTaggedSamples(false);
    // The three flags set length, temperature and pressure units together, all metric or all
    // imperial.
    QVERIFY(chooseUnits(*window, imperial, imperial, imperial));
    constexpr int kSamples = 3;
    for (int n = 0; n < kSamples; ++n) {
        std::vector<double> words;
        for (int c : columns)
            words.push_back(wordOf(c, n));
        // One sample per call, carrying only the selected columns' words, in the same order as the
        // columns list.
        sim(*window).queueSamples(1, words);
    }
    const QString path = services->filePath(QStringLiteral("every.csv"));
    services->prompts().queueSaveFileName(path);
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        enterPointsAndRate(wz, QString::number(kSamples), 2);
        // An empty box list leaves the default choice in place, which captures all 36 columns.
        if (!boxes.isEmpty()) {
            wz->findChild<QRadioButton *>(QStringLiteral("rad_options"))->setChecked(true);
            for (const QString &box : boxes)
                wz->findChild<QCheckBox *>(box)->setChecked(true);
        }
        wz->next();
        QVERIFY(captureAndSave(wz, kSamples));
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());

    // Imperial units are written with 6 decimals and metric units with 5.
    const int decimals = imperial ? 6 : 5;
    QString header;
    for (int c : columns)
        header += QString::fromLatin1(
            c < 28 ? kFileColumns[c] : (model == ZEM_MODEL_ORQ ? kOrqColumns : kProbeColumns)[c - 28]);
    // The pressure column's unit depends on the Units page: pascal for the imperial rows and mmHg
    // otherwise.
    header.replace(QLatin1String("%0"), imperial ? QLatin1String("Pa") : QLatin1String("mmHg"));
    QStringList expected{header};
    for (int n = 0; n < kSamples; ++n) {
        QString line;
        for (int c : columns)
            line += fieldOf(c, n, decimals) + QLatin1Char(',');
        expected << line;
    }
    // The whole decoded file is compared line by line: the header plus three rows, each field
    // followed by a comma.
    QCOMPARE(restoredLines(path), expected);
}

// Next without points above 0 or without a rate stays on the page and says
// which is missing, each alone and both; the words follow the fields.
void TestDiagnosticsE2e::diagnosticWizardNeedsPointsAndRate()
{
    open(ZEM_MODEL_NONE);
    const QString noPoints = QStringLiteral("Enter a number of points greater than 0.");
    const QString noRate = QStringLiteral("Choose the rate of data collection.");
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        auto *points = wz->findChild<QTextEdit *>(QStringLiteral("inputPoints"));
        auto *rate = wz->findChild<QComboBox *>(QStringLiteral("comboBox"));
        // The label exists and is visible before anything has been typed, but it shows no text
        // until Next has been pressed once.
        auto *missing = wz->currentPage()->findChild<QLabel *>(QStringLiteral("missingInput"));
        QVERIFY(missing && missing->isVisible());
        QCOMPARE(missing->text(), QString());
        wz->next();
        QCOMPARE(wz->currentId(), 0);
        // With both inputs missing, the two messages appear together, points first, separated by a
        // newline.
        QCOMPARE(missing->text(), noPoints + QLatin1Char('\n') + noRate);
        // Laid out again once the events of the change have run.
        QTRY_VERIFY2(missing->height() >= missing->sizeHint().height() &&
                         missing->width() >= missing->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 x %2").arg(missing->width()).arg(missing->height())));

        // Once the message has been shown, it follows the fields as they are edited, without
        // another Next. Non-numeric text and 0 both count as missing points, while "1" is
        // accepted.
        points->setPlainText(QStringLiteral("abc"));
        rate->setCurrentIndex(2);
        QCOMPARE(missing->text(), noPoints);
        wz->next();
        QCOMPARE(wz->currentId(), 0);
        QCOMPARE(missing->text(), noPoints);
        points->setPlainText(QStringLiteral("0"));
        wz->next();
        QCOMPARE(wz->currentId(), 0);
        QCOMPARE(missing->text(), noPoints);
        points->setPlainText(QStringLiteral("1"));
        QCOMPARE(missing->text(), QString());

        points->setPlainText(QStringLiteral("10"));
        // Rate index 0 is the "Choose" item, so it counts as no rate.
        rate->setCurrentIndex(0);
        wz->next();
        QCOMPARE(wz->currentId(), 0);
        QCOMPARE(missing->text(), noRate);
        // Options with only the time stamp: one word per sample.
        rate->setCurrentIndex(1);
        QCOMPARE(missing->text(), QString());
        wz->next();
        QCOMPARE(wz->currentId(), 1);
        wz->findChild<QRadioButton *>(QStringLiteral("rad_options"))->setChecked(true);
        wz->findChild<QCheckBox *>(QStringLiteral("chk_timestamp"))->setChecked(true);
        wz->next();
        // CustomButton1 is the Start button on the capture page. Collection is awaited until all
        // 10 samples have arrived.
        wz->button(QWizard::CustomButton1)->click();
        QVERIFY(progress::waitWhileProgressing([&] { return wz->measurePage()->collected() == 10; },
                                               [&] { return wz->measurePage()->collected(); }));
        // Rejecting in the middle of the flow must leave the capture disarmed. The mask shows that
        // only bit 0 (the time stamp) was requested, together with the rate value sent for index
        // 1, the item "1".
        wz->reject();
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
    const zemsim::CaptureState capture = sim(*window).capture();
    QCOMPARE(capture.mask.word[0], 0x1u);
    QCOMPARE(capture.mask.word[1], 0u);
    QCOMPARE(capture.rate, 999u);
    QVERIFY(!capture.armed);
}

// The default tracker as the user meets it: real time, noise, samples that
// arrive one by one; only clicks and the file's name.
void TestDiagnosticsE2e::diagnosticWizardOnDefaultTracker()
{
    // An empty configuration keeps the simulator's default tracker, so no model is set and samples
    // are not tagged.
    buildWindow({}, false);
    QVERIFY(connectAndSettle(*window));
    const QString path = services->filePath(QStringLiteral("default.csv"));
    services->prompts().queueSaveFileName(path);
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        // Rate index 3 is the item "100".
        enterPointsAndRate(wz, QStringLiteral("20"), 3);
        wz->next();
        QVERIFY(captureAndSave(wz, 20));
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
    const QStringList lines = restoredLines(path);
    // The file holds a header and 20 rows. The stamps are compared only for strict increase,
    // because the timing is not deterministic here.
    QCOMPARE(lines.size(), 21);
    // Time stamps rise from sample to sample.
    for (int n = 2; n <= 20; ++n)
        QVERIFY(fields(lines[n])[0].toInt() > fields(lines[n - 1])[0].toInt());
    // Finishing the capture plays the measure-done sound.
    QVERIFY(services->sound().procedureFiles().contains(QStringLiteral("ZEM_Sound/MeasureDone")));
}

void TestDiagnosticsE2e::diagnosisWindowShowsTrackerAndAccessory_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("accessory");
    QTest::addColumn<int>("accessoryRows");
    QTest::newRow("Zirpa-R") << int(ZEM_MODEL_ZIRPA_R) << "Zirpa-R" << 9;
    // A FALDER_R tracker is listed under the Zirpa-R title with the same row count.
    QTest::newRow("350 as Zirpa-R") << int(ZEM_MODEL_FALDER_R) << "Zirpa-R" << 9;
    QTest::newRow("Zirpa") << int(ZEM_MODEL_ZIRPA) << "Zirpa" << 9;
    QTest::newRow("ORQ") << int(ZEM_MODEL_ORQ) << "ORQ" << 8;
    QTest::newRow("Morvel") << int(ZEM_MODEL_MORVEL) << "Morvel" << 8;
    QTest::newRow("Morvel2") << int(ZEM_MODEL_MORVEL2) << "Morvel2" << 7;
    // With no accessory, every top item except the tracker stays hidden.
    QTest::newRow("390 none") << int(ZEM_MODEL_FALDER3D) << "" << 0;
}

void TestDiagnosticsE2e::diagnosisWindowShowsTrackerAndAccessory()
{
    QFETCH(int, model);
    QFETCH(QString, accessory);
    QFETCH(int, accessoryRows);
    open(model);
    act(*window, "action_Diagnosis")->trigger();
    auto *wnd = window->findChild<DiagnosisWnd *>();
    QVERIFY(wnd && wnd->isVisible());
    auto *tree = wnd->findChild<QTreeWidget *>(QStringLiteral("DeviceList"));
    QTreeWidgetItem *tracker = top(tree, QStringLiteral("Tracker"));
    // The tracker section shows 26 value rows spread over its groups.
    QCOMPARE(valueRows(tracker), 26);
    int shownTops = 0;
    // The loop starts at the second top item and treats the first as the tracker. Exactly one
    // visible accessory item must remain when the row names one, and none otherwise.
    for (int i = 1; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->isHidden())
            continue;
        ++shownTops;
        QCOMPARE(item->text(0), accessory);
        QCOMPARE(valueRows(item), accessoryRows);
    }
    QCOMPARE(shownTops, accessory.isEmpty() ? 0 : 1);

    // Values follow the tracker: the distance row shows its latest record.
    QTreeWidgetItem *distance = tracker->child(1)->child(0);
    QCOMPARE(distance->text(0), QStringLiteral("Distance (mm) :"));
    QVERIFY(progress::waitFor([&] { return !distance->text(1).isEmpty(); }, kStepMs));
    REALTIME_INFO rt;
    QCOMPARE(window->device->getRTData(rt), 0);
    QCOMPARE(distance->text(1), QString::number(double(rt.distance), 'f', 5));

    // Each pause click toggles the window's running state and plays one sound, so two clicks add
    // two sound files.
    const int sounds = services->sound().procedureFiles().size();
    auto *pause = wnd->findChild<QAbstractButton *>(QStringLiteral("stopButton"));
    pause->click();
    QVERIFY(!wnd->running());
    pause->click();
    QVERIFY(wnd->running());
    QCOMPARE(services->sound().procedureFiles().size(), sounds + 2);
}

// The text is the delivered record's; the output goes on once and off once.
void TestDiagnosticsE2e::realtimeDialogShowsDeliveredRecord()
{
    open(ZEM_MODEL_NONE);
    QString text, expected;
    WhenShown<realtimedatadlg> run(*window, [&](realtimedatadlg *dlg) {
        auto *edit = dlg->findChild<QTextEdit *>(QStringLiteral("dataTextEdit"));
        // The test first waits for two diagnostic reads, then for one more after a snapshot. This
        // guarantees that the dialog has read again before OK is clicked.
        QVERIFY(progress::waitFor([&] { return sim(*window).diagnostics().reads >= 2; }, kStepMs));
        const zemsim::DiagnosticsState before = sim(*window).diagnostics();
        QVERIFY(progress::waitFor([&] { return sim(*window).diagnostics().reads > before.reads; }, kStepMs));
        dlg->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
        // The text is taken after OK and compared with the record the simulator delivered last,
        // formatted by the dialog's own recordText.
        text = edit->toPlainText();
        expected = realtimedatadlg::recordText(sim(*window).diagnostics().last);
    });
    act(*window, "actionRtdata")->trigger();
    QVERIFY(run.ran());
    QCOMPARE(text.trimmed(), expected.trimmed());
    const zemsim::DiagnosticsState state = sim(*window).diagnostics();
    // Opening and closing the dialog turns the tracker's diagnostic output on exactly once and off
    // exactly once, and leaves it off.
    QCOMPARE(state.diagnosticOn, 1);
    QCOMPARE(state.diagnosticOff, 1);
    QVERIFY(!state.diagnostic);
    // A record that was never filled: 3 for BasePhotoY, 0 elsewhere.
    const QString fresh = realtimedatadlg::recordText(TCKDIAGDATA());
    QVERIFY(fresh.contains(QLatin1String("BasePhotoY:\t3\n")));
    QVERIFY(fresh.contains(QLatin1String("AZR1Cos:\t0\n")));
}

// Opened before any connection: the record is never filled, so the views
// show a fresh record's values.
void TestDiagnosticsE2e::viewsWithoutConnectionShowFreshRecord()
{
    // The window is built without connecting, so the simulator never receives a read.
    buildWindow();
    QString text;
    WhenShown<realtimedatadlg> run(*window, [&](realtimedatadlg *dlg) {
        auto *edit = dlg->findChild<QTextEdit *>(QStringLiteral("dataTextEdit"));
        QVERIFY(progress::waitFor([&] { return !edit->toPlainText().isEmpty(); }, kStepMs));
        text = edit->toPlainText();
        dlg->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
    });
    // The dialog is started directly on the window instead of through a menu action.
    window->rtDataDlgStart();
    QVERIFY(run.ran());
    QCOMPARE(text.trimmed(), realtimedatadlg::recordText(TCKDIAGDATA()).trimmed());
    QCOMPARE(sim(*window).diagnostics().reads, 0);

    window->dynamicDataDlgStart();
    auto *panel = window->findChild<dynamicDataDlg *>();
    QVERIFY(panel);
    auto *pressure = panel->findChild<QLineEdit *>(QStringLiteral("pressureLineEdit"));
    QVERIFY(progress::waitFor([&] { return !pressure->text().isEmpty(); }, kStepMs));
    // The dynamic panel also shows the fresh record: pressure 3 with one decimal and X intensity 0
    // with none, both right-aligned in 12 characters.
    QCOMPARE(pressure->text(), QStringLiteral("%1").arg(3.0, 12, 'f', 1));
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("xIntensityLineEdit"))->text(),
             QStringLiteral("%1").arg(0.0, 12, 'f', 0));
    panel->reject();
    // The wait is polled, because the panel is expected to disappear from the window's children
    // only after rejection has been processed.
    QTRY_VERIFY(!window->findChild<dynamicDataDlg *>());
}

namespace {
// Widgets of the wizard's current page whose text the page does not show whole.
QStringList cutTexts(QWizard *wz)
{
    // Hidden widgets are skipped. A label counts as cut when it does not wrap and its text is
    // wider than its contents. A button or combo box counts as cut when it is narrower than its
    // size hint. Labels are reported by their text and other widgets by their object name.
    QStringList cut;
    for (QWidget *w : wz->currentPage()->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->wordWrap() && !label->text().isEmpty() &&
                label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                cut << label->text();
        } else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)) {
            if (w->width() < w->sizeHint().width())
                cut << w->objectName();
        }
    }
    return cut;
}
} // namespace

// The pages with the boxes, texts and order the user is meant to see.
void TestDiagnosticsE2e::diagnosticWizardPagesAsDesigned()
{
    open(ZEM_MODEL_NONE);
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        auto *intro = wz->findChild<QTextEdit *>(QStringLiteral("introMsg"));
        QVERIFY(intro && intro->isReadOnly());
        // The intro is split on newlines, and each line keeps its trailing space.
        QCOMPARE(intro->toPlainText().split(QLatin1Char('\n')),
                 QStringList({"Diagnostic Data Collection. ",
                              "Enter the number of points(greater than 0) you wish to collect. ",
                              "Choose the rate of data collection from the drop down box. "}));
        auto *input = wz->currentPage()->findChild<QGroupBox *>(QStringLiteral("groupBox"));
        QCOMPARE(input->title(), QStringLiteral("Input data"));
        QStringList labels;
        for (QLabel *label : input->findChildren<QLabel *>())
            labels << label->text();
        QCOMPARE(labels,
                 QStringList({"Enter Number of Points to Measure", "Number of Points Required per Second"}));
        // The points input has a fixed height of 25 pixels.
        QCOMPARE(input->findChild<QTextEdit *>(QStringLiteral("inputPoints"))->height(), 25);
        auto *rate = input->findChild<QComboBox *>(QStringLiteral("comboBox"));
        QStringList rates;
        for (int i = 0; i < rate->count(); ++i)
            rates << rate->itemText(i);
        // The default tracker's type offers the two fastest rates too.
        QCOMPARE(rates, QStringList({"Choose", "1", "10", "100", "167", "333", "500", "1000"}));
        // The ATC group is present in the wizard but is not shown.
        QVERIFY(!wz->findChild<QGroupBox *>(QStringLiteral("groupBox_ATC"))->isVisible());

        enterPointsAndRate(wz, QStringLiteral("10"), 2);
        QCOMPARE(wz->currentId(), 1);
        auto *options = wz->findChild<QRadioButton *>(QStringLiteral("rad_options"));
        // The options choice is offered, labelled as disabled and painted red, and there is no
        // visible unselect-all option.
        QCOMPARE(options->text(), QStringLiteral("Choose from the options(Disabled)"));
        QCOMPARE(options->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!wz->findChild<QRadioButton *>(QStringLiteral("rad_unselectAll"))->isVisible());
        auto *channels = wz->currentPage()->findChild<QGroupBox *>(QStringLiteral("groupBox"));
        QCOMPARE(channels->title(), QStringLiteral("Select parameters for data collection"));
        const QStringList order{
            "chk_timestamp", "chk_admIntensity", "chk_distError",     "chk_zp3encRoll",
            "chk_opmode",    "chk_admDist",      "chk_baseTiltX",     "chk_zp3encYaw",
            "chk_baseEl",    "chk_admTemp1",     "chk_baseTiltY",     "chk_zp3TipX",
            "chk_baseAz",    "chk_admTemp2",     "chk_basePhXInt",    "chk_zp3TipY",
            "chk_laserDist", "chk_matTemp1",     "chk_basePhXDist",   "chk_zp3TipZ",
            "chk_curX",      "chk_matTemp2",     "chk_basePhYDist",   "chk_zp3Pitch",
            "chk_curY",      "chk_matTemp3",     "chk_basePhYInt",    "chk_zp3Yaw",
            "chk_curZ",      "chk_tubeTemp",     "chk_tubeIntensity", "chk_zp3Roll",
            "chk_airTemp",   "chk_airPressure",  "chk_pathError",     "chk_TgEl",
            "chk_TgAz",      "chk_TgPitch",      "chk_TgRoll",        "chk_TargetVelocity",
            "chk_TgYaw",     "chk_TgTiltX",      "chk_TgTiltY"};
        auto *grid = qobject_cast<QGridLayout *>(channels->layout());
        QStringList shown;
        // The 43 boxes fill a grid four wide, row by row, so the list reads across each row.
        // Position i sits at row i / 4 and column i % 4; for example, box 5, "chk_admDist", sits
        // in row 1, column 1.
        for (int i = 0; i < order.size(); ++i)
            shown << grid->itemAtPosition(i / 4, i % 4)->widget()->objectName();
        QCOMPARE(shown, order);

        wz->next();
        QCOMPARE(wz->currentId(), 2);
        QCOMPARE(wz->currentPage()->findChild<QLabel *>(QStringLiteral("label"))->text(),
                 QStringLiteral("Data Count"));
        // The capture page shows its count in a TextWidget named data_count.
        QVERIFY(wz->currentPage()->findChild<TextWidget *>(QStringLiteral("data_count"))->isVisible());
        wz->reject();
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
}

// Every page at the size the wizard opens with shows its texts whole, and
// a size the user chose stays from page to page.
void TestDiagnosticsE2e::diagnosticWizardShowsPagesWhole()
{
    open(ZEM_MODEL_NONE);
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        QVERIFY2(cutTexts(wz).isEmpty(), qPrintable(cutTexts(wz).join(QStringLiteral(", "))));
        enterPointsAndRate(wz, QStringLiteral("10"), 2);
        QVERIFY2(cutTexts(wz).isEmpty(), qPrintable(cutTexts(wz).join(QStringLiteral(", "))));
        // A size the user chose is simulated by a resize. Moving to the next page must keep that
        // size exactly.
        const QSize chosen = wz->size() + QSize(150, 100);
        wz->resize(chosen);
        wz->next();
        QCOMPARE(wz->currentId(), 2);
        QVERIFY2(cutTexts(wz).isEmpty(), qPrintable(cutTexts(wz).join(QStringLiteral(", "))));
        QCOMPARE(wz->size(), chosen);
        wz->reject();
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
}

// The diagnostic data count and the data logging count paint their digits
// whole, top and bottom included, at the sizes the two open with, in
// English and Chinese.
void TestDiagnosticsE2e::countsShownWhole_data()
{
    addLanguageRows();
}

void TestDiagnosticsE2e::countsShownWhole()
{
    // Each data row loads one language catalogue, so the wizard and the logging dialog open with
    // that language's texts.
    QFETCH(QString, catalogue);
    const Catalogue language(catalogue);
    QVERIFY(language.loaded());
    open(ZEM_MODEL_NONE);
    // When QV_GRAB_DIR is set, screenshots of both counts are saved, one file per language tag.
    const QString grabs = qEnvironmentVariable("QV_GRAB_DIR");
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QString wizardCount, loggingCount;
    WhenShown<diagnosticDataWzd> wizard(*window, [&](diagnosticDataWzd *wz) {
        enterPointsAndRate(wz, QStringLiteral("10"), 2);
        wz->next();
        QCOMPARE(wz->currentId(), 2);
        wz->button(QWizard::CustomButton1)->click();
        auto *count = wz->findChild<TextWidget *>(QStringLiteral("data_count"));
        QVERIFY(progress::waitWhileProgressing([&] { return count->text == QStringLiteral("10"); },
                                               [&] { return count->text; }));
        // The count is checked once it reads the full 10. An empty result from readoutCut is
        // required, and any text it returns becomes the failure message.
        wizardCount = readoutCut(count, count->text);
        if (!grabs.isEmpty())
            wz->grab().save(QDir(grabs).filePath(QStringLiteral("diagnostic-count-%1.png").arg(tag)));
        wz->reject();
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(wizard.ran());

    services->prompts().queueSaveFileName(services->filePath(QStringLiteral("averaged.csv")));
    WhenShown<DataLoggingClass> logging(*window, [&](DataLoggingClass *dlg) {
        // Averaging one point at a time over three totals means the count first reads "1". After
        // that, the dialog is expected to close by itself.
        dlg->findChild<QAbstractButton *>(QStringLiteral("chkRTAverageData"))->click();
        dlg->findChild<QLineEdit *>(QStringLiteral("txtAveragePts"))->setText(QStringLiteral("1"));
        dlg->findChild<QLineEdit *>(QStringLiteral("txtTotalPts"))->setText(QStringLiteral("3"));
        dlg->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
        auto *count = dlg->findChild<TextWidget *>(QStringLiteral("pointWidget"));
        QVERIFY(progress::waitFor([&] { return count->text == QStringLiteral("1"); }, kStepMs));
        loggingCount = readoutCut(count, count->text);
        if (!grabs.isEmpty())
            dlg->grab().save(QDir(grabs).filePath(QStringLiteral("data-logging-%1.png").arg(tag)));
        QVERIFY(progress::waitFor([&] { return !dlg->isVisible(); }, kStepMs));
    });
    act(*window, "actionData_Logging")->trigger();
    QVERIFY(logging.ran());
    QVERIFY2(wizardCount.isEmpty(), qPrintable(wizardCount));
    QVERIFY2(loggingCount.isEmpty(), qPrintable(loggingCount));
}

// The slot the hidden ATC box would call: the main window runs the
// temperature compensation when it is checked, nothing when it is cleared.
void TestDiagnosticsE2e::startAtcOpensTemperatureCompensation()
{
    open(ZEM_MODEL_NONE);
    bool opened = false;
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        QWizardPage *intro = wz->page(0);
        // The call with false runs before any TempCompStart watcher exists. The call with true,
        // made after the watcher is set up, must show the dialog. The slot is invoked by name
        // because the box that calls it is hidden.
        QVERIFY(QMetaObject::invokeMethod(intro, "startATC", Q_ARG(bool, false)));
        WhenShown<TempCompStart> atc(*window, [&](TempCompStart *dialog) {
            opened = true;
            dialog->reject();
        });
        QVERIFY(QMetaObject::invokeMethod(intro, "startATC", Q_ARG(bool, true)));
        QVERIFY(atc.ran());
        wz->reject();
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
    QVERIFY(opened);
}

void TestDiagnosticsE2e::diagnosticWizardSaysRefusedStart_data()
{
    QTest::addColumn<QString>("call");
    // Each row makes a different simulator call fail: the start of the capture or its first
    // trigger.
    QTest::newRow("start refused") << "TrackerCapturingOperation";
    QTest::newRow("first trigger refused") << "TrackerCommandTrigger";
}

// The tracker's refusal is named with its code, not taken for a memory
// failure; Start is offered again and the next capture is saved.
void TestDiagnosticsE2e::diagnosticWizardSaysRefusedStart()
{
    QFETCH(QString, call);
    open(ZEM_MODEL_NONE);
    const QString path = services->filePath(QStringLiteral("second.csv"));
    services->prompts().queueSaveFileName(path);
    QString told;
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        enterPointsAndRate(wz, QStringLiteral("10"), 2);
        wz->next();
        // The named simulator call fails once, with the given code, on its next use.
        sim(*window).failNext(call.toStdString(), ZS_INVALID_ARGUMENT);
        const int before = services->prompts().messageTexts().size();
        wz->button(QWizard::CustomButton1)->click();
        // The refusal produces exactly one message. Start stays enabled, nothing has been counted,
        // and a second capture then runs and saves normally.
        QCOMPARE(services->prompts().messageTexts().size(), before + 1);
        told = services->prompts().messageTexts().last();
        QVERIFY(wz->button(QWizard::CustomButton1)->isEnabled());
        QCOMPARE(wz->findChild<TextWidget *>(QStringLiteral("data_count"))->text, QStringLiteral("0"));
        QVERIFY(captureAndSave(wz, 10));
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
    QVERIFY2(told.contains(QStringLiteral("(error %1)").arg(int(ZS_INVALID_ARGUMENT))), qPrintable(told));
    QVERIFY2(!told.contains(QLatin1String("memory")), qPrintable(told));
    // The second capture's file holds a header plus 10 rows.
    QCOMPARE(restoredLines(path).size(), 11);
}

// 29 million points of 36 channels need 4.2 GB, which a 32-bit count can
// ask for but the memory left here cannot give.
void TestDiagnosticsE2e::diagnosticWizardSaysMemoryShort()
{
    // A 1 GiB limit is used only as a probe for whether address-space limits work in this build.
    if (!MemoryLimit(rlim_t(1) << 30).active())
        QSKIP("the address space cannot be limited here (sanitizer build)");
    open(ZEM_MODEL_NONE);
    bool startEnabled = true;
    WhenShown<diagnosticDataWzd> run(*window, [&](diagnosticDataWzd *wz) {
        // 29,000,000 points of 36 channels at 4 bytes per word makes about 4.18 × 10⁹ bytes.
        enterPointsAndRate(wz, QStringLiteral("29000000"), 2);
        wz->next();
        {
            // The 256 MiB limit exists only for the block around the Start click. The checks and
            // rejection that follow run without it.
            const MemoryLimit limit(rlim_t(256) << 20);
            wz->button(QWizard::CustomButton1)->click();
        }
        startEnabled = wz->button(QWizard::CustomButton1)->isEnabled();
        wz->reject();
    });
    act(*window, "actionDiagnostic_Data")->trigger();
    QVERIFY(run.ran());
    const QStringList texts = services->prompts().messageTexts();
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString &t) {
        return t.startsWith(QLatin1String("Cannot allocate memory: "));
    }));
    // The shortage is detected before the tracker is asked to start, and Start is left disabled.
    QCOMPARE(calls(sim(*window), "TrackerCapturingOperation"), 0);
    QVERIFY(!startEnabled);
}

// QTEST_MAIN creates the Qt application and runs every private slot above as a test.
QTEST_MAIN(TestDiagnosticsE2e)
#include "tst_diagnostics_e2e.moc"
