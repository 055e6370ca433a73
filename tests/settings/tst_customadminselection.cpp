// The custom selection: which check boxes give which bits of the main
// window's flags, the scale-bar rule, the stored decimal value and what
// closing without OK leaves behind.
#include "dialogfakes.h"

#include "common/filesizelimit.h"
#include "platform/iniregistrystore.h"
#include "platform/memoryregistrystore.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "settings/customadminselection.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
const QString programKey = QStringLiteral("Software\\Quornell\\Quenvalis-4");
const QString customValue = QStringLiteral("Custom Value");
} // namespace

// Each test starts from init with fresh services, a fresh main window and a fresh dialog, so flags
// and stored values never carry over from one data row to the next.
class TestCustomAdminSelection : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void form();
    void selection_data();
    void selection();
    void closingWithoutOkStoresNothing();
    void refusedWriteIsReported();
    void fullDiskIsReported();

private:
    std::unique_ptr<TestServices> testServices;
    // Only fullDiskIsReported fills this pointer; the other tests use the registry held by the
    // test services.
    std::unique_ptr<IniRegistryStore> iniStore;
    std::unique_ptr<RecordingMainWindow> mainWindow;
    std::unique_ptr<customAdminSelection> dialog;

    // Reads the same key and value name that the dialog writes. An invalid QVariant means nothing
    // was written, which closingWithoutOkStoresNothing checks for.
    QVariant storedValue() const
    {
        return testServices->registry().value(RegistryStore::LocalMachine, programKey, customValue);
    }
    // qFatal aborts the whole run, so a renamed or missing widget stops the tests at once instead
    // of being dereferenced as null in a later check.
    template <typename T> T *child(const char *name) const
    {
        T *widget = dialog->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("missing widget %s", name);
        return widget;
    }
};

void TestCustomAdminSelection::init()
{
    testServices = std::make_unique<TestServices>();
    mainWindow = std::make_unique<RecordingMainWindow>();
    // The dialog has no parent; the test owns it through the unique_ptr and deletes it in cleanup.
    dialog = std::make_unique<customAdminSelection>(nullptr);
}

void TestCustomAdminSelection::cleanup()
{
    // The dialog goes first, so it never outlives the window and services it was tested against.
    dialog.reset();
    mainWindow.reset();
    testServices.reset();
    iniStore.reset();
}

void TestCustomAdminSelection::form()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("adminSelectClass"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Custom Selection"));
    QCOMPARE(dialog->size(), QSize(246, 220));
    QCOMPARE(child<QPushButton>("pushOK")->text(), QStringLiteral("OK"));
    const QList<QPair<const char *, QString>> boxes = {
        {"chkADMCalib", "ADM Calibration"},     {"chkFullQVC", "Full QVC"},
        {"chkBBCalib", "Birdbath Calibration"}, {"chkBBScalebar", "Birdbath Calibration using Scalebar"},
        {"chkPIDTuning", "PID Auto Tuning"},
    };
    // Each box must sit lower than the one before, so the list order is also their top-to-bottom
    // order on screen.
    int lastTop = -1;
    for (const auto &box : boxes) {
        QCheckBox *check = child<QCheckBox>(box.first);
        QCOMPARE(check->text(), box.second);
        QVERIFY(!check->isChecked());
        QVERIFY(check->y() > lastTop);
        lastTop = check->y();
    }
    // The scale-bar box starts disabled and sits to the right of the birdbath box, because it only
    // applies together with that box.
    QVERIFY(!child<QCheckBox>("chkBBScalebar")->isEnabled());
    QVERIFY(child<QCheckBox>("chkBBScalebar")->x() > child<QCheckBox>("chkBBCalib")->x());
}

// Clicks are given in order; a click on a disabled box does nothing.
void TestCustomAdminSelection::selection_data()
{
    QTest::addColumn<uint>("flagsBefore");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<uint>("flags");

    const QStringList all = {"chkADMCalib", "chkFullQVC", "chkBBCalib", "chkBBScalebar", "chkPIDTuning"};
    QTest::newRow("nothing") << 0u << QStringList() << 0u;
    // All five boxes are clicked in list order, so birdbath is ticked before the scale bar and the
    // bar is already enabled. 0x20 + 0x40 + 0x80 + 0x100 + 0x1000 = 0x11E0 = 4576.
    QTest::newRow("everything") << 0u << all << 4576u;
    QTest::newRow("ADM calibration") << 0u << QStringList{"chkADMCalib"} << 0x20u;
    QTest::newRow("full QVC") << 0u << QStringList{"chkFullQVC"} << 0x40u;
    QTest::newRow("birdbath") << 0u << QStringList{"chkBBCalib"} << 0x80u;
    // The scale bar adds 0x100 on top of the birdbath's 0x80, giving 0x180.
    QTest::newRow("birdbath with scale bar") << 0u << QStringList{"chkBBCalib", "chkBBScalebar"} << 0x180u;
    QTest::newRow("PID tuning") << 0u << QStringList{"chkPIDTuning"} << 0x1000u;
    // 0x20 + 0x40 + 0x80 = 0xE0 = 224.
    QTest::newRow("three calibrations")
        << 0u << QStringList{"chkADMCalib", "chkFullQVC", "chkBBCalib"} << 224u;
    // The scale-bar box is still disabled, so its click is ignored and no bit is set.
    QTest::newRow("scale bar alone") << 0u << QStringList{"chkBBScalebar"} << 0u;
    // Unticking birdbath after the bar was ticked takes the bar's 0x100 with it, so both bits end
    // clear.
    QTest::newRow("birdbath unticked drops scale bar")
        << 0u << QStringList{"chkBBCalib", "chkBBScalebar", "chkBBCalib"} << 0u;
    // The boxes start unticked whatever the window's flags hold, so OK clears all five bits:
    // 0x11E0 becomes 0.
    QTest::newRow("unticked boxes clear bits") << 0x11E0u << QStringList() << 0u;
    // Bits outside the five boxes are kept: 0x10007 keeps its own bits and gains 0x40, giving
    // 0x10047.
    QTest::newRow("other bits untouched") << 0x10007u << QStringList{"chkFullQVC"} << 0x10047u;
}

void TestCustomAdminSelection::selection()
{
    QFETCH(uint, flagsBefore);
    QFETCH(QStringList, clicks);
    QFETCH(uint, flags);

    // The flags are seeded before any click, because the birdbath box writes to the window as soon
    // as it is clicked.
    mainWindow->customFlags = flagsBefore;
    for (const QString &name : clicks)
        child<QCheckBox>(name.toLatin1().constData())->click();
    // The spy is created before OK is clicked, so the accepted signal from that click is counted.
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    child<QPushButton>("pushOK")->click();

    QCOMPARE(mainWindow->customFlags, flags);
    // The value is stored as decimal text, for example "4576" for the everything row.
    QCOMPARE(storedValue().toString(), QString::number(flags));
    QCOMPARE(accepted.count(), 1);
    // A successful store shows no message at all.
    QVERIFY(testServices->prompts().messageTexts().isEmpty());
}

void TestCustomAdminSelection::closingWithoutOkStoresNothing()
{
    child<QCheckBox>("chkADMCalib")->click();
    child<QCheckBox>("chkBBCalib")->click();
    QVERIFY(child<QCheckBox>("chkBBScalebar")->isEnabled());
    child<QCheckBox>("chkBBScalebar")->click();
    // reject closes the dialog the way Cancel would, without going through OK.
    dialog->reject();

    // The birdbath box acts at once; the rest only on OK.
    QCOMPARE(mainWindow->customFlags, 0x80u);
    QVERIFY(!storedValue().isValid());
}

void TestCustomAdminSelection::refusedWriteIsReported()
{
    // This earlier value must survive the refused write.
    testServices->registry().setValue(RegistryStore::LocalMachine, programKey, customValue,
                                      QStringLiteral("224"));
    // From here on, the local-machine scope refuses every write.
    testServices->registry().setScopeWritable(RegistryStore::LocalMachine, false);
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    child<QCheckBox>("chkPIDTuning")->click();
    child<QPushButton>("pushOK")->click();

    QCOMPARE(storedValue().toString(), QStringLiteral("224"));
    QCOMPARE(testServices->prompts().messageTexts(),
             QStringList{QStringLiteral("The custom selection could not be stored.")});
    QCOMPARE(testServices->prompts().shown().first().title, QStringLiteral("Quenvalis-4.19.2.1_Beta"));
    // The dialog is still accepted even though the store failed.
    QCOMPARE(accepted.count(), 1);
    // The window still receives the new flags even though the store failed: 0x1000 alone, since
    // every other box is unticked.
    QCOMPARE(mainWindow->customFlags, 0x1000u);
}

// The machine file on a full disk: the old choice stays, and the user is told.
void TestCustomAdminSelection::fullDiskIsReported()
{
    // A file-backed store, so the write can fail because the disk is full rather than because the
    // scope is refused.
    iniStore =
        std::make_unique<IniRegistryStore>(testServices->filePath("user"), testServices->filePath("machine"));
    Services set;
    set.registry = iniStore.get();
    // The dialog already exists at this point, so the test relies on it looking up the registry
    // when OK is pressed, not when it is built.
    installServices(set);
    iniStore->setValue(RegistryStore::LocalMachine, programKey, customValue, QStringLiteral("224"));
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    child<QCheckBox>("chkPIDTuning")->click();
    // The failed write logs this warning. Declaring it keeps the test from being marked as failing
    // on an unexpected warning, and the test fails if the warning is never logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^registry: cannot write "));
    {
        // The limit's scope covers only the OK click and ends before the value is read back.
        FileSizeLimit full(16);
        child<QPushButton>("pushOK")->click();
    }

    // A second store on the same two files reads what actually reached the disk.
    QCOMPARE(IniRegistryStore(testServices->filePath("user"), testServices->filePath("machine"))
                 .value(RegistryStore::LocalMachine, programKey, customValue)
                 .toString(),
             QStringLiteral("224"));
    QCOMPARE(testServices->prompts().messageTexts(),
             QStringList{QStringLiteral("The custom selection could not be stored.")});
    QCOMPARE(accepted.count(), 1);
}

QTEST_MAIN(TestCustomAdminSelection)
#include "tst_customadminselection.moc"
