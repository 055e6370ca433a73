// The demo operator's page table against the program's windows: every page
// of every procedure the factory makes has its entry, so that a page added
// without one fails here; the windows that only read or set up the tracker
// have none, so that the operator leaves them alone whatever they read.
#include "app/mainwindow.h"
#include "app/procedurefactory.h"
#include "demo/pagetable.h"
#include "settings/aboutdlg.h"
#include "settings/aboutzuqa.h"
#include "settings/configuration.h"
#include "settings/customadminselection.h"
#include "settings/homemanager.h"
#include "settings/logindlg.h"
#include "settings/prmrecoverydlg.h"
#include "settings/qjogdlg.h"
#include "tests/app/mainwindowfixture.h"
#include "wizards/diagnostics/dataloggingclass.h"
#include "wizards/diagnostics/diagnosiswnd.h"
#include "wizards/diagnostics/dynamicdatadlg.h"
#include "wizards/diagnostics/realtimedatadlg.h"

#include <QWizard>
#include <QtTest>
#include <memory>

// Registers the procedure kind as a metatype so that QTest::addColumn and QFETCH can carry it as a
// column of the data table.
Q_DECLARE_METATYPE(ProcedureFactory::Procedure)

class TestPageTable : public QObject, public mwtest::WindowRig {
    Q_OBJECT

private slots:
    // Runs once before every test, so the `window` whose procedure factory the page test asks for
    // is already built; closeAll tears it down once, after the last test.
    void initTestCase() { openRig(); }
    void cleanupTestCase() { closeAll(); }
    void everyProcedurePageHasAnEntry_data();
    void everyProcedurePageHasAnEntry();
    void readingWindowsHaveNone_data();
    void readingWindowsHaveNone();
    void oneEntryPerClass();
};

void TestPageTable::everyProcedurePageHasAnEntry_data()
{
    // One row per procedure kind; a kind with no row here is never built by the test, so its pages
    // go unchecked.
    QTest::addColumn<ProcedureFactory::Procedure>("kind");
    QTest::newRow("birdbath") << ProcedureFactory::Birdbath;
    QTest::newRow("SMR check") << ProcedureFactory::SmrCheck;
    QTest::newRow("ADM verification") << ProcedureFactory::AdmVerify;
    QTest::newRow("ADM linear calibration") << ProcedureFactory::AdmLinear;
    QTest::newRow("full QVC") << ProcedureFactory::FullQvc;
    QTest::newRow("one-point QVC") << ProcedureFactory::OnePointQvc;
    QTest::newRow("front/back check") << ProcedureFactory::FrontBackCheck;
    QTest::newRow("diagnostic data") << ProcedureFactory::DiagnosticData;
    QTest::newRow("static") << ProcedureFactory::StaticMeasure;
    QTest::newRow("sigma") << ProcedureFactory::SigmaMeasure;
    QTest::newRow("dynamic") << ProcedureFactory::DynamicMeasure;
    QTest::newRow("TTL") << ProcedureFactory::TtlMeasure;
    QTest::newRow("PID tuning") << ProcedureFactory::PidTuning;
    QTest::newRow("PID calibration") << ProcedureFactory::PidCalibration;
    QTest::newRow("laser alignment") << ProcedureFactory::LaserAlign;
    QTest::newRow("encoder calibration") << ProcedureFactory::EncoderCalibration;
    QTest::newRow("temperature compensation") << ProcedureFactory::TemperatureCompensation;
}

// A wizard's pages each by its class; a dialog by its own.
void TestPageTable::everyProcedurePageHasAnEntry()
{
    QFETCH(ProcedureFactory::Procedure, kind);
    // The unique_ptr owns whatever the factory made, so the widget is deleted at the end of each
    // row, even when a QVERIFY below returns early.
    std::unique_ptr<QWidget> made(window->procedureFactory().create(kind, window, nullptr));
    QVERIFY(made);
    QStringList missing;
    // A wizard is checked page by page; anything else is looked up under its own class name.
    if (auto *wizard = qobject_cast<QWizard *>(made.get())) {
        // A wizard with no pages would pass with nothing checked, so it is refused.
        QVERIFY(!wizard->pageIds().isEmpty());
        for (int id : wizard->pageIds()) {
            // className() gives the most derived class, so a page subclass needs an entry of its
            // own; its base's entry does not count.
            const char *name = wizard->page(id)->metaObject()->className();
            if (!demo::entryFor(name))
                missing << QString::fromLatin1(name);
        }
    } else if (!demo::entryFor(made->metaObject()->className())) {
        // For a dialog made directly, its own class must have an entry.
        missing << QString::fromLatin1(made->metaObject()->className());
    }
    // Every missing class is gathered before failing, so one run names them all, for example
    // "PageA, PageB".
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

void TestPageTable::readingWindowsHaveNone_data()
{
    QTest::addColumn<QString>("className");
    // Names come from each class's staticMetaObject, not from literals, so a renamed class is
    // checked under its new name; the row's name is the class's name.
    for (const QMetaObject *m :
         {&DiagnosisWnd::staticMetaObject, &realtimedatadlg::staticMetaObject,
          &dynamicDataDlg::staticMetaObject, &DataLoggingClass::staticMetaObject,
          &homeManager::staticMetaObject, &QJogDlg::staticMetaObject, &AboutDlg::staticMetaObject,
          &aboutZuqa::staticMetaObject, &configuration::staticMetaObject, &loginDlg::staticMetaObject,
          &customAdminSelection::staticMetaObject, &PRMRecoveryDlg::staticMetaObject})
        QTest::newRow(m->className()) << QString::fromLatin1(m->className());
}

void TestPageTable::readingWindowsHaveNone()
{
    QFETCH(QString, className);
    // The Latin-1 buffer lives until the end of the full expression, which covers the entryFor
    // call.
    QVERIFY(!demo::entryFor(className.toLatin1().constData()));
}

void TestPageTable::oneEntryPerClass()
{
    // Each class name may appear only once in the table; a repeat fails with that name as the
    // message.
    QStringList seen;
    for (const demo::PageEntry &e : demo::pageTable()) {
        const QString name = QString::fromLatin1(e.className);
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen << name;
    }
    // The main window must have an entry of its own as well.
    QVERIFY(demo::entryFor("MainWindow"));
}

QTEST_MAIN(TestPageTable)
#include "tst_pagetable.moc"
