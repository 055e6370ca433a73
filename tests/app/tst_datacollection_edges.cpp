// The data collection wizards at their edges, from the main window against
// the deterministic tracker: the live readout of the static and sigma pages
// against a held record in both unit sets and in each colour, the intro
// pages' numbers just inside their limits and what they hand the tracker,
// and a second Start of the dynamic wizard.
#include "common/progresswait.h"
#include "core/acformatlabel.h"
#include "core/coordinatedisplay.h"
#include "datacollection/dynamicmeasure.h"
#include "datacollection/sigmameasure.h"
#include "datacollection/staticmeasure.h"
#include "measurementdrivers.h"

#include <QtTest>

using namespace mwtest;
using namespace measure;
using namespace measure::wizards;

namespace {

REALTIME_INFO record(int mode, bool distanceError)
{
    REALTIME_INFO rt;
    rt.clear();
    rt.operationMode = mode;
    rt.distanceError = distanceError;
    rt.trueIfm = true;
    rt.distance = 2345.6789f;
    rt.azimuth = -41.2345f;
    rt.elevation = 7.6543f;
    rt.admIntensity = 1.0f;
    return rt;
}

QStringList readouts(CoordinateDisplay *display)
{
    QStringList texts;
    for (int i = 0; i < 3; ++i)
        texts << display->readout(i)->currentText().trimmed();
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Wizard)

class TestDataCollectionEdges : public QObject, public WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { closeAll(); }
    void liveReadoutShowsTheRecord_data();
    void liveReadoutShowsTheRecord();
    void introTakesItsEdges_data();
    void introTakesItsEdges();
    void dynamicSecondStartReplacesTheFirst();

private:
    void open();
    bool runWizard(Wizard wizard, std::function<void(QWizard *)> drive);
};

void TestDataCollectionEdges::init()
{
    openServices();
    services->clock().setScale(10);
}

void TestDataCollectionEdges::open()
{
    buildWindow([](zemsim::Control &c) { exact(c); });
    QVERIFY(connectAndSettle(*window));
}

bool TestDataCollectionEdges::runWizard(Wizard wizard, std::function<void(QWizard *)> drive)
{
    return measure::runWizard(*window, wizard, std::move(drive));
}

void TestDataCollectionEdges::liveReadoutShowsTheRecord_data()
{
    QTest::addColumn<Wizard>("wizard");
    QTest::addColumn<bool>("inch");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("distanceError");
    QTest::addColumn<QColor>("colour");
    const QColor white(Qt::white), cyan(Qt::cyan);
    QTest::newRow("static, mm, tracking") << Static << false << int(ModeTrack) << false << white;
    QTest::newRow("static, inch, tracking") << Static << true << int(ModeTrack) << false << white;
    QTest::newRow("sigma, mm, tracking") << Sigma << false << int(ModeTrack) << false << white;
    QTest::newRow("sigma, inch, tracking") << Sigma << true << int(ModeTrack) << false << white;
    // Each half of "tracking" alone.
    QTest::newRow("static, distance error") << Static << false << int(ModeTrack) << true << cyan;
    QTest::newRow("static, in Track_Idle") << Static << false << int(ModeTrackIdle) << false << cyan;
    QTest::newRow("sigma, distance error") << Sigma << true << int(ModeTrack) << true << cyan;
    QTest::newRow("sigma, idle") << Sigma << true << int(ModeIdle) << false << cyan;
}

// Azimuth and elevation as read, the distance in the unit chosen on the
// Units page, with its decimals; white only while the tracker tracks
// without a distance error.
void TestDataCollectionEdges::liveReadoutShowsTheRecord()
{
    QFETCH(Wizard, wizard);
    QFETCH(bool, inch);
    QFETCH(int, mode);
    QFETCH(bool, distanceError);
    QFETCH(QColor, colour);
    open();
    if (inch)
        QVERIFY(chooseUnits(*window, 1, 0));
    const REALTIME_INFO held = record(mode, distanceError);
    const int decimals = inch ? 4 : 3;
    const double distance = inch ? double(float(double(held.distance) / 25.4)) : double(held.distance);
    const QStringList expected{QString::number(double(held.azimuth), 'f', decimals),
                               QString::number(double(held.elevation), 'f', decimals),
                               QString::number(distance, 'f', decimals)};
    QStringList seen;
    QColor seenColour;
    QVERIFY(runWizard(wizard, [&](QWizard *wz) {
        if (!introduce(wz, {QStringLiteral("3"), QStringLiteral("1")}))
            return;
        auto *display = wz->currentPage()->findChild<CoordinateDisplay *>(QStringLiteral("rt_value"));
        sim(*window).holdRealtimeRecord(held);
        static_cast<void>(progress::waitFor(
            [&] { return readouts(display) == expected && display->textColour() == colour; }, kStepMs));
        seen = readouts(display);
        seenColour = display->textColour();
        wz->reject();
    }));
    QCOMPARE(seen, expected);
    QCOMPARE(seenColour, colour);
}

void TestDataCollectionEdges::introTakesItsEdges_data()
{
    QTest::addColumn<Wizard>("wizard");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("page");       // where Next leads
    QTest::addColumn<QString>("handed"); // what the start hands the tracker
    // Static: the capture starts with the page, sample points as its count,
    // the period as its rate.
    QTest::newRow("static, 1 point, 1 s")
        << Static << QStringList{"1", "1"} << 1 << "mode 2, count 1, rate 1";
    // Sigma: the period from 1 to 10 s, in ms; the band unchecked.
    QTest::newRow("sigma, 1 s") << Sigma << QStringList{"3", "1"} << 1 << "periodMs=1000, band=3, flag=false";
    QTest::newRow("sigma, 10 s") << Sigma << QStringList{"3", "10"} << 1
                                 << "periodMs=10000, band=3, flag=false";
    QTest::newRow("sigma, band 7") << Sigma << QStringList{"7", "2"} << 1
                                   << "periodMs=2000, band=7, flag=false";
    QTest::newRow("sigma, band not a number")
        << Sigma << QStringList{"x", "2"} << 1 << "periodMs=2000, band=0, flag=false";
    // TTL: one point is enough.
    QTest::newRow("TTL, 1 point") << Ttl << QStringList{"1"} << 1 << "mode 13, count 1, rate 0";
    // Dynamic: 1 to 1000 a second, the divider 1000 over the rate in whole numbers.
    QTest::newRow("dynamic, 1 a second")
        << Dynamic << QStringList{"1", "1"} << 1 << "mode 10, count 1, rate 1000";
    QTest::newRow("dynamic, 3 a second")
        << Dynamic << QStringList{"5", "3"} << 1 << "mode 10, count 5, rate 333";
    QTest::newRow("dynamic, 7 a second")
        << Dynamic << QStringList{"5", "7"} << 1 << "mode 10, count 5, rate 142";
    QTest::newRow("dynamic, 1000 a second")
        << Dynamic << QStringList{"5", "1000"} << 1 << "mode 10, count 5, rate 1";
    QTest::newRow("dynamic, 0 a second") << Dynamic << QStringList{"5", "0"} << 0 << "";
}

// Next at each side of an intro page's limits, and the start's arguments
// when it leads on: the measuring page shown (static), Trigger (sigma) or
// Start (TTL, dynamic).
void TestDataCollectionEdges::introTakesItsEdges()
{
    QFETCH(Wizard, wizard);
    QFETCH(QStringList, values);
    QFETCH(int, page);
    QFETCH(QString, handed);
    open();
    int reached = -1;
    QVERIFY(runWizard(wizard, [&](QWizard *wz) {
        const QList<QLineEdit *> boxes = wz->page(0)->findChildren<QLineEdit *>();
        for (int i = 0; i < values.size(); ++i)
            boxes[i]->setText(values[i]);
        wz->button(QWizard::NextButton)->click();
        reached = wz->currentId();
        if (reached == 1 && wizard != Static && drive::waitEnabled(custom(wz)))
            custom(wz)->click();
        wz->reject();
    }));
    QCOMPARE(reached, page);
    QString seen;
    if (wizard == Sigma) {
        const auto starts = entries(sim(*window), "startSigmaMeasure");
        seen = starts.empty() ? QString() : QString::fromStdString(starts.front().args);
    } else if (calls(sim(*window), "TrackerCapturingOperation") > 0) {
        const zemsim::CaptureState c = sim(*window).capture();
        seen = QStringLiteral("mode %1, count %2, rate %3").arg(c.mode).arg(c.count).arg(c.rate);
    }
    QCOMPARE(seen, handed);
}

// A second Start after a complete capture: a new capture with its own start
// time; Save writes its samples, none of the first.
void TestDataCollectionEdges::dynamicSecondStartReplacesTheFirst()
{
    open();
    constexpr int kPoints = 5;
    const QString path = services->filePath(QStringLiteral("second.csv"));
    services->prompts().queueSaveFileName(path);
    // Time stamp, X, Y, Z, air temperature, air pressure.
    const auto word = [](int k, int column) {
        const double values[6] = {7000.0 + k, 1000.5 + k, -200.25 - k, 33.125 + k, 21.5, 750.25};
        return values[column];
    };
    QString failure;
    QVERIFY(
        fromMenu<datacollection::dynamicWzd>(*window, "actionDynamic", [&](datacollection::dynamicWzd *wz) {
            if (!introduce(wz, {QString::number(kPoints), QStringLiteral("100")}))
                return void(failure = QStringLiteral("intro page"));
            auto *page = static_cast<datacollection::dynamicMeasure *>(wz->measurePage());
            for (int run = 0; run < 2; ++run) {
                if (!drive::waitEnabled(custom(wz)))
                    return void(failure = QStringLiteral("no Start %1").arg(run + 1));
                if (run == 1) {
                    services->clock().advanceMs(2500);
                    for (int k = 0; k < kPoints; ++k) {
                        std::vector<double> words;
                        for (int column = 0; column < 6; ++column)
                            words.push_back(word(k, column));
                        sim(*window).queueSamples(1, words);
                    }
                }
                custom(wz)->click();
                if (!progress::waitWhileProgressing(
                        [&] { return page->fifoCount() == kPoints && custom(wz)->isEnabled(); },
                        [&] { return std::make_pair(page->fifoCount(), custom(wz)->isEnabled()); }))
                    return void(failure = QStringLiteral("capture %1 not complete").arg(run + 1));
            }
            save(wz);
        }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(sim(*window).capture().starts, 2);
    const QStringList rows = lines(path);
    QCOMPARE(rows.size(), 5 + kPoints);
    QCOMPARE(rows[0], QStringLiteral("Data collection started time,03-05-2024 14:07:11:500 "));
    QCOMPARE(rows[1], QStringLiteral("Air_Temp(C),%1").arg(word(1, 4), 15, 'f', 5));
    QCOMPARE(rows[2], QStringLiteral("Air_Pressure(mmHg),%1").arg(word(1, 5), 15, 'f', 5));
    for (int k = 0; k < kPoints; ++k) {
        QString expected = QString::number(int(word(k, 0))) + QLatin1Char(',');
        for (int column = 1; column <= 3; ++column)
            expected += QStringLiteral("%1,").arg(double(float(word(k, column))), 15, 'f', 5);
        QCOMPARE(rows[5 + k], expected);
    }
}

QTEST_MAIN(TestDataCollectionEdges)
#include "tst_datacollection_edges.moc"
