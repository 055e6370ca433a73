// Every data file a user saves from the main window, on a nearly full disk:
// the write is cut short without an error (the process's file size limit),
// and the program says which file and why, keeps the old file byte for byte,
// leaves no temporary file, claims nothing saved, and keeps the samples for
// a second Save that writes them all. A new name typed without an extension
// gets the one the save dialog's filter names. The settings file survives a
// full disk whole.
#include "common/filecontent.h"
#include "common/filesizelimit.h"
#include "common/progresswait.h"
#include "diagnosticsdriver.h"
#include "measurementdrivers.h"
#include "wizards/diagnostics/dynamicdatadlg.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

#include <optional>

using namespace mwtest;
using namespace measure;

namespace {

enum Kind { Static, Sigma, Ttl, Dynamic, DiagnosticData, DataLogging, CaptureText };

const QByteArray kOld = "an earlier file of that name\n";
// What the program says of a write cut short by the file size limit (EFBIG).
const QString kCutShort = QStringLiteral("the file is larger than the disk allows");

template <typename T> T *in(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// The dialog saves by itself when its last sample arrives.
bool savesByItself(Kind kind)
{
    return kind == DataLogging || kind == CaptureText;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestDataFilesE2E : public QObject, public WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shortWriteKeepsTheOldFileAndTheSamples_data();
    void shortWriteKeepsTheOldFileAndTheSamples();
    void typedNameGetsTheFilterExtension_data();
    void typedNameGetsTheFilterExtension();
    void settingsFileKeptWholeOnAFullDisk();

private:
    // Opens the procedure of kind as a user does and runs drive inside its
    // modal loop; true once it is closed again.
    bool run(Kind kind, std::function<void(QDialog *)> drive);
    // Collects count samples in the open dialog. A dialog that saves by
    // itself has asked for its file when this returns.
    bool collect(Kind kind, QDialog *dialog, int count);
    // Save as the user gives it: Finish, or STOP of the data logging dialog.
    void pressSave(Kind kind, QDialog *dialog);
    QStringList filesInFolder() const
    {
        return QDir(services->dir()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

void TestDataFilesE2E::init()
{
    openServices();
    services->clock().setScale(10);
    // Data logging and the dynamic data views are offered in utility mode.
    services->registry().createKey(RegistryStore::LocalMachine,
                                   QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
    buildWindow([](zemsim::Control &c) {
        exact(c);
        c.setTaggedSamples(true);
    });
    QVERIFY(connectAndSettle(*window));
    sim(*window).applyPlacement(zemsim::Placement::at({400.0, 2500.0, 100.0}));
}

void TestDataFilesE2E::cleanup()
{
    services->prompts().setOnShown({});
    closeAll();
}

bool TestDataFilesE2E::run(Kind kind, std::function<void(QDialog *)> drive)
{
    // Runs drive once inside the modal loop of the dialog the user opens.
    bool ran = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        ran = true;
        drive(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start(10);
    static const char *const kEntries[] = {
        "actionStatic_Measurement", "actionSigmaMeasurement", "actionTTL_On", "actionDynamic",
        "actionDiagnostic_Data",    "actionData_Logging"};
    if (kind != CaptureText) {
        act(*window, kEntries[kind])->trigger();
        return ran;
    }
    // The capture dialog is opened from the dynamic data panel.
    act(*window, "actionDynamic_Data")->trigger();
    auto *panel = window->findChild<dynamicDataDlg *>();
    if (!panel)
        return false;
    in<QAbstractButton>(panel, "pushBtn_captureData")->click();
    panel->reject();
    // Gone before the device goes with the main window.
    return progress::waitFor([&] { return !window->findChild<dynamicDataDlg *>(); }, kStepMs) && ran;
}

bool TestDataFilesE2E::collect(Kind kind, QDialog *dialog, int count)
{
    const QString n = QString::number(count);
    auto *wz = qobject_cast<QWizard *>(dialog);
    const auto asked = [&] {
        return progress::waitFor(
            [&] { return !services->prompts().shown(ScriptedPrompts::SaveFile).isEmpty(); }, kStepMs);
    };
    switch (kind) {
    case Static:
    case Sigma: {
        if (!introduce(wz, {kind == Sigma ? QStringLiteral("3") : n, QStringLiteral("1")}))
            return false;
        auto *page = static_cast<datacollection::MeasurementPage *>(wz->currentPage());
        for (int k = 1; k <= count; ++k) {
            if (!drive::waitEnabled(custom(wz)))
                return false;
            custom(wz)->click();
            if (!progress::waitFor(
                    [&] {
                        return kind == Sigma
                                   ? static_cast<datacollection::sigmaMeasure *>(page)->resultCount() == k
                                   : page->fifoCount() == unsigned(k);
                    },
                    kStepMs))
                return false;
        }
        return true;
    }
    case Ttl:
    case Dynamic: {
        if (!introduce(wz, kind == Ttl ? QStringList{n} : QStringList{n, QStringLiteral("100")}) ||
            !drive::waitEnabled(custom(wz)))
            return false;
        custom(wz)->click();
        if (kind == Ttl) {
            sim(*window).injectTtlPulses(count, 0.01);
            sim(*window).advance(count * 0.01 + 1.0);
        }
        auto *page = static_cast<datacollection::MeasurementPage *>(wz->currentPage());
        return progress::waitWhileProgressing([&] { return page->fifoCount() == unsigned(count); },
                                              [&] { return page->fifoCount(); });
    }
    case DiagnosticData: {
        diag::enterPointsAndRate(wz, n, 2);
        wz->next();
        if (wz->currentId() != 2)
            return false;
        custom(wz)->click();
        auto *shown = wz->findChild<TextWidget *>(QStringLiteral("data_count"));
        return shown && progress::waitFor([&] { return shown->text == n; }, kStepMs);
    }
    case DataLogging:
        in<QAbstractButton>(dialog, "chkRTAverageData")->click();
        in<QLineEdit>(dialog, "txtAveragePts")->setText(QStringLiteral("1"));
        in<QLineEdit>(dialog, "txtTotalPts")->setText(n);
        in<QAbstractButton>(dialog, "okButton")->click();
        return asked();
    case CaptureText:
        in<QLineEdit>(dialog, "lineEditPoints")->setText(n);
        in<QAbstractButton>(dialog, "pushBtnStart")->click();
        return asked();
    }
    return false;
}

void TestDataFilesE2E::pressSave(Kind kind, QDialog *dialog)
{
    if (kind == DataLogging)
        in<QAbstractButton>(dialog, "cancelButton")->click();
    else if (auto *wz = qobject_cast<QWizard *>(dialog))
        save(wz);
}

void TestDataFilesE2E::shortWriteKeepsTheOldFileAndTheSamples_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("freeBytes");
    QTest::addColumn<int>("lineCount"); // of the file the second Save writes
    QTest::newRow("TTL, 200 samples, 8 KiB free") << Ttl << 200 << 8192 << 201;
    QTest::newRow("static") << Static << 3 << 128 << 4;
    QTest::newRow("sigma") << Sigma << 3 << 128 << 4;
    QTest::newRow("dynamic") << Dynamic << 400 << 8192 << 4 + 1 + 400;
    QTest::newRow("diagnostic data, scrambled") << DiagnosticData << 100 << 8192 << 101;
    QTest::newRow("data logging") << DataLogging << 40 << 8192 << 41;
    QTest::newRow("dynamic capture text") << CaptureText << 300 << 8192 << 6 + 1 + 300;
}

void TestDataFilesE2E::shortWriteKeepsTheOldFileAndTheSamples()
{
    QFETCH(Kind, kind);
    QFETCH(int, samples);
    QFETCH(int, freeBytes);
    QFETCH(int, lineCount);
    const QString path =
        services->filePath(kind == CaptureText ? QStringLiteral("data.txt") : QStringLiteral("data.csv"));
    writeAll(path, kOld);
    const QStringList before = filesInFolder();
    services->prompts().queueSaveFileName(path);
    services->prompts().queueSaveFileName(path);

    // What the user and the folder show while the failure is said.
    std::optional<FileSizeLimit> limit;
    struct {
        QString text;
        QByteArray file;
        QStringList folder;
        bool open = false;
        QStringList earlier;
    } seen;
    QDialog *shownDialog = nullptr;
    services->prompts().setOnShown([&](const ScriptedPrompts::Shown &s) {
        if (!limit || s.kind != ScriptedPrompts::Message || !s.text.contains(QDir::toNativeSeparators(path)))
            return;
        seen.text = s.text;
        seen.file = readAll(path);
        seen.folder = filesInFolder();
        seen.open = shownDialog && shownDialog->isVisible();
        seen.earlier = services->prompts().messageTexts();
        seen.earlier.removeLast();
        limit.reset();
    });
    QString failure;
    QVERIFY(run(kind, [&](QDialog *dialog) {
        shownDialog = dialog;
        limit.emplace(rlim_t(freeBytes));
        if (!collect(kind, dialog, samples))
            return void(failure = QStringLiteral("samples not collected"));
        if (!savesByItself(kind))
            pressSave(kind, dialog);
        if (seen.text.isEmpty())
            return void(failure = QStringLiteral("no message on the failed write"));
        pressSave(kind, dialog);
        if (kind != CaptureText && !progress::waitFor([&] { return !dialog->isVisible(); }, kStepMs))
            failure = QStringLiteral("the second Save did not close");
    }));
    limit.reset();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QVERIFY2(seen.text.contains(kCutShort), qPrintable(seen.text));
    QCOMPARE(seen.file, kOld);
    QCOMPARE(seen.folder, before);
    QVERIFY(seen.open);
    for (const QString &text : seen.earlier)
        QVERIFY2(!text.contains(QLatin1String("saved as")) && !text.contains(QLatin1String("saved in")),
                 qPrintable(text));

    QCOMPARE(filesInFolder(), before);
    const QStringList written = kind == DiagnosticData ? diag::restoredLines(path) : lines(path);
    QCOMPARE(written.size(), lineCount);
}

void TestDataFilesE2E::typedNameGetsTheFilterExtension_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("TTL capture CSV") << Ttl << "run"
                                     << "run.csv";
    QTest::newRow("dynamic capture text") << CaptureText << "capture"
                                          << "capture.txt";
    QTest::newRow("diagnostic data") << DiagnosticData << "diagnostic"
                                     << "diagnostic.csv";
}

void TestDataFilesE2E::typedNameGetsTheFilterExtension()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    services->prompts().queueSaveFileName(services->filePath(typed));
    QString failure;
    QVERIFY(run(kind, [&](QDialog *dialog) {
        if (!collect(kind, dialog, 5))
            return void(failure = QStringLiteral("samples not collected"));
        if (!savesByItself(kind))
            pressSave(kind, dialog);
    }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(!QFile::exists(services->filePath(typed)));
    QVERIFY(QFile::exists(services->filePath(saved)));
}

// Closing writes the settings; with the disk full the file keeps what it held.
void TestDataFilesE2E::settingsFileKeptWholeOnAFullDisk()
{
    const QString ini = QDir::current().absoluteFilePath(QStringLiteral("Quenvalis-4.ini"));
    writeIni(QStringLiteral("Earlier"), QStringLiteral("Notes"), QString(8192, QLatin1Char('n')));
    const QByteArray old = readAll(ini);
    QVERIFY(old.size() > 8192);
    {
        FileSizeLimit full(4096);
        QVERIFY(full.active());
        QVERIFY(window->close());
    }
    QCOMPARE(readAll(ini), old);
    QCOMPARE(filesInFolder().filter(QStringLiteral("Quenvalis-4.ini")), QStringList{"Quenvalis-4.ini"});
}

QTEST_MAIN(TestDataFilesE2E)
#include "tst_datafiles_e2e.moc"
