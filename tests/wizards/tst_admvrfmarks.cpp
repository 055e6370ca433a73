// What the ADM verification judges and writes without widgets: tolerance
// marks, plot limits, the report section and the log block.
#include "core/admcapturearea.h"
#include "wizards/distance/admvrflogblock.h"
#include "wizards/distance/admvrfmarks.h"
#include "wizards/distance/admvrfreport.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Builds a capture area from points given as {IFM, ADM, intensity} triples, filling slots from
// index 1 upward and leaving slot 0 untouched. For example, two points fill slots 1 and 2 and set
// collected to 2. The list must stay shorter than kCapacity, since nothing here checks the index.
std::unique_ptr<AdmCaptureArea> areaWith(const QList<QVector<float>> &points)
{
    auto area = std::make_unique<AdmCaptureArea>(AdmCaptureArea::kCapacity);
    int k = 0;
    for (const QVector<float> &p : points) {
        // The increment comes before the writes so that points are 1-based, matching the point
        // numbers that the report and log block read back, as logBlock compares lines[5 + k] with
        // slot k for k from 1.
        ++k;
        area->ifmDistances[k] = p[0];
        area->admDistances[k] = p[1];
        area->admIntensities[k] = p[2];
    }
    // collected is set even for an empty list, so areaWith({}) gives a count of 0.
    area->collected = zulong(k);
    return area;
}

// In millimetres; the inch, chosen on the Units page: tst_distance_results.
AdmVrfReport::Input reportInput()
{
    // The identity length conversion makes the report print exactly the stored millimetres. The
    // time 21:05:09 is what reportSection expects to see as "9:5:9 pm".
    AdmVrfReport::Input in;
    in.doneAt = QDateTime(QDate(2026, 12, 13), QTime(21, 5, 9));
    in.unitName = "mm";
    in.decimals = 5;
    in.toDisplayLength = [](float mm) { return mm; };
    return in;
}

// The report's rows, without the head row.
QStringList rows(const QString &section)
{
    QStringList out;
    // Splitting on "<tr>" puts the text before the table in parts[0] and the head row in parts[1],
    // so data rows start at index 2. For example, "x<tr>head<tr>r1<tr>r2" gives r1 and r2, and a
    // table with only its head gives none.
    const QStringList parts = section.split("<tr>");
    for (int i = 2; i < parts.size(); ++i)
        out << parts[i];
    return out;
}

} // namespace

class TestAdmVrfMarks : public QObject {
    Q_OBJECT

private slots:
    void marks_data()
    {
        QTest::addColumn<float>("admMm");
        QTest::addColumn<float>("diffMm"); // IFM - ADM
        QTest::addColumn<float>("intensity");
        QTest::addColumn<int>("mark");
        // Up to 10 m the limit is 0.01 mm, so 0.009 is plain and ±0.011 is red. At 20 m it is 10
        // ppm, or 0.2 mm, so 0.19 is plain and 0.21 is red. An intensity below 0.15 V is blue
        // whatever the difference, even 0.5 mm.
        QTest::newRow("5 m, 0.009 plain") << 5000.f << 0.009f << 1.0f << int(AdmVrfMarks::Plain);
        QTest::newRow("5 m, 0.011 red") << 5000.f << 0.011f << 1.0f << int(AdmVrfMarks::Red);
        QTest::newRow("5 m, -0.011 red") << 5000.f << -0.011f << 1.0f << int(AdmVrfMarks::Red);
        QTest::newRow("10 m, 0.0099 plain") << 10000.f << 0.0099f << 1.0f << int(AdmVrfMarks::Plain);
        QTest::newRow("20 m, 0.19 plain") << 20000.f << 0.19f << 1.0f << int(AdmVrfMarks::Plain);
        QTest::newRow("20 m, 0.21 red") << 20000.f << 0.21f << 1.0f << int(AdmVrfMarks::Red);
        QTest::newRow("0.149 V blue, not judged") << 20000.f << 0.5f << 0.149f << int(AdmVrfMarks::Blue);
        QTest::newRow("0.15 V judged") << 5000.f << 0.011f << 0.15f << int(AdmVrfMarks::Red);
    }
    void marks()
    {
        QFETCH(float, admMm);
        QFETCH(float, diffMm);
        QFETCH(float, intensity);
        QFETCH(int, mark);
        // reportMark is given the IFM distance, while outOfTolerance is given the difference
        // itself. Both come from the same float values, which sit well clear of the edges tested
        // below.
        const double ifmMm = double(admMm) + double(diffMm);
        QCOMPARE(int(AdmVrfMarks::reportMark(admMm, ifmMm, intensity)), mark);
        // Blue points are not judged, so their tolerance result is left unchecked.
        if (mark != AdmVrfMarks::Blue)
            QCOMPARE(AdmVrfMarks::outOfTolerance(admMm, diffMm), mark == AdmVrfMarks::Red);

        auto area = areaWith({{float(ifmMm), admMm, intensity}});
        const QStringList r = rows(AdmVrfReport::section(reportInput(), *area, 1));
        QCOMPARE(r.size(), 1);
        // In the matching case, the blue tag is expected four times in the row and the red tag
        // exactly once.
        QCOMPARE(r[0].count("<font color = blue>"), mark == AdmVrfMarks::Blue ? 4 : 0);
        QCOMPARE(r[0].count("<font color = red>"), mark == AdmVrfMarks::Red ? 1 : 0);
        // The ADM cell uses width 16 and the report's 5 decimals. For example, 5000 becomes six
        // spaces and then "5000.00000". A blue row wraps that text in its font tag.
        const QString adm = QString("%1").arg(admMm, 16, 'f', 5);
        QVERIFY2(r[0].startsWith("<td>" + adm) || r[0].startsWith("<td><font color = blue>" + adm),
                 qPrintable(r[0]));
    }

    // Each tolerance at its edge: the limit itself is within, the next
    // double beyond it is not; at exactly 10 m the 0.01 mm rule still holds,
    // just beyond it 10 ppm.
    void toleranceEdges_data()
    {
        QTest::addColumn<double>("admMm");
        QTest::addColumn<double>("diffMm"); // IFM - ADM
        QTest::addColumn<bool>("red");
        // Stepping toward 2 * limit moves away from zero for either sign. From 0.01 it goes just
        // above, and from -0.01 (toward -0.02) it goes just below.
        const auto beyond = [](double limit) { return std::nextafter(limit, 2 * limit); };
        // 20000 × 1e-5 = 0.2 mm.
        const double far = 20000.0 * 1e-5; // 10 ppm of 20 m
        QTest::newRow("5 m, 0.01") << 5000.0 << 0.01 << false;
        QTest::newRow("5 m, beyond 0.01") << 5000.0 << beyond(0.01) << true;
        QTest::newRow("5 m, -0.01") << 5000.0 << -0.01 << false;
        QTest::newRow("5 m, beyond -0.01") << 5000.0 << beyond(-0.01) << true;
        QTest::newRow("10 m, 0.01") << 10000.0 << 0.01 << false;
        QTest::newRow("10 m, beyond 0.01") << 10000.0 << beyond(0.01) << true;
        // Just beyond 10 m the ppm rule applies, giving about 0.1 mm, so 0.05 (red under the 0.01
        // rule) is within.
        QTest::newRow("just beyond 10 m, 0.05") << beyond(10000.0) << 0.05 << false;
        QTest::newRow("20 m, 10 ppm") << 20000.0 << far << false;
        QTest::newRow("20 m, beyond 10 ppm") << 20000.0 << beyond(far) << true;
        QTest::newRow("20 m, beyond -10 ppm") << 20000.0 << beyond(-far) << true;
    }
    void toleranceEdges()
    {
        QFETCH(double, admMm);
        QFETCH(double, diffMm);
        QFETCH(bool, red);
        QCOMPARE(AdmVrfMarks::outOfTolerance(admMm, diffMm), red);
    }

    // 0.15 V is judged; anything below it is blue and not judged.
    void intensityEdge()
    {
        // A difference of 0.02 mm at 5 m is beyond 0.01, so it is red at exactly 0.15 V and blue
        // one step below. A zero difference at 0.15 V stays plain.
        QCOMPARE(int(AdmVrfMarks::reportMark(5000.0, 5000.02, 0.15)), int(AdmVrfMarks::Red));
        QCOMPARE(int(AdmVrfMarks::reportMark(5000.0, 5000.02, std::nextafter(0.15, 0.0))),
                 int(AdmVrfMarks::Blue));
        QCOMPARE(int(AdmVrfMarks::reportMark(5000.0, 5000.0, 0.15)), int(AdmVrfMarks::Plain));
    }

    // A difference that is not a number: out of tolerance, and said so.
    void notMeasured_data()
    {
        QTest::addColumn<float>("ifm");
        QTest::addColumn<float>("adm");
        QTest::addColumn<float>("intensity");
        // With these, the difference is NaN (NaN minus anything, or inf minus inf) or an infinity
        // (20000 minus inf gives -inf). Each such case must count as out of tolerance.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow("IFM not a number") << nan << 5000.f << 1.0f;
        QTest::newRow("ADM not a number") << 5000.f << nan << 1.0f;
        QTest::newRow("ADM infinite") << 20000.f << inf << 1.0f;
        QTest::newRow("both infinite") << inf << inf << 1.0f;
        // A low intensity still yields NotMeasured rather than Blue, so the not-measured case
        // takes precedence over the intensity rule.
        QTest::newRow("low intensity too") << 5000.f << nan << 0.1f;
    }
    void notMeasured()
    {
        QFETCH(float, ifm);
        QFETCH(float, adm);
        QFETCH(float, intensity);
        QVERIFY(AdmVrfMarks::outOfTolerance(adm, double(ifm) - double(adm)));
        QVERIFY(!AdmVrfMarks::measured(adm, ifm));
        QCOMPARE(int(AdmVrfMarks::reportMark(adm, ifm, intensity)), int(AdmVrfMarks::NotMeasured));

        // A good first point is written next to the bad one, so that only row 2 carries the note.
        auto area = areaWith({{2000.f, 2000.f, 1.0f}, {ifm, adm, intensity}});
        const QStringList r = rows(AdmVrfReport::section(reportInput(), *area, 2));
        QCOMPARE(r.size(), 2);
        QVERIFY2(r[1].contains("</td><td><font color = red>not measured</font></td></tr>"), qPrintable(r[1]));
        QVERIFY(!r[0].contains("not measured"));

        AdmVrfLogBlock::Input in;
        // The %1 to %3 placeholders are filled with unitName, as logBlock's head line shows.
        in.header = "IFM(%1)\tADM(%2)\tIFM-ADM(%3)\tADM intensity(V)";
        in.unitName = "mm";
        in.toDisplayLength = [](float mm) { return mm; };
        QString text;
        QTextStream log(&text);
        AdmVrfLogBlock::write(log, in, *area, 2);
        const QStringList lines = text.split('\n');
        QCOMPARE(lines[8], QString("IFM-ADM could not be measured at point(s) 2: out of tolerance"));
        QCOMPARE(lines[9], QString());
        QCOMPARE(lines[10], QString());
    }

    void plotLimits_data()
    {
        QTest::addColumn<double>("ifm");
        QTest::addColumn<double>("limit");
        // Below 14 m the limit is 0.01 mm. From 14 m it is 0.7 ppm of the IFM distance: 14000 ×
        // 7e-7 = 0.0098 and 20000 × 7e-7 = 0.014. The product is inexact, hence the 1e-12 margin.
        QTest::newRow("2 m") << 2000.0 << 0.01;
        QTest::newRow("just below 14 m") << 13999.9 << 0.01;
        QTest::newRow("14 m") << 14000.0 << 0.0098;
        QTest::newRow("20 m") << 20000.0 << 0.014;
    }
    void plotLimits()
    {
        QFETCH(double, ifm);
        QFETCH(double, limit);
        QVERIFY(qAbs(AdmVrfMarks::plotLimit(ifm) - limit) < 1e-12);
    }

    void plotLimitEdge()
    {
        // The step is taken at 14 m itself: one double below it still gives exactly 0.01, while 14
        // m gives 0.0098.
        QCOMPARE(AdmVrfMarks::plotLimit(std::nextafter(14000.0, 0.0)), 0.01);
        QVERIFY(AdmVrfMarks::plotLimit(14000.0) < 0.01);
    }

    void reportSection_data()
    {
        QTest::addColumn<int>("smr");
        QTest::addColumn<QString>("smrText");
        QTest::newRow("1.5 inch") << 0 << "1.5 inch";
        QTest::newRow("0.5 inch") << 1 << "0.5 inch";
        QTest::newRow("7/8 inch") << 2 << "0.875 inch";
        // An index outside 0 to 2 falls back to 1.5 inch.
        QTest::newRow("unknown index") << 7 << "1.5 inch";
    }
    void reportSection()
    {
        QFETCH(int, smr);
        QFETCH(QString, smrText);
        AdmVrfReport::Input in = reportInput();
        in.smrIndex = smr;
        auto area = areaWith({{5000.0f, 5000.0f, 1.0f}, {20000.3f, 20000.0f, 0.9f}});
        const QString s = AdmVrfReport::section(in, *area, 2);
        // The time is written on a 12-hour clock with unpadded fields, so 21:05:09 becomes "9:5:9
        // pm".
        QVERIFY(
            s.startsWith("\r\n<html><body><b>Tracker System Check : ADM Verification</b></body></html>\r\n"
                         "\r\n<html><body><b>Done at : </b>9:5:9 pm on "));
        QVERIFY(s.contains("<html><body><b>SMR type used : " + smrText + "</b></body></html>\r\n"));
        QVERIFY(s.contains("<html><body><table border=\"1\"><tr><th>ADM Distance(mm)</th><th>IFM Distance(mm)"
                           "</th><th>ADM Intensity(V)</th><th>IFM-ADM(mm)</th></tr>"));
        QCOMPARE(rows(s).size(), 2);
        QVERIFY(s.endsWith("</table></body></html>"));
    }

    void reportHeadOnlyAndImage()
    {
        AdmVrfReport::Input in = reportInput();
        // With no points, the head row is still written and no data rows follow. The image tag
        // appears only once imagePath is set, after the table, at 450 × 680.
        auto area = areaWith({});
        QString s = AdmVrfReport::section(in, *area, 0);
        QVERIFY(s.contains("<th>ADM Distance(mm)</th>"));
        QCOMPARE(rows(s).size(), 0);
        QVERIFY(!s.contains("<img"));
        in.imagePath = "/tmp/w/ADMVeriPlots/ADMVerification_13_12_26_21_05_09.png";
        s = AdmVrfReport::section(in, *area, 0);
        QVERIFY(s.endsWith("</table></body></html>\r\n<html><body><h2><img src = "
                           "'/tmp/w/ADMVeriPlots/ADMVerification_13_12_26_21_05_09.png' height='450' "
                           "width='680'/></h2></body></html>"));
    }

    void notes()
    {
        // An empty note gives only the break block. Text is HTML-escaped and prefixed with a bold
        // "Notes:".
        QCOMPARE(AdmVrfReport::notes(QString()), QString("<html><br><br></br></br></html>"));
        QCOMPARE(AdmVrfReport::notes("a <b> & c"),
                 QString("<html><b>Notes:</b> a &lt;b&gt; &amp; c</html><html><br><br></br></br></html>"));
    }

    void logBlock_data()
    {
        QTest::addColumn<bool>("weather");
        QTest::newRow("weather station") << true;
        QTest::newRow("no weather station") << false;
    }
    void logBlock()
    {
        QFETCH(bool, weather);
        AdmVrfLogBlock::Input in;
        // This time appears as "14:7:9, 3/5/2026": unpadded hours, minutes and seconds, then
        // month/day/year.
        in.when = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
        in.firmwareMajor = 3;
        in.firmwareMinor = 14;
        in.software = "Quenvalis-4.19.2.1_Beta";
        in.weatherStation = weather;
        // These values are printed only with a weather station; otherwise both lines say none is
        // attached.
        in.airTemperature = 20.25f;
        in.airPressure = 760.5f;
        in.header = "IFM(%1)\tADM(%2)\tIFM-ADM(%3)\tADM intensity(V)";
        in.unitName = "mm";
        in.toDisplayLength = [](float mm) { return mm; };
        // The third point lies beyond the count of 2 passed to write, so the fixed line total
        // shows that it is never printed.
        auto area = areaWith({{2000.0f, 2000.03f, 1.9f}, {20000.0f, 20000.3f, 0.7f}, {1, 1, 1}});

        QString text;
        QTextStream log(&text);
        AdmVrfLogBlock::write(log, in, *area, 2);
        const QStringList lines = text.split('\n');
        QCOMPARE(lines[0], QString("ADM Verification at: 14:7:9, 3/5/2026"));
        QCOMPARE(lines[1], QString("Firmware version used : 3.14"));
        QCOMPARE(lines[2], QString("Software used : Quenvalis-4.19.2.1_Beta"));
        QCOMPARE(lines[3], QString("Air Temperature-Centigrade : ") +
                               (weather ? "20.25" : "No Weather Station Attached"));
        QCOMPARE(lines[4],
                 QString("Air Pressure-mm/Hg : ") + (weather ? "760.5" : "No Weather Station Attached"));
        QCOMPARE(lines[5], QString("IFM(mm)\tADM(mm)\tIFM-ADM(mm)\tADM intensity(V)"));
        // The total is 6 heading lines, 2 point lines and 2 blank lines, plus the empty string
        // that split leaves after the final newline.
        QCOMPARE(lines.size(), 6 + 2 + 2 + 1);
        for (int k = 1; k <= 2; ++k) {
            const float ifm = in.toDisplayLength(area->ifmDistances[k]);
            const float adm = in.toDisplayLength(area->admDistances[k]);
            // Lengths are printed at width 12 with 4 decimals and intensity at width 6. The
            // difference is taken in float after display conversion.
            QCOMPARE(lines[5 + k], QString("%1\t%2\t%3\t%4")
                                       .arg(ifm, 12, 'f', 4)
                                       .arg(adm, 12, 'f', 4)
                                       .arg(ifm - adm, 12, 'f', 4)
                                       .arg(area->admIntensities[k], 6, 'f', 4));
        }
        QCOMPARE(lines[8], QString());
        QCOMPARE(lines[9], QString());
        // write leaves the stream in fixed notation.
        QCOMPARE(log.realNumberNotation(), QTextStream::FixedNotation);
    }

    void logBlockWithoutPoints()
    {
        AdmVrfLogBlock::Input in;
        // A header with double tabs is filled the same way. The default Input gives firmware
        // "0.0", and with no points there are 6 heading lines, 2 blanks and the trailing empty
        // string.
        in.header = "IFM(%1)\t\tADM(%2)\t\tIFM-ADM(%3)\tADM_Intensity(V)";
        in.unitName = "mm";
        in.toDisplayLength = [](float mm) { return mm; };
        auto area = areaWith({});
        QString text;
        QTextStream log(&text);
        AdmVrfLogBlock::write(log, in, *area, 0);
        const QStringList lines = text.split('\n');
        QCOMPARE(lines[1], QString("Firmware version used : 0.0"));
        QCOMPARE(lines[5], QString("IFM(mm)\t\tADM(mm)\t\tIFM-ADM(mm)\tADM_Intensity(V)"));
        QCOMPARE(lines.size(), 6 + 2 + 1);
    }
};

QTEST_GUILESS_MAIN(TestAdmVrfMarks)
#include "tst_admvrfmarks.moc"
