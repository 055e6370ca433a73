// The full QVC's judgement and texts: which tolerance judges which result,
// the edges, values that are no number, and the report section.
#include "wizards/volumetric/qvcreport.h"
#include "wizards/volumetric/qvcverdict.h"

#include <QtTest>
#include <array>
#include <cmath>

namespace {

using Six = std::array<float, 6>;
// Offsets 0.05 mm, beam deviations 0.002 deg, squareness 0.003 deg, T-V 0.1 mm;
// 2 and 4 judge nothing.
const Six kTolerances{{0.05f, 0.002f, 0.7f, 0.003f, 0.9f, 0.1f}};

} // namespace

// Lets Six be held in a QVariant and used as a QTest column type.
Q_DECLARE_METATYPE(Six)

class TestQvcVerdict : public QObject {
    Q_OBJECT

private slots:
    // Each row sets one of the six result slots, leaving the rest zero, and says whether judge
    // must call the set out of tolerance; kTolerances supplies every limit.
    void judgesEachResultByItsTolerance_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("out");
        const float inf = INFINITY;
        struct Row {
            const char *name;
            int result;
            float value;
            bool out;
        };
        // Worked case "squareness not by the beam tolerance": 0.0025 is above the beam tolerance
        // 0.002 but below squareness's 0.003, so it is within. The NaN row requires NaN to count
        // as out, which a plain comparison against the limit would not give, since every
        // comparison with NaN is false.
        const Row rows[] = {
            {"squareness at its tolerance", 0, 0.003f, false},
            {"squareness just over, negative", 0, -0.00301f, true},
            {"squareness not by the beam tolerance", 0, 0.0025f, false},
            {"T offset just inside, negative", 1, -0.0499f, false},
            {"T offset just over", 1, 0.0501f, true},
            {"Z offset just over, negative", 2, -0.0501f, true},
            {"T beam just inside", 3, 0.00199f, false},
            {"T beam just over, negative", 3, -0.00201f, true},
            {"Z beam just over", 4, 0.00201f, true},
            {"T-V just inside, negative", 5, -0.0999f, false},
            {"T-V just over", 5, 0.1001f, true},
            {"T offset not a number", 1, std::nanf(""), true},
            {"T-V infinite", 5, inf, true},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.result << r.value << r.out;
    }
    void judgesEachResultByItsTolerance()
    {
        QFETCH(int, result);
        QFETCH(float, value);
        QFETCH(bool, out);
        // All other slots stay zero, so only the slot under test can put the verdict out.
        Six results{{0, 0, 0, 0, 0, 0}};
        results[std::size_t(result)] = value;
        QCOMPARE(QvcVerdict::judge(results.data(), kTolerances.data()),
                 out ? QvcVerdict::OutOfTolerance : QvcVerdict::WithinTolerance);
        // Tolerances 2 and 4 change nothing.
        Six other = kTolerances;
        // If tolerance 2 judged anything, zero would put every nonzero result out, and 1e6 in slot
        // 4 would let any result pass; the verdict must match the first comparison either way.
        other[2] = 0.0f;
        other[4] = 1e6f;
        QCOMPARE(QvcVerdict::judge(results.data(), other.data()),
                 out ? QvcVerdict::OutOfTolerance : QvcVerdict::WithinTolerance);
    }

    // Each of the six results is paired with the tolerance that judges it and tried in both signs,
    // giving twelve rows.
    void eachResultAtItsToleranceEdge_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("tolerance"); // which tolerance judges it
        QTest::addColumn<float>("sign");
        const struct {
            const char *name;
            int result, tolerance;
        } rows[] = {{"squareness", 0, 3}, {"T offset", 1, 0}, {"Z offset", 2, 0},
                    {"T beam", 3, 1},     {"Z beam", 4, 1},   {"T-V distance", 5, 5}};
        for (const auto &r : rows)
            for (const float sign : {1.0f, -1.0f})
                QTest::addRow("%s, %s", r.name, sign > 0 ? "positive" : "negative")
                    << r.result << r.tolerance << sign;
    }
    // Equal to its tolerance is within; the next float beyond it is out.
    void eachResultAtItsToleranceEdge()
    {
        QFETCH(int, result);
        QFETCH(int, tolerance);
        QFETCH(float, sign);
        // For example, squareness (result 0) is judged by tolerance 3, so its edge is 0.003.
        const float edge = kTolerances[std::size_t(tolerance)];
        Six results{{0, 0, 0, 0, 0, 0}};
        // A value exactly at the limit, in either sign, must be within: the comparison includes
        // the edge.
        results[std::size_t(result)] = sign * edge;
        QCOMPARE(QvcVerdict::judge(results.data(), kTolerances.data()), QvcVerdict::WithinTolerance);
        // nextafter toward infinity gives the smallest float above the edge; multiplying by ±1 is
        // exact, so the negative row gets the float just below -edge.
        results[std::size_t(result)] = sign * std::nextafter(edge, INFINITY);
        QCOMPARE(QvcVerdict::judge(results.data(), kTolerances.data()), QvcVerdict::OutOfTolerance);
    }

    void onlyNumbersAreWritten()
    {
        // Fourteen zeros are all numbers, so they can be written.
        std::array<float, 14> values{};
        QVERIFY(QvcVerdict::writable(values.data()));
        // NaN in the last of the fourteen slots must block writing, so the whole range is checked
        // up to its end.
        values[13] = std::nanf("");
        QVERIFY(!QvcVerdict::writable(values.data()));
        values[13] = 0;
        // The last slot is reset first, so only the negative infinity in slot 0 blocks writing;
        // together with the NaN case, both ends of the array are covered.
        values[0] = -INFINITY;
        QVERIFY(!QvcVerdict::writable(values.data()));
    }

    void reportSection_data()
    {
        // status is passed to section as a plain int; the row names give each value's meaning, and
        // haveResults picks between the number table and the n/a table.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("haveResults");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("remark");
        // Values are printed with six decimals in a field of nine characters, with a leading space
        // for positive numbers. The table order is T offset, Z offset, T beam, Z beam, squareness,
        // T-V, while the results array starts with squareness.
        const QString values = QStringLiteral(
            "<html><body><table border=\"1\"><tr><th>T-Axis Offset(mm)</th><td> 0.020000</td></tr>"
            "<tr><th>Z-Axis Offset(mm)</th><td>-0.015000</td></tr>"
            "<tr><th>T-Axis Beam Deviation(deg)</th><td> 0.002500</td></tr>"
            "<tr><th>Z-Axis Beam Deviation(deg)</th><td>-0.001200</td></tr>"
            "<tr><th>Squareness(deg)</th><td> 0.001500</td></tr>"
            "<tr><th>T-V Distance(mm)</th><td> 0.030000</td></tr></table></body></html>");
        // Each value becomes "      n/a", which is also nine characters wide; no value string
        // contains another, so each replace hits only its own cell.
        QString none = values;
        for (const char *v : {" 0.020000", "-0.015000", " 0.002500", "-0.001200", " 0.001500", " 0.030000"})
            none.replace(QLatin1String(v), QStringLiteral("      n/a"));
        // The tab run and the \r\n line ends are part of the expected text and must match exactly.
        QTest::newRow("out of tolerance")
            << 0 << true << values
            << QStringLiteral(
                   "<html><body><b>Remark:</b></body></html>Some parameters are out of tolerance. "
                   "\t\t\t\t\t\t\t\tPlease do the following:\r\n"
                   "1. Apply QVC Result to the current PRM file.\r\n2. Run front-back sight check.\r\n"
                   "3. If the result is within tolerance,\r\nthis QVC is good.\r\n"
                   "4. Otherwise, check setup, redo QVC or\r\ncontact ZEM technical support.\r\n");
        QTest::newRow("good") << 1 << true << values
                              << QStringLiteral(
                                     "<html><body><b>Remark:</b></body></html>The QVC is good. You "
                                     "can safely apply the result to PRM files.\r\n");
        // haveResults is false here, so the table shows n/a although results are passed in.
        QTest::newRow("task failed") << 2 << false << none
                                     << QStringLiteral("<html><body><b>Remark:</b></body></html>Target "
                                                       "repeatability error! Please do the following:\r\n"
                                                       "1. Apply QVC Result to the current PRM file.\r\n"
                                                       "2. Run front-back sight check.\r\n"
                                                       "3. If the result is not within tolerance,\r\n"
                                                       "run QVC again.\r\n");
        QTest::newRow("results not read")
            << 3 << false << none
            << QStringLiteral(
                   "<html><body><b>Remark:</b></body></html>The QVC results could not be read from "
                   "the tracker. Nothing can be applied: please run QVC again.\r\n");
        // The results were read, so their numbers are shown, while the remark says they are not
        // judged.
        QTest::newRow("tolerances not read")
            << 4 << true << values
            << QStringLiteral(
                   "<html><body><b>Remark:</b></body></html>The QVC tolerances could not be read "
                   "from the tracker: the results are not judged and cannot be applied. Please run "
                   "QVC again.\r\n");
    }
    void reportSection()
    {
        QFETCH(int, status);
        QFETCH(bool, haveResults);
        QFETCH(QString, table);
        QFETCH(QString, remark);
        // The order is squareness, T offset, Z offset, T beam, Z beam, T-V, so 0.0015 at index 0
        // is printed in the table's fifth row.
        const Six results{{0.0015f, 0.020f, -0.015f, 0.0025f, -0.0012f, 0.030f}};
        // 14:07:09 must print as "2:7:9 pm": a 12-hour clock without leading zeros. The date part
        // is built with the same Qt::TextDate call, so the test does not depend on that format.
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QString expected =
            QStringLiteral("\r\n<html><body><b>Operation : Full QVC</b></body></html>\r\n"
                           "\r\n<html><body><b>Done at : </b>2:7:9 pm on ") +
            when.date().toString(Qt::TextDate) + QStringLiteral("</body></html>") + table + remark +
            QStringLiteral("<html><body><br><br></br></br></body></html>");
        QCOMPARE(QvcReport::section(when, results.data(), haveResults, status), expected);
    }

    // On screen item 2 of the out-of-tolerance list reads as the program has it.
    void remarks()
    {
        // On screen the remark is wrapped in a font tag: black for a good QVC, red for every other
        // verdict checked here.
        QCOMPARE(QvcReport::remark(QvcVerdict::WithinTolerance),
                 QStringLiteral("<font color=black>The QVC is good. You can safely apply the result to PRM "
                                "files.\r\n</font>"));
        QVERIFY(QvcReport::remark(QvcVerdict::OutOfTolerance)
                    .startsWith(QStringLiteral("<font color=red>Some parameters are out of tolerance. ")));
        // The on-screen text spells "front- back" with a space and uses \n line ends, while the
        // report section expects "front-back" and \r\n.
        QVERIFY(QvcReport::remark(QvcVerdict::OutOfTolerance)
                    .contains(QStringLiteral("\n2. Run front- back sight check.\n")));
        // The repeatability remark has a space between the tag and its text.
        QVERIFY(QvcReport::remark(QvcVerdict::RepeatabilityError)
                    .startsWith(QStringLiteral("<font color=red> Target repeatability error!")));
        // What could not be read is said, never as a repeatability error.
        QCOMPARE(QvcReport::remark(QvcVerdict::ResultsNotRead),
                 QStringLiteral("<font color=red>The QVC results could not be read from the tracker. Nothing "
                                "can be applied: please run QVC again.\r\n</font>"));
        QCOMPARE(
            QvcReport::remark(QvcVerdict::TolerancesNotRead),
            QStringLiteral("<font color=red>The QVC tolerances could not be read from the tracker: the "
                           "results are not judged and cannot be applied. Please run QVC again.\r\n</font>"));
    }

    void notesAreEscaped()
    {
        // <, >, & and " become entities, and the result is wrapped in html with a bold Notes
        // label.
        QCOMPARE(
            QvcReport::notes(QStringLiteral("<b>SMR & nest</b> \"A\"")),
            QStringLiteral("<html><b>Notes:</b> &lt;b&gt;SMR &amp; nest&lt;/b&gt; &quot;A&quot;</html>"));
        // Notes made only of whitespace give an empty string, so nothing is added for them.
        QVERIFY(QvcReport::notes(QStringLiteral("  \n")).isEmpty());
    }
};

QTEST_MAIN(TestQvcVerdict)
#include "tst_qvcverdict.moc"
