/*
 * Tests the report wizard and its one page against a simulated tracker: the device and realtime
 * HTML sections, the view built from them, and export of that view to PDF. Most cases first make
 * TestServices and a TestTracker, then a ReportHost that lends the page its report buffer and
 * tracker details, and only then the page or wizard, which fills its view as it is built. Scripted
 * prompts answer file dialogs and questions in queue order and record what was shown, so a case
 * checks dialogs, warnings and sounds afterwards. Faults come from injected tracker call failures,
 * a file size limit, or a hook on the file steps' results.
 */
#include "app/chinesecatalogue.h"
#include "common/externalprogram.h"
#include "common/processwait.h"
#include "common/progresswait.h"
#include "core/capturedata.h"
#include "core/csvfilesave.h"
#include "core/memfile.h"
#include "core/pdfexport.h"
#include "core/reportdate.h"
#include "core/reportpage.h"
#include "core/reportwizard.h"
#include "core/trackerinfo.h"
#include "platform/fixedversioninfo.h"
#include "platform/manualclock.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "tests/common/filesizelimit.h"
#include "tests/common/installedmainwindow.h"
#include "tests/common/testtracker.h"
#include "zem/zemtesthelpers.h"

#include <QDir>
#include <QProcess>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Every expected play is this file with the flag true: twice after a successful export, once when
// closing without one.
const QString kSound = QStringLiteral("ZEM_Sound/Connected.wav");
// deviceInformation() is compared whole as this head plus a row's body, so every \r\n and <br/>
// must match exactly.
const QString kDeviceHead = QStringLiteral("\r\n<html><body><br/><br/><b>DEVICE INFORMATION</b><br/>\r\n");
const QString kRealtimeHead = QStringLiteral("\r\n<html><body><b>REALTIME INFORMATION</b> <br/>");

// The main window as the report sees it: a widget (the wizard's parent) with
// the report buffer, and the tracker type and versions read as the program does.
class ReportHost : public QWidget, public InstalledMainWindow {
public:
    // The host's own buffer, so a test can append procedure sections before the page reads them
    // and compare the text afterwards.
    memFile *reportBuffer() override { return &buffer; }
    // Read from g_captureData.device at call time, so it follows whichever tracker is connected
    // then.
    int trackerTypeIndex() override { return TrackerInfo::trackerTypeIndex(g_captureData.device); }
    void readModuleVersions(uint32_t *library, uint32_t *application) override
    {
        TrackerInfo::readModuleVersions(library, application);
    }

    // Built with the host; datesInLanguage reads its data right after construction and expects the
    // title line already written.
    memFile buffer;
};

// An empty array when the file cannot be opened, so a missing file fails any comparison with
// non-empty content.
QByteArray readAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An earlier report, which a new export must not lose.
QString oldReport(const TestServices &services)
{
    // The ten bytes "old report" are no PDF, so PdfExport::isComplete tells a replaced file from a
    // kept one.
    const QString path = services.filePath(QStringLiteral("report.pdf"));
    QFile old(path);
    if (old.open(QIODevice::WriteOnly))
        old.write("old report");
    return path;
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(externalProgram(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
    // Empty text on failure, so inOrder then names the first piece as missing.
    if (!progress::finished(p) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// True when every piece occurs in text, in this order.
bool inOrder(const QString &text, const QStringList &pieces, QString *why)
{
    // from moves past each match, so pieces cannot overlap: in "ab", {"a","b"} passes with from 0
    // then 1, while {"b","a"} fails because "a" is not found after 2.
    int from = 0;
    for (const QString &piece : pieces) {
        const int at = text.indexOf(piece, from);
        if (at < 0) {
            *why = QStringLiteral("missing or out of order: \"%1\"").arg(piece);
            return false;
        }
        from = at + piece.size();
    }
    return true;
}

// A translator that gives the title date's form only.
class DateFormTranslator : public QTranslator {
public:
    explicit DateFormTranslator(const QString &form) : m_form(form) {}
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Only the memFile context's "MM.dd.yyyy" gets a form; an empty result leaves every other
        // text to the next translator or its source.
        return QByteArray(context) == "memFile" && QByteArray(source) == "MM.dd.yyyy" ? m_form : QString();
    }

private:
    QString m_form;
};

} // namespace

class TestReportWizard : public QObject {
    Q_OBJECT
private slots:
    void formAndButtons();
    void deviceSection_data();
    void deviceSection();
    void unreadableValuesNamed();
    void failedReadNamed_data();
    void failedReadNamed();
    void realtimeSection_data();
    void realtimeSection();
    void viewShowsSectionsInOrder();
    void exportWritesPdf();
    void datesInLanguage_data();
    void datesInLanguage();
    void titleDateFormIsTheTranslators_data();
    void titleDateFormIsTheTranslators();
    void saveDialogStartsInLastFolder_data();
    void saveDialogStartsInLastFolder();
    void csvSaveAfterExportOffersCsvName_data();
    void csvSaveAfterExportOffersCsvName();
    void pdfEndingAdded_data();
    void pdfEndingAdded();
    void completedNameAsksBeforeReplacing_data();
    void completedNameAsksBeforeReplacing();
    void fullDiskKeepsOldFileAndPage();
    void closingWithoutExport_data();
    void closingWithoutExport();
    void failedExportKeepsPage_data();
    void failedExportKeepsPage();
    void failedAfterTheCallKeepsOldReport_data();
    void failedAfterTheCallKeepsOldReport();
};

void TestReportWizard::formAndButtons()
{
    TestServices services;
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    newreport wizard(&host);

    QCOMPARE(wizard.objectName(), QStringLiteral("reportClass"));
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Report"));
    QCOMPARE(wizard.buttonText(QWizard::FinishButton), QStringLiteral("Save"));
    QCOMPARE(wizard.wizardStyle(), QWizard::ModernStyle);
    QVERIFY(wizard.testOption(QWizard::NoBackButtonOnStartPage));
    QCOMPARE(wizard.startId(), 0);
    // The wizard's only page, at id 0, is the one reportPage returns, and its view is found by
    // object name.
    QCOMPARE(wizard.page(0), static_cast<QWizardPage *>(wizard.reportPage()));
    QCOMPARE(wizard.reportPage()->objectName(), QStringLiteral("reportpageClass"));
    QCOMPARE(wizard.reportPage()->windowTitle(), QStringLiteral("View Report"));
    QTextEdit *view = wizard.reportPage()->findChild<QTextEdit *>(QStringLiteral("reportMsg"));
    QVERIFY(view);
    QCOMPARE(view, wizard.reportPage()->reportView());
    QVERIFY(view->isReadOnly());
}

void TestReportWizard::deviceSection_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("serial");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("expectedBody");

    // Shared ending of every row; the owner's text goes in with arg.
    const QString tail =
        QStringLiteral("Firmware Version - 3.14<br/>Owner Name - %1<br/>"
                       "Quenvalis Version - 4.19.2.1<br/>SDK Version - 1.0.0.0<br/><br/><br/>"
                       "</body></html>");
    const QString lab = QStringLiteral("Metrology Laboratory");
    QTest::newRow("Ulvarin, no accessory")
        << "Ulvarin Tracker" << 320 << 0 << lab
        << "Device Type - Ulvarin<br/>\r\nDevice ID - 123456<br/>Accessory - No Accessory<br/>\r\n" +
               tail.arg(lab);
    QTest::newRow("Dalvin Plus reads as Dalvin, with serial")
        << "Dalvin Plus" << 331 << 5521 << lab
        << "Device Type - Dalvin<br/>\r\nDevice ID - 123456<br/>Accessory - Zirpa-R<br/>\r\n"
           "Accessory Serial No. - 5521<br/>" +
               tail.arg(lab);
    QTest::newRow("Dalvin, Morvel")
        << "Dalvin" << 360 << 0 << lab
        << "Device Type - Dalvin<br/>\r\nDevice ID - 123456<br/>Accessory - Morvel<br/>\r\n" + tail.arg(lab);
    QTest::newRow("Tessol, ORQ")
        << "TessolTracker" << 340 << 0 << lab
        << "Device Type - Tessol-Tracker<br/>\r\nDevice ID - 123456<br/>Accessory - ORQ<br/>\r\n" +
               tail.arg(lab);
    // An unlisted model gives no accessory line yet keeps the serial line; across all rows the
    // serial line appears exactly when serial is not zero.
    QTest::newRow("unknown type, unlisted model keeps serial")
        << "Vector 9" << 390 << 77 << lab
        << "Device Type - Unknown<br/>\r\nDevice ID - 123456<br/>\r\nAccessory Serial No. - 77<br/>" +
               tail.arg(lab);
    QTest::newRow("model 400: no accessory line")
        << "Ulvarin Tracker" << 400 << 0 << lab
        << "Device Type - Ulvarin<br/>\r\nDevice ID - 123456<br/>\r\n" + tail.arg(lab);
    // & becomes &amp; and < > become &lt; &gt;, so the owner cannot add markup.
    QTest::newRow("owner is escaped")
        << "Ulvarin Tracker" << 330 << 0 << "R&D <b>Lab</b>"
        << "Device Type - Ulvarin<br/>\r\nDevice ID - 123456<br/>Accessory - Zirpa<br/>\r\n" +
               tail.arg(QStringLiteral("R&amp;D &lt;b&gt;Lab&lt;/b&gt;"));
}

void TestReportWizard::deviceSection()
{
    QFETCH(QString, typeName);
    QFETCH(int, model);
    QFETCH(int, serial);
    QFETCH(QString, owner);
    QFETCH(QString, expectedBody);

    TestServices services;
    TestTracker tracker(TestTracker::withInfo([&](zemsim::TrackerInfo &t) {
        t.typeName = typeName.toStdString();
        t.model = model;
        t.accessorySerial = serial;
        t.licenseOwner = owner.toStdString();
    }));
    QVERIFY(tracker.connected);
    ReportHost host;
    reportpage page(&host);
    QCOMPARE(page.deviceInformation(), kDeviceHead + expectedBody);
}

void TestReportWizard::unreadableValuesNamed()
{
    TestServices services;
    // An empty library version: the next checks expect both versions as 0.0.0.0.
    services.versions().setDeviceLibraryVersion(ModuleVersion());
    // Every tracker query fails, so each value shows its unread text.
    TestTracker tracker(TestTracker::withInfo([](zemsim::TrackerInfo &t) { t.queriesFail = true; }));
    QVERIFY(tracker.connected);
    ReportHost host;
    reportpage page(&host);
    const QString info = page.deviceInformation();
    QVERIFY2(info.contains(QStringLiteral("Firmware Version - could not be read<br/>")), qPrintable(info));
    // Without the library's version neither version is shown.
    QVERIFY2(info.contains(QStringLiteral("Quenvalis Version - 0.0.0.0<br/>SDK Version - 0.0.0.0<br/>")),
             qPrintable(info));
    // No accessory is claimed, not even none.
    QVERIFY2(info.contains(QStringLiteral("<br/>Accessory - could not be read<br/>\r\n")), qPrintable(info));
    // Only the unread accessory line, with no 'No Accessory' claim beside it.
    QCOMPARE(info.count(QStringLiteral("Accessory - ")), 1);
    QVERIFY(page.isIncomplete());
    // Many failed reads, one message.
    QCOMPARE(services.prompts().messageTexts().size(), 1);
}

// Each value the tracker does not give is named in its place, and the user
// learns that the report is incomplete, once.
void TestReportWizard::failedReadNamed_data()
{
    QTest::addColumn<QString>("call");
    // Calls of that name let through before the injected failure.
    QTest::addColumn<int>("skip"); // calls of that name let through first
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("notShown");

    const QString unread = QStringLiteral("could not be read");
    // An empty shown string is contained in any text, so this row only checks that nothing reads
    // as unread.
    QTest::newRow("everything read") << QString() << 0 << QString() << unread;
    QTest::newRow("type") << "getTrackerType" << 0 << "\r\nDevice Type - could not be read<br/>\r\n"
                          << "Device Type - Ulvarin";
    QTest::newRow("ID") << "getTrackerID" << 0 << "Device ID - could not be read<br/>"
                        << "Device ID - 0";
    QTest::newRow("accessory") << "getModel" << 0 << "Accessory - could not be read<br/>"
                               << "Accessory - Zirpa-R";
    QTest::newRow("accessory serial")
        << "getAccSerialNumber" << 0 << "Accessory Serial No. - could not be read<br/>"
        << "Accessory Serial No. - 0";
    QTest::newRow("firmware as text")
        << "getFirmwareVersion" << 0 << "Firmware Version - could not be read<br/>"
        << "Firmware Version - 3.14";
    // Skip 1 passes the first getFirmwareVersion call and fails the second, which must not fall
    // back to 0.0.
    QTest::newRow("firmware as numbers")
        << "getFirmwareVersion" << 1 << "Firmware Version - could not be read<br/>"
        << "Firmware Version - 0.0";
    // notShown is an empty owner, so a failed read must not look like a blank licence.
    QTest::newRow("licence owner") << "getLicenseOwner" << 0 << "Owner Name - could not be read<br/>"
                                   << "Owner Name - <br/>";
    // The tracker has no station, yet a failed getRTData must read as unread, not as a missing
    // station.
    QTest::newRow("weather") << "getRTData" << 0
                             << "Air Temperature - could not be read\t\t<br/>"
                                "Air Pressure - could not be read\t\t<br/>"
                                "Air Humidity - could not be read<br/><br/>"
                             << "No Weather Station";
}

void TestReportWizard::failedReadNamed()
{
    QFETCH(QString, call);
    QFETCH(int, skip);
    QFETCH(QString, shown);
    QFETCH(QString, notShown);

    TestServices services;
    TestTracker tracker(TestTracker::withInfo([](zemsim::TrackerInfo &t) {
        t.typeName = "Ulvarin Tracker";
        t.model = ZEM_MODEL_ZIRPA_R;
        t.accessorySerial = 5521;
        t.weatherStation = false;
    }));
    QVERIFY(tracker.connected);
    // Injects a failure of that call, letting skip calls of that name through first.
    if (!call.isEmpty())
        zemsim::control(&tracker.device).failNext(call.toStdString(), ZS_INJECTED, 1, {skip, ""});
    ReportHost host;
    reportpage page(&host);
    // Both sections are read before the messages are checked, since the weather read lives in the
    // realtime one.
    const QString report = page.deviceInformation() + page.realtimeInformation();
    QVERIFY2(report.contains(shown), qPrintable(report));
    QVERIFY2(!report.contains(notShown), qPrintable(report));
    QCOMPARE(page.isIncomplete(), !call.isEmpty());
    const QStringList told = services.prompts().messageTexts();
    if (call.isEmpty()) {
        QVERIFY(told.isEmpty());
    } else {
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.front().contains(QStringLiteral("The report is incomplete")), qPrintable(told.front()));
    }
}

void TestReportWizard::realtimeSection_data()
{
    QTest::addColumn<bool>("weatherStation");
    // 1 means Pa for pressure and Fahrenheit for temperature, matching chooseUnits below; 0 keeps
    // mmHg and Celsius.
    QTest::addColumn<int>("pressureUnit");
    QTest::addColumn<int>("temperatureUnit");
    QTest::addColumn<QString>("expectedBody");

    const QString none = QStringLiteral("Air Temperature - No Weather Station Attached\t\t<br/>"
                                        "Air Pressure - No Weather Station Attached\t\t<br/>"
                                        "Air Humidity - No Weather Station Attached<br/><br/></body></html>");
    QTest::newRow("station, mmHg") << true << 0 << 0
                                   << "Air Temperature(C)\t\t 20.00<br/>Air Pressure(mmHg)\t\t760.00<br/>"
                                      "Air Humidity(%)\t\t45<br/><br/></body></html>";
    // 760 mmHg x 133.322 Pa.
    QTest::newRow("station, Pa") << true << 1 << 0
                                 << "Air Temperature(C)\t\t 20.00<br/>Air Pressure(Pa)\t\t101324.72<br/>"
                                    "Air Humidity(%)\t\t45<br/><br/></body></html>";
    // The report's temperature stays in Celsius whatever the display unit.
    QTest::newRow("station, Fahrenheit display")
        << true << 0 << 1
        << "Air Temperature(C)\t\t 20.00<br/>Air Pressure(mmHg)\t\t760.00<br/>"
           "Air Humidity(%)\t\t45<br/><br/></body></html>";
    QTest::newRow("no station") << false << 0 << 0 << none;
    QTest::newRow("no station, Pa") << false << 1 << 0 << none;
}

void TestReportWizard::realtimeSection()
{
    QFETCH(bool, weatherStation);
    QFETCH(int, pressureUnit);
    QFETCH(int, temperatureUnit);
    QFETCH(QString, expectedBody);

    TestServices services;
    TestTracker tracker(
        TestTracker::withInfo([&](zemsim::TrackerInfo &t) { t.weatherStation = weatherStation; }));
    QVERIFY(tracker.connected);
    zemsim::control(&tracker.device).advance(0.5);
    ReportHost host;
    // The first argument is false for every row.
    host.chooseUnits(false, temperatureUnit == 1, pressureUnit == 1);
    reportpage page(&host);
    QCOMPARE(page.realtimeInformation(), kRealtimeHead + expectedBody);
}

void TestReportWizard::viewShowsSectionsInOrder()
{
    TestServices services;
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    // Two procedure sections as writers leave them in the buffer, each a whole HTML document.
    host.buffer.append(QStringLiteral("<html><body><b>FIRST PROCEDURE</b><br/>alpha</body></html>"));
    // Writers escape their notes; the report must not escape them again.
    host.buffer.append(QStringLiteral("<html><body><b>SECOND PROCEDURE</b><br/>Note: ") +
                       QStringLiteral("<b>&").toHtmlEscaped() + QStringLiteral("</body></html>"));
    // Kept to prove that building the view leaves the host's buffer unchanged.
    const QString bufferBefore = host.buffer.text;

    reportpage page(&host);
    QTextDocument *doc = page.reportView()->document();
    QCOMPARE(doc->metaInformation(QTextDocument::DocumentTitle), QStringLiteral("ZEM Tracker Report"));
    // The header picture is referenced by its resource path, and that resource must exist.
    QVERIFY(page.reportView()->toHtml().contains(QStringLiteral(":/rsc/image/Dalvin_Report_Header.png")));
    QVERIFY(QFile::exists(QStringLiteral(":/rsc/image/Dalvin_Report_Header.png")));

    QString why;
    const QString text = page.reportView()->toPlainText();
    // QUICK CHECK and its text follow every procedure, and the note reads exactly as escaped once.
    QVERIFY2(inOrder(text,
                     {"DEVICE INFORMATION", "Device ID - 123456", "REALTIME INFORMATION",
                      "Air Pressure(mmHg)", "FIRST PROCEDURE", "alpha", "SECOND PROCEDURE", "Note: <b>&",
                      "QUICK CHECK", "1. Make sure the instrument has enough time to warm up.",
                      "please verify and do the system check."},
                     &why),
             qPrintable(why + "\n" + text));
    QCOMPARE(host.buffer.text, bufferBefore);
}

void TestReportWizard::exportWritesPdf()
{
    QString missing;
    // Fails at once, naming the cause, when the PDF-to-text program is absent, rather than in a
    // confusing text comparison.
    QVERIFY2(!externalProgram(QStringLiteral("pdftotext"), &missing).isEmpty(), qPrintable(missing));
    TestServices services;
    TestTracker tracker(TestTracker::withInfo([](zemsim::TrackerInfo &t) {
        t.id = 4242;
        // Markup characters in the owner must come through as plain text in the PDF.
        t.licenseOwner = "<b>&";
    }));
    QVERIFY(tracker.connected);
    ReportHost host;
    host.buffer.append(
        QStringLiteral("<html><body><b>BIRDBATH CALIBRATION</b><br/>Nest 1: 158.762</body></html>"));
    host.buffer.append(QStringLiteral("<html><body><b>SMR CHECK</b><br/>passed</body></html>"));

    newreport wizard(&host);
    wizard.show();
    // Typed without an ending, the name gets ".pdf".
    services.prompts().queueSaveFileName(services.filePath(QStringLiteral("run report")));
    wizard.accept();
    const QString pdf = services.filePath(QStringLiteral("run report.pdf"));

    // Exactly one save dialog with the PDF title and filter, and no message at all.
    const QList<ScriptedPrompts::Shown> dialogs = services.prompts().shown(ScriptedPrompts::SaveFile);
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs[0].title, QStringLiteral("Export to PDF"));
    QCOMPARE(dialogs[0].filter, QStringLiteral("*.pdf"));
    QVERIFY(services.prompts().shown(ScriptedPrompts::Message).isEmpty());
    // The typed name without ending is never created.
    QVERIFY(!QFile::exists(services.filePath(QStringLiteral("run report"))));
    QVERIFY(PdfExport::isComplete(pdf));
    // The next save starts here.
    QCOMPARE(host.lastSavePath, pdf);

    QVERIFY(QFileInfo(pdf).size() > 0);
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QVERIFY(!wizard.isVisible());
    // A successful export empties the page; the failure cases below expect it kept.
    QVERIFY(wizard.reportPage()->reportView()->toPlainText().isEmpty());
    // Once after printing and once after closing.
    const RecordingSoundPlayer::Play synced{kSound, true};
    QCOMPARE(services.sound().plays(), (QList<RecordingSoundPlayer::Play>{synced, synced}));

    const QString text = pdfText(pdf);
    QString why;
    QVERIFY2(inOrder(text,
                     {"DEVICE INFORMATION", "Device ID - 4242", "Owner Name - <b>&", "REALTIME INFORMATION",
                      "BIRDBATH CALIBRATION", "Nest 1: 158.762", "SMR CHECK", "QUICK CHECK"},
                     &why),
             qPrintable(why + "\n" + text));
}

// The finish time a section writes and the buffer's title date, in the
// PDF: English as it always read, Chinese in the Chinese forms.
void TestReportWizard::datesInLanguage_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("pdf");
    // English writes month.day.year in the title, and the finish time in the form shown.
    QTest::newRow("English") << false << "Quenvalis-4 Report-- 12.15.2026\r\n"
                             << QStringList{"DEVICE INFORMATION", "Done at : 8:14:13 pm on Tue Dec 15 2026",
                                            "QUICK CHECK"};
    QTest::newRow("Chinese") << true << "-- 2026/12/15\r\n"
                             << QStringList{"设备信息", "完成时间 : 2026年12月15日星期二 下午8:14:13",
                                            "快速检查"};
}

void TestReportWizard::datesInLanguage()
{
    QFETCH(bool, chinese);
    QFETCH(QString, title);
    QFETCH(QStringList, pdf);
    QString missing;
    QVERIFY2(!externalProgram(QStringLiteral("pdftotext"), &missing).isEmpty(), qPrintable(missing));
    ChineseCatalogue catalogue;
    // The catalogue is installed before the host exists, since the host's buffer writes its title
    // when built.
    if (chinese)
        QVERIFY(catalogue.install(QStringLiteral(QV_PROGRAM_DIR)));
    TestServices services;
    // The clock is fixed, so the title and finish time are known.
    services.clock().setNow(QDateTime(QDate(2026, 12, 15), QTime(20, 14, 13)));
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    // The buffer holds Latin-1 bytes.
    const QString written = QString::fromLatin1(host.buffer.data());
    QVERIFY2(written.endsWith(title), qPrintable(written));
    // A finish time as a section writes it.
    host.buffer.append(ReportDate::doneAt(services.clock().now()));

    newreport wizard(&host);
    wizard.show();
    services.prompts().queueSaveFileName(services.filePath(QStringLiteral("report.pdf")));
    wizard.accept();
    const QString text = pdfText(services.filePath(QStringLiteral("report.pdf")));
    QString why;
    QVERIFY2(inOrder(text, pdf, &why), qPrintable(why + "\n" + text));
}

// The title's date takes the form the catalogue gives "MM.dd.yyyy", in any
// language; a catalogue without it leaves that form. 5 March: the Chinese
// form writes month and day without a leading zero.
void TestReportWizard::titleDateFormIsTheTranslators_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("form"); // empty: no translator of the form
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << QLocale::English << false << QString()
                             << "Quenvalis-4 Report-- 03.05.2024\r\n";
    QTest::newRow("German, form untranslated")
        << QLocale::German << false << QString() << "Quenvalis-4 Report-- 03.05.2024\r\n";
    // For 5 March: dd.MM.yyyy gives 05.03.2024 where the untranslated form gives 03.05.2024.
    QTest::newRow("German, form translated") << QLocale::German << false << "dd.MM.yyyy"
                                             << "Quenvalis-4 Report-- 05.03.2024\r\n";
    QTest::newRow("English, form translated") << QLocale::English << false << "yyyy-MM-dd"
                                              << "Quenvalis-4 Report-- 2024-03-05\r\n";
    // Written as Latin-1: the Chinese word of the title is lost, the date not.
    QTest::newRow("Chinese catalogue")
        << QLocale::Chinese << true << QString() << "Quenvalis-4 ?\?-- 2024/3/5\r\n";
}

void TestReportWizard::titleDateFormIsTheTranslators()
{
    QFETCH(QLocale::Language, language);
    QFETCH(bool, chinese);
    QFETCH(QString, form);
    QFETCH(QString, title);
    ChineseCatalogue catalogue;
    if (chinese)
        QVERIFY(catalogue.install(QStringLiteral(QV_PROGRAM_DIR)));
    ReportDate::setLanguage(QLocale(language));
    DateFormTranslator translator(form);
    // An empty form means no translator, leaving the form untranslated.
    if (!form.isEmpty())
        QCoreApplication::installTranslator(&translator);
    TestServices services;
    services.clock().setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // Built while the language and translator are in force; that is when the title is written.
    const memFile buffer;
    // Both are restored before the comparison, so a failing QCOMPARE, which returns at once,
    // leaves nothing for later cases.
    QCoreApplication::removeTranslator(&translator);
    ReportDate::setLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(QString::fromLatin1(buffer.data()), title);
}

void TestReportWizard::saveDialogStartsInLastFolder_data()
{
    QTest::addColumn<QString>("lastSaved"); // relative to the test's folder; empty: none
    QTest::addColumn<QString>("startFolder");
    // With nothing saved, the dialog starts in the home folder.
    QTest::newRow("nothing saved yet") << QString() << QDir::homePath();
    QTest::newRow("saved before") << "data/run.csv"
                                  << "data";
}

void TestReportWizard::saveDialogStartsInLastFolder()
{
    QFETCH(QString, lastSaved);
    QFETCH(QString, startFolder);
    TestServices services;
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    if (!lastSaved.isEmpty()) {
        // Both are made absolute in the test's own folder.
        host.lastSavePath = services.filePath(lastSaved);
        startFolder = services.filePath(startFolder);
    }
    newreport wizard(&host);
    wizard.show();
    wizard.accept(); // the dialog cancelled
    const QList<ScriptedPrompts::Shown> dialogs = services.prompts().shown(ScriptedPrompts::SaveFile);
    QCOMPARE(dialogs.size(), 1);
    // The dialog's start is the last save's folder, not the file itself.
    QCOMPARE(dialogs[0].dir, startFolder);
}

// The data saves that start at the last saved file: after a PDF export they
// offer a CSV name in the report's folder, never the report's own path; after
// a CSV save, that CSV. A second save keeps what the first chose.
void TestReportWizard::csvSaveAfterExportOffersCsvName_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("capture") << "untitled (*.csv)";
    QTest::newRow("diagnostic data") << "DiagnosticData (*.csv)";
    QTest::newRow("dynamic data") << "Dynamic_Data (*.csv)";
}

void TestReportWizard::csvSaveAfterExportOffersCsvName()
{
    QFETCH(QString, filter);
    TestServices services;
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    // The report folder must exist before the export writes into it.
    QVERIFY(QDir(services.dir()).mkpath(QStringLiteral("reports")));
    const QString pdf = services.filePath(QStringLiteral("reports/run.pdf"));
    {
        newreport wizard(&host);
        wizard.show();
        services.prompts().queueSaveFileName(pdf);
        wizard.accept();
    }
    QVERIFY(PdfExport::isComplete(pdf));

    const QString csv = services.filePath(QStringLiteral("reports/points.csv"));
    // The first save answers csv; the second, with an empty answer, is cancelled.
    for (const QString &answer : {csv, QString()}) {
        services.prompts().queueSaveFileName(answer);
        // lastSavePath is both the dialog's start and where a completed save writes its path.
        CsvFileSave::save(
            {&host, QStringLiteral("Save File"), host.lastSavePath, filter},
            [](QIODevice &file) { file.write("1,2\r\n"); }, &host.lastSavePath);
        if (!answer.isEmpty())
            QCOMPARE(readAll(csv), QByteArray("1,2\r\n"));
    }
    const QList<ScriptedPrompts::Shown> dialogs = services.prompts().shown(ScriptedPrompts::SaveFile);
    // One PDF dialog, then two CSV ones.
    QCOMPARE(dialogs.size(), 3);
    // Every filter row expects untitled.csv in the report's folder, never the PDF's own path.
    QCOMPARE(dialogs[1].dir, services.filePath(QStringLiteral("reports/untitled.csv")));
    QCOMPARE(dialogs[1].filter, filter);
    // The cancelled second save starts at the CSV the first one wrote.
    QCOMPARE(dialogs[2].dir, csv);
}

void TestReportWizard::pdfEndingAdded_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no ending") << "report"
                               << "report.pdf";
    QTest::newRow("pdf ending") << "report.pdf"
                                << "report.pdf";
    QTest::newRow("another ending kept") << "report.v2"
                                         << "report.v2";
    // Only the last part of the path counts: the dot in run.1 is no ending, so .pdf is added.
    QTest::newRow("dot in a folder name") << "run.1/report"
                                          << "run.1/report.pdf";
}

void TestReportWizard::pdfEndingAdded()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    TestServices services;
    // The folder must exist for the last row's path.
    QVERIFY(QDir(services.dir()).mkdir(QStringLiteral("run.1")));
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    newreport wizard(&host);
    wizard.show();
    services.prompts().queueSaveFileName(services.filePath(typed));
    wizard.accept();
    QVERIFY(PdfExport::isComplete(services.filePath(saved)));
    // The typed file exists only where it is itself the saved name.
    QCOMPARE(QFile::exists(services.filePath(typed)), typed == saved);
    QVERIFY(!wizard.isVisible());
}

// The dialog asked about the typed name; the one with ".pdf" is asked about here.
void TestReportWizard::completedNameAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("replace") << int(QMessageBox::Yes) << true;
    QTest::newRow("choose another name") << int(QMessageBox::No) << false;
}

void TestReportWizard::completedNameAsksBeforeReplacing()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    TestServices services;
    const QString existing = oldReport(services);
    QCOMPARE(readAll(existing), QByteArray("old report"));
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    newreport wizard(&host);
    wizard.show();
    // report becomes report.pdf, the old report's name, so the question comes after the dialog.
    services.prompts().queueSaveFileName(services.filePath(QStringLiteral("report")));
    // Used only when the answer is No and the dialog opens again.
    services.prompts().queueSaveFileName(services.filePath(QStringLiteral("other.pdf")));
    services.prompts().queueButton(QMessageBox::StandardButton(answer));
    wizard.accept();

    const QList<ScriptedPrompts::Shown> questions = services.prompts().shown(ScriptedPrompts::Message);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0].icon, Prompts::Question);
    // The question names the completed name in native separators.
    QVERIFY2(questions[0].text.contains(QDir::toNativeSeparators(existing)), qPrintable(questions[0].text));
    QCOMPARE(PdfExport::isComplete(existing), replaced);
    QCOMPARE(QFile::exists(services.filePath(QStringLiteral("other.pdf"))), !replaced);
    // No means a second dialog.
    QCOMPARE(services.prompts().shown(ScriptedPrompts::SaveFile).size(), replaced ? 1 : 2);
}

// Printed where writes fail part way: the old file and the page stay, and
// nothing claims success.
void TestReportWizard::fullDiskKeepsOldFileAndPage()
{
    TestServices services;
    const QString existing = oldReport(services);
    QCOMPARE(readAll(existing), QByteArray("old report"));
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    newreport wizard(&host);
    wizard.show();
    services.prompts().queueSaveFileName(existing);
    {
        // Writes beyond 4096 bytes fail while this is active; it ends with the block, before the
        // checks read files.
        FileSizeLimit fullDisk(4096);
        QVERIFY(fullDisk.active());
        wizard.accept();
    }

    const QList<ScriptedPrompts::Shown> messages = services.prompts().shown(ScriptedPrompts::Message);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].icon, Prompts::Warning);
    QVERIFY2(messages[0].text.contains(QDir::toNativeSeparators(existing)), qPrintable(messages[0].text));
    QCOMPARE(readAll(existing), QByteArray("old report"));
    // No temporary file is left behind.
    QCOMPARE(QDir(services.dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
    QVERIFY(wizard.isVisible());
    QVERIFY(wizard.reportPage()->reportView()->toPlainText().contains(QStringLiteral("DEVICE INFORMATION")));
    QVERIFY(services.sound().plays().isEmpty());
    // A failed export must not become the next save's start.
    QVERIFY(host.lastSavePath.isEmpty());
}

void TestReportWizard::closingWithoutExport_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("result");
    // Save, then the file dialog cancelled: closes, nothing written.
    QTest::newRow("save, dialog cancelled") << true << int(QDialog::Accepted);
    QTest::newRow("cancel") << false << int(QDialog::Rejected);
}

void TestReportWizard::closingWithoutExport()
{
    QFETCH(bool, save);
    TestServices services;
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    newreport wizard(&host);
    wizard.show();
    if (save)
        wizard.accept();
    else
        wizard.reject();

    QTEST(wizard.result(), "result");
    QVERIFY(!wizard.isVisible());
    // One play, whether the dialog was cancelled or the wizard rejected.
    QCOMPARE(services.sound().plays(), (QList<RecordingSoundPlayer::Play>{{kSound, true}}));
    QVERIFY(services.prompts().shown(ScriptedPrompts::Message).isEmpty());
    // Nothing is written in either case.
    QCOMPARE(QDir(services.dir()).entryList(QDir::Files), QStringList());
    // Unlike a successful export, closing without one leaves the page's text.
    QVERIFY(wizard.reportPage()->reportView()->toPlainText().contains(QStringLiteral("DEVICE INFORMATION")));
}

void TestReportWizard::failedExportKeepsPage_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("missing directory") << "no/such/dir/report.pdf";
    QTest::newRow("path is a directory") << "reports.pdf";
}

void TestReportWizard::failedExportKeepsPage()
{
    QFETCH(QString, relativePath);
    TestServices services;
    // Made for both rows; the second row's path is this folder.
    QVERIFY(QDir(services.dir()).mkdir(QStringLiteral("reports.pdf")));
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    newreport wizard(&host);
    wizard.show();
    const QString path = services.filePath(relativePath);
    services.prompts().queueSaveFileName(path);
    wizard.accept();

    const QList<ScriptedPrompts::Shown> messages = services.prompts().shown(ScriptedPrompts::Message);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].icon, Prompts::Warning);
    // The warning title is the program's name and version.
    QCOMPARE(messages[0].title, QStringLiteral("Quenvalis-4.19.2.1_Beta"));
    QVERIFY2(messages[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(messages[0].text));
    QVERIFY(wizard.isVisible());
    QVERIFY(wizard.reportPage()->reportView()->toPlainText().contains(QStringLiteral("DEVICE INFORMATION")));
    QVERIFY(services.sound().plays().isEmpty());
    // The folder named like the PDF is left as a folder.
    QVERIFY(QFileInfo(services.filePath(QStringLiteral("reports.pdf"))).isDir());

    // The page stays usable: a second try with a good name succeeds.
    services.prompts().queueSaveFileName(services.filePath(QStringLiteral("report.pdf")));
    wizard.accept();
    QVERIFY(QFileInfo(services.filePath(QStringLiteral("report.pdf"))).size() > 0);
    QVERIFY(!wizard.isVisible());
    // Two plays, from the second try only.
    QCOMPARE(services.sound().plays().size(), 2);
}

void TestReportWizard::failedAfterTheCallKeepsOldReport_data()
{
    // Stored as int so the column needs no metatype.
    QTest::addColumn<int>("step"); // the fileio::Step whose call runs and then fails
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("reason"); // empty: the export succeeds
    // The report is one write, of the bytes held until the PDF was done.
    QTest::newRow("write of the whole PDF: disk error")
        << int(fileio::Step::Write) << EIO << "the disk reported an error";
    QTest::newRow("write counted 0 bytes")
        << int(fileio::Step::Write) << fileio::kNothingWritten << "the disk is full";
    QTest::newRow("fsync: disk error") << int(fileio::Step::Sync) << EIO << "the disk reported an error";
    // ENOSPC on close also reads as a full disk.
    QTest::newRow("close: no room") << int(fileio::Step::Close) << ENOSPC << "the disk is full";
    // The new report took the name although the rename said otherwise.
    QTest::newRow("rename done, its result lost") << int(fileio::Step::Rename) << EIO << "";
}

// The report's system calls run and only then fail: an earlier report of
// that name is kept, no temporary file stays, the warning names the file and
// the reason, and the page stays for another try.
void TestReportWizard::failedAfterTheCallKeepsOldReport()
{
    QFETCH(int, step);
    QFETCH(int, err);
    QFETCH(QString, reason);
    TestServices services;
    const QString existing = oldReport(services);
    TestTracker tracker;
    QVERIFY(tracker.connected);
    ReportHost host;
    newreport wizard(&host);
    wizard.show();
    int failed = 0;
    // Fails only the chosen step, and only its first call; 0 leaves every other result alone.
    CsvFileSave::setResultHook([&](fileio::Step s, int) {
        if (int(s) != step || failed)
            return 0;
        ++failed;
        return err;
    });
    services.prompts().queueSaveFileName(existing);
    wizard.accept();
    // Cleared before any check, so a failing check leaves no hook for later cases.
    CsvFileSave::setResultHook({});

    // One means the chosen step was reached and failed.
    QCOMPARE(failed, 1);
    // The old report alone remains, with no temporary file beside it.
    QCOMPARE(QDir(services.dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
    const QList<ScriptedPrompts::Shown> messages = services.prompts().shown(ScriptedPrompts::Message);
    // The rename row: the new report took the name despite the lost result.
    if (reason.isEmpty()) {
        QVERIFY(messages.isEmpty());
        QVERIFY(PdfExport::isComplete(existing));
        QVERIFY(!wizard.isVisible());
        QCOMPARE(host.lastSavePath, existing);
        return;
    }
    QCOMPARE(readAll(existing), QByteArray("old report"));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].icon, Prompts::Warning);
    // The warning ends with the quoted native path, a colon and the reason, such as "...": the
    // disk is full.
    QVERIFY2(messages[0].text.contains(
                 QStringLiteral("\"%1\": %2.").arg(QDir::toNativeSeparators(existing), reason)),
             qPrintable(messages[0].text));
    QVERIFY(wizard.isVisible());
    QVERIFY(wizard.reportPage()->reportView()->toPlainText().contains(QStringLiteral("DEVICE INFORMATION")));
    QVERIFY(services.sound().plays().isEmpty());
    QVERIFY(host.lastSavePath.isEmpty());
}

// QTEST_MAIN gives the widgets and the wizard the application object they need.
QTEST_MAIN(TestReportWizard)
#include "tst_reportwizard.moc"
