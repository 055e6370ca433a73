#include "app/startup.h"
#include "common/progresswait.h"
#include "core/reportdate.h"
#include "mainwindowfixture.h"
#include "proceduredrivers.h"
#include "settings/configuration.h"
#include "wizards/distance/smrcheckbb.h"
#include "wizards/distance/smrcheckbbaway.h"
#include "wizards/distance/smrcheckinputinfo.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QComboBox>
#include <QDir>
#include <QMenuBar>
#include <QRadioButton>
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

// Removes the translators a start-up installed, and the report's language
// they brought, whatever the test's outcome.
struct InstalledTranslators {
    QTranslator application;
    QTranslator base;
    ~InstalledTranslators()
    {
        QCoreApplication::removeTranslator(&application);
        QCoreApplication::removeTranslator(&base);
        ReportDate::setLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

// The title line the report buffer holds (its own device data).
QString reportTitle(MainWindow &window)
{
    return QString::fromLatin1(window.sessionReport.data());
}

// An SMR check of the 1.5" SMR from the menu, picks queued; the section it
// added to the report, empty when the run did not finish.
QString smrCheckSection(MainWindow &w)
{
    zemsim::Control c = sim(w);
    for (int k = 0; k < SMRCheckBB::kPicks; ++k)
        c.queueSamples(1, {-80.0 - 0.001 * k, -79.98, -67.09, 1.97});
    c.queueSamples(1, {-2500.25, 1700.5, 85.75, 1.21});
    const int before = w.sessionReport.text.size();
    bool finished = false;
    drive::WhenShown<SMRCheckWzd> driver(w, [&](SMRCheckWzd *wz) {
        wz->inputPage()->inputSMRSerialNo->setPlainText(QStringLiteral("SN-31"));
        wz->inputPage()->radioButton_oneHalfSmr->setChecked(true);
        if (!drive::next(wz) || wz->currentId() != 1)
            return;
        for (int k = 0; k < SMRCheckBB::kPicks; ++k)
            wz->button(QWizard::CustomButton2)->click();
        if (!progress::waitFor([&] { return wz->birdBathPage()->samplesDecoded(); }, drive::stepMs) ||
            !drive::next(wz) || wz->currentId() != 2)
            return;
        c.applyPlacement(zemsim::Placement::atTarget("away"));
        wz->button(QWizard::CustomButton2)->click();
        if (!progress::waitFor([&] { return wz->awayPage()->samplesDecoded(); }, drive::stepMs) ||
            !drive::next(wz) || wz->currentId() != 3)
            return;
        c.placeSmrInNest(0);
        wz->button(QWizard::FinishButton)->click();
        finished = true;
    });
    w.smrCheck();
    return driver.ran() && finished ? w.sessionReport.text.mid(before) : QString();
}
} // namespace

class TestLanguage : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }
    void programFolderHoldsWhatTheProgramReads_data();
    void programFolderHoldsWhatTheProgramReads();
    void chineseChosenShowsAfterRestart();
    void reportInChosenLanguage();

private:
    QString programFolder();
    void chooseChineseAndClose();
    void startAgain(const QString &programDir, InstalledTranslators &translators);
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

// The test's folder laid out as the program's: the catalogues in it.
QString TestLanguage::programFolder()
{
    const QString programDir = QDir::currentPath();
    [&] {
        QVERIFY(QDir().mkdir(QStringLiteral("translations")));
        for (const char *name : {"quenvalis_zh_CN.qm", "qtbase_zh_CN.qm"})
            QVERIFY(QFile::copy(kProgramDir + "/translations/" + name,
                                programDir + "/translations/" + QLatin1String(name)));
    }();
    return programDir;
}

// Chinese chosen on the Units page, which waits for the next start; the
// window closed, writing the settings.
void TestLanguage::chooseChineseAndClose()
{
    const QStringList before = menuTitles(*window);
    configuration *dialog = window->configurationDialog();
    QTimer::singleShot(0, dialog, [dialog] {
        QVERIFY(dialog->findChild<QComboBox *>(QStringLiteral("comboLanguage"))->isVisible());
        dialog->findChild<QComboBox *>(QStringLiteral("comboLanguage"))->setCurrentIndex(1);
        dialog->accept();
    });
    window->openLanguageSettingsPage();
    QCOMPARE(window->languageIndex, 1);
    QCOMPARE(menuTitles(*window), before);
    QVERIFY(window->close());
    closeWindow();
}

// Start-up's own steps in the same folder, then a new window.
void TestLanguage::startAgain(const QString &programDir, InstalledTranslators &translators)
{
    QSettings settings(Startup::settingsPath(programDir), QSettings::IniFormat);
    Startup::installTranslators(Startup::translatorPlan(Startup::languageIndex(settings), programDir),
                                translators.application, translators.base);
    buildWindow();
}

// Installed, the program's folder is its working folder: the settings file
// the main window writes on closing is the one start-up reads next time.
void TestLanguage::chineseChosenShowsAfterRestart()
{
    openServices();
    const QString programDir = programFolder();

    // First run, in English: Chinese chosen on the Units page, then closed.
    buildWindow();
    QVERIFY(connectAndSettle(*window));
    QCOMPARE(menuTitles(*window), (QStringList{"Operations", "View", "Calibration", "Data Collection",
                                               "Settings", "Users", "Report", "About", "KRW"}));
    chooseChineseAndClose();
    if (QTest::currentTestFailed())
        return;

    InstalledTranslators translators;
    startAgain(programDir, translators);
    QCOMPARE(menuTitles(*window),
             (QStringList{QStringLiteral("操作"), QStringLiteral("视图"), QStringLiteral("校准"),
                          QStringLiteral("数据采集"), QStringLiteral("设置"), QStringLiteral("用户"),
                          QStringLiteral("报告"), QStringLiteral("关于"), QStringLiteral("KRW")}));
    QCOMPARE(act(*window, "action_Exit")->text(), QStringLiteral("退出"));
}

// The report in English, then after Chinese was chosen and the program
// started again: its dates in the Chinese forms, the SMR named in Chinese.
// The test clock stands at 2024-03-05 14:07:09, a Tuesday.
void TestLanguage::reportInChosenLanguage()
{
    openServices();
    const QString programDir = programFolder();

    buildWindow();
    QCOMPARE(reportTitle(*window), QStringLiteral("Quenvalis-4 Report-- 03.05.2024\r\n"));
    QVERIFY(connectAndSettle(*window));
    QString section = smrCheckSection(*window);
    QVERIFY2(section.contains(
                 QStringLiteral("\r\n<html><body><b>Done at : </b>2:7:9 pm on Tue Mar 5 2024</body></html>")),
             qPrintable(section));
    QVERIFY2(section.contains(QStringLiteral("<th>SMR SN/Size</th><td>SN-31, 1.5 Inch</td>")),
             qPrintable(section));
    chooseChineseAndClose();
    if (QTest::currentTestFailed())
        return;

    InstalledTranslators translators;
    startAgain(programDir, translators);
    QVERIFY2(reportTitle(*window).endsWith(QStringLiteral("-- 2024/3/5\r\n")),
             qPrintable(reportTitle(*window)));
    QVERIFY(connectAndSettle(*window));
    section = smrCheckSection(*window);
    QVERIFY2(section.contains(QStringLiteral(
                 "\r\n<html><body><b>完成时间 : </b>2024年3月5日星期二 下午2:07:09</body></html>")),
             qPrintable(section));
    QVERIFY2(section.contains(QStringLiteral("SN-31, 1.5 英寸</td>")), qPrintable(section));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
