// The demo operator's rules, through the program's own windows opened from
// the main window's menus, on a tracker whose clock moves only as the test
// moves it: the SMR's place and the operator's journal lines are watched
// over spans of the tracker's time while a page waits, after it hides and
// after a Home from a window the operator leaves alone.
#include "common/progresswait.h"
#include "common/samplejournal.h"
#include "core/logfile.h"
#include "operatorrig.h"
#include "settings/aboutdlg.h"
#include "settings/aboutzuqa.h"
#include "settings/configuration.h"
#include "settings/homemanager.h"
#include "settings/qjogdlg.h"
#include "tests/app/measurementdrivers.h"
#include "tests/app/proceduredrivers.h"
#include "tests/app/utilitydrivers.h"
#include "tuning/tempcompstart.h"
#include "wizards/diagnostics/dataloggingclass.h"
#include "wizards/diagnostics/diagnosiswnd.h"
#include "wizards/diagnostics/dynamicdatadlg.h"
#include "wizards/diagnostics/realtimedatadlg.h"
#include "wizards/distance/admpickpage.h"
#include "wizards/distance/birdbathwzd.h"
#include "wizards/distance/smrcheckinputinfo.h"
#include "wizards/distance/smrcheckwzd.h"

#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>
#include <cmath>
#include <vector>

using namespace optest;

namespace {

// A person reads a page this long before acting on it, s.
constexpr double kReaction = 0.3;
// Just short of an edge, and just past it, s.
constexpr double kShort = kReaction - 0.001;
constexpr double kPast = 0.002;
// A home of the tracker's, s.
constexpr double kHome = 1.0;
// Beyond a home and the moment a person takes to read a page, s.
constexpr double kSpan = kHome + 1.0;
// Beyond a set-up's move, the home it makes a page ask for and a reading, s.
constexpr double kPatience = 10.0;

enum class Before { Nothing, SmrCheck };
enum class Act { Look, MainHome, NestHome, Jog };
enum class Walk { Tour, Rail, Lift };

} // namespace

Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(Act)
Q_DECLARE_METATYPE(Walk)

class TestPageOperator : public QObject, public OperatorRig {
    Q_OBJECT

private slots:
    void cleanup();
    void whatTheWindowInFrontMoves_data();
    void whatTheWindowInFrontMoves();
    void actsOnceReadAndHeld_data();
    void actsOnceReadAndHeld();
    void railPageMovesOncePerPoint_data();
    void railPageMovesOncePerPoint();
    void leftOnItsPlaceWhenThePageHides_data();
    void leftOnItsPlaceWhenThePageHides();
    void picksWhereTheReadoutAsks_data();
    void picksWhereTheReadoutAsks();
    void stablePointsFromTheFirstMark_data();
    void stablePointsFromTheFirstMark();
    void refusedPointsTriedAFewTimes();
    void longSigmaSamplesUntouched();
    void staticPointsOnTheirStands();
    void staticSampleHoldsTheWalk();
    void dynamicStreamLeavesACarryAlone();

private:
    bool smrCheckToItsPicks(SMRCheckWzd *wz);
    QString pickWhereAsked(QWizard *wz, QWizard::WizardButton pick, int picks, const char *first,
                           const char *second);
    QWizard *railPage(bool calibration, bool stablePoints = false);
};

void TestPageOperator::cleanup()
{
    if (window && QTest::currentTestFailed())
        drive::printTrace(sim());
    closeAll();
    g_logFile.close();
}

// From the input page to the birdbath pick page, the operator having turned
// the SMR for the first pick.
bool TestPageOperator::smrCheckToItsPicks(SMRCheckWzd *wz)
{
    wz->inputPage()->findChild<QTextEdit *>(QStringLiteral("inputSMRSerialNo"))->setPlainText("SN-1");
    wz->inputPage()->findChild<QRadioButton *>(QStringLiteral("radioButton_oneHalfSmr"))->click();
    const uint64_t from = mark();
    return drive::next(wz) && wz->currentId() == 1 &&
           passUntil([&] { return !operatorLines(from, "SMR turned").isEmpty(); }, kSpan);
}

void TestPageOperator::whatTheWindowInFrontMoves_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("className");
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("nest");
    QTest::addColumn<bool>("carried");
    QTest::newRow("main window: Operations > Home")
        << Before::Nothing << QString() << QString() << Act::MainHome << 0 << true;
    const auto reading = [](const char *name, const char *entry, const QMetaObject &m, Act act, int nest,
                            Before before = Before::Nothing) {
        QTest::newRow(name) << before << QString::fromLatin1(entry) << QString::fromLatin1(m.className())
                            << act << nest << false;
    };
    reading("home manager: nest 0's Home", "actionHome_Manager", homeManager::staticMetaObject, Act::NestHome,
            0);
    reading("home manager: nest 2's Home", "actionHome_Manager", homeManager::staticMetaObject, Act::NestHome,
            2);
    reading("home manager after the SMR check closed", "actionHome_Manager", homeManager::staticMetaObject,
            Act::NestHome, 0, Before::SmrCheck);
    reading("jog", "action_Jog", QJogDlg::staticMetaObject, Act::Jog, -1);
    reading("diagnosis window", "action_Diagnosis", DiagnosisWnd::staticMetaObject, Act::Look, -1);
    reading("real-time data", "actionRtdata", realtimedatadlg::staticMetaObject, Act::Look, -1);
    reading("dynamic data", "actionDynamic_Data", dynamicDataDlg::staticMetaObject, Act::Look, -1);
    reading("data logging", "actionData_Logging", DataLoggingClass::staticMetaObject, Act::Look, -1);
    reading("about the tracker", "action_About", AboutDlg::staticMetaObject, Act::Look, -1);
    reading("about the software", "actionAbout_Software", aboutZuqa::staticMetaObject, Act::Look, -1);
    reading("configuration", "action_Configuration", configuration::staticMetaObject, Act::Look, -1);
}

// The SMR stands on T1 while a window is in front: it homes the tracker to
// a nest, jogs it away, or only shows what it reads. A person holds the SMR
// into the nest only for a Home from the main window (or a page with an
// entry); a window that only reads or sets up the tracker moves nothing,
// and the operator writes nothing, over the whole span.
void TestPageOperator::whatTheWindowInFrontMoves()
{
    QFETCH(Before, before);
    QFETCH(QString, entry);
    QFETCH(QString, className);
    QFETCH(Act, act);
    QFETCH(int, nest);
    QFETCH(bool, carried);
    QVERIFY(openOperatorRig(kHome));
    MainWindow &w = *window;
    if (before == Before::SmrCheck) {
        bool reached = false;
        drive::WhenShown<SMRCheckWzd> driver(w, [&](SMRCheckWzd *wz) { reached = smrCheckToItsPicks(wz); });
        mwtest::act(w, "actionSMR_Check")->trigger();
        QVERIFY(driver.ran() && reached);
        QVERIFY(!w.findChild<SMRCheckWzd *>());
        // The check homes as it closes.
        QVERIFY(pass(kSpan));
        QCOMPARE(demoOperator->shownPage(), static_cast<QWidget *>(&w));
    }
    // Carried there by hand, the tracker following.
    sim().applyPlacement(zemsim::Placement::atTarget("T1"));
    QVERIFY(pass(kStep));
    QVERIFY(sim().tracking());
    const uint64_t from = mark();

    // What the operator reads in front, and whether it has an entry for it.
    QStringList seenIn;
    const auto read = [&] {
        if (!looked())
            return false;
        QWidget *page = demoOperator->shownPage();
        seenIn << QString::fromLatin1(page ? page->metaObject()->className() : "none")
               << (demoOperator->shownEntry() ? QStringLiteral("an entry") : QStringLiteral("no entry"));
        return true;
    };
    bool watched = false;
    if (act == Act::MainHome) {
        QVERIFY(read());
        mwtest::act(w, "action_Home")->trigger();
        watched = pass(kSpan);
    } else {
        QVERIFY(inWindow(qPrintable(entry), qPrintable(className), [&](QWidget &shown) {
            if (!read())
                return;
            if (act == Act::NestHome) {
                auto &d = static_cast<homeManager &>(shown);
                utility::select(d, utility::row(d, 1, nest));
                utility::click(d, "homeButton");
            } else if (act == Act::Jog) {
                auto &d = static_cast<QJogDlg &>(shown);
                utility::part<QDoubleSpinBox>(d, "azAngle")->setValue(30);
                utility::part<QDoubleSpinBox>(d, "elAngle")->setValue(10);
                utility::click(d, "jogButton");
            }
            watched = pass(kSpan);
        }));
        // And once it has closed.
        watched = watched && pass(kSpan);
    }
    QVERIFY(watched);
    QCOMPARE(seenIn, (QStringList{carried ? QStringLiteral("MainWindow") : className,
                                  carried ? QStringLiteral("an entry") : QStringLiteral("no entry")}));
    QCOMPARE(mwtest::callsSince(sim(), "Home", from), act == Act::MainHome || act == Act::NestHome ? 1 : 0);
    if (carried) {
        QCOMPARE(sim().smrNest(), nest);
        const QStringList lines = operatorLines(from);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("SMR into nest %1, seated").arg(nest)),
                 qPrintable(lines[0]));
    } else {
        QVERIFY2(onTarget("T1"), qPrintable(where()));
        QCOMPARE(operatorLines(from), QStringList());
    }
}

void TestPageOperator::actsOnceReadAndHeld_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("homes");
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("place");
    QTest::newRow("temperature compensation, shown with the tracker on the SMR")
        << "actionTemperature_Comp" << QString::fromLatin1(TempCompStart::staticMetaObject.className())
        << false << "SMR to atc"
        << "on atc";
    QTest::newRow("SMR check's picks in the nest, after the home Next starts")
        << "actionSMR_Check" << QString::fromLatin1(SMRCheckWzd::staticMetaObject.className()) << true
        << "SMR turned to roll 0, tilt 0"
        << "in nest 0";
}

// A page's first act: not before the operator has read the page, nor while
// a home the page starts runs, nor before the tracker has held the SMR for
// the moment a person takes after it; then at once, and once.
void TestPageOperator::actsOnceReadAndHeld()
{
    QFETCH(QString, entry);
    QFETCH(QString, className);
    QFETCH(bool, homes);
    QFETCH(QString, act);
    QFETCH(QString, place);
    QVERIFY(openOperatorRig(kHome));
    QString failure = QStringLiteral("not run");
    const uint64_t from = mark();
    const auto inside = [&](QWidget &shown) {
        failure.clear();
        const auto fail = [&](const QString &why) { failure = why; };
        if (auto *wz = qobject_cast<SMRCheckWzd *>(&shown)) {
            wz->inputPage()->findChild<QTextEdit *>(QStringLiteral("inputSMRSerialNo"))->setPlainText("SN-1");
            if (!drive::next(wz) || wz->currentId() != 1)
                return fail(QStringLiteral("no pick page"));
        }
        QWidget *page =
            qobject_cast<QWizard *>(&shown) ? qobject_cast<QWizard *>(&shown)->currentPage() : &shown;
        if (!looked() || demoOperator->shownPage() != page)
            return fail(QStringLiteral("the operator does not read the page"));
        const auto acts = [&] { return operatorLines(from); };
        if (homes) {
            if (mwtest::callsSince(sim(), "Home", from, 0) != 1 || sim().tracking())
                return fail(QStringLiteral("no home running"));
            if (!passUntil([&] { return sim().tracking(); }, kSpan))
                return fail(QStringLiteral("the home did not end: the SMR is ") + where());
            if (!acts().isEmpty())
                return fail(QStringLiteral("acted while the home ran: ") + acts().join(QLatin1String("; ")));
        }
        if (!pass(kShort) || !acts().isEmpty())
            return fail(QStringLiteral("acted %1 s after it could: %2")
                            .arg(kShort)
                            .arg(acts().join(QLatin1String("; "))));
        if (!pass(kPast) || acts() != QStringList{act})
            return fail(QStringLiteral("%1 s after it could: %2")
                            .arg(kShort + kPast)
                            .arg(acts().join(QLatin1String("; "))));
        if (!pass(kSpan) || acts() != QStringList{act})
            return fail(QStringLiteral("acted again: ") + acts().join(QLatin1String("; ")));
        if (where() != place)
            return fail(QStringLiteral("the SMR is ") + where());
    };
    QVERIFY(inWindow(qPrintable(entry), qPrintable(className), inside));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The ADM verification or calibration from its menu entry, on its page of
// manual or stable-point picks along the rail; null when it did not get there.
QWizard *TestPageOperator::railPage(bool calibration, bool stablePoints)
{
    MainWindow &w = *window;
    mwtest::act(w, calibration ? "action_ADMLinear" : "actionADM_Verification")->trigger();
    // The calibration opens once the main window's home has ended.
    QWidget *const &kept = calibration ? w.admLinearWizard : w.admVerifyWizard;
    if (!passUntil([&] { return sim().tracking(); }, kSpan) ||
        !progress::waitFor([&] { return kept && kept->isVisible(); }, drive::stepMs))
        return nullptr;
    auto *wz = qobject_cast<QWizard *>(kept);
    if (calibration)
        wz->findChild<QSpinBox *>(QStringLiteral("measurePt"))->setValue(5);
    wz->findChild<QRadioButton *>(stablePoints ? QStringLiteral("stablePt") : QStringLiteral("manualPick"))
        ->click();
    return drive::next(wz) && wz->currentId() == (stablePoints ? 2 : 1) ? wz : nullptr;
}

void TestPageOperator::railPageMovesOncePerPoint_data()
{
    QTest::addColumn<bool>("calibration");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("ADM verification") << false << "rail2000"
                                      << "rail4000";
    QTest::newRow("ADM linear calibration") << true << "rail2000"
                                            << "rail6000";
}

// On a page of manual picks the operator carries the SMR out of the nest
// to the first mark, once, and on to the next mark once the page has taken
// its point there, once. When the page has homed after the beam was lost,
// the SMR held into the nest meanwhile, it carries it out to that mark again.
void TestPageOperator::railPageMovesOncePerPoint()
{
    QFETCH(bool, calibration);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVERIFY(openOperatorRig(kHome));
    const uint64_t from = mark();
    QWizard *wz = railPage(calibration);
    QVERIFY(wz);
    auto *page = qobject_cast<AdmPickPage *>(wz->currentPage());
    QVERIFY(page);
    const QString to = QStringLiteral("SMR to ");
    QVERIFY2(passUntil([&] { return onTarget(first.toStdString()); }, kSpan), qPrintable(where()));
    QVERIFY(pass(kSpan));
    QCOMPARE(operatorLines(from), QStringList{to + first});

    wz->button(QWizard::CustomButton2)->click();
    QVERIFY(progress::waitWhileProgressing([&] { return page->lastCollected == 1; },
                                           [&] { return demoOperator->looks(); }));
    QVERIFY2(passUntil([&] { return onTarget(second.toStdString()); }, kSpan), qPrintable(where()));
    QVERIFY(pass(kSpan));
    QCOMPARE(operatorLines(from), (QStringList{to + first, to + second}));

    // Lost: the page homes at its next tick, the tracker's clock standing till then.
    const uint64_t lost = mark();
    sim().breakBeam(true, kStep / 2);
    QVERIFY(progress::waitWhileProgressing([&] { return mwtest::callsSince(sim(), "Home", lost, 0) > 0; },
                                           [&] { return demoOperator->looks(); }));
    QCOMPARE(sim().smrNest(), 0);
    passUntil([&] { return operatorLines(lost).size() >= 2; }, kSpan);
    QVERIFY(pass(kSpan));
    const QStringList again = operatorLines(lost);
    QVERIFY2(
        again.size() == 2 && onTarget(second.toStdString()),
        qPrintable(QStringLiteral("the SMR is %1 after: %2").arg(where(), again.join(QLatin1String("; ")))));
    QCOMPARE(again.size(), 2);
    QVERIFY2(again[0].startsWith(QLatin1String("SMR into nest 0, seated")), qPrintable(again[0]));
    QCOMPARE(again[1], to + second);
    QVERIFY2(onTarget(second.toStdString()), qPrintable(where()));
    QCOMPARE(page->lastCollected, 1);
}

void TestPageOperator::leftOnItsPlaceWhenThePageHides_data()
{
    QTest::addColumn<Walk>("walk");
    QTest::addColumn<QString>("place");
    QTest::newRow("the dynamic measurement's tour of the places") << Walk::Tour << "T1";
    QTest::newRow("the ADM verification's walk along the rail, on the real clock")
        << Walk::Rail << "rail4000";
    QTest::newRow("the stable-point ADM verification's lift off the first mark") << Walk::Lift << "rail2000";
}

// The operator walks the SMR for a page, or lifts it off its place; the
// page's window is closed on the way. Once the operator sees the main
// window it sets the SMR down on the place the page last asked for (where
// the tour ends), and there it stays.
void TestPageOperator::leftOnItsPlaceWhenThePageHides()
{
    QFETCH(Walk, walk);
    QFETCH(QString, place);
    QVERIFY(openOperatorRig(kHome, [walk](zemsim::Control &c) {
        if (walk == Walk::Tour)
            c.setCaptureTimeScale(1.0); // the stream takes the tracker's time
        else
            c.setTimeMode(zemsim::TimeMode::RealTime, walk == Walk::Lift ? 4.0 : 1.0);
    }));
    const uint64_t from = mark();
    // The SMR on its way: it moves while the page shows.
    const auto walking = [&](const char *line) {
        if (!passUntil([&] { return !operatorLines(from, line).isEmpty(); }, kSpan))
            return QStringLiteral("no walk: the SMR is ") + where();
        const zemsim::Vec3 at = sim().smrPosition();
        if (!passUntil([&] { return apart(sim().smrPosition(), at) > 100; }, kSpan))
            return QStringLiteral("the SMR does not move");
        return QString();
    };
    QString failure = QStringLiteral("not run");
    if (walk == Walk::Tour) {
        QVERIFY(inWindow("actionDynamic", datacollection::dynamicWzd::staticMetaObject.className(),
                         [&](QWidget &shown) {
                             auto *wz = static_cast<QWizard *>(&shown);
                             failure = QStringLiteral("intro page");
                             if (!measure::introduce(wz, {QStringLiteral("2000"), QStringLiteral("100")}) ||
                                 !drive::waitEnabled(measure::custom(wz)))
                                 return;
                             measure::custom(wz)->click();
                             failure = walking("SMR carried round the places");
                         }));
    } else {
        QWizard *wz = railPage(false, walk == Walk::Lift);
        QVERIFY(wz);
        auto *page = qobject_cast<AdmPickPage *>(wz->currentPage());
        if (walk == Walk::Lift) {
            // Shown with the SMR in the nest: the page has not watched the
            // beam long enough to take the first mark when the SMR gets there.
            const QString lifted = QStringLiteral("SMR lifted off ") + place;
            failure = passUntil([&] { return operatorLines(from).contains(lifted); }, 4 * kPatience)
                          ? QString()
                          : QStringLiteral("not lifted: ") + operatorLines(from).join(QLatin1String("; "));
        } else {
            QVERIFY(passUntil([&] { return onTarget("rail2000") && sim().tracking(); }, kSpan));
            wz->button(QWizard::CustomButton2)->click();
            QVERIFY(progress::waitWhileProgressing([&] { return page->lastCollected == 1; },
                                                   [&] { return demoOperator->looks(); }));
            failure = walking("SMR along to rail4000");
        }
        wz->button(QWizard::CancelButton)->click();
        QVERIFY(!wz->isVisible());
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(progress::waitWhileProgressing([&] { return demoOperator->shownPage() == window; },
                                           [&] { return demoOperator->looks(); }));
    QVERIFY2(onTarget(place.toStdString()), qPrintable(where()));
    const zemsim::Vec3 down = sim().smrPosition();
    QVERIFY(pass(kSpan));
    QVERIFY2(apart(sim().smrPosition(), down) < 1e-6,
             qPrintable(QStringLiteral("%1 mm on").arg(apart(sim().smrPosition(), down))));
    QCOMPARE(operatorLines(from).last(), QStringLiteral("SMR set down on ") + place);
}

// The picks of a birdbath page, each with the SMR where the page's
// readouts ask for it: "TARGET #1" (first) while only the first readout
// prompts, "TARGET #2" (second) while only the second does. Empty, or what
// went wrong.
QString TestPageOperator::pickWhereAsked(QWizard *wz, QWizard::WizardButton pick, int picks,
                                         const char *first, const char *second)
{
    QWizardPage *page = wz->currentPage();
    auto *one = page->findChild<TextWidget *>(QStringLiteral("trk1Val"));
    auto *two = page->findChild<TextWidget *>(QStringLiteral("trk2Val"));
    const auto prompts = [&] { return one->text + QLatin1Char('|') + two->text; };
    for (int k = 0; k < picks; ++k) {
        const bool firstAsked = !one->text.isEmpty() && two->text.isEmpty();
        const bool secondAsked = one->text.isEmpty() && !two->text.isEmpty();
        if (firstAsked == secondAsked)
            return QStringLiteral("page %1, pick %2: the readouts ask for no target (%3)")
                .arg(wz->currentId())
                .arg(k + 1)
                .arg(prompts());
        const char *asked = firstAsked ? first : second;
        // A measuring page takes each sample at its poll; the operator moves
        // on once it has.
        if (wz->currentId() == 3 || wz->currentId() == 6 || wz->currentId() == 10) {
            if (!progress::waitWhileProgressing([&] { return int(sim().capture().committed) >= k; },
                                                [&] { return demoOperator->looks(); }))
                return QStringLiteral("page %1: sample %2 not taken").arg(wz->currentId()).arg(k);
        }
        passUntil([&] { return onTarget(asked) && sim().tracking(); }, kPatience);
        if (!onTarget(asked) || !sim().tracking())
            return QStringLiteral("page %1, pick %2 asks for %3 (%4): the SMR is %5, %6")
                .arg(wz->currentId())
                .arg(k + 1)
                .arg(QLatin1String(asked), prompts(), where(),
                     sim().tracking() ? QStringLiteral("followed") : QStringLiteral("not followed"));
        // As a user, who sees the readings show the SMR there before picking:
        // the page's own read of the tracker after the move.
        const uint64_t there = mark();
        if (!progress::waitWhileProgressing([&] { return guiReadsSince(there) > 0; },
                                            [&] { return demoOperator->looks(); }))
            return QStringLiteral("page %1 reads the tracker no more").arg(wz->currentId());
        // A pick the page refuses (one is still pending) changes nothing: again.
        const QString before = prompts();
        if (!progress::waitWhileProgressing(
                [&] {
                    if (prompts() == before && wz->button(pick)->isEnabled())
                        wz->button(pick)->click();
                    return prompts() != before;
                },
                [&] { return demoOperator->looks(); }))
            return QStringLiteral("page %1: pick %2 not taken").arg(wz->currentId()).arg(k + 1);
    }
    return drive::next(wz) ? QString() : QStringLiteral("page %1: Next not enabled").arg(wz->currentId());
}

void TestPageOperator::picksWhereTheReadoutAsks_data()
{
    QTest::addColumn<bool>("scaleBar");
    QTest::newRow("conventional: outside and inside, alignment and measurement") << false;
    QTest::newRow("scale bar: alignment and measurement") << true;
}

// Every pick of the birdbath calibration, from its menu entry: the operator
// sets the SMR on the target the page's readouts name, and the measuring
// pages' targets alternate with the prompts.
void TestPageOperator::picksWhereTheReadoutAsks()
{
    QFETCH(bool, scaleBar);
    QVERIFY(openOperatorRig(kHome));
    QString failure = QStringLiteral("not run");
    const auto inside = [&](QWidget &shown) {
        auto *wz = static_cast<QWizard *>(&shown);
        const auto fail = [&](const QString &why) { failure = why; };
        wz->page(0)
            ->findChild<QRadioButton *>(scaleBar ? QStringLiteral("radScalebar")
                                                 : QStringLiteral("radConventional"))
            ->click();
        if (!drive::next(wz) || !drive::next(wz))
            return fail(QStringLiteral("set-up pages"));
        if (scaleBar) {
            wz->page(8)->findChild<QPlainTextEdit *>(QStringLiteral("inputDist"))->setPlainText("2300");
            if (!drive::next(wz) || wz->currentId() != 9)
                return fail(QStringLiteral("bar length page"));
            failure = pickWhereAsked(wz, QWizard::CustomButton1, 2, "bar1", "bar2");
            if (failure.isEmpty())
                failure = pickWhereAsked(wz, QWizard::CustomButton3, 2, "bar1", "bar2");
        } else {
            failure = pickWhereAsked(wz, QWizard::CustomButton1, 2, "T1", "T2");
            if (failure.isEmpty())
                failure = pickWhereAsked(wz, QWizard::CustomButton2, 6, "T1", "T2");
            if (failure.isEmpty() && (!drive::next(wz) || wz->currentId() != 5))
                failure = QStringLiteral("comments page");
            if (failure.isEmpty())
                failure = pickWhereAsked(wz, QWizard::CustomButton1, 2, "T1", "T2");
            if (failure.isEmpty())
                failure = pickWhereAsked(wz, QWizard::CustomButton3, 6, "T1", "T2");
        }
        if (failure.isEmpty() && wz->currentId() != 11)
            failure = QStringLiteral("page %1, not the result").arg(wz->currentId());
    };
    QVERIFY(inWindow("actionBirdbath", birdbathwzd::staticMetaObject.className(), inside));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPageOperator::stablePointsFromTheFirstMark_data()
{
    QTest::addColumn<bool>("calibration");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("ADM verification") << false << QStringList{"rail2000", "rail4000"};
    QTest::newRow("ADM linear calibration") << true << QStringList{"rail2000", "rail6000"};
}

// A page that takes each point once the SMR comes to rest, shown with the
// SMR in the nest: the operator carries it to the first mark before the
// page has watched the beam long enough to take a point there; it sets the
// SMR down at that mark again until the page has, so the table's rows are
// the marks in their order from the first, each at its range from the
// tracker.
void TestPageOperator::stablePointsFromTheFirstMark()
{
    QFETCH(bool, calibration);
    QFETCH(QStringList, marks);
    QVERIFY(openOperatorRig(kHome));
    QWizard *wz = railPage(calibration, true);
    QVERIFY(wz);
    auto *page = qobject_cast<AdmPickPage *>(wz->currentPage());
    QVERIFY(page);
    auto *table = page->findChild<QTableWidget *>();
    QVERIFY(table);
    const int rows = int(marks.size());
    // Beyond the operator's patience at each mark, a lift and the page's rest.
    QVERIFY2(passUntil([&] { return page->lastCollected >= rows; }, rows * 4 * kPatience),
             qPrintable(QStringLiteral("%1 points, the SMR %2: %3")
                            .arg(page->lastCollected)
                            .arg(where(), operatorLines().join(QLatin1String("; ")))));
    const zemsim::Vec3 tracker = sim().stationPosition();
    for (int k = 0; k < rows; ++k) {
        const double range = apart(tracker, sim().targetPosition(marks[k].toStdString()));
        const QTableWidgetItem *ifm = table->item(k, 0);
        QVERIFY(ifm);
        QVERIFY2(std::fabs(ifm->text().toDouble() - range) < 1.0,
                 qPrintable(QStringLiteral("row %1: %2 mm, %3 at %4 mm")
                                .arg(k + 1)
                                .arg(ifm->text().trimmed(), marks[k])
                                .arg(range, 0, 'f', 3)));
    }
}

// A tracker that refuses every trigger, the stable-point page shown with
// the SMR in the nest: at the first mark the page takes no point, so the
// operator lifts the SMR off and sets it down again, three times, then
// leaves it there as a person would; the page tells the refusal once,
// however many points it asked for.
void TestPageOperator::refusedPointsTriedAFewTimes()
{
    constexpr int kTries = 3;
    QVERIFY(openOperatorRig(kHome));
    sim().failNext("TrackerCommandTrigger", ZS_INJECTED, -1);
    const uint64_t from = mark();
    QWizard *wz = railPage(false, true);
    QVERIFY(wz);
    const QString lifted = QStringLiteral("SMR lifted off rail2000");
    const auto lifts = [&] { return int(operatorLines(from).filter(lifted).size()); };
    QVERIFY2(passUntil([&] { return lifts() == kTries; }, 2 * kTries * kPatience),
             qPrintable(operatorLines(from).join(QLatin1String("; "))));
    // Beyond the patience a person has at a place, twice over.
    QVERIFY(pass(3 * kPatience));
    QCOMPARE(lifts(), kTries);
    QVERIFY2(onTarget("rail2000"), qPrintable(where()));
    int triggers = 0;
    for (const zemsim::JournalEntry &e : sim().journal())
        triggers += e.seq > from && mwtest::sameCall(e.name, "TrackerCommandTrigger");
    QVERIFY2(triggers >= kTries, qPrintable(QString::number(triggers)));
    QCOMPARE(services->prompts().messageTexts().filter(QStringLiteral("Taking the point failed")).size(), 1);
}

// Sigma points averaged over 10 s, the longest the intro allows: the page
// takes each as the SMR comes to rest, and the operator waits for the
// first of them longer than its patience at a place. It neither lifts nor
// moves the SMR while a point is being averaged, so every result lies
// where the SMR rested through it.
void TestPageOperator::longSigmaSamplesUntouched()
{
    constexpr int kPoints = 4;
    QVERIFY(openOperatorRig(kHome, [](zemsim::Control &c) { c.setCaptureTimeScale(1.0); }));
    const uint64_t from = mark();
    QString failure = QStringLiteral("not run");
    std::vector<zemsim::Vec3> results;
    QVERIFY(
        inWindow("actionSigmaMeasurement", datacollection::sigmaWzd::staticMetaObject.className(),
                 [&](QWidget &shown) {
                     auto *wz = static_cast<QWizard *>(&shown);
                     if (!measure::introduce(wz, {QStringLiteral("3"), QStringLiteral("10")}) ||
                         !drive::waitEnabled(measure::custom(wz)))
                         return void(failure = QStringLiteral("intro page"));
                     auto *page = static_cast<datacollection::sigmaMeasure *>(wz->currentPage());
                     measure::custom(wz)->click();
                     if (!passUntil([&] { return page->resultCount() >= kPoints; }, kPoints * 4 * kPatience))
                         return void(failure = QStringLiteral("%1 results").arg(page->resultCount()));
                     for (const datacollection::SigmaCsv::Result &r : page->results())
                         results.push_back({r.x, r.y, r.z});
                     failure.clear();
                 }));
    const QString journal = operatorLines(from).join(QLatin1String("; "));
    QVERIFY2(failure.isEmpty(), qPrintable(failure + QLatin1String(": ") + journal));
    const samplejournal::Reading r = samplejournal::read(sim().journal(), from);
    const QStringList inside = samplejournal::movesInsideSamples(r);
    QVERIFY2(inside.isEmpty(), qPrintable(inside.join(QLatin1String("; ")) + QLatin1String(": ") + journal));
    for (const zemsim::Vec3 &p : results) {
        const double off = samplejournal::fromNearestRest(r, p);
        QVERIFY2(off < 1.0, qPrintable(QStringLiteral("%1 %2 %3 lies %4 mm from where the SMR rested: %5")
                                           .arg(p.x)
                                           .arg(p.y)
                                           .arg(p.z)
                                           .arg(off)
                                           .arg(journal)));
    }
}

// The static measurement on the real clock, each sample averaged over a
// second: the page takes points as the SMR comes to rest, and the user
// presses Trigger as the SMR comes to rest on the second and the fourth
// place, before the page's own. The operator takes the SMR round the
// places in their order from the first, never moves it while a sample is
// taken, and leaves it where it is once the collection is complete: every
// point in the file sits on a place, the first on T1.
void TestPageOperator::staticPointsOnTheirStands()
{
    QVERIFY(openOperatorRig(kHome, [](zemsim::Control &c) {
        c.setTimeMode(zemsim::TimeMode::RealTime, 2.0);
        c.setCaptureTimeScale(1.0);
        measure::exact(c);
        zemsim::NoiseSettings noise = c.noise();
        noise.seating = zemsim::NoiseSettings{}.seating;
        c.setNoise(noise);
    }));
    const QString path = services->filePath(QStringLiteral("static.csv"));
    services->prompts().queueSaveFileName(path);
    const std::vector<std::string> places{"T1", "away", "T2", "far"};
    constexpr int kPoints = 4;
    QString failure = QStringLiteral("not run");
    QStringList pressedAt;
    uint64_t completed = 0;
    zemsim::Vec3 left;
    const auto inside = [&](QWidget &shown) {
        auto *wz = static_cast<QWizard *>(&shown);
        if (!measure::introduce(wz, {QStringLiteral("4"), QStringLiteral("1")}))
            return void(failure = QStringLiteral("intro page"));
        auto *page = qobject_cast<datacollection::staticMeasure *>(wz->currentPage());
        // At rest: where it was at the last look, the clock having moved on.
        zemsim::Vec3 was = sim().smrPosition();
        double wasAt = sim().now();
        const auto resting = [&] {
            const zemsim::Vec3 at = sim().smrPosition();
            const double now = sim().now();
            const bool still = now > wasAt && apart(at, was) < 1e-9;
            was = at;
            wasAt = now;
            return still;
        };
        const bool full = progress::waitWhileProgressing(
            [&] {
                const bool still = resting();
                for (const char *place : {"away", "far"})
                    if (still && !pressedAt.contains(QLatin1String(place)) && onTarget(place) &&
                        std::isinf(sim().nextSampleDue()) && measure::custom(wz)->isEnabled()) {
                        measure::custom(wz)->click();
                        pressedAt << QLatin1String(place);
                    }
                return page->fifoCount() >= kPoints;
            },
            [&] { return demoOperator->looks(); });
        if (!full)
            return void(failure = QStringLiteral("%1 points").arg(page->fifoCount()));
        // The trigger that completed the collection.
        int triggers = 0;
        for (const zemsim::JournalEntry &e : sim().journal())
            if (mwtest::sameCall(e.name, "TrackerCommandTrigger") && e.result == 0 && ++triggers == kPoints)
                completed = e.seq;
        left = sim().smrPosition();
        if (!pass(kSpan))
            return void(failure = QStringLiteral("the operator stopped looking"));
        if (page->countBox()->text() != QLatin1String("Static data collection complete"))
            return void(failure = page->countBox()->text());
        failure.clear();
        measure::save(wz);
    };
    QVERIFY(inWindow("actionStatic_Measurement", datacollection::staticWzd::staticMetaObject.className(),
                     inside));
    const QString journal = operatorLines().join(QLatin1String("; "));
    QVERIFY2(failure.isEmpty(), qPrintable(failure + QLatin1String(": ") + journal));
    QVERIFY2(completed > 0, qPrintable(journal));
    QCOMPARE(operatorLines(completed), QStringList());
    QVERIFY2(apart(sim().smrPosition(), left) < 1e-9, qPrintable(where()));
    QVERIFY2(!pressedAt.isEmpty(), qPrintable(journal));

    const QStringList rows = measure::lines(path);
    QCOMPARE(rows.size(), kPoints + 1);
    std::size_t route = 0;
    for (int k = 0; k < kPoints; ++k) {
        const QStringList f = measure::fields(rows[k + 1]);
        const zemsim::Vec3 point{f[4].toDouble(), f[5].toDouble(), f[6].toDouble()};
        // Within the seating scatter of a place, and that place no earlier
        // on the way round than the last point's.
        std::size_t on = places.size();
        for (std::size_t i = 0; i < places.size(); ++i)
            if (apart(point, sim().targetPosition(places[i])) < 0.02)
                on = i;
        QVERIFY2(on < places.size() && on >= route && (k > 0 || on == 0),
                 qPrintable(QStringLiteral("point %1 (%2) after %3; the operator: %4")
                                .arg(k + 1)
                                .arg(rows[k + 1], QString::fromStdString(places[route]), journal)));
        route = on;
    }
}

// The user presses Trigger while the operator walks the SMR from T1 to
// the next place: the operator holds the SMR still where it is from then
// until the sample is in, then walks on to that place.
void TestPageOperator::staticSampleHoldsTheWalk()
{
    QVERIFY(openOperatorRig(kHome, [](zemsim::Control &c) {
        c.setTimeMode(zemsim::TimeMode::RealTime, 2.0);
        c.setCaptureTimeScale(1.0);
        measure::exact(c);
    }));
    constexpr int kPoints = 4;
    QString failure = QStringLiteral("not run");
    uint64_t pressed = 0;
    std::vector<zemsim::Vec3> held;
    const auto inside = [&](QWidget &shown) {
        auto *wz = static_cast<QWizard *>(&shown);
        if (!measure::introduce(wz, {QString::number(kPoints), QStringLiteral("1")}))
            return void(failure = QStringLiteral("intro page"));
        auto *page = qobject_cast<datacollection::staticMeasure *>(wz->currentPage());
        const zemsim::Vec3 t1 = sim().targetPosition("T1"), away = sim().targetPosition("away");
        const bool full = progress::waitWhileProgressing(
            [&] {
                const bool pending = !std::isinf(sim().nextSampleDue());
                const zemsim::Vec3 at = sim().smrPosition();
                // Until the sample pressed for is in.
                if (pressed && pending && page->fifoCount() == 1 &&
                    !operatorLines(pressed, "SMR held still").isEmpty())
                    held.push_back(at);
                if (!pressed && !pending && page->fifoCount() == 1 && apart(at, t1) > 100 &&
                    apart(at, away) > 100) {
                    pressed = mark();
                    measure::custom(wz)->click();
                }
                return page->fifoCount() >= kPoints;
            },
            [&] { return demoOperator->looks(); });
        if (!full)
            return void(failure = QStringLiteral("%1 points").arg(page->fifoCount()));
        failure.clear();
    };
    QVERIFY(inWindow("actionStatic_Measurement", datacollection::staticWzd::staticMetaObject.className(),
                     inside));
    const QString journal = operatorLines().join(QLatin1String("; "));
    QVERIFY2(failure.isEmpty(), qPrintable(failure + QLatin1String(": ") + journal));
    QVERIFY2(pressed > 0, qPrintable(journal));
    // Held, then on to where it was going (the page may have taken a point
    // where the SMR held still, as it does wherever the SMR rests).
    const QStringList after = operatorLines(pressed);
    QVERIFY2(after.size() >= 2 && after[0] == QLatin1String("SMR held still") &&
                 after[1] == QLatin1String("SMR along to away"),
             qPrintable(journal));
    QVERIFY(!held.empty());
    for (const zemsim::Vec3 &p : held)
        QVERIFY2(apart(p, held.front()) < 1e-9,
                 qPrintable(QStringLiteral("%1 mm on").arg(apart(p, held.front()))));
}

QTEST_MAIN(TestPageOperator)
#include "tst_pageoperator.moc"

// The user already carries the SMR round the places as the dynamic stream
// starts: the operator, reading the page, starts no tour of its own, so the
// stream records the user's path alone, however late it reads the page.
void TestPageOperator::dynamicStreamLeavesACarryAlone()
{
    QVERIFY(openOperatorRig(kHome, [](zemsim::Control &c) { c.setCaptureTimeScale(1.0); }));
    QString failure = QStringLiteral("not run");
    uint64_t from = 0;
    std::vector<zemsim::Vec3> tour;
    QVERIFY(inWindow("actionDynamic", datacollection::dynamicWzd::staticMetaObject.className(),
                     [&](QWidget &shown) {
                         auto *wz = static_cast<QWizard *>(&shown);
                         failure = QStringLiteral("intro page");
                         if (!measure::introduce(wz, {QStringLiteral("2000"), QStringLiteral("100")}) ||
                             !drive::waitEnabled(measure::custom(wz)))
                             return;
                         sim().seatSmrAtTarget("T1");
                         failure = QStringLiteral("not tracking at T1");
                         if (!passUntil([&] { return sim().tracking(); }, kSpan))
                             return;
                         for (const char *place : {"away", "T2", "far", "T1"})
                             tour.push_back(sim().targetPosition(place));
                         from = mark();
                         sim().moveSmr(tour, 100.0);
                         measure::custom(wz)->click();
                         // Read by the operator well past its reaction, the
                         // stream running and the user still walking.
                         failure = QStringLiteral("the stream or the walk ended early");
                         if (!pass(kSpan) || !sim().smrWalking() || !sim().capture().armed)
                             return;
                         failure.clear();
                     }));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList lines = operatorLines(from);
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1String("; "))));
}
