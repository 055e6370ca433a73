#include "app/startup.h"
#include "mainwindowfixture.h"
#include "settings/configuration.h"

#include <QComboBox>
#include <QDir>
#include <QMenuBar>
#include <QTimer>
#include <QTranslator>

using namespace mwtest;

namespace {
const QString kProgramDir = QStringLiteral(QV_PROGRAM_DIR);

QStringList menuTitles(MainWindow &window)
{
    QStringList titles;
    for (QAction *a : window.menuBar()->actions())
        titles << a->text();
    return titles;
}

// Removes the translators a start-up installed, whatever the test's outcome.
struct InstalledTranslators {
    QTranslator application;
    QTranslator base;
    ~InstalledTranslators()
    {
        QCoreApplication::removeTranslator(&application);
        QCoreApplication::removeTranslator(&base);
    }
};
} // namespace

class TestLanguage : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }
    void programFolderHoldsWhatTheProgramReads_data();
    void programFolderHoldsWhatTheProgramReads();
    void chineseChosenShowsAfterRestart();
};

// The folder scripts/run starts the program in, as the build lays it out.
void TestLanguage::programFolderHoldsWhatTheProgramReads_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("program") << "Quenvalis-4";
    QTest::newRow("device library") << "libzemsim.so.1";
    QTest::newRow("catalogue") << "translations/quenvalis_zh_CN.qm";
    QTest::newRow("Qt's catalogue") << "translations/qtbase_zh_CN.qm";
    QTest::newRow("splash") << Startup::defaultSplashPath();
    QTest::newRow("connected sound") << "ZEM_Sound/Connected.wav";
    QTest::newRow("beam break sound") << "ZEM_Sound/BeamBreak.wav";
    QTest::newRow("lost track sound") << "ZEM_Sound/LostTrack.wav";
}

void TestLanguage::programFolderHoldsWhatTheProgramReads()
{
    QFETCH(QString, file);
    QVERIFY2(QFileInfo(QDir(kProgramDir).filePath(file)).isFile(), qPrintable(file));
}

// Installed, the program's folder is its working folder: the settings file
// the main window writes on closing is the one start-up reads next time.
void TestLanguage::chineseChosenShowsAfterRestart()
{
    openServices();
    const QString programDir = QDir::currentPath();
    QVERIFY(QDir().mkdir(QStringLiteral("translations")));
    for (const char *name : {"quenvalis_zh_CN.qm", "qtbase_zh_CN.qm"})
        QVERIFY(QFile::copy(kProgramDir + "/translations/" + name,
                            programDir + "/translations/" + QLatin1String(name)));

    // First run, in English: Chinese chosen on the Units page, then closed.
    buildWindow();
    QVERIFY(connectAndSettle(*window));
    const QStringList english = menuTitles(*window);
    QCOMPARE(english, (QStringList{"Operations", "View", "Calibration", "Data Collection", "Settings",
                                   "Users", "Report", "About", "KRW"}));
    configuration *dialog = window->configurationDialog();
    QTimer::singleShot(0, dialog, [dialog] {
        QVERIFY(dialog->findChild<QComboBox *>(QStringLiteral("comboLanguage"))->isVisible());
        dialog->findChild<QComboBox *>(QStringLiteral("comboLanguage"))->setCurrentIndex(1);
        dialog->accept();
    });
    window->openLanguageSettingsPage();
    QCOMPARE(window->languageIndex, 1);
    // The choice waits for the next start.
    QCOMPARE(menuTitles(*window), english);
    QVERIFY(window->close());
    closeWindow();

    // Second start in the same folder, through start-up's own steps.
    InstalledTranslators translators;
    {
        QSettings settings(Startup::settingsPath(programDir), QSettings::IniFormat);
        Startup::installTranslators(Startup::translatorPlan(Startup::languageIndex(settings), programDir),
                                    translators.application, translators.base);
    }
    buildWindow();
    QCOMPARE(menuTitles(*window),
             (QStringList{QStringLiteral("操作"), QStringLiteral("视图"), QStringLiteral("校准"),
                          QStringLiteral("数据采集"), QStringLiteral("设置"), QStringLiteral("用户"),
                          QStringLiteral("报告"), QStringLiteral("关于"), QStringLiteral("KRW")}));
    QCOMPARE(act(*window, "action_Exit")->text(), QStringLiteral("退出"));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
