// What the distance procedures show, log, report and write, field by field,
// against the tracker's own record: samples queued in the simulated tracker,
// the values the procedures' rules make of them, in millimetres and in
// inches chosen on the Units page. Run from the main window's menu against
// the deterministic tracker.
#include "common/progresswait.h"
#include "core/capturedata.h"
#include "core/logfile.h"
#include "core/textwidget.h"
#include "mainwindowfixture.h"
#include "proceduredrivers.h"
#include "tests/common/birdbathdriver.h"
#include "unitspage.h"
#include "wizards/distance/admvfrintro.h"
#include "wizards/distance/admvrfproc.h"
#include "wizards/distance/admvrfresult.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/alcprocpage.h"
#include "wizards/distance/alcresultpage.h"
#include "wizards/distance/alcwizard.h"
#include "wizards/distance/smrcheckbb.h"
#include "wizards/distance/smrcheckbbaway.h"
#include "wizards/distance/smrcheckinputinfo.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>
#include <array>
#include <cmath>
#include <vector>

using namespace mwtest;

namespace {

constexpr int kStepMs = 10000;

// One value of a page, a log or a report, and what it should read.
struct Field {
    QString what;
    QString expected;
    QString shown;
};

void check(const std::vector<Field> &fields)
{
    QString wrong;
    for (const Field &f : fields)
        if (f.expected != f.shown)
            wrong += QStringLiteral("\n%1: expected \"%2\", shown \"%3\"").arg(f.what, f.expected, f.shown);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// part, when text holds it.
Field contained(const QString &what, const QString &text, const QString &part)
{
    return {what, part, text.contains(part) ? part : QStringLiteral("(absent)")};
}

QString fixed(double value, int width, int decimals)
{
    return QStringLiteral("%1").arg(value, width, 'f', decimals);
}

// As a page or a report shows it: a negative value that rounds to zero
// without its sign (logs keep it).
QString shownFixed(double value, int width, int decimals)
{
    QString text = fixed(value, width, decimals);
    if (!text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.replace(QLatin1Char('-'), QLatin1Char(' '));
    return text;
}

// The rows of every test: the display in millimetres, then in inches.
void unitRows()
{
    QTest::addColumn<bool>("inch");
    QTest::newRow("mm") << false;
    QTest::newRow("inch") << true;
}

QString logText()
{
    g_logFile.stream()->flush();
    QFile file(QStringLiteral("123456.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// ---- the birdbath's series ----------------------------------------------------

// A series of six picks, target 1 and target 2 in turn: the first two pairs
// lie d1 and d2 apart, the third (which counts for nothing) far off.
struct Series {
    double d1, d2;
    std::array<std::array<float, 3>, 6> points() const
    {
        const double from[3] = {1000.125, 250.5, -40.25};
        const double along[3] = {0.6, 0.8, 0.0};
        const double spacing[3] = {d1, d2, d1 + 100.0};
        std::array<std::array<float, 3>, 6> p{};
        for (int k = 0; k < 6; ++k)
            for (int i = 0; i < 3; ++i)
                p[std::size_t(k)][std::size_t(i)] =
                    float(from[i] + 0.01 * k + (k % 2 ? spacing[k / 2] * along[i] : 0.0));
        return p;
    }
    // Each pair's distance from the single-precision differences; the mean
    // and the spread of the first two pairs.
    double pair(int k) const
    {
        const auto p = points();
        double sum = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const float d = p[std::size_t(2 * k + 1)][i] - p[std::size_t(2 * k)][i];
            sum += double(d) * double(d);
        }
        return std::sqrt(sum);
    }
    float mean() const { return float((pair(0) + pair(1)) * 0.5); }
    float rms() const
    {
        const double m = (pair(0) + pair(1)) * 0.5;
        return float(std::sqrt(((pair(0) - m) * (pair(0) - m) + (pair(1) - m) * (pair(1) - m)) * 0.5));
    }
    // Its samples: azimuth, elevation, laser distance, X, Y, Z.
    void queue(zemsim::Control &c) const
    {
        for (const auto &p : points())
            c.queueSamples(1, {12.5, -1.5, 2000.0, p[0], p[1], p[2]});
    }
};

// Two picks of the scale bar's nests seen 90 degrees apart, the bar's true
// ends at `near` and its far end, both read `error` too long.
struct BarPicks {
    double near, error;
    static constexpr double kLength = 2300.0;
    float d1() const { return float(near + error); }
    float d2() const { return float(std::sqrt(kLength * kLength - near * near) + error); }
    // X, Y, Z of each pick as the tracker reports them.
    std::array<std::array<float, 3>, 2> points() const { return {{{0.0f, d1(), 0.0f}, {d2(), 0.0f, 0.0f}}}; }
    void queue(zemsim::Control &c) const
    {
        const auto p = points();
        c.queueSamples(1, {0.0, 0.0, d1(), p[0][0], p[0][1], p[0][2]});
        c.queueSamples(1, {90.0, 0.0, d2(), p[1][0], p[1][1], p[1][2]});
    }
    // The bar as the two reported points lie apart.
    double measured() const
    {
        const auto p = points();
        double sum = 0;
        for (std::size_t i = 0; i < 3; ++i)
            sum += (double(p[1][i]) - double(p[0][i])) * (double(p[1][i]) - double(p[0][i]));
        return std::sqrt(sum);
    }
    // The distance-offset solver: the error common to both readings.
    double correction() const
    {
        const double rad = 3.141592653589793 / 180.0;
        const double a1 = 0.0 * rad, e1 = 0.0, a2 = 90.0 * rad, e2 = 0.0;
        const double k = 1.0 - ((std::sin(a2) * std::cos(e2)) * (std::sin(a1) * std::cos(e1)) +
                                (std::cos(a2) * std::cos(e2)) * (std::cos(a1) * std::cos(e1)) +
                                std::sin(e2) * std::sin(e1));
        const double d = double(d2()) - double(d1());
        const double u =
            (std::sqrt((2 * k * d) * (2 * k * d) - 8 * k * (d * d - kLength * kLength)) - 2 * k * d) /
            (4 * k);
        return double(d1()) - u;
    }
};

} // namespace

class TestDistanceResults : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void birdbathConventional_data();
    void birdbathConventional();
    void birdbathScaleBar_data();
    void birdbathScaleBar();
    void smrCheck_data();
    void smrCheck();
    void admVerification_data();
    void admVerification();
    void admCalibration_data();
    void admCalibration();

private:
    // The deterministic tracker, the SMR in the 1.5" nest (by the rail:
    // onRail), connected, and the length unit chosen on the Units page.
    bool open(bool inch, bool onRail = false);
    // Queued points picked by hand at four marks of the rail, each once the
    // wizard has the one before; homeAfter: the SMR back to its nest at the
    // next home.
    void queueOnRail(const double (&points)[4][3]);
    bool pickOnRail(QWizard &wz, const std::function<int()> &collected, bool homeAfter = false);
};

void TestDistanceResults::init()
{
    openServices();
    services->clock().setScale(10);
    services->identity().setSecurityIdentifier(QLatin1String(FixedUserIdentity::builtinAdministrator));
}

void TestDistanceResults::cleanup()
{
    closeWindow();
    g_logFile.close();
    closeAll();
}

bool TestDistanceResults::open(bool inch, bool onRail)
{
    buildWindow([onRail](zemsim::Control &c) {
        if (onRail)
            c.applyPlacement(zemsim::Placement::station("rail"));
        c.placeSmrInNest(0);
    });
    const bool chosen = connectAndSettle(*window) && units::chooseLength(*window, inch);
    [&] { QVERIFY2(chosen && window->lengthUnit == int(inch), "units not chosen"); }();
    return !QTest::currentTestFailed();
}

void TestDistanceResults::queueOnRail(const double (&points)[4][3])
{
    for (const auto &p : points)
        sim(*window).queueSamples(1, {p[0], p[1], p[2]});
}

bool TestDistanceResults::pickOnRail(QWizard &wz, const std::function<int()> &collected, bool homeAfter)
{
    for (int k = 1; k <= 4; ++k) {
        sim(*window).applyPlacement(zemsim::Placement::atTarget("rail" + std::to_string(4000 * k)));
        if (k == 4 && homeAfter)
            sim(*window).setOperatorScript({{zemsim::OperatorEvent::Home, zemsim::Placement::inNest(0)}});
        wz.button(QWizard::CustomButton2)->click();
        if (!progress::waitFor([&] { return collected() == k; }, kStepMs))
            return false;
    }
    return true;
}

void TestDistanceResults::birdbathConventional_data()
{
    unitRows();
}

// The 1.5" and the 7/8" sizes: the 1.5" correction out of tolerance, the
// 7/8" one within. Every value the result page shows, the measuring pages and
// the result page log, the report holds and Finish writes.
void TestDistanceResults::birdbathConventional()
{
    QFETCH(bool, inch);
    if (!open(inch))
        return;
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    // In measuring order: outside 1.5", outside 7/8", inside 1.5", inside 7/8".
    const std::array<Series, 4> series{
        {{2000.0125, 2000.0185}, {1999.9930, 1999.9970}, {2000.0410, 2000.0430}, {1999.9890, 1999.9950}}};
    for (const Series &s : series)
        s.queue(c);
    const double believed[2] = {c.workingPrm().birdbath[0], c.workingPrm().birdbath[2]};

    std::vector<Field> shown;
    QString failure;
    drive::WhenShown<birdbathwzd> driver(w, [&](birdbathwzd *wz) {
        BirdbathDriver d(wz, w.device);
        if (!d.runConventional({{true, false, true}})) {
            failure = d.failure;
            return;
        }
        const auto readout = [&](const char *name) {
            auto *t = wz->resultPage()->findChild<TextWidget *>(QLatin1String(name));
            return t ? t->text : QStringLiteral("(none)");
        };
        const auto box = [&](const char *name) {
            auto *b = wz->resultPage()->findChild<QCheckBox *>(QLatin1String(name));
            return b ? QStringLiteral("%1 %2").arg(b->isEnabled()).arg(b->isChecked())
                     : QStringLiteral("(none)");
        };
        for (const char *name : {"out_dist", "in_dist", "in_out_diff", "out_dist_2", "in_dist_2",
                                 "in_out_diff_2", "out_dist_3", "in_dist_3", "in_out_diff_3"})
            shown.push_back({QLatin1String(name), QString(), readout(name)});
        for (const char *name : {"checkBox_oneHalfSMR", "checkBox_halfSMR", "checkBox_sevenEightSMR"})
            shown.push_back({QLatin1String(name), QString(), box(name)});
        shown.push_back({QStringLiteral("verdict"), QString(),
                         wz->resultPage()
                                 ->findChild<QTextEdit *>(QStringLiteral("textEdit"))
                                 ->toPlainText()
                                 .contains(QStringLiteral("not within tolerance"))
                             ? QStringLiteral("not within")
                             : QStringLiteral("within")});
        d.button(QWizard::FinishButton)->click();
    });
    act(w, "actionBirdbath")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(driver.ran() && !w.findChild<birdbathwzd *>(), 60000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(shown.size(), std::size_t(13));

    // The result page: distances and corrections of each chosen size, in the
    // display unit with 3 decimals; the size not chosen stays empty.
    const float outside[2] = {series[0].mean(), series[1].mean()};
    const float inside[2] = {series[2].mean(), series[3].mean()};
    const float correction[2] = {(inside[0] - outside[0]) * 0.5f, (inside[1] - outside[1]) * 0.5f};
    const auto page = [&](double mm) { return shownFixed(units::shown(mm, inch), 10, 3); };
    const QString expected[13] = {
        page(outside[0]), page(inside[0]), page(correction[0]), QString(), QString(), QString(),
        page(outside[1]), page(inside[1]), page(correction[1]), "1 1",     "0 0",     "1 1",
        "not within"};
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i].expected = expected[i];
    std::vector<Field> fields = shown;

    // The log: each series in the display unit, the result in millimetres.
    const QString log = logText();
    for (int s = 0; s < 4; ++s) {
        const QString where = s < 2 ? QStringLiteral("Outside") : QStringLiteral("Inside");
        const QString distance =
            QStringLiteral("Taking %1 Target Measurement: Distance between targets : %2\r\n")
                .arg(where, fixed(units::shown(series[std::size_t(s)].mean(), inch), 10, 6));
        const QString rms = QStringLiteral("Taking %1 Target Measurement: RMS Distance%2 %3\r\n")
                                .arg(where, s < 2 ? QString() : QStringLiteral(" :"),
                                     fixed(units::shown(series[std::size_t(s)].rms(), inch), 10, 6));
        fields.push_back(contained(QStringLiteral("log, series %1 distance").arg(s), log, distance));
        fields.push_back(contained(QStringLiteral("log, series %1 RMS").arg(s), log, rms));
    }
    const QString mm3[2] = {
        QStringLiteral("Outside Distance : %1\t\tInside Distance : %2\t\tError : %3\r\n"),
        QStringLiteral("Outside Distance (7/8\"): %1\t\tInside Distance (7/8\"): %2\t\tError : "
                       "%3\r\n")};
    const QString mm6[2] = {
        QStringLiteral("Outside Distance : %1\t\tInside Distance : %2\t\tDifference : %3\r\n"),
        QStringLiteral("Outside Distance 7/8\" : %1\t\tInside Distance : %2\t\tDifference : %3\r\n")};
    for (int i = 0; i < 2; ++i) {
        const QString three =
            mm3[i].arg(fixed(outside[i], 10, 3), fixed(inside[i], 10, 3), fixed(correction[i], 10, 3));
        const QString six =
            mm6[i].arg(fixed(outside[i], 10, 6), fixed(inside[i], 10, 6), fixed(correction[i], 10, 6));
        fields.push_back(contained(QStringLiteral("log, result %1").arg(i), log, three));
        fields.push_back(contained(QStringLiteral("log, result %1 in full").arg(i), log, six));
    }

    // The report: the first chosen size in the display unit with its decimals.
    const QString report = w.sessionReport.text;
    const int d = units::decimals(inch);
    const QString u = units::name(inch);
    const QString table =
        QStringLiteral("<th>Targets Outside Distance(%1)</th><th>Targets Inside Distance(%1)</th>"
                       "</tr><tr><td>%2</td><td>%3</td></tr>")
            .arg(u, shownFixed(units::shown(outside[0], inch), 12, d),
                 shownFixed(units::shown(inside[0], inch), 12, d));
    const QString difference = QStringLiteral("Difference: (Outside Dist - Inside Dist)(%1) : %2")
                                   .arg(u, shownFixed(units::shown(outside[0] - inside[0], inch), 12, d));
    fields.push_back(contained(QStringLiteral("report table"), report, table));
    fields.push_back(contained(QStringLiteral("report difference"), report, difference));

    // Finish: each chosen size's nest believed nearer by its correction.
    const zemsim::PrmSet stored = c.storedPrm();
    fields.push_back({QStringLiteral("1.5\" nest written"), fixed(believed[0] - correction[0], 0, 5),
                      fixed(stored.birdbath[0], 0, 5)});
    fields.push_back({QStringLiteral("7/8\" nest written"), fixed(believed[1] - correction[1], 0, 5),
                      fixed(stored.birdbath[2], 0, 5)});
    check(fields);
}

void TestDistanceResults::birdbathScaleBar_data()
{
    QTest::addColumn<bool>("inch");
    QTest::addColumn<bool>("oneHalf");
    QTest::newRow("mm") << false << true;
    QTest::newRow("inch") << true << true;
    // The report then tells of the 0.5" size, the first chosen.
    QTest::newRow("mm, 0.5 and 7/8 inch") << false << false;
}

// Two sizes on a bar of 2300 mm: every value the result page shows, its
// log, the report and what Finish writes.
void TestDistanceResults::birdbathScaleBar()
{
    QFETCH(bool, inch);
    QFETCH(bool, oneHalf);
    if (!open(inch))
        return;
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const std::array<bool, 3> sizes{{oneHalf, true, !oneHalf}};
    const std::array<int, 2> chosen{{oneHalf ? 0 : 1, oneHalf ? 1 : 2}};
    const std::array<BarPicks, 2> picks{{{1500.0, 0.0123}, {1400.0, -0.0071}}};
    for (const BarPicks &p : picks)
        p.queue(c);
    std::array<double, 3> believed{};
    for (std::size_t i = 0; i < 3; ++i)
        believed[i] = c.workingPrm().birdbath[i];

    const char *const rows[3][3] = {{"out_dist", "in_dist", "in_out_diff"},
                                    {"out_dist_2", "in_dist_2", "in_out_diff_2"},
                                    {"out_dist_3", "in_dist_3", "in_out_diff_3"}};
    std::vector<Field> fields;
    QString failure;
    drive::WhenShown<birdbathwzd> driver(w, [&](birdbathwzd *wz) {
        BirdbathDriver d(wz, w.device);
        if (!d.runScaleBar(sizes, QStringLiteral("2300"))) {
            failure = d.failure;
            return;
        }
        for (const auto &row : rows)
            for (const char *name : row) {
                auto *t = wz->resultPage()->findChild<TextWidget *>(QLatin1String(name));
                fields.push_back({QLatin1String(name), QString(), t ? t->text : QStringLiteral("(none)")});
            }
        d.button(QWizard::FinishButton)->click();
    });
    act(w, "actionBirdbath")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(driver.ran() && !w.findChild<birdbathwzd *>(), 60000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(fields.size(), std::size_t(9));

    // Current, estimated and error of each size: the page in the display
    // unit, the log in millimetres; the size not chosen stays empty.
    const QString log = logText();
    const QString full[3] = {
        QStringLiteral("Outside Distance : %1\t\tInside Distance : %2\t\tDifference : %3\r\n"),
        QStringLiteral("Outside Distance 0.5\" : %1\t\tInside Distance : %2\t\tDifference : %3\r\n"),
        QStringLiteral("Outside Distance 7/8\" : %1\t\tInside Distance : %2\t\tDifference : %3\r\n")};
    std::array<float, 3> correction{};
    for (std::size_t k = 0; k < 2; ++k) {
        const auto i = std::size_t(chosen[k]);
        // The tracker gives its nest distance in single precision.
        const float current = float(believed[i]);
        correction[i] = float(picks[k].correction());
        const float estimate = float(double(current) - picks[k].correction());
        const float values[3] = {current, estimate, correction[i]};
        for (std::size_t v = 0; v < 3; ++v)
            fields[3 * i + v].expected = shownFixed(units::shown(values[v], inch), 10, 3);
        const QString three =
            QStringLiteral(
                "Current Birdbath Distance : %1\t\tEstimated Birdbath Distance : %2\t\tError : %3\r\n")
                .arg(fixed(current, 10, 3), fixed(estimate, 10, 3), fixed(correction[i], 10, 3));
        const QString six =
            full[i].arg(fixed(current, 10, 6), fixed(estimate, 10, 6), fixed(correction[i], 10, 6));
        fields.push_back(contained(QStringLiteral("log, size %1").arg(i), log, three));
        fields.push_back(contained(QStringLiteral("log, size %1 in full").arg(i), log, six));
    }

    // The report: the entered bar and the bar as the first chosen size's two
    // picks measured it, and the entered minus the measured.
    const QString report = w.sessionReport.text;
    const int d = units::decimals(inch);
    const QString u = units::name(inch);
    const double measured = picks[0].measured();
    const QString table = QStringLiteral("<th>Scalebar Length(%1)</th><th>Measured Length(%1)</th></tr>"
                                         "<tr><td>%2</td><td>%3</td></tr>")
                              .arg(u, fixed(units::shown(BarPicks::kLength, inch), 12, d),
                                   fixed(units::shown(measured, inch), 12, d));
    const QString difference = QStringLiteral("Difference(%1) : %2")
                                   .arg(u, fixed(units::shown(BarPicks::kLength - measured, inch), 12, d));
    fields.push_back(contained(QStringLiteral("report table"), report, table));
    fields.push_back(contained(QStringLiteral("report difference"), report, difference));

    const zemsim::PrmSet stored = c.storedPrm();
    for (std::size_t i = 0; i < 3; ++i)
        fields.push_back({QStringLiteral("nest %1 written").arg(i), fixed(believed[i] - correction[i], 0, 5),
                          fixed(stored.birdbath[i], 0, 5)});
    check(fields);
}

void TestDistanceResults::smrCheck_data()
{
    unitRows();
}

// Six positions and returns in the nest, one 3 m away: the spreads in the
// log (lengths in the display unit), and the report's mean return and
// positions (millimetres whatever the unit).
void TestDistanceResults::smrCheck()
{
    QFETCH(bool, inch);
    if (!open(inch))
        return;
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    // X, Y, Z (mm) and the ADM return (V) of each pick in the nest.
    const double nest[6][4] = {
        {-80.0123, -79.9871, -67.0915, 1.9712}, {-80.0161, -79.9822, -67.0897, 1.9655},
        {-80.0095, -79.9850, -67.0932, 1.9801}, {-80.0140, -79.9899, -67.0881, 1.9588},
        {-80.0177, -79.9810, -67.0944, 1.6234}, {-80.0088, -79.9866, -67.0902, 1.6417}};
    for (const auto &p : nest)
        c.queueSamples(1, {p[0], p[1], p[2], p[3]});
    c.queueSamples(1, {-2500.25, 1700.5, 85.75, 1.21});

    QString failure;
    drive::WhenShown<SMRCheckWzd> driver(w, [&](SMRCheckWzd *wz) {
        const auto next = [&](int to) {
            if (progress::waitFor([&] { return wz->button(QWizard::NextButton)->isEnabled(); }, kStepMs))
                wz->button(QWizard::NextButton)->click();
            return wz->currentId() == to;
        };
        wz->inputPage()->inputSMRSerialNo->setPlainText(QStringLiteral("SN-31"));
        wz->inputPage()->radioButton_oneHalfSmr->setChecked(true);
        if (!next(1))
            return void(failure = QStringLiteral("input page"));
        for (int k = 0; k < SMRCheckBB::kPicks; ++k)
            wz->button(QWizard::CustomButton2)->click();
        if (!progress::waitFor([&] { return wz->birdBathPage()->samplesDecoded(); }, kStepMs) || !next(2))
            return void(failure = QStringLiteral("birdbath page"));
        c.applyPlacement(zemsim::Placement::atTarget("away"));
        wz->button(QWizard::CustomButton2)->click();
        if (!progress::waitFor([&] { return wz->awayPage()->samplesDecoded(); }, kStepMs) || !next(3))
            return void(failure = QStringLiteral("away page"));
        c.placeSmrInNest(0);
        wz->button(QWizard::FinishButton)->click();
    });
    w.smrCheck();
    QVERIFY(driver.ran());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // The spread of each column over the six captured words: the mean taken
    // in single precision, the deviations in double.
    std::vector<Field> fields;
    const QString log = logText();
    const int away = log.indexOf(QStringLiteral("SMR Check at 3 Meter from BirdBath Measurement"));
    const auto logged = [&](const QString &line, bool afterAway) {
        const int at = log.indexOf(line, afterAway ? away : 0);
        return at >= 0 && (afterAway || at < away) ? line : QStringLiteral("(absent)");
    };
    const char *const names[4] = {"X", "y", "z", "ADM Intensity"};
    for (int col = 0; col < 4; ++col) {
        double sum = 0;
        for (const auto &p : nest)
            sum += double(float(p[col]));
        const float mean = float(sum / 6);
        double squares = 0;
        for (const auto &p : nest)
            squares += (double(float(p[col])) - mean) * (double(float(p[col])) - mean);
        const float rms = float(std::sqrt(squares / 6));
        const bool length = col < 3;
        const QString what = length
                                 ? QStringLiteral("SMR Check at BirdBath %1 Position Measurement - RMS: %2")
                                 : QStringLiteral("SMR Check at BirdBath %1 Measurement - RMS: %2");
        const QString line =
            what.arg(QLatin1String(names[col]), fixed(length ? units::shown(rms, inch) : rms, 10, 6));
        const QString alone = what.arg(QLatin1String(names[col]), fixed(0.0, 10, 6));
        fields.push_back({QStringLiteral("log, nest RMS %1").arg(col), line, logged(line, false)});
        fields.push_back({QStringLiteral("log, away RMS %1").arg(col), alone, logged(alone, true)});
    }

    // The report: mean return of the six and each position, in millimetres.
    const QString report = w.sessionReport.text;
    double returns = 0;
    for (const auto &p : nest)
        returns += double(float(p[3]));
    const QString mean = QStringLiteral("<tr><th>ADM Intensity (6 points) at BB</th><td>%1</td></tr>")
                             .arg(fixed(returns / 6, 12, 4));
    fields.push_back(contained(QStringLiteral("report, mean return"), report, mean));
    const char *const heads[6] = {"0 degrees",   "90 degrees",      "180 degrees",
                                  "270 degrees", "20 Left degrees", "20 Right degrees"};
    for (int k = 0; k < 6; ++k) {
        const QString row = QStringLiteral("<tr><th>%1 (x, y, z)</th><td>%2, %3, %4</td></tr>")
                                .arg(QLatin1String(heads[k]), fixed(float(nest[k][0]), 12, 4),
                                     fixed(float(nest[k][1]), 12, 4), fixed(float(nest[k][2]), 12, 4));
        fields.push_back(contained(QStringLiteral("report, %1").arg(QLatin1String(heads[k])), report, row));
    }
    check(fields);
}

void TestDistanceResults::admVerification_data()
{
    unitRows();
}

// Four points picked by hand, their IFM, ADM and return queued: the table,
// the log block, the result message and the report, the marks of both
// judged in millimetres.
void TestDistanceResults::admVerification()
{
    QFETCH(bool, inch);
    if (!open(inch, true))
        return;
    MainWindow &w = *window;
    // IFM, ADM (mm), return (V): within, off by 0.0126, off by 0.16 at 15 m,
    // and a weak return.
    const double points[4][3] = {{2000.0123, 2000.0051, 1.8},
                                 {8000.4567, 8000.4441, 1.2},
                                 {15000.1, 15000.26, 0.9},
                                 {19000.5, 19000.45, 0.12}};
    queueOnRail(points);

    act(w, "actionADM_Verification")->trigger();
    auto *wz = qobject_cast<AdmVrfWzd *>(w.admVerifyWizard);
    QVERIFY(wz && wz->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w.homingInProgress, kStepMs);
    wz->introPage->findChild<QRadioButton *>(QStringLiteral("manualPick"))->click();
    wz->next();
    QCOMPARE(wz->currentId(), int(AdmVrfWzd::ManualId));
    AdmVrfProc *page = wz->manualPage;
    QVERIFY(pickOnRail(*wz, [page] { return page->lastCollected; }));
    auto *table = page->findChild<QTableWidget *>(QStringLiteral("table"));
    std::vector<Field> fields;
    const auto cell = [&](int row, int column) {
        const QTableWidgetItem *item = table->item(row, column);
        if (!item)
            return QStringLiteral("(empty)");
        return item->text() +
               (item->foreground().color() == QColor(Qt::red) ? QStringLiteral(" red") : QString());
    };
    const QString u = units::name(inch);
    const QString heads[4] = {QStringLiteral("IFM (%1)").arg(u), QStringLiteral("ADM (%1)").arg(u),
                              QStringLiteral("ADM Intensity (V)"), QStringLiteral("IFM-ADM (%1)").arg(u)};
    for (int col = 0; col < 4; ++col)
        fields.push_back(
            {QStringLiteral("heading %1").arg(col), heads[col], table->horizontalHeaderItem(col)->text()});
    fields.push_back({QStringLiteral("title"), QStringLiteral("Picked Points 4"), page->title()});
    for (int k = 0; k < 4; ++k) {
        const float ifm = units::shown(float(points[k][0]), inch);
        const float adm = units::shown(float(points[k][1]), inch);
        const float diff = ifm - adm;
        // Judged in millimetres, as the report is: the limits are millimetres.
        const double admMm = float(points[k][1]), mm = double(float(points[k][0])) - admMm;
        const bool red = admMm > 10000 ? std::fabs(mm) > admMm * 1e-5 : std::fabs(mm) > 0.01;
        const QString expected[4] = {fixed(ifm, 15, 5), fixed(adm, 15, 5), fixed(float(points[k][2]), 15, 5),
                                     fixed(diff, 15, 5) + (red ? QStringLiteral(" red") : QString())};
        for (int col = 0; col < 4; ++col)
            fields.push_back({QStringLiteral("table %1,%2").arg(k).arg(col), expected[col], cell(k, col)});
    }
    fields.push_back({QStringLiteral("table after the points"), QStringLiteral("(empty)"), cell(4, 0)});

    wz->next();
    QCOMPARE(wz->currentId(), int(AdmVrfWzd::ResultId));
    fields.push_back(
        {QStringLiteral("result message"),
         QStringLiteral(
             "ADM Verification Procedure is stopped. Total of 4 points are collected in the process."),
         wz->resultPage->findChild<QTextEdit *>(QStringLiteral("resultMsg"))->toPlainText()});
    wz->button(QWizard::FinishButton)->click();

    // The log block: the points in the display unit.
    const QString log = logText();
    const int block = log.lastIndexOf(QStringLiteral("ADM Verification at: "));
    const QStringList lines = log.mid(block).split(QLatin1Char('\n'));
    fields.push_back({QStringLiteral("log header"),
                      QStringLiteral("IFM(%1)\t\tADM(%1)\t\tIFM-ADM(%1)\tADM_Intensity(V)").arg(u),
                      lines.value(5)});
    for (int k = 0; k < 4; ++k) {
        const float ifm = units::shown(float(points[k][0]), inch);
        const float adm = units::shown(float(points[k][1]), inch);
        fields.push_back({QStringLiteral("log row %1").arg(k),
                          QStringLiteral("%1\t%2\t%3\t%4")
                              .arg(fixed(ifm, 12, 4), fixed(adm, 12, 4), fixed(ifm - adm, 12, 4),
                                   fixed(float(points[k][2]), 6, 4)),
                          lines.value(6 + k)});
    }

    // The report: ADM first, the unit's decimals and two more, marks judged
    // in millimetres, a weak return all blue.
    const QString report = w.sessionReport.text;
    const int d = units::decimals(inch) + 2;
    const QString head = QStringLiteral("<tr><th>ADM Distance(%1)</th><th>IFM Distance(%1)</th><th>ADM "
                                        "Intensity(V)</th><th>IFM-ADM(%1)</th></tr>")
                             .arg(u);
    fields.push_back(contained(QStringLiteral("report head"), report, head));
    for (int k = 0; k < 4; ++k) {
        const float ifmMm = float(points[k][0]), admMm = float(points[k][1]), intensity = float(points[k][2]);
        const float ifm = units::shown(ifmMm, inch), adm = units::shown(admMm, inch);
        const QString cells[4] = {fixed(adm, 16, d), fixed(ifm, 16, d), fixed(intensity, 16, d),
                                  fixed(ifm - adm, 16, d)};
        QString row;
        if (intensity < 0.15f) {
            for (const QString &v : cells)
                row += QStringLiteral("<font color = blue>%1</font>").arg(v) + QStringLiteral("</td><td>");
            row.chop(9);
        } else {
            const double mm = double(ifmMm) - double(admMm);
            const bool red = admMm > 10000 ? std::fabs(mm) > admMm * 1e-5 : std::fabs(mm) > 0.01;
            row = cells[0] + QStringLiteral("</td><td>") + cells[1] + QStringLiteral("</td><td>") + cells[2] +
                  QStringLiteral("</td><td>") +
                  (red ? QStringLiteral("<font color = red>%1</font>").arg(cells[3]) : cells[3]);
        }
        row = QStringLiteral("<tr><td>") + row + QStringLiteral("</td></tr>");
        fields.push_back(contained(QStringLiteral("report row %1").arg(k), report, row));
    }
    check(fields);
}

void TestDistanceResults::admCalibration_data()
{
    unitRows();
}

// Four points picked by hand along the rail, their IFM, ADM and return
// queued: the table, the fitted line on the result page, its log block, the
// report and the terms Finish writes.
void TestDistanceResults::admCalibration()
{
    QFETCH(bool, inch);
    if (!open(inch, true))
        return;
    MainWindow &w = *window;
    zemsim::Control c = sim(w);
    const double points[4][3] = {{1999.9299, 2000.0, 1.83},
                                 {5999.8691, 6000.0, 1.51},
                                 {11999.7768, 12000.0, 1.07},
                                 {17999.6902, 18000.0, 0.81}};
    queueOnRail(points);

    act(w, "action_ADMLinear")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w.admLinearWizard && w.admLinearWizard->isVisible(), kStepMs);
    auto *wz = qobject_cast<ALCWizard *>(w.admLinearWizard);
    wz->findChild<QSpinBox *>(QStringLiteral("measurePt"))->setValue(4);
    wz->findChild<QRadioButton *>(QStringLiteral("manualPick"))->click();
    wz->next();
    QCOMPARE(wz->currentId(), int(ALCWizard::ManualId));
    auto *table = wz->manualPage->findChild<QTableWidget *>(QStringLiteral("table"));
    // The user carries the SMR back to the birdbath once the last point sends the tracker home.
    QVERIFY(pickOnRail(
        *wz, [] { return int(g_captureData.admCalibration.collected); }, true));
    std::vector<Field> fields;
    for (int k = 0; k < 4; ++k) {
        const float ifm = units::shown(float(points[k][0]), inch);
        const float adm = units::shown(float(points[k][1]), inch);
        const QString expected[4] = {fixed(ifm, 15, 3), fixed(adm, 15, 3), fixed(float(points[k][2]), 15, 3),
                                     fixed(ifm - adm, 15, 3)};
        for (int col = 0; col < 4; ++col) {
            const QTableWidgetItem *item = table->item(k, col);
            fields.push_back({QStringLiteral("table %1,%2").arg(k).arg(col), expected[col],
                              item ? item->text() : QStringLiteral("(empty)")});
        }
    }
    ALCResultPage *result = wz->resultPage;
    QTRY_VERIFY_WITH_TIMEOUT(wz->currentId() == ALCWizard::ResultId && result->hasValidFit(), kStepMs);

    // The straight line through (ADM, ADM - IFM), each square of single precision.
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (const auto &p : points) {
        const float x = float(p[1]);
        const float y = x - float(p[0]);
        const float xx = x * x;
        sx += x;
        sy += y;
        sxy += double(x) * double(y);
        sxx += xx;
    }
    const double d = 4 * sxx - sx * sx;
    const float b = float((sxx * sy - sxy * sx) / d);
    const float a = float((4 * sxy - sx * sy) / d);
    const auto readout = [&](const char *name) {
        auto *t = result->findChild<TextWidget *>(QLatin1String(name));
        return t ? t->text : QStringLiteral("(none)");
    };
    fields.push_back({QStringLiteral("Coefficient A"), QString::number(a, 'E', 6), readout("coefA")});
    fields.push_back({QStringLiteral("Coefficient B"), QString::number(b, 'E', 6), readout("coefB")});
    wz->button(QWizard::FinishButton)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!wz->isVisible(), kStepMs);

    // The log block: the points in the display unit, the line's terms.
    const QString u = units::name(inch);
    const QString log = logText();
    const QStringList lines = log.mid(log.lastIndexOf(QStringLiteral("ADM Calibration at: "))).split('\n');
    fields.push_back({QStringLiteral("log header"),
                      QStringLiteral("IFM(%1)\tNon-calibrated ADM(%1)\tADM_Intensity(V)\tIFM-ADM(%1)").arg(u),
                      lines.value(5)});
    for (int k = 0; k < 4; ++k) {
        const float ifm = units::shown(float(points[k][0]), inch);
        const float adm = units::shown(float(points[k][1]), inch);
        fields.push_back({QStringLiteral("log row %1").arg(k),
                          QStringLiteral("%1\t%2\t%3\t%4")
                              .arg(fixed(ifm, 12, 4), fixed(adm, 12, 4), fixed(float(points[k][2]), 6, 4),
                                   fixed(ifm - adm, 12, 4)),
                          lines.value(6 + k)});
    }
    fields.push_back({QStringLiteral("log result"),
                      QStringLiteral("Coefficient A = %1  and   Coefficient B = %2  ")
                          .arg(QString::number(double(a), 'g', 6), QString::number(double(b), 'g', 6)),
                      lines.value(12)});

    // The report and the terms written: intercept first, then slope.
    const QString row = QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                            .arg(fixed(double(a), 12, 6), fixed(double(b), 12, 6));
    fields.push_back(contained(QStringLiteral("report row"), w.sessionReport.text, row));
    const zemsim::PrmSet stored = c.storedPrm();
    fields.push_back(
        {QStringLiteral("written B"), QString::number(b, 'E', 6), QString::number(stored.adm[0], 'E', 6)});
    fields.push_back(
        {QStringLiteral("written A"), QString::number(a, 'E', 6), QString::number(stored.adm[1], 'E', 6)});
    check(fields);
}

QTEST_MAIN(TestDistanceResults)
#include "tst_distance_results.moc"
