/*
 * Tests the start-up helpers in Startup against files, environments and a real run of the built
 * program. The helpers covered are the high-DPI decision, the translator plan and its
 * installation, the language read from the ini beside the program, splash loading, showing and
 * closing, the window icon and the caption. initTestCase routes prompts to a recorder once for the
 * whole run. init and cleanup give every test an empty temporary working folder and then restore
 * the old one, so relative paths resolve inside it. WarningLog captures warnings around a single
 * call, so a test can check which ones were logged.
 */
#include "app/startup.h"
#include "common/externalprogram.h"
#include "common/processwait.h"
#include "common/progresswait.h"
#include "core/appcaption.h"
#include "platform/scriptedprompts.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Collects warnings while alive, so a test can tell which ones were logged.
class WarningLog {
public:
    // The list is static because a Qt message handler is a plain function; clearing it here drops
    // anything an earlier log collected.
    WarningLog()
    {
        s_lines.clear();
        // Keeps the replaced handler so the destructor can restore it; handle does not forward to
        // it, so warnings caught while the log lives are not printed.
        m_previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // Only warnings are kept; debug, info, critical and fatal messages are dropped here, not
        // passed on.
        if (type == QtWarningMsg)
            s_lines.append(text);
    }
    static QStringList s_lines;
    QtMessageHandler m_previous;
};
QStringList WarningLog::s_lines;

// Writes the language index into the program's ini name inside dir; QSettings writes it to disk at
// the latest when ini is destroyed at the end of this function.
void writeLanguage(const QString &dir, int language)
{
    QSettings ini(dir + QStringLiteral("/Quenvalis-4.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Parameters/Language"), language);
}

// Turns installOrder into a comma list such as "base,app" so a data row can state the order as one
// string; an empty order gives an empty string, and any entry other than Base reads as "app".
QString planOrder(const Startup::TranslatorPlan &plan)
{
    QStringList names;
    for (auto which : plan.installOrder)
        names << (which == Startup::TranslatorPlan::Base ? QStringLiteral("base") : QStringLiteral("app"));
    return names.join(QLatin1Char(','));
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void highDpiRule_data();
    void highDpiRule();

    void translatorPlan_data();
    void translatorPlan();
    void installedTranslators_data();
    void installedTranslators();
    void chineseCatalogueTranslatesStartupTexts();

    void languageComesFromProgramFolder_data();
    void languageComesFromProgramFolder();

    void missingSplashImageWarnsAndContinues();
    void splashImageLoadsWithoutWarning();
    void splashClosesFromEventLoop();

    void windowIconIsInResources();
    void applicationCaption();

    void probeOnlyWhenAsked_data();
    void probeOnlyWhenAsked();

private:
    // Records each message box asked for instead of showing it, so tests can inspect title, text,
    // icon and buttons.
    ScriptedPrompts m_prompts;
    // Made in init and deleted in cleanup once the working folder has been moved off it.
    QTemporaryDir *m_workDir = nullptr;
    QString m_previousDir;
};

// Runs once: installs the recorder as the prompt service, registers the resources the icon test
// reads, and remembers the working folder for cleanup.
void TestStartup::initTestCase()
{
    Services set;
    set.prompts = &m_prompts;
    installServices(set);
    Startup::initResources();
    m_previousDir = QDir::currentPath();
}

// Each test starts with no recorded prompts and inside an empty folder, so the splash path and the
// ini resolve there.
void TestStartup::init()
{
    m_prompts.clear();
    m_workDir = new QTemporaryDir;
    QVERIFY(m_workDir->isValid());
    QVERIFY(QDir::setCurrent(m_workDir->path()));
}

void TestStartup::cleanup()
{
    // Leaves the temporary folder before deleting it, so the folder is not removed while it is the
    // current one.
    QDir::setCurrent(m_previousDir);
    delete m_workDir;
    m_workDir = nullptr;
}

// Any of the four scaling variables present, even with an empty value, turns automatic scaling
// off; an unrelated name or a lower-case spelling leaves it on, since environment names are
// compared case-sensitively.
void TestStartup::highDpiRule_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("none set") << QString() << QString() << true;
    QTest::newRow("unrelated variable") << "QT_QPA_PLATFORM"
                                        << "offscreen" << true;
    QTest::newRow("QT_DEVICE_PIXEL_RATIO") << "QT_DEVICE_PIXEL_RATIO"
                                           << "2" << false;
    QTest::newRow("QT_AUTO_SCREEN_SCALE_FACTOR") << "QT_AUTO_SCREEN_SCALE_FACTOR"
                                                 << "0" << false;
    QTest::newRow("QT_SCALE_FACTOR") << "QT_SCALE_FACTOR"
                                     << "1.5" << false;
    QTest::newRow("QT_SCREEN_SCALE_FACTORS") << "QT_SCREEN_SCALE_FACTORS"
                                             << "1;2" << false;
    QTest::newRow("set but empty") << "QT_SCALE_FACTOR"
                                   << "" << false;
    QTest::newRow("lower case is another variable") << "qt_scale_factor"
                                                    << "2" << true;
}

void TestStartup::highDpiRule()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, enabled);

    // Starts from an empty environment instead of the system one, so only the row decides; PATH is
    // an unrelated entry present in every row.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin"));
    if (!variable.isEmpty())
        env.insert(variable, value);
    QCOMPARE(Startup::wantsHighDpiScaling(env), enabled);
}

// Only language 1 has a base file, reports a missing application file and installs base before
// app. Language 2 keeps its .qm name while 3 to 8 give names without one; 0 plans nothing at all.
void TestStartup::translatorPlan_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("applicationFile");
    QTest::addColumn<QString>("baseFile");
    QTest::addColumn<bool>("reportMissing");
    QTest::addColumn<QString>("order");

    const QString t = QStringLiteral("/opt/qv/translations/");
    QTest::newRow("0 none") << 0 << QString() << QString() << false << QString();
    QTest::newRow("1 chinese") << 1 << t + "quenvalis_zh_CN.qm" << t + "qtbase_zh_CN.qm" << true
                               << "base,app";
    QTest::newRow("2 spanish") << 2 << t + "qt_spanish.qm" << QString() << false << "app";
    QTest::newRow("3 french") << 3 << t + "qt_french" << QString() << false << "app";
    QTest::newRow("4 german") << 4 << t + "qt_german" << QString() << false << "app";
    QTest::newRow("5 japanese") << 5 << t + "qt_japanese" << QString() << false << "app";
    QTest::newRow("6 arabic") << 6 << t + "qt_arabic" << QString() << false << "app";
    QTest::newRow("7 traditional chinese")
        << 7 << t + "qt_traditional_chinese" << QString() << false << "app";
    QTest::newRow("8 portuguese") << 8 << t + "qt_portuguese" << QString() << false << "app";
    // Out-of-range indexes still list an app step, with an empty file name, unlike 0, which lists
    // none.
    QTest::newRow("9 unknown") << 9 << QString() << QString() << false << "app";
    QTest::newRow("-1 unknown") << -1 << QString() << QString() << false << "app";
}

void TestStartup::translatorPlan()
{
    QFETCH(int, language);
    QFETCH(QString, applicationFile);
    QFETCH(QString, baseFile);
    QFETCH(bool, reportMissing);
    QFETCH(QString, order);

    // The folder need not exist: only the planned paths and flags are compared.
    const auto plan = Startup::translatorPlan(language, QStringLiteral("/opt/qv"));
    QCOMPARE(plan.applicationFile, applicationFile);
    QCOMPARE(plan.baseFile, baseFile);
    QCOMPARE(plan.reportMissingApplicationFile, reportMissing);
    QCOMPARE(planOrder(plan), order);
}

// Real catalogues on disk: the application fixture says "App-Error", the base
// fixture "Base-Error" and alone translates "Cancel".
void TestStartup::installedTranslators_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("applicationFileName"); // the app fixture's name on disk; empty: absent
    QTest::addColumn<QString>("baseFileName");        // the base fixture's name on disk; empty: absent
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<bool>("missingLogged");

    // Qt searches the most recently installed translator first, so with base then app the
    // application catalogue answers "Error" while only the base one knows "Cancel".
    QTest::newRow("0 installs nothing") << 0 << "quenvalis_zh_CN.qm"
                                        << "qtbase_zh_CN.qm"
                                        << "Error"
                                        << "Cancel" << false;
    QTest::newRow("1 application searched first") << 1 << "quenvalis_zh_CN.qm"
                                                  << "qtbase_zh_CN.qm"
                                                  << "App-Error"
                                                  << "Base-Cancel" << false;
    // The missing-file warning is expected only for language 1, which asks for it; language 4 with
    // no file stays silent.
    QTest::newRow("1 without application file") << 1 << QString() << "qtbase_zh_CN.qm"
                                                << "Base-Error"
                                                << "Base-Cancel" << true;
    QTest::newRow("1 without any file") << 1 << QString() << QString() << "Error"
                                        << "Cancel" << true;
    QTest::newRow("2 full file name") << 2 << "qt_spanish.qm" << QString() << "App-Error"
                                      << "Cancel" << false;
    // The copied file carries ".qm" while the plan's name for 3 and 8 has none; the expected
    // "App-Error" shows the catalogue is still found.
    QTest::newRow("3 suffix added") << 3 << "qt_french.qm" << QString() << "App-Error"
                                    << "Cancel" << false;
    QTest::newRow("8 suffix added") << 8 << "qt_portuguese.qm" << QString() << "App-Error"
                                    << "Cancel" << false;
    QTest::newRow("4 missing file") << 4 << QString() << QString() << "Error"
                                    << "Cancel" << false;
    QTest::newRow("9 translates nothing") << 9 << "quenvalis_zh_CN.qm"
                                          << "qtbase_zh_CN.qm"
                                          << "Error"
                                          << "Cancel" << false;
    QTest::newRow("-1 translates nothing") << -1 << "quenvalis_zh_CN.qm"
                                           << "qtbase_zh_CN.qm"
                                           << "Error"
                                           << "Cancel" << false;
}

void TestStartup::installedTranslators()
{
    QFETCH(int, language);
    QFETCH(QString, applicationFileName);
    QFETCH(QString, baseFileName);
    QFETCH(QString, error);
    QFETCH(QString, cancel);
    QFETCH(bool, missingLogged);

    // A throwaway program folder whose translations subfolder holds only the fixtures this row
    // names, under the names the plan looks for.
    QTemporaryDir programDir;
    QVERIFY(QDir(programDir.path()).mkdir(QStringLiteral("translations")));
    const QString translations = programDir.path() + QStringLiteral("/translations/");
    // QV_FIXTURE_QM_DIR is a compile-time macro; the string literal joins it with the trailing
    // slash.
    const QString fixtures = QStringLiteral(QV_FIXTURE_QM_DIR "/");
    if (!applicationFileName.isEmpty())
        QVERIFY(QFile::copy(fixtures + "app_fixture.qm", translations + applicationFileName));
    if (!baseFileName.isEmpty())
        QVERIFY(QFile::copy(fixtures + "base_fixture.qm", translations + baseFileName));

    // The translators live on this test's stack, and a QTranslator removes itself from the
    // application when destroyed, so one row's catalogues do not carry into the next.
    QTranslator applicationTranslator;
    QTranslator baseTranslator;
    {
        // The log covers only the install, so the check sees just its warnings, and it is closed
        // before the lookups below.
        WarningLog log;
        Startup::installTranslators(Startup::translatorPlan(language, programDir.path()),
                                    applicationTranslator, baseTranslator);
        // The whole warning line must equal this text; a longer message would not count.
        QCOMPARE(log.lines().contains(QStringLiteral("failed, no file")), missingLogged);
    }
    // With nothing installed, translate returns the source text, which the rows expecting "Error"
    // and "Cancel" rely on.
    QCOMPARE(QCoreApplication::translate("QObject", "Error"), error);
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), cancel);
}

void TestStartup::chineseCatalogueTranslatesStartupTexts()
{
    // The catalogue the build puts in the program's folder.
    const QString programDir = QStringLiteral(QV_PROGRAM_DIR);
    // Fails with a message instead of a confusing mismatch when the built catalogue is absent.
    QVERIFY2(QFile::exists(programDir + "/translations/quenvalis_zh_CN.qm"), "translations not built");

    QTranslator applicationTranslator;
    QTranslator baseTranslator;
    Startup::installTranslators(Startup::translatorPlan(1, programDir), applicationTranslator,
                                baseTranslator);
    // QObject::tr looks up the same "QObject" context used above, here with the texts of the
    // splash warning.
    QCOMPARE(QObject::tr("Error"), QStringLiteral("错误"));
    QCOMPARE(QObject::tr("Failed to load Splash Screen image!"), QStringLiteral("无法加载启动画面图像！"));
}

void TestStartup::languageComesFromProgramFolder_data()
{
    // -100 is the row's marker for writing no ini file at that place.
    QTest::addColumn<int>("programLanguage"); // -100: no ini beside the executable
    QTest::addColumn<int>("workingLanguage"); // -100: no ini in the working folder
    QTest::addColumn<int>("expected");

    // Only the ini beside the program counts: the working folder's value is ignored even when the
    // program folder has none, and an absent file gives 0.
    QTest::newRow("program folder wins") << 3 << 1 << 3;
    QTest::newRow("program folder zero wins") << 0 << 1 << 0;
    QTest::newRow("no ini beside program") << -100 << 1 << 0;
    QTest::newRow("no ini anywhere") << -100 << -100 << 0;
}

void TestStartup::languageComesFromProgramFolder()
{
    QFETCH(int, programLanguage);
    QFETCH(int, workingLanguage);
    QFETCH(int, expected);

    QTemporaryDir programDir;
    if (programLanguage != -100)
        writeLanguage(programDir.path(), programLanguage);
    if (workingLanguage != -100)
        writeLanguage(QDir::currentPath(), workingLanguage);

    // settingsPath must point beside the program whether or not the file exists there.
    const QString path = Startup::settingsPath(programDir.path());
    QCOMPARE(path, programDir.path() + QStringLiteral("/Quenvalis-4.ini"));
    QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(Startup::languageIndex(settings), expected);
}

void TestStartup::missingSplashImageWarnsAndContinues()
{
    // The working folder is empty, so the default image is absent: the result is a null pixmap
    // plus exactly one parentless warning box with an Ok button.
    const QPixmap image = Startup::loadSplashImage();
    QVERIFY(image.isNull());

    const auto boxes = m_prompts.shown();
    QCOMPARE(boxes.size(), 1);
    const auto &box = boxes.first();
    QVERIFY(!box.parent);
    QCOMPARE(box.kind, ScriptedPrompts::Message);
    QCOMPARE(box.icon, Prompts::Warning);
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("Failed to load Splash Screen image!"));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // Start-up goes on with an empty splash screen.
    QSplashScreen splash(image, Qt::WindowStaysOnTopHint);
    // Showing must still work with the null pixmap and keep the stay-on-top flag set at
    // construction.
    Startup::showSplash(splash);
    QVERIFY(splash.isVisible());
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestStartup::splashImageLoadsWithoutWarning()
{
    // The image shipped with the program, read relative to the working folder.
    const QString shipped = testSourceDir() + "/Images/ZUQA_Splash_Screen.png";
    // defaultSplashPath is used as given, so the copy lands in the Images folder just made inside
    // the temporary working folder.
    QVERIFY(QDir::current().mkdir(QStringLiteral("Images")));
    QVERIFY(QFile::copy(shipped, Startup::defaultSplashPath()));

    const QPixmap image = Startup::loadSplashImage();
    QVERIFY(!image.isNull());
    // The shipped image's size, proving the real file was read and not an empty pixmap.
    QCOMPARE(image.size(), QSize(600, 350));
    QVERIFY(m_prompts.shown().isEmpty());
}

void TestStartup::splashClosesFromEventLoop()
{
    QSplashScreen splash(QPixmap(), Qt::WindowStaysOnTopHint);
    Startup::showSplash(splash);
    // closeSplashLater only schedules the close; the splash stays visible until the event loop
    // runs, which QTRY_VERIFY does while retrying, up to its default five seconds.
    Startup::closeSplashLater(splash);
    // Not before the event loop runs: main shows its window first.
    QVERIFY(splash.isVisible());
    QTRY_VERIFY(!splash.isVisible());
}

void TestStartup::windowIconIsInResources()
{
    // The path exists only because initTestCase registered the resources.
    QVERIFY(QFile::exists(Startup::windowIconPath()));
    Startup::setWindowIcon();
    QVERIFY(!QApplication::windowIcon().isNull());
    // QIcon::pixmap does not scale up, so a full 64 by 64 result shows the icon holds an image at
    // least that large.
    QCOMPARE(QApplication::windowIcon().pixmap(64, 64).size(), QSize(64, 64));
}

void TestStartup::applicationCaption()
{
    // Compares the built-in caption read as Latin-1 against the exact expected text.
    QCOMPARE(QString::fromLatin1(g_appCaption), QStringLiteral("Quenvalis-4.19.2.1_Beta"));
}

void TestStartup::probeOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("asked");
    QTest::newRow("QV_STARTUP_PROBE set") << true;
    QTest::newRow("QV_STARTUP_PROBE not set") << false;
}

// The built program, started as a user starts it, in a working folder of
// its own with its pictures and sounds, on the default tracker. With
// QV_STARTUP_PROBE set the probe prints its lines once the main window's
// first frame is out and ends the run. Without it a start prints none of
// them and runs on: it connects the tracker and writes the address it
// answered at into its settings (after the connection's report, which the
// event loop hands it after the first frame) and is still running then,
// until the test closes it.
void TestStartup::probeOnlyWhenAsked()
{
    QFETCH(bool, asked);
    const QString folder = m_workDir->path();
    const QString programDir = QStringLiteral(QV_PROGRAM_DIR);
    // Symbolic links give the program its built Images and ZEM_Sound folders relative to its
    // working folder without copying them.
    for (const QString &name : {QStringLiteral("Images"), QStringLiteral("ZEM_Sound")}) {
        const QString built = programDir + QLatin1Char('/') + name;
        QVERIFY2(QFileInfo(built).isDir(), qPrintable(built));
        QVERIFY(QFile::link(built, folder + QLatin1Char('/') + name));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed first so an inherited value cannot turn the probe on in the row that runs without
    // it.
    env.remove(QStringLiteral("QV_STARTUP_PROBE"));
    if (asked)
        env.insert(QStringLiteral("QV_STARTUP_PROBE"), QStringLiteral("1"));
    // Nothing read from or left in the user's own settings; the default
    // tracker; the program is no test of its own.
    env.insert(QStringLiteral("HOME"), folder);
    // With HOME moved into the work folder, no user configuration folder may override it, so
    // settings land in the temporary folder.
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("QV_REGISTRY_ROOT"), folder + QStringLiteral("/registry"));
    env.remove(QStringLiteral("ZEMSIM_SCENARIO"));
    env.remove(QStringLiteral("LD_PRELOAD"));
    env.remove(QStringLiteral("QV_THREAD_PROBE"));
    // The offscreen platform lets the window be created and framed without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    program.start(programDir + QStringLiteral("/Quenvalis-4"), QStringList());
    // If the start fails, the process's own error text is shown.
    QVERIFY2(progress::started(program), qPrintable(program.errorString()));

    const QString ini = folder + QStringLiteral("/Quenvalis-4.ini");
    // Reads the ini afresh on each call because the other process writes it; a non-empty tracker
    // address means the program reached the tracker.
    const auto connected = [&] {
        QSettings settings(ini, QSettings::IniFormat);
        return !settings.value(QStringLiteral("Parameters/DEFAULT_TRACKER_IP")).toString().isEmpty();
    };
    QByteArray out;
    const auto running = [&] { return program.state() != QProcess::NotRunning; };
    // What the program shows of its progress: its output, its files, its end.
    const auto shown = [&] {
        out += program.readAllStandardOutput();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(out.size())
            .arg(QFileInfo(ini).size())
            .arg(QFileInfo(folder + QStringLiteral("/123456.log")).size())
            .arg(running());
    };
    QVERIFY2(progress::waitWhileProgressing(
                 [&] {
                     shown();
                     // The wait ends when the program exits or, in the unasked run, once it has
                     // written the tracker address.
                     return !running() || (!asked && connected());
                 },
                 shown),
             qPrintable(QStringLiteral("stands still, running: %1; printed: %2")
                            .arg(running())
                            .arg(QString::fromLocal8Bit(out))));
    // An asked run must have ended by itself; an unasked one must still be running here.
    const bool ranOn = running();
    if (ranOn) {
        // Asks for a graceful end first and kills only if it does not finish; the second finished
        // collects the killed process.
        program.terminate();
        if (!progress::finished(program))
            program.kill();
        progress::finished(program);
    }
    // Picks up output that arrived after the last look inside the wait.
    out += program.readAllStandardOutput();
    const QByteArray errors = program.readAllStandardError();
    if (asked) {
        QVERIFY2(!ranOn, errors.constData());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Each probe line is matched by its prefix and trailing space; the values after it are not
        // checked.
        for (const char *line : {"qv-startup step main ", "qv-startup step window ",
                                 "qv-startup frame MainWindow ", "qv-startup size "})
            QVERIFY2(out.contains(line),
                     qPrintable(QString::fromLatin1(line) + QLatin1String(" in: ") + out));
    } else {
        QVERIFY2(ranOn, (out + errors).constData());
        // The unasked start must print no probe line at all.
        QVERIFY2(!out.contains("qv-startup"), out.constData());
    }
}

// QTEST_MAIN creates the application object the splash, icon and translator tests need.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
