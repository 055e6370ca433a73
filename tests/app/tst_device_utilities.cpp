// The device utilities end to end through the main window against the
// simulated tracker: the home manager with its stored remote home, the jog
// and target search dialog, and the two about dialogs.
#include "common/languages.h"
#include "common/progresswait.h"
#include "common/windowwait.h"
#include "platform/fixedversioninfo.h"
#include "settings/aboutdlg.h"
#include "settings/aboutzuqa.h"
#include "settings/remotehomestore.h"
#include "utilitydrivers.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <QTextEdit>
#include <QtTest>
#include <cmath>
#include <cstring>

using namespace mwtest;
using namespace utility;

namespace {
// Registry key, under the current user, that holds the stored remote home as the five values X, Y,
// Z, AZ and EL; the tests read it back and check which names exist.
const QString kRemoteKey = QStringLiteral("Software\\Quornell\\Quenvalis-4\\RemoteHome");
// Expected when nothing is stored, and again after Delete has removed the stored position.
const QString kNoPosition =
    QStringLiteral("No complete remote home position is stored. Add a position and save it first.");
// Expected for every stored set that fails a check: a name missing, a NaN or infinite pattern,
// text, a number wider than 32 bits, or a value out of reach.
const QString kNotUsable =
    QStringLiteral("The stored remote home position is not usable: a value is missing, is not one this "
                   "program writes or is beyond the reach of any tracker. Add a position and save it again.");
// Expected when Add is pressed while the beam is broken and the sampler reports a distance error.
const QString kNotTracking =
    QStringLiteral("The tracker is not in tracking mode or the distance is not good.\nPlease check.");
// The guard's text when no tracker is connected. It covers Add after disconnecting, and the jog
// and About entries on a window that never connected.
const QString kNoTracker = QStringLiteral("No ZEM instrument is connected.");

// What the tracker reports now, in its own units.
REALTIME_INFO reading(MainWindow &window)
{
    // Cleared before the read, so the result never depends on what the uninitialised struct held.
    REALTIME_INFO rt;
    rt.clear();
    window.device->getRTData(rt);
    return rt;
}

// The registry keeps each coordinate as the 32-bit pattern of its float, so the read is compared
// with RemoteHomeStore::bitsOf and not with the number. A missing or unconvertible value reads as
// 0 through toUInt.
quint32 storedBits(TestServices &services, const char *name)
{
    return services.registry().value(RegistryStore::CurrentUser, kRemoteKey, QLatin1String(name)).toUInt();
}

// The simulator's record of the argument of the latest RemoteHome call, which is the position the
// library was actually given.
RESET_CARTESIAN lastRemoteHome(MainWindow &window)
{
    return sim(window).switches().lastRemoteHome;
}

} // namespace

// Each test opens fresh services in init and closes everything in cleanup. Each test then builds
// its own window, connected or not, through the WindowRig helpers.
class TestDeviceUtilities : public QObject, public WindowRig {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void remoteHomeInMillimetres_data();
    void remoteHomeInMillimetres();
    void storedPositionComesBackNextRun();
    void unusableStoredValuesAreNeverSent_data();
    void unusableStoredValuesAreNeverSent();
    void goHomeSendsTheRowAsItStands();
    void goHomeToEachNest_data();
    void goHomeToEachNest();
    void buttonsFollowTheCurrentRow();
    void homeManagerShowsWholeTexts_data();
    void homeManagerShowsWholeTexts();
    void addRefusedWithoutTracking();
    void deleteRemovesTheStoredPosition();
    void deleteRefusedByTheRegistryIsSaid();
    void saveRefusedByTheRegistry();
    void refusedHomeShowsTheLibraryMessage();

    void jogRecords_data();
    void jogRecords();
    void jogStepSizes();
    void jogRefusalInStatusBar();
    void searchRefusalShowsLibraryMessage();
    void jogAndTargetSearchAreShown();

    void aboutSoftware_data();
    void aboutSoftware();
    void aboutTracker_data();
    void aboutTracker();
    void aboutTrackerNeedsTracker();

private:
    MainWindow &connected(std::function<void(zemsim::Control &)> configure = {});
    // Adds the live position and saves it; the tracker tracks the SMR in nest 0.
    void addAndSave(homeManager &dialog);
};

void TestDeviceUtilities::init()
{
    // No window is built here, because some tests configure the simulator before connecting and
    // others need a window without a tracker.
    openServices();
}

void TestDeviceUtilities::cleanup()
{
    closeAll();
}

MainWindow &TestDeviceUtilities::connected(std::function<void(zemsim::Control &)> configure)
{
    buildWindow(std::move(configure));
    // QVERIFY returns from the function it sits in, which cannot be done from one that returns a
    // reference. Inside the lambda, a failure only ends the lambda: it is recorded, and *window is
    // still returned.
    [&] {
        QVERIFY(connectAndSettle(*window));
        QVERIFY(waitForTracking(*window));
    }();
    return *window;
}

void TestDeviceUtilities::addAndSave(homeManager &dialog)
{
    // Add is offered on the group row of remote homes, row(dialog, 0). The new remote row,
    // row(dialog, 0, 0), must then be current for Save Position.
    select(dialog, row(dialog, 0));
    click(dialog, "addButton");
    // A failure here returns only from addAndSave. The calling test goes on with the failure
    // recorded.
    QVERIFY(remoteRows(dialog) > 0);
    select(dialog, row(dialog, 0, 0));
    click(dialog, "saveAutoHome");
}

// The tracker gets, and the registry keeps, millimetres whatever the display unit.
void TestDeviceUtilities::remoteHomeInMillimetres_data()
{
    // The value written to the ini as Parameters/Unit: 0 for millimetres, 1 for inches.
    QTest::addColumn<int>("unit");
    QTest::newRow("millimetres") << 0;
    QTest::newRow("inches") << 1;
}

void TestDeviceUtilities::remoteHomeInMillimetres()
{
    QFETCH(int, unit);
    // Written before the window is built, so the window reads it at start; lengthUnit confirms
    // this.
    writeIni(QStringLiteral("Parameters"), QStringLiteral("Unit"), unit);
    MainWindow &w = connected();
    QCOMPARE(w.lengthUnit, unit);
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    QCOMPARE(remoteRows(*dialog), 0);
    // A row index of -1 addresses the group row itself. Group 0 is the remote homes and group 1
    // the bird bath nests.
    QCOMPARE(cell(*dialog, 0, -1, 0), QStringLiteral("Remote Home"));
    QCOMPARE(cell(*dialog, 1, 0, 0), QStringLiteral("DefaultHome_1(1.5 inch)"));

    // Taken before Add while the tracker tracks the SMR in nest 0, so these are the values Add
    // captures.
    const REALTIME_INFO here = reading(w);
    addAndSave(*dialog);
    QCOMPARE(cell(*dialog, 0, 0, 0), QStringLiteral("RemoteHome_1"));
    // Column 1 shows X rounded to three decimals in millimetres, even with inches chosen;
    // 1234.56789 shows as 1234.568. Column 6 is the interferometer flag, and "1" here is sent as
    // IFM true.
    QCOMPARE(cell(*dialog, 0, 0, 1).toDouble(), std::round(double(here.x) * 1000) / 1000);
    QCOMPARE(cell(*dialog, 0, 0, 6), QStringLiteral("1"));
    QCOMPARE(storedBits(*services, "X"), RemoteHomeStore::bitsOf(here.x));
    QCOMPARE(storedBits(*services, "EL"), RemoteHomeStore::bitsOf(here.elevation));

    // Go Home sends the row (three decimals), Auto Home the stored values.
    click(*dialog, "homeButton");
    // Go Home sends the displayed three-decimal cells. The 0.0006 tolerance covers the 0.0005
    // rounding step plus float error.
    QVERIFY(waitForTaskEnd(w));
    QVERIFY(std::fabs(lastRemoteHome(w).Y - here.y) < 0.0006);
    // Auto Home sends the stored bit patterns, so its values compare exactly with the reading.
    click(*dialog, "autoHome");
    QVERIFY(waitForTaskEnd(w));
    const RESET_CARTESIAN sent = lastRemoteHome(w);
    QCOMPARE(sent.X, here.x);
    QCOMPARE(sent.Z, here.z);
    QCOMPARE(sent.az, here.azimuth);
    QVERIFY(sent.IFM);
    QCOMPARE(sent.flag, 1);
    // No device message was shown, so neither homing call was refused.
    QVERIFY(services->prompts().shown(ScriptedPrompts::DeviceMessage).isEmpty());
    // Back on the SMR, the interferometer counting from the position's distance.
    const REALTIME_INFO after = reading(w);
    // The tracker is back in tracking mode with the interferometer distance marked true.
    QCOMPARE(after.operationMode, int(ModeTrack));
    QVERIFY(after.trueIfm);
}

// Saved in one run, loaded as a row in the next and sent unchanged.
void TestDeviceUtilities::storedPositionComesBackNextRun()
{
    // The registry outlives closeWindow, so the second window loads what the first one saved.
    MainWindow &first = connected();
    homeManager *dialog = openHomeManager(first);
    QVERIFY(dialog);
    const REALTIME_INFO here = reading(first);
    addAndSave(*dialog);
    closeWindow();

    MainWindow &second = connected();
    dialog = openHomeManager(second);
    QVERIFY(dialog);
    QCOMPARE(remoteRows(*dialog), 1);
    QCOMPARE(cell(*dialog, 0, 0, 0), QStringLiteral("RemoteHome_1"));
    // Column 2 holds Y formatted to width 10 with three decimals; 200.5 shows as "   200.500".
    QCOMPARE(cell(*dialog, 0, 0, 2), QStringLiteral("%1").arg(double(here.y), 10, 'f', 3));
    // Saving the loaded position writes the same values back.
    services->registry().clear();
    select(*dialog, row(*dialog, 0, 0));
    click(*dialog, "saveAutoHome");
    QCOMPARE(storedBits(*services, "Z"), RemoteHomeStore::bitsOf(here.z));
    click(*dialog, "autoHome");
    QVERIFY(waitForTaskEnd(second));
    QCOMPARE(lastRemoteHome(second).Z, here.z);
    // Auto Home sends the loaded row's elevation as el, unchanged from the reading.
    QCOMPARE(lastRemoteHome(second).el, here.elevation);
}

void TestDeviceUtilities::unusableStoredValuesAreNeverSent_data()
{
    // Each map is written as registry values before the window is built. An empty message means
    // the row loads and Auto Home sends it.
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("message"); // empty: Auto Home sends the stored values
    // Five in-range floats stored as their bit patterns. Every other row changes one of them.
    const QVariantMap good{{"X", RemoteHomeStore::bitsOf(100.f)},
                           {"Y", RemoteHomeStore::bitsOf(200.f)},
                           {"Z", RemoteHomeStore::bitsOf(-50.f)},
                           {"AZ", RemoteHomeStore::bitsOf(-135.f)},
                           {"EL", RemoteHomeStore::bitsOf(-25.f)}};
    // Copies good and replaces one name. An invalid QVariant removes the name instead, which gives
    // the "missing" case.
    const auto with = [&good](const char *name, const QVariant &value) {
        QVariantMap changed = good;
        if (value.isValid())
            changed[QLatin1String(name)] = value;
        else
            changed.remove(QLatin1String(name));
        return changed;
    };
    QTest::newRow("nothing stored") << QVariantMap() << kNoPosition;
    QTest::newRow("a value missing") << with("EL", QVariant()) << kNotUsable;
    // The row names give what each IEEE 754 pattern is.
    QTest::newRow("not a number") << with("Y", 0x7fc00000u) << kNotUsable;
    QTest::newRow("infinite") << with("AZ", 0x7f800000u) << kNotUsable;
    QTest::newRow("text") << with("X", QStringLiteral("one")) << kNotUsable;
    // 4294967296 is 2^32, one more than the largest quint32.
    QTest::newRow("wider than 32 bits") << with("Z", QStringLiteral("4294967296")) << kNotUsable;
    // 1500 typed by hand reads as the bit pattern of 2.1e-42.
    QTest::newRow("millimetres typed in") << with("X", QStringLiteral("1500")) << kNotUsable;
    QTest::newRow("azimuth 1e30") << with("AZ", RemoteHomeStore::bitsOf(1e30f)) << kNotUsable;
    QTest::newRow("elevation beyond a turn") << with("EL", RemoteHomeStore::bitsOf(360.5f)) << kNotUsable;
    QTest::newRow("300 m away") << with("Y", RemoteHomeStore::bitsOf(300000.f)) << kNotUsable;
    // Values on the limits are accepted: X at -200000 mm, Y as plain 0 (the pattern of +0.0f) and
    // AZ at 360. Meanwhile 300000 mm and an elevation of 360.5 above are refused.
    QVariantMap edges = with("X", RemoteHomeStore::bitsOf(-200000.f));
    edges[QStringLiteral("Y")] = 0;
    edges[QStringLiteral("AZ")] = RemoteHomeStore::bitsOf(360.f);
    QTest::newRow("at the edges of reach") << edges << QString();
}

void TestDeviceUtilities::unusableStoredValuesAreNeverSent()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, message);
    // With an empty map nothing is written, so the key holds no values at all.
    if (!stored.isEmpty())
        services->registry().setValues(RegistryStore::CurrentUser, kRemoteKey, stored);
    MainWindow &w = connected();
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    // A row is loaded only when every check passes.
    QCOMPARE(remoteRows(*dialog), message.isEmpty() ? 1 : 0);
    // Cleared so the call count covers only the Auto Home click.
    sim(w).clearJournal();
    click(*dialog, "autoHome");
    if (message.isEmpty()) {
        QCOMPARE(calls(sim(w), "RemoteHome"), 1);
        QCOMPARE(lastRemoteHome(w).X, -200000.f);
        QCOMPARE(lastRemoteHome(w).Y, 0.f);
        QCOMPARE(lastRemoteHome(w).az, 360.f);
        return;
    }
    // The first message shown must be the one for this case.
    QCOMPARE(services->prompts().messageTexts().value(0), message);
    QCOMPARE(calls(sim(w), "RemoteHome"), 0);
    // No task started, so the wait dialog never appeared.
    QVERIFY(!w.waitDlg->isVisible());
    // Nothing is held either: Save Position has nothing to write.
    select(*dialog, row(*dialog, 0));
    click(*dialog, "saveAutoHome");
    QCOMPARE(services->registry().contains(RegistryStore::CurrentUser, kRemoteKey, QStringLiteral("EL")),
             stored.contains(QStringLiteral("EL")));
}

// Go Home takes a nest by its row and a remote row's cells as edited; Save
// Position keeps writing the position held, whichever row is chosen.
void TestDeviceUtilities::goHomeSendsTheRowAsItStands()
{
    MainWindow &w = connected();
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    addAndSave(*dialog);
    // Kept so it can be shown later that saving after an edit leaves the stored X alone.
    const quint32 savedX = storedBits(*services, "X");
    // Cleared after the save, so later counts cover only this test's homing calls.
    sim(w).clearJournal();

    // The SMR is placed in nest 1 so homing there finds a target.
    sim(w).placeSmrInNest(1);
    select(*dialog, row(*dialog, 1, 1));
    QCOMPARE(cell(*dialog, 1, 1, 0), QStringLiteral("DefaultHome_2(0.5 inch)"));
    click(*dialog, "homeButton");
    QVERIFY(waitForTaskEnd(w));
    // The nest homed to is the row's index in the nest group.
    QCOMPARE(QString::fromStdString(entries(sim(w), "Home").at(0).args), QStringLiteral("1"));

    QAbstractItemModel *model = tree(*dialog).model();
    // setData edits the cells as a user would: X in column 1 becomes 100 and the flag in column 6
    // becomes 0.
    QVERIFY(model->setData(row(*dialog, 0, 0, 1), QStringLiteral("100")));
    QVERIFY(model->setData(row(*dialog, 0, 0, 6), QStringLiteral("0")));
    select(*dialog, row(*dialog, 0, 0));
    click(*dialog, "homeButton");
    QVERIFY(waitForTaskEnd(w));
    // Go Home sent the edited cells, with the interferometer flag off.
    QCOMPARE(lastRemoteHome(w).X, 100.f);
    QVERIFY(!lastRemoteHome(w).IFM);
    click(*dialog, "saveAutoHome");
    // Save Position writes the position held since Add, not the edited cells, so the stored X bits
    // stay as first saved.
    QCOMPARE(storedBits(*services, "X"), savedX);

    // A cell that is no number, or beyond any tracker's reach, is never sent.
    const struct {
        int column;
        const char *text;
        const char *message;
    } refused[] = {
        {3, "nan", "The values of this remote home position are not valid numbers.\nPlease check."},
        {4, "1e30",
         "The values of this remote home position are beyond the reach of any tracker.\nPlease check."},
        {2, "200001",
         "The values of this remote home position are beyond the reach of any tracker.\nPlease check."},
    };
    for (const auto &r : refused) {
        // Each cell is restored afterwards, so every case has just one bad cell and the others
        // still valid.
        const QString before = cell(*dialog, 0, 0, r.column);
        QVERIFY(model->setData(row(*dialog, 0, 0, r.column), QLatin1String(r.text)));
        // Cleared so the comparison sees only this click's messages.
        services->prompts().clear();
        click(*dialog, "homeButton");
        QCOMPARE(services->prompts().messageTexts(), QStringList{QLatin1String(r.message)});
        QVERIFY(model->setData(row(*dialog, 0, 0, r.column), before));
    }
    // The one RemoteHome call is the edited 100 mm send; none of the refused cells produced a
    // call.
    QCOMPARE(calls(sim(w), "RemoteHome"), 1);
}

// The Bird Bath rows in nest order: the row number is the nest the tracker
// homes to, where the interferometer starts from the nest's distance.
void TestDeviceUtilities::goHomeToEachNest_data()
{
    QTest::addColumn<int>("nest");
    QTest::addColumn<QString>("name");
    // Expected interferometer distances after homing to nests 0, 1 and 2.
    QTest::addColumn<double>("distance"); // mm, the default parameter set's
    QTest::newRow("1.5 inch") << 0 << "DefaultHome_1(1.5 inch)" << 158.762;
    QTest::newRow("0.5 inch") << 1 << "DefaultHome_2(0.5 inch)" << 171.442;
    QTest::newRow("7/8 inch") << 2 << "DefaultHome_3(7/8 inch)" << 166.710;
}

void TestDeviceUtilities::goHomeToEachNest()
{
    QFETCH(int, nest);
    QFETCH(QString, name);
    QFETCH(double, distance);
    MainWindow &w = connected();
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    // The SMR is put in the nest first, so homing ends in tracking.
    sim(w).placeSmrInNest(nest);
    sim(w).clearJournal();
    select(*dialog, row(*dialog, 1, nest));
    QCOMPARE(cell(*dialog, 1, nest, 0), name);
    click(*dialog, "homeButton");
    QVERIFY(waitForTaskEnd(w));
    QCOMPARE(QString::fromStdString(entries(sim(w), "Home").at(0).args), QString::number(nest));
    const REALTIME_INFO there = reading(w);
    QCOMPARE(there.operationMode, int(ModeTrack));
    // The distance must match the nest's within 0.001 mm.
    QVERIFY(std::fabs(there.distance - distance) < 0.001);
    // No library code was shown during the homing.
    QVERIFY(sim(w).displayedCodes().empty());
}

void TestDeviceUtilities::buttonsFollowTheCurrentRow()
{
    MainWindow &w = connected();
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    // One character per button in the order Add, Delete, Go Home, Save Position, Auto Home. For
    // example, "10011" means Add, Save Position and Auto Home are enabled.
    auto enabled = [&] {
        QString s;
        for (const char *b : {"addButton", "deleteButton", "homeButton", "saveAutoHome", "autoHome"})
            s += part<QPushButton>(*dialog, b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    select(*dialog, row(*dialog, 0));
    QCOMPARE(enabled(), QStringLiteral("10011"));
    click(*dialog, "addButton");
    select(*dialog, row(*dialog, 0, 0));
    // On a remote row everything but Add is offered.
    QCOMPARE(enabled(), QStringLiteral("01111"));
    select(*dialog, row(*dialog, 1, 2));
    // On a nest row Go Home, Save Position and Auto Home are offered.
    QCOMPARE(enabled(), QStringLiteral("00111"));
    // Reached by the keyboard, a group row offers no Go Home.
    tree(*dialog).setFocus();
    // Key_Home moves the current row through the keyboard instead of through select, and lands on
    // the first group row.
    QTest::keyClick(&tree(*dialog), Qt::Key_Home);
    QCOMPARE(tree(*dialog).currentIndex(), row(*dialog, 0));
    QCOMPARE(enabled(), QStringLiteral("10011"));
    select(*dialog, row(*dialog, 1));
    // On the nest group row only Save Position and Auto Home remain.
    QCOMPARE(enabled(), QStringLiteral("00011"));
}

// As it first shows, every column is as wide as its header and its cells,
// the nests' names and "N/A" included, in English and in Chinese; each
// header whole in the header's own bold font, and every column in sight
// beside the buttons, none cut off at the view's edge.
void TestDeviceUtilities::homeManagerShowsWholeTexts_data()
{
    // Adds the catalogue column. An empty catalogue is English, as the N/A comparison below shows.
    addLanguageRows();
}

void TestDeviceUtilities::homeManagerShowsWholeTexts()
{
    QFETCH(QString, catalogue);
    // Kept alive for the whole test, so the dialog is built with this language.
    const Catalogue language(catalogue);
    QVERIFY(language.loaded());
    MainWindow &w = connected();
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    // Widths are measured only after the dialog is shown and laid out.
    QVERIFY(progress::waitForExposed(dialog));
    QTreeView &view = tree(*dialog);
    // Column 5 of the 7/8 inch nest shows the text for "not applicable".
    QCOMPARE(cell(*dialog, 1, 2, 5),
             catalogue.isEmpty() ? QStringLiteral("N/A") : QString::fromUtf8("不适用"));
    const QHeaderView *header = view.header();
    QVERIFY(header->font().bold());
    const QFontMetrics metrics(header->font());
    // Header margins on both sides, taken from the style.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QStringList cut;
    int total = 0;
    for (int column = 0; column < view.model()->columnCount(); ++column) {
        const QString text = view.model()->headerData(column, Qt::Horizontal).toString();
        // A header needs its text advance plus both margins. For example, 80 px of text plus 2 × 4
        // px is 88 px, which cut-lists a column 85 px wide.
        if (metrics.horizontalAdvance(text) + margins > view.columnWidth(column))
            cut << QStringLiteral("%1: %2 px").arg(text).arg(view.columnWidth(column));
        total += view.columnWidth(column);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    const QWidget *buttons = part<QWidget>(*dialog, "addButton");
    // The view must end left of the buttons, so the two sit side by side without overlap.
    QVERIFY2(view.geometry().right() < buttons->geometry().left(),
             qPrintable(QStringLiteral("view to %1 px, buttons from %2 px")
                            .arg(view.geometry().right())
                            .arg(buttons->geometry().left())));
    // The column widths must add up to no more than the viewport, so no column runs past the
    // view's edge.
    QVERIFY2(
        total <= view.viewport()->width(),
        qPrintable(QStringLiteral("%1 px of columns in %2 px").arg(total).arg(view.viewport()->width())));
    // Sized to the contents now, no column grows.
    for (int column = 0; column < view.model()->columnCount(); ++column) {
        const int shown = view.columnWidth(column);
        // resizeColumnToContents sets the width the contents need, so a larger result means the
        // shown width was too narrow. This loop changes widths, so it comes after the checks
        // above.
        view.resizeColumnToContents(column);
        QVERIFY2(shown >= view.columnWidth(column), qPrintable(QStringLiteral("column %1: %2 of %3 pixels")
                                                                   .arg(column)
                                                                   .arg(shown)
                                                                   .arg(view.columnWidth(column))));
    }
}

void TestDeviceUtilities::addRefusedWithoutTracking()
{
    MainWindow &w = connected();
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    // Waits until the sampler reports the distance error, so Add sees the broken beam.
    sim(w).breakBeam(true);
    QVERIFY(progress::waitFor([&] {
        REALTIME_INFO rt;
        w.dataSampler->getDeviceData(rt);
        return bool(rt.distanceError);
    }));
    select(*dialog, row(*dialog, 0));
    click(*dialog, "addButton");
    QCOMPARE(services->prompts().messageTexts(), QStringList{kNotTracking});
    QCOMPARE(remoteRows(*dialog), 0);
    // Nothing is held, so Save Position writes no X.
    click(*dialog, "saveAutoHome");
    QVERIFY(!services->registry().contains(RegistryStore::CurrentUser, kRemoteKey, QStringLiteral("X")));

    // A position from before the connection was closed is no position.
    sim(w).breakBeam(false);
    // connectDisconnect returns 0 here and leaves the dialog open on a disconnected tracker.
    QVERIFY(w.connectDisconnect() == 0);
    services->prompts().clear();
    click(*dialog, "addButton");
    QCOMPARE(services->prompts().messageTexts(), QStringList{kNoTracker});
    QCOMPARE(remoteRows(*dialog), 0);
}

// Delete takes the whole stored position, whichever row goes; Save Position
// then waits for the next Add.
void TestDeviceUtilities::deleteRemovesTheStoredPosition()
{
    MainWindow &w = connected();
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    addAndSave(*dialog);
    select(*dialog, row(*dialog, 0));
    // A second Add puts RemoteHome_2 first, and the saved RemoteHome_1 moves to index 1.
    click(*dialog, "addButton");
    QCOMPARE(remoteRows(*dialog), 2);
    QCOMPARE(cell(*dialog, 0, 0, 0), QStringLiteral("RemoteHome_2"));
    // The spy records each status bar message shown during Delete.
    QSignalSpy statuses(w.statusBar(), &QStatusBar::messageChanged);
    // Deleting the saved row clears all five stored names.
    select(*dialog, row(*dialog, 0, 1));
    click(*dialog, "deleteButton");
    QCOMPARE(statuses.value(0).value(0).toString(), QStringLiteral("Remote Home Position Deleted"));
    QCOMPARE(remoteRows(*dialog), 1);
    for (const char *name : {"X", "Y", "Z", "AZ", "EL"})
        QVERIFY(!services->registry().contains(RegistryStore::CurrentUser, kRemoteKey, QLatin1String(name)));
    // The remaining row came from Add but was never saved. Save Position writes nothing for it,
    // because nothing is held after Delete.
    select(*dialog, row(*dialog, 0, 0));
    click(*dialog, "saveAutoHome");
    QVERIFY(!services->registry().contains(RegistryStore::CurrentUser, kRemoteKey, QStringLiteral("X")));
    click(*dialog, "autoHome");
    QCOMPARE(services->prompts().messageTexts().value(0), kNoPosition);
}

// The stored values could not be erased: no "Deleted", and Auto Home, as
// told, still goes there.
void TestDeviceUtilities::deleteRefusedByTheRegistryIsSaid()
{
    MainWindow &w = connected();
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    const REALTIME_INFO here = reading(w);
    addAndSave(*dialog);
    // Made read-only after the save, so the delete cannot erase the values.
    services->registry().setScopeWritable(RegistryStore::CurrentUser, false);
    QSignalSpy statuses(w.statusBar(), &QStatusBar::messageChanged);
    select(*dialog, row(*dialog, 0, 0));
    click(*dialog, "deleteButton");
    QCOMPARE(
        services->prompts().messageTexts(),
        QStringList{"The stored remote home position could not be deleted: Auto Home still goes there."});
    // No status message, at any point, may claim the deletion.
    for (const QList<QVariant> &status : statuses)
        QVERIFY(status.value(0).toString() != QLatin1String("Remote Home Position Deleted"));
    QCOMPARE(storedBits(*services, "X"), RemoteHomeStore::bitsOf(here.x));
    click(*dialog, "autoHome");
    QVERIFY(waitForTaskEnd(w));
    QCOMPARE(lastRemoteHome(w).X, here.x);
}

void TestDeviceUtilities::saveRefusedByTheRegistry()
{
    MainWindow &w = connected();
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    // Made read-only before Add. Add still makes a row, but Save fails with the administrator
    // message.
    services->registry().setScopeWritable(RegistryStore::CurrentUser, false);
    addAndSave(*dialog);
    QCOMPARE(services->prompts().messageTexts(),
             QStringList{"Error: Could not create a registry key. \nPlease run as administrator if you want "
                         "to save the position."});
    QVERIFY(!services->registry().contains(RegistryStore::CurrentUser, kRemoteKey, QStringLiteral("X")));
}

// The library's refusal: its message, no task, no wait.
void TestDeviceUtilities::refusedHomeShowsTheLibraryMessage()
{
    MainWindow &w = connected();
    homeManager *dialog = openHomeManager(w);
    QVERIFY(dialog);
    // Only the next Home call returns busy.
    sim(w).failNext("Home", ZS_BUSY);
    select(*dialog, row(*dialog, 1, 0));
    click(*dialog, "homeButton");
    // The library's code is displayed as its message.
    QCOMPARE(sim(w).displayedCodes(), std::vector<int>{ZS_BUSY});
    // A refused call leaves no task running.
    QCOMPARE(w.currentTask, 0);
    QVERIFY(!w.waitDlg->isVisible());
    // Close only hides it; the next call shows the same dialog.
    click(*dialog, "closeButton");
    QVERIFY(!dialog->isVisible());
    // The same dialog object comes back, so Close did not destroy it.
    QCOMPARE(openHomeManager(w), dialog);
}

// ---- jog and target search ---------------------------------------------------

// The bytes of a 16-byte jog record the dialog fixes, and which they are.
struct JogBytes {
    QByteArray value = QByteArray(16, '\0');
    QByteArray fixed = QByteArray(16, '\0');

    JogBytes &byte(int offset, quint8 v)
    {
        value[offset] = char(v);
        fixed[offset] = char(0xff);
        return *this;
    }
    JogBytes &int16(int offset, qint16 v)
    {
        std::memcpy(value.data() + offset, &v, sizeof v);
        // Marks the sizeof v bytes at offset as fixed.
        fixed.replace(offset, int(sizeof v), QByteArray(int(sizeof v), char(0xff)));
        return *this;
    }
    JogBytes &float32(int offset, float v)
    {
        std::memcpy(value.data() + offset, &v, sizeof v);
        fixed.replace(offset, int(sizeof v), QByteArray(int(sizeof v), char(0xff)));
        return *this;
    }
};
// Lets a QTest data column carry a JogBytes.
Q_DECLARE_METATYPE(JogBytes)

void TestDeviceUtilities::jogRecords_data()
{
    // The menu entry that opens the jog dialog. The absolute row uses action_Jog and the
    // incremental row uses action_Target_Search.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("args");
    QTest::addColumn<int>("task");
    QTest::addColumn<JogBytes>("record");
    // Absolute: byte 1 is 1, az at 4, el at 8, int16 0 at 12. Incremental:
    // the increments at 4 and 8, byte 12 is 1.
    QTest::newRow("absolute") << "action_Jog" << true << "JogTo"
                              << "az=10, el=-5" << int(TaskJogTo)
                              << JogBytes().byte(1, 1).float32(4, 10).float32(8, -5).int16(12, 0);
    QTest::newRow("incremental") << "action_Target_Search" << false << "JogBy"
                                 << "dAz=10, dEl=-5" << int(TaskJogBy)
                                 << JogBytes().float32(4, 10).float32(8, -5).byte(12, 1);
}

void TestDeviceUtilities::jogRecords()
{
    QFETCH(QString, entry);
    QFETCH(bool, absolute);
    QFETCH(QString, call);
    QFETCH(QString, args);
    QFETCH(int, task);
    QFETCH(JogBytes, record);
    MainWindow &w = connected();
    // With release mode on, reports pass only through releaseNextReport, so the running task and
    // the wait dialog can be checked before the task ends.
    sim(w).setReleaseMode(true);
    sim(w).clearJournal();
    const bool ran = withJogDialog(w, entry.toLatin1().constData(), [&](QJogDlg &d) {
        // radioButton chooses absolute and radioButton_2 incremental.
        part<QRadioButton>(d, absolute ? "radioButton" : "radioButton_2")->click();
        part<QDoubleSpinBox>(d, "azAngle")->setValue(10);
        part<QDoubleSpinBox>(d, "elAngle")->setValue(-5);
        click(d, "jogButton");
        QCOMPARE(w.currentTask, task);
        QVERIFY(w.waitDlg->isVisible());
        // Tries once at once, then waits until a report can be let through.
        QVERIFY(sim(w).releaseNextReport() || progress::waitFor([&] { return sim(w).releaseNextReport(); }));
        QVERIFY(waitForTaskEnd(w));
        // pushButton starts a target search as a task of its own.
        click(d, "pushButton");
        QCOMPARE(w.currentTask, int(TaskTargetSearch));
        QVERIFY(progress::waitFor([&] { return sim(w).releaseNextReport(); }));
        QVERIFY(waitForTaskEnd(w));
    });
    QVERIFY(ran);
    QCOMPARE(QString::fromStdString(entries(sim(w), call.toStdString()).at(0).args), args);
    // The record as the library got it, on the bytes the dialog fixes.
    const zemsim::Switches got = sim(w).switches();
    QByteArray sent(16, '\0');
    if (absolute)
        std::memcpy(sent.data(), &got.lastJogTo, sizeof got.lastJogTo);
    else
        std::memcpy(sent.data(), &got.lastJogBy, sizeof got.lastJogBy);
    // ANDing with the mask keeps only the bytes the dialog sets. The hex form with spaces shows
    // exactly where a mismatch lies.
    for (int i = 0; i < sent.size(); ++i)
        sent[i] = char(sent.at(i) & record.fixed.at(i));
    QCOMPARE(sent.toHex(' '), record.value.toHex(' '));
    QCOMPARE(QString::fromStdString(entries(sim(w), "TargetSearch").at(0).args),
             QStringLiteral("5 m, 200 mm, 40"));
    // The search looked 5 m along the jogged beam and found nothing there.
    QCOMPARE(sim(w).displayedCodes(), std::vector<int>{ZS_TARGET_NOT_FOUND});
}

void TestDeviceUtilities::jogStepSizes()
{
    MainWindow &w = connected();
    QVERIFY(withJogDialog(w, "action_Jog", [&](QJogDlg &d) {
        auto *step = part<QLineEdit>(d, "lineEdit");
        auto *az = part<QDoubleSpinBox>(d, "azAngle");
        // Defaults on opening: a step of 0.0001 and an estimated distance of 5.
        QCOMPARE(step->text(), QStringLiteral("0.0001"));
        QCOMPARE(part<QDoubleSpinBox>(d, "estDistance")->value(), 5.0);
        // The two slider positions checked give powers of ten: 2 shows 100.0000, also used as the
        // azimuth's single step, and -1 shows 0.1000.
        part<QSlider>(d, "horizontalSlider")->setValue(2);
        QCOMPARE(step->text(), QStringLiteral("100.0000"));
        QCOMPARE(az->singleStep(), 100.0);
        part<QSlider>(d, "horizontalSlider")->setValue(-1);
        QCOMPARE(step->text(), QStringLiteral("0.1000"));
        // Switching to incremental sets the azimuth to 0.001; switching back to absolute sets the
        // elevation to 0.
        part<QRadioButton>(d, "radioButton_2")->click();
        QCOMPARE(az->value(), 0.001);
        part<QRadioButton>(d, "radioButton")->click();
        QCOMPARE(part<QDoubleSpinBox>(d, "elAngle")->value(), 0.0);
    }));
    // Kept: the next opening shows the step chosen.
    QVERIFY(withJogDialog(w, "action_Target_Search", [&](QJogDlg &d) {
        QCOMPARE(part<QLineEdit>(d, "lineEdit")->text(), QStringLiteral("0.1000"));
    }));
}

void TestDeviceUtilities::jogRefusalInStatusBar()
{
    MainWindow &w = connected();
    // A refused jog is reported as text in the status bar. No code is displayed, no task starts,
    // and the dialog stays open.
    sim(w).failNext("JogTo", ZS_POWER_OFF);
    QVERIFY(withJogDialog(w, "action_Jog", [&](QJogDlg &d) {
        click(d, "jogButton");
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Drive power is off."));
        QCOMPARE(w.currentTask, 0);
        QVERIFY(!w.waitDlg->isVisible());
        QVERIFY(d.isVisible());
    }));
    QVERIFY(sim(w).displayedCodes().empty());
}

void TestDeviceUtilities::searchRefusalShowsLibraryMessage()
{
    MainWindow &w = connected();
    // A refused target search shows the library's code, unlike the refused jog above.
    sim(w).failNext("TargetSearch", ZS_BUSY);
    QVERIFY(withJogDialog(w, "action_Jog", [&](QJogDlg &d) {
        click(d, "pushButton");
        QCOMPARE(sim(w).displayedCodes(), std::vector<int>{ZS_BUSY});
        QCOMPARE(w.currentTask, 0);
    }));
}

void TestDeviceUtilities::jogAndTargetSearchAreShown()
{
    MainWindow &w = connected();
    // Both entries are visible and enabled while a tracker is connected.
    for (const char *entry : {"action_Jog", "action_Target_Search"}) {
        QAction *action = act(w, entry);
        QVERIFY(action->isVisible());
        QVERIFY(action->isEnabled());
    }
    closeWindow();
    // Without a tracker the guard refuses and nothing opens.
    buildWindow();
    act(*window, "action_Jog")->trigger();
    QCOMPARE(services->prompts().messageTexts(), QStringList{kNoTracker});
    QVERIFY(!window->findChild<QJogDlg *>());
}

// ---- about dialogs -------------------------------------------------------------

void TestDeviceUtilities::aboutSoftware_data()
{
    QTest::addColumn<bool>("programKnown");
    QTest::addColumn<bool>("libraryKnown");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("library");
    QTest::newRow("both") << true << true << "4.19.2"
                          << "1.0.0.0";
    QTest::newRow("no program version") << false << true << "0.0.0"
                                        << "1.0.0.0";
    QTest::newRow("no library version") << true << false << "0.0.0"
                                        << "0.0.0.0";
}

// Opens without a tracker; OK returns once the sound has played.
void TestDeviceUtilities::aboutSoftware()
{
    QFETCH(bool, programKnown);
    QFETCH(bool, libraryKnown);
    QFETCH(QString, program);
    QFETCH(QString, library);
    // Versions are set before the window is built, so it reads the changed values.
    if (!programKnown)
        services->versions().setProgramVersion(ModuleVersion());
    if (!libraryKnown)
        services->versions().setDeviceLibraryVersion(ModuleVersion());
    buildWindow();
    QString shown[2];
    // The dialog runs modally inside trigger. This zero-delay timer fires in that loop, reads both
    // fields, and presses OK. A failed QVERIFY leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto *dialog = window->findChild<aboutZuqa *>();
        QVERIFY(dialog && dialog->isVisible());
        shown[0] = part<QTextEdit>(*dialog, "zuqaVersion")->toPlainText();
        shown[1] = part<QTextEdit>(*dialog, "sdkVersion")->toPlainText();
        click(*dialog, "okButton");
    });
    // Returns only after OK has closed the dialog.
    act(*window, "actionAbout_Software")->trigger();
    QCOMPARE(shown[0], program);
    QCOMPARE(shown[1], library);
    // Exactly one play is recorded, of Connected.wav, with its flag true.
    QCOMPARE(services->sound().plays(),
             (QList<RecordingSoundPlayer::Play>{{QStringLiteral("ZEM_Sound/Connected.wav"), true}}));
    // The dialog is destroyed after OK, not just hidden as the home manager is.
    QVERIFY(!window->findChild<aboutZuqa *>());
}

void TestDeviceUtilities::aboutTracker_data()
{
    QTest::addColumn<QString>("type");
    // Model code, and uptime in minutes.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("uptime");
    // "all": every query fails; else the call that fails once.
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("fields");
    // Licensee, device name, ID, accessory, its ID, firmware, working days.
    QTest::newRow("default")
        << "Ulvarin Tracker" << int(ZEM_MODEL_NONE) << 1439 << QString()
        << QStringList{"Metrology Laboratory", "Ulvarin", "123456", "No accessory", "17", "3.12", "0"};
    QTest::newRow("a day") << "Dalvin Plus" << int(ZEM_MODEL_ORQ2) << 1440 << QString()
                           << QStringList{
                                  "Metrology Laboratory", "Dalvin", "123456", "ORQ", "17", "3.12", "1"};
    QTest::newRow("not quite two days")
        << "TessolTracker" << int(ZEM_MODEL_MORVEL2) << 2879 << QString()
        << QStringList{"Metrology Laboratory", "Tessol-Tracker", "123456", "Morvel", "17", "3.12", "1"};
    // Model 370 is not listed, so both the device and the accessory show "Unknown".
    QTest::newRow("unlisted")
        << "Other" << 370 << 0 << QString()
        << QStringList{"Metrology Laboratory", "Unknown", "123456", "Unknown", "17", "3.12", "0"};
    // A value not read is never shown as the tracker's.
    const QString notRead = QStringLiteral("could not be read");
    // Every query fails, so all seven fields read as not read.
    QTest::newRow("queries fail") << "Ulvarin Tracker" << int(ZEM_MODEL_NONE) << 5000 << "all"
                                  << QStringList{notRead, notRead, notRead, notRead,
                                                 notRead, notRead, notRead};
    // Only the uptime query fails, once, and only working days shows as not read.
    QTest::newRow("working days not read")
        << "Ulvarin Tracker" << int(ZEM_MODEL_NONE) << 1440 << "getSystemUptime"
        << QStringList{"Metrology Laboratory", "Ulvarin", "123456", "No accessory", "17", "3.12", notRead};
    // Read twice, as the form always did: the second read gives the number.
    QTest::newRow("first accessory ID read fails")
        << "Ulvarin Tracker" << int(ZEM_MODEL_NONE) << 1440 << "getAccSerialNumber"
        << QStringList{"Metrology Laboratory", "Ulvarin", "123456", "No accessory", "17", "3.12", "1"};
    // The other accessories, one a row.
    const struct {
        const char *type;
        int model;
        const char *device;
        const char *accessory;
    } others[] = {
        {"Dalvin", 330, "Dalvin", "Zirpa"},
        {"Ulvarin Tracker", 331, "Ulvarin", "Zirpa-R"},
        {"Ulvarin Tracker", 340, "Ulvarin", "ORQ"},
        {"Dalvin", 350, "Dalvin", "Falder-R"},
        {"Ulvarin Tracker", 360, "Ulvarin", "Morvel"},
        {"Dalvin Plus", 390, "Dalvin", "Falder3D"},
    };
    // Each row is named after its accessory.
    for (const auto &o : others)
        QTest::addRow("%s", o.accessory)
            << o.type << o.model << 0 << QString()
            << QStringList{"Metrology Laboratory", o.device, "123456", o.accessory, "17", "3.12", "0"};
}

void TestDeviceUtilities::aboutTracker()
{
    QFETCH(QString, type);
    QFETCH(int, model);
    QFETCH(int, uptime);
    QFETCH(QString, failing);
    QFETCH(QStringList, fields);
    // Set before connecting: accessory serial 17 and firmware 3.12, which shows as "3.12".
    MainWindow &w = connected([&](zemsim::Control &c) {
        zemsim::TrackerInfo info = c.tracker();
        info.typeName = type.toStdString();
        info.model = model;
        info.uptimeMinutes = uptime;
        info.accessorySerial = 17;
        info.firmwareMajor = 3;
        info.firmwareMinor = 12;
        c.setTracker(info);
    });
    // Set only after the connection is up, so connecting and settling ran with working queries.
    if (failing == QLatin1String("all")) {
        zemsim::TrackerInfo info = sim(w).tracker();
        info.queriesFail = true;
        sim(w).setTracker(info);
    } else if (!failing.isEmpty()) {
        sim(w).failNext(failing.toStdString(), ZS_QUERY_FAILED);
    }
    QStringList shown;
    // Reads the seven fields from inside the modal dialog's loop, then presses OK.
    QTimer::singleShot(0, [&] {
        auto *dialog = w.findChild<AboutDlg *>();
        QVERIFY(dialog && dialog->isVisible());
        for (const char *f : {"licenseeName", "trackerName", "trackerSN", "accessoryName", "accessoryID",
                              "trackerFW", "trackerUpTime"})
            shown << part<QLineEdit>(*dialog, f)->text();
        click(*dialog, "okButton");
    });
    act(w, "action_About")->trigger();
    QCOMPARE(shown, fields);
    // The status bar message appears exactly when some field could not be read.
    QCOMPARE(w.statusBar()->currentMessage() ==
                 QLatin1String("Some of the tracker's information could not be read."),
             fields.contains(QStringLiteral("could not be read")));
    QCOMPARE(services->sound().procedureFiles(), QStringList{"ZEM_Sound/Connected.wav"});
}

void TestDeviceUtilities::aboutTrackerNeedsTracker()
{
    // Built but never connected.
    buildWindow();
    act(*window, "action_About")->trigger();
    QCOMPARE(services->prompts().messageTexts(), QStringList{kNoTracker});
    // The guard refused before any About dialog was created.
    QVERIFY(!window->findChild<AboutDlg *>());
}

QTEST_MAIN(TestDeviceUtilities)
#include "tst_device_utilities.moc"
