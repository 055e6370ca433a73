// Every report section's time, date and SMR size in the language the
// program's texts were loaded in: English as it always read, Chinese in the
// Chinese forms, with the catalogue the build lays out in the program's folder.
#include "app/chinesecatalogue.h"
#include "core/admcapturearea.h"
#include "wizards/distance/admvrfreport.h"
#include "wizards/distance/alcresulttext.h"
#include "wizards/distance/bbreportsection.h"
#include "wizards/distance/smrcheckresult.h"
#include "wizards/volumetric/qvcreport.h"
#include "wizards/volumetric/qvcverdict.h"
#include "wizards/volumetric/sightreport.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The rows carry a Section as an int column and each test casts it back with Section(which), so an
// enumerator's value has to mean the same thing in kSections and in both switches.
enum Section { Birdbath, AdmVerification, AdmCalibration, FullQvc, OnePointQvc, SightCheck };

// The ADM verification's section without points.
QString verificationSection(const QDateTime &when, int smrIndex)
{
    // Sets only the fields whose text is under test here; the length conversion is the identity,
    // so any length would come out in millimetres to match the unit name.
    AdmVrfReport::Input in;
    in.doneAt = when;
    in.smrIndex = smrIndex;
    in.unitName = QStringLiteral("mm");
    in.toDisplayLength = [](float mm) { return mm; };
    // The area is built from the capacity constant with nothing added, so the section has no point
    // rows and differs between calls only by time, SMR index and language.
    AdmCaptureArea area(AdmCaptureArea::kCapacity);
    return AdmVrfReport::section(in, area, 0);
}

// Builds one section's whole text for the given time from neutral inputs (zero results, empty
// notes, millimetres), so the time and the language are the only things that differ between rows.
QString section(Section which, const QDateTime &when)
{
    switch (which) {
    case Birdbath: {
        BbReportSection::Input in;
        in.when = when;
        in.unitName = QStringLiteral("mm");
        return BbReportSection::build(in);
    }
    case AdmVerification:
        return verificationSection(when, 0);
    case AdmCalibration:
        // This section takes its notes as an argument rather than through a separate notes
        // function, so notesLabel calls it again with typed notes.
        return AlcResultText::reportSection(1.0, 0.0, when, QString(), 0, true);
    case FullQvc: {
        // Six zero results with a within-tolerance verdict; only the time line of this section is
        // checked.
        const float results[6] = {0, 0, 0, 0, 0, 0};
        return QvcReport::section(when, results, true, QvcVerdict::WithinTolerance);
    }
    case OnePointQvc:
        return SightReport::onePointSection(when, 0.0f, 0.0f, QString(), true);
    case SightCheck:
        return SightReport::frontBackSection(when, D_VECTOR4{}, D_VECTOR2{});
    }
    // Reached only for an int outside the enumerators; the empty string then fails the caller's
    // contains check.
    return QString();
}

// Every section, with its name in the rows.
const std::pair<Section, const char *> kSections[] = {
    {Birdbath, "birdbath"}, {AdmVerification, "ADM verification"}, {AdmCalibration, "ADM calibration"},
    {FullQvc, "full QVC"},  {OnePointQvc, "one-point QVC"},        {SightCheck, "front/back sight check"}};

// Two-digit hour, minute and second in the evening: the English form shows the 12-hour time with
// pm, and the Chinese form puts the afternoon marker before it.
const QDateTime kEvening(QDate(2026, 12, 15), QTime(20, 14, 13));
// Single-digit hour, minute and second: the English expectation leaves them unpadded, while the
// Chinese one pads minute and second to two digits.
const QDateTime kMorning(QDate(2026, 3, 5), QTime(9, 7, 3));

} // namespace

class TestReportLanguage : public QObject {
    Q_OBJECT

private slots:
    void doneAt_data();
    void doneAt();
    void smrSizes_data();
    void smrSizes();
    void notesLabel_data();
    void notesLabel();

private:
    // The catalogue of the row's language, for as long as the row runs.
    bool useLanguage(bool chinese, std::unique_ptr<ChineseCatalogue> &catalogue);
};

// Chinese rows get a catalogue that lives in the caller's unique_ptr until the test function
// returns; English rows leave it null and succeed. Returning install's result makes a catalogue
// missing from QV_PROGRAM_DIR fail the row at the caller's QVERIFY before any text is built.
bool TestReportLanguage::useLanguage(bool chinese, std::unique_ptr<ChineseCatalogue> &catalogue)
{
    if (!chinese)
        return true;
    catalogue = std::make_unique<ChineseCatalogue>();
    return catalogue->install(QStringLiteral(QV_PROGRAM_DIR));
}

void TestReportLanguage::doneAt_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("line");
    // The expected line includes the leading CRLF and the whole html wrapper, so a row passes only
    // if the time sits in exactly this markup.
    const QString english = QStringLiteral("\r\n<html><body><b>Done at : </b>%1</body></html>");
    const QString chinese = QStringLiteral("\r\n<html><body><b>完成时间 : </b>%1</body></html>");
    // One evening row per section and language, which makes twelve rows from the six entries in
    // kSections.
    for (const auto &s : kSections) {
        QTest::addRow("%s, English, evening", s.second)
            << int(s.first) << false << kEvening << english.arg("8:14:13 pm on Tue Dec 15 2026");
        QTest::addRow("%s, Chinese, evening", s.second)
            << int(s.first) << true << kEvening << chinese.arg("2026年12月15日星期二 下午8:14:13");
    }
    // Single digits and the morning, in both forms.
    QTest::newRow("birdbath, English, morning")
        << int(Birdbath) << false << kMorning << english.arg("9:7:3 am on Thu Mar 5 2026");
    QTest::newRow("birdbath, Chinese, morning")
        << int(Birdbath) << true << kMorning << chinese.arg("2026年3月5日星期四 上午9:07:03");
}

void TestReportLanguage::doneAt()
{
    QFETCH(int, which);
    QFETCH(bool, chinese);
    QFETCH(QDateTime, when);
    QFETCH(QString, line);
    std::unique_ptr<ChineseCatalogue> catalogue;
    QVERIFY(useLanguage(chinese, catalogue));
    // The catalogue is already installed at this point, so the section is built under the row's
    // language.
    const QString text = section(Section(which), when);
    // The check is contains, not equality, because the section holds more than the time line; on
    // failure the whole text is printed.
    QVERIFY2(text.contains(line), qPrintable(text));
}

void TestReportLanguage::smrSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("smrCheck");
    QTest::addColumn<QString>("verification");
    // Indices 0, 1 and 2 go both to sizeText and to the verification's smrIndex; for index 2 the
    // cell reads 7/8 while the verification line gives 0.875.
    QTest::newRow("1.5 inch, English") << 0 << false << "1.5 Inch"
                                       << "SMR type used : 1.5 inch";
    QTest::newRow("0.5 inch, English") << 1 << false << "0.5 Inch"
                                       << "SMR type used : 0.5 inch";
    QTest::newRow("7/8 inch, English") << 2 << false << "7/8 Inch"
                                       << "SMR type used : 0.875 inch";
    QTest::newRow("1.5 inch, Chinese") << 0 << true << "1.5 英寸"
                                       << "所用靶球类型 : 1.5 英寸";
    QTest::newRow("0.5 inch, Chinese") << 1 << true << "0.5 英寸"
                                       << "所用靶球类型 : 0.5 英寸";
    QTest::newRow("7/8 inch, Chinese") << 2 << true << "7/8 英寸"
                                       << "所用靶球类型 : 0.875 英寸";
}

// The SMR check's size cell and the ADM verification's SMR line.
void TestReportLanguage::smrSizes()
{
    QFETCH(int, size);
    QFETCH(bool, chinese);
    QFETCH(QString, smrCheck);
    QFETCH(QString, verification);
    std::unique_ptr<ChineseCatalogue> catalogue;
    QVERIFY(useLanguage(chinese, catalogue));
    QCOMPARE(SMRCheckResult::sizeText(size), smrCheck);
    const QString text = verificationSection(kEvening, size);
    // CRLF on both sides means the SMR line has to stand as its own html block within the section.
    const QString line = QStringLiteral("\r\n<html><body><b>%1</b></body></html>\r\n").arg(verification);
    QVERIFY2(text.contains(line), qPrintable(text));
}

// The label before the user's notes reads in the report's language in every
// section that carries notes, the birdbath's among them.
void TestReportLanguage::notesLabel_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("fragment");
    for (const auto &s : kSections) {
        // The typed "rail <A>" must appear escaped as &lt;A&gt; right after the label, in both
        // languages.
        QTest::addRow("%s, English", s.second) << int(s.first) << false << "<b>Notes:</b> rail &lt;A&gt;";
        QTest::addRow("%s, Chinese", s.second) << int(s.first) << true << "<b>备注：</b> rail &lt;A&gt;";
    }
}

void TestReportLanguage::notesLabel()
{
    QFETCH(int, which);
    QFETCH(bool, chinese);
    QFETCH(QString, fragment);
    std::unique_ptr<ChineseCatalogue> catalogue;
    QVERIFY(useLanguage(chinese, catalogue));
    const QString typed = QStringLiteral("rail <A>");
    QString text;
    // Four sections have their own notes function; the ADM calibration and one-point QVC sections
    // take notes as an argument, so their whole section is built at kEvening.
    switch (Section(which)) {
    case Birdbath:
        text = BbReportSection::notes(typed);
        break;
    case AdmVerification:
        text = AdmVrfReport::notes(typed);
        break;
    case AdmCalibration:
        text = AlcResultText::reportSection(1.0, 0.0, kEvening, typed, 0, true);
        break;
    case FullQvc:
        text = QvcReport::notes(typed);
        break;
    case OnePointQvc:
        text = SightReport::onePointSection(kEvening, 0.0f, 0.0f, typed, true);
        break;
    case SightCheck:
        text = SightReport::frontBackNotes(typed);
        break;
    }
    QVERIFY2(text.contains(fragment), qPrintable(text));
    // The typed notes contain no "Notes", so on Chinese rows this catches any English label left
    // anywhere in the text.
    QVERIFY2(!chinese || !text.contains(QStringLiteral("Notes")), qPrintable(text));
}

// QTEST_MAIN supplies main, which creates the application object and runs the private slots, each
// test once per row of its data slot.
QTEST_MAIN(TestReportLanguage)
#include "tst_reportlanguage.moc"
