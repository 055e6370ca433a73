// What the main window writes to the tracker log, set against the tracker's
// own record and the program's clock: the home position a procedure starts
// from (in millimetres and degrees whatever units the user chose), and the
// times of the connection and disconnection heads.
#include "app/procedurefactory.h"
#include "common/progresswait.h"
#include "core/logfile.h"
#include "core/memfile.h"
#include "core/reportpage.h"
#include "core/reportwizard.h"
#include "fakeprocedures.h"
#include "unitspage.h"

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using namespace mwtest;

class TestMainWindowEdges : public QObject, protected FakeProceduresRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { closeAll(); }
    void homePositionLogIsTheTrackersRecord_data();
    void homePositionLogIsTheTrackersRecord();
    void connectionHeadsCarryTheClock();
    void reportRunTwiceShowsFreshWeather_data();
    void reportRunTwiceShowsFreshWeather();
};

void TestMainWindowEdges::init()
{
    openServices();
    // Every calibration is open to the built-in administrator.
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
}

void TestMainWindowEdges::homePositionLogIsTheTrackersRecord_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("startLine");
    QTest::addColumn<bool>("inch"); // with inch also Fahrenheit and Pa
    QTest::newRow("birdbath, mm") << QByteArray("birdbathcalib")
                                  << "Birdbath Calibration started at: " << false;
    QTest::newRow("birdbath, inch") << QByteArray("birdbathcalib")
                                    << "Birdbath Calibration started at: " << true;
    QTest::newRow("one-point QVC, inch") << QByteArray("onePointQVC") << "One Point QVC started at: " << true;
    QTest::newRow("full QVC, mm") << QByteArray("startQVC") << "\n\n\n Full QVC started at: " << false;
}

// The line after the start line gives the azimuth, elevation and laser
// distance the tracker reports after the home, six significant digits each,
// as the tracker gives them: the display units change nothing here.
void TestMainWindowEdges::homePositionLogIsTheTrackersRecord()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, startLine);
    QFETCH(bool, inch);
    start(true);
    if (QTest::currentTestFailed())
        return;
    if (inch)
        QVERIFY(units::chooseAll(*window, true, true, true));
    const float az = 123.4567f, el = -12.34567f, distance = 2345.678f;
    REALTIME_INFO rec;
    rec.clear();
    rec.operationMode = ModeTrack;
    rec.timeStamp = 515151;
    rec.azimuth = az;
    rec.elevation = el;
    rec.distance = distance;
    rec.x = 1.0f; // other fields that must not stand in for these
    rec.y = 2.0f;
    rec.z = 3.0f;
    rec.admDistance = 4.0f;
    sim(*window).holdRealtimeRecord(rec);

    QVERIFY(QMetaObject::invokeMethod(window, slot.constData()));
    QTRY_VERIFY_WITH_TIMEOUT(!factory->executed.isEmpty(), 10000);

    const QString log = readFile(QStringLiteral("123456.log"));
    const QString home = QStringLiteral("Home Position AZ = %1deg,  EL = %2deg and Laser Distance = %3mm\n\n")
                             .arg(QString::number(double(az), 'g', 6), QString::number(double(el), 'g', 6),
                                  QString::number(double(distance), 'g', 6));
    QCOMPARE(home,
             QStringLiteral(
                 "Home Position AZ = 123.457deg,  EL = -12.3457deg and Laser Distance = 2345.68mm\n\n"));
    const int started = log.indexOf(startLine + QStringLiteral("14:7:9, 3/5/2024\n"));
    QVERIFY2(started >= 0, qPrintable(log));
    QCOMPARE(log.mid(log.indexOf(QLatin1Char('\n'), started + startLine.size()) + 1, home.size()), home);
}

// The heads carry the time and date of the program's clock when the
// connection is made and when it ends, without leading zeros.
void TestMainWindowEdges::connectionHeadsCarryTheClock()
{
    services->clock().setNow(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
    start(true);
    if (QTest::currentTestFailed())
        return;
    services->clock().setNow(QDateTime(QDate(2026, 11, 12), QTime(10, 0, 59)));
    QCOMPARE(window->connectDisconnect(), 0);
    QVERIFY(!window->connectedReady);

    const QString log = readFile(QStringLiteral("123456.log"));
    QVERIFY2(log.startsWith(QStringLiteral("Device connected at : 9:5:7, 3/4/2026\n\n\n")), qPrintable(log));
    QVERIFY2(log.endsWith(QStringLiteral("Device Disconnected at : 10:0:59, 11/12/2026\n\n\n")),
             qPrintable(log));
}

void TestMainWindowEdges::reportRunTwiceShowsFreshWeather_data()
{
    QTest::addColumn<bool>("secondUnits"); // inch, Fahrenheit and Pa, else mm, Celsius and mmHg
    QTest::newRow("mm, C, mmHg") << false;
    QTest::newRow("inch, F, Pa") << true;
}

// Generate Report twice in one run: each report reads the weather the tracker
// gives at that moment (pressure in the unit chosen, 133.322 Pa to the mmHg;
// the temperature always in Celsius) and shows every section of the run.
void TestMainWindowEdges::reportRunTwiceShowsFreshWeather()
{
    QFETCH(bool, secondUnits);
    start(true);
    if (QTest::currentTestFailed())
        return;
    window->setProcedureFactory(std::make_unique<ProcedureFactory>());
    if (secondUnits)
        QVERIFY(units::chooseAll(*window, true, true, true));

    struct Weather {
        float temperature, pressure, humidity;
        QString section;
    };
    const QList<Weather> runs{
        {21.25f, 745.5f, 38.5f, QStringLiteral("<html><body><b>FIRST SECTION</b></body></html>")},
        {19.75f, 760.25f, 41.0f, QStringLiteral("<html><body><b>SECOND SECTION</b></body></html>")}};
    for (int i = 0; i < runs.size(); ++i) {
        const Weather &w = runs[i];
        REALTIME_INFO rec;
        rec.clear();
        rec.operationMode = ModeTrack;
        rec.timeStamp = 626262 + i;
        rec.weatherStation = true;
        rec.airTemperature = w.temperature;
        rec.airPressure = w.pressure;
        rec.airHumidity = w.humidity;
        rec.materialTemperature = 99.0f; // not the air's
        sim(*window).holdRealtimeRecord(rec);
        window->reportBuffer()->append(w.section);

        QString weather, shown;
        QTimer::singleShot(0, [&] {
            auto *wizard = qobject_cast<newreport *>(QApplication::activeModalWidget());
            QVERIFY(wizard);
            weather = wizard->reportPage()->realtimeInformation();
            shown = wizard->reportPage()->reportView()->toPlainText();
            wizard->reject();
        });
        QTest::mouseClick(child<QPushButton>(*window, "push_report"), Qt::LeftButton);

        const double pressure = secondUnits ? double(w.pressure) * 133.322 : double(w.pressure);
        const QString expected = QStringLiteral("Air Temperature(C)\t\t%1<br/>Air Pressure(%2)\t\t%3<br/>"
                                                "Air Humidity(%)\t\t%4<br/><br/></body></html>")
                                     .arg(double(w.temperature), 6, 'f', 2)
                                     .arg(secondUnits ? QStringLiteral("Pa") : QStringLiteral("mmHg"))
                                     .arg(pressure, 6, 'f', 2)
                                     .arg(QString::number(double(w.humidity), 'g', 6));
        QVERIFY2(weather.endsWith(expected), qPrintable(weather));
        const int first = shown.indexOf(QStringLiteral("FIRST SECTION"));
        QVERIFY(first > shown.indexOf(QStringLiteral("REALTIME INFORMATION")));
        QCOMPARE(shown.indexOf(QStringLiteral("SECOND SECTION")) > first, i == 1);
        QCOMPARE(shown.count(QStringLiteral("FIRST SECTION")), 1);
    }
}

QTEST_MAIN(TestMainWindowEdges)
#include "tst_mainwindow_edges.moc"
