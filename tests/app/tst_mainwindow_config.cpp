/*
 * Tests of the configuration dialog, the stored settings and the user's rights on the main window.
 * The modal-dialog tests go through runDialog, which queues the page edits and the dialog's end on
 * the event loop and then calls the window's opener, so the edits land inside the dialog's own
 * loop. Each test then checks the window's unit and scale fields, the simulator's journal of
 * device calls, the warnings the scripted prompts showed, and the registry or settings-file
 * values. The settings tests write the ini file before buildWindow, because the window reads it
 * while it is built.
 */
#include "app/appsettings.h"
#include "core/acformatlabel.h"
#include "core/coordinatedisplay.h"
#include "mainwindowfixture.h"
#include "platform/fixeduseridentity.h"
#include "settings/defaulthome.h"
#include "settings/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

using namespace mwtest;

namespace {
// Registry key used with both scopes: the CurrentUser scope holds the parameter directory and the
// LocalMachine scope holds the "Custom Value" that rightsAtStart writes.
const QString kProgramKey = QStringLiteral("Software\\Quornell\\Quenvalis-4");

// Runs the modal configuration dialog: edit changes the pages, then the
// dialog ends with result.
void runDialog(MainWindow &window, void (MainWindow::*open)(), std::function<void(configuration &)> edit,
               int result)
{
    // The dialog is fetched before the opener runs. This lets it be the timer's context object, so
    // the queued lambda is dropped if the dialog is destroyed before it fires.
    // dialogMadeOnFirstUse shows that configurationDialog creates the dialog on its first call and
    // returns the same one afterwards.
    configuration *dialog = window.configurationDialog();
    // A zero-delay single-shot fires only once an event loop runs, and here that is the modal loop
    // the opener starts. done then ends that loop with result, and the opener returns. Without the
    // timer the opener would block the test.
    QTimer::singleShot(0, dialog, [dialog, edit, result] {
        // An empty edit, such as unitsPageAcceptSendsMode passes, only ends the dialog with its
        // result.
        if (edit)
            edit(*dialog);
        dialog->done(result);
    });
    (window.*open)();
}

// Finds a child widget by object name and returns null when no child has that name. A renamed
// widget therefore crashes the test at the call instead of failing a check.
template <typename T> T *field(configuration &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

// The settings file of the working folder, group "Parameters".
void writeSettings(const QByteArray &lines)
{
    QFile file(QStringLiteral("Quenvalis-4.ini"));
    // QVERIFY only returns from this helper. The failure is still recorded, but the caller goes on
    // building the window without the file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // WriteOnly truncates the file, so each row starts from exactly these lines. The QFile closes
    // when it leaves scope, so the file is flushed before the caller builds the window.
    file.write("[Parameters]\n" + lines);
}

// Running count of SI-unit switches the simulator received. The tests compare it against a count
// taken earlier, because connecting and starting already send one.
int siUnitCalls(const zemsim::Control &control)
{
    return control.switches().siUnitCalls;
}
} // namespace

// QtTest runs the slots in the declared order and calls cleanup after every test and every data
// row, so each test starts from a closed rig.
class TestMainWindowConfig : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }
    void acceptAppliesEverything();
    void acceptSendsModeEveryTime_data();
    void acceptSendsModeEveryTime();
    void refusedSettingIsSaid_data();
    void refusedSettingIsSaid();
    void cancelRestoresPages();
    void unitsPageAcceptSendsMode();
    void prmDirectoryChoice();
    void prmDirectoryNotStoredIsSaid_data();
    void prmDirectoryNotStoredIsSaid();
    void settingsFile_data();
    void settingsFile();
    void siUnitForcesMetric();
    void dialogMadeOnFirstUse();
    void settingsRoundTrip();
    void rightsAtStart_data();
    void rightsAtStart();
};

// The edits cover SMR size, error band, SMR offset, ADM fly, length unit and temperature unit in
// one accepted run.
void TestMainWindowConfig::acceptAppliesEverything()
{
    MainWindow &window = openRig();
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    control.clearJournal();

    runDialog(
        window, &MainWindow::openConfig,
        [](configuration &d) {
            field<QComboBox>(d, "comboSMRSize")->setCurrentIndex(2);
            field<QLineEdit>(d, "lineEditErrorBand")->setText(QStringLiteral("0.02"));
            field<QLineEdit>(d, "lineEditSMROffset")->setText(QStringLiteral("0.125"));
            field<QComboBox>(d, "combo_ADMFly")->setCurrentIndex(1);
            field<QComboBox>(d, "comboBox")->setCurrentIndex(1);
            field<QRadioButton>(d, "fahrenheit")->setChecked(true);
        },
        QDialog::Accepted);

    // Index 1 of comboBox gives lengthUnit 1. Its scale is inches per millimetre, so 254 mm reads
    // as 10 in. The edit sets no precision, yet displayPrecision rises from the default 3 to 4
    // along with the inch choice.
    QCOMPARE(window.lengthUnit, 1);
    QCOMPARE(window.lengthScale, 1.0 / 25.4); // the exact inch
    QCOMPARE(window.displayPrecision, 4);
    QCOMPARE(window.precision(), 4);
    QCOMPARE(window.temperatureUnit, 1);
    // Fahrenheit comes from scale then offset: 20 °C times 1.8 is 36, plus 32 gives 68 °F.
    QCOMPARE(window.tempScale, 1.8);
    QCOMPARE(window.tempOffset, 32.0);
    QCOMPARE(window.currentSmrIndex, 2);
    QCOMPARE(window.admFly, 10);
    // Both line-edit values are stored as float, so they are compared to float literals. 0.02 read
    // as double would not compare equal.
    QCOMPARE(window.stabilityThreshold, 0.02f);
    QCOMPARE(window.smrAdmOffset, 0.125f);
    QCOMPARE(g_lengthUnit, 1);
    // The journal was cleared after connecting, so only the accept's calls are in it. The mode
    // switch goes first, then the offset, then the IFM-only switch.
    QVERIFY(inOrder(control, {"SwitchToTrack", "setSMRADMOffset", "CDevController::setIFMOnly"}));
    QCOMPARE(control.switches().smrAdmOffset, 0.125f);
    QVERIFY(!control.switches().ifmOnly);
    QCOMPARE(entries(control, "CDevController::setIFMOnly").size(), size_t(1));
    QVERIFY(window.trayMenu->isEnabled());

    // The sampler now hands out inches and Fahrenheit.
    REALTIME_INFO rec;
    window.dataSampler->getData(rec);
    REALTIME_INFO raw;
    raw.clear();
    QVERIFY(window.device->getRTData(raw) == 0);
    // The sampler stores a float, so the expected value is the raw distance times 1/25.4 rounded
    // to float before widening, which makes the comparison exact.
    QCOMPARE(double(rec.distance), double(float(raw.distance * (1.0 / 25.4))));
}

void TestMainWindowConfig::acceptSendsModeEveryTime_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("call");
    QTest::newRow("track") << 0 << QStringLiteral("SwitchToTrack");
    QTest::newRow("idle") << 1 << QStringLiteral("SwitchToIdle");
    QTest::newRow("position") << 2 << QStringLiteral("SwitchToPosition");
    QTest::newRow("power enable") << 3 << QStringLiteral("PowerEnable");
    QTest::newRow("power disable") << 4 << QStringLiteral("PowerDisable");
    QTest::newRow("index search") << 5 << QStringLiteral("IndexSearch");
}

void TestMainWindowConfig::acceptSendsModeEveryTime()
{
    QFETCH(int, mode);
    QFETCH(QString, call);
    MainWindow &window = openRig();
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    control.clearJournal();
    // Accepting twice with the same mode must send that mode's call both times. A count of 2 shows
    // that an unchanged choice is not skipped.
    for (int run = 0; run < 2; ++run)
        runDialog(
            window, &MainWindow::openConfig,
            [mode](configuration &d) { field<QComboBox>(d, "comboMode")->setCurrentIndex(mode); },
            QDialog::Accepted);
    QCOMPARE(calls(control, call.toStdString()), 2);
}

// A setting the tracker refuses is said; the others still go out.
void TestMainWindowConfig::refusedSettingIsSaid_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("said");
    QTest::newRow("idle") << 1 << "SwitchToIdle"
                          << "The tracker mode could not be set.";
    QTest::newRow("power enable") << 3 << "PowerEnable"
                                  << "The tracker mode could not be set.";
    QTest::newRow("ADM offset") << 0 << "setSMRADMOffset"
                                << "The SMR ADM offset could not be set.";
    QTest::newRow("IFM only off") << 0 << "setIFMOnly"
                                  << "The IFM-only mode could not be switched off.";
}

void TestMainWindowConfig::refusedSettingIsSaid()
{
    QFETCH(int, mode);
    QFETCH(QString, call);
    QFETCH(QString, said);
    MainWindow &window = openRig();
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    control.clearJournal();
    // Only the next call of that name fails; any later call of it answers normally.
    control.failNext(call.toStdString(), ZS_INJECTED, 1);
    runDialog(
        window, &MainWindow::openConfig,
        [mode](configuration &d) { field<QComboBox>(d, "comboMode")->setCurrentIndex(mode); },
        QDialog::Accepted);
    QStringList warned;
    // Only messages with the warning icon are gathered, so informational prompts do not disturb
    // the one-entry comparison below.
    for (const ScriptedPrompts::Shown &shown : WindowRig::services->prompts().shown(ScriptedPrompts::Message))
        if (shown.icon == Prompts::Warning)
            warned << shown.text;
    QCOMPARE(warned, QStringList{said});
    QCOMPARE(calls(control, "setIFMOnly"), 1);
}

void TestMainWindowConfig::cancelRestoresPages()
{
    MainWindow &window = openRig();
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    // The baseline is taken after connecting, because connecting can already have switched the SI
    // unit.
    const int siCallsBefore = siUnitCalls(control);

    runDialog(
        window, &MainWindow::openConfig,
        [](configuration &d) {
            field<QComboBox>(d, "comboBox")->setCurrentIndex(1);
            // comboBox_3 is the pressure unit, whose change reaches the device at once, unlike the
            // other pages.
            field<QComboBox>(d, "comboBox_3")->setCurrentIndex(1);
            field<QLineEdit>(d, "lineEditErrorBand")->setText(QStringLiteral("0.5"));
            field<QComboBox>(d, "comboSMRSize")->setCurrentIndex(1);
        },
        QDialog::Rejected);

    // The pressure change went out at once, the restore sent mmHg again.
    QCOMPARE(siUnitCalls(control), siCallsBefore + 2);
    QVERIFY(!control.switches().siUnit);
    QCOMPARE(window.lengthUnit, 0);
    QCOMPARE(window.pressureUnit, 0);
    QCOMPARE(window.lengthScale, 1.0);
    QCOMPARE(window.displayPrecision, 3);
    QCOMPARE(window.stabilityThreshold, 0.005f);
    QCOMPARE(window.currentSmrIndex, 0);
    // A rejected dialog sends no tracker mode at all.
    QCOMPARE(calls(control, "SwitchToTrack"), 0);
    // The pages themselves show the stored values again, so the next opening starts from them
    // rather than from the cancelled edits.
    QCOMPARE(window.configurationDialog()->unitsPage()->lengthUnit(), 0);
    QCOMPARE(window.configurationDialog()->unitsPage()->pressureUnit(), 0);
    QCOMPARE(window.configurationDialog()->systemPage()->smrSize(), 0);
    QCOMPARE(field<QLineEdit>(*window.configurationDialog(), "lineEditErrorBand")->text(),
             QStringLiteral("0.005"));
    // The coordinate readout's decimals follow displayPrecision back to 3.
    QCOMPARE(
        window.findChild<CoordinateDisplay *>(QStringLiteral("coordinates"))->readout(0)->currentDecimals(),
        3);
}

void TestMainWindowConfig::unitsPageAcceptSendsMode()
{
    MainWindow &window = openRig();
    QVERIFY(connectAndSettle(window));
    zemsim::Control control = sim(window);
    control.clearJournal();
    runDialog(window, &MainWindow::openLanguageSettingsPage, {}, QDialog::Accepted);
    // Accepting from the language page sends the tracker mode once, as accepting from openConfig
    // does with the default track mode.
    QCOMPARE(calls(control, "SwitchToTrack"), 1);
}

void TestMainWindowConfig::prmDirectoryChoice()
{
    MainWindow &window = openRig();
    TestServices &services = *WindowRig::services;
    MemoryRegistryStore &reg = services.registry();
    // The queued path answers the next directory prompt. Directory_Value 1 marks that a directory
    // is stored.
    services.prompts().queueDirectory(QStringLiteral("/data/prm"));
    window.setPrmDirectory();
    QCOMPARE(reg.value(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Directory")).toString(),
             QStringLiteral("/data/prm"));
    QCOMPARE(reg.value(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Directory_Value")).toInt(),
             1);
    QCOMPARE(AppSettings::prmDirectory(), QStringLiteral("/data/prm"));

    // With nothing queued, the prompt yields no directory. The stored path empties,
    // Directory_Value drops to 0, and prmDirectory falls back to the current path.
    window.setPrmDirectory(); // cancelled
    QCOMPARE(reg.value(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Directory")).toString(),
             QString());
    QCOMPARE(reg.value(RegistryStore::CurrentUser, kProgramKey, QStringLiteral("Directory_Value")).toInt(),
             0);
    QCOMPARE(AppSettings::prmDirectory(), QDir::currentPath());

    // The connection names the working directory to the library.
    QCOMPARE(window.connectTracker(), 0);
    const auto connects = entries(sim(window), "Connect");
    // Only the first Connect call is inspected. Its argument text must contain the working
    // directory's path.
    QVERIFY(connects.front().args.find(QDir::currentPath().toStdString()) != std::string::npos);
}

// A refused write keeps the directory stored before, and says so.
void TestMainWindowConfig::prmDirectoryNotStoredIsSaid_data()
{
    QTest::addColumn<bool>("fromDialog");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("menu, chosen") << false << "/data/new";
    QTest::newRow("menu, cancelled") << false << "";
    QTest::newRow("System page") << true << "/data/new";
}

void TestMainWindowConfig::prmDirectoryNotStoredIsSaid()
{
    QFETCH(bool, fromDialog);
    QFETCH(QString, chosen);
    MainWindow &window = openRig();
    TestServices &services = *WindowRig::services;
    MemoryRegistryStore &reg = services.registry();
    // The old directory is stored while the scope is still writable. The scope is then made
    // read-only, so the next write is refused.
    QVERIFY(AppSettings::setPrmDirectory(QStringLiteral("/data/old")));
    reg.setScopeWritable(RegistryStore::CurrentUser, false);
    services.prompts().queueDirectory(chosen);
    // Clicking chkDirPath makes the System page ask for the directory inside the dialog, and that
    // prompt takes the queued choice.
    if (fromDialog)
        runDialog(
            window, &MainWindow::openConfig,
            [](configuration &d) { field<QCheckBox>(d, "chkDirPath")->click(); }, QDialog::Accepted);
    else
        window.setPrmDirectory();
    QStringList warned;
    for (const ScriptedPrompts::Shown &shown : services.prompts().shown(ScriptedPrompts::Message))
        if (shown.icon == Prompts::Warning)
            warned << shown.text;
    // Without a tracker the page's mode is refused as well.
    QCOMPARE(warned.count(QStringLiteral("The parameter file directory could not be stored. The next "
                                         "connection uses the directory stored before.")),
             1);
    QCOMPARE(AppSettings::prmDirectory(), QStringLiteral("/data/old"));
}

void TestMainWindowConfig::settingsFile_data()
{
    QTest::addColumn<QString>("contents");
    QTest::addColumn<QVector<int>>(
        "expected"); // unit smr temperature language device precision pressure siUnit

    // A missing file gives the defaults, with precision 3. The malformed and out-of-range rows
    // fall back to those same defaults, and SIUnit=1 reads as true.
    QTest::newRow("missing file") << QString() << QVector<int>{0, 0, 0, 0, 0, 3, 0, 0};
    QTest::newRow("all set") << QStringLiteral(
                                    "Unit=1\nSMR=2\nTemperature=1\nLanguage=1\nDevice=1\nPrecision=5\n"
                                    "Pressure=1\nSIUnit=false\n")
                             << QVector<int>{1, 2, 1, 1, 1, 5, 1, 0};
    QTest::newRow("precision missing") << QStringLiteral("Unit=1\n") << QVector<int>{1, 0, 0, 0, 0, 3, 0, 0};
    QTest::newRow("malformed") << QStringLiteral("Unit=inch\nSMR=\nPrecision=x3\nSIUnit=maybe\nDevice=1.5\n")
                               << QVector<int>{0, 0, 0, 0, 0, 3, 0, 0};
    QTest::newRow("out of range") << QStringLiteral(
                                         "Unit=2\nSMR=7\nTemperature=-1\nPressure=9\nPrecision=99\n")
                                  << QVector<int>{0, 0, 0, 0, 0, 3, 0, 0};
    QTest::newRow("si as number") << QStringLiteral("SIUnit=1\n") << QVector<int>{0, 0, 0, 0, 0, 3, 0, 1};
}

void TestMainWindowConfig::settingsFile()
{
    QFETCH(QString, contents);
    QFETCH(QVector<int>, expected);
    openServices();
    // The missing-file row carries a null QString, so no file is written.
    if (!contents.isNull())
        writeSettings(contents.toLatin1());
    const StoredSettings s = AppSettings::load();
    QCOMPARE(
        (QVector<int>{s.unit, s.smr, s.temperature, s.language, s.device, s.precision, s.pressure, s.siUnit}),
        expected);

    buildWindow();
    MainWindow &window = *WindowRig::window;
    QCOMPARE(window.displayPrecision, expected[5]);
    // The inch scale applies only when the unit is 1 and SI is off. The "all set" row gives
    // 1/25.4; the "si as number" row has unit 0 and gives 1.0.
    QCOMPARE(window.lengthScale, expected[0] == 1 && !expected[7] ? 1.0 / 25.4 : 1.0);
}

void TestMainWindowConfig::siUnitForcesMetric()
{
    openServices();
    // SIUnit=true overrides the stored inch and Fahrenheit back to metric, and the pressure unit
    // becomes 1 although 0 was stored.
    writeSettings("Unit=1\nTemperature=1\nPressure=0\nSIUnit=true\n");
    buildWindow();
    MainWindow &window = *WindowRig::window;
    QCOMPARE(window.lengthUnit, 0);
    QCOMPARE(window.temperatureUnit, 0);
    QCOMPARE(window.pressureUnit, 1);
    QCOMPARE(window.lengthScale, 1.0);
    QCOMPARE(window.tempScale, 1.0);
    QVERIFY(sim(window).switches().siUnit);
    // With SI on, the length-unit combo offers a single entry.
    QCOMPARE(field<QComboBox>(*window.configurationDialog(), "comboBox")->count(), 1);
}

void TestMainWindowConfig::dialogMadeOnFirstUse()
{
    openServices();
    writeSettings("Unit=1\nTemperature=1\nPressure=0\nLanguage=1\nSMR=2\n");
    buildWindow();
    MainWindow &window = *WindowRig::window;
    // Building the window does not create the configuration dialog.
    QVERIFY(!window.configDialog);
    // The SI-unit mode of the stored pressure unit reaches the device at start.
    QCOMPARE(siUnitCalls(sim(window)), 1);
    QVERIFY(!sim(window).switches().siUnit);

    // Closing without ever opening the dialog keeps the stored choices.
    window.saveSettings();
    const StoredSettings saved = AppSettings::load();
    QCOMPARE((QVector<int>{saved.unit, saved.temperature, saved.language, saved.smr}),
             (QVector<int>{1, 1, 1, 2}));
    QVERIFY(!window.configDialog);

    configuration *dialog = window.configurationDialog();
    // A second call returns the same dialog, parented to the window.
    QCOMPARE(window.configurationDialog(), dialog);
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(&window));
    QCOMPARE(dialog->unitsPage()->lengthUnit(), 1);
    QCOMPARE(dialog->unitsPage()->temperatureUnit(), 1);
    QCOMPARE(dialog->unitsPage()->languageIndex(), 1);
    QCOMPARE(dialog->systemPage()->smrSize(), 2);
    // The IFM-only choice is both disabled and hidden in the fresh dialog.
    QVERIFY(!dialog->IFMOnlyradioButton()->isEnabled());
    QVERIFY(dialog->IFMOnlyradioButton()->isHidden());
    // Filling the new dialog makes no second device call.
    QCOMPARE(siUnitCalls(sim(window)), 1);
    // Its pressure choice still reaches the device.
    field<QComboBox>(*dialog, "comboBox_3")->setCurrentIndex(1);
    QCOMPARE(siUnitCalls(sim(window)), 2);
    QVERIFY(sim(window).switches().siUnit);
}

void TestMainWindowConfig::settingsRoundTrip()
{
    openServices();
    StoredSettings s;
    s.unit = 1;
    s.smr = 2;
    s.temperature = 1;
    s.language = 1;
    s.device = 1;
    s.precision = 4;
    s.pressure = 1;
    // siUnit true comes back as 1 in the int vector.
    s.siUnit = true;
    AppSettings::save(s);
    const StoredSettings back = AppSettings::load();
    QCOMPARE((QVector<int>{back.unit, back.smr, back.temperature, back.language, back.device, back.precision,
                           back.pressure, back.siUnit}),
             (QVector<int>{1, 2, 1, 1, 1, 4, 1, 1}));
    // Storing the tracker address must leave the stored length unit as it was.
    AppSettings::setTrackerIp(QStringLiteral("192.168.0.10"));
    QCOMPARE(AppSettings::trackerIp(), QStringLiteral("192.168.0.10"));
    QCOMPARE(AppSettings::load().unit, 1);
}

void TestMainWindowConfig::rightsAtStart_data()
{
    QTest::addColumn<QString>("sid");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QVector<int>>("enabled"); // ADM linear, QVC, birdbath

    const QString normal = QString::fromLatin1(FixedUserIdentity::normalUser);
    const QString administrator = QString::fromLatin1(FixedUserIdentity::builtinAdministrator);
    QTest::newRow("built-in administrator") << administrator << QString() << true << QVector<int>{1, 1, 1};
    QTest::newRow("normal user, nothing opened") << normal << QString() << false << QVector<int>{0, 0, 0};
    QTest::newRow("normal user, QVC and birdbath")
        << normal << QStringLiteral("192") << false << QVector<int>{0, 1, 1};
    // Per the expected vector, Custom Value 32 enables only ADM linear and 192 enables QVC and
    // birdbath. The built-in administrator gets all three with no custom value.
    QTest::newRow("rid 5000 is not the administrator")
        << QStringLiteral("S-1-5-21-1-2-3-5000") << QStringLiteral("32") << false << QVector<int>{1, 0, 0};
}

void TestMainWindowConfig::rightsAtStart()
{
    QFETCH(QString, sid);
    QFETCH(QString, custom);
    QFETCH(bool, admin);
    QFETCH(QVector<int>, enabled);
    openServices();
    TestServices &services = *WindowRig::services;
    services.identity().setSecurityIdentifier(sid);
    // Rows with an empty custom string write no Custom Value at all.
    if (!custom.isEmpty())
        services.registry().setValue(RegistryStore::LocalMachine, kProgramKey, QStringLiteral("Custom Value"),
                                     custom);
    buildWindow();
    MainWindow &window = *WindowRig::window;
    QCOMPARE(window.admin, admin);
    QCOMPARE(
        (QVector<int>{act(window, "action_ADMLinear")->isEnabled(), act(window, "action_Qvc")->isEnabled(),
                      act(window, "actionBirdbath")->isEnabled()}),
        enabled);
    // Custom Selection is enabled in every row, whatever the rights.
    QVERIFY(act(window, "actionCustom_Selection")->isEnabled());
    // Asking again never takes rights away.
    window.admin = true;
    window.isBuiltinAdministrator();
    QVERIFY(window.admin);
}

QTEST_MAIN(TestMainWindowConfig)
#include "tst_mainwindow_config.moc"
