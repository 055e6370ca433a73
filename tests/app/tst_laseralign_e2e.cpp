// The laser alignment dialog from the main window's KRW menu (utility mode)
// against the simulated tracker: offset steps and their bounds, centring the
// circle on the hidden ideal offsets, modes and power with their failures,
// the texts and their pause, one dialog that polls only while shown.
#include "common/progresswait.h"
#include "core/convertunit.h"
#include "krwdrivers.h"
#include "tuning/laseraligndlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <atomic>
#include <numeric>

using namespace mwtest;

using krw::click;
using krw::in;

namespace {

QString text(QWidget *dialog, const char *name)
{
    return in<QLineEdit>(dialog, name)->text();
}

// The 30 plotted points of the data curve (the last curve attached).
QPointF plottedCentre(QWidget *dialog)
{
    const QwtPlotItemList items = dialog->findChild<QwtPlot *>()->itemList(QwtPlotItem::Rtti_PlotCurve);
    const auto *curve = static_cast<const QwtPlotCurve *>(items.back());
    QPointF sum;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        sum += curve->sample(int(i));
    return sum / double(curve->dataSize());
}

} // namespace

class TestLaserAlignE2e : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offsetSteps_data();
    void offsetSteps();
    void centresOnTheIdealOffsets_data();
    void centresOnTheIdealOffsets();
    void modesAndPower();
    void textsAndPause();
    void textsShowTheRecord_data();
    void textsShowTheRecord();
    void oneDialogPollingOnlyWhileShown();
    void refusedWithoutATracker();
    void voltsAtTheirEdges_data();
    void voltsAtTheirEdges();
    void highlightFollowsTheReportedMode();
    void openedAgainStartsAfresh();

private:
    // Opens (or shows again) the dialog from the KRW menu.
    laseraligndlg *open();
    // Waits until the dialog has read n more records.
    bool waitReads(int n);
};

void TestLaserAlignE2e::init()
{
    openServices();
    services->clock().setScale(10);
    krw::utilityMode(*services);
    buildWindow();
    QVERIFY(connectAndSettle(*window));
    sim(*window).clearJournal();
}

void TestLaserAlignE2e::cleanup()
{
    closeAll();
}

laseraligndlg *TestLaserAlignE2e::open()
{
    QAction *action = krw::entry(*window, "actionLaseralign");
    if (!action)
        return nullptr;
    action->trigger();
    auto *dialog = window->findChild<laseraligndlg *>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

bool TestLaserAlignE2e::waitReads(int n)
{
    return krw::waitReads(*window, n);
}

// Steps of 0.1 V from the tracker's present offsets; outside 0 ... 3.3 V a
// step is refused with its message and nothing is sent.
void TestLaserAlignE2e::offsetSteps_data()
{
    QTest::addColumn<float>("start"); // both offsets
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<float>("sentVx");
    QTest::addColumn<float>("sentVy");
    QTest::newRow("Vx -") << 1.65f << QByteArray("vxoffminusButton") << QString() << 1.65f - 0.1f << 1.65f;
    QTest::newRow("Vy +") << 1.65f << QByteArray("vyoffplusButton") << QString() << 1.65f << 1.65f + 0.1f;
    QTest::newRow("Vx 0.05 -") << 0.05f << QByteArray("vxoffminusButton")
                               << QStringLiteral("Error: Vxoffset < 0 !") << 0.f << 0.f;
    QTest::newRow("Vy 0.05 -") << 0.05f << QByteArray("vyoffminusButton")
                               << QStringLiteral("Error: Vyoffset < 0 !") << 0.f << 0.f;
    QTest::newRow("Vx 3.25 +") << 3.25f << QByteArray("vxoffplusButton")
                               << QStringLiteral("Error: Vxoffset > 3.3 !") << 0.f << 0.f;
    QTest::newRow("Vy 3.25 +") << 3.25f << QByteArray("vyoffplusButton")
                               << QStringLiteral("Error: Vyoffset > 3.3 !") << 0.f << 0.f;
    QTest::newRow("Vx 3.2 + reaches 3.3")
        << 3.2f << QByteArray("vxoffplusButton") << QString() << 3.2f + 0.1f << 3.2f;
    QTest::newRow("Vy 0.1 - reaches 0")
        << 0.1f << QByteArray("vyoffminusButton") << QString() << 0.1f << 0.1f - 0.1f;
}

void TestLaserAlignE2e::offsetSteps()
{
    QFETCH(float, start);
    QFETCH(QByteArray, button);
    QFETCH(QString, message);
    QFETCH(float, sentVx);
    QFETCH(float, sentVy);
    zemsim::Control c = sim(*window);
    zemsim::PrmSet prm = c.workingPrm();
    prm.hd = {start, start, 7, 9};
    c.setWorkingPrm(prm);
    laseraligndlg *d = open();
    QVERIFY(d);
    QVERIFY(waitReads(2));
    click(d, button.constData());
    d->reject();
    const zemsim::HdSet hd = c.workingPrm().hd;
    if (message.isEmpty()) {
        QVERIFY(services->prompts().messageTexts().isEmpty());
        QCOMPARE(calls(c, "SetHD"), 1);
        QCOMPARE(hd.vxOffset, sentVx);
        QCOMPARE(hd.vyOffset, sentVy);
        // The words it does not change go back as the tracker reported them.
        QCOMPARE(hd.word3, 7u);
        QCOMPARE(hd.word4, 9u);
        return;
    }
    const QList<ScriptedPrompts::Shown> shown = services->prompts().shown(ScriptedPrompts::Message);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, message);
    QVERIFY(shown[0].title.isEmpty());
    QCOMPARE(calls(c, "SetHD"), 0);
    QCOMPARE(hd.vxOffset, start);
    QCOMPARE(hd.vyOffset, start);
}

// From the 1.65 V default the circle sits off centre; stepping Vx up 0.4 V
// and Vy down 0.2 V (the simulated head's ideal) centres it: by clicks only,
// on the default tracker too (its real-time profile, time-scaled).
void TestLaserAlignE2e::centresOnTheIdealOffsets_data()
{
    krw::trackerProfiles();
}

void TestLaserAlignE2e::centresOnTheIdealOffsets()
{
    QFETCH(bool, deterministic);
    QFETCH(double, scale);
    closeWindow();
    services->clock().setScale(scale);
    buildWindow({}, deterministic);
    QVERIFY(connectAndSettle(*window));
    laseraligndlg *d = open();
    QVERIFY(d);
    QVERIFY(waitReads(laseraligndlg::kHistory + 1));
    const QPointF before = plottedCentre(d);
    QVERIFY(std::abs(before.x() + 0.4) < 0.01);
    QVERIFY(std::abs(before.y() - 0.2) < 0.01);
    for (int i = 0; i < 4; ++i) {
        click(d, "vxoffplusButton");
        QVERIFY(waitReads(1)); // each step starts from the offsets the tracker reports
    }
    for (int i = 0; i < 2; ++i) {
        click(d, "vyoffminusButton");
        QVERIFY(waitReads(1));
    }
    QVERIFY(waitReads(laseraligndlg::kHistory + 1));
    const QPointF after = plottedCentre(d);
    d->reject();
    QVERIFY(std::abs(after.x()) < 0.01);
    QVERIFY(std::abs(after.y()) < 0.01);
    QVERIFY(services->prompts().messageTexts().isEmpty());
}

// Mode buttons reach the tracker; the highlight follows the reported mode;
// failures show the library's code in a box without caption.
void TestLaserAlignE2e::modesAndPower()
{
    zemsim::Control c = sim(*window);
    laseraligndlg *d = open();
    QVERIFY(d);
    const QString highlighted =
        QStringLiteral("background-color: rgb(0, 250, 255); color: rgb(100, 100, 100)");
    auto *power = in<QPushButton>(d, "powerButton");
    QCOMPARE(power->text(), QStringLiteral("Power Off"));
    c.failNext("PowerEnable", ZS_INJECTED);
    click(d, "powerButton");
    QCOMPARE(power->text(), QStringLiteral("Power Off"));
    click(d, "powerButton");
    QCOMPARE(power->text(), QStringLiteral("Power On"));
    click(d, "positionButton");
    QVERIFY(progress::waitFor(
        [&] { return in<QPushButton>(d, "positionButton")->styleSheet() == highlighted; }, drive::kStepMs));
    QVERIFY(in<QPushButton>(d, "idleButton")->styleSheet() != highlighted);
    c.failNext("SwitchToIdle", ZS_INJECTED);
    click(d, "idleButton");
    QVERIFY(waitReads(2));
    QCOMPARE(in<QPushButton>(d, "positionButton")->styleSheet(), highlighted);
    c.failNext("PowerDisable", ZS_INJECTED);
    click(d, "powerButton");
    QCOMPARE(power->text(), QStringLiteral("Power On"));
    click(d, "powerButton");
    QCOMPARE(power->text(), QStringLiteral("Power Off"));
    // Power off leaves the tracker idle, and Position is refused then.
    click(d, "positionButton");
    QVERIFY(progress::waitFor([&] { return in<QPushButton>(d, "idleButton")->styleSheet() == highlighted; },
                              drive::kStepMs));
    d->reject();
    const QList<ScriptedPrompts::Shown> shown = services->prompts().shown(ScriptedPrompts::Message);
    const QStringList expected{
        QStringLiteral("Error: Power Enable Failed! Error : %1").arg(ZS_INJECTED),
        QStringLiteral("Error: Set Mode to Idle Failed! Error : %1").arg(ZS_INJECTED),
        QStringLiteral("Error: Power Disable Failed! Error : %1").arg(ZS_INJECTED),
        QStringLiteral("Error: Set Mode to Position Failed! Error : %1").arg(ZS_POWER_OFF),
    };
    QCOMPARE(services->prompts().messageTexts(), expected);
    for (const ScriptedPrompts::Shown &s : shown)
        QVERIFY(s.title.isEmpty());
}

// The texts show the record: the shaft temperature converted for display,
// volts from the raw counts. A press on the dialog freezes them while the
// plot goes on; the next press lets them run.
void TestLaserAlignE2e::textsAndPause()
{
    zemsim::Control c = sim(*window);
    laseraligndlg *d = open();
    QVERIFY(d);
    QVERIFY(progress::waitFor([&] { return text(d, "timeLineEdit").toInt() >= 5; }, drive::kStepMs));
    QTest::mousePress(d, Qt::LeftButton, {}, QPoint(2, 2));
    const QString frozen = text(d, "timeLineEdit");
    QVERIFY(waitReads(20));
    QCOMPARE(text(d, "timeLineEdit"), frozen);
    QTest::mousePress(d, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(progress::waitFor([&] { return text(d, "timeLineEdit") != frozen; }, drive::kStepMs));
    d->reject();
    const TCKDIAGDATA r = c.diagnostics().last;
    QVERIFY(r.shaftTemperature > 15.0f); // a real temperature, not the 0 of a 2.5 V scale
    const convert_unit units;
    const double shaft = double(units.toDisplayTemperature(r.shaftTemperature));
    // The texts are up to 100 ms older than the last record.
    QVERIFY(std::abs(text(d, "temperatureLineEdit").trimmed().toDouble() - shaft) < 0.2);
    QCOMPARE(text(d, "temperatureLineEdit").size(), 12);
    const double volts = (double(text(d, "vxlineEdit").toFloat()) - 32768.0) / 65535.0 * 3.3;
    QCOMPARE(text(d, "vxvoltageLineEdit"), QStringLiteral("%1").arg(volts, 12, 'f', 2));
    QCOMPARE(text(d, "xoffsetLineEdit"), QStringLiteral("%1").arg(double(r.vxOffset), 12, 'f', 2));
}

// Every text from a record whose every field shown has its own value: the
// heartbeat as an integer; the laser distance, width 12, 3 decimals; the
// shaft temperature in the display unit (°F = 1.8 °C + 32), width 12, 1
// decimal; the raw counts in general format; their volts (count - 32768) /
// 65535 × 3.3 and the offsets, width 12, 2 decimals. The distance's colour
// follows the alarm bytes; the reported mode's button is highlighted.
void TestLaserAlignE2e::textsShowTheRecord_data()
{
    QTest::addColumn<bool>("imperial");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<int>("warning");
    QTest::addColumn<QString>("colour");
    QTest::newRow("mm, °C, mmHg; warning") << false << 0 << 1 << QStringLiteral("color:yellow;");
    QTest::newRow("inch, °F, Pa; alarm and warning") << true << 1 << 1 << QStringLiteral("color:red;");
    QTest::newRow("inch, °F, Pa; alarm") << true << 1 << 0 << QStringLiteral("color:red;");
    QTest::newRow("mm, °C, mmHg; no flag") << false << 0 << 0 << QStringLiteral("color:cyan;");
}

void TestLaserAlignE2e::textsShowTheRecord()
{
    QFETCH(bool, imperial);
    QFETCH(int, alarm);
    QFETCH(int, warning);
    QFETCH(QString, colour);
    TCKDIAGDATA r{};
    r.heartBeat = 4711;
    r.mode = 1;
    r.vxBits = 40000;
    r.vyBits = 25000;
    r.vxOffset = 1.23f;
    r.vyOffset = 2.07f;
    r.laserDistance = 1234.56789;
    r.shaftTemperature = 23.45f;
    r.distanceAlarm = uint8_t(alarm);
    r.distanceWarning = uint8_t(warning);
    zemsim::Control c = sim(*window);
    c.setDiagnosticRecordEdit([r](TCKDIAGDATA &d) {
        d.heartBeat = r.heartBeat;
        d.mode = r.mode;
        d.vxBits = r.vxBits;
        d.vyBits = r.vyBits;
        d.vxOffset = r.vxOffset;
        d.vyOffset = r.vyOffset;
        d.laserDistance = r.laserDistance;
        d.shaftTemperature = r.shaftTemperature;
        d.distanceAlarm = r.distanceAlarm;
        d.distanceWarning = r.distanceWarning;
    });
    krw::chooseUnits(*window, imperial);
    laseraligndlg *d = open();
    QVERIFY(d);
    QVERIFY(waitReads(20));
    const auto fixed = [](double v, int decimals) { return QStringLiteral("%1").arg(v, 12, 'f', decimals); };
    const auto volts = [](int32_t count) { return double(float((count - 32768.0) / 65535.0 * 3.3)); };
    const double shaft =
        imperial ? double(float(double(r.shaftTemperature) * 1.8 + 32.0)) : double(r.shaftTemperature);
    const QList<QPair<const char *, QString>> expected{
        {"timeLineEdit", QStringLiteral("4711")},
        {"laserDistLineEdit", fixed(double(float(r.laserDistance)), 3)},
        {"temperatureLineEdit", fixed(shaft, 1)},
        {"vxlineEdit", QString::number(double(r.vxBits), 'g', 6)},
        {"vylineEdit", QString::number(double(r.vyBits), 'g', 6)},
        {"vxvoltageLineEdit", fixed(volts(r.vxBits), 2)},
        {"vyvoltageLineEdit", fixed(volts(r.vyBits), 2)},
        {"xoffsetLineEdit", fixed(double(r.vxOffset), 2)},
        {"yoffsetLineEdit", fixed(double(r.vyOffset), 2)},
    };
    for (const auto &field : expected)
        QCOMPARE(text(d, field.first), field.second);
    QCOMPARE(in<QLineEdit>(d, "laserDistLineEdit")->styleSheet(), colour);
    const QString highlighted =
        QStringLiteral("background-color: rgb(0, 250, 255); color: rgb(100, 100, 100)");
    QCOMPARE(in<QPushButton>(d, "positionButton")->styleSheet(), highlighted);
    QVERIFY(in<QPushButton>(d, "idleButton")->styleSheet() != highlighted);
    QVERIFY(in<QPushButton>(d, "trackButton")->styleSheet() != highlighted);
    d->reject();
}

// One dialog: closing hides it, turns the diagnostic output off and stops
// its polling; the menu shows the same dialog again, polling once more.
void TestLaserAlignE2e::oneDialogPollingOnlyWhileShown()
{
    zemsim::Control c = sim(*window);
    laseraligndlg *first = open();
    QVERIFY(first);
    QVERIFY(waitReads(3));
    QVERIFY(c.diagnostics().diagnostic);
    first->reject();
    QVERIFY(!first->isVisible());
    QVERIFY(!c.diagnostics().diagnostic);
    const int reads = c.diagnostics().reads;
    const int polls = calls(c, "GetRTDiagData");
    progress::pass(50);
    QCOMPARE(calls(c, "GetRTDiagData"), polls);
    QCOMPARE(c.diagnostics().reads, reads);

    laseraligndlg *again = open();
    QCOMPARE(again, first);
    QCOMPARE(window->findChildren<laseraligndlg *>().size(), 1);
    QVERIFY(c.diagnostics().diagnostic);
    QVERIFY(waitReads(3));
    again->reject();
}

// Without a tracker the menu entry opens nothing.
void TestLaserAlignE2e::refusedWithoutATracker()
{
    closeWindow();
    buildWindow();
    const zemsim::Control c = sim(*window);
    QVERIFY(!c.connected());
    QVERIFY(!open());
    QVERIFY(!window->findChild<laseraligndlg *>());
    QCOMPARE(calls(c, "SetDiagnostic"), 0);
}

// The sensor's counts at the centre and both ends: 32768 is 0.00 V, 65535
// is 1.65 V (1.6499...), 0 is -1.65 V; shown and plotted as the newest point.
void TestLaserAlignE2e::voltsAtTheirEdges_data()
{
    QTest::addColumn<int>("vxBits");
    QTest::addColumn<int>("vyBits");
    QTest::addColumn<QString>("vx");
    QTest::addColumn<QString>("vy");
    QTest::newRow("centre, top") << 32768 << 65535 << "0.00"
                                 << "1.65";
    QTest::newRow("bottom, centre") << 0 << 32768 << "-1.65"
                                    << "0.00";
}

void TestLaserAlignE2e::voltsAtTheirEdges()
{
    QFETCH(int, vxBits);
    QFETCH(int, vyBits);
    QFETCH(QString, vx);
    QFETCH(QString, vy);
    zemsim::Control c = sim(*window);
    c.setDiagnosticRecordEdit([vxBits, vyBits](TCKDIAGDATA &d) {
        d.vxBits = vxBits;
        d.vyBits = vyBits;
    });
    laseraligndlg *d = open();
    QVERIFY(d);
    QVERIFY(waitReads(20));
    const QPointF newest = [&] {
        const QwtPlotItemList items = d->findChild<QwtPlot *>()->itemList(QwtPlotItem::Rtti_PlotCurve);
        return static_cast<const QwtPlotCurve *>(items.back())->sample(laseraligndlg::kHistory - 1);
    }();
    const QString shownX = text(d, "vxvoltageLineEdit"), shownY = text(d, "vyvoltageLineEdit");
    d->reject();
    QCOMPARE(shownX, QStringLiteral("%1").arg(vx, 12));
    QCOMPARE(shownY, QStringLiteral("%1").arg(vy, 12));
    // Computed in double and kept as a float: equal within the float's precision.
    const auto volts = [](int count) { return (count - 32768.0) / 65535.0 * 3.3; };
    QVERIFY(std::abs(newest.x() - volts(vxBits)) < 1e-6);
    QVERIFY(std::abs(newest.y() - volts(vyBits)) < 1e-6);
}

// The button of the mode the tracker reports is highlighted; a mode without
// a button (TrackIdle, 3; Target Search, 7) leaves the highlight where it was.
void TestLaserAlignE2e::highlightFollowsTheReportedMode()
{
    zemsim::Control c = sim(*window);
    auto mode = std::make_shared<std::atomic<int>>(2);
    c.setDiagnosticRecordEdit([mode](TCKDIAGDATA &d) { d.mode = mode->load(); });
    laseraligndlg *d = open();
    QVERIFY(d);
    const QString highlighted =
        QStringLiteral("background-color: rgb(0, 250, 255); color: rgb(100, 100, 100)");
    const QString plain = QStringLiteral("background-color: rgb(240, 240, 240); color: rgb(0, 0, 0)");
    const auto styles = [&] {
        QStringList out;
        for (const char *b : {"idleButton", "positionButton", "trackButton"})
            out << in<QPushButton>(d, b)->styleSheet();
        return out;
    };
    const struct {
        int reported;
        QStringList expected;
    } steps[] = {
        {2, {plain, plain, highlighted}}, {3, {plain, plain, highlighted}}, {0, {highlighted, plain, plain}},
        {7, {highlighted, plain, plain}}, {1, {plain, highlighted, plain}},
    };
    for (const auto &step : steps) {
        mode->store(step.reported);
        QVERIFY(waitReads(3));
        QCOMPARE(styles(), step.expected);
    }
    d->reject();
}

// The kept dialog opened again is as a new one: the texts run (a pause
// from before is gone), the power state is its own again (off), the plot
// starts empty, and the offsets are the tracker's now, so a step at once
// starts from them and sends the head words as reported now.
void TestLaserAlignE2e::openedAgainStartsAfresh()
{
    zemsim::Control c = sim(*window);
    laseraligndlg *d = open();
    QVERIFY(d);
    QVERIFY(waitReads(laseraligndlg::kHistory + 1));
    QTest::mousePress(d, Qt::LeftButton, {}, QPoint(2, 2)); // texts paused
    click(d, "powerButton");
    QCOMPARE(in<QPushButton>(d, "powerButton")->text(), QStringLiteral("Power On"));
    d->reject();
    zemsim::PrmSet prm = c.workingPrm();
    prm.hd = {2.0f, 1.0f, 5, 6};
    c.setWorkingPrm(prm);
    c.clearJournal();

    QCOMPARE(open(), d);
    // Before any tick: what the dialog shows and sends comes from the record read now.
    QCOMPARE(text(d, "xoffsetLineEdit"), QStringLiteral("2"));
    QCOMPARE(text(d, "yoffsetLineEdit"), QStringLiteral("1"));
    QCOMPARE(in<QPushButton>(d, "powerButton")->text(), QStringLiteral("Power Off"));
    const auto *curve = static_cast<const QwtPlotCurve *>(
        d->findChild<QwtPlot *>()->itemList(QwtPlotItem::Rtti_PlotCurve).back());
    for (size_t i = 0; i < curve->dataSize(); ++i)
        QCOMPARE(curve->sample(int(i)), QPointF());
    click(d, "vxoffplusButton");
    const zemsim::HdSet sent = c.workingPrm().hd;
    QCOMPARE(sent.vxOffset, 2.0f + 0.1f);
    QCOMPARE(sent.vyOffset, 1.0f);
    QCOMPARE(sent.word3, 5u);
    QCOMPARE(sent.word4, 6u);
    const QString time = text(d, "timeLineEdit");
    QVERIFY(progress::waitFor([&] { return text(d, "timeLineEdit") != time; }, drive::kStepMs));
    click(d, "powerButton");
    QCOMPARE(in<QPushButton>(d, "powerButton")->text(), QStringLiteral("Power On"));
    QCOMPARE(calls(c, "PowerEnable"), 1);
    d->reject();
    QVERIFY(services->prompts().messageTexts().isEmpty());
}

QTEST_MAIN(TestLaserAlignE2e)
#include "tst_laseralign_e2e.moc"
