// The ADM calibration's pure parts: the least-squares line of the ADM error
// and the texts of its result (page, log block, report section).
#include "core/admcapturearea.h"
#include "wizards/distance/alclinearfit.h"
#include "wizards/distance/alcresulttext.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// Lets QTest::addColumn and QFETCH carry std::vector<float> columns; without this declaration the
// data rows of fit_data and noFitHtml_data would not compile.
Q_DECLARE_METATYPE(std::vector<float>)

namespace {
// A NaN and an infinity, each placed once among otherwise fittable readings, so that only the
// non-finite check can refuse those rows.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace

// QTest runs each private slot in turn; a slot named x_data fills the rows that slot x then reads
// one by one through QFETCH.
class TestAlcCompute : public QObject {
    Q_OBJECT

private slots:
    // Each row gives ADM and IFM readings, the expected status and, for a valid line, A and B.
    // Refused rows expect both coefficients to be 0 within the tolerances in fit. For "three
    // points" the ADM−IFM gaps are 0.25, 0.5 and 0.75, and the expected line gives 3.125e-5 × 2000
    // + 0.1875 = 0.25 at the first point.
    void fit_data()
    {
        QTest::addColumn<std::vector<float>>("adm");
        QTest::addColumn<std::vector<float>>("ifm");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");

        QTest::newRow("three points")
            << std::vector<float>{2000, 10000, 18000} << std::vector<float>{1999.75f, 9999.5f, 17999.25f}
            << int(AlcLinearFit::Valid) << 3.125e-5 << 0.1875;
        // ADM = IFM exactly: no error to correct.
        QTest::newRow("no error") << std::vector<float>{2000, 5000, 9000, 20000}
                                  << std::vector<float>{2000, 5000, 9000, 20000} << int(AlcLinearFit::Valid)
                                  << 0.0 << 0.0;
        // A negative slope and offset, points not in order.
        QTest::newRow("negative") << std::vector<float>{16000, 4000, 8000}
                                  << std::vector<float>{16000.625f, 4000.25f, 8000.375f}
                                  << int(AlcLinearFit::Valid) << -3.125e-5 << -0.125;
        // An empty input with a count of 0 must be refused as too few points rather than read
        // from.
        QTest::newRow("no point") << std::vector<float>{} << std::vector<float>{}
                                  << int(AlcLinearFit::TooFewPoints) << 0.0 << 0.0;
        // Two readings fall below the minimum of three points, however far apart they are.
        QTest::newRow("two points") << std::vector<float>{2000, 20000}
                                    << std::vector<float>{1999.9f, 19999.5f}
                                    << int(AlcLinearFit::TooFewPoints) << 0.0 << 0.0;
        QTest::newRow("same distance")
            << std::vector<float>{5000, 5000, 5000} << std::vector<float>{4999.9f, 4999.8f, 4999.95f}
            << int(AlcLinearFit::ShortSpan) << 0.0 << 0.0;
        // Three picks in the birdbath: squares of these floats are not floats.
        QTest::newRow("same distance at the nest")
            << std::vector<float>{158.76f, 158.76f, 158.76f} << std::vector<float>{158.7f, 158.72f, 158.71f}
            << int(AlcLinearFit::ShortSpan) << 0.0 << 0.0;
        // The ADM readings spread over only 158.7608 − 158.7592 = 0.0016 mm, so the span check
        // must refuse them before any slope is formed from that noise.
        QTest::newRow("nest with noise") << std::vector<float>{158.7592f, 158.7601f, 158.7608f}
                                         << std::vector<float>{158.7192f, 158.7201f, 158.7208f}
                                         << int(AlcLinearFit::ShortSpan) << 0.0 << 0.0;
        // The span here is 3999.9 − 2000 = 1999.9 mm, just under the 2 m the line needs.
        QTest::newRow("span just short")
            << std::vector<float>{2000, 2900, 3999.9f} << std::vector<float>{1999.9f, 2899.9f, 3999.8f}
            << int(AlcLinearFit::ShortSpan) << 0.0 << 0.0;
        // Exactly 2000 mm of span is accepted. The gap is 0.25 at every point, so A = 0 and B =
        // 0.25.
        QTest::newRow("span of 2 m") << std::vector<float>{2000, 3000, 4000}
                                     << std::vector<float>{1999.75f, 2999.75f, 3999.75f}
                                     << int(AlcLinearFit::Valid) << 0.0 << 0.25;
        // Two places only: each end of the rail, however many picks.
        QTest::newRow("two distances") << std::vector<float>{2000, 2000.4f, 20000, 20000.3f}
                                       << std::vector<float>{1999.9f, 2000.3f, 19999.9f, 20000.2f}
                                       << int(AlcLinearFit::TooFewDistances) << 0.0 << 0.0;
        // 2.5 m of spread lost beside 10 km.
        QTest::newRow("ill conditioned") << std::vector<float>{1e7f, 1e7f + 1000, 1e7f + 2500}
                                         << std::vector<float>{1e7f, 1e7f + 1000, 1e7f + 2500}
                                         << int(AlcLinearFit::IllConditioned) << 0.0 << 0.0;
        // NaN among the ADM readings; the IFM values are those of "three points", so only the NaN
        // can cause the refusal.
        QTest::newRow("nan reading") << std::vector<float>{2000, kNan, 18000}
                                     << std::vector<float>{1999.75f, 9999.5f, 17999.25f}
                                     << int(AlcLinearFit::NonFinite) << 0.0 << 0.0;
        // An infinite IFM reading is refused with the same status as a NaN ADM reading.
        QTest::newRow("infinite ifm")
            << std::vector<float>{2000, 10000, 18000} << std::vector<float>{1999.75f, kInf, 17999.25f}
            << int(AlcLinearFit::NonFinite) << 0.0 << 0.0;
    }
    // Checks that the status, valid() and both coefficients agree. A is held to 1e-10 and B to
    // 1e-6.
    void fit()
    {
        QFETCH(std::vector<float>, adm);
        QFETCH(std::vector<float>, ifm);
        QFETCH(int, status);
        QFETCH(double, a);
        QFETCH(double, b);
        // compute reads the two arrays through raw pointers, with the count taken from the ADM
        // vector; every row keeps both vectors the same length.
        const AlcLinearFit f = AlcLinearFit::compute(adm.data(), ifm.data(), int(adm.size()));
        // The status is compared as an int because the data column stores the enum value as an
        // int.
        QCOMPARE(int(f.status), status);
        QCOMPARE(f.valid(), status == AlcLinearFit::Valid);
        QVERIFY2(std::fabs(f.coefficientA - a) <= 1e-10,
                 qPrintable(QString::number(f.coefficientA, 'g', 12)));
        QVERIFY2(std::fabs(f.coefficientB - b) <= 1e-6, qPrintable(QString::number(f.coefficientB, 'g', 12)));
        // Stored at float precision.
        QCOMPARE(f.coefficientA, double(float(f.coefficientA)));
        // Converting to float and back must leave each coefficient unchanged, so any result finer
        // than float precision fails here.
        QCOMPARE(f.coefficientB, double(float(f.coefficientB)));
    }

    // A refused line says why and that nothing goes to the tracker.
    void noFitHtml_data()
    {
        // Only ADM readings are given; noFitHtml passes the same array for both ADM and IFM, so
        // each refusal rests on how the distances are spread.
        QTest::addColumn<std::vector<float>>("adm");
        QTest::addColumn<QString>("why");
        QTest::newRow("two points") << std::vector<float>{2000, 20000}
                                    << "Only 2 point(s) were taken; at least 3 are needed";
        // Three picks at one place give a span of 0 m, printed to three decimals.
        QTest::newRow("one place") << std::vector<float>{158.76f, 158.76f, 158.76f}
                                   << "span only 0.000 m; at least 2.0 m are needed";
        // 2000 appears twice, so only 2 distinct distances remain, against the 3 required.
        QTest::newRow("two places") << std::vector<float>{2000, 2000, 9000}
                                    << "lie at only 2 distinct distance(s) (distances closer than 0.5 m "
                                       "count as one); at least 3 are needed";
        QTest::newRow("ill conditioned")
            << std::vector<float>{1e7f, 1e7f + 1000, 1e7f + 2500} << "too close together for their size";
        QTest::newRow("not a number") << std::vector<float>{2000, kNan, 9000} << "not a number";
    }
    void noFitHtml()
    {
        QFETCH(std::vector<float>, adm);
        QFETCH(QString, why);
        // The IFM equals the ADM, so the error is zero everywhere; the status still comes from the
        // spacing, count or finiteness of the readings.
        const AlcLinearFit fit = AlcLinearFit::compute(adm.data(), adm.data(), int(adm.size()));
        QVERIFY(!fit.valid());
        // The point count is passed separately from the fit; it supplies the "Only 2 point(s)"
        // figure.
        const QString html = AlcResultText::noFitHtml(fit, int(adm.size()));
        QVERIFY2(html.contains(why), qPrintable(html));
        QVERIFY(html.contains("Nothing will be written to the tracker."));
        // The refusal is shown in a red font.
        QVERIFY(html.contains("color=\"red\""));
    }

    // Coefficients are written with six decimals after one leading digit, a capital E and a signed
    // exponent of at least two digits; 3.125e-5 becomes 3.125000E-05.
    void coefficientFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("slope") << 3.125e-5 << "3.125000E-05";
        QTest::newRow("intercept") << 0.1875 << "1.875000E-01";
        QTest::newRow("negative") << -0.04 << "-4.000000E-02";
        // Zero still takes the exponential form, with an exponent of +00.
        QTest::newRow("zero") << 0.0 << "0.000000E+00";
    }
    void coefficientFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(AlcResultText::coefficient(value), text);
    }

    // Covers all four combinations of the two low-intensity warnings.
    void fitHtml_data()
    {
        QTest::addColumn<bool>("lowDuring");
        QTest::addColumn<bool>("lowAtBirdbath");
        QTest::newRow("none") << false << false;
        QTest::newRow("picks") << true << false;
        QTest::newRow("birdbath") << false << true;
        QTest::newRow("both") << true << true;
    }
    void fitHtml()
    {
        QFETCH(bool, lowDuring);
        QFETCH(bool, lowAtBirdbath);
        // The text for a valid fit depends only on the two flags, not on the coefficients.
        const QString html = AlcResultText::fitHtml(lowDuring, lowAtBirdbath);
        const QString during = "WARNING: ADM Calibration was done at low ADM Intensity.";
        const QString birdbath = "WARNING: Low ADM Intensity at Birbbath was recorded.";
        const QString instruction =
            "<font size=\"5\" face=\"MS Shell Dlg 2\" color=\"black\"><p>Click 'Finish' "
            "button to update the PRM file with the 2 coefficients below. Or click "
            "'Cancel' button to discard this calibration result.</p></font></html>";
        QVERIFY(html.startsWith("<html>"));
        // The Finish/Cancel instruction closes every variant, warnings or not.
        QVERIFY(html.endsWith(instruction));
        QCOMPARE(html.contains(during), lowDuring);
        QCOMPARE(html.contains(birdbath), lowAtBirdbath);
        // When both warnings appear, the one about the picks comes before the one about the
        // birdbath.
        if (lowDuring && lowAtBirdbath)
            QVERIFY(html.indexOf(during) < html.indexOf(birdbath));
        // Each warning adds exactly one red font, and no red font appears when neither flag is
        // set.
        QCOMPARE(html.count("color=\"red\""), int(lowDuring) + int(lowAtBirdbath));
    }

    // The whole text is compared character for character.
    void noPointsHtml()
    {
        QCOMPARE(
            AlcResultText::noPointsHtml(),
            QString("<html><p><font size=\"5\" face=\"MS Shell Dlg 2\" color=\"red\">ADM Calibration was "
                    "canceled and no points were taken. Please click Cancel button to close the "
                    "window.</font></p></html>"));
    }

    void logBlock_data()
    {
        QTest::addColumn<bool>("weather");
        QTest::newRow("weather station") << true;
        QTest::newRow("no station") << false;
    }
    // In millimetres; inches, chosen on the Units page: tst_distance_results.
    void logBlock()
    {
        QFETCH(bool, weather);
        // Points go from index 1 upward. writeLogBlock, given a count of 3, prints entries 1 to 3
        // in that order.
        auto area = std::make_unique<AdmCaptureArea>(5);
        const float ifm[] = {1999.75f, 9999.5f, 17999.25f};
        const float adm[] = {2000, 10000, 18000};
        const float intensity[] = {1.8f, 1.2f, 0.75f};
        for (int i = 0; i < 3; ++i) {
            area->ifmDistances[i + 1] = ifm[i];
            area->admDistances[i + 1] = adm[i];
            area->admIntensities[i + 1] = intensity[i];
        }
        AlcResultText::LogInput input;
        // The header line prints hours, minutes and seconds without zero padding, then
        // month/day/year.
        input.when = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
        input.firmwareMajor = 3;
        input.firmwareMinor = 14;
        input.software = "Quenvalis-4.19.2.1_Beta";
        input.weatherStation = weather;
        input.airTemperature = 20.5f;
        input.airPressure = 760.25f;
        input.unitName = "mm";
        // The identity conversion keeps the printed lengths in millimetres as stored.
        input.toDisplayLength = [](float mm) { return mm; };
        input.coefficientA = 3.125e-5;
        input.coefficientB = 0.1875;

        QString text;
        QTextStream log(&text);
        AlcResultText::writeLogBlock(log, input, *area, 3);
        log.flush();
        const QStringList lines = text.split('\n');
        QCOMPARE(lines[0], QString("ADM Calibration at: 9:7:3, 3/5/2024"));
        QCOMPARE(lines[1], QString("Firmware version used : 3.14"));
        QCOMPARE(lines[2], QString("Software used : Quenvalis-4.19.2.1_Beta"));
        QCOMPARE(lines[3], weather ? QString("Air Temperature-Centigrade : 20.5")
                                   : QString("Air Temperature-Centigrade : No Weather Station Attached"));
        QCOMPARE(lines[4], weather ? QString("Air Pressure-mm/Hg : 760.25")
                                   : QString("Air Pressure-mm/Hg : No Weather Station Attached"));
        const QString u = input.unitName;
        QCOMPARE(lines[5], QString("IFM(%1)\tNon-calibrated ADM(%1)\tADM_Intensity(V)\tIFM-ADM(%1)").arg(u));
        for (int i = 0; i < 3; ++i) {
            const float di = ifm[i], da = adm[i];
            // Each row holds IFM, ADM, intensity and IFM−ADM. The lengths are 12 wide and the
            // intensity 6 wide, all with four decimals.
            QCOMPARE(lines[6 + i], QString("%1\t%2\t%3\t%4")
                                       .arg(di, 12, 'f', 4)
                                       .arg(da, 12, 'f', 4)
                                       .arg(intensity[i], 6, 'f', 4)
                                       .arg(di - da, 12, 'f', 4));
        }
        QCOMPARE(lines[9], QString("\r"));
        QCOMPARE(lines[10], QString());
        // The coefficients come out in their shortest general form, with the spacing exactly as
        // shown.
        QCOMPARE(lines[11], QString("Coefficient A = 3.125e-05  and   Coefficient B = 0.1875  "));
        QCOMPARE(lines[12], QString());
        // Thirteen lines each end in '\n', so the split leaves a fourteenth, empty string.
        QCOMPARE(lines.size(), 14);
        // Later numbers of the log come out fixed.
        QCOMPARE(log.realNumberNotation(), QTextStream::FixedNotation);
    }

    // notesPart is the HTML expected for the notes, or empty. An upload error of 0 means the
    // upload succeeded.
    void report_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("uploadError");
        QTest::addColumn<QString>("notesPart");
        QTest::newRow("no notes") << QString() << 0 << QString();
        // Markup characters in the notes must be escaped, so the user's text cannot alter the
        // report's HTML.
        QTest::newRow("notes escaped")
            << "rail <A> & B" << 0 << "<html><b>Notes:</b> rail &lt;A&gt; &amp; B</html>";
        QTest::newRow("upload failed") << QString() << 7 << QString();
    }
    void report()
    {
        QFETCH(QString, notes);
        QFETCH(int, uploadError);
        QFETCH(QString, notesPart);
        // The time is shown with "h:m:s ap", a 12-hour clock without padding; the date uses
        // QDate's default text form.
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QString text = AlcResultText::reportSection(3.125e-5, 0.1875, when, notes, uploadError);
        QString expected = "\r\n<html><body><b>Operation : ADM Calibration</b></body></html>\r\n"
                           "\r\n<html><body><b>Done at : </b>" +
                           QString("%1 on %2").arg(when.time().toString("h:m:s ap"), when.date().toString()) +
                           "</body></html>";
        // Only a nonzero upload error adds this line, and it comes before the coefficient table.
        if (uploadError)
            expected +=
                "<html><body><b>The parameter file upload failed (error 7): the coefficients below are "
                "not stored in the tracker.</b></body></html>";
        // In the table the coefficients are fixed, 12 wide with six decimals, so 3.125e-5 appears
        // as 0.000031.
        expected += "<html><body><table border=\"1\"><tr><th>Coefficient A</th><th>Coefficient B</th></tr>"
                    "<tr><td>    0.000031</td><td>    0.187500</td></tr></table></body></html>" +
                    notesPart + "<html><br><br></br></br></html>";
        // The section must match exactly, including the CR-LF pairs at its start.
        QCOMPARE(text, expected);
    }
};

// QTEST_MAIN provides main() and the application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAlcCompute)
#include "tst_alccompute.moc"
