// The PID calibration dialog from the main window's KRW menu (utility mode)
// against the simulated tracker: the column Update and Default send, the
// preload field, slider and Change, the drive power and its failures, the
// diagnostic record and the captures the dialog keeps going, and the loop as
// it holds in Draw Resp.
#include "common/progresswait.h"
#include "krwdrivers.h"
#include "tuning/pidcalidlg.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>

using namespace mwtest;

using krw::click;
using krw::in;

namespace {

std::vector<std::string> argsOf(const zemsim::Control &c, const std::string &call)
{
    std::vector<std::string> out;
    for (const zemsim::JournalEntry &e : entries(c, call))
        out.push_back(e.args);
    return out;
}

// The y values of the dialog's response curve.
QVector<double> responseCurve(pidcalidlg *d)
{
    const auto *plot = in<QWidget>(d, "responseGraphicsView")->findChild<QwtPlot *>();
    const auto *curve = static_cast<const QwtPlotCurve *>(plot->itemList(QwtPlotItem::Rtti_PlotCurve).back());
    QVector<double> y;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        y << curve->sample(i).y();
    return y;
}

// The response axis's major ticks and what it reads at each.
struct AxisLabels {
    QwtScaleDiv scale;
    QList<double> ticks;
    QStringList labels;
    QString shown() const { return labels.join(QStringLiteral(" | ")); }
};

AxisLabels axisLabels(pidcalidlg *d)
{
    const auto *plot = in<QWidget>(d, "responseGraphicsView")->findChild<QwtPlot *>();
    AxisLabels axis;
    axis.scale = plot->axisScaleDiv(QwtPlot::yLeft);
    axis.ticks = axis.scale.ticks(QwtScaleDiv::MajorTick);
    for (double t : axis.ticks)
        axis.labels << plot->axisScaleDraw(QwtPlot::yLeft)->label(t).text();
    return axis;
}

// What the response axis reads at each of its major ticks: "" when the labels
// say the ticks' values, distinct from one another, on a scale that holds
// every drawn value; else what is wrong.
QString unreadableAxis(pidcalidlg *d, const QVector<double> &drawn)
{
    const AxisLabels axis = axisLabels(d);
    const QList<double> &ticks = axis.ticks;
    const QStringList &labels = axis.labels;
    if (ticks.size() < 2)
        return QStringLiteral("fewer than two ticks: ") + axis.shown();
    const double step = ticks[1] - ticks[0];
    for (int i = 0; i < ticks.size(); ++i) {
        bool number = false;
        const double read = QLocale().toDouble(labels[i], &number);
        if (!number || std::abs(read - ticks[i]) > std::abs(step) / 2)
            return QStringLiteral("label %1 for %2: ").arg(labels[i]).arg(ticks[i], 0, 'g', 17) +
                   axis.shown();
        if (labels.indexOf(labels[i]) != i)
            return QStringLiteral("label %1 twice: ").arg(labels[i]) + axis.shown();
    }
    const auto range = std::minmax_element(drawn.begin(), drawn.end());
    const double low = std::min(axis.scale.lowerBound(), axis.scale.upperBound());
    const double high = std::max(axis.scale.lowerBound(), axis.scale.upperBound());
    if (*range.first < low || *range.second > high)
        return QStringLiteral("scale %1 .. %2 short of the data: ")
                   .arg(low, 0, 'g', 17)
                   .arg(high, 0, 'g', 17) +
               axis.shown();
    return QString();
}

// 1000 samples from low to high in even steps, as the tracker hands them
// over: floats.
QVector<double> ramp(double low, double high)
{
    QVector<double> y;
    for (int k = 0; k < 1000; ++k)
        y << double(float(low + (high - low) * k / 999));
    return y;
}

} // namespace

class TestPidCalibrationE2e : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void updateAndDefault_data();
    void updateAndDefault();
    void preload_data();
    void preload();
    void powerFailures();
    void diagnosticsAndCaptures();
    void drawResponse_data();
    void drawResponse();
    void drawsTheLoopAsItHolds_data();
    void drawsTheLoopAsItHolds();
    void responseAxisReadsItsStep_data();
    void responseAxisReadsItsStep();
    void opensWithoutATracker();

private:
    // Opens the dialog from the KRW menu and runs drive inside it; false
    // when the entry is not there or the dialog never showed.
    bool run(std::function<void(pidcalidlg *)> drive);
};

void TestPidCalibrationE2e::init()
{
    openServices();
    services->clock().setScale(10);
    krw::utilityMode(*services);
    buildWindow();
    QVERIFY(connectAndSettle(*window));
    sim(*window).clearJournal();
}

void TestPidCalibrationE2e::cleanup()
{
    closeAll();
}

bool TestPidCalibrationE2e::run(std::function<void(pidcalidlg *)> drive)
{
    return krw::runModal<pidcalidlg>(*window, "actionPID_Calibration", [&](pidcalidlg *d) {
        drive(d);
        d->reject();
    });
}

// Update sends the shown column (what the fields say) to its loop and
// uploads; Default sends the built-in column; Preload sends nothing.
void TestPidCalibrationE2e::updateAndDefault_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("elevation");
    QTest::addColumn<QString>("proportional"); // typed into its field; empty: as shown
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("shownIntegral");
    const QString update = QStringLiteral("updateButton"), def = QStringLiteral("defaultButton");
    QTest::newRow("at once: Tracking AZ")
        << 0 << false << QString() << update << QStringList{QStringLiteral("280 6 1500 200, 3")}
        << QStringList() << QStringLiteral("6");
    QTest::newRow("Servo EL, P typed")
        << 1 << true << QStringLiteral("1200") << update << QStringList{QStringLiteral("1200 4 5000 1000, 2")}
        << QStringList() << QStringLiteral("4");
    QTest::newRow("Tracking EL, Default after typing")
        << 0 << true << QStringLiteral("999") << def << QStringList{QStringLiteral("220 15 1000 200, 4")}
        << QStringList() << QStringLiteral("15");
    QTest::newRow("Preload: Update") << 2 << false << QString() << update << QStringList() << QStringList()
                                     << QString();
    QTest::newRow("Preload: Default shows zeros")
        << 2 << false << QString() << def << QStringList() << QStringList() << QStringLiteral("0");
    const QString refused = QStringLiteral("Proportional must be a number from 0 to 10000; Proportional, "
                                           "Integral, Derivative and Windup above 0.");
    QTest::newRow("no number") << 0 << false << QStringLiteral("abc") << update << QStringList()
                               << QStringList{refused} << QStringLiteral("6");
    QTest::newRow("above the range") << 0 << false << QStringLiteral("10000.5") << update << QStringList()
                                     << QStringList{refused} << QStringLiteral("6");
    QTest::newRow("zero") << 0 << false << QStringLiteral("0") << update << QStringList()
                          << QStringList{refused} << QStringLiteral("6");
}

void TestPidCalibrationE2e::updateAndDefault()
{
    QFETCH(int, mode);
    QFETCH(bool, elevation);
    QFETCH(QString, proportional);
    QFETCH(QString, button);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, messages);
    QFETCH(QString, shownIntegral);
    zemsim::Control c = sim(*window);
    const int uploads = c.uploadCount();
    QString integral;
    QVERIFY(run([&](pidcalidlg *d) {
        in<QComboBox>(d, "modeComboBox")->setCurrentIndex(mode);
        if (elevation)
            click(d, "elRadioButton");
        if (!proportional.isEmpty())
            in<QLineEdit>(d, "proportionalLineEdit")->setText(proportional);
        click(d, button.toLatin1().constData());
        integral = in<QLineEdit>(d, "integralLineEdit")->text();
    }));
    QStringList written;
    for (const std::string &a : argsOf(c, "SetSystemParams"))
        written << QString::fromStdString(a);
    QCOMPARE(written, writes);
    QCOMPARE(c.uploadCount(), uploads + writes.size());
    QCOMPARE(services->prompts().messageTexts(), messages);
    QCOMPARE(integral, shownIntegral);
    if (!writes.isEmpty()) {
        const int loop = writes.front().section(QStringLiteral(", "), 1).toInt();
        const QStringList v = writes.front().section(QStringLiteral(", "), 0, 0).split(QLatin1Char(' '));
        QCOMPARE(c.storedPrm().servo[size_t(loop - 1)].proportional, v[0].toFloat());
        QCOMPARE(c.storedPrm().servo[size_t(loop - 1)].windup, v[3].toFloat());
    }
}

// The preload field moves the slider (whole tenths only), Change sends
// slider × 32767 / 480 on the chosen axis.
void TestPidCalibrationE2e::preload_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("elevation");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("sent");
    QTest::newRow("5, AZ") << QStringLiteral("5") << false << 50 << QStringLiteral("0, 3413");
    QTest::newRow("20 stops at 10, AZ") << QStringLiteral("20") << false << 100 << QStringLiteral("0, 6826");
    QTest::newRow("-20 stops at -10, EL")
        << QStringLiteral("-20") << true << -100 << QStringLiteral("-6826, 0");
    QTest::newRow("2.5 is no whole number") << QStringLiteral("2.5") << false << 0 << QStringLiteral("0, 0");
}

void TestPidCalibrationE2e::preload()
{
    QFETCH(QString, typed);
    QFETCH(bool, elevation);
    QFETCH(int, slider);
    QFETCH(QString, sent);
    int value = 1;
    QString shown;
    QVERIFY(run([&](pidcalidlg *d) {
        in<QComboBox>(d, "modeComboBox")->setCurrentIndex(2);
        if (elevation)
            click(d, "elRadioButton");
        auto *field = in<QLineEdit>(d, "preloadLineEdit");
        field->setText(typed);
        emit field->editingFinished();
        value = in<QSlider>(d, "preloadSlider")->value();
        shown = field->text();
        click(d, "preloadButton");
    }));
    QCOMPARE(value, slider);
    QCOMPARE(shown, QString::number(slider * 0.1));
    const zemsim::Control c = sim(*window);
    QVERIFY(calls(c, "SwitchToPreload") >= 1);
    QCOMPARE(argsOf(c, "SetPreload"), std::vector<std::string>{sent.toStdString()});
}

// Power: the box keeps what the user gave it; a refused switch says so in a
// box without caption.
void TestPidCalibrationE2e::powerFailures()
{
    zemsim::Control c = sim(*window);
    bool checked = false;
    QVERIFY(run([&](pidcalidlg *d) {
        auto *power = in<QCheckBox>(d, "powerCheckBox");
        QVERIFY(!power->isChecked());
        c.failNext("PowerEnable");
        power->click();
        checked = power->isChecked();
        power->click(); // off: works
        power->click(); // on: works
        c.failNext("PowerDisable");
        power->click();
    }));
    QVERIFY(checked);
    const QList<ScriptedPrompts::Shown> shown = services->prompts().shown(ScriptedPrompts::Message);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, QStringLiteral("Error: Power Enable Failed!"));
    QCOMPARE(shown[1].text, QStringLiteral("Error: Power Disable Failed!"));
    QVERIFY(shown[0].title.isEmpty() && shown[1].title.isEmpty());
    QCOMPARE(calls(c, "PowerEnable"), 2);
    QCOMPARE(calls(c, "PowerDisable"), 2);
}

// Diagnostics on while the dialog is open; each new capture comes after the
// last one was stopped; Draw Resp draws the capture without closing.
void TestPidCalibrationE2e::diagnosticsAndCaptures()
{
    zemsim::Control c = sim(*window);
    bool onWhileOpen = false, stillOpen = false;
    QVERIFY(run([&](pidcalidlg *d) {
        QVERIFY(
            progress::waitFor([&] { return calls(c, "TrackerCapturingOperation") >= 3; }, drive::kStepMs));
        onWhileOpen = c.diagnostics().diagnostic;
        click(d, "responseButton");
        stillOpen = d->isVisible();
    }));
    QVERIFY(onWhileOpen);
    QVERIFY(stillOpen);
    QVERIFY(!c.diagnostics().diagnostic);
    QVERIFY(!c.capture().armed);
    int running = 0;
    for (const zemsim::JournalEntry &e : c.journal()) {
        if (e.name == "TrackerCapturingOperation") {
            QCOMPARE(e.args, std::string("mode=1, mask=0x00000040:0x00000000, buf=set, count=1000, rate=1"));
            QCOMPARE(running, 0);
            running = 1;
        } else if (e.name == "TrackerStopDataCollection") {
            running = 0;
        }
    }
}

// Draw Resp draws the channel's capture; where none runs (Preload, or a
// capture the tracker refused) it says so and the dialog stays.
void TestPidCalibrationE2e::drawResponse_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("points");
    QTest::newRow("Servo") << 1 << false << QStringList() << 1000;
    QTest::newRow("Preload") << 2 << false
                             << QStringList{QStringLiteral("No response is captured in Preload.")} << 0;
    QTest::newRow("capture refused") << 0 << true
                                     << QStringList{QStringLiteral("Starting the capture of the response"),
                                                    QStringLiteral("No response was captured.")}
                                     << 0;
}

void TestPidCalibrationE2e::drawResponse()
{
    QFETCH(int, mode);
    QFETCH(bool, refused);
    QFETCH(QStringList, messages);
    QFETCH(int, points);
    zemsim::Control c = sim(*window);
    if (refused)
        c.failNext("TrackerCapturingOperation", ZS_INJECTED, -1);
    bool stillOpen = false;
    QString title;
    size_t drawn = 0;
    QVERIFY(run([&](pidcalidlg *d) {
        title = d->windowTitle();
        in<QComboBox>(d, "modeComboBox")->setCurrentIndex(mode);
        QVERIFY(krw::waitReads(*window, 3));
        click(d, "responseButton");
        stillOpen = d->isVisible();
        const auto *plot = in<QWidget>(d, "responseGraphicsView")->findChild<QwtPlot *>();
        drawn =
            static_cast<const QwtPlotCurve *>(plot->itemList(QwtPlotItem::Rtti_PlotCurve).back())->dataSize();
    }));
    QCOMPARE(title, QStringLiteral("PID Calibration"));
    QVERIFY(stillOpen);
    QCOMPARE(int(drawn), points);
    QStringList said;
    for (const QString &text : services->prompts().messageTexts())
        said << text.section(QStringLiteral(" failed"), 0, 0);
    QCOMPARE(said, messages);
}

// Draw Resp shows the loop as it holds, on a tracker with the angle noise:
// each capture is full at once with the loop's last 1000 samples (one per
// millisecond, the dialog's rate 1), at the angle the loop holds within the
// noise, or at the spot on the photo sensor where the preload puts it: 10
// (the slider's end, 100 × 32767 / 480 = 6826 sent on the axis shown) at
// 100 counts per 6826, 100 counts off centre. A second Draw Resp draws a
// later capture.
void TestPidCalibrationE2e::drawsTheLoopAsItHolds_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("elevation");
    QTest::addColumn<quint32>("bit");
    QTest::newRow("Servo AZ") << 1 << false << 0x8u;
    QTest::newRow("Servo EL") << 1 << true << 0x4u;
    QTest::newRow("Tracking AZ: spot X") << 0 << false << 0x40u;
    QTest::newRow("Tracking EL: spot Y") << 0 << true << 0x100u;
}

void TestPidCalibrationE2e::drawsTheLoopAsItHolds()
{
    QFETCH(int, mode);
    QFETCH(bool, elevation);
    QFETCH(quint32, bit);
    zemsim::Control c = sim(*window);
    REALTIME_INFO held{}; // the deterministic tracker's, without noise
    QCOMPARE(window->device->getRTData(held), 0);
    const zemsim::NoiseSettings sigma; // the default tracker's
    c.setNoise(sigma);
    c.setCaptureTimeScale(1.0);
    const int waits[2] = {40, 25}; // ms of simulated time before each Draw Resp
    QVector<double> drawn[2];
    QString axisFaults[2];
    QVERIFY(run([&](pidcalidlg *d) {
        in<QComboBox>(d, "modeComboBox")->setCurrentIndex(2);
        if (elevation)
            click(d, "elRadioButton");
        auto *field = in<QLineEdit>(d, "preloadLineEdit");
        field->setText(QStringLiteral("10"));
        emit field->editingFinished();
        click(d, "preloadButton");
        in<QComboBox>(d, "modeComboBox")->setCurrentIndex(mode);
        for (int i = 0; i < 2; ++i) {
            const int starts = c.capture().starts;
            QVERIFY(progress::waitFor(
                [&] {
                    const zemsim::CaptureState s = c.capture();
                    return s.armed && s.starts > starts && s.mask.word[0] == bit;
                },
                drive::kStepMs));
            // No tick comes between the clock's step and the click.
            c.advance(waits[i] * 1e-3);
            click(d, "responseButton");
            drawn[i] = responseCurve(d);
            axisFaults[i] = unreadableAxis(d, drawn[i]);
            if (!qEnvironmentVariableIsEmpty("QV_GRAB_DIR"))
                d->grab().save(QDir(qEnvironmentVariable("QV_GRAB_DIR"))
                                   .filePath(QStringLiteral("pid-response-%1-%2.png")
                                                 .arg(QString::fromLatin1(QTest::currentDataTag()))
                                                 .arg(i)
                                                 .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                 .remove(QLatin1Char(':'))));
        }
    }));
    QCOMPARE(services->prompts().messageTexts(), QStringList());
    const bool angle = bit == 0x8u || bit == 0x4u;
    const double centre = bit == 0x8u ? double(held.azimuth) : bit == 0x4u ? double(held.elevation) : 100.0;
    // Angles: within five sigma (and a float's step at 135 degrees); the spot:
    // within six counts of its jitter.
    const double within = angle ? 5 * sigma.angle + 1.6e-5 : 6.0;
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(drawn[i].size(), 1000);
        QSet<double> distinct;
        for (double y : drawn[i]) {
            QVERIFY2(std::abs(y - centre) < within, qPrintable(QString::number(y - centre)));
            distinct.insert(y);
        }
        QVERIFY2(distinct.size() >= (angle ? 3 : 100), qPrintable(QString::number(distinct.size())));
        // The axis reads the response at its own scale.
        QVERIFY2(axisFaults[i].isEmpty(), qPrintable(axisFaults[i]));
    }
    QVERIFY(drawn[1] != drawn[0]);
}

// Qwt's autoscale steps the response axis by 1, 2 or 5 × 10ⁿ; a step of
// m × 10ⁿ (n < 0) needs -n decimals whatever m is, so at 5 × 10ⁿ one more
// than at the 1 × 10ⁿ⁺¹ beside it (-135.010 … -134.990 at 0.005 needs three).
// Each row has the tracker hand over a ramp from low to high whose axis
// gets the row's step, drawn after a response of another step in the same
// dialog; every label reads its tick, with the row's decimals.
void TestPidCalibrationE2e::responseAxisReadsItsStep_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::newRow("5e-3 about -135") << -135.01 << -134.99 << 0.005 << 3;
    QTest::newRow("1e-2 about -135") << -135.03 << -134.97 << 0.01 << 2;
    QTest::newRow("2e-3 about -135") << -135.006 << -134.994 << 0.002 << 3;
    QTest::newRow("5e-1 about 100") << 98.5 << 101.5 << 0.5 << 1;
    QTest::newRow("5e+0 about 100") << 85.0 << 115.0 << 5.0 << 0;
}

void TestPidCalibrationE2e::responseAxisReadsItsStep()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, step);
    QFETCH(int, decimals);
    zemsim::Control c = sim(*window);
    // First a response whose axis steps otherwise.
    const QVector<double> before = step == 5.0 ? ramp(-135.01, -134.99) : ramp(85.0, 115.0);
    const QVector<double> response = ramp(low, high);
    QVector<double> drawn[2];
    AxisLabels axis;
    QVERIFY(run([&](pidcalidlg *d) {
        in<QComboBox>(d, "modeComboBox")->setCurrentIndex(1); // Servo AZ: the azimuth's channel
        int i = 0;
        for (const QVector<double> &y : {before, response}) {
            // The next capture the dialog starts takes these samples.
            const int starts = c.capture().starts;
            for (double v : y)
                c.queueSamples(1, {v});
            QVERIFY(progress::waitFor([&] { return c.capture().starts > starts; }, drive::kStepMs));
            click(d, "responseButton");
            drawn[i++] = responseCurve(d);
        }
        axis = axisLabels(d);
        if (!qEnvironmentVariableIsEmpty("QV_GRAB_DIR"))
            d->grab().save(QDir(qEnvironmentVariable("QV_GRAB_DIR"))
                               .filePath(QStringLiteral("pid-axis-%1.png").arg(step)));
    }));
    QCOMPARE(drawn[0], before);
    QCOMPARE(drawn[1], response);
    QVERIFY2(axis.ticks.size() >= 3, qPrintable(axis.shown()));
    for (int i = 1; i < axis.ticks.size(); ++i)
        QVERIFY2(std::abs(axis.ticks[i] - axis.ticks[i - 1] - step) < step * 1e-6, qPrintable(axis.shown()));
    for (int i = 0; i < axis.ticks.size(); ++i) {
        const QString expected = QLocale().toString(axis.ticks[i], 'f', decimals);
        QVERIFY2(axis.labels[i] == expected,
                 qPrintable(QStringLiteral("%1 for %2: ").arg(axis.labels[i], expected) + axis.shown()));
    }
    QCOMPARE(axis.labels.removeDuplicates(), 0);
}

// Without a tracker the dialog still opens, as its menu entry promises; its
// calls fail, each said once, and nothing is captured.
void TestPidCalibrationE2e::opensWithoutATracker()
{
    closeWindow();
    buildWindow();
    zemsim::Control c = sim(*window);
    QVERIFY(!c.connected());
    QString shown;
    QVERIFY(run([&](pidcalidlg *d) {
        QVERIFY(progress::waitFor([&] { return calls(c, "GetRTDiagData") >= 2; }, drive::kStepMs));
        click(d, "updateButton");
        shown = in<QLineEdit>(d, "proportionalLineEdit")->text();
    }));
    QCOMPARE(shown, QStringLiteral("280"));
    // Each refused call is said, the polled ones once.
    QStringList steps;
    for (const QString &text : services->prompts().messageTexts())
        steps << text.section(QStringLiteral(" failed"), 0, 0);
    QCOMPARE(steps, (QStringList{QStringLiteral("Reading the diagnostic record"),
                                 QStringLiteral("Starting the capture of the response"),
                                 QStringLiteral("Writing the gains")}));
    QCOMPARE(c.capture().starts, 0);
}

QTEST_MAIN(TestPidCalibrationE2e)
#include "tst_pidcalibration_e2e.moc"
