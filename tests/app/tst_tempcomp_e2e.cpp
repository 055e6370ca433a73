// The ADM temperature compensation from the main window's KRW menu (utility
// mode) against the simulated tracker. An hour of samples runs in seconds:
// the tracker's clock steps one sample period at a time while the dialog
// waits, so every sample lies one simulated second after the one before.
// The fitted slopes recover the tracker's drift; the scrambled file restores
// to its header and one line per sample; Update sends and uploads; every
// other ending puts the compensation back.
#include "common/filecontent.h"
#include "common/filesizelimit.h"
#include "common/progresswait.h"
#include "core/csvfilesave.h"
#include "diagnosticsdriver.h"
#include "tuning/tempcompstart.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLCDNumber>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

using namespace mwtest;

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

using State = TempCompStart::State;

// How closely the fit recovers the drift's slopes, mm/V.
constexpr double kSlopeTolerance = 0.01;
// T0 against the knee's voltage (scaled by 100) less the air temperature.
constexpr double kT0Tolerance = 0.05;
constexpr double kAir = 20.0; // the simulated world's air, °C

const QString kHeader = QStringLiteral(
    "Time_Stamp,Operation_Mode,Azimuth(Deg),Elevation(Deg),Laser_Distance(mm),Photo_XInt,Photo_XDif,"
    "Photo_YInt,Photo_YDif,TiltX,TiltY,Distance_Error,Path_Error,X-axis(mm),Y-axis(mm),Z-axis(mm),"
    "Air_Temp(C),Air_Pressure(mmHg),Material_Temp1(C),Material_Temp2(C),Material_Temp3(C),"
    "ADM_Distance(mm),ADM_Intensity(V),ADM_Temp1(V),ADM_Temp2,Tube_Intensity(V),Tube_Temperature(C)");
const QString kFile = QStringLiteral("ATC_Data_123456.csv");
const QString kSaved = QStringLiteral(
    "The data are encrypted and saved in ATC_Data_123456.csv at the default application's folder. For "
    "decrypting the file please contact to the ZEM application engineer.");

template <typename T> T *in(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

void click(QWidget *dialog, const char *name)
{
    QTest::mouseClick(in<QAbstractButton>(dialog, name), Qt::LeftButton);
}

// The ADM temperature 1 of the simulated tracker after it has been on for
// the given seconds.
double admVolts(const zemsim::ThermalTruth &truth, double secondsOn)
{
    return truth.startVolts +
           truth.riseVolts * (1.0 - std::exp(-std::max(0.0, secondsOn) / truth.timeConstant));
}

// The ADM temperature at the knee of the simulated drift (a cold start's first hour).
double kneeVolts(const zemsim::ThermalTruth &truth)
{
    return admVolts(truth, truth.kneeTime);
}

// The injected drift of ADM against laser distance at an ADM temperature,
// up to a constant: one slope below the knee, the other above it.
double drift(const zemsim::ThermalTruth &truth, double volts)
{
    const double knee = kneeVolts(truth);
    return truth.slopeBelow * (std::min(volts, knee) - knee) + truth.slopeAbove * std::max(0.0, volts - knee);
}

// The columns of a sample that the results come from.
struct AtcSample {
    qint64 stamp = 0;                              // ms since the tracker was switched on, counted from 1
    double volts = 0, adm = 0, laser = 0, air = 0; // ADM temperature 1 (V), distances (mm), air (°C)
};

// Where each lies in a line of the ATC data file, by its header; the same
// index counts the capture's words of a sample.
struct AtcLayout {
    int words = 0;
    int stamp = -1, volts = -1, adm = -1, laser = -1, air = -1;
};

AtcLayout atcLayout(const QString &header)
{
    const QStringList names = header.split(QLatin1Char(','));
    return {int(names.size()),
            int(names.indexOf(QStringLiteral("Time_Stamp"))),
            int(names.indexOf(QStringLiteral("ADM_Temp1(V)"))),
            int(names.indexOf(QStringLiteral("ADM_Distance(mm)"))),
            int(names.indexOf(QStringLiteral("Laser_Distance(mm)"))),
            int(names.indexOf(QStringLiteral("Air_Temp(C)")))};
}

// The samples as the restored file gives them; empty when a line does not read.
std::vector<AtcSample> writtenSamples(const QStringList &lines, const AtcLayout &at)
{
    std::vector<AtcSample> out;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(','));
        bool ok[5] = {};
        AtcSample s;
        s.stamp = f.value(at.stamp).trimmed().toLongLong(&ok[0]);
        s.volts = f.value(at.volts).trimmed().toDouble(&ok[1]);
        s.adm = f.value(at.adm).trimmed().toDouble(&ok[2]);
        s.laser = f.value(at.laser).trimmed().toDouble(&ok[3]);
        s.air = f.value(at.air).trimmed().toDouble(&ok[4]);
        if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
            return {};
        out.push_back(s);
    }
    return out;
}

// The samples as the tracker delivered them into the capture.
std::vector<AtcSample> deliveredSamples(const std::vector<GDATCAP_TYPE> &words, const AtcLayout &at)
{
    std::vector<AtcSample> out;
    for (size_t i = 0; at.words > 0 && (i + 1) * size_t(at.words) <= words.size(); ++i) {
        const GDATCAP_TYPE *w = words.data() + i * size_t(at.words);
        out.push_back({qint64(w[at.stamp].i), double(w[at.volts].f), double(w[at.adm].f),
                       double(w[at.laser].f), double(w[at.air].f)});
    }
    return out;
}

// Half the last decimal of a number as the file writes it.
double halfLastDecimal(const QString &written)
{
    const QString n = written.trimmed();
    return 0.5 * std::pow(10.0, -(n.size() - 1 - n.indexOf(QLatin1Char('.'))));
}

// The least-squares straight line through the points [from, to): its slope,
// and the spread of x about its mean (how firmly the points hold the slope).
struct Slope {
    double value = 0;
    double sxx = 0;
};

Slope leastSquares(const std::vector<double> &x, const std::vector<double> &y, size_t from, size_t to)
{
    double mx = 0, my = 0;
    for (size_t i = from; i < to; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= double(to - from);
    my /= double(to - from);
    Slope s;
    double sxy = 0;
    for (size_t i = from; i < to; ++i) {
        s.sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    s.value = sxy / s.sxx;
    return s;
}

bool sameThermal(const zemsim::ThermalSet &a, const zemsim::ThermalSet &b)
{
    return a.t0 == b.t0 && a.params == b.params && a.slopes == b.slopes;
}

zemsim::Vec3 world(double azDeg, double elDeg, double r)
{
    const double a = qDegreesToRadians(azDeg), e = qDegreesToRadians(elDeg);
    return {r * std::cos(e) * std::sin(a), r * std::cos(e) * std::cos(a), r * std::sin(e)};
}

} // namespace

class TestTempCompE2e : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fitsTheDrift_data();
    void fitsTheDrift();
    void oneTriggerPerTickAfterTheSample();
    void refusalsSaid_data();
    void refusalsSaid();
    void restoredOnEveryOtherEnding_data();
    void restoredOnEveryOtherEnding();
    void fileThatCannotBeWritten_data();
    void fileThatCannotBeWritten();
    void unsupportedTracker_data();
    void unsupportedTracker();
    void rangeWarnings_data();
    void rangeWarnings();
    void clickOnlyOnTheDefaultTracker();
    void rangeWarningsAtTheirEdges_data();
    void rangeWarningsAtTheirEdges();
    void choicesSetTheCapture_data();
    void choicesSetTheCapture();
    void oneHourAfterThreeSplitsAtItsOwnPoint();
    void failedResultKeepsTheOldFile_data();
    void failedResultKeepsTheOldFile();
    // Files: the ATC data on a nearly full disk.
    void shortWriteKeepsTheOldFile();

private:
    // A deterministic tracker whose samples take one simulated second,
    // warmUp seconds on at connect, the SMR on its stand.
    void openTracker(double warmUp = 0.0, std::function<void(zemsim::Control &)> more = {});
    // Opens the dialog from the KRW menu and runs drive inside it; false
    // when the entry is not there or the dialog never showed.
    bool run(std::function<void(TempCompStart *)> drive);
    // Steps the tracker's clock to each sample as the dialog triggers it,
    // until the collection ends or `samples` are in (0: all).
    bool collect(TempCompStart *d, int samples = 0);
    // Starts a collection of the given duration (combo index).
    bool start(TempCompStart *d, int duration);
};

void TestTempCompE2e::init()
{
    openServices();
    services->clock().setScale(100);
    services->registry().createKey(RegistryStore::LocalMachine,
                                   QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
}

void TestTempCompE2e::cleanup()
{
    closeAll();
}

void TestTempCompE2e::openTracker(double warmUp, std::function<void(zemsim::Control &)> more)
{
    buildWindow([warmUp, more](zemsim::Control &c) {
        c.setCaptureTimeScale(1.0);
        zemsim::HiddenErrors e = c.errors();
        e.thermal.warmUp = warmUp;
        c.setErrors(e);
        if (more)
            more(c);
    });
    QVERIFY(connectAndSettle(*window));
    zemsim::Control c = sim(*window);
    c.applyPlacement(zemsim::Placement::atTarget("atc"));
    c.clearJournal();
}

bool TestTempCompE2e::run(std::function<void(TempCompStart *)> drive)
{
    MainWindow &w = *window;
    QAction *action = act(w, "actionTemperature_Comp");
    auto *menu = child<QMenu>(w, "menuKRW");
    if (!action || !menu || !menu->menuAction()->isVisible() || !menu->actions().contains(action))
        return false;
    drive::WhenShown<TempCompStart> when(w, std::move(drive));
    action->trigger();
    return when.ran() && !w.findChild<TempCompStart *>();
}

bool TestTempCompE2e::start(TempCompStart *d, int duration)
{
    in<QComboBox>(d, "DurationComboBox")->setCurrentIndex(duration);
    click(d, "StartDataCollectButton");
    return d->state() == State::Collecting;
}

bool TestTempCompE2e::collect(TempCompStart *d, int samples)
{
    zemsim::Control c = sim(*window);
    // Each pass waits for the dialog's next tick, not for a fixed while; only
    // a long span without a new sample or state is a stop. Each sample taken
    // moves the next one's time (a cheap look: the samples themselves are
    // copied only when a count is asked for).
    const auto look = [&] { return std::make_pair(c.nextSampleDue(), int(d->state())); };
    auto watch = progress::watchStalls(look());
    while (d->state() == State::Collecting && (samples == 0 || int(c.capture().committed) < samples)) {
        if (watch.stalled(look()))
            return false;
        const double due = c.nextSampleDue();
        if (std::isfinite(due))
            c.advance(due - c.now() + 1e-6);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// One and two hours: the split falls on the knee (the one-hour run on a
// tracker already warm), and the slopes each side are the drift's.
void TestTempCompE2e::fitsTheDrift_data()
{
    QTest::addColumn<int>("duration"); // combo index
    QTest::addColumn<double>("warmUp");
    QTest::addColumn<int>("samples");
    QTest::newRow("1 hour, warm") << 2 << 2600.0 << 3600;
    QTest::newRow("2 hours, cold") << 1 << 0.0 << 7200;
}

void TestTempCompE2e::fitsTheDrift()
{
    QFETCH(int, duration);
    QFETCH(double, warmUp);
    QFETCH(int, samples);
    openTracker(warmUp);
    zemsim::Control c = sim(*window);
    const zemsim::ThermalSet before = c.workingPrm().thermal;
    const int uploads = c.uploadCount();
    double t0 = 0, s1 = 0, s2 = 0;
    bool offWhileCollecting = false;
    QVERIFY(run([&](TempCompStart *d) {
        QVERIFY(start(d, duration));
        QVERIFY(!in<QGroupBox>(d, "groupBox")->isEnabled());
        const zemsim::ThermalSet live = c.workingPrm().thermal;
        offWhileCollecting = live.slopes[0] == 0.0f && live.slopes[1] == 0.0f && live.t0 == 0.0f;
        QVERIFY(collect(d));
        QCOMPARE(d->state(), State::Completed);
        QVERIFY(in<QGroupBox>(d, "groupBox")->isEnabled());
        QVERIFY(!in<QGroupBox>(d, "groupBox_result")->isVisible());
        click(d, "ResultButton");
        QVERIFY(in<QGroupBox>(d, "groupBox_result")->isVisible());
        t0 = in<QLCDNumber>(d, "lcdT0")->value();
        s1 = in<QLCDNumber>(d, "lcdS1")->value();
        s2 = in<QLCDNumber>(d, "lcdS2")->value();
        click(d, "UpdatePRMButton");
    }));
    QVERIFY(offWhileCollecting);
    QVERIFY2(std::abs(s1 - 0.5) < kSlopeTolerance, qPrintable(QString::number(s1)));
    QVERIFY2(std::abs(s2 - 0.3) < kSlopeTolerance, qPrintable(QString::number(s2)));
    QVERIFY2(std::abs(t0 - (100.0 * kneeVolts(c.errors().thermal) - kAir)) < kT0Tolerance,
             qPrintable(QString::number(t0)));

    // Sent, uploaded, and not put back afterwards.
    const zemsim::ThermalSet stored = c.storedPrm().thermal;
    QCOMPARE(c.uploadCount(), uploads + 1);
    QVERIFY(sameThermal(c.workingPrm().thermal, stored));
    QCOMPARE(stored.params, before.params);
    QVERIFY(std::abs(stored.slopes[0] - s1) < 1e-4 && std::abs(stored.slopes[1] - s2) < 1e-4);
    QVERIFY(std::abs(stored.t0 - t0) < 1e-3);
    QVERIFY(inOrder(c, {"getNewThermalCompValues", "resetThermalCoef", "TrackerCapturingOperation",
                        "stopMeasure", "updateThermalCoef", "uploadPRMFile"}));
    QCOMPARE(calls(c, "resetThermalCoef"), 1);
    QCOMPARE(
        services->prompts().messageTexts(),
        (QStringList{kSaved, QStringLiteral("Updating ATC Parameters in the PRM file was successful!")}));
    QCOMPARE(services->sound().procedureFiles(), QStringList{QStringLiteral("ZEM_Sound/MeasureDone")});

    // The file restores to its header and one line per sample, 27 fields each.
    const QStringList lines = diag::restoredLines(kFile);
    QCOMPARE(lines.size(), samples + 1);
    QCOMPARE(lines[0], kHeader);
    for (const QString &line : {lines[1], lines.last()}) {
        QVERIFY(line.endsWith(QLatin1Char(',')));
        QCOMPARE(line.count(QLatin1Char(',')), 27);
    }
    QVERIFY(readFile(kFile).indexOf(QLatin1String("Time_Stamp")) < 0);
}

// The collection triggers at most once a tick, and only once the sample it
// triggered last has arrived: while the tracker's clock stands, ticks go by
// without a trigger; each sample that comes brings exactly one more.
void TestTempCompE2e::oneTriggerPerTickAfterTheSample()
{
    openTracker(2600.0);
    zemsim::Control c = sim(*window);
    std::vector<int> triggers;
    QVERIFY(run([&](TempCompStart *d) {
        QVERIFY(start(d, 2));
        const auto ticksPass = [&](int n) {
            const int polls = calls(c, "TrackerFIFOinformation") + n;
            return progress::waitWhileProgressing([&] { return calls(c, "TrackerFIFOinformation") >= polls; },
                                                  [&] { return calls(c, "TrackerFIFOinformation"); });
        };
        for (int sample = 0; sample < 3; ++sample) {
            QVERIFY(ticksPass(10));
            triggers.push_back(calls(c, "TrackerCommandTrigger"));
            c.advance(c.nextSampleDue() - c.now() + 1e-6);
        }
        QVERIFY(ticksPass(10));
        triggers.push_back(calls(c, "TrackerCommandTrigger"));
        click(d, "cancelButton");
    }));
    QCOMPARE(triggers, (std::vector<int>{1, 2, 3, 4}));
}

// A refused read of where the SMR stands or a refused first trigger ends the
// start with the compensation back (that trigger refused left the collection
// waiting for ever); a FIFO query that keeps failing is said once while the
// collection waits. Each says the step that failed.
void TestTempCompE2e::refusalsSaid_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("collecting");
    QTest::newRow("position unreadable")
        << QStringLiteral("GetRTData") << 1 << QStringLiteral("Reading the SMR's position") << false;
    QTest::newRow("first trigger refused") << QStringLiteral("TrackerCommandTrigger") << 1
                                           << QStringLiteral("Triggering the first sample") << false;
    QTest::newRow("sample count unreadable") << QStringLiteral("TrackerFIFOinformation") << -1
                                             << QStringLiteral("Reading the number of samples") << true;
}

void TestTempCompE2e::refusalsSaid()
{
    QFETCH(QString, call);
    QFETCH(int, times);
    QFETCH(QString, step);
    QFETCH(bool, collecting);
    openTracker(2600.0);
    zemsim::Control c = sim(*window);
    const zemsim::ThermalSet before = c.workingPrm().thermal;
    State state = State::Idle;
    QVERIFY(run([&](TempCompStart *d) {
        c.failNext(call.toStdString(), ZS_INJECTED, times);
        click(d, "StartDataCollectButton");
        const int polls = calls(c, "TrackerFIFOinformation") + 10;
        if (collecting)
            QVERIFY(
                progress::waitWhileProgressing([&] { return calls(c, "TrackerFIFOinformation") >= polls; },
                                               [&] { return calls(c, "TrackerFIFOinformation"); }));
        state = d->state();
        QVERIFY(in<QGroupBox>(d, "groupBox")->isEnabled() != collecting);
        click(d, "cancelButton");
    }));
    QCOMPARE(state, collecting ? State::Collecting : State::Idle);
    const QStringList told = services->prompts().messageTexts();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith(step + QStringLiteral(" failed")), qPrintable(told[0]));
    QVERIFY(sameThermal(c.workingPrm().thermal, before));
    QVERIFY(!c.capture().armed);
}

// Without an upload the values read at the start go back: Cancel while
// collecting, Stop then Cancel, Cancel after the results, a refused update
// or upload (the dialog stays) then Cancel.
void TestTempCompE2e::restoredOnEveryOtherEnding_data()
{
    QTest::addColumn<int>("samples"); // collected before the ending; 0: all
    QTest::addColumn<bool>("stopFirst");
    QTest::addColumn<QString>("failing"); // the call that refuses the Update
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("cancel while collecting") << 20 << false << QString() << QStringList();
    QTest::newRow("stop, then cancel") << 20 << true << QString() << QStringList();
    QTest::newRow("cancel after the results") << 0 << false << QString() << QStringList{kSaved};
    QTest::newRow("update refused") << 0 << false << QStringLiteral("updateThermalCoef")
                                    << QStringList{kSaved,
                                                   QStringLiteral("Unable to update ATC Parameters!")};
    QTest::newRow("upload refused")
        << 0 << false << QStringLiteral("uploadPRMFile")
        << QStringList{kSaved,
                       QStringLiteral("The ATC Parameters could not be uploaded to the PRM file! Error : %1")
                           .arg(ZS_INJECTED)};
}

void TestTempCompE2e::restoredOnEveryOtherEnding()
{
    QFETCH(int, samples);
    QFETCH(bool, stopFirst);
    QFETCH(QString, failing);
    QFETCH(QStringList, messages);
    openTracker(2600.0);
    zemsim::Control c = sim(*window);
    const zemsim::ThermalSet before = c.workingPrm().thermal;
    const int uploads = c.uploadCount();
    QVERIFY(run([&](TempCompStart *d) {
        QVERIFY(start(d, 2));
        QVERIFY(collect(d, samples));
        if (stopFirst) {
            click(d, "StartDataCollectButton");
            QCOMPARE(d->state(), State::Idle);
            QVERIFY(sameThermal(c.workingPrm().thermal, before));
        }
        if (!failing.isEmpty()) {
            click(d, "ResultButton");
            c.failNext(failing.toStdString(), ZS_INJECTED);
            click(d, "UpdatePRMButton");
            QVERIFY(d->isVisible());
        }
        click(d, "cancelButton");
    }));
    QVERIFY(sameThermal(c.workingPrm().thermal, before));
    QCOMPARE(c.uploadCount(), uploads);
    QVERIFY(!c.capture().armed);
    QCOMPARE(services->prompts().messageTexts(), messages);
}

// A file that cannot be written: the samples stay while Save-As is offered;
// saved elsewhere they give results, without a file none.
void TestTempCompE2e::fileThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("saveElsewhere");
    QTest::newRow("saved elsewhere") << true;
    QTest::newRow("Save-As cancelled") << false;
}

void TestTempCompE2e::fileThatCannotBeWritten()
{
    QFETCH(bool, saveElsewhere);
    openTracker(2600.0);
    QVERIFY(QDir().mkdir(kFile)); // a folder where the file should go
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(QStringLiteral("atc.csv"));
    if (saveElsewhere)
        services->prompts().queueSaveFileName(path);
    bool results = false;
    QVERIFY(run([&](TempCompStart *d) {
        QVERIFY(start(d, 2));
        QVERIFY(collect(d));
        QCOMPARE(d->state(), State::Completed);
        results = in<QAbstractButton>(d, "ResultButton")->isEnabled();
    }));
    QCOMPARE(results, saveElsewhere);
    const QList<ScriptedPrompts::Shown> asked = services->prompts().shown(ScriptedPrompts::SaveFile);
    QCOMPARE(asked.size(), 1);
    const QStringList texts = services->prompts().messageTexts();
    QVERIFY(texts.value(0).startsWith(QStringLiteral("The ATC data could not be written to ")));
    if (!saveElsewhere) {
        QCOMPARE(texts.size(), 1);
        return;
    }
    const QStringList lines = diag::restoredLines(path);
    QCOMPARE(lines.size(), 3601);
    QCOMPARE(lines[0], kHeader);
}

// A tracker without the compensation: Ok closes the dialog, Cancel keeps it
// as it was; nothing is switched off or captured.
void TestTempCompE2e::unsupportedTracker_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Ok closes") << QMessageBox::Ok;
    QTest::newRow("Cancel stays") << QMessageBox::Cancel;
}

void TestTempCompE2e::unsupportedTracker()
{
    QFETCH(QMessageBox::StandardButton, answer);
    openTracker(0.0, [](zemsim::Control &c) {
        zemsim::TrackerInfo t = c.tracker();
        t.thermalCompensation = false;
        c.setTracker(t);
    });
    zemsim::Control c = sim(*window);
    const zemsim::ThermalSet before = c.workingPrm().thermal;
    services->prompts().queueButton(answer);
    bool stayed = false;
    QVERIFY(run([&](TempCompStart *d) {
        click(d, "StartDataCollectButton");
        stayed = d->isVisible();
        if (stayed) {
            QCOMPARE(d->state(), State::Idle);
            QVERIFY(in<QGroupBox>(d, "groupBox")->isEnabled());
        }
    }));
    QCOMPARE(stayed, answer == QMessageBox::Cancel);
    const QList<ScriptedPrompts::Shown> shown = services->prompts().shown(ScriptedPrompts::Message);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("ZEM Error!"));
    QCOMPARE(shown[0].text, QStringLiteral("This Procedure is not Supported! Check .prm File Settings!"));
    QCOMPARE(shown[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(calls(c, "TrackerCapturingOperation"), 0);
    QVERIFY(sameThermal(c.workingPrm().thermal, before));
}

// The SMR beyond 1 m or off level: a warning each; Ok collects anyway,
// Cancel closes the dialog with the compensation back.
void TestTempCompE2e::rangeWarnings_data()
{
    QTest::addColumn<double>("elevation");
    QTest::addColumn<double>("distance");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("warnings");
    const QString far = QStringLiteral("ADM distance is larger than 1 meter!");
    const QString off = QStringLiteral("EL is out of range!");
    QTest::newRow("on its stand") << 0.2 << 750.0 << QMessageBox::Ok << QStringList();
    QTest::newRow("near and just level") << 0.9 << 400.0 << QMessageBox::Ok << QStringList();
    QTest::newRow("far, Ok") << 0.2 << 1500.0 << QMessageBox::Ok << QStringList{far};
    QTest::newRow("far, Cancel") << 0.2 << 1500.0 << QMessageBox::Cancel << QStringList{far};
    QTest::newRow("above, Ok") << 3.0 << 800.0 << QMessageBox::Ok << QStringList{off};
    QTest::newRow("below, Cancel") << -1.5 << 800.0 << QMessageBox::Cancel << QStringList{off};
    QTest::newRow("far and below, Ok to both") << -3.0 << 1500.0 << QMessageBox::Ok << QStringList{far, off};
}

void TestTempCompE2e::rangeWarnings()
{
    QFETCH(double, elevation);
    QFETCH(double, distance);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, warnings);
    openTracker();
    zemsim::Control c = sim(*window);
    c.applyPlacement(zemsim::Placement::at(world(0.0, elevation, distance)));
    const zemsim::ThermalSet before = c.workingPrm().thermal;
    for (int i = 0; i < warnings.size(); ++i)
        services->prompts().queueButton(answer);
    State state = State::Idle;
    QVERIFY(run([&](TempCompStart *d) {
        QVERIFY(start(d, 2) || answer == QMessageBox::Cancel);
        state = d->state();
        if (d->isVisible())
            QVERIFY(collect(d, 3));
    }));
    QCOMPARE(state, answer == QMessageBox::Ok ? State::Collecting : State::Idle);
    QCOMPARE(services->prompts().messageTexts(), warnings);
    for (const ScriptedPrompts::Shown &s : services->prompts().shown(ScriptedPrompts::Message))
        QCOMPARE(s.title, QStringLiteral("ZEM WARNING!"));
    QCOMPARE(calls(c, "TrackerCapturingOperation"), answer == QMessageBox::Ok ? 1 : 0);
    QVERIFY(sameThermal(c.workingPrm().thermal, before));
}

// The default tracker as a person meets it (real time, faster; noise; the
// demo operator sets the SMR on its stand, then Start): an hour by clicks,
// the results uploaded. How many samples fall below the knee moves with the
// machine's pace, so the results are checked against what the run recorded:
// the samples written, their times and the injected drift at those times.
void TestTempCompE2e::clickOnlyOnTheDefaultTracker()
{
    constexpr int kScale = 200;
    constexpr unsigned kSamples = 3600, kSplit = 1000; // "1 Hour"
    constexpr double kAveraging = 1.0;                 // s: "1 Second" at the scenario's capture scale
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("faster.json"));
    QFile file(scenario);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("{\"time\": {\"scale\": %1, \"captureScale\": %2}}")
                   .arg(kScale)
                   .arg(kAveraging)
                   .toLatin1());
    file.close();
    qputenv("ZEMSIM_SCENARIO", scenario.toLocal8Bit());
    services->clock().setScale(kScale);
    buildScenarioWindow();
    qunsetenv("ZEMSIM_SCENARIO");
    QVERIFY(connectAndSettle(*window));
    QVERIFY(demoOperator);
    zemsim::Control c = sim(*window);
    const zemsim::ThermalTruth truth = c.errors().thermal;
    const zemsim::NoiseSettings noise = c.noise();
    const float scale = c.storedPrm().thermal.params[0];
    double t0 = 0, s1 = 0, s2 = 0;
    QVERIFY(run([&](TempCompStart *d) {
        // As the dialog's label asks, the SMR on its stand first.
        const zemsim::Vec3 stand = c.targetPosition("atc");
        const auto onStand = [&] {
            const zemsim::Vec3 at = c.smrPosition();
            return std::hypot(at.x - stand.x, at.y - stand.y, at.z - stand.z) < 1.0 && c.tracking();
        };
        const int looked = demoOperator->looks();
        QVERIFY(
            progress::waitWhileProgressing([&] { return onStand() || demoOperator->looks() - looked > 1000; },
                                           [&] { return demoOperator->looks(); }));
        QVERIFY2(onStand(), "the operator never set the SMR on its stand");
        QVERIFY(start(d, 2));
        // The samples stream in: the progress bar shows them coming.
        auto *shown = in<QProgressBar>(d, "progressBar");
        QVERIFY(
            progress::waitWhileProgressing([&] { return d->state() != State::Collecting; },
                                           [&] { return std::make_pair(shown->value(), int(d->state())); }));
        QCOMPARE(d->state(), State::Completed);
        click(d, "ResultButton");
        t0 = in<QLCDNumber>(d, "lcdT0")->value();
        s1 = in<QLCDNumber>(d, "lcdS1")->value();
        s2 = in<QLCDNumber>(d, "lcdS2")->value();
        click(d, "UpdatePRMButton");
    }));
    QCOMPARE(c.uploadCount(), 1);
    QVERIFY(std::abs(c.storedPrm().thermal.slopes[0] - s1) < 1e-4);

    // The file holds the samples the tracker delivered, to its decimals.
    const QStringList lines = diag::restoredLines(kFile);
    QCOMPARE(lines.size(), int(kSamples) + 1);
    const AtcLayout at = atcLayout(lines[0]);
    const std::vector<AtcSample> written = writtenSamples(lines, at);
    const std::vector<AtcSample> rec = deliveredSamples(c.capture().samples, at);
    QCOMPARE(written.size(), size_t(kSamples));
    QCOMPARE(rec.size(), size_t(kSamples));
    const double h = halfLastDecimal(lines[1].split(QLatin1Char(',')).value(at.volts));
    QVERIFY(h > 0 && h < 1e-4);
    // A float halfway between two written decimals reads back as either.
    const auto asWritten = [h](double w, double r) {
        return std::abs(w - r) <= h + std::abs(r) * DBL_EPSILON;
    };
    for (size_t i = 0; i < kSamples; ++i) {
        const AtcSample &w = written[i], &r = rec[i];
        QVERIFY2(w.stamp == r.stamp && asWritten(w.volts, r.volts) && asWritten(w.adm, r.adm) &&
                     asWritten(w.laser, r.laser) && asWritten(w.air, r.air),
                 qPrintable(QStringLiteral("sample %1: %2").arg(i).arg(lines[int(i) + 1])));
    }

    // Each sample was triggered once the one before had arrived, and took
    // its averaging period; its ADM temperature is the injected one at the
    // middle of that period. The stamp gives the millisecond of its end (so
    // two ends a period apart may stamp a millisecond less).
    const double ms = 1e-3;
    const double fastestRise = truth.riseVolts / truth.timeConstant; // V/s, at the cold start
    for (size_t i = 0; i < kSamples; ++i) {
        if (i > 0)
            QVERIFY2(rec[i].stamp - rec[i - 1].stamp >= qint64(kAveraging / ms) - 1,
                     qPrintable(QString::number(i)));
        const double on = double(rec[i].stamp - 1) * ms + truth.warmUp - kAveraging / 2;
        const double injected = admVolts(truth, on);
        QVERIFY2(std::abs(rec[i].volts - injected) <= fastestRise * 2 * ms + injected * FLT_EPSILON,
                 qPrintable(QStringLiteral("sample %1: %2 V, injected %3 V")
                                .arg(i)
                                .arg(rec[i].volts, 0, 'f', 9)
                                .arg(injected, 0, 'f', 9)));
    }

    // Each segment's slope is the least-squares line's through the samples
    // delivered, to a float; and that of the injected drift at their
    // temperatures, give or take the noise the samples show about it.
    std::vector<double> volts, measured, injected, off;
    for (const AtcSample &r : rec) {
        volts.push_back(r.volts);
        measured.push_back(r.adm - r.laser);
        injected.push_back(drift(truth, r.volts));
        off.push_back(measured.back() - injected.back());
    }
    const std::pair<size_t, size_t> segments[2] = {{0, kSplit}, {kSplit, kSamples}};
    const double shown[2] = {s1, s2};
    for (int k = 0; k < 2; ++k) {
        const auto [from, to] = segments[k];
        const Slope fit = leastSquares(volts, measured, from, to);
        const Slope expected = leastSquares(volts, injected, from, to);
        const double asFloat = std::abs(fit.value) * FLT_EPSILON;
        QVERIFY2(std::abs(shown[k] - fit.value) <= asFloat,
                 qPrintable(QStringLiteral("S%1 %2, through the samples %3")
                                .arg(k + 1)
                                .arg(shown[k], 0, 'f', 9)
                                .arg(fit.value, 0, 'f', 9)));
        const double m =
            std::accumulate(off.begin() + long(from), off.begin() + long(to), 0.0) / double(to - from);
        double spread = 0;
        for (size_t i = from; i < to; ++i)
            spread += (off[i] - m) * (off[i] - m);
        spread = std::sqrt(spread / double(to - from - 1));
        // Averaged readings scatter less than single ones.
        QVERIFY2(spread < std::hypot(noise.adm, noise.ifm), qPrintable(QString::number(spread)));
        const double noiseTolerance = 6.0 * spread / std::sqrt(fit.sxx) + asFloat;
        QVERIFY2(std::abs(shown[k] - expected.value) <= noiseTolerance,
                 qPrintable(QStringLiteral("S%1 %2, injected drift %3 (within %4)")
                                .arg(k + 1)
                                .arg(shown[k], 0, 'f', 7)
                                .arg(expected.value, 0, 'f', 7)
                                .arg(noiseTolerance, 0, 'g', 2)));
    }

    // T0: the scale times the ADM temperature of the first segment's last
    // sample, in single precision, less the mean air temperature.
    double air = 0;
    for (const AtcSample &r : rec)
        air += r.air;
    const double expectedT0 = double(scale * float(rec[kSplit - 1].volts)) - air / double(kSamples);
    QVERIFY2(std::abs(t0 - expectedT0) <= std::abs(expectedT0) * FLT_EPSILON,
             qPrintable(
                 QStringLiteral("T0 %1, from the samples %2").arg(t0, 0, 'f', 7).arg(expectedT0, 0, 'f', 7)));
}

// The ATC data cut short by a nearly full disk: the message names the file
// and why, the old file stays byte for byte, no temporary file is left and
// nothing says saved; saved elsewhere, the samples give the whole file.
void TestTempCompE2e::shortWriteKeepsTheOldFile()
{
    openTracker(2600.0);
    const QByteArray old = "an earlier collection\n";
    writeAll(kFile, old);
    const auto folder = [] { return QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System); };
    const QStringList before = folder();
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(QStringLiteral("atc.csv"));
    services->prompts().queueSaveFileName(path);
    std::optional<FileSizeLimit> limit;
    QString said;
    QByteArray kept;
    QStringList left;
    services->prompts().setOnShown([&](const ScriptedPrompts::Shown &s) {
        if (!limit || s.kind != ScriptedPrompts::Message)
            return;
        said = s.text;
        kept = readAll(kFile);
        left = folder();
        limit.reset();
    });
    bool results = false;
    QVERIFY(run([&](TempCompStart *d) {
        QVERIFY(start(d, 2));
        limit.emplace(8192);
        QVERIFY(collect(d));
        results = in<QAbstractButton>(d, "ResultButton")->isEnabled();
    }));
    services->prompts().setOnShown({});
    limit.reset();
    QVERIFY(results);
    QVERIFY2(
        said.startsWith(QStringLiteral("The ATC data could not be written to %1: the file is larger than "
                                       "the disk allows.")
                            .arg(QDir::current().absoluteFilePath(kFile))),
        qPrintable(said));
    QCOMPARE(kept, old);
    QCOMPARE(left, before);
    const QStringList texts = services->prompts().messageTexts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[1],
             QStringLiteral("The data are encrypted and saved in %1. For decrypting the file please "
                            "contact to the ZEM application engineer.")
                 .arg(path));
    QCOMPARE(diag::restoredLines(path).size(), 3601);
    QCOMPARE(folder(), before);
}

// Where the tracker says the SMR is, at the edges the start checks: an ADM
// distance of exactly 1000 mm and an elevation of exactly +1 or -1 degree
// raise no warning; one float beyond each raises its own. Cancel closes.
void TestTempCompE2e::rangeWarningsAtTheirEdges_data()
{
    QTest::addColumn<float>("distance");
    QTest::addColumn<float>("elevation");
    QTest::addColumn<QStringList>("warnings");
    const QString far = QStringLiteral("ADM distance is larger than 1 meter!");
    const QString off = QStringLiteral("EL is out of range!");
    QTest::newRow("1000 mm, level") << 1000.0f << 0.0f << QStringList();
    QTest::newRow("just beyond 1000 mm") << std::nextafter(1000.0f, 2000.0f) << 0.0f << QStringList{far};
    QTest::newRow("EL +1") << 800.0f << 1.0f << QStringList();
    QTest::newRow("EL -1") << 800.0f << -1.0f << QStringList();
    QTest::newRow("EL just above +1") << 800.0f << std::nextafter(1.0f, 2.0f) << QStringList{off};
    QTest::newRow("EL just below -1") << 800.0f << std::nextafter(-1.0f, -2.0f) << QStringList{off};
    QTest::newRow("below 500 mm") << 499.0f << 0.0f << QStringList();
}

void TestTempCompE2e::rangeWarningsAtTheirEdges()
{
    QFETCH(float, distance);
    QFETCH(float, elevation);
    QFETCH(QStringList, warnings);
    openTracker();
    zemsim::Control c = sim(*window);
    REALTIME_INFO record;
    record.clear();
    QCOMPARE(window->device->getRTData(record), 0);
    record.admDistance = distance;
    record.elevation = elevation;
    c.holdRealtimeRecord(record);
    const zemsim::ThermalSet before = c.workingPrm().thermal;
    if (!warnings.isEmpty())
        services->prompts().queueButton(QMessageBox::Cancel);
    State state = State::Idle;
    QVERIFY(run([&](TempCompStart *d) {
        start(d, 2);
        state = d->state();
        if (d->isVisible())
            click(d, "cancelButton");
    }));
    c.releaseRecords();
    QCOMPARE(services->prompts().messageTexts(), warnings);
    QCOMPARE(state, warnings.isEmpty() ? State::Collecting : State::Idle);
    QCOMPARE(calls(c, "TrackerCapturingOperation"), warnings.isEmpty() ? 1 : 0);
    QVERIFY(sameThermal(c.workingPrm().thermal, before));
}

// The duration and averaging chosen set the capture: 10800, 7200 or 3600
// samples of all 27 columns, averaged over 1 or 2 (the capture's rate).
void TestTempCompE2e::choicesSetTheCapture_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("averaging");
    QTest::addColumn<QString>("args");
    QTest::newRow("3 Hours, 1 Second") << 0 << 0 << "count=10800, rate=1";
    QTest::newRow("2 Hours, 2 Seconds") << 1 << 1 << "count=7200, rate=2";
    QTest::newRow("1 Hour, 2 Seconds, then 1 Second") << 2 << -1 << "count=3600, rate=1";
}

void TestTempCompE2e::choicesSetTheCapture()
{
    QFETCH(int, duration);
    QFETCH(int, averaging);
    QFETCH(QString, args);
    openTracker();
    zemsim::Control c = sim(*window);
    QVERIFY(run([&](TempCompStart *d) {
        auto *average = in<QComboBox>(d, "AveragComboBox");
        if (averaging < 0) {
            average->setCurrentIndex(1);
            average->setCurrentIndex(0);
        } else {
            average->setCurrentIndex(averaging);
        }
        QVERIFY(start(d, duration));
        click(d, "cancelButton");
    }));
    const std::vector<zemsim::JournalEntry> armed = entries(c, "TrackerCapturingOperation");
    QCOMPARE(int(armed.size()), 1);
    QCOMPARE(QString::fromStdString(armed[0].args),
             QStringLiteral("mode=2, buf=set, mask=0x07FFFFFF:0x00000000, %1, flag=false").arg(args));
}

// "1 Hour" after a "3 Hours" collection stopped in the same dialog: the
// new collection takes 3600 samples and splits them at 1000, so its slopes
// are the drift's below and above the knee of a tracker warm for 2600 s.
void TestTempCompE2e::oneHourAfterThreeSplitsAtItsOwnPoint()
{
    openTracker(2600.0);
    zemsim::Control c = sim(*window);
    double s1 = 0, s2 = 0;
    QVERIFY(run([&](TempCompStart *d) {
        QVERIFY(start(d, 0));
        QVERIFY(collect(d, 2));
        click(d, "StartDataCollectButton"); // Stop
        QCOMPARE(d->state(), State::Idle);
        QVERIFY(start(d, 2));
        QVERIFY(collect(d));
        QCOMPARE(d->state(), State::Completed);
        click(d, "ResultButton");
        s1 = in<QLCDNumber>(d, "lcdS1")->value();
        s2 = in<QLCDNumber>(d, "lcdS2")->value();
        click(d, "cancelButton");
    }));
    const std::vector<zemsim::JournalEntry> armed = entries(c, "TrackerCapturingOperation");
    QCOMPARE(int(armed.size()), 2);
    QVERIFY(QString::fromStdString(armed[0].args).contains(QStringLiteral("count=10800")));
    QVERIFY(QString::fromStdString(armed[1].args).contains(QStringLiteral("count=3600")));
    QVERIFY2(std::abs(s1 - 0.5) < kSlopeTolerance, qPrintable(QString::number(s1)));
    QVERIFY2(std::abs(s2 - 0.3) < kSlopeTolerance, qPrintable(QString::number(s2)));
    QCOMPARE(diag::restoredLines(kFile).size(), 3601);
}

// The ATC data written in full but the system's sync or close of the new
// file reporting a failure: the old file stays byte for byte, no temporary
// file is left, nothing says saved there; the message names the file and
// the failure, and the samples then go where the user chooses.
void TestTempCompE2e::failedResultKeepsTheOldFile_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("sync") << int(fileio::Step::Sync);
    QTest::newRow("close") << int(fileio::Step::Close);
}

void TestTempCompE2e::failedResultKeepsTheOldFile()
{
    QFETCH(int, step);
    openTracker(2600.0);
    const QByteArray old = "an earlier collection\n";
    writeAll(kFile, old);
    const auto folder = [] { return QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System); };
    const QStringList before = folder();
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(QStringLiteral("atc.csv"));
    services->prompts().queueSaveFileName(path);
    int failed = 0;
    CsvFileSave::setResultHook([&](fileio::Step s, int) {
        if (int(s) != step || failed > 0)
            return 0;
        ++failed;
        return EIO;
    });
    QByteArray kept;
    QStringList left;
    services->prompts().setOnShown([&](const ScriptedPrompts::Shown &s) {
        if (s.kind == ScriptedPrompts::Message && kept.isNull()) {
            kept = readAll(kFile);
            left = folder();
        }
    });
    bool results = false;
    QVERIFY(run([&](TempCompStart *d) {
        QVERIFY(start(d, 2));
        QVERIFY(collect(d));
        results = in<QAbstractButton>(d, "ResultButton")->isEnabled();
    }));
    services->prompts().setOnShown({});
    CsvFileSave::setResultHook({});
    QCOMPARE(failed, 1);
    QVERIFY(results);
    QCOMPARE(kept, old);
    QCOMPARE(left, before);
    const QStringList texts = services->prompts().messageTexts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], QStringLiteral("The ATC data could not be written to %1: the disk reported an error. "
                                      "Choose another file for them.")
                           .arg(QDir::current().absoluteFilePath(kFile)));
    QCOMPARE(texts[1],
             QStringLiteral("The data are encrypted and saved in %1. For decrypting the file please "
                            "contact to the ZEM application engineer.")
                 .arg(path));
    QCOMPARE(diag::restoredLines(path).size(), 3601);
    QCOMPARE(readAll(kFile), old);
    QCOMPARE(folder(), before);
}

QTEST_MAIN(TestTempCompE2e)
#include "tst_tempcomp_e2e.moc"
