// Settings and device utilities at their edges, through the main window
// against the simulated tracker: the tracker's address as it reports it;
// the configuration opened again; the custom selection run again; the kept
// home manager used a second time, in millimetres and inches; Add on each
// condition of its refusal alone; Go Home at the edges of any tracker's
// reach; the jog and search fields at their limits and kept for the next
// opening.
#include "common/progresswait.h"
#include "core/coordinatedisplay.h"
#include "krwdrivers.h"
#include "settings/customadminselection.h"
#include "settings/remotehomestore.h"
#include "utilitydrivers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

using namespace mwtest;
using namespace utility;

namespace {

const QString kRemoteKey = QStringLiteral("Software\\Quornell\\Quenvalis-4\\RemoteHome");
const QString kProgramKey = QStringLiteral("Software\\Quornell\\Quenvalis-4");

REALTIME_INFO reading(MainWindow &window)
{
    REALTIME_INFO rt;
    rt.clear();
    window.device->getRTData(rt);
    return rt;
}

// As the home manager shows a number: width 10, fixed, 3 decimals.
QString shown(float value)
{
    return QStringLiteral("%1").arg(double(value), 10, 'f', 3);
}

quint32 storedBits(TestServices &services, const char *name)
{
    return services.registry().value(RegistryStore::CurrentUser, kRemoteKey, QLatin1String(name)).toUInt();
}

// Runs the modal configuration dialog from open: edit reads or changes the
// pages, then the dialog ends with result.
void runConfiguration(MainWindow &window, void (MainWindow::*open)(),
                      std::function<void(configuration &)> edit, int result)
{
    configuration *dialog = window.configurationDialog();
    QTimer::singleShot(0, dialog, [dialog, edit, result] {
        if (edit)
            edit(*dialog);
        dialog->done(result);
    });
    (window.*open)();
}

template <typename T> T *field(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

} // namespace

class TestSettingsEdges : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void trackerAddressAsReported_data();
    void trackerAddressAsReported();
    void configurationOpenedAgain();
    void customSelectionRunAgain();
    void homeManagerUsedAgain_data();
    void homeManagerUsedAgain();
    void addTakesTheRecord_data();
    void addTakesTheRecord();
    void goHomeAtTheEdgesOfReach();
    void jogLimitsAndKeptValues();

private:
    MainWindow &connected(std::function<void(zemsim::Control &)> configure = {});
};

void TestSettingsEdges::init()
{
    openServices();
}

void TestSettingsEdges::cleanup()
{
    closeAll();
}

MainWindow &TestSettingsEdges::connected(std::function<void(zemsim::Control &)> configure)
{
    buildWindow(std::move(configure));
    [&] {
        QVERIFY(connectAndSettle(*window));
        QVERIFY(waitForTracking(*window));
    }();
    return *window;
}

// The System page's address field shows the address the tracker reports,
// each byte unsigned and in decimal.
void TestSettingsEdges::trackerAddressAsReported_data()
{
    QTest::addColumn<QVector<int>>("ip");
    QTest::newRow("bytes above 127") << QVector<int>{10, 200, 255, 7};
    QTest::newRow("the widest") << QVector<int>{255, 255, 255, 254};
}

void TestSettingsEdges::trackerAddressAsReported()
{
    QFETCH(QVector<int>, ip);
    buildWindow([ip](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        for (int i = 0; i < 4; ++i)
            info.ip[size_t(i)] = uint8_t(ip[i]);
        c.setTracker(info);
    });
    QVERIFY(connectAndSettle(*window));
    const std::array<uint8_t, 4> reported = sim(*window).tracker().ip;
    const QString expected =
        QStringLiteral("%1.%2.%3.%4").arg(reported[0]).arg(reported[1]).arg(reported[2]).arg(reported[3]);
    QCOMPARE(window->configurationDialog()->lineEdit_defaultTrackerIP()->text(), expected);
}

// Opened again: a cancelled run's mode is what the next OK sends; an OK
// that changes nothing sends the mode and the ADM offset again; the pages
// show what is in force, the error band and the ADM offset in millimetres
// whatever the length unit chosen, on the page the opening names.
void TestSettingsEdges::configurationOpenedAgain()
{
    MainWindow &w = connected();
    zemsim::Control c = sim(w);
    c.clearJournal();
    const auto decimals = [&] {
        return w.findChild<CoordinateDisplay *>(QStringLiteral("coordinates"))->readout(0)->currentDecimals();
    };
    int whileInch = 0;
    runConfiguration(
        w, &MainWindow::openConfig,
        [&](configuration &d) {
            field<QComboBox>(d, "comboMode")->setCurrentIndex(2);
            field<QComboBox>(d, "comboBox")->setCurrentIndex(1);
            whileInch = decimals();
        },
        QDialog::Rejected);
    // Inch shows 4 decimals at once; the cancel puts millimetres back.
    QCOMPARE(whileInch, 4);
    QCOMPARE(decimals(), 3);
    QCOMPARE(w.lengthUnit, 0);
    QCOMPARE(calls(c, "SwitchToPosition"), 0);
    runConfiguration(w, &MainWindow::openConfig, {}, QDialog::Accepted);
    QCOMPARE(calls(c, "SwitchToPosition"), 1);
    QCOMPARE(calls(c, "SwitchToTrack"), 0);
    QCOMPARE(calls(c, "setSMRADMOffset"), 1);
    QCOMPARE(c.switches().smrAdmOffset, 0.0f);

    runConfiguration(
        w, &MainWindow::openConfig,
        [](configuration &d) {
            field<QComboBox>(d, "comboMode")->setCurrentIndex(0);
            field<QComboBox>(d, "comboBox")->setCurrentIndex(1);
            field<QRadioButton>(d, "fahrenheit")->setChecked(true);
            field<QLineEdit>(d, "lineEditErrorBand")->setText(QStringLiteral("0.02"));
            field<QLineEdit>(d, "lineEditSMROffset")->setText(QStringLiteral("0.125"));
        },
        QDialog::Accepted);
    QCOMPARE(w.lengthUnit, 1);
    QCOMPARE(c.switches().smrAdmOffset, 0.125f);

    struct Seen {
        int page = -1;
        QString band, offset, length;
        bool fahrenheit = false;
    };
    const auto look = [](Seen &seen) {
        return [&seen](configuration &d) {
            seen.page = field<QStackedWidget>(d, "stackedWidget")->currentIndex();
            seen.band = field<QLineEdit>(d, "lineEditErrorBand")->text();
            seen.offset = field<QLineEdit>(d, "lineEditSMROffset")->text();
            seen.length = field<QComboBox>(d, "comboBox")->currentText();
            seen.fahrenheit = field<QRadioButton>(d, "fahrenheit")->isChecked();
        };
    };
    Seen units, system;
    runConfiguration(w, &MainWindow::openLanguageSettingsPage, look(units), QDialog::Accepted);
    runConfiguration(w, &MainWindow::openConfig, look(system), QDialog::Rejected);
    for (const Seen &seen : {units, system}) {
        QCOMPARE(seen.band, QStringLiteral("0.02"));
        QCOMPARE(seen.offset, QStringLiteral("0.125"));
        QCOMPARE(seen.length, QStringLiteral("Inch"));
        QVERIFY(seen.fahrenheit);
    }
    QCOMPARE(units.page, 1);
    QCOMPARE(system.page, 0);
    QCOMPARE(w.stabilityThreshold, 0.02f);
    QCOMPARE(w.smrAdmOffset, 0.125f);
    QCOMPARE(calls(c, "setSMRADMOffset"), 3);
    QCOMPARE(QString::fromStdString(entries(c, "setSMRADMOffset").back().args).toFloat(), 0.125f);
    QCOMPARE(calls(c, "SwitchToTrack"), 2);
    QCOMPARE(calls(c, "SwitchToPosition"), 1);
}

// Each run starts from unchecked boxes: a second run stores its own choice
// alone, whatever the first stored.
void TestSettingsEdges::customSelectionRunAgain()
{
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
    buildWindow();
    MainWindow &w = *window;
    const QStringList all{"chkADMCalib", "chkFullQVC", "chkBBCalib", "chkBBScalebar", "chkPIDTuning"};
    QStringList checkedAtStart;
    bool scalebarEnabledAtStart = true;
    const auto runWith = [&](const QStringList &boxes) {
        drive::WhenShown<customAdminSelection> when(w, [&](customAdminSelection *d) {
            checkedAtStart.clear();
            for (const QString &name : all)
                if (field<QCheckBox>(*d, name.toLatin1().constData())->isChecked())
                    checkedAtStart << name;
            scalebarEnabledAtStart = field<QCheckBox>(*d, "chkBBScalebar")->isEnabled();
            for (const QString &name : boxes)
                field<QCheckBox>(*d, name.toLatin1().constData())->click();
            field<QPushButton>(*d, "pushOK")->click();
        });
        act(w, "actionCustom_Selection")->trigger();
        return when.ran();
    };
    const auto stored = [&] {
        return services->registry()
            .value(RegistryStore::LocalMachine, kProgramKey, QStringLiteral("Custom Value"))
            .toString();
    };
    QVERIFY(runWith(all));
    QCOMPARE(stored(), QStringLiteral("4576"));
    QCOMPARE(w.customFlags, 4576u);
    QVERIFY(runWith({"chkFullQVC"}));
    QCOMPARE(checkedAtStart, QStringList());
    QVERIFY(!scalebarEnabledAtStart);
    QCOMPARE(stored(), QStringLiteral("64"));
    QCOMPARE(w.customFlags, 64u);
}

// The kept dialog after Close: its rows are there, the next Add is
// "RemoteHome_2" with the position the tracker reports now, in millimetres
// whatever the display unit, and Save Position with the older row current
// stores the newer, held position, which Auto Home sends.
void TestSettingsEdges::homeManagerUsedAgain_data()
{
    QTest::addColumn<bool>("imperial");
    QTest::newRow("mm, °C, mmHg") << false;
    QTest::newRow("inch, °F, Pa") << true;
}

void TestSettingsEdges::homeManagerUsedAgain()
{
    QFETCH(bool, imperial);
    MainWindow &w = connected();
    krw::chooseUnits(w, imperial);
    QCOMPARE(w.lengthUnit, imperial ? 1 : 0);
    QVERIFY(waitForTracking(w));
    zemsim::Control c = sim(w);
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    const REALTIME_INFO first = reading(w);
    select(*dialog, row(*dialog, 0));
    click(*dialog, "addButton");
    select(*dialog, row(*dialog, 0, 0));
    click(*dialog, "saveAutoHome");
    click(*dialog, "closeButton");
    QVERIFY(!dialog->isVisible());

    // The SMR carried to its stand, the beam following.
    c.applyPlacement(zemsim::Placement::atTarget("atc"));
    QVERIFY(progress::waitFor([&] {
        REALTIME_INFO rt;
        rt.clear();
        w.dataSampler->getDeviceData(rt);
        return rt.operationMode == ModeTrack && !rt.distanceError && std::fabs(rt.x - first.x) > 1.0f;
    }));
    const REALTIME_INFO second = reading(w);

    QCOMPARE(openHomeManager(w), dialog);
    QCOMPARE(remoteRows(*dialog), 1);
    select(*dialog, row(*dialog, 0));
    click(*dialog, "addButton");
    QCOMPARE(remoteRows(*dialog), 2);
    const QStringList newer{
        "RemoteHome_2",        shown(second.x),         shown(second.y),           shown(second.z),
        shown(second.azimuth), shown(second.elevation), second.trueIfm ? "1" : "0"};
    const QStringList older{"RemoteHome_1", shown(first.x), shown(first.y), shown(first.z)};
    for (int column = 0; column < newer.size(); ++column)
        QCOMPARE(cell(*dialog, 0, 0, column), newer[column]);
    for (int column = 0; column < older.size(); ++column)
        QCOMPARE(cell(*dialog, 0, 1, column), older[column]);

    select(*dialog, row(*dialog, 0, 1));
    click(*dialog, "saveAutoHome");
    QCOMPARE(storedBits(*services, "X"), RemoteHomeStore::bitsOf(second.x));
    QCOMPARE(storedBits(*services, "Y"), RemoteHomeStore::bitsOf(second.y));
    QCOMPARE(storedBits(*services, "Z"), RemoteHomeStore::bitsOf(second.z));
    QCOMPARE(storedBits(*services, "AZ"), RemoteHomeStore::bitsOf(second.azimuth));
    QCOMPARE(storedBits(*services, "EL"), RemoteHomeStore::bitsOf(second.elevation));
    click(*dialog, "autoHome");
    QVERIFY(waitForTaskEnd(w));
    const RESET_CARTESIAN sent = c.switches().lastRemoteHome;
    QCOMPARE(sent.X, second.x);
    QCOMPARE(sent.Y, second.y);
    QCOMPARE(sent.Z, second.z);
    QCOMPARE(sent.az, second.azimuth);
    QCOMPARE(sent.el, second.elevation);
}

// Add takes the record the tracker reports, only while it tracks (mode 2)
// with a good distance: each condition of the refusal alone.
void TestSettingsEdges::addTakesTheRecord_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("distanceError");
    QTest::addColumn<bool>("trueIfm");
    QTest::addColumn<bool>("added");
    QTest::newRow("tracking, distance good, ADM") << 2 << false << false << true;
    QTest::newRow("tracking, distance good, IFM") << 2 << false << true << true;
    QTest::newRow("tracking, distance error") << 2 << true << true << false;
    QTest::newRow("position, distance good") << 1 << false << true << false;
    QTest::newRow("track idle, distance good") << 3 << false << true << false;
}

void TestSettingsEdges::addTakesTheRecord()
{
    QFETCH(int, mode);
    QFETCH(bool, distanceError);
    QFETCH(bool, trueIfm);
    QFETCH(bool, added);
    MainWindow &w = connected();
    zemsim::Control c = sim(w);
    REALTIME_INFO held = reading(w);
    held.x = 1234.5678f;
    held.y = -2345.25f;
    held.z = 345.125f;
    held.azimuth = 123.4567f;
    held.elevation = -7.125f;
    held.operationMode = mode;
    held.distanceError = distanceError;
    held.trueIfm = trueIfm;
    c.holdRealtimeRecord(held);
    QVERIFY(progress::waitFor([&] {
        REALTIME_INFO rt;
        rt.clear();
        w.dataSampler->getDeviceData(rt);
        return rt.x == held.x && rt.operationMode == mode;
    }));
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    select(*dialog, row(*dialog, 0));
    click(*dialog, "addButton");
    select(*dialog, row(*dialog, 0, 0));
    click(*dialog, "saveAutoHome");
    c.releaseRecords();
    if (!added) {
        QCOMPARE(services->prompts().messageTexts(),
                 QStringList{QStringLiteral(
                     "The tracker is not in tracking mode or the distance is not good.\nPlease check.")});
        QCOMPARE(remoteRows(*dialog), 0);
        QVERIFY(!services->registry().contains(RegistryStore::CurrentUser, kRemoteKey, QStringLiteral("X")));
        return;
    }
    QVERIFY(services->prompts().messageTexts().isEmpty());
    const QStringList cells{"RemoteHome_1", "  1234.568", " -2345.250",       "   345.125",
                            "   123.457",   "    -7.125", trueIfm ? "1" : "0"};
    for (int column = 0; column < cells.size(); ++column)
        QCOMPARE(cell(*dialog, 0, 0, column), cells[column]);
    QCOMPARE(storedBits(*services, "X"), RemoteHomeStore::bitsOf(1234.5678f));
    QCOMPARE(storedBits(*services, "AZ"), RemoteHomeStore::bitsOf(123.4567f));
    QCOMPARE(storedBits(*services, "EL"), RemoteHomeStore::bitsOf(-7.125f));
}

// A remote row's cells at the edges of any tracker's reach: X, Y, Z within
// ±200 m, azimuth and elevation within ±360 degrees, bounds included, are
// sent; one step beyond is refused and nothing is sent.
void TestSettingsEdges::goHomeAtTheEdgesOfReach()
{
    MainWindow &w = connected();
    zemsim::Control c = sim(w);
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    select(*dialog, row(*dialog, 0));
    click(*dialog, "addButton");
    QAbstractItemModel *model = tree(*dialog).model();
    const QString beyond =
        QStringLiteral("The values of this remote home position are beyond the reach of any tracker.\nPlease "
                       "check.");
    const struct {
        int column;
        const char *text;
        const char *sent; // empty: refused
    } cases[] = {
        {1, "200000", "X=200000"}, {1, "200000.02", ""},      {2, "-200000", "Y=-200000"},
        {2, "-200000.02", ""},     {3, "200000", "Z=200000"}, {3, "-200000.02", ""},
        {4, "360", "az=360"},      {4, "-360", "az=-360"},    {4, "360.0001", ""},
        {5, "-360", "el=-360"},    {5, "-360.0001", ""},
    };
    for (const auto &k : cases) {
        const QModelIndex index = row(*dialog, 0, 0, k.column);
        const QString before = index.data().toString();
        QVERIFY(model->setData(index, QLatin1String(k.text)));
        select(*dialog, row(*dialog, 0, 0));
        services->prompts().clear();
        c.clearJournal();
        const bool sent = *k.sent != '\0';
        if (sent)
            c.failNext("RemoteHome", ZS_BUSY); // sent, and no task started
        click(*dialog, "homeButton");
        const std::vector<zemsim::JournalEntry> homes = entries(c, "RemoteHome");
        if (sent) {
            QCOMPARE(int(homes.size()), 1);
            QVERIFY2(QString::fromStdString(homes[0].args).contains(QLatin1String(k.sent)),
                     qPrintable(QString::fromStdString(homes[0].args)));
            QVERIFY(services->prompts().messageTexts().isEmpty());
        } else {
            QVERIFY2(homes.empty(), k.text);
            QCOMPARE(services->prompts().messageTexts(), QStringList{beyond});
        }
        QVERIFY(model->setData(index, before));
    }
    QCOMPARE(w.currentTask, 0);
}

// The angle boxes hold -300 ... 300 and the search fields 1 ... 99.99 m and
// 1 ... 9999.99 mm: the bounds are sent, a value beyond stops at them. The
// dialog is kept: the next opening jogs by the mode and values left.
void TestSettingsEdges::jogLimitsAndKeptValues()
{
    MainWindow &w = connected();
    zemsim::Control c = sim(w);
    c.clearJournal();
    QVERIFY(withJogDialog(w, "action_Jog", [&](QJogDlg &d) {
        auto *az = part<QDoubleSpinBox>(d, "azAngle");
        auto *el = part<QDoubleSpinBox>(d, "elAngle");
        auto *distance = part<QDoubleSpinBox>(d, "estDistance");
        auto *radius = part<QDoubleSpinBox>(d, "estRadius");
        part<QRadioButton>(d, "radioButton")->click();
        for (double beyond : {0.0, 0.0001}) {
            az->setValue(300 + beyond);
            el->setValue(-300 - beyond);
            c.failNext("JogTo", ZS_BUSY);
            click(d, "jogButton");
        }
        for (double beyond : {0.0, 0.01}) {
            distance->setValue(1 - beyond);
            radius->setValue(1 - beyond);
            c.failNext("TargetSearch", ZS_BUSY);
            click(d, "pushButton");
            distance->setValue(99.99 + beyond);
            radius->setValue(9999.99 + beyond);
            c.failNext("TargetSearch", ZS_BUSY);
            click(d, "pushButton");
        }
        part<QRadioButton>(d, "radioButton_2")->click();
        az->setValue(1.5);
        el->setValue(-0.25);
    }));
    bool incremental = false;
    QVERIFY(withJogDialog(w, "action_Target_Search", [&](QJogDlg &d) {
        incremental = part<QRadioButton>(d, "radioButton_2")->isChecked();
        c.failNext("JogBy", ZS_BUSY);
        click(d, "jogButton");
    }));
    QVERIFY(incremental);
    const auto argsOf = [&](const char *call) {
        QStringList out;
        for (const zemsim::JournalEntry &e : entries(c, call))
            out << QString::fromStdString(e.args);
        return out;
    };
    QCOMPARE(argsOf("JogTo"), (QStringList{"az=300, el=-300", "az=300, el=-300"}));
    QCOMPARE(argsOf("TargetSearch"), (QStringList{"1 m, 1 mm, 40", "99.99 m, 9999.99 mm, 40", "1 m, 1 mm, 40",
                                                  "99.99 m, 9999.99 mm, 40"}));
    QCOMPARE(argsOf("JogBy"), QStringList{"dAz=1.5, dEl=-0.25"});
    QCOMPARE(w.currentTask, 0);
}

QTEST_MAIN(TestSettingsEdges)
#include "tst_settings_edges.moc"
