// The SMR check end to end: the real wizard, pages and timers against a
// simulated tracker whose SMR has an injected centring error and an ADM
// intensity that depends on the SMR's orientation (noise off).
#include "common/progresswait.h"
#include "core/logfile.h"
#include "core/textwidget.h"
#include "platform/manualclock.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "tests/common/testmainwindow.h"
#include "wizards/distance/smrcheckbb.h"
#include "wizards/distance/smrcheckbbaway.h"
#include "wizards/distance/smrcheckinputinfo.h"
#include "wizards/distance/smrcheckresult.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Shared log file; each Check reopens it and readLog reads it back after flushing.
const char *const kLog = "smrcheck.log";
// Centring offset given to every nest size by configureSmr; injectedSpread is computed from the
// same value.
const double kCentring = 0.030; // mm, along the SMR's own x axis
// Put in all three entries of admRollLoss; the test only relies on it making the intensity spread
// above 0.01.
const double kRollLoss = 0.20;  // ADM intensity lost at a half turn

// One captured point, built from four consecutive capture samples.
struct Sample {
    double x, y, z, intensity;
};

// Flushes the log stream before reading, so lines still buffered are included; returns empty if
// the file cannot be opened.
QString readLog()
{
    g_logFile.stream()->flush();
    QFile file(QString::fromLatin1(kLog));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream in(&file); // the same codec the log was written with
    return in.readAll();
}

// The four RMS figures of the first statistics block at or after from.
QVector<double> rmsBlock(const QString &log, int from = 0)
{
    // Matches the X, y, z and ADM Intensity RMS lines in log order. "Position " is optional, so
    // the "X Position" and the plain "ADM Intensity" forms both match, and " +" absorbs the
    // padding. Group 2 holds the number.
    static const QRegularExpression line(QStringLiteral(
        "SMR Check at BirdBath (X|y|z|ADM Intensity) (?:Position )?Measurement - RMS: +([0-9.]+)\\n"));
    QVector<double> out;
    auto it = line.globalMatch(log, from);
    // Stops after four matches, so a birdbath block followed by an away block yields only its own
    // four figures; with fewer matches left, the vector is shorter and callers check its size.
    while (it.hasNext() && out.size() < 4)
        out << it.next().captured(2).toDouble();
    return out;
}

// Divides by n, not n - 1, to match what the log reports; e.g. {1..6} gives sqrt(17.5 / 6).
double populationRms(const QVector<double> &v)
{
    double mean = 0;
    for (double x : v)
        mean += x / v.size();
    double sq = 0;
    for (double x : v)
        sq += (x - mean) * (x - mean);
    return std::sqrt(sq / v.size());
}

// Spread of the six offsets R(pose)·c about their mean, over all three axes:
// the same in every frame, so it needs no knowledge of the nest's direction.
double injectedSpread(double c)
{
    // 20 degrees in radians, the tilt of the two last poses.
    const double k = 20.0 * M_PI / 180.0;
    // The offset as each pose turns it: the four turns of 0, 90, 180 and 270 degrees send c to +x,
    // +y, -x and -y, and the left and right tilts send it to (c cos k, 0, ±c sin k).
    const double p[6][3] = {{c, 0, 0},
                            {0, c, 0},
                            {-c, 0, 0},
                            {0, -c, 0},
                            {c * std::cos(k), 0, c * std::sin(k)},
                            {c * std::cos(k), 0, -c * std::sin(k)}};
    // The per-axis variances are summed and then rooted, which does not change when the frame
    // turns. For c = 0.030 the variances are about 0.5296c², 0.3333c² and 0.0390c², so the result
    // is about 0.9497c, or 0.0285 mm.
    double total = 0;
    for (int axis = 0; axis < 3; ++axis) {
        QVector<double> v;
        for (const auto &q : p)
            v << q[axis];
        total += std::pow(populationRms(v), 2);
    }
    return std::sqrt(total);
}

// Passed to TestTracker by Check. It sets the same centring on every nest size, sets the roll
// loss, and scripts the operator with smrCheckScript.
void configureSmr(zemsim::Control &c)
{
    zemsim::HiddenErrors errors = c.errors();
    for (auto &centring : errors.centring)
        centring = {kCentring, 0, 0};
    errors.admRollLoss = {{kRollLoss, kRollLoss, kRollLoss}};
    c.setErrors(errors);
    c.setOperatorScript(zemsim::smrCheckScript());
}

// Index 0 is 1.5 inch, 1 is 0.5 inch and 2 is 7/8 inch, the order of sizeNames; the index must be
// 0, 1 or 2 because the array is not range-checked.
QRadioButton *sizeButton(SMRCheckInputInfo *page, int index)
{
    QRadioButton *const buttons[3] = {page->radioButton_oneHalfSmr, page->radioButton_halfSmr,
                                      page->radioButton_sevenEightSmr};
    return buttons[index];
}

// A wizard over its stand-in main window, shown, with the log open.
class Check {
public:
    // The SMR in its nest at the saved size, the tracker homed there.
    explicit Check(int savedIndex) : tracker(configureSmr), window(tracker)
    {
        // The SMR is placed before homing, so the home at the saved size finds it in its nest.
        tracker.control().placeSmrInNest(savedIndex);
        // The saved size is what the wizard must home back to when it goes.
        window.currentSmrIndex = savedIndex;
        // Kept so fullRun can check that the starting home succeeded.
        homed = tracker.home(savedIndex);
        // The log is opened before the wizard exists, so everything the pages write lands in kLog.
        g_logFile.open(kLog);
        wizard = std::make_unique<SMRCheckWzd>(&window);
        wizard->show();
    }
    // The wizard is reset before the log closes, so anything written while it is destroyed, and
    // the home back to the saved nest, happen with the log still open.
    ~Check()
    {
        wizard.reset();
        g_logFile.close();
    }

    QAbstractButton *button(QWizard::WizardButton which) { return wizard->button(which); }
    // Returns false without clicking while Next is disabled, and true only if the page id went up
    // by exactly one; a page that refuses to validate leaves the id unchanged.
    bool next()
    {
        if (!button(QWizard::NextButton)->isEnabled())
            return false;
        const int before = wizard->currentId();
        button(QWizard::NextButton)->click();
        return wizard->currentId() == before + 1;
    }
    // CustomButton2 is the page's Pick button.
    void pick() { button(QWizard::CustomButton2)->click(); }
    // Serial and size entered and accepted: on the birdbath page.
    bool start(const QString &serial, int sizeIndex)
    {
        // The SMR is moved before the size is chosen, so the home done on Next finds it in the
        // chosen nest.
        tracker.control().placeSmrInNest(sizeIndex); // the user puts the SMR in its nest
        wizard->inputPage()->inputSMRSerialNo->setPlainText(serial);
        sizeButton(wizard->inputPage(), sizeIndex)->setChecked(true);
        // Waits up to 5000 for the serial to enable Next; gives up and returns false if it never
        // does.
        if (!progress::waitFor([&] { return button(QWizard::NextButton)->isEnabled(); }, 5000))
            return false;
        return next();
    }
    // Groups the capture's samples four at a time as x, y, z and intensity; the i + 3 bound drops
    // an incomplete trailing group.
    std::vector<Sample> capturedSamples()
    {
        const zemsim::CaptureState state = tracker.control().capture();
        std::vector<Sample> out;
        for (size_t i = 0; i + 3 < state.samples.size(); i += 4)
            out.push_back(
                {state.samples[i].f, state.samples[i + 1].f, state.samples[i + 2].f, state.samples[i + 3].f});
        return out;
    }

    // Declared before window because the window is built from the tracker; the members are
    // destroyed after the destructor body has already reset the wizard.
    TestTracker tracker;
    TestMainWindow window;
    bool homed = false;
    std::unique_ptr<SMRCheckWzd> wizard;
};

} // namespace

class TestSmrCheckWizard : public QObject {
    Q_OBJECT

private slots:
    // Fresh services for each test function, so the sound and prompt records start empty.
    void init()
    {
        m_services = std::make_unique<TestServices>();
        m_services->clock().setScale(10);
    }
    // Drops the services after each test, after that test's Check has gone.
    void cleanup() { m_services.reset(); }

    void formsAndTexts()
    {
        Check check(0);
        SMRCheckWzd &w = *check.wizard;
        QCOMPARE(w.objectName(), QStringLiteral("smrCheckWzd"));
        QCOMPARE(w.windowTitle(), QStringLiteral("SMR Chacking Wizard"));
        QCOMPARE(w.buttonText(QWizard::FinishButton), QStringLiteral("Finish/Report"));
        QCOMPARE(w.options(), QWizard::NoBackButtonOnStartPage | QWizard::HelpButtonOnRight);
        QCOMPARE(w.wizardStyle(), QWizard::ModernStyle);
        QCOMPARE(w.pageIds(), (QList<int>{0, 1, 2, 3}));
        TCKDATAMASK mask{{0, 0}};
        int count = 0;
        // Pins the capture mask and count the wizard asks for.
        w.captureParameters(mask, count);
        QCOMPARE(mask.word[0], zulong(0x20e000));
        QCOMPARE(mask.word[1], zulong(0));
        QCOMPARE(count, 6);

        QCOMPARE(w.inputPage()->objectName(), QStringLiteral("smrCheckInput"));
        QCOMPARE(w.inputPage()->title(), QStringLiteral("SMR Check Input Information - Step 1/4."));
        // 1.5 inch is preselected on the input page.
        QVERIFY(w.inputPage()->radioButton_oneHalfSmr->isChecked());
        QCOMPARE(w.inputPage()->sizeNames, (QStringList{"1.5 Inch", "0.5 Inch", "7/8 Inch"}));
        QCOMPARE(w.birdBathPage()->objectName(), QStringLiteral("smrCheckBB"));
        QCOMPARE(w.birdBathPage()->title(), QStringLiteral("SMR Check at BirdBath Position - Step 2/4"));
        QCOMPARE(w.birdBathPage()->trk1->title(), QStringLiteral("Tilting SMR Degree:"));
        QCOMPARE(w.birdBathPage()->rtValue->rowCount(), 6);
        QCOMPARE(w.birdBathPage()->rtValue->verticalHeaderItem(5)->text(), QStringLiteral("20° (R)"));
        QCOMPARE(w.birdBathPage()->rtValue->horizontalHeaderItem(3)->text(), QStringLiteral("ADM Intensity"));
        QCOMPARE(w.awayPage()->objectName(), QStringLiteral("smrCheckBBAway"));
        QCOMPARE(w.awayPage()->trk1->title(), QStringLiteral("SMR at 3 Meter "));
        QCOMPARE(w.awayPage()->rtValue->rowCount(), 1);
        QCOMPARE(w.resultPage()->objectName(), QStringLiteral("smrCheckResult"));
        QCOMPARE(w.resultPage()->title(), QStringLiteral("SMR Check Result - Step 4/4"));
        // Each image must load from the Qt resources; a null pixmap means the resource is absent.
        for (const char *name : {":/rsc/image/smrCheckInput.png", ":/rsc/image/smrCheckIntro.png",
                                 ":/rsc/image/smrCheckBB_20L.png", ":/rsc/image/smrCheckComplete3.png"})
            QVERIFY2(!QPixmap(QLatin1String(name)).isNull(), name);
    }

    // Next follows the serial field; blanks count as a serial, nothing does
    // not; while Next is disabled, the page says what it waits for.
    void serialNumberGatesNext_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("enabled");
        // No trimming is done: only an empty field keeps Next disabled, and blanks count.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << true;
        QTest::newRow("digits") << QStringLiteral("40711") << true;
    }
    void serialNumberGatesNext()
    {
        QFETCH(QString, serial);
        QFETCH(bool, enabled);
        Check check(0);
        check.wizard->inputPage()->inputSMRSerialNo->setPlainText(serial);
        // Lets time pass so pending timers and events run before the polled comparison.
        progress::pass(50);
        QTRY_COMPARE(check.button(QWizard::NextButton)->isEnabled(), enabled);
        QLabel *missing = check.wizard->inputPage()->missingInput;
        const QString waitsFor = QStringLiteral("Enter the SMR serial number to go on.");
        // The label stays visible; only its text changes.
        QVERIFY(missing->isVisible());
        QCOMPARE(missing->text(), enabled ? QString() : waitsFor);

        // Emptied again, the field brings the words back; filled, it takes them away.
        check.wizard->inputPage()->inputSMRSerialNo->clear();
        QTRY_VERIFY(!check.button(QWizard::NextButton)->isEnabled());
        QCOMPARE(missing->text(), waitsFor);
        check.wizard->inputPage()->inputSMRSerialNo->setPlainText(serial);
        QTRY_COMPARE(check.button(QWizard::NextButton)->isEnabled(), enabled);
        QCOMPARE(missing->text(), enabled ? QString() : waitsFor);

        // Validation follows the same rule as Next, and only a validation that passes homes the
        // window, once.
        QCOMPARE(check.wizard->inputPage()->validatePage(), enabled);
        QCOMPARE(check.window.homes.size(), enabled ? 1 : 0);
    }

    void fullRun_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("size");
        // The first two rows choose a size other than the saved one; the last keeps it.
        QTest::newRow("7/8 inch, tracker at 1.5 inch") << 0 << 2;
        QTest::newRow("0.5 inch, tracker at 7/8 inch") << 2 << 1;
        QTest::newRow("1.5 inch, tracker at 1.5 inch") << 0 << 0;
    }
    void fullRun()
    {
        QFETCH(int, saved);
        QFETCH(int, size);
        std::vector<Sample> samples;
        QString log;
        {
            Check check(saved);
            QVERIFY(check.tracker.connected && check.homed);
            // Report text from before the run, so the part the wizard appends can be cut out
            // later.
            const QString before = check.window.report.text;
            QVERIFY(check.start(QStringLiteral("SN<4711>"), size));
            // Accepting the input page homes once to the chosen size and makes it the window's
            // current one.
            QCOMPARE(check.window.homes, QList<int>{size});
            QCOMPARE(check.window.currentSmrIndex, size);

            // Birdbath page: six picks, prompts follow the orientations.
            SMRCheckBB *bb = check.wizard->birdBathPage();
            QCOMPARE(check.button(QWizard::CustomButton2)->text(), QStringLiteral("Pick"));
            // Next stays disabled until the sixth pick.
            QVERIFY(!check.button(QWizard::NextButton)->isEnabled());
            const QStringList prompts = {"Pick at 0°",   "Pick at 90°",     "Pick at 180°",
                                         "Pick at 270°", "Pick at 20° (L)", "Pick at 20° (R)"};
            for (int i = 0; i < 6; ++i) {
                QCOMPARE(bb->trk1Val->text, prompts[i]);
                check.pick();
                // Each accepted pick adds one to the count and fills that row's intensity column.
                QCOMPARE(bb->pickCount(), i + 1);
                QVERIFY(bb->rtValue->item(i, 3));
            }
            QCOMPARE(bb->trk1Val->text, QStringLiteral("Pick Done"));
            // After six picks the prompt turns green and Pick is disabled.
            QCOMPARE(bb->trk1Val->textColor, QColor(Qt::green));
            QVERIFY(!check.button(QWizard::CustomButton2)->isEnabled());
            // Polled, because decoding the captured samples happens at the page's ticks, not at
            // the pick.
            QTRY_VERIFY(bb->samplesDecoded());
            samples = check.capturedSamples();
            QCOMPARE(samples.size(), size_t(6));
            for (size_t i = 0; i < 6; ++i) {
                // pickRecords hold floats while Sample holds doubles, so each captured value is
                // narrowed before comparing.
                QCOMPARE(bb->pickRecords[i].x, float(samples[i].x));
                QCOMPARE(bb->pickRecords[i].admIntensity, float(samples[i].intensity));
            }
            QVERIFY(check.next());

            // Away page: one pick about 3 m out.
            check.tracker.control().applyPlacement(zemsim::Placement::atTarget("T2"));
            SMRCheckBBAway *away = check.wizard->awayPage();
            QCOMPARE(away->trk1Val->text, QStringLiteral("Pick at 3 Meter"));
            check.pick();
            QCOMPARE(away->trk1Val->text, QStringLiteral("Pick Done"));
            QTRY_VERIFY(away->samplesDecoded());
            QVERIFY(check.next());

            // Nothing is added to the report before Finish.
            QCOMPARE(check.window.report.text, before);
            check.button(QWizard::FinishButton)->click();
            QVERIFY(!check.wizard->isVisible());
            QCOMPARE(check.wizard->result(), int(QDialog::Accepted));

            const QString report = check.window.report.text.mid(before.size());
            QCOMPARE(report.count(QStringLiteral("Tracker System Check : SMR Quality Check.")), 1);
            const QString sizes[3] = {"1.5 Inch", "0.5 Inch", "7/8 Inch"};
            // The serial is HTML-escaped in the report: "<" becomes "&lt;".
            QVERIFY(report.contains(
                QStringLiteral("<th>SMR SN/Size</th><td>SN&lt;4711&gt;, %1</td>").arg(sizes[size])));
            QVERIFY(
                report.contains(QStringLiteral("<b>Done at : </b>2:7:9 pm on Tue Mar 5 2024</body></html>")));
            // Each intensity is narrowed to float and summed in double; the mean is shown with
            // width 12 and 4 decimals.
            double sum = 0;
            for (const Sample &s : samples)
                sum += float(s.intensity);
            QVERIFY(
                report.contains(QStringLiteral("<tr><th>ADM Intensity (6 points) at BB</th><td>%1</td></tr>")
                                    .arg(sum / 6, 12, 'f', 4)));
            const QStringList heads = {"0 degrees",   "90 degrees",      "180 degrees",
                                       "270 degrees", "20 Left degrees", "20 Right degrees"};
            // at only moves forward, so the six rows must appear in this order.
            int at = 0;
            for (int i = 0; i < 6; ++i) {
                const QString row = QStringLiteral("<tr><th>%1 (x, y, z)</th><td>%2, %3, %4</td></tr>")
                                        .arg(heads[i])
                                        .arg(float(samples[i].x), 12, 'f', 4)
                                        .arg(float(samples[i].y), 12, 'f', 4)
                                        .arg(float(samples[i].z), 12, 'f', 4);
                const int found = report.indexOf(row, at);
                QVERIFY2(found > at, qPrintable(row));
                at = found;
            }
            QVERIFY(report.contains(QStringLiteral("</table></body></html>")));
        }
        // The wizard has gone: the tracker is homed back to the nest it had.
        log = readLog();

        // Log: the SMR, then the birdbath block, then the away block.
        const QString sizes[3] = {"1.5 Inch", "0.5 Inch", "7/8 Inch"};
        // The header mixes "\n" and "\r\n" exactly as the wizard writes it.
        QVERIFY(
            log.contains(QStringLiteral("SMR Check:\nSMR Serial Number :  SN<4711>\r\nSMR Size : %1\r\n\n")
                             .arg(sizes[size])));
        // Must be above 0, because the SMR header is written before this block.
        const int bbAt = log.indexOf(QStringLiteral("SMR Check at BirdBath Measurement\n"));
        QVERIFY(bbAt > 0);
        // "20° (L)" is 7 characters, so padding to 8 adds one space, giving two after "at".
        QVERIFY(log.contains(
            QRegularExpression(QStringLiteral("at  20° \\(L\\):\tX = +-?[0-9]+\\.[0-9]{4}\tY = "))));
        // Only the six birdbath lines use the underscore; the away line writes "ADM Intensity =".
        QCOMPARE(log.count(QStringLiteral("ADM_Intensity = ")), 6);
        const QVector<double> bbRms = rmsBlock(log, bbAt);
        QCOMPARE(bbRms.size(), 4);
        // Built from the captured samples, the same ones the wizard's statistics are taken from.
        QVector<double> xs, ys, zs, is;
        for (const Sample &s : samples) {
            xs << s.x;
            ys << s.y;
            zs << s.z;
            is << s.intensity;
        }
        // Each figure is the population RMS of what the tracker captured ...
        QVERIFY(std::fabs(bbRms[0] - populationRms(xs)) < 1e-6);
        QVERIFY(std::fabs(bbRms[1] - populationRms(ys)) < 1e-6);
        QVERIFY(std::fabs(bbRms[2] - populationRms(zs)) < 1e-6);
        QVERIFY(std::fabs(bbRms[3] - populationRms(is)) < 1e-6);
        // ... and together they are the injected centring spread, within 1 um.
        const double total = std::sqrt(bbRms[0] * bbRms[0] + bbRms[1] * bbRms[1] + bbRms[2] * bbRms[2]);
        QVERIFY2(std::fabs(total - injectedSpread(kCentring)) < 0.001,
                 qPrintable(QStringLiteral("%1 vs %2").arg(total).arg(injectedSpread(kCentring))));
        // The roll loss makes the intensity depend on orientation, so its spread is above 0.01.
        QVERIFY(bbRms[3] > 0.01); // the orientation changes the intensity

        const int awayAt = log.indexOf(QStringLiteral("SMR Check at 3 Meter from BirdBath Measurement\n"));
        QVERIFY(awayAt > bbAt);
        QVERIFY(log.indexOf(QStringLiteral("ADM Intensity ="), awayAt) > awayAt);
        // One away sample has no spread, so all four figures are zero.
        QCOMPARE(rmsBlock(log, awayAt), (QVector<double>{0, 0, 0, 0}));
        // Pins the zero format: padding and six decimals.
        QVERIFY(
            log.contains(QStringLiteral("SMR Check at BirdBath X Position Measurement - RMS:   0.000000\n")));

        // One sound when the input page is accepted, six for the birdbath picks and one for the
        // away pick.
        QCOMPARE(m_services->sound().procedureFiles().size(), 8); // accepted page, six picks, one pick
        QCOMPARE(m_services->sound().procedureFiles().count(QStringLiteral("ZEM_Sound/MeasureDone")), 8);
        // The run raises no device message.
        QCOMPARE(m_services->prompts().shown(ScriptedPrompts::DeviceMessage).size(), 0);
    }

    // Home to the chosen nest on Next and back to the saved one when the
    // wizard goes, also after Cancel; no capture is left running.
    void homesToTheChosenSizeAndBack()
    {
        QStringList homes;
        bool armedAfter = true;
        QList<int> calls;
        int current = -1;
        {
            // Held by pointer so the wizard can be destroyed while the tracker and window stay
            // readable.
            std::unique_ptr<Check> check = std::make_unique<Check>(0);
            QVERIFY(check->start(QStringLiteral("1"), 2));
            QCOMPARE(check->window.currentSmrIndex, 2);
            check->pick();
            check->wizard->reject();
            // Destroying the wizard is what homes back to the saved nest.
            check->wizard.reset();
            calls = check->window.homes;
            current = check->window.currentSmrIndex;
            homes = check->tracker.homeArguments();
            armedAfter = check->tracker.control().capture().armed;
        }
        // The window saw a home to the chosen size 2 and then one back to the saved 0.
        QCOMPARE(calls, (QList<int>{2, 0}));
        QCOMPARE(current, 0);
        // At least three homes, to allow re-homes at ticks between the first and last.
        QVERIFY(homes.size() >= 3);
        QCOMPARE(homes.first(), QStringLiteral("0")); // the fixture's own home
        QVERIFY(homes.contains(QStringLiteral("2")));
        QCOMPARE(homes.last(), QStringLiteral("0"));
        // The capture is no longer armed once the wizard is gone.
        QVERIFY(!armedAfter);
    }

    void cancelAddsNoReport_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("input page") << 0;
        QTest::newRow("birdbath page") << 1;
        QTest::newRow("away page") << 2;
        QTest::newRow("result page") << 3;
    }
    void cancelAddsNoReport()
    {
        QFETCH(int, page);
        Check check(0);
        const QString before = check.window.report.text;
        // Each page level adds the steps needed to reach it: six picks for the birdbath page, one
        // pick for the away page.
        if (page > 0) {
            QVERIFY(check.start(QStringLiteral("77"), 0));
            for (int i = 0; i < 6; ++i)
                check.pick();
        }
        if (page > 1) {
            QVERIFY(check.next());
            check.pick();
        }
        if (page > 2)
            QVERIFY(check.next());
        // Confirms the cancel happens on the intended page.
        QCOMPARE(check.wizard->currentId(), page);
        check.button(QWizard::CancelButton)->click();
        QVERIFY(!check.wizard->isVisible());
        check.wizard.reset();
        // Cancelling on any page adds nothing to the report.
        QCOMPARE(check.window.report.text, before);
        // The log keeps what the pages wrote.
        QCOMPARE(readLog().contains(QStringLiteral("SMR Serial Number :  77")), page > 0);
    }

    // A refused trigger shows the library's code and takes no pick.
    void refusedTriggerDoesNotCount()
    {
        Check check(0);
        QVERIFY(check.start(QStringLiteral("5"), 0));
        SMRCheckBB *bb = check.wizard->birdBathPage();
        check.pick();
        QCOMPARE(bb->pickCount(), 1);
        // Only the next trigger fails, so the following pick is not affected.
        check.tracker.control().failNext("TrackerCommandTrigger", ZS_NO_TARGET);
        check.pick();
        // The refused trigger's code is shown once, as one device message.
        QCOMPARE(check.tracker.control().displayedCodes(), std::vector<int>{ZS_NO_TARGET});
        QCOMPARE(m_services->prompts().shown(ScriptedPrompts::DeviceMessage).size(), 1);
        QCOMPARE(bb->pickCount(), 1);
        // The prompt stays on the orientation that failed.
        QCOMPARE(bb->trk1Val->text, QStringLiteral("Pick at 90°"));
        QVERIFY(!bb->rtValue->item(1, 0));
        // Only the input page and the one good pick made a sound.
        QCOMPARE(m_services->sound().procedureFiles().size(), 2); // accepted page, one pick
        QCOMPARE(readLog().count(QStringLiteral("ADM_Intensity = ")), 1);
        // The same orientation is tried again.
        check.pick();
        QCOMPARE(bb->pickCount(), 2);
        QCOMPARE(bb->trk1Val->text, QStringLiteral("Pick at 180°"));
    }

    // A capture the library refuses is shown with its code; the page stays
    // usable and takes picks only if the tracker accepts the triggers.
    void refusedCaptureShowsTheCode()
    {
        Check check(0);
        // Injected before start, so it hits the capture the birdbath page starts when it is
        // entered.
        check.tracker.control().failNext("TrackerCapturingOperation", ZS_INVALID_ARGUMENT);
        QVERIFY(check.start(QStringLiteral("9"), 0));
        QCOMPARE(check.tracker.control().displayedCodes(), std::vector<int>{ZS_INVALID_ARGUMENT});
        check.pick();
        // Without a capture the pick shows ZS_NO_CAPTURE and does not count.
        QCOMPARE(check.tracker.control().displayedCodes(),
                 (std::vector<int>{ZS_INVALID_ARGUMENT, ZS_NO_CAPTURE}));
        QCOMPARE(check.wizard->birdBathPage()->pickCount(), 0);
        QVERIFY(!check.button(QWizard::NextButton)->isEnabled());
    }

    // Calls of the birdbath page failing: each is shown with its code, once
    // where it repeats at every tick, and no pick or number is claimed that
    // the tracker did not give.
    void deviceFaults_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("reading at a pick") << "getRTData";
        QTest::newRow("FIFO") << "TrackerFIFOinformation";
        QTest::newRow("home while not tracking") << "Home";
    }
    void deviceFaults()
    {
        QFETCH(QString, call);
        Check check(0);
        QVERIFY(check.start(QStringLiteral("4"), 0));
        SMRCheckBB *bb = check.wizard->birdBathPage();
        zemsim::Control sim = check.tracker.control();
        if (call == "getRTData") {
            // Trigger count before the pick, to show that a failed reading sends no trigger.
            const int triggers = check.tracker.calls("TrackerCommandTrigger");
            sim.failNext("getRTData", ZS_INJECTED);
            check.pick();
            QCOMPARE(bb->pickCount(), 0);
            QCOMPARE(check.tracker.calls("TrackerCommandTrigger"), triggers);
            QVERIFY(!bb->rtValue->item(0, 0));
            // Only one reading failed, so the next pick counts.
            check.pick();
            QCOMPARE(bb->pickCount(), 1);
        } else if (call == "TrackerFIFOinformation") {
            // This fault keeps failing until clearFaults; the samples stay undecoded, and the code
            // must still be shown only once.
            sim.failNext("TrackerFIFOinformation", ZS_INJECTED, -1);
            for (int i = 0; i < 6; ++i)
                check.pick();
            progress::pass(50);
            QVERIFY(!bb->samplesDecoded());
            sim.clearFaults();
            QTRY_VERIFY(bb->samplesDecoded());
        } else {
            const int homes = check.tracker.calls("Home");
            sim.failNext("Home", ZS_INJECTED, -1);
            // The path error takes the tracker out of Track mode, so the page keeps homing, and
            // each of those homes fails.
            sim.setPathError(true);
            QTRY_VERIFY(check.tracker.calls("Home") >= homes + 3);
            sim.clearFaults();
            sim.setPathError(false);
        }
        // Whatever the call and however often it failed, exactly one code is shown.
        QCOMPARE(sim.displayedCodes(), std::vector<int>{ZS_INJECTED});
    }

    // The FIFO read as Next is pressed and the capture's stop as the wizard
    // goes are said too: a failed read leaves the report without numbers, a
    // failed stop the tracker capturing.
    void faultsAtTheEnd_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("told");
        QTest::newRow("FIFO as Next is pressed") << "TrackerFIFOinformation"
                                                 << "Reading the captured points";
        QTest::newRow("capture not stopped") << "TrackerStopDataCollection"
                                             << "Stopping the capture failed";
    }
    void faultsAtTheEnd()
    {
        QFETCH(QString, call);
        QFETCH(QString, told);
        auto check = std::make_unique<Check>(0);
        QVERIFY(check->start(QStringLiteral("5"), 0));
        SMRCheckBB *bb = check->wizard->birdBathPage();
        for (int i = 0; i < 6; ++i)
            check->pick();
        zemsim::Control sim = check->tracker.control();
        sim.failNext(call.toStdString(), ZS_INJECTED, -1);
        if (call == "TrackerFIFOinformation") {
            // Next still advances with the FIFO read failing; the page's samples stay undecoded
            // and the code is shown.
            QVERIFY(check->next()); // no tick has run since the last pick
            QVERIFY(!bb->samplesDecoded());
            QCOMPARE(sim.displayedCodes(), std::vector<int>{ZS_INJECTED});
        } else {
            // Destroying the Check stops the capture; its failure gives exactly one message that
            // mentions stopping.
            check.reset();
            QCOMPARE(m_services->prompts().messageTexts().size(), 1);
            QVERIFY2(
                m_services->prompts().messageTexts().first().contains(QStringLiteral("Stopping the capture")),
                qPrintable(m_services->prompts().messageTexts().first()));
        }
    }

    // Samples that have not reached the FIFO when Next is pressed are never
    // decoded: the report shows no numbers it did not measure, the log no spread.
    void unmeasuredValuesAreNotReported()
    {
        Check check(0);
        // Slows the capture so that no birdbath sample is due before Next.
        check.tracker.control().setCaptureTimeScale(1000.0); // samples never come due
        QVERIFY(check.start(QStringLiteral("9"), 0));
        SMRCheckBB *bb = check.wizard->birdBathPage();
        for (int i = 0; i < 6; ++i)
            check.pick();
        QCOMPARE(bb->pickCount(), 6);
        progress::pass(50);
        // Six picks were taken, but no sample has been decoded.
        QVERIFY(!bb->samplesDecoded());
        QVERIFY(check.next());
        check.pick();
        // Moves the capture clock on, so the away sample becomes due.
        check.tracker.control().advance(2000); // now the away sample is due
        QTRY_VERIFY(check.wizard->awayPage()->samplesDecoded());
        QVERIFY(check.next());
        check.button(QWizard::FinishButton)->click();
        const QString report = check.window.report.text;
        // Undecoded values are reported as "n/a" rather than as numbers.
        QVERIFY(
            report.contains(QStringLiteral("<tr><th>ADM Intensity (6 points) at BB</th><td>n/a</td></tr>")));
        QVERIFY(
            report.contains(QStringLiteral("<tr><th>0 degrees (x, y, z)</th><td>n/a, n/a, n/a</td></tr>")));
        QVERIFY(report.contains(
            QStringLiteral("<tr><th>20 Right degrees (x, y, z)</th><td>n/a, n/a, n/a</td></tr>")));
        const QString log = readLog();
        const int awayAt = log.indexOf(QStringLiteral("SMR Check at 3 Meter from BirdBath Measurement"));
        QVERIFY(awayAt > 0);
        // No spread is logged for the birdbath block; the away block logs all four.
        QCOMPARE(log.left(awayAt).count(QStringLiteral("- RMS:")), 0);
        QCOMPARE(log.mid(awayAt).count(QStringLiteral("- RMS:")), 4);
    }

    // Samples that arrived after the last tick still count when Next is pressed.
    void nextRunsTheStatisticsOfArrivedSamples()
    {
        Check check(0);
        QVERIFY(check.start(QStringLiteral("6"), 0));
        SMRCheckBB *bb = check.wizard->birdBathPage();
        for (int i = 0; i < 6; ++i)
            check.pick();
        // Nothing has been decoded yet; pressing Next decodes the samples and writes the
        // statistics at once.
        QVERIFY(!bb->samplesDecoded()); // no tick has run since the last pick
        QVERIFY(check.next());
        QVERIFY(bb->samplesDecoded());
        // The first statistics block in the log is complete.
        QCOMPARE(rmsBlock(readLog()).size(), 4);
    }

    // Going back to the birdbath page starts a new capture and needs six new picks.
    void backToTheBirdbathRepeatsThePicks()
    {
        Check check(0);
        QVERIFY(check.start(QStringLiteral("3"), 0));
        for (int i = 0; i < 6; ++i)
            check.pick();
        QTRY_VERIFY(check.wizard->birdBathPage()->samplesDecoded());
        QVERIFY(check.next());
        // Number of capture starts before going back; going back must start exactly one more.
        const int starts = check.tracker.control().capture().starts;
        check.button(QWizard::BackButton)->click();
        QCOMPARE(check.wizard->currentId(), 1);
        SMRCheckBB *bb = check.wizard->birdBathPage();
        QCOMPARE(check.tracker.control().capture().starts, starts + 1);
        // Going back clears the picks, the decoded state, the prompt and the table, and disables
        // Next again.
        QCOMPARE(bb->pickCount(), 0);
        QVERIFY(!bb->samplesDecoded());
        QCOMPARE(bb->trk1Val->text, QStringLiteral("Pick at 0°"));
        QVERIFY(!check.button(QWizard::NextButton)->isEnabled());
        QVERIFY(check.button(QWizard::CustomButton2)->isEnabled());
        QVERIFY(!bb->rtValue->item(0, 0));
    }

    // Out of Track mode, the page homes the tracker again at its ticks.
    void rehomesWhileNotTracking()
    {
        Check check(0);
        QVERIFY(check.start(QStringLiteral("8"), 0));
        const int homes = check.tracker.calls("Home");
        // Takes the tracker out of Track mode, so the page should home again at each tick.
        check.tracker.control().setPathError(true);
        // At least two more homes are expected while the path error lasts.
        QTRY_VERIFY(check.tracker.calls("Home") >= homes + 2);
        check.tracker.control().setPathError(false);
    }

private:
    // Created in init and dropped in cleanup for every test function.
    std::unique_ptr<TestServices> m_services;
};

// Widgets are used, so QTEST_MAIN creates a full application.
QTEST_MAIN(TestSmrCheckWizard)
#include "tst_smrcheckwizard.moc"
