// The birdbath wizard's pages against the record the simulated tracker
// holds: every value a pick shows and logs, in millimetres and in inches
// chosen as on the Units page; a failed series and its start over for each
// size; which sizes the first page sends the tracker to; who may choose the
// scale bar; what Finish writes for each Apply box.
#include "common/progresswait.h"
#include "core/logfile.h"
#include "core/rights.h"
#include "core/textwidget.h"
#include "platform/manualclock.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "tests/common/birdbathdriver.h"
#include "tests/common/testmainwindow.h"
#include "tests/common/trackingrecord.h"
#include "wizards/distance/bbinputdist.h"
#include "wizards/distance/bbmeasout.h"
#include "wizards/distance/bbresultwzd.h"
#include "wizards/distance/bbtrkaligninsidewzd.h"
#include "wizards/distance/bbtrkalignsbarwzd.h"
#include "wizards/distance/bbtrkalignwzd.h"
#include "wizards/distance/birdbathwzd.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <array>
#include <cmath>
#include <memory>

namespace {

const char *const kLog = "birdbath.log";

QString readLog()
{
    g_logFile.stream()->flush();
    QFile f(QString::fromLatin1(kLog));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// A length the tracker gave in millimetres as the display shows it: an inch
// is 25.4 mm.
float shown(float mm, bool inch)
{
    return inch ? float(double(mm) / 25.4) : mm;
}

QString cell(double value)
{
    return QStringLiteral("%1").arg(value, 10, 'f', 3);
}

// The tracker locked on the SMR, its readings these.
REALTIME_INFO tracking(float x, float y, float z, float azimuth, float elevation, float distance)
{
    REALTIME_INFO r = trackingRecord();
    r.weatherStation = true;
    r.airTemperature = 20.0f;
    r.airPressure = 760.0f;
    r.admIntensity = 1.5f;
    r.x = x, r.y = y, r.z = z;
    r.azimuth = azimuth, r.elevation = elevation, r.distance = distance;
    return r;
}

QStringList tableColumn(QTableWidget *table, int column)
{
    QStringList out;
    for (int row = 0; row < 3; ++row)
        out << (table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("(empty)"));
    return out;
}

// Six picks as captured, target 1 and target 2 in turn along X: the first
// two pairs d1 and d2 apart, binary fractions that single precision holds
// exactly; the third pair, which counts for nothing, far off.
struct Series {
    double d1, d2;
    // The spread of the first two pairs: half their difference.
    float rms() const { return float(std::fabs(d2 - d1) * 0.5); }
    void queue(zemsim::Control &c) const
    {
        const double spacing[3] = {d1, d2, d1 + 100.0};
        for (int k = 0; k < 6; ++k)
            c.queueSamples(1, {12.5, -1.5, 2000.0, 1000.0 + (k % 2 ? spacing[k / 2] : 0.0), 250.5, -40.25});
    }
};

int journalMark(zemsim::Control c)
{
    const auto journal = c.journal();
    return journal.empty() ? 0 : int(journal.back().seq);
}

QStringList callsSince(zemsim::Control c, int mark, const std::string &name)
{
    QStringList out;
    for (const auto &e : c.journal())
        if (int(e.seq) > mark && e.name == name)
            out << QString::fromStdString(e.args);
    return out;
}

// The test's tracker and main window, the SMR in the nest of size, and the
// wizard built over them, not yet shown.
struct Rig {
    explicit Rig(int size = 0, bool inch = false)
    {
        homed = window.homeWithSmrIn(size);
        if (inch)
            window.useInch();
    }
    void build(int startPage = 0)
    {
        wz = std::make_unique<birdbathwzd>(&window);
        wz->setStartId(startPage);
    }
    zemsim::Control sim() { return tracker.control(); }
    QAbstractButton *button(QWizard::WizardButton b) { return wz->button(b); }

    TestTracker tracker;
    TestMainWindow window{tracker};
    bool homed = false;
    std::unique_ptr<birdbathwzd> wz;
};

} // namespace

class TestBirdbathEdges : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServices> services;

private slots:
    void init()
    {
        services = std::make_unique<TestServices>();
        services->clock().setScale(10);
        QVERIFY(g_logFile.open(kLog));
    }
    void cleanup()
    {
        g_logFile.close();
        services.reset();
    }

    // Each pick of a measuring page shows and logs the record the tracker
    // gave at the click: coordinates and the bar's distance in the display
    // unit, angles in degrees whatever the unit.
    void measuringPickValues_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("inch");
        for (int page : {3, 6, 10})
            for (bool inch : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("page %1, %2").arg(page).arg(inch ? "inch" : "mm")))
                    << page << inch;
    }
    void measuringPickValues()
    {
        QFETCH(int, page);
        QFETCH(bool, inch);
        Rig rig(0, inch);
        QVERIFY(rig.homed);
        rig.build(page);
        rig.wz->show();
        QCOMPARE(rig.wz->currentId(), page);
        const QWizard::WizardButton pick = page == 3 ? QWizard::CustomButton2 : QWizard::CustomButton3;
        const REALTIME_INFO picks[2] = {
            tracking(1234.5678f, -987.6543f, 45.6789f, 12.3456f, -3.2109f, 1500.25f),
            tracking(-2345.125f, 876.0625f, -12.875f, 101.75f, 4.125f, 3210.875f)};
        const int logged = readLog().size();
        for (const REALTIME_INFO &r : picks) {
            rig.sim().holdRealtimeRecord(r);
            rig.button(pick)->click();
        }
        const QString log = readLog().mid(logged);
        rig.sim().releaseRecords();

        auto *table = rig.wz->page(page)->findChild<QTableWidget *>(QStringLiteral("rtValue"));
        QVERIFY(table);
        const QString unit = inch ? QStringLiteral("inch") : QStringLiteral("mm");
        QString expectedLog;
        for (int k = 0; k < 2; ++k) {
            const REALTIME_INFO &r = picks[k];
            QStringList column;
            if (page == 10) {
                column << cell(r.azimuth) << cell(r.elevation) << cell(shown(r.distance, inch));
                if (k == 1)
                    expectedLog += QStringLiteral("Birdbath calibration measurement using scalebar\r\n");
                expectedLog += QStringLiteral("Target %1: Az = %2\t\tEl = %3\t\tDist = %4\r\n")
                                   .arg(k + 1)
                                   .arg(QString::number(double(r.azimuth), 'g', 6),
                                        QString::number(double(r.elevation), 'g', 6),
                                        QString::number(double(r.distance), 'g', 6));
            } else {
                column << cell(shown(r.x, inch)) << cell(shown(r.y, inch)) << cell(shown(r.z, inch));
                QString line = QStringLiteral("X = %1\t\tY = %2\t\tZ = %3")
                                   .arg(shown(r.x, inch), 12, 'f', 4)
                                   .arg(shown(r.y, inch), 12, 'f', 4)
                                   .arg(shown(r.z, inch), 12, 'f', 4);
                if (page == 3)
                    line += QStringLiteral("\t\tAZ = %1\t\tEL = %2")
                                .arg(r.azimuth, 12, 'f', 4)
                                .arg(r.elevation, 12, 'f', 4);
                expectedLog += line + QStringLiteral("\r\n");
            }
            QCOMPARE(tableColumn(table, k), column);
        }
        QCOMPARE(log, expectedLog);
        const QString lastRow =
            page == 10 ? QStringLiteral("Distance (%1)") : QStringLiteral("Coordinate Z(%1)");
        QCOMPARE(table->verticalHeaderItem(2)->text(), lastRow.arg(unit));
        rig.wz->reject();
    }

    // Each pick of an alignment page shows and logs the record the page read
    // last, and the check logs the divergences of the pair.
    void alignmentPickValues_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("inch");
        for (int page : {2, 5, 9})
            for (bool inch : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("page %1, %2").arg(page).arg(inch ? "inch" : "mm")))
                    << page << inch;
    }
    void alignmentPickValues()
    {
        QFETCH(int, page);
        QFETCH(bool, inch);
        Rig rig(0, inch);
        QVERIFY(rig.homed);
        QWizard wizard;
        QWizardPage *align = page == 2   ? static_cast<QWizardPage *>(new bbtrkalignwzd(&rig.window))
                             : page == 5 ? static_cast<QWizardPage *>(new bbtrkaligninsidewzd(&rig.window))
                                         : static_cast<QWizardPage *>(new bbtrkalignsbarwzd(&rig.window));
        wizard.setPage(page, align);
        wizard.setPage(page + 1, new QWizardPage);
        wizard.setStartId(page);
        wizard.show();
        BirdbathDriver d(nullptr, &rig.tracker.device);

        // Outside: 2.75 and 2.25 degrees apart; inside: half a turn less
        // 4.25; the bar: 85.75 degrees wide. All pass.
        const float az2 = page == 2 ? 15.25f : page == 5 ? 186.25f : 96.25f;
        const REALTIME_INFO picks[2] = {tracking(1234.5678f, -987.6543f, 45.6789f, 10.5f, -1.5f, 1500.25f),
                                        tracking(-2345.125f, 876.0625f, -12.875f, az2, 0.75f, 3210.875f)};
        const int logged = readLog().size();
        for (const REALTIME_INFO &r : picks) {
            rig.sim().holdRealtimeRecord(r);
            QVERIFY(d.polls());
            wizard.button(QWizard::CustomButton1)->click();
        }
        const QString log = readLog().mid(logged);
        rig.sim().releaseRecords();
        QTRY_VERIFY(wizard.button(QWizard::NextButton)->isEnabled());

        auto *table = align->findChild<QTableWidget *>();
        QString expected;
        for (int k = 0; k < 2; ++k) {
            const REALTIME_INFO &r = picks[k];
            const float x = shown(r.x, inch), y = shown(r.y, inch), z = shown(r.z, inch);
            expected += QStringLiteral("X = %1\tY = %2\tZ = %3\r\n")
                            .arg(x, 0, 'f', 3)
                            .arg(y, 0, 'f', 3)
                            .arg(z, 0, 'f', 3);
            const QStringList column =
                page == 9 ? QStringList{cell(r.azimuth), cell(r.elevation), cell(shown(r.distance, inch))}
                          : QStringList{cell(x), cell(y), cell(z)};
            QCOMPARE(tableColumn(table, k), column);
        }
        const float divAZ = page == 5 ? az2 - picks[0].azimuth - 180.0f : az2 - picks[0].azimuth;
        const float divEL = picks[1].elevation - picks[0].elevation;
        if (page == 2)
            expected += QStringLiteral("Tracker Outside Alignment: divAZ = %1\n"
                                       "Tracker Outside Alignment: divEL = %2\n"
                                       "Tracker outside alignment: Divergence Verified ---> TRUE\n")
                            .arg(divAZ, 10, 'f', 5)
                            .arg(divEL, 10, 'f', 5);
        else if (page == 5)
            expected += QStringLiteral("Tracker inside alignment: divAZ = %1\n"
                                       "Tracker inside alignment: divEL = %2\n"
                                       "Tracker inside alignment: Divergence Verified ---> TRUE\n")
                            .arg(divAZ, 10, 'f', 6)
                            .arg(divEL, 10, 'f', 6);
        else
            expected += QStringLiteral("Tracker scalebar alignment: Divergence Verified ---> TRUE\n");
        QCOMPARE(log, expected);
    }

    // A series spread 0.0059 mm fails for each size with its own start-over
    // text, and Next repeats that size at its nest without homing; a spread
    // of 0.0039 mm then passes and shows its spread in the display unit.
    void failedSeriesStartsOver_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("inch");
        QTest::addColumn<QString>("startOver");
        QTest::newRow("1.5\", mm") << 0 << false << "Start Over 1.5\" SMR";
        QTest::newRow("0.5\", inch") << 1 << true << "Start Over 0.5\" SMR";
        QTest::newRow("7/8\", mm") << 2 << false << "Start Over 7/8\" SMR";
    }
    void failedSeriesStartsOver()
    {
        QFETCH(int, size);
        QFETCH(bool, inch);
        QFETCH(QString, startOver);
        Rig rig(size, inch);
        QVERIFY(rig.homed);
        rig.build(3);
        const char *fields[3] = {"smrOneHalf", "smrHalf", "smrSevenEight"};
        for (int i = 0; i < 3; ++i)
            rig.wz->setField(QLatin1String(fields[i]), i == size);
        const Series failing{1000.0, 1000.0 + 3.0 / 256}, passing{1000.0, 1000.0 + 2.0 / 256};
        zemsim::Control c = rig.sim();
        failing.queue(c);
        passing.queue(c);
        rig.wz->show();
        BirdbathDriver d(rig.wz.get(), &rig.tracker.device);
        QCOMPARE(rig.wz->currentId(), 3);
        const QString names[3] = {"(1.5\")", "(0.5\")", "(7/8\")"};

        const int logged = readLog().size();
        QVERIFY2(d.series(QWizard::CustomButton2), qPrintable(d.failure));
        const QString rmsLine = QStringLiteral("Taking Outside Target Measurement: RMS Distance %1\r\n");
        QVERIFY(readLog().mid(logged).contains(rmsLine.arg(shown(failing.rms(), inch), 10, 'f', 6)));
        QCOMPARE(d.readout(3, "trk2Val"), startOver);
        QCOMPARE(d.readout(3, "trk1Val"), QStringLiteral("Pick 1 %1").arg(names[size]));
        auto *trk1 = rig.wz->page(3)->findChild<TextWidget *>(QStringLiteral("trk1Val"));
        auto *trk2 = rig.wz->page(3)->findChild<TextWidget *>(QStringLiteral("trk2Val"));
        QCOMPARE(trk1->textColor, QColor(Qt::red));
        QCOMPARE(trk2->textColor, QColor(Qt::red));
        QVERIFY(!rig.button(QWizard::CustomButton2)->isEnabled());

        // Next measures the same size again, at the nest the tracker is at.
        const int mark = journalMark(c);
        rig.button(QWizard::NextButton)->click();
        QCOMPARE(rig.wz->currentId(), 3);
        QVERIFY(callsSince(c, mark, "Home").isEmpty());
        QCOMPARE(rig.window.currentSmrIndex, size);
        QCOMPARE(trk2->text, QString());
        QVERIFY2(d.series(QWizard::CustomButton2), qPrintable(d.failure));
        QVERIFY(callsSince(c, mark, "Home").isEmpty());
        QCOMPARE(d.readout(3, "trk1Val"), QStringLiteral("%1").arg(shown(passing.rms(), inch), 10, 'f', 5));
        QCOMPARE(d.readout(3, "trk2Val"), QStringLiteral("%1 Done").arg(names[size]));
        QCOMPARE(trk1->textColor, QColor(Qt::green));
        QCOMPARE(rig.button(QWizard::CustomButton2)->text(), QStringLiteral("Done"));
        QCOMPARE(rig.wz->outsidePage()->distance(size), float((passing.d1 + passing.d2) * 0.5));
        rig.wz->reject();
    }

    // On the outside page a second click before the next reading is not a
    // pick; the inside and the scale-bar pages take it, a second copy of the
    // same reading, which fails their check.
    void secondClickBeforeTheNextReading_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("logged"); // after the two clicks
        QTest::newRow("outside") << 2 << "";
        QTest::newRow("inside") << 5 << "Tracker inside alignment: Divergence Verified ---> FALSE\n";
        QTest::newRow("scale bar") << 9 << "Tracker scalebar alignment: Divergence Verified ---> FALSE\n";
    }
    void secondClickBeforeTheNextReading()
    {
        QFETCH(int, page);
        QFETCH(QString, logged);
        Rig rig;
        QVERIFY(rig.homed);
        rig.build(page);
        rig.wz->show();
        BirdbathDriver d(rig.wz.get(), &rig.tracker.device);
        rig.sim().holdRealtimeRecord(tracking(100.0f, 200.0f, 0.0f, 10.5f, 0.0f, 223.6f));
        QVERIFY(d.polls());
        const int before = readLog().size();
        rig.button(QWizard::CustomButton1)->click();
        rig.button(QWizard::CustomButton1)->click();
        const QString log = readLog().mid(before);
        rig.sim().releaseRecords();
        QVERIFY(log.endsWith(logged));
        QCOMPARE(log.count(QStringLiteral("X = ")), page == 2 ? 1 : 2);
        QCOMPARE(d.readout(page, "trk1Val"), page == 2 ? QString() : QStringLiteral("Pick"));
        QVERIFY(!rig.button(QWizard::NextButton)->isEnabled());
        rig.wz->reject();
    }

    // The scale bar's length is a positive number of millimetres: zero and
    // less keep the page, anything above zero is taken.
    void barLengthMustBePositive_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("length");
        QTest::newRow("0") << "0" << 8 << 0.0;
        QTest::newRow("-0.001") << "-0.001" << 8 << 0.0;
        QTest::newRow("0.001") << "0.001" << 9 << 0.001;
        QTest::newRow("1000") << "1000" << 9 << 1000.0;
    }
    void barLengthMustBePositive()
    {
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(double, length);
        Rig rig;
        QVERIFY(rig.homed);
        rig.build(8);
        rig.wz->show();
        rig.wz->page(8)->findChild<QPlainTextEdit *>(QStringLiteral("inputDist"))->setPlainText(text);
        rig.button(QWizard::NextButton)->click();
        QCOMPARE(rig.wz->currentId(), page);
        QCOMPARE(services->prompts().messageTexts().size(), page == 8 ? 1 : 0);
        if (page == 9)
            QCOMPARE(qobject_cast<bbinputdist *>(rig.wz->page(8))->barLength, length);
        rig.wz->reject();
    }

    // The log head gives the air as the tracker reads it, in degrees Celsius
    // and mmHg, whatever units the display uses.
    void logHeadInTheTrackersUnits_data()
    {
        QTest::addColumn<bool>("otherUnits");
        QTest::newRow("mm, degrees C, mmHg") << false;
        QTest::newRow("inch, degrees F, Pa") << true;
    }
    void logHeadInTheTrackersUnits()
    {
        QFETCH(bool, otherUnits);
        Rig rig;
        QVERIFY(rig.homed);
        if (otherUnits)
            rig.window.chooseUnits(true, true, true);
        REALTIME_INFO air = tracking(0, 0, 158.762f, 0, 0, 158.762f);
        air.airTemperature = 21.375f;
        air.airPressure = 748.5f;
        rig.sim().holdRealtimeRecord(air);
        rig.build();
        rig.wz->show();
        const int before = readLog().size();
        rig.button(QWizard::NextButton)->click();
        QCOMPARE(rig.wz->currentId(), 1);
        rig.sim().releaseRecords();
        const QString head = readLog().mid(before);
        QVERIFY2(head.contains(QStringLiteral("Air Temperature-Centigrade : 21.375\n"
                                              "Air Pressure-mm/Hg : 748.5\n\n\n")),
                 qPrintable(head));
        rig.wz->reject();
    }

    // The conventional report holds the first chosen size: with 0.5" and
    // 7/8" chosen the 0.5" distances, in inches with four decimals.
    void conventionalReportOfTheFirstSize()
    {
        Rig rig(1, true);
        QVERIFY(rig.homed);
        // Outside 0.5", outside 7/8", inside 0.5", inside 7/8".
        const Series series[4] = {{1000.0, 1000.0 + 2.0 / 256},
                                  {1000.25, 1000.25},
                                  {1000.0078125, 1000.0078125 + 1.0 / 256},
                                  {1000.25, 1000.25 + 1.0 / 256}};
        zemsim::Control c = rig.sim();
        for (const Series &s : series)
            s.queue(c);
        rig.build();
        rig.wz->show();
        BirdbathDriver d(rig.wz.get(), &rig.tracker.device);
        QVERIFY2(d.runConventional({{false, true, true}}), qPrintable(d.failure));
        const float outside = float((series[0].d1 + series[0].d2) * 0.5);
        const float inside = float((series[2].d1 + series[2].d2) * 0.5);
        const auto inches = [](float mm) { return QStringLiteral("%1").arg(shown(mm, true), 12, 'f', 4); };
        const int before = rig.window.report.text.size();
        rig.button(QWizard::FinishButton)->click();
        const QString report = rig.window.report.text.mid(before);
        QVERIFY2(report.contains(QStringLiteral("<th>Targets Outside Distance(inch)</th><th>Targets Inside "
                                                "Distance(inch)</th></tr><tr><td>%1</td><td>%2</td></tr>")
                                     .arg(inches(outside), inches(inside))),
                 qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("Difference: (Outside Dist - Inside Dist)(inch) : %1")
                                    .arg(inches(outside - inside))));
    }

    // The scale-bar method is open to the administrator and to a user with
    // the custom scale-bar right, each alone; to nobody else.
    void scaleBarMethodOffered_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<int>("customFlags");
        QTest::addColumn<bool>("offered");
        QTest::newRow("neither") << false << 0 << false;
        QTest::newRow("other custom rights")
            << false << int(Rights::CustomAdmCalibration | Rights::CustomPidTuning) << false;
        QTest::newRow("administrator alone") << true << 0 << true;
        QTest::newRow("scale-bar right alone") << false << int(Rights::CustomBirdbathScalebar) << true;
        QTest::newRow("both") << true << int(Rights::CustomBirdbathScalebar) << true;
    }
    void scaleBarMethodOffered()
    {
        QFETCH(bool, admin);
        QFETCH(int, customFlags);
        QFETCH(bool, offered);
        Rig rig;
        rig.window.admin = admin;
        rig.window.customFlags = customFlags;
        rig.build();
        auto *scaleBar = rig.wz->page(0)->findChild<QRadioButton *>(QStringLiteral("radScalebar"));
        QCOMPARE(scaleBar->isEnabled(), offered);
    }

    // Next on the first page sends the tracker to the nest of the first
    // chosen size in the order 1.5", 0.5", 7/8", once, and only when it is
    // not there already; without a size it stays and sends nothing.
    void firstPageHomes_data()
    {
        QTest::addColumn<int>("nest"); // where the tracker is homed
        QTest::addColumn<QList<bool>>("sizes");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("homes");
        QTest::addColumn<int>("index");
        QTest::newRow("none") << 0 << QList<bool>{false, false, false} << 0 << QStringList{} << 0;
        QTest::newRow("1.5\" at its nest") << 0 << QList<bool>{true, true, true} << 1 << QStringList{} << 0;
        QTest::newRow("0.5\" alone") << 0 << QList<bool>{false, true, false} << 1 << QStringList{"1"} << 1;
        QTest::newRow("0.5\" before 7/8\"")
            << 0 << QList<bool>{false, true, true} << 1 << QStringList{"1"} << 1;
        QTest::newRow("7/8\" alone") << 0 << QList<bool>{false, false, true} << 1 << QStringList{"2"} << 2;
        QTest::newRow("1.5\" from the 0.5\" nest")
            << 1 << QList<bool>{true, false, true} << 1 << QStringList{"0"} << 0;
    }
    void firstPageHomes()
    {
        QFETCH(int, nest);
        QFETCH(QList<bool>, sizes);
        QFETCH(int, page);
        QFETCH(QStringList, homes);
        QFETCH(int, index);
        Rig rig(nest);
        QVERIFY(rig.homed);
        rig.build();
        rig.wz->show();
        BirdbathDriver d(rig.wz.get(), &rig.tracker.device);
        QVERIFY(d.chooseSizes({{sizes[0], sizes[1], sizes[2]}}));
        const int mark = journalMark(rig.sim());
        d.next();
        QCOMPARE(rig.wz->currentId(), page);
        QCOMPARE(callsSince(rig.sim(), mark, "Home"), homes);
        QCOMPARE(rig.window.currentSmrIndex, index);
        QCOMPARE(services->prompts().messageTexts().size(), page == 0 ? 1 : 0);
        rig.wz->reject();
    }

    // Finish writes the correction of each size whose Apply box is ticked,
    // and only those; the air temperature the tracker reads goes with the
    // calibration in degrees Celsius whatever the display unit, and the
    // file is uploaded and the tracker homed also with every box cleared.
    void applyBoxesChooseWhatIsWritten_data()
    {
        QTest::addColumn<QList<bool>>("cleared"); // of the three chosen sizes
        QTest::addColumn<bool>("fahrenheit");
        QTest::newRow("all applied") << QList<bool>{false, false, false} << false;
        QTest::newRow("0.5\" cleared, Fahrenheit") << QList<bool>{false, true, false} << true;
        QTest::newRow("1.5\" and 7/8\" cleared") << QList<bool>{true, false, true} << false;
        QTest::newRow("all cleared") << QList<bool>{true, true, true} << false;
    }
    void applyBoxesChooseWhatIsWritten()
    {
        QFETCH(QList<bool>, cleared);
        QFETCH(bool, fahrenheit);
        Rig rig;
        QVERIFY(rig.homed);
        if (fahrenheit)
            rig.window.chooseUnits(false, true, true);
        rig.build(11);
        for (const char *field : {"smrOneHalf", "smrHalf", "smrSevenEight"})
            rig.wz->setField(QLatin1String(field), true);
        REALTIME_INFO weather = tracking(0, 0, 158.762f, 0, 0, 158.762f);
        weather.airTemperature = 23.625f;
        rig.sim().holdRealtimeRecord(weather);
        rig.wz->show();
        QCOMPARE(rig.wz->currentId(), 11);
        const char *boxes[3] = {"checkBox_oneHalfSMR", "checkBox_halfSMR", "checkBox_sevenEightSMR"};
        QStringList written;
        for (int i = 0; i < 3; ++i) {
            auto *box = rig.wz->page(11)->findChild<QCheckBox *>(QLatin1String(boxes[i]));
            QVERIFY(box->isEnabled() && box->isChecked());
            if (cleared[i])
                box->click();
            else
                written << QStringLiteral("%1, %2")
                               .arg(QString::number(double(rig.wz->resultPage()->correction(i)), 'g', 6))
                               .arg(i);
            QCOMPARE(rig.wz->resultPage()->apply(i), !cleared[i]);
        }
        const int mark = journalMark(rig.sim());
        const int before = rig.window.report.text.size();
        rig.button(QWizard::FinishButton)->click();
        QVERIFY(!rig.wz->isVisible());
        rig.sim().releaseRecords();
        zemsim::Control c = rig.sim();
        QCOMPARE(callsSince(c, mark, "updateBirdBathCalibTemp"), QStringList{"23.625, 0"});
        QCOMPARE(callsSince(c, mark, "updateBirdBathCalib"), written);
        QCOMPARE(callsSince(c, mark, "uploadPRMFile").size(), 1);
        QCOMPARE(callsSince(c, mark, "Home"), QStringList{"0"});
        QCOMPARE(
            rig.window.report.text.mid(before).count(QStringLiteral("Operation : Birdbath Calibration.")), 1);
    }
};

QTEST_MAIN(TestBirdbathEdges)
#include "tst_birdbathedges.moc"
