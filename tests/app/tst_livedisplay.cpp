// The main window's live display as the user sees it: a calm screen while
// the tracker stands still, titles that stand out from the window's picture,
// and titles in the language chosen.
#include "chinesecatalogue.h"
#include "common/progresswait.h"
#include "common/windowwait.h"
#include "core/acformatlabel.h"
#include "core/coordinatedisplay.h"
#include "mainwindowfixture.h"
#include "unitspage.h"

#include <QGroupBox>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace mwtest;

namespace {

// Counts the paint events of a widget and the widgets in it.
class Paints : public QObject {
public:
    explicit Paints(QWidget &widget) : m_window(widget) { qApp->installEventFilter(this); }
    ~Paints() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *w = qobject_cast<QWidget *>(object);
            count += w && (w == &m_window || m_window.isAncestorOf(w));
        }
        return false;
    }

private:
    QWidget &m_window;
};

double luminance(QRgb p)
{
    const auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(p)) + 0.7152 * channel(qGreen(p)) + 0.0722 * channel(qBlue(p));
}

// Contrast ratio of a title's text with what lies behind it: the colour
// most of the title's area has is the backdrop; of the colours that cover
// a fair part of it (not a stray line), the one furthest from it in
// lightness is the text.
double titleContrast(const QImage &title)
{
    const int fair = title.width() * title.height() / 50;
    QHash<QRgb, int> counts;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < title.width(); ++x)
            ++counts[title.pixel(x, y) | 0xff000000u];
    QRgb backdrop = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            backdrop = it.key();
        }
    }
    const double lb = luminance(backdrop);
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() < fair)
            continue;
        const double l = luminance(it.key());
        best = qMax(best, (qMax(l, lb) + 0.05) / (qMin(l, lb) + 0.05));
    }
    return best;
}

} // namespace

class TestLiveDisplay : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void cleanup()
    {
        closeAll();
        catalogue.reset();
    }
    void stillTrackerRepaintsNothing();
    void titles_data();
    void titles();
    void readoutsShowTheTrackersRecord_data();
    void readoutsShowTheTrackersRecord();

private:
    // Connected, shown and settled; in Chinese when asked.
    void open(bool chinese);
    // One new sample, seen by a tick.
    void newSample();

    std::unique_ptr<ChineseCatalogue> catalogue;
};

void TestLiveDisplay::open(bool chinese)
{
    if (chinese) {
        catalogue = std::make_unique<ChineseCatalogue>();
        QVERIFY(catalogue->install(QStringLiteral(QV_PROGRAM_DIR)));
    }
    openServices();
    services->clock().setScale(20);
    buildWindow();
    window->resize(1200, 800);
    window->show();
    QVERIFY(progress::waitForExposed(window));
    QVERIFY(connectAndSettle(*window));
    newSample();
}

void TestLiveDisplay::newSample()
{
    const int before = window->polling.lastTimeStamp;
    sim(*window).advance(0.1);
    QTRY_VERIFY_WITH_TIMEOUT(window->polling.lastTimeStamp != before, 10000);
    QCoreApplication::processEvents();
}

// New samples of an SMR at rest show the same numbers: nothing on the screen
// is painted again. Once the SMR moves, its new distance is.
void TestLiveDisplay::stillTrackerRepaintsNothing()
{
    open(false);
    if (QTest::currentTestFailed())
        return;
    auto *display = child<CoordinateDisplay>(*window, "coordinates");
    QVERIFY(display && display->isVisible());
    const auto shown = [display] {
        return QStringList{display->readout(0)->currentText(), display->readout(1)->currentText(),
                           display->readout(2)->currentText()};
    };
    // The tracker has come to rest after its first home.
    QStringList before;
    for (int still = 0, i = 0; still < 3 && i < 50; ++i) {
        newSample();
        still = shown() == before ? still + 1 : 0;
        before = shown();
    }
    const QString distance = display->readout(2)->currentText();

    Paints paints(*display);
    for (int i = 0; i < 5; ++i) {
        newSample();
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(shown(), before);
    QCOMPARE(paints.count, 0);

    sim(*window).applyPlacement(zemsim::Placement::atTarget("T1"));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            newSample();
            return display->readout(2)->currentText() != distance;
        }(),
        10000);
    QVERIFY(paints.count > 0);
}

void TestLiveDisplay::titles_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("English") << false
                             << QStringList{QStringLiteral("Azimuth (deg)"),
                                            QStringLiteral("Elevation (deg)"),
                                            QStringLiteral("Distance (mm)")};
    // Degrees in Chinese, as the wizards write them.
    QTest::newRow("Chinese") << true
                             << QStringList{QStringLiteral("方位角 (度)"), QStringLiteral("俯仰角 (度)"),
                                            QStringLiteral("距离 (mm)")};
}

// The titles over the three readouts say what they show and can be read
// against the window's light picture.
void TestLiveDisplay::titles()
{
    QFETCH(bool, chinese);
    QFETCH(QStringList, expected);
    open(chinese);
    if (QTest::currentTestFailed())
        return;
    auto *display = child<CoordinateDisplay>(*window, "coordinates");
    QVERIFY(display);
    const QImage screen = window->grab().toImage();
    const QList<QGroupBox *> boxes = display->findChildren<QGroupBox *>();
    QCOMPARE(boxes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(display->groupTitle(i), expected[i]);
        QGroupBox *box = boxes[i];
        // Where the title is: at the box's top left, one line high.
        const QPoint at = box->mapTo(window, QPoint(0, 0));
        const QFontMetrics fm = box->fontMetrics();
        const QImage title =
            screen.copy(QRect(at, QSize(fm.horizontalAdvance(box->title()) + 8, fm.height())));
        const double contrast = titleContrast(title);
        // The ratio asked of ordinary text to be read with ease.
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(box->title()).arg(contrast)));
    }
}

void TestLiveDisplay::readoutsShowTheTrackersRecord_data()
{
    QTest::addColumn<bool>("inch");  // else millimetres; with inch also Fahrenheit and Pa
    QTest::addColumn<bool>("polar"); // else X, Y, Z after Switch Coordinates
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("beamLost");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("mm, polar, tracking") << false << true << int(ModeTrack) << false << QColor(Qt::white);
    QTest::newRow("inch, polar, tracking") << true << true << int(ModeTrack) << false << QColor(Qt::white);
    QTest::newRow("mm, X Y Z, beam lost") << false << false << int(ModeTrack) << true << QColor(Qt::yellow);
    QTest::newRow("inch, X Y Z, position mode")
        << true << false << int(ModePosition) << false << QColor(Qt::cyan);
}

// The three readouts show the tracker's record, in the units chosen on the
// Units page, through the sampler and the 200 ms loop: angles as given,
// lengths at 25.4 mm to the inch, 3 decimals for millimetres and 4 for inches.
void TestLiveDisplay::readoutsShowTheTrackersRecord()
{
    QFETCH(bool, inch);
    QFETCH(bool, polar);
    QFETCH(int, mode);
    QFETCH(bool, beamLost);
    QFETCH(QColor, colour);
    open(false);
    if (QTest::currentTestFailed())
        return;
    if (inch)
        QVERIFY(units::chooseAll(*window, true, true, true));
    if (!polar)
        act(*window, "action_SwitchCooridinates")->trigger();

    const int decimals = inch ? 4 : 3;
    const auto length = [inch](float mm) { return inch ? double(mm) / 25.4 : double(mm); };
    const auto text = [decimals](double value) {
        return QStringLiteral("%1").arg(double(float(value)), 12, 'f', decimals);
    };
    auto *display = child<CoordinateDisplay>(*window, "coordinates");
    QVERIFY(display);
    // Two records in turn: the second replaces every value of the first.
    const QVector<QVector<float>> values{{123.4567f, -12.3456f, 2345.678f, 1000.125f, -2000.25f, 345.5f},
                                         {-45.5f, 30.125f, 158.762f, -12.7f, 4064.0f, -777.777f}};
    for (int i = 0; i < values.size(); ++i) {
        const QVector<float> &v = values[i];
        REALTIME_INFO rec;
        rec.clear();
        rec.operationMode = mode;
        rec.distanceError = beamLost;
        rec.timeStamp = 424242 + i;
        rec.azimuth = v[0];
        rec.elevation = v[1];
        rec.distance = v[2];
        rec.x = v[3];
        rec.y = v[4];
        rec.z = v[5];
        sim(*window).holdRealtimeRecord(rec);
        QTRY_COMPARE_WITH_TIMEOUT(window->polling.lastTimeStamp, rec.timeStamp, 10000);

        const QStringList expected =
            polar ? QStringList{text(v[0]), text(v[1]), text(length(v[2]))}
                  : QStringList{text(length(v[3])), text(length(v[4])), text(length(v[5]))};
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(display->readout(r)->currentText(), expected[r]);
            QCOMPARE(display->readout(r)->currentTextColor(), colour);
        }
    }
    const QString unit = inch ? QStringLiteral("inch") : QStringLiteral("mm");
    const QStringList titles =
        polar ? QStringList{QStringLiteral("Azimuth (deg)"), QStringLiteral("Elevation (deg)"),
                            QStringLiteral("Distance (%1)").arg(unit)}
              : QStringList{QStringLiteral("X (%1)").arg(unit), QStringLiteral("Y (%1)").arg(unit),
                            QStringLiteral("Z (%1)").arg(unit)};
    for (int r = 0; r < 3; ++r)
        QCOMPARE(display->groupTitle(r), titles[r]);
}

QTEST_MAIN(TestLiveDisplay)
#include "tst_livedisplay.moc"
