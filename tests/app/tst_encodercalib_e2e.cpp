// The encoder calibration dialog from the main window's KRW menu (utility
// mode) against the simulated tracker: the encoder mode codes of each button
// and head with the pause inside a head command, calibration centring the
// selected head's figure, head changes and Clear, the texts, the diagnostic
// output while open, failures said, and no tracker.
#include "common/progresswait.h"
#include "krwdrivers.h"
#include "platform/manualclock.h"
#include "tuning/krw_encoder_calib.h"

#include <QRadioButton>
#include <QTextBrowser>
#include <QtTest>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <cmath>
#include <mutex>

using namespace mwtest;
using krw::click;
using krw::in;

namespace {

// The data curve's points (the last curve attached).
QVector<QPointF> plotted(QWidget *dialog)
{
    const QwtPlotItemList items = dialog->findChild<QwtPlot *>()->itemList(QwtPlotItem::Rtti_PlotCurve);
    const auto *curve = static_cast<const QwtPlotCurve *>(items.back());
    QVector<QPointF> points;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        points << curve->sample(int(i));
    return points;
}

// The program's clock, noting at each pause of a head command how many
// encoder codes had been sent before it.
class PauseClock : public ManualClock {
public:
    int scaledMs(int ms) const override
    {
        if (ms == krw_encoder_calib::kPairWaitMs) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_sent)
                m_pauses.push_back(m_sent());
        }
        return ManualClock::scaledMs(ms);
    }
    void watch(std::function<int()> sent)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent = std::move(sent);
        m_pauses.clear();
    }
    std::vector<int> pauses() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pauses;
    }

private:
    mutable std::mutex m_mutex;
    std::function<int()> m_sent;
    mutable std::vector<int> m_pauses;
};

// Head index in the simulator's record order (EL R1, EL R2, AZ R1, AZ R2).
int recordIndex(const QByteArray &radio)
{
    static const QList<QByteArray> order{"elr1RadioButton", "elr2RadioButton", "azr1RadioButton",
                                         "azr2RadioButton"};
    return int(order.indexOf(radio));
}

} // namespace

class TestEncoderCalibE2e : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void codes_data();
    void codes();
    void calibrationCentresTheFigure_data();
    void calibrationCentresTheFigure();
    void figureRestarts_data();
    void figureRestarts();
    void textsAndDiagnosticOutput();
    void textsShowTheRecord_data();
    void textsShowTheRecord();
    void failuresSaid();
    void opensWithoutATracker();
    void plotValue_data();
    void plotValue();
    void openedAgainStartsAfresh();

private:
    // Opens the dialog from the KRW menu and runs drive inside it; false
    // when the entry is not there or the dialog never showed.
    bool run(std::function<void(krw_encoder_calib *)> drive);
    // Waits until the dialog has read n more records.
    bool waitReads(int n);
    // The encoder codes sent, with "wait" where a pause came between them.
    QString sent();

    PauseClock m_clock;
};

void TestEncoderCalibE2e::init()
{
    openServices();
    m_clock.setScale(10);
    m_clock.watch({});
    Services clock;
    clock.clock = &m_clock;
    installServices(clock);
    krw::utilityMode(*services);
    buildWindow();
    QVERIFY(connectAndSettle(*window));
    sim(*window).clearJournal();
}

void TestEncoderCalibE2e::cleanup()
{
    closeAll();
}

bool TestEncoderCalibE2e::run(std::function<void(krw_encoder_calib *)> drive)
{
    return krw::runModal<krw_encoder_calib>(*window, "actionEncoder_Calib", [&](krw_encoder_calib *d) {
        drive(d);
        click(d, "closeButton");
    });
}

bool TestEncoderCalibE2e::waitReads(int n)
{
    return krw::waitReads(*window, n);
}

QString TestEncoderCalibE2e::sent()
{
    const std::vector<int> pauses = m_clock.pauses();
    QStringList out;
    int k = 0;
    for (const zemsim::JournalEntry &e : entries(sim(*window), "SetEncoderMode")) {
        for (int p : pauses)
            if (p == k)
                out << QStringLiteral("wait");
        out << QString::fromStdString(e.args);
        ++k;
    }
    return out.join(QLatin1Char(' '));
}

// Each head command is its axis code, the pause, then the head's code; the
// switches are one code whatever head is selected. The tracker acts on them.
void TestEncoderCalibE2e::codes_data()
{
    QTest::addColumn<QByteArray>("radio");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("codes");
    QTest::newRow("CAL AZ R1") << QByteArray("azr1RadioButton") << QByteArray("calButton") << "19 wait 15";
    QTest::newRow("CAL AZ R2") << QByteArray("azr2RadioButton") << QByteArray("calButton") << "19 wait 17";
    QTest::newRow("CAL EL R1") << QByteArray("elr1RadioButton") << QByteArray("calButton") << "24 wait 20";
    QTest::newRow("CAL EL R2") << QByteArray("elr2RadioButton") << QByteArray("calButton") << "24 wait 22";
    QTest::newRow("Toggle AZ R1") << QByteArray("azr1RadioButton") << QByteArray("modeButton")
                                  << "19 wait 16";
    QTest::newRow("Toggle AZ R2") << QByteArray("azr2RadioButton") << QByteArray("modeButton")
                                  << "19 wait 18";
    QTest::newRow("Toggle EL R1") << QByteArray("elr1RadioButton") << QByteArray("modeButton")
                                  << "24 wait 21";
    QTest::newRow("Toggle EL R2") << QByteArray("elr2RadioButton") << QByteArray("modeButton")
                                  << "24 wait 23";
    QTest::newRow("Enable_R1, EL R2") << QByteArray("elr2RadioButton") << QByteArray("enableButton") << "5";
    QTest::newRow("Disable, AZ R2") << QByteArray("azr2RadioButton") << QByteArray("disableButton") << "8";
    QTest::newRow("Dual Enable, EL R1")
        << QByteArray("elr1RadioButton") << QByteArray("dualEnableButton") << "9";
}

void TestEncoderCalibE2e::codes()
{
    QFETCH(QByteArray, radio);
    QFETCH(QByteArray, button);
    QFETCH(QString, codes);
    zemsim::Control c = sim(*window);
    const zemsim::EncoderState before = c.encoders();
    m_clock.watch([c] { return calls(c, "SetEncoderMode"); });
    QVERIFY(run([&](krw_encoder_calib *d) {
        click(d, radio.constData());
        click(d, button.constData());
    }));
    const QString codesSent = sent();
    m_clock.watch({});
    QCOMPARE(codesSent, codes);
    for (const zemsim::JournalEntry &e : entries(c, "SetEncoderMode"))
        QCOMPARE(e.result, 0);
    QVERIFY(services->prompts().messageTexts().isEmpty());

    const zemsim::EncoderState after = c.encoders();
    const int head = recordIndex(radio);
    for (int h = 0; h < 4; ++h) {
        const bool calibrated = h == head && button == "calButton";
        QCOMPARE(after.calibrations[size_t(h)], calibrated ? 1 : 0);
        QCOMPARE(after.errors[size_t(h)].sinOffset, calibrated ? 0.0 : before.errors[size_t(h)].sinOffset);
        QCOMPARE(after.toggled[size_t(h)], h == head && button == "modeButton");
    }
    const zemsim::EncoderState::Heads heads = button == "enableButton"    ? zemsim::EncoderState::R1Only
                                              : button == "disableButton" ? zemsim::EncoderState::Off
                                                                          : zemsim::EncoderState::Dual;
    QCOMPARE(after.heads, heads);
}

// The selected head draws an off-centre ellipse; calibrating it makes the
// figure a centred circle, and calibrating both heads of its axis takes that
// axis's difference to 0. By clicks only, on the default tracker too (its
// real-time profile, time-scaled).
void TestEncoderCalibE2e::calibrationCentresTheFigure_data()
{
    krw::trackerProfiles();
}

void TestEncoderCalibE2e::calibrationCentresTheFigure()
{
    QFETCH(bool, deterministic);
    QFETCH(double, scale);
    closeWindow();
    m_clock.setScale(scale);
    buildWindow({}, deterministic);
    QVERIFY(connectAndSettle(*window));
    const zemsim::Control c = sim(*window);
    const double radius = 100.0 / 255.0; // the simulated heads' amplitude
    // How far the points stray from the circle of that radius about the
    // origin; centre: the middle of their bounding box.
    const auto spread = [&](const QVector<QPointF> &points, QPointF &centre) {
        double least = 1e9, most = 0;
        QPointF low(1e9, 1e9), high(-1e9, -1e9);
        for (const QPointF &p : points) {
            least = std::min(least, std::hypot(p.x(), p.y()));
            most = std::max(most, std::hypot(p.x(), p.y()));
            low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
            high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
        }
        centre = (low + high) / 2.0;
        return std::max(most - radius, radius - least);
    };
    QString elDiff, azDiff;
    QVERIFY(run([&](krw_encoder_calib *d) {
        click(d, "elr2RadioButton");
        QVERIFY(waitReads(krw_encoder_calib::kHistory + 1));
        QPointF centre;
        QVERIFY(spread(plotted(d), centre) > 0.04);
        QVERIFY(std::hypot(centre.x(), centre.y()) > 0.02);
        click(d, "calButton");
        QVERIFY(waitReads(krw_encoder_calib::kHistory + 1));
        QVERIFY(spread(plotted(d), centre) < 0.01);
        QVERIFY(std::hypot(centre.x(), centre.y()) < 0.01);
        QVERIFY(in<QTextBrowser>(d, "elDiffTextBrowser")->toPlainText().toDouble() > 0.0);
        click(d, "elr1RadioButton");
        click(d, "calButton");
        QVERIFY(waitReads(2));
        elDiff = in<QTextBrowser>(d, "elDiffTextBrowser")->toPlainText();
        azDiff = in<QTextBrowser>(d, "azdiffTextBrowser")->toPlainText();
    }));
    QCOMPARE(elDiff, QStringLiteral("0"));
    QVERIFY(azDiff.toDouble() > 1.0);
    const zemsim::EncoderState heads = c.encoders();
    QCOMPARE(heads.calibrations, (std::array<int, 4>{{1, 1, 0, 0}}));
    QVERIFY(services->prompts().messageTexts().isEmpty());
}

// A head change and Clear empty the figure at once; each later read adds
// the selected head's point at the newest place.
void TestEncoderCalibE2e::figureRestarts_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("radio"); // the head selected before the click
    QTest::newRow("head change to AZ R2") << QByteArray("azr2RadioButton") << QByteArray("elr1RadioButton");
    QTest::newRow("Clear on EL R1") << QByteArray("clearButton") << QByteArray("elr1RadioButton");
}

void TestEncoderCalibE2e::figureRestarts()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, radio);
    const zemsim::Control c = sim(*window);
    QVector<QPointF> cleared, later;
    int reads = 0;
    TCKDIAGDATA last;
    QVERIFY(run([&](krw_encoder_calib *d) {
        click(d, radio.constData());
        QVERIFY(waitReads(krw_encoder_calib::kHistory + 1));
        const int before = c.diagnostics().reads;
        click(d, button.constData());
        cleared = plotted(d);
        QVERIFY(waitReads(1));
        later = plotted(d);
        reads = c.diagnostics().reads - before;
        last = c.diagnostics().last;
    }));
    QCOMPARE(cleared, QVector<QPointF>(krw_encoder_calib::kHistory, QPointF()));
    QVERIFY(reads >= 1 && reads < krw_encoder_calib::kHistory);
    const int fresh = krw_encoder_calib::kHistory - reads;
    QCOMPARE(later.mid(0, fresh), QVector<QPointF>(fresh, QPointF()));
    const bool az = button == "azr2RadioButton";
    const QPointF newest(krw_encoder_calib::plotValue(az ? last.azR2Cos : last.elR1Cos),
                         krw_encoder_calib::plotValue(az ? last.azR2Sin : last.elR1Sin));
    QCOMPARE(later.back(), newest);
}

// The texts show the record: AZ its curPosY, EL its curPosX. The diagnostic
// output is on while the dialog is open; closing it switches the output off
// and the reads stop.
void TestEncoderCalibE2e::textsAndDiagnosticOutput()
{
    const zemsim::Control c = sim(*window);
    bool onWhileOpen = false;
    QStringList texts;
    TCKDIAGDATA last;
    QVERIFY(run([&](krw_encoder_calib *d) {
        QVERIFY(waitReads(3));
        onWhileOpen = c.diagnostics().diagnostic;
        last = c.diagnostics().last;
        for (const char *name : {"azTextBrowser", "elTextBrowser", "azdiffTextBrowser", "elDiffTextBrowser"})
            texts << in<QTextBrowser>(d, name)->toPlainText();
    }));
    QVERIFY(onWhileOpen);
    const auto general = [](float v) { return QStringLiteral("%1").arg(double(v)); };
    QCOMPARE(texts, (QStringList{general(last.curPosY), general(last.curPosX), general(last.azDiff),
                                 general(last.elDiff)}));
    const zemsim::DiagnosticsState state = c.diagnostics();
    QCOMPARE(state.diagnosticOn, 1);
    QCOMPARE(state.diagnosticOff, 1);
    QVERIFY(!state.diagnostic);
    const int polls = calls(c, "GetRTDiagData");
    progress::pass(50);
    QCOMPARE(calls(c, "GetRTDiagData"), polls);
}

// Every text and the selected head's newest point from a record whose
// every field shown has its own value: AZ shows curPosY, EL curPosX, the
// differences theirs, each the float in general format (6 digits); the
// point is the head's (cosine, sine) bytes, b as b below 128 and as b - 255
// from 128 on, over 255.
void TestEncoderCalibE2e::textsShowTheRecord_data()
{
    QTest::addColumn<QByteArray>("radio");
    QTest::addColumn<int>("cosine");
    QTest::addColumn<int>("sine");
    // The record's head bytes, below.
    QTest::newRow("AZ R1") << QByteArray("azr1RadioButton") << 66 << 155;
    QTest::newRow("AZ R2") << QByteArray("azr2RadioButton") << 200 << 77;
    QTest::newRow("EL R1") << QByteArray("elr1RadioButton") << 22 << 11;
    QTest::newRow("EL R2") << QByteArray("elr2RadioButton") << 44 << 133;
}

void TestEncoderCalibE2e::textsShowTheRecord()
{
    QFETCH(QByteArray, radio);
    QFETCH(int, cosine);
    QFETCH(int, sine);
    zemsim::Control c = sim(*window);
    c.setDiagnosticRecordEdit([](TCKDIAGDATA &d) {
        d.elR1Sin = 11;
        d.elR1Cos = 22;
        d.elR2Sin = 133;
        d.elR2Cos = 44;
        d.azR1Sin = 155;
        d.azR1Cos = 66;
        d.azR2Sin = 77;
        d.azR2Cos = 200;
        d.elDiff = 0.0123456f;
        d.azDiff = -3.5f;
        d.curPosX = 12.34567f;
        d.curPosY = -7.75f;
    });
    QStringList texts;
    QPointF newest;
    QString title;
    QVERIFY(run([&](krw_encoder_calib *d) {
        title = d->windowTitle();
        click(d, radio.constData());
        QVERIFY(waitReads(2));
        for (const char *name : {"azTextBrowser", "elTextBrowser", "azdiffTextBrowser", "elDiffTextBrowser"})
            texts << in<QTextBrowser>(d, name)->toPlainText();
        newest = plotted(d).back();
    }));
    QCOMPARE(title, QStringLiteral("Encoder Calibration"));
    const auto general = [](float v) { return QString::number(double(v), 'g', 6); };
    QCOMPARE(texts, (QStringList{general(-7.75f), general(12.34567f), general(-3.5f), general(0.0123456f)}));
    const auto scaled = [](int b) { return (b < 128 ? b : b - 255) / 255.0; };
    QCOMPARE(newest, QPointF(scaled(cosine), scaled(sine)));
}

// A refused code is said; a refused axis code ends its head command before
// the head code, which the tracker would refuse without it.
void TestEncoderCalibE2e::failuresSaid()
{
    zemsim::Control c = sim(*window);
    c.failNext("SetEncoderMode", ZS_INJECTED);
    QVERIFY(run([&](krw_encoder_calib *d) {
        click(d, "calButton");
        click(d, "calButton");
    }));
    std::vector<int> results;
    for (const zemsim::JournalEntry &e : entries(c, "SetEncoderMode"))
        results.push_back(e.result);
    QCOMPARE(results, (std::vector<int>{ZS_INJECTED, 0, 0}));
    QCOMPARE(c.encoders().calibrations[2], 1);
    const QStringList told = services->prompts().messageTexts();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith(QStringLiteral("Sending the encoder mode 19 failed")), qPrintable(told[0]));
}

// Without a tracker the dialog still opens, as its menu entry promises; its
// calls fail, each said once, and the figure stays at the centre.
void TestEncoderCalibE2e::opensWithoutATracker()
{
    closeWindow();
    buildWindow();
    const zemsim::Control c = sim(*window);
    QVERIFY(!c.connected());
    QVector<QPointF> points;
    QVERIFY(run([&](krw_encoder_calib *d) {
        QVERIFY(progress::waitFor([&] { return calls(c, "GetRTDiagData") >= 3; }, drive::kStepMs));
        click(d, "calButton");
        points = plotted(d);
    }));
    QCOMPARE(points, QVector<QPointF>(krw_encoder_calib::kHistory, QPointF()));
    QCOMPARE(calls(c, "SetEncoderMode"), 1);
    QStringList steps;
    for (const QString &text : services->prompts().messageTexts())
        steps << text.section(QStringLiteral(" failed"), 0, 0);
    QCOMPARE(steps, (QStringList{QStringLiteral("Reading the diagnostic record"),
                                 QStringLiteral("Sending the encoder mode 19")}));
    QCOMPARE(c.diagnostics().reads, 0);
}

// Bytes below 128 as they are, from 128 on less 255.
void TestEncoderCalibE2e::plotValue_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<double>("value");
    QTest::newRow("0x7F") << 0x7F << 127.0 / 255.0;
    QTest::newRow("0x80") << 0x80 << -127.0 / 255.0;
    QTest::newRow("0x00") << 0x00 << 0.0;
    QTest::newRow("0xFF") << 0xFF << 0.0;
}

void TestEncoderCalibE2e::plotValue()
{
    QFETCH(int, byte);
    QFETCH(double, value);
    QCOMPARE(krw_encoder_calib::plotValue(uint8_t(byte)), value);
}

// Opened again after a run on another head: AZ R1 is selected, the figure
// starts empty and takes AZ R1's points, the diagnostic output is on again
// and off once more at the end.
void TestEncoderCalibE2e::openedAgainStartsAfresh()
{
    zemsim::Control c = sim(*window);
    c.setDiagnosticRecordEdit([](TCKDIAGDATA &d) {
        d.azR1Cos = 66;
        d.azR1Sin = 155;
        d.elR2Cos = 44;
        d.elR2Sin = 133;
    });
    QVERIFY(run([&](krw_encoder_calib *d) {
        click(d, "elr2RadioButton");
        QVERIFY(waitReads(krw_encoder_calib::kHistory + 1));
    }));
    bool azR1 = false, otherHeads = true;
    QVector<QPointF> later;
    const int before = c.diagnostics().reads;
    int reads = 0;
    QVERIFY(run([&](krw_encoder_calib *d) {
        azR1 = in<QRadioButton>(d, "azr1RadioButton")->isChecked();
        otherHeads = in<QRadioButton>(d, "elr2RadioButton")->isChecked();
        QVERIFY(waitReads(2));
        // Only this dialog reads records, each on its own tick.
        later = plotted(d);
        reads = c.diagnostics().reads - before;
    }));
    QVERIFY(azR1);
    QVERIFY(!otherHeads);
    QVERIFY(reads >= 2 && reads < krw_encoder_calib::kHistory);
    const int fresh = krw_encoder_calib::kHistory - reads;
    QCOMPARE(later.mid(0, fresh), QVector<QPointF>(fresh, QPointF()));
    const QPointF azR1Point((66 / 255.0), (155 - 255) / 255.0);
    QCOMPARE(later.mid(fresh), QVector<QPointF>(reads, azR1Point));
    const zemsim::DiagnosticsState state = c.diagnostics();
    QCOMPARE(state.diagnosticOn, 2);
    QCOMPARE(state.diagnosticOff, 2);
    QVERIFY(!state.diagnostic);
}

QTEST_MAIN(TestEncoderCalibE2e)
#include "tst_encodercalib_e2e.moc"
