// What the volumetric and sight checks show and log of the tracker's live
// record, against a record the simulated tracker holds: the home position
// the full and the one-point QVC log before their wizards, the distance and
// elevation on a QVC position page, the live position on the two sight
// measurement pages and the one-point page's 2000 mm gate, in millimetres
// and in inches chosen on the Units page.
#include "common/progresswait.h"
#include "core/acformatlabel.h"
#include "core/coordinatedisplay.h"
#include "core/logfile.h"
#include "sightdriver.h"
#include "unitspage.h"
#include "wizards/volumetric/qvcpospage.h"
#include "wizards/volumetric/qvcwizard.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QtTest>

using namespace mwtest;

namespace {

const char kLog[] = "123456.log";

QString logText()
{
    g_logFile.stream()->flush();
    return readFile(QString::fromLatin1(kLog));
}

// The tracker following the SMR at rest: every value shown differs, none
// near a rounding edge of the decimals shown.
REALTIME_INFO tracking(float distance, float azimuth, float elevation)
{
    REALTIME_INFO rt;
    rt.clear();
    rt.operationMode = ModeTrack;
    rt.trueIfm = true;
    rt.weatherStation = true;
    rt.airTemperature = 20.5f;
    rt.airPressure = 745.25f;
    rt.distance = distance;
    rt.azimuth = azimuth;
    rt.elevation = elevation;
    rt.x = 100.0f;
    rt.y = distance;
    rt.z = 10.0f;
    rt.admDistance = distance;
    rt.admIntensity = 1.0f;
    rt.laserIntensity = 1.0f;
    return rt;
}

// A value shown in a field of width with the decimals of the unit.
QString shown(double value, int width, int decimals)
{
    return QStringLiteral("%1").arg(value, width, 'f', decimals);
}

void unitRows()
{
    QTest::addColumn<bool>("inch");
    QTest::newRow("mm") << false;
    QTest::newRow("inch") << true;
}

// The text item of the scene whose text starts with prefix.
QString sceneText(QGraphicsView *view, const QString &prefix)
{
    for (QGraphicsItem *item : view->scene()->items())
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            if (text->toPlainText().startsWith(prefix))
                return text->toPlainText();
    return QString();
}

QStringList readouts(const CoordinateDisplay *display)
{
    QStringList texts;
    for (int i = 0; i < 3; ++i)
        texts << display->readout(i)->currentText();
    return texts;
}

} // namespace

class TestVolumetricValues : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void homePositionLoggedAsRead_data();
    void homePositionLoggedAsRead();
    void positionPageShowsTheRecord_data();
    void positionPageShowsTheRecord();
    void sightPagesShowTheRecord_data();
    void sightPagesShowTheRecord();
    void onePointGateOnMillimetres_data();
    void onePointGateOnMillimetres();

private:
    enum Check { FullQvc, OnePoint, FrontBack };
    void open(bool inch);
    // The check from its menu entry, drive run inside its wizard's modal
    // loop; true once the procedure has ended.
    bool run(Check check, const std::function<void(QWizard *)> &drive);
};

void TestVolumetricValues::init()
{
    openServices();
    services->clock().setScale(10);
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
}

void TestVolumetricValues::cleanup()
{
    if (window && QTest::currentTestFailed())
        drive::printTrace(sim(*window));
    closeAll();
    g_logFile.close();
}

void TestVolumetricValues::open(bool inch)
{
    buildWindow();
    QVERIFY(connectAndSettle(*window));
    QVERIFY(units::chooseLength(*window, inch));
}

bool TestVolumetricValues::run(Check check, const std::function<void(QWizard *)> &drive)
{
    const auto menu = [&](auto *driver, const char *action) {
        act(*window, action)->trigger();
        return progress::waitFor([&] { return driver->ran() && !window->procedureRunning; }, drive::stepMs);
    };
    switch (check) {
    case FullQvc: {
        drive::WhenShown<QvcWizard> driver(*window, drive);
        return menu(&driver, "action_Qvc");
    }
    case OnePoint: {
        drive::WhenShown<OnePtQvcWzd> driver(*window, drive);
        return menu(&driver, "actionOne_Point_QVC");
    }
    case FrontBack: {
        drive::WhenShown<FbCheck> driver(*window, drive);
        return menu(&driver, "actionFront_Back_Sight_Check");
    }
    }
    return false;
}

void TestVolumetricValues::homePositionLoggedAsRead_data()
{
    QTest::addColumn<bool>("onePoint");
    QTest::addColumn<bool>("inch");
    QTest::newRow("full QVC, mm") << false << false;
    QTest::newRow("full QVC, inch") << false << true;
    QTest::newRow("one-point QVC, mm") << true << false;
    QTest::newRow("one-point QVC, inch") << true << true;
}

// The record read once the home has reported: its angles and its distance
// in millimetres whatever the display unit, six significant digits each.
void TestVolumetricValues::homePositionLoggedAsRead()
{
    QFETCH(bool, onePoint);
    QFETCH(bool, inch);
    open(inch);
    const REALTIME_INFO held = tracking(158.7625f, -123.45678f, 12.345678f);
    sim(*window).holdRealtimeRecord(held);
    const qint64 before = logText().size();
    QVERIFY(run(onePoint ? OnePoint : FullQvc, [](QWizard *wz) { wz->reject(); }));
    const QString log = logText().mid(int(before));
    const QString start = onePoint ? QStringLiteral("One Point QVC started at: 14:7:9, 3/5/2024\n")
                                   : QStringLiteral("\n\n\n Full QVC started at: 14:7:9, 3/5/2024\n");
    const QString line = QStringLiteral("Home Position AZ = %1deg,  EL = %2deg and Laser Distance = %3mm\n")
                             .arg(QString::number(double(held.azimuth), 'g', 6),
                                  QString::number(double(held.elevation), 'g', 6),
                                  QString::number(double(held.distance), 'g', 6));
    QVERIFY2(log.contains(start + line), qPrintable(log));
}

void TestVolumetricValues::positionPageShowsTheRecord_data()
{
    unitRows();
}

// Page A's distance in the display unit, the elevation in degrees, both
// with the display's decimals, black while the SMR is at the position.
void TestVolumetricValues::positionPageShowsTheRecord()
{
    QFETCH(bool, inch);
    open(inch);
    const REALTIME_INFO held = tracking(812.3456f, 10.25f, 0.4321f);
    const int decimals = units::decimals(inch);
    const QString distance = shown(double(units::shown(double(held.distance), inch)), 15, decimals);
    const QString elevation = shown(double(held.elevation), 15, decimals);
    QString seenDistance, seenElevation, label, colours;
    QVERIFY(run(FullQvc, [&](QWizard *wz) {
        if (!drive::next(wz) || wz->currentId() != QvcWizard::PosAId)
            return;
        auto *page = qobject_cast<QvcPosPage *>(wz->currentPage());
        sim(*window).holdRealtimeRecord(held);
        static_cast<void>(progress::waitFor(
            [&] {
                return page->distanceValue()->toPlainText() == distance.trimmed() && page->verdict().good();
            },
            drive::stepMs));
        seenDistance = page->distanceValue()->toPlainText();
        seenElevation = page->elevationValue()->toPlainText();
        label = sceneText(page->view(), QStringLiteral("Distance ("));
        colours = page->distanceValue()->toHtml() + page->elevationValue()->toHtml();
        wz->reject();
    }));
    // The scene's text collapses the field's leading blanks.
    QCOMPARE(seenDistance, distance.trimmed());
    QCOMPARE(seenElevation, elevation.trimmed());
    QCOMPARE(label, QStringLiteral("Distance (%1)").arg(units::name(inch)));
    QVERIFY2(!colours.contains(QLatin1String("#ff0000")), qPrintable(colours));
}

void TestVolumetricValues::sightPagesShowTheRecord_data()
{
    QTest::addColumn<bool>("onePoint");
    QTest::addColumn<bool>("inch");
    QTest::newRow("one-point QVC, mm") << true << false;
    QTest::newRow("one-point QVC, inch") << true << true;
    QTest::newRow("front/back check, mm") << false << false;
    QTest::newRow("front/back check, inch") << false << true;
}

// Azimuth and elevation in degrees as read, the distance in the display
// unit, all with the display's decimals, in white.
void TestVolumetricValues::sightPagesShowTheRecord()
{
    QFETCH(bool, onePoint);
    QFETCH(bool, inch);
    open(inch);
    const REALTIME_INFO held = tracking(3456.7891f, -33.2109f, 4.5678f);
    const int decimals = units::decimals(inch);
    const QStringList expected{shown(double(held.azimuth), 0, decimals),
                               shown(double(held.elevation), 0, decimals),
                               shown(double(units::shown(double(held.distance), inch)), 0, decimals)};
    QStringList seen, titles;
    QColor colour;
    const auto look = [&](QWizard *wz) {
        if (!drive::next(wz) || wz->currentId() != 1)
            return;
        auto *display = wz->currentPage()->findChild<CoordinateDisplay *>(QStringLiteral("coordisplay"));
        sim(*window).holdRealtimeRecord(held);
        const auto trimmed = [&] {
            QStringList out;
            for (const QString &t : readouts(display))
                out << t.trimmed();
            return out;
        };
        static_cast<void>(progress::waitFor([&] { return trimmed() == expected; }, drive::stepMs));
        seen = trimmed();
        for (int i = 0; i < 3; ++i)
            titles << display->groupTitle(i);
        colour = display->textColour();
        wz->reject();
    };
    QVERIFY(run(onePoint ? OnePoint : FrontBack, look));
    QCOMPARE(seen, expected);
    QVERIFY2(titles.value(2).endsWith(QStringLiteral("(%1)").arg(units::name(inch))),
             qPrintable(titles.join(QLatin1String(" | "))));
    QCOMPARE(colour, QColor(Qt::white));
}

void TestVolumetricValues::onePointGateOnMillimetres_data()
{
    QTest::addColumn<bool>("inch");
    QTest::addColumn<float>("distance");
    QTest::addColumn<bool>("offered");
    QTest::newRow("mm, 2000 mm") << false << 2000.0f << true;
    QTest::newRow("mm, 1999.9 mm") << false << 1999.9f << false;
    QTest::newRow("inch, 2000 mm") << true << 2000.0f << true;
    QTest::newRow("inch, 1999.9 mm") << true << 1999.9f << false;
}

// "Measure" from 2000 mm on, judged on the millimetres the tracker gives
// whatever unit the display shows.
void TestVolumetricValues::onePointGateOnMillimetres()
{
    QFETCH(bool, inch);
    QFETCH(float, distance);
    QFETCH(bool, offered);
    open(inch);
    const REALTIME_INFO held = tracking(distance, 15.5f, 1.25f);
    const QString shownDistance =
        shown(double(units::shown(double(distance), inch)), 0, units::decimals(inch));
    bool showing = false, enabled = !offered;
    QVERIFY(run(OnePoint, [&](QWizard *wz) {
        if (!drive::next(wz) || wz->currentId() != 1)
            return;
        auto *display = wz->currentPage()->findChild<CoordinateDisplay *>(QStringLiteral("coordisplay"));
        sim(*window).holdRealtimeRecord(held);
        // The tick that shows the record also sets the gate.
        showing = progress::waitFor(
            [&] { return display->readout(2)->currentText().trimmed() == shownDistance; }, drive::stepMs);
        enabled = wz->button(QWizard::CustomButton2)->isEnabled();
        wz->reject();
    }));
    QVERIFY(showing);
    QCOMPARE(enabled, offered);
}

QTEST_MAIN(TestVolumetricValues)
#include "tst_volumetric_values.moc"
