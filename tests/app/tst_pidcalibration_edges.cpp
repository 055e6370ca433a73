// The PID calibration dialog at its edges, from the KRW menu against the
// simulated tracker: each column's loop index, capture channel, defaults
// and ranges; each value field at the bounds of its range; the sensor dot
// where the tracker's record puts the beam.
#include "krwdrivers.h"
#include "tuning/pidcalidlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <cmath>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using namespace mwtest;

using krw::click;
using krw::in;

namespace {

// Object names of the six value fields in column order: Proportional, Integral, Derivative,
// Windup, Damping, Tachometer Gain. rangeBounds indexes this array and its own label array with
// one field number, so the two orders must match.
const char *const kFields[6] = {"proportionalLineEdit", "integralLineEdit", "derivativeLineEdit",
                                "windupLineEdit",       "dampingLineEdit",  "tachgainLineEdit"};
// Range labels in the same column order as kFields. eachColumn expects the first four to read "0 ~
// 10000" outside Preload and the last two to be empty.
const char *const kRanges[6] = {"proportionalRangeLabel", "integralRangeLabel", "derivativeRangeLabel",
                                "windupRangeLabel",       "dampingRangeLabel",  "tachgainRangeLabel"};

// Reads each named widget in array order, as a QLineEdit if it is one and otherwise as a QLabel.
// The result always has six entries, so it compares directly with a six-item QStringList.
QStringList texts(QWidget *dialog, const char *const (&names)[6])
{
    QStringList out;
    for (const char *name : names) {
        if (auto *edit = in<QLineEdit>(dialog, name))
            out << edit->text();
        else
            out << in<QLabel>(dialog, name)->text();
    }
    return out;
}

// Returns the argument string of every journal entry for one call name, in journal order. It is
// empty when the call never happened, which is how the tests check that nothing was written.
std::vector<std::string> argsOf(const zemsim::Control &c, const std::string &call)
{
    std::vector<std::string> out;
    for (const zemsim::JournalEntry &e : entries(c, call))
        out.push_back(e.args);
    return out;
}

} // namespace

class TestPidCalibrationEdges : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eachColumn_data();
    void eachColumn();
    void rangeBounds_data();
    void rangeBounds();
    void sensorDotShowsTheRecord();

private:
    // Opens the dialog modally through its menu action, lets drive act on it, then rejects it. It
    // returns krw::runModal's result, so callers wrap it in QVERIFY.
    bool run(std::function<void(pidcalidlg *)> drive);
};

void TestPidCalibrationEdges::init()
{
    openServices();
    services->clock().setScale(10);
    krw::utilityMode(*services);
    buildWindow();
    QVERIFY(connectAndSettle(*window));
    // Clearing after the connection settles leaves only the dialog's own calls in the journal. An
    // empty argsOf(c, "SetSystemParams") therefore means the dialog wrote nothing.
    sim(*window).clearJournal();
}

void TestPidCalibrationEdges::cleanup()
{
    closeAll();
}

bool TestPidCalibrationEdges::run(std::function<void(pidcalidlg *)> drive)
{
    return krw::runModal<pidcalidlg>(*window, "actionPID_Calibration", [&](pidcalidlg *d) {
        drive(d);
        // Rejecting after drive lets runModal return. Any Update pressed inside drive has already
        // gone through by then.
        d->reject();
    });
}

// Each mode and axis: the fields show its default column, the first four
// ranges "0 ~ 10000" and the last two none; the captures take its channel;
// Update writes its column to its loop. Preload shows zeros only in the
// tachometer gain, no range, captures nothing and writes nothing.
void TestPidCalibrationEdges::eachColumn_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("elevation");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("mask"); // empty: no capture
    QTest::addColumn<QString>("written");
    QTest::newRow("Tracking AZ") << 0 << false << QStringList{"280", "6", "1500", "200", "5", "4"}
                                 << "0x00000040"
                                 << "280 6 1500 200, 3";
    QTest::newRow("Tracking EL") << 0 << true << QStringList{"220", "15", "1000", "200", "5", "4"}
                                 << "0x00000100"
                                 << "220 15 1000 200, 4";
    QTest::newRow("Servo AZ") << 1 << false << QStringList{"1000", "4", "5000", "1000", "5", "4"}
                              << "0x00000008"
                              << "1000 4 5000 1000, 1";
    QTest::newRow("Servo EL") << 1 << true << QStringList{"1000", "4", "5000", "1000", "5", "4"}
                              << "0x00000004"
                              << "1000 4 5000 1000, 2";
    QTest::newRow("Preload AZ") << 2 << false << QStringList{"", "", "", "", "", "0"} << QString()
                                << QString();
    QTest::newRow("Preload EL") << 2 << true << QStringList{"", "", "", "", "", "0"} << QString()
                                << QString();
}

void TestPidCalibrationEdges::eachColumn()
{
    QFETCH(int, mode);
    QFETCH(bool, elevation);
    QFETCH(QStringList, values);
    QFETCH(QString, mask);
    QFETCH(QString, written);
    zemsim::Control c = sim(*window);
    QStringList shown, ranges;
    // Counts the captures started before the chosen mode and axis take effect, so the captures
    // made in the opening mode are later cut off.
    int capturesBefore = 0;
    QVERIFY(run([&](pidcalidlg *d) {
        in<QComboBox>(d, "modeComboBox")->setCurrentIndex(mode);
        if (elevation)
            click(d, "elRadioButton");
        shown = texts(d, kFields);
        ranges = texts(d, kRanges);
        capturesBefore = calls(c, "TrackerCapturingOperation");
        // A QVERIFY inside the lambda returns only from the lambda. On failure, run still rejects
        // the dialog, and the test is marked failed.
        QVERIFY(krw::waitReads(*window, 3));
        click(d, "updateButton");
    }));
    QCOMPARE(shown, values);
    // Mode index 2 is Preload, whose range labels are all empty.
    const QString range = mode == 2 ? QString() : QStringLiteral("0 ~ 10000");
    QCOMPARE(ranges, (QStringList{range, range, range, range, QString(), QString()}));
    const std::vector<zemsim::JournalEntry> captures = entries(c, "TrackerCapturingOperation");
    // For example, with 2 capture entries before the count and 5 in all, later holds the last 3.
    const std::vector<zemsim::JournalEntry> later(captures.begin() + capturesBefore, captures.end());
    if (mask.isEmpty()) {
        QVERIFY(later.empty());
        // Choosing Preload is expected to turn the simulator's preload switch on.
        QVERIFY(c.switches().preloadMode);
        QVERIFY(argsOf(c, "SetSystemParams").empty());
        return;
    }
    QVERIFY(!later.empty());
    for (const zemsim::JournalEntry &e : later)
        QCOMPARE(QString::fromStdString(e.args),
                 QStringLiteral("mode=1, mask=%1:0x00000000, buf=set, count=1000, rate=1").arg(mask));
    // Exactly one write is expected: the four gains, then the loop index. For example, "280 6 1500
    // 200, 3" for Tracking AZ.
    QCOMPARE(argsOf(c, "SetSystemParams"), std::vector<std::string>{written.toStdString()});
}

// Each field typed at the bounds of its range 0 ~ 10000 before Update:
// on a bound it is taken (Proportional to Windup, which are sent, only
// above 0), beyond it the field's range is said and nothing is written.
void TestPidCalibrationEdges::rangeBounds_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // empty: refused
    const QStringList labels{"Proportional", "Integral", "Derivative",
                             "Windup",       "Damping",  "Tachometer Gain"};
    const QStringList defaults{"280", "6", "1500", "200"};
    for (int f = 0; f < 6; ++f) {
        // Rows run in the dialog's opening column, Tracking AZ with loop 3. Only the first four
        // fields appear in the write. For example, f = 1 with "0.001" gives "280 0.001 1500 200,
        // 3". Damping and Tachometer Gain leave the defaults unchanged.
        const auto sent = [&](const QString &value) {
            QStringList column = defaults;
            if (f < 4)
                column[f] = value;
            return column.join(QLatin1Char(' ')) + QStringLiteral(", 3");
        };
        // The byte array is kept in a named variable so constData stays valid while addRow formats
        // the row name.
        const QByteArray name = labels[f].toLatin1();
        QTest::addRow("%s 10000", name.constData()) << f << "10000" << sent(QStringLiteral("10000"));
        QTest::addRow("%s just above 10000", name.constData()) << f << "10000.001" << QString();
        // Proportional to Windup refuse 0 and take 0.001. The other two take 0 and refuse -0.001.
        // All six take 10000 and refuse 10000.001.
        if (f < 4) {
            QTest::addRow("%s 0", name.constData()) << f << "0" << QString();
            QTest::addRow("%s just above 0", name.constData())
                << f << "0.001" << sent(QStringLiteral("0.001"));
        } else {
            // The value is ignored when f >= 4, so an empty string yields the unchanged default
            // column.
            QTest::addRow("%s 0", name.constData()) << f << "0" << sent(QString());
            QTest::addRow("%s just below 0", name.constData()) << f << "-0.001" << QString();
        }
    }
}

void TestPidCalibrationEdges::rangeBounds()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    zemsim::Control c = sim(*window);
    QString label;
    QVERIFY(run([&](pidcalidlg *d) {
        // Label objects in kFields order. The text read from the dialog fills %1 of the expected
        // message, so the shown names are not repeated here.
        const char *labels[6] = {"proportionalLabel", "integralLabel", "derivativeLabel",
                                 "windupLabel",       "dampingLabel",  "tachgainLabel"};
        label = in<QLabel>(d, labels[field])->text();
        in<QLineEdit>(d, kFields[field])->setText(typed);
        click(d, "updateButton");
    }));
    const std::vector<std::string> writes = argsOf(c, "SetSystemParams");
    // A refused value must produce no write and exactly one message, naming that field's label.
    if (written.isEmpty()) {
        QVERIFY(writes.empty());
        QCOMPARE(services->prompts().messageTexts(),
                 QStringList{QStringLiteral("%1 must be a number from 0 to 10000; Proportional, Integral, "
                                            "Derivative and Windup above 0.")
                                 .arg(label)});
        return;
    }
    QVERIFY(services->prompts().messageTexts().isEmpty());
    QCOMPARE(writes, std::vector<std::string>{written.toStdString()});
    // The single accepted write must also report result 0 from the simulator.
    QCOMPARE(entries(c, "SetSystemParams").at(0).result, 0);
}

// The dot sits where the record puts the beam: (curPosX, curPosY) / 255.
void TestPidCalibrationEdges::sensorDotShowsTheRecord()
{
    zemsim::Control c = sim(*window);
    // The edit is applied to the diagnostic records the simulator returns, placing the beam at a
    // known point.
    c.setDiagnosticRecordEdit([](TCKDIAGDATA &d) {
        d.curPosX = 127.5f;
        d.curPosY = -63.75f;
    });
    QPointF dot;
    // Zero-initialised so a record that was never read shows up in the curPosX check.
    TCKDIAGDATA last{};
    QVERIFY(run([&](pidcalidlg *d) {
        QVERIFY(krw::waitReads(*window, 3));
        // Copied while the dialog is open, after three reads, so it is the record the plot was
        // drawn from.
        last = c.diagnostics().last;
        const auto *plot = in<QWidget>(d, "xyGraphicsView")->findChild<QwtPlot *>();
        // The last plot curve in the item list is taken as the sensor dot. It must hold exactly
        // one sample.
        const auto *curve =
            static_cast<const QwtPlotCurve *>(plot->itemList(QwtPlotItem::Rtti_PlotCurve).back());
        QCOMPARE(int(curve->dataSize()), 1);
        dot = curve->sample(0);
    }));
    // Confirms the edit reached the record before the dot is judged against it.
    QCOMPARE(last.curPosX, 127.5f);
    QCOMPARE(dot, QPointF(double(last.curPosX) / 255.0, double(last.curPosY) / 255.0));
    // Worked through: 127.5 / 255 = 0.5 and -63.75 / 255 = -0.25.
    QCOMPARE(dot, QPointF(0.5, -0.25));
}

QTEST_MAIN(TestPidCalibrationEdges)
#include "tst_pidcalibration_edges.moc"
